// Storing, editing and deleting attendance by hand.

#include "ambiente_dati.h"
#include "date.h"
#include "impostazioni.h"
#include "interazione.h"
#include "log_operazioni.h"
#include "orologio.h"
#include "permessi.h"
#include "registro_presenze.h"
#include "sessione.h"
#include "stampa_presenze.h"

namespace brivanto {

namespace {

constexpr int dirittoPresenzeNumero = 5;
// Longer notes are cut to this many characters without a message.
constexpr int lunghezzaNote = 250;
constexpr double oreMassime = 24;

// Works on a copy because replace changes the string in place. An apostrophe is stored as a
// backtick, and comes back as one when the row is opened for editing.
QString noteDaSalvare(const QString& note) { return QString(note).replace(u'\'', u'`').left(lunghezzaNote); }

QString dueCifre(qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')); }

}  // namespace

// Tells the user about the missing right itself, so callers just stop and add no message of their
// own.
bool RegistroPresenze::dirittoPresenze() {
  if (abilitato(dirittoPresenzeNumero, c_.impostazioni, c_.sessione)) return true;
  c_.interazione.messaggio(testoNonAutorizzatoModifiche, QString(), Icona::nessuna);
  return false;
}

// The messages hold accented letters and are read as UTF-8; the focus is the plain name of a
// control.
Rifiuto RegistroPresenze::rifiuto(const char* testo, const char* focus) {
  return rifiutoDetto(c_.interazione, {QString::fromUtf8(testo), QString::fromLatin1(focus), titoloAttenzione});
}

bool RegistroPresenze::registra(const QString& testo, const QString& segno) {
  QString descrizione = testo;
  return LogOperazioni(c_.db, c_.sessione, c_.orologio, c_.traccia).scriviLog(sezionePresenze, descrizione, segno);
}

// A typed quantity or takings win over the times; without either the
// quantity is the hours between the two times.
std::optional<Rifiuto> RegistroPresenze::controllaQuantita(const DatiPresenza& d, double& quantita) {
  const double digitata = numeroDigitato(d.quantita);
  // The limit holds for units counted in hours, according to the mode of the last qualification
  // chosen: 24 passes, 24.5 is refused. It comes first because the next test would accept the
  // typed number as it is.
  if (modo_ && modo_->orari && digitata > oreMassime) return rifiuto("Il numero di ore indicato non è valido!", "tTotPresenze");
  // Takings alone are enough: the quantity is then stored as 0 and the times are not checked
  // against each other.
  if (digitata != 0 || importoOZero(d.incassato) != Money()) {
    quantita = digitata;
    return std::nullopt;
  }
  // Blank time combos convert to 0.
  const auto ore = oreDaOrari(d.iOre.toInt(), d.iMin.toInt(), d.fOre.toInt(), d.fMin.toInt());
  if (!ore) return rifiuto("L'ora di fine è precedente all'ora di inizio", "cFore");
  quantita = *ore;
  return std::nullopt;
}

// What a new and an edited row check first: the right, the quantity, a
// day of the month; a refusal, or the quantity and the day.
std::optional<Rifiuto> RegistroPresenze::rifiutaPresenza(const DatiPresenza& d, double& quantita, QDate& giorno) {
  // An empty refusal: the user has already been told, and no control needs the focus.
  if (!dirittoPresenze()) return Rifiuto{};
  if (auto rifiutata = controllaQuantita(d, quantita)) return rifiutata;
  bool numero = false;
  // The day is taken within the month the register shows, so 31 with April on show is no valid
  // date and is refused below.
  giorno = QDate(anno, mese, d.giorno.trimmed().toInt(&numero));
  if (!numero || !giorno.isValid()) return rifiuto("Specificare il giorno di presenza!", "cGiornoP");
  return std::nullopt;
}

Rifiuto RegistroPresenze::oltreLaScadenza() {
  return rifiuto("La data indicata è successiva alla data di scadenza del contratto!", "cGiornoP");
}

// The checks run from the general to the particular, and the first that fails decides the message
// and the focus. The end of the contract can be compared only once the contract is known to be
// chosen.
EsitoAzione<> RegistroPresenze::aggiungi(DatiPresenza& d) {
  double quantita = 0;
  QDate giorno;
  if (const auto rifiutata = rifiutaPresenza(d, quantita, giorno)) return *rifiutata;
  const ContrattoPresenze* contratto = contrattoScelto();
  if (!contratto) return rifiuto("Indicare il contratto di riferimento!", "cContrattiP");
  if (qualifica_ < 0) return rifiuto("Indicare la qualifica di riferimento!", "cQualificaP");
  // The last day of the contract is still accepted; the comparison uses the effective end, so an
  // early end or an extension counts.
  if (giorno > contratto->fineEffettiva) return oltreLaScadenza();
  const auto incassato = importoDigitato(d.incassato);
  // Changes the caller's data, so the form can show what was stored; the insert itself takes a
  // zero amount in this case.
  if (!incassato) d.incassato = QStringLiteral("0,00");
  // Opened after the checks, so no refusal above is told while the transaction is open.
  Transazione t(c_.db);
  // The chain stops at the first step that fails, so the transaction is confirmed only when both
  // the row and its log line were written.
  const bool fatto =
      t.attiva() &&
      c_.db.strSQL3.esegui(
          QStringLiteral("insert into presenze (idDip, idCentro, idQualContr, giorno, totale, iOre, iMin, fOre, fMin, "
                         "unitaMisura, noteAgg, sorgente, incassato) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'A', ?)"),
          {idDip(), idCentro, qualifiche_[qualifica_].id, valoreData(giorno), quantita, d.iOre.toInt(),
           d.iMin.toInt(), d.fOre.toInt(), d.fMin.toInt(), modo_->codice, noteDaSalvare(d.note),
           incassato.value_or(Money()).valoreSQL()}) &&
      registra(QStringLiteral("Inserita nuova presenza del %1 presso %2 per %3 di %4")
                   .arg(testoData(giorno), voceCentro(), voceContratto().trimmed(), voceCollaboratore()),
               QStringLiteral("+")) &&
      t.conferma();
  if (!fatto) return Rifiuto{};
  return Fatto{};
}

// Edit mode begins only at the end, once the row has been read; until then idInModifica_ keeps its
// value.
std::optional<DatiPresenza> RegistroPresenze::apriModifica(qint64 idRiga) {
  if (!dirittoPresenze()) return std::nullopt;
  QuerySlot slot(c_.db, QStringLiteral("presenzaDaModificare"));
  // The joins lead from the row through its qualification to its own contract, whose end limits
  // the new day whatever contract is chosen on the form.
  if (!slot.esegui(QStringLiteral("select presenze.giorno, presenze.totale, presenze.iOre, presenze.iMin, presenze.fOre, "
                                  "presenze.fMin, presenze.noteAgg, contratti.dataFineEFF from presenze "
                                  "join qualContr on qualContr.id = presenze.idQualContr "
                                  "join contratti on contratti.id = qualContr.idContratto "
                                  "where presenze.id = ? and presenze.deleted = 0"),
                   {idRiga}) ||
      slot.rs().fine()) {
    c_.interazione.messaggio(QStringLiteral("La presenza selezionata non esiste più: è stata eliminata da un'altra "
                                            "postazione."),
                             titoloAttenzione, Icona::informazione);
    return std::nullopt;
  }
  const RisultatoSQL& rs = slot.rs();
  DatiPresenza d;
  // Two digits, as in the entries giorni() offers: the 5th is "05".
  d.giorno = dueCifre(leggiData(rs.campo(QStringLiteral("giorno"))).day());
  const qint64 orari[] = {rs.intero(QStringLiteral("iOre")), rs.intero(QStringLiteral("iMin")),
                          rs.intero(QStringLiteral("fOre")), rs.intero(QStringLiteral("fMin"))};
  // With times present the quantity stays blank, so that saving works it out from them again. A
  // filled quantity would win over the times in controllaQuantita, and a change to the times would
  // not alter the total.
  if (orari[0] + orari[1] + orari[2] + orari[3] > 0) {
    d.iOre = dueCifre(orari[0]);
    d.iMin = dueCifre(orari[1]);
    d.fOre = dueCifre(orari[2]);
    d.fMin = dueCifre(orari[3]);
  } else {
    d.quantita = testoQuantita(rs.campo(QStringLiteral("totale")).toDouble());
  }
  d.note = rs.testo(QStringLiteral("noteAgg"));
  idInModifica_ = idRiga;
  fineContrattoInModifica_ = leggiData(rs.campo(QStringLiteral("dataFineEFF")));
  return d;
}

// Shares the first checks with aggiungi but needs no contract or qualification chosen. The
// qualification, unit and takings of the stored row are not among the columns written, so they
// stay as they were.
EsitoAzione<> RegistroPresenze::modifica(DatiPresenza& d) {
  double quantita = 0;
  QDate giorno;
  if (const auto rifiutata = rifiutaPresenza(d, quantita, giorno)) return *rifiutata;
  if (giorno > fineContrattoInModifica_) return oltreLaScadenza();
  Transazione t(c_.db);
  SlotScrittura& scrittura = c_.db.strSQL3;
  const bool scritta =
      t.attiva() &&
      scrittura.esegui(QStringLiteral("update presenze set giorno = ?, totale = ?, iOre = ?, iMin = ?, fOre = ?, "
                                      "fMin = ?, noteAgg = ?, sorgente = 'A' where id = ? and deleted = 0"),
                       {valoreData(giorno), quantita, d.iOre.toInt(), d.iMin.toInt(), d.fOre.toInt(), d.fMin.toInt(),
                        noteDaSalvare(d.note), idInModifica_});
  // The update skips rows flagged deleted, so a statement that succeeds without touching a row
  // means the row is gone. Edit mode ends here, as there is nothing left to save to.
  if (scritta && scrittura.righeModificate() == 0) {
    c_.interazione.messaggio(QStringLiteral("La presenza non è stata modificata: è stata eliminata da un'altra "
                                            "postazione."),
                             titoloAttenzione, Icona::informazione);
    idInModifica_ = 0;
    return Rifiuto{};
  }
  const bool fatto = scritta &&
                     registra(QStringLiteral("Modificata presenza del %1 di %2[id: %3]")
                                  .arg(testoData(giorno), voceCollaboratore())
                                  .arg(idInModifica_),
                              QStringLiteral("!")) &&
                     t.conferma();
  // After a failed write idInModifica_ is kept, so the user is still editing the same row and can
  // save again.
  if (!fatto) return Rifiuto{};
  idInModifica_ = 0;
  return Fatto{};
}

bool RegistroPresenze::elimina(const QList<qint64>& idRighe) {
  // The order matters: the question appears only to a user who has the right and has selected
  // something.
  if (!dirittoPresenze() || idRighe.isEmpty() ||
      !c_.interazione.domanda(QStringLiteral("Sei sicuro di voler eliminare le presenze selezionate?"),
                              titoloAttenzione, Icona::domanda, true))
    return false;
  const QString periodo = nomeMese(mese) + u' ' + QString::number(anno);
  Transazione t(c_.db);
  bool fatto = t.attiva();
  // Goes through the loaded rows rather than the ids, because the log line needs their cells;
  // popolaPresenze must therefore have filled righe_ with the rows being deleted.
  for (const RigaPresenza& r : righe_) {
    // After the first failure the remaining rows are passed over, and the final test then leaves
    // the transaction unconfirmed.
    if (!fatto || !idRighe.contains(r.id)) continue;
    fatto = c_.db.strSQL3.esegui(QStringLiteral("update presenze set deleted = 1 where id = ?"), {r.id}) &&
            registra(QStringLiteral("Eliminata presenza di %1 %2 in %3 per %4 di %5 [id: %6]")
                         .arg(r.celle[0], periodo, r.celle[1], r.celle[2], voceCollaboratore())
                         .arg(r.id),
                     QStringLiteral("-"));
  }
  return fatto && t.conferma();
}

std::optional<QString> RegistroPresenze::stampaPresenze() {
  // The namespace is spelled out because the method of the same name hides the free function. The
  // rows and the summary are passed as last loaded, without reading them again.
  return brivanto::stampaPresenze(c_, {voceCollaboratore(), voceCentro(), anno, mese, righe_, riepilogo_,
                                       abilitatoGestione(c_.impostazioni, c_.sessione)});
}

}  // namespace brivanto
