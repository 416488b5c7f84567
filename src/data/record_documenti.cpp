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
  const auto m = [&](const char* nome) { return r.importo(QString::fromLatin1(nome)); };
  Ricevuta x;
  x.id = n("id");
  x.idDip = n("idDip");
  x.idContratto = n("idContratto");
  x.nominativo = t("nominativo");
  x.dataPag = leggiData(r.campo(QStringLiteral("dataPag")));
  x.totCompenso = m("totCompenso");
  x.imponibile = m("imponibile");
  x.imponibile2 = m("imponibile2");
  x.irpef = m("irpef");
  x.irpef2 = m("irpef2");
  x.addReg = m("addReg");
  x.addReg2 = m("addReg2");
  x.addCom = m("addCom");
  x.addCom2 = m("addCom2");
  x.netto = m("netto");
  x.rimborso = m("rimborso");
  x.totRimborsoViaggio = m("totRimborsoViaggio");
  x.trattFP = m("TrattFP");
  x.trattGA = m("TrattGA");
  x.trattVarie = m("TrattVarie");
  x.percTrattFP = r.campo(QStringLiteral("percTrattFP")).toDouble();
  x.extra = m("extra");
  x.idRegione = n("idRegione");
  x.idComune = n("idComune");
  x.meseRif = t("meseRif");
  x.periodoRif = t("periodoRif");
  x.numMeseRif = int(n("NumMeseRif"));
  if (const QVariant anno = r.campo(QStringLiteral("annoRif")); !anno.isNull() && !anno.toString().isEmpty())
    x.annoRif = anno.toInt();
  x.pagamento = t("pagamento");
  x.idContiC = n("idContiC");
  x.idBonificoSEPA = t("idBonificoSEPA");
  return x;
}

std::optional<std::optional<Ricevuta>> leggiRicevuta(QuerySlot& q, qint64 idRicevuta) {
  if (!q.esegui(QStringLiteral("select * from ricevute where id = ?"), {idRicevuta})) return std::nullopt;
  std::optional<Ricevuta> letta;
  if (!q.rs().fine()) letta = leggiRicevuta(q.rs());
  q.rs().chiudi();
  return letta;
}

std::optional<QList<LineaRicevuta>> leggiLineeRicevuta(QuerySlot& q, qint64 idRicevuta) {
  if (!q.esegui(QStringLiteral("select * from qualRic where idRicevuta = ? and deleted = 0 order by id"), {idRicevuta}))
    return std::nullopt;
  QList<LineaRicevuta> linee;
  for (RisultatoSQL& r = q.rs(); !r.fine(); r.avanti()) {
    const auto n = [&](const char* nome) { return r.intero(QString::fromLatin1(nome)); };
    const auto m = [&](const char* nome) { return r.importo(QString::fromLatin1(nome)); };
    linee.append({.id = n("id"),
                  .idRicevuta = n("idRicevuta"),
                  .idQualContr = n("idQualContr"),
                  .idQualifica = n("idQualifica"),
                  .idDisciplina = n("idDisciplina"),
                  .idSede = n("idSede"),
                  .idCDC = n("idCDC"),
                  .compUnitario = m("compUnitario"),
                  .qtaPrestazioni = r.campo(QStringLiteral("qtaPrestazioni")).toDouble(),
                  .totCompenso = m("totCompenso"),
                  .rimborso = m("rimborso")});
  }
  q.rs().chiudi();
  return linee;
}

namespace {

// One placeholder for each id, each id once, the ids added to the values.
QString segnaposto(const QList<qint64>& ids, QVariantList& valori) {
  QString in;
  QSet<qint64> visti;
  for (qint64 id : ids) {
    if (visti.contains(id)) continue;
    visti.insert(id);
    in += in.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
    valori << id;
  }
  return in;
}

}  // namespace

const QString colonneCollaboratore = QStringLiteral(
    "dipendenti.id, dipendenti.cognome, dipendenti.nome, dipendenti.codFiscale, dipendenti.sesso, "
    "dipendenti.dnascita, dipendenti.lnascita, dipendenti.indirizzo, dipendenti.cap, dipendenti.citta, "
    "dipendenti.estero, dipendenti.IDcomune, dipendenti.IDprovincia, dipendenti.IDregione, dipendenti.email, "
    "dipendenti.iban, dipendenti.intestatarioIBAN, dipendenti.PagamPref");

Collaboratore leggiCollaboratore(const RisultatoSQL& r) {
  const auto t = [&](const char* nome) { return r.testo(QString::fromLatin1(nome)); };
  const auto n = [&](const char* nome) { return r.intero(QString::fromLatin1(nome)); };
  Collaboratore k;
  k.id = n("id");
  k.cognome = t("cognome");
  k.nome = t("nome");
  k.codiceFiscale = CodiceFiscale(t("codFiscale"));
  k.sesso = t("sesso");
  k.dataNascita = leggiData(r.campo(QStringLiteral("dnascita")));
  k.luogoNascita = t("lnascita");
  k.indirizzo = t("indirizzo");
  k.cap = t("cap");
  k.citta = t("citta");
  k.estero = n("estero") != 0;
  k.idComune = n("IDcomune");
  k.idProvincia = n("IDprovincia");
  k.idRegione = n("IDregione");
  if (r.indice(QStringLiteral("comune")) >= 0) k.comune = t("comune");
  k.email = t("email");
  k.iban = t("iban");
  k.intestatarioIBAN = t("intestatarioIBAN");
  k.pagamPref = t("PagamPref");
  return k;
}

std::optional<QHash<qint64, Collaboratore>> leggiCollaboratori(QuerySlot& q, const QList<qint64>& ids) {
  QHash<qint64, Collaboratore> elenco;
  if (ids.isEmpty()) return elenco;
  QVariantList valori;
  const QString in = segnaposto(ids, valori);
  if (!q.esegui(QStringLiteral("select dipendenti.*, (select nome from cities where cities.id = dipendenti.IDcomune) "
                               "as comune from dipendenti where id in (") +
                    in + u')',
                valori))
    return std::nullopt;
  for (RisultatoSQL& r = q.rs(); !r.fine(); r.avanti()) {
    const Collaboratore k = leggiCollaboratore(r);
    elenco.insert(k.id, k);
  }
  q.rs().chiudi();
  return elenco;
}

Centro leggiCentro(const RisultatoSQL& r) {
  const auto t = [&](const char* nome) { return r.testo(QString::fromLatin1(nome)); };
  const auto n = [&](const char* nome) { return r.intero(QString::fromLatin1(nome)); };
  Centro c;
  c.id = n("id");
  c.ragioneSociale = t("ragionesociale");
  c.formaGiuridica = t("formaGiuridica");
  c.codiceFiscale = CodiceFiscale(t("codfiscale"));
  c.partitaIva = t("piva");
  c.ateco = t("ateco");
  c.indirizzo = t("indirizzo");
  c.cap = t("cap");
  c.idComune = n("IDcomune");
  c.idProvincia = n("IDprovincia");
  c.idRegione = n("IDregione");
  c.telefono = t("telefono");
  c.email = t("email");
  c.emailPEC = t("emailPEC");
  c.nomeRappresentante = t("Rappr_nome");
  c.cognomeRappresentante = t("Rappr_cognome");
  c.rappLegale = t("rappLegale");
  c.cfRappresentante = CodiceFiscale(t("cfRappresentante"));
  return c;
}

std::optional<QList<Centro>> leggiCentri(QuerySlot& q, const QList<qint64>& ids) {
  QList<Centro> elenco;
  if (ids.isEmpty()) return elenco;
  QVariantList valori;
  const QString in = segnaposto(ids, valori);
  if (!q.esegui(QStringLiteral("select * from centriSportivi where id in (") + in + QStringLiteral(") order by id"), valori))
    return std::nullopt;
  for (RisultatoSQL& r = q.rs(); !r.fine(); r.avanti()) elenco.append(leggiCentro(r));
  q.rs().chiudi();
  return elenco;
}

std::optional<std::optional<Contratto>> leggiContratto(QuerySlot& q, qint64 idContratto) {
  if (!q.esegui(QStringLiteral("select * from contratti where id = ?"), {idContratto})) return std::nullopt;
  const RisultatoSQL& r = q.rs();
  if (r.fine()) return std::optional<Contratto>();
  const auto n = [&](const char* nome) { return r.intero(QString::fromLatin1(nome)); };
  const auto d = [&](const char* nome) { return leggiData(r.campo(QString::fromLatin1(nome))); };
  Contratto k;
  k.id = n("id");
  k.idDip = n("idDip");
  k.idCentro = n("idCentro");
  k.idTipoContratto = n("IDtipoContratto");
  k.idModello = n("IDmodello");
  k.dataContratto = d("dataContratto");
  k.inizio = d("inizio");
  k.fine = d("fine");
  k.fineEffettiva = d("dataFineEFF");
  k.attoProroga = d("dataContrProl");
  k.fineProlungata = d("dataFineProl");
  k.attoCessazione = d("dataContrCess");
  k.cessazione = d("dataCessazione");
  const qint64 importi = n("compLordo");
  k.importi = importi == 1   ? ImportiContratto::lordi
              : importi == 0 ? ImportiContratto::netti
                             : ImportiContratto::nonIndicati;
  k.idQualifica = n("idQualifica");
  k.idContiC = n("idContiC");
  k.compTotale = r.importo(QStringLiteral("CompTOTALE"));
  if (!q.esegui(QStringLiteral("select * from qualContr where idContratto = ? and deleted = 0 order by id"), {idContratto}))
    return std::nullopt;
  for (RisultatoSQL& riga = q.rs(); !riga.fine(); riga.avanti()) {
    const auto i = [&](const char* nome) { return riga.intero(QString::fromLatin1(nome)); };
    k.qualifiche.append({.id = i("id"),
                         .idSede = i("idSede"),
                         .idQualifica = i("idQualifica"),
                         .idDisciplina = i("idDisciplina"),
                         .idCcosti = i("idCcosti"),
                         .idUM = i("idUMcompenso"),
                         .compenso = riga.importo(QStringLiteral("compenso")),
                         .percentuale = riga.campo(QStringLiteral("percentuale")).toDouble(),
                         .stampa = i("stampaQual") != 0});
  }
  q.rs().chiudi();
  return std::optional<Contratto>(k);
}

}  // namespace brivanto
