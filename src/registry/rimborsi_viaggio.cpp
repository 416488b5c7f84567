/*
 * Works out the total of a travel-expense sheet from the texts typed in the form, and loads,
 * stores and deletes its row in rimborsiViaggio. The current sheet's id decides the path: above 0
 * datiIniziali reads that row and salva updates it, otherwise the collaborator's newest sheet is
 * offered as a template and salva inserts a row. These methods change the id and the total only
 * once the database work has succeeded, so a failure leaves the receipt being entered with the
 * values it had. Receipt amounts are not recalculated here, which is why the messages send the
 * user back to the net calculation.
 */
#include "rimborsi_viaggio.h"

#include <stdexcept>

#include "ambiente_dati.h"
#include "interazione.h"

namespace brivanto {

namespace {

const QString tabellaRimborsi = QStringLiteral("rimborsiViaggio");
const QString titoloRimborso = QStringLiteral("Rimborso auto");

std::optional<Money> numero(const QString& testo) { return importoDigitato(testo); }

// km × rate to four decimals, times the days (whole, so exactly), as the
// receipt prints it; the total of the sheet is rounded to the cent. None
// when it does not fit.
std::optional<Money> importoChilometri(Money km, Money aci, Money giorni) {
  // For 10,3 km at 0,4113 the product 4,23639 becomes 4,2364 at four decimals, and two days make
  // 8,4728. The days go through the same scaled multiplication, since their number is held in
  // ten-thousandths too.
  try {
    return km.moltiplicato(aci.decimillesimi(), Money::scala, metaSu)
        .moltiplicato(giorni.decimillesimi(), Money::scala, metaSu);
  } catch (const std::overflow_error&) {
    return std::nullopt;
  }
}


void nonRegistrato(const Contesto& c) {
  c.interazione.messaggio(QStringLiteral("Il rimborso non è stato registrato!"), titoloAttenzione, Icona::errore);
}

}  // namespace

TotaleSpese calcolaSpese(SpeseViaggio& s) {
  // The loop goes through pointers, so the caller's own texts are emptied, and it has to run
  // before the fields are read as numbers.
  for (QString* campo : {&s.km, &s.aci, &s.giorni, &s.pedaggi, &s.biglietti, &s.vittoAlloggio, &s.altro})
    if (campo->trimmed() == QStringLiteral(",")) campo->clear();
  TotaleSpese t;
  const auto km = numero(s.km), aci = numero(s.aci), giorni = numero(s.giorni);
  // A product too large to hold counts 0, just like a missing km, rate or days.
  if (km && aci && giorni) t.chilometri = importoChilometri(*km, *aci, *giorni).value_or(Money());
  // Rounding happens once, on the sum: 8,4728 of kilometres and 10,00 of tolls give 18,4728 and so
  // 18,47.
  t.totale = (t.chilometri + importoOZero(s.pedaggi) + importoOZero(s.biglietti) + importoOZero(s.vittoAlloggio) + importoOZero(s.altro))
                 .arrotondato(2, metaSu);
  return t;
}

std::optional<RisultatoSQL> RimborsiViaggio::datiIniziali(qint64 idDip) {
  QuerySlot& slot = c_.db.strSQL2;
  const bool scheda = idRimborsoCorrente > 0;
  // With the ids in descending order the first row is the newest sheet, and that is the one the
  // caller reads.
  const bool letto =
      scheda ? slot.esegui(QStringLiteral("select * from rimborsiViaggio where id = ?"), {idRimborsoCorrente})
             : slot.esegui(QStringLiteral("select * from rimborsiViaggio where idRicevuta in (select id from ricevute "
                                          "where deleted = 0 and idDip = ?) order by id desc"),
                           {idDip});
  if (!letto || slot.rs().fine()) {
    slot.rs().chiudi();
    return std::nullopt;
  }
  // The row is taken out and the shared slot closed before the question appears, so the slot is
  // not held open while the user decides.
  RisultatoSQL riga = slot.rs();
  slot.rs().chiudi();
  if (!scheda && !c_.interazione.domanda(QStringLiteral("Vuoi recuperare i dati dell'ultimo rimborso registrato?"),
                                         titoloAttenzione, Icona::domanda))
    return std::nullopt;
  return riga;
}

bool RimborsiViaggio::salva(const QList<CampoSalvato>& campi) {
  // The column holds ten-thousandths as a whole number: 184700 is 18,47.
  const Money totale = Money::daDecimillesimi(valoreCampo(campi, QStringLiteral("totRimborso")).toLongLong());
  // Has to be read before inserisci runs, because that sets the current id and the message would
  // then speak of a change.
  const bool nuovo = idRimborsoCorrente <= 0;
  if (!(nuovo ? inserisci(campi) : aggiorna(campi))) {
    nonRegistrato(c_);
    return false;
  }
  c_.interazione.messaggio((nuovo ? QStringLiteral("Registrazione effettuata!") : QStringLiteral("Modifica effettuata!")) +
                               QStringLiteral(" Premere nuovamente il pulsante 'Calcola netto' e salvare la ricevuta"),
                           titoloRimborso, Icona::informazione);
  totaleRimborso = totale;
  c_.interazione.messaggio(QStringLiteral("Se il rimborso auto è stato modificato è necessario effettuare un nuovo "
                                          "calcolo del compenso netto prima di salvare la ricevuta."),
                           titoloAttenzione, Icona::informazione);
  return true;
}

// The sheet's id is the one its own insert produced, never the highest id
// of a table other PCs write to.
bool RimborsiViaggio::inserisci(const QList<CampoSalvato>& campi) {
  if (!scrivi(c_, istruzioneInsert(c_.db.connessione(), tabellaRimborsi, campi))) return false;
  const qint64 id = c_.db.ultimoID(tabellaRimborsi);
  if (id <= 0) return false;
  idRimborsoCorrente = id;
  return true;
}

// The sheet alone: a receipt stored with it keeps its total until the card
// stores it again, with the questions a receipt a SEPA file paid asks.
bool RimborsiViaggio::aggiorna(const QList<CampoSalvato>& campi) {
  return scrivi(c_, istruzioneUpdate(c_.db.connessione(), tabellaRimborsi, campi, QStringLiteral("id"), idRimborsoCorrente));
}

bool RimborsiViaggio::cancella() {
  if (!c_.interazione.domanda(QStringLiteral("Confermi la cancellazione della scheda di rimborso?"), titoloAttenzione,
                              Icona::domanda, true))
    return false;
  // A sheet that was never stored has no row to delete; only the values in memory are reset, and
  // the user gets the same message.
  if (idRimborsoCorrente > 0) {
    Transazione t(c_.db);
    QuerySlot& scrittura = c_.db.strSQL3;
    // The chain stops at the first step that fails and leaves without confirming, so a receipt
    // never names a sheet deleted halfway. The id and total below are reset only after the
    // confirmation.
    if (!t.attiva() ||
        !scrittura.esegui(QStringLiteral("delete from rimborsiViaggio where id = ?"), {idRimborsoCorrente}) ||
        !scrittura.esegui(QStringLiteral("update ricevute set idRimborsoViaggio = 0 where idRimborsoViaggio = ?"),
                          {idRimborsoCorrente}) ||
        !t.conferma()) {
      c_.interazione.messaggio(QStringLiteral("Il rimborso non è stato eliminato!"), titoloAttenzione, Icona::errore);
      return false;
    }
  }
  totaleRimborso = Money();
  idRimborsoCorrente = 0;
  c_.interazione.messaggio(QStringLiteral("Rimborso eliminato. Effettuare nuovamente il calcolo del compenso netto."),
                           titoloRimborso, Icona::informazione);
  return true;
}

}  // namespace brivanto
