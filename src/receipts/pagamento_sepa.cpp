#include "pagamento_sepa.h"

#include "ambiente_dati.h"
#include "distinta_sepa.h"
#include "record_documenti.h"

namespace brivanto {

namespace {

struct Riga {
  qint64 sostituita = 0;  // oldIDric
  QString file;
  Money importo;
};

// None inside: no such row; none outside: the read failed.
std::optional<std::optional<Riga>> leggi(QuerySlot& q, qint64 id) {
  if (!q.esegui(QStringLiteral("select oldIDric, idBonificoSEPA, netto, totRimborsoViaggio from ricevute where id = ?"),
                {id}))
    return std::nullopt;
  const RisultatoSQL& r = q.rs();
  if (r.fine()) return std::optional<Riga>();
  return std::optional<Riga>(Riga{r.intero(QStringLiteral("oldIDric")), r.testo(QStringLiteral("idBonificoSEPA")).trimmed(),
                                  importoDaPagare(r.importo(QStringLiteral("netto")),
                                                  r.importo(QStringLiteral("totRimborsoViaggio")))});
}

}  // namespace

std::optional<std::optional<PagamentoSEPA>> pagamentoSEPA(AmbienteDati& db, qint64 idRicevuta) {
  using Letto = std::optional<PagamentoSEPA>;
  QuerySlot q(db, QStringLiteral("pagamentoSEPA"));
  const std::optional<std::optional<Riga>> ricevuta = leggi(q, idRicevuta);
  if (!ricevuta) return std::nullopt;
  if (!*ricevuta || (*ricevuta)->file.isEmpty()) return Letto();
  PagamentoSEPA p{(*ricevuta)->file, momentoIdMessaggioSEPA((*ricevuta)->file), (*ricevuta)->importo};
  // Back through the receipts it replaced that carry the same file, to the
  // one the file marked; a chain longer than any card makes is data gone
  // astray, whose amount is not told.
  Riga riga = **ricevuta;
  for (int passi = 0; riga.sostituita > 0; ++passi) {
    const std::optional<std::optional<Riga>> vecchia = leggi(q, riga.sostituita);
    if (!vecchia) return std::nullopt;
    if (!*vecchia || passi == 1000) {
      p.importo.reset();
      break;
    }
    if ((*vecchia)->file != p.idMessaggio) break;
    riga = **vecchia;
    p.importo = riga.importo;
  }
  return Letto(p);
}

}  // namespace brivanto
