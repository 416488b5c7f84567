/*
 * Lists a collaborator's payslips, opens one for modification, and checks and stores a payslip.
 * idDip must be set first, because the queries filter on it and an insert writes it.
 * idBustaCorrente links the calls: apri sets it, memorizza uses it to choose between update and
 * insert, and a successful save returns it to 0. controlla has to run before memorizza, which
 * repeats neither the permission test nor the field checks.
 */
#include "buste_paga.h"

#include "ambiente_dati.h"
#include "blocchi_collaboratori.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "interazione.h"
#include "log_operazioni.h"
#include "permessi.h"
#include "scheda_collaboratore.h"
#include "sessione.h"

namespace brivanto {

namespace {

constexpr int dirittoBustePaga = 12;
const QString tabellaBuste = QStringLiteral("bustePaga");
// The order here is the order of the amount cells in a line, and each name must be a column that
// visBustePaga selects.
const char* const colonneImporti[] = {"lordo", "addReg", "addCom", "irpef", "inail", "tfr", "differenza", "fatturaLORDO"};

}  // namespace

// The tables are joined by equality, so a payslip is listed only when its centre, cost centre and
// discipline rows all exist. A failed query gives an empty list.
QList<RigaBusta> BustePaga::visBustePaga() {
  QList<RigaBusta> righe;
  QuerySlot& slot = c_.db.strSQL;
  if (!slot.esegui(QStringLiteral(
                       "select bustePaga.id as idBusta, centriSportivi.id as idCentro, centriSportivi.sigla as Centro, "
                       "meseRif, anno, lordo, addReg, addCom, irpef, inail, tfr, nettoB, ccosti.descrizione as CDC, "
                       "discipline.descrizione as disciplina, differenza, fatturaLORDO from centriSportivi, bustePaga, "
                       "ccosti, discipline where bustePaga.idCentro = centriSportivi.id and bustePaga.deleted = 0 and "
                       "bustePaga.idCDC = ccosti.id and bustePaga.idDisciplina = discipline.id and bustePaga.idDip = ? "
                       "order by bustePaga.id"),
                   {idDip}))
    return righe;
  // Without the right the amounts are replaced while the line is built, so the figures do not
  // leave this method.
  const bool importi = abilitatoGestione(c_.impostazioni, c_.sessione);
  // Lines come in payslip order, not grouped by centre, so the ditto mark depends only on the line
  // just above: centres A, A, B, A show A, ditto, B, A.
  qint64 centroPrecedente = -1;
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) {
    const qint64 centro = rs.intero(QStringLiteral("idCentro"));
    RigaBusta r{QStringLiteral("ID%1").arg(rs.intero(QStringLiteral("idBusta"))), {}};
    r.celle << (centro == centroPrecedente ? dittoCentro : rs.testo(QStringLiteral("Centro")))
            << rs.testo(QStringLiteral("anno")) + u' ' + rs.testo(QStringLiteral("meseRif"))
            << rs.testo(QStringLiteral("disciplina")) << rs.testo(QStringLiteral("CDC"));
    for (const char* colonna : colonneImporti)
      r.celle << (importi ? formatEuro(rs.importo(QLatin1String(colonna))) : QStringLiteral("xxx"));
    centroPrecedente = centro;
    righe << r;
  }
  slot.rs().chiudi();
  return righe;
}

bool BustePaga::consentito() { return modificheConsentite(c_, dirittoBustePaga, solaLettura); }

std::optional<RisultatoSQL> BustePaga::apri(qint64 idBusta) {
  // The permission is tested first, so a user without it is not asked the question.
  if (!consentito() || !c_.interazione.domanda(QStringLiteral("Sei sicuro di voler modificare la busta paga?"),
                                               titoloAttenzione, Icona::domanda, true))
    return std::nullopt;
  QuerySlot& slot = c_.db.strSQL;
  // The condition on idDip means that a payslip of another collaborator is not found, even if its
  // id exists.
  if (!slot.esegui(QStringLiteral("select * from bustePaga where id = ? and idDip = ?"), {idBusta, idDip}) ||
      slot.rs().fine()) {
    slot.rs().chiudi();
    return std::nullopt;
  }
  // The row is taken before the slot's result is closed, since the caller reads it after the slot
  // has been released.
  RisultatoSQL riga = slot.rs();
  slot.rs().chiudi();
  // Set only once the row has been read: a refusal or failure above leaves the previous value in
  // place.
  idBustaCorrente = idBusta;
  return riga;
}

std::optional<Rifiuto> BustePaga::controlla(const CompetenzaBusta& k) {
  // Raised before the checks, so a save that is refused leaves the flag set too.
  c_.sessione.aggiornaLista = true;
  if (!consentito()) return Rifiuto{};
  const auto manca = [this](const char* testo, const char* colonna) -> std::optional<Rifiuto> {
    return avvisa(c_, QString::fromUtf8(testo), QString::fromLatin1(colonna));
  };
  if (k.idCentro <= 0) return manca("Indicare il centro sportivo!", "idCentro");
  // toInt gives 0 for text that is no number, so a blank, "abc" and "0" are refused alike.
  if (k.anno.trimmed().toInt() <= 0) return manca("Indicare l'anno di riferimento!", "anno");
  if (k.numMese < 1 || k.numMese > 12) return manca("Indicare il mese di riferimento!", "meseRif");
  if (k.idDisciplina <= 0) return manca("Indicare il settore/disciplina!", "idDisciplina");
  if (k.idCDC <= 0) return manca("Indicare il centro di costo!", "idCDC");
  return std::nullopt;
}

bool BustePaga::memorizza(const CompetenzaBusta& k, const QList<CampoSalvato>& campi) {
  c_.interazione.cursoreAttesa(true);
  Transazione t(c_.db);
  // An update or insert counts only with its log line and the confirmation. On failure
  // idBustaCorrente keeps its value, so a second attempt is again an update of the same payslip or
  // again an insert.
  const bool fatto = t.attiva() && (idBustaCorrente > 0 ? aggiorna(k, campi) : inserisci(k, campi)) && t.conferma();
  c_.interazione.cursoreAttesa(false);
  if (!fatto) return false;
  BlocchiCollaboratori(c_.db, c_.sessione.idPostazione).bloccaCollaboratore(idDip, true);
  idBustaCorrente = 0;
  return true;
}

// The log names the new payslip by the id its insert produced.
bool BustePaga::inserisci(const CompetenzaBusta& k, const QList<CampoSalvato>& campi) {
  const QList<CampoSalvato> chiavi = {{QStringLiteral("idDip"), idDip}, {QStringLiteral("numMese"), k.numMese}};
  if (!scrivi(c_, istruzioneInsert(c_.db.connessione(), tabellaBuste, chiavi + campi))) return false;
  // The id is read before registra adds its own row to the log. An id that is not above 0 makes
  // the save fail before it is confirmed.
  const qint64 id = c_.db.ultimoID(tabellaBuste);
  return id > 0 && registra(QStringLiteral("Inserita nuova busta paga %1 %2 collaboratore %3 %4 [idBusta: %5]")
                                .arg(k.anno, k.mese, nome, cognome)
                                .arg(id),
                            QStringLiteral("+"));
}

bool BustePaga::aggiorna(const CompetenzaBusta& k, const QList<CampoSalvato>& campi) {
  return scrivi(c_, istruzioneUpdate(c_.db.connessione(), tabellaBuste, QList<CampoSalvato>{{QStringLiteral("numMese"), k.numMese}} + campi,
                                     QStringLiteral("id"), idBustaCorrente)) &&
         registra(QStringLiteral("Modificata busta paga %1 %2 collaboratore %3 %4 [idBusta: %5]")
                      .arg(k.anno, k.mese, nome, cognome)
                      .arg(idBustaCorrente),
                  QStringLiteral("!"));
}

// A false result here makes inserisci or aggiorna fail, and so keeps memorizza from confirming a
// payslip without its log line.
bool BustePaga::registra(const QString& testo, const QString& segno) {
  QString descrizione = testo;
  return LogOperazioni(c_.db, c_.sessione, c_.orologio, c_.traccia).scriviLog(3, descrizione, segno);
}

}  // namespace brivanto
