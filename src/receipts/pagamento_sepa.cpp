#include "pagamento_sepa.h"

#include "ambiente_dati.h"
#include "distinta_sepa.h"
#include "record_documenti.h"

namespace brivanto {

std::optional<std::optional<PagamentoSEPA>> pagamentoSEPA(AmbienteDati& db, qint64 idRicevuta) {
  using Letto = std::optional<PagamentoSEPA>;
  QuerySlot q(db, QStringLiteral("pagamentoSEPA"));
  if (!q.esegui(QStringLiteral("select idBonificoSEPA, netto, totRimborsoViaggio from ricevute where id = ?"),
                {idRicevuta}))
    return std::nullopt;
  if (q.rs().fine()) return Letto();
  PagamentoSEPA p;
  p.idMessaggio = q.rs().testo(QStringLiteral("idBonificoSEPA")).trimmed();
  if (p.idMessaggio.isEmpty()) return Letto();
  p.creazione = momentoIdMessaggioSEPA(p.idMessaggio);
  p.importo = importoDaPagare(q.rs().importo(QStringLiteral("netto")), q.rs().importo(QStringLiteral("totRimborsoViaggio")));
  // What was sent since the receipt was last paid whole.
  if (!q.esegui(QStringLiteral("select idMessaggio, importo from bonificiFileSEPA where idRicevuta = ? and id >= "
                               "(select max(w.id) from bonificiFileSEPA w where w.idRicevuta = ? and w.differenza = 0) "
                               "order by id"),
                {idRicevuta, idRicevuta}))
    return std::nullopt;
  if (!q.rs().fine()) p.importo = Money();
  for (RisultatoSQL& r = q.rs(); !r.fine(); r.avanti()) {
    p.importo += r.importo(QStringLiteral("importo"));
    if (const QString file = r.testo(QStringLiteral("idMessaggio")).trimmed(); file != p.idMessaggio)
      p.precedenti << file;
  }
  if (!q.esegui(QStringLiteral("select nomePC, idPostazione from fileSEPASospesi where idMessaggio = ? and riservato = 0 "
                               "and completatoDa is null"),
                {p.idMessaggio}))
    return std::nullopt;
  if (!q.rs().fine()) {
    p.completato = false;
    p.postazione = q.rs().testo(QStringLiteral("nomePC")).trimmed();
    if (p.postazione.isEmpty()) p.postazione = QStringLiteral("n. %1").arg(q.rs().intero(QStringLiteral("idPostazione")));
  }
  return Letto(p);
}

}  // namespace brivanto
