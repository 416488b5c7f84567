#include "lul_vidimazione.h"

#include <QStringList>

#include "ambiente_dati.h"
#include "date.h"
#include "md5.h"
#include "orologio.h"
#include "ricerche.h"
#include "sessione.h"

namespace brivanto {

namespace {

// "?, ?, ?" for the ids, bound in order.
QString segnaposto(const QList<qint64>& id) {
  QStringList s;
  for (qsizetype i = 0; i < id.size(); ++i) s << QStringLiteral("?");
  return s.join(QStringLiteral(", "));
}

QVariantList valori(const QList<qint64>& id) {
  QVariantList v;
  for (qint64 i : id) v << i;
  return v;
}

const QString paginaCambiata = QStringLiteral(
    "Il cedolino di %1 è stato modificato da un'altra postazione: aggiornare l'elenco e ripetere l'operazione.");

// The pages of the list, by name and id; the name of the first that is not
// in one of the states, or of a page no longer there.
Esito<QList<qint64>> pagineInStato(QuerySlot& lettura, const QList<qint64>& idPagine, const QString& stati) {
  if (!lettura.esegui(QStringLiteral("select id, Nominativo, coalesce(stato, '') as stato from LibroUnico where id in (") +
                          segnaposto(idPagine) + QStringLiteral(") order by Nominativo, id"),
                      valori(idPagine)))
    return Esito<QList<qint64>>::fallito(QStringLiteral("Non è stato possibile leggere i cedolini selezionati."));
  QList<qint64> ordinate;
  for (RisultatoSQL& rs = lettura.rs(); !rs.fine(); rs.avanti()) {
    if (!stati.contains(rs.testo(QStringLiteral("stato"))) || rs.testo(QStringLiteral("stato")).isEmpty())
      return Esito<QList<qint64>>::fallito(paginaCambiata.arg(rs.testo(QStringLiteral("Nominativo")).trimmed()));
    ordinate << rs.intero(QStringLiteral("id"));
  }
  if (ordinate.size() != idPagine.size())
    return Esito<QList<qint64>>::fallito(paginaCambiata.arg(QStringLiteral("un collaboratore")));
  return ordinate;
}

}  // namespace

std::optional<ProfiloVidimazione> leggiProfiloVidimazione(const Contesto& c, qint64 idProfilo) {
  QuerySlot lettura(c.db, QStringLiteral("profiloVidimazione"));
  if (!lettura.esegui(QStringLiteral("select INAILprofili.*, INAILsedi.nome as nomeSede, INAILsedi.codiceUnita "
                                     "from INAILprofili inner join INAILsedi on INAILprofili.IDsedeINAIL = INAILsedi.id "
                                     "where INAILprofili.id = ? and INAILprofili.stato = 'A' and "
                                     "INAILprofili.deleted = 0 and INAILsedi.deleted = 0"),
                      {idProfilo}) ||
      lettura.rs().fine())
    return std::nullopt;
  const RisultatoSQL& rs = lettura.rs();
  ProfiloVidimazione p;
  p.id = idProfilo;
  p.tipo = rs.testo(QStringLiteral("tipo"));
  p.elaborato = p.tipo == QLatin1String("S")
                    ? Ricerche(c.db, c.impostazioni).recuperaRagioneSociale(rs.intero(QStringLiteral("idCentro")))
                    : rs.testo(QStringLiteral("ragionesociale"));
  p.numAut = rs.testo(QStringLiteral("NumAut"));
  p.dataAut = testoData(leggiData(rs.campo(QStringLiteral("DataAut"))));
  p.sede = rs.testo(QStringLiteral("nomeSede"));
  p.codiceUnita = rs.testo(QStringLiteral("codiceUnita"));
  p.primoProgr = rs.intero(QStringLiteral("PrimoProgr"));
  return p;
}

std::optional<qint64> prossimoNumeroLUL(QuerySlot& lettura, qint64 idProfilo, qint64 primoProgr) {
  if (!lettura.esegui(QStringLiteral("select max(NumeroLUL) from LibroUnico where idINAILprofilo = ?"), {idProfilo}))
    return std::nullopt;
  const qint64 prossimo = lettura.rs().campo(0).toLongLong() + 1;
  return std::max(prossimo, primoProgr);
}

Esito<NumeriLUL> vidimaPagineLUL(const Contesto& c, qint64 idProfilo, const QList<qint64>& idPagine) {
  using E = Esito<NumeriLUL>;
  const E nonRiuscita = E::fallito(QStringLiteral("La vidimazione non è stata effettuata."));
  if (idPagine.isEmpty()) return nonRiuscita;
  QuerySlot lettura(c.db, QStringLiteral("vidimazioneLUL"));
  SlotScrittura scrittura(c.db, QStringLiteral("vidimazioneLUL"));
  Transazione t(c.db);
  if (!t.attiva()) return E::fallito(QStringLiteral("Il database è occupato da un'altra postazione: riprovare."));
  const std::optional<ProfiloVidimazione> profilo = leggiProfiloVidimazione(c, idProfilo);
  if (!profilo)
    return E::fallito(QStringLiteral("Il profilo INAIL scelto non è attivo o la sua sede INAIL non è più presente: "
                                     "la vidimazione non è stata effettuata."));
  const Esito<QList<qint64>> pagine = pagineInStato(lettura, idPagine, QStringLiteral("CE"));
  if (!pagine) return E::fallito(pagine.motivo());
  const std::optional<qint64> primo = prossimoNumeroLUL(lettura, idProfilo, profilo->primoProgr);
  if (!primo) return nonRiuscita;
  const QDateTime adesso = c.orologio.adesso();
  qint64 n = *primo;
  for (qint64 idPagina : *pagine) {
    if (!scrittura.esegui(
            QStringLiteral("update LibroUnico set stato = 'V', NumeroLUL = ?, NumeroLULverifica = ?, "
                           "idINAILprofilo = ?, StampaData = ?, StampaOra = ?, AutNum = ?, AutData = ?, AutSede = ?, "
                           "AutCodiceSede = ?, tipoAutorizzazione = ?, Elaborato = ?, idUtente = ? where id = ?"),
            {n, MD5(QString::number(n)), idProfilo, testoData(adesso.date()),
             adesso.time().toString(QStringLiteral("hh:mm")), profilo->numAut, profilo->dataAut, profilo->sede,
             profilo->codiceUnita, profilo->tipo, profilo->elaborato, c.sessione.idUtenteCorrente, idPagina}))
      return nonRiuscita;
    ++n;
  }
  if (!t.conferma()) return nonRiuscita;
  return NumeriLUL{*primo, n - 1};
}

EsitoSemplice annullaPagineLUL(const Contesto& c, const QList<qint64>& idPagine) {
  const EsitoSemplice nonRiuscito = EsitoSemplice::fallito(QStringLiteral("L'annullamento non è stato effettuato."));
  if (idPagine.isEmpty()) return nonRiuscito;
  QuerySlot lettura(c.db, QStringLiteral("annullamentoLUL"));
  SlotScrittura scrittura(c.db, QStringLiteral("annullamentoLUL"));
  Transazione t(c.db);
  if (!t.attiva()) return EsitoSemplice::fallito(QStringLiteral("Il database è occupato da un'altra postazione: riprovare."));
  if (const Esito<QList<qint64>> pagine = pagineInStato(lettura, idPagine, QStringLiteral("V")); !pagine)
    return EsitoSemplice::fallito(pagine.motivo());
  for (qint64 idPagina : idPagine)
    if (!scrittura.esegui(QStringLiteral("update LibroUnico set stato = 'A' where id = ?"), {idPagina}) ||
        !scrittura.esegui(QStringLiteral("update ricevute set idLUL = 0 where idLUL = ?"), {idPagina}))
      return nonRiuscito;
  if (!t.conferma()) return nonRiuscito;
  return riuscito();
}

}  // namespace brivanto
