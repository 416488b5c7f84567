/*
 * Decides whether the two privacy declarations still have to be asked, and records their
 * acceptance. A declaration counts as accepted when its stored option reads as a date, so no
 * separate flag exists. The accepting path refuses before it writes, then stores the user and both
 * moments in one call, and its result tells the caller which of the three endings occurred.
 */
#include "privacy.h"

#include "date.h"
#include "impostazioni.h"
#include "indirizzi.h"
#include "interazione.h"
#include "sessione.h"

namespace brivanto {

namespace {

// Text made of blanks is turned down before the date reader sees it; other text counts when the
// reader gets a valid date from it.
bool momentoValido(const QString& testo) { return !testo.trimmed().isEmpty() && leggiDataTesto(testo).isValid(); }

}  // namespace

bool privacyRichiesta(const Impostazioni& imp) { return !momentoValido(imp.opzGDPR1) || !momentoValido(imp.opzGDPR2); }

// The moment is stored as the program stores every moment; the check at
// start reads it, and the Italian form older databases hold, as a date.
EsitoAccettazione AccettazionePrivacy::accetta(bool dichiarazione1, bool dichiarazione2) {
  // One unticked box is enough to stop here, before the clock is read or an option written.
  if (!dichiarazione1 || !dichiarazione2) {
    c_.interazione.messaggio(
        QStringLiteral("Per poter continuare ad utilizzare Brivanto è necessario accettare l'informativa sulla privacy"),
        titoloAttenzione, Icona::errore);
    return EsitoAccettazione::dichiarazioneMancante;
  }
  // The clock is read once, so both declarations carry the identical moment.
  const QString momento = adesso(c_.orologio);
  const bool salvata = ArchivioImpostazioni(c_.db, c_.impostazioni)
                           .salvaInsieme({{QStringLiteral("OPZ_UIDGDPR"), QString::number(c_.sessione.idUtenteCorrente)},
                                          {QStringLiteral("OPZ_GDPR1"), momento},
                                          {QStringLiteral("OPZ_GDPR2"), momento}});
  return salvata ? EsitoAccettazione::accettata : EsitoAccettazione::nonSalvata;
}

// The text ends with a blank after "link", so that an address can follow it directly.
QString testoDichiarazione1() {
  return QStringLiteral(
             "Dichiaro di aver letto, compreso e sottoscritto l'informativa sulla privacy ex Art. 13 del d.lgs. "
             "196/2003 - Codice della privacy – Art. 13 del Regolamento Generale UE sulla protezione dei dati "
             "personali n. 679/2016 di ") +
         nomeProduttore + QStringLiteral(" rinvenibile al link ");
}

QString testoDichiarazione2() {
  return QStringLiteral(
      "Dichiaro di aver fatto sottoscrivere ai miei collaboratori l'informativa sulla privacy di cui all'art. 13 del "
      "d.lgs. 196/2003 - Codice della privacy – Art. 13 del Regolamento Generale UE sulla protezione dei dati "
      "personali n. 679/2016  ottenendo, in particolare, l'autorizzazione a comunicare i loro dati personali a terzi "
      "cui la comunicazione sia necessaria per l'adempimento degli obblighi previsti dalla legge o per la gestione, "
      "implementazione e risoluzione delle problematiche inerenti le banche dati.");
}

}  // namespace brivanto
