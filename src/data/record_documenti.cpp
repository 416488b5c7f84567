#include "record_documenti.h"

#include <QSet>
#include <QVariant>

#include "date.h"
#include "query_slot.h"
#include "risultato_sql.h"

namespace brivanto {

Money importoDaPagare(Money netto, Money totRimborsoViaggio) { return netto + totRimborsoViaggio; }

Ricevuta leggiRicevuta(const RisultatoSQL& r) {
  const auto t = [&](const char* nome) { return r.testo(QString::fromLatin1(nome)); };
  const auto n = [&](const char* nome) { return r.intero(QString::fromLatin1(nome)); };
  Ricevuta x;
  x.id = n("id");
  x.idDip = n("idDip");
  x.idContratto = n("idContratto");
  x.nominativo = t("nominativo");
  x.dataPag = leggiData(r.campo(QStringLiteral("dataPag")));
  x.netto = r.importo(QStringLiteral("netto"));
  x.totRimborsoViaggio = r.importo(QStringLiteral("totRimborsoViaggio"));
  x.meseRif = t("meseRif");
  x.periodoRif = t("periodoRif");
  if (const QVariant anno = r.campo(QStringLiteral("annoRif")); !anno.isNull() && !anno.toString().isEmpty())
    x.annoRif = anno.toInt();
  x.pagamento = t("pagamento");
  x.idContiC = n("idContiC");
  x.idBonificoSEPA = t("idBonificoSEPA");
  return x;
}

std::optional<QHash<qint64, Collaboratore>> leggiCollaboratori(QuerySlot& q, const QList<qint64>& ids) {
  QHash<qint64, Collaboratore> elenco;
  if (ids.isEmpty()) return elenco;
  QString in;
  QVariantList valori;
  QSet<qint64> visti;
  for (qint64 id : ids) {
    if (visti.contains(id)) continue;
    visti.insert(id);
    in += in.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
    valori << id;
  }
  if (!q.esegui(QStringLiteral("select dipendenti.*, (select nome from cities where cities.id = dipendenti.IDcomune) "
                               "as comune from dipendenti where id in (") +
                    in + u')',
                valori))
    return std::nullopt;
  for (RisultatoSQL& r = q.rs(); !r.fine(); r.avanti()) {
    Collaboratore k;
    k.id = r.intero(QStringLiteral("id"));
    k.cognome = r.testo(QStringLiteral("cognome"));
    k.nome = r.testo(QStringLiteral("nome"));
    k.codiceFiscale = CodiceFiscale(r.testo(QStringLiteral("codFiscale")));
    k.iban = r.testo(QStringLiteral("iban"));
    k.intestatarioIBAN = r.testo(QStringLiteral("intestatarioIBAN"));
    k.comune = r.testo(QStringLiteral("comune"));
    elenco.insert(k.id, k);
  }
  q.rs().chiudi();
  return elenco;
}

}  // namespace brivanto
