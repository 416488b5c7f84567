/*
 * Holds the fixed data behind the main window's command buttons, with the small lookups that serve
 * its band and filters. A control is identified by its name as text: that name keys its hover
 * texts in one table and, where access is restricted, its right and refusal text in another.
 * Nothing ties the two tables together, so a renamed control has to be changed in both. The other
 * functions keep no state: they fill the filter lists from the database, pick the attendance
 * server and format the online PCs.
 */
#include "comandi_principali.h"

#include "impostazioni.h"
#include "permessi.h"

namespace brivanto {

namespace {

// Stands ahead of the table because the Command4 row binds a reference to it.
const QString testoNonAutorizzatoQuesteFunzionalita =
    QStringLiteral("L'utente non è autorizzato ad utilizzare queste funzionalità. Contattare l'amministratore del "
                   "Centro Sportivo per essere abilitato.");

// A row refers to its refusal text and holds no copy, so the string it names must live as long as
// the table.
struct DirittoComando {
  const char* controllo;
  int diritto;
  const QString& rifiuto;
};

// The text belongs to the row, not to the right: cmdSMS_EMAIL and Command5 both ask for right 6
// but refuse with different words. Keep one row per control, since the first match decides.
const DirittoComando diritti[] = {
    {"Command3", 3, testoNonAutorizzatoModifiche},        {"cmdDatabase", 4, testoNonAutorizzatoModifiche},
    {"cmdUtenti", 10, testoNonAutorizzatoModifiche},      {"Command9", 5, testoNonAutorizzatoLaFunzionalita},
    {"cmdSMS_EMAIL", 6, testoNonAutorizzatoLaFunzionalita}, {"Command4", dirittoReports, testoNonAutorizzatoQuesteFunzionalita},
    {"Command5", 6, testoNonAutorizzatoFunzionalita},     {"Command6", 7, testoNonAutorizzatoFunzionalita},
    {"cmdLibroUnico", 14, testoNonAutorizzatoFunzionalita},
};

}  // namespace

// listContratti and listContrattiZIP carry the same texts, so a change to one belongs in the other
// too.
const QList<DescrizioneComando>& descrizioniComandi() {
  static const QList<DescrizioneComando> d = {
      {"Command2", "Gestione centri sportivi",
       "Clicca qui per inserire le informazioni dei Centri Sportivi che vuoi gestire."},
      {"Command8", "Modelli di contratto personalizzati",
       "Se hai un testo di contratto sportivo diverso da quelli già preimpostati, puoi inserirlo qua."},
      {"Command3", "Gestione collaboratori",
       "Clicca qui per inserire un nuovo collaboratore e gestire le sue presenze, i suoi contratti e le sue ricevute "
       "di pagamento."},
      {"Command9", "Gestione rapportino presenze",
       "Registra le presenze dei tuoi collaboratori e gestisci il modulo di registrazione online."},
      {"Command4", "Reports & Stampe",
       "In questa sezione puoi creare e stampare i report che ti permettono di tenere traccia dell'andamento "
       "economico del tuo centro."},
      {"Command5", "Ricevute dei compensi sportivi",
       "In questa sezione puoi creare e gestire le ricevute di pagamento per i compensi sportivi dei tuoi "
       "collaboratori"},
      {"Command6", "Certificazione Unica",
       "In questa sezione puoi creare i file di esportazione da inviare al commercialista per la trasmissione "
       "telematica della Certificazione Unica"},
      {"cmdAliquote", "Aliquote IRPEF, add. regionali e comunali",
       "In questa sezione puoi verificare le aliquote IRPEF, le addizionali regionali e comunali utilizzate per il "
       "calcolo delle ritenute"},
      {"cmdLibroUnico", "Libro Unico del Lavoro",
       "In questa sezione puoi gestire il Libro Unico del Lavoro e i cedolini per le buste paga."},
      {"cmdDatabase", "Gestione archivi",
       "In questa sezione puoi aggiornare e gestire gli archivi delle sedi, delle qualifiche, dei settori e dei "
       "centri di costo."},
      {"cmdSMS_EMAIL", "Email",
       "In questa sezione puoi inviare via email ai collaboratori le ricevute dei compensi sportivi e i cedolini "
       "delle buste paga."},
      {"cmdSportRick", "Integrazione con SportRick",
       "In questa sezione puoi collegarti a SportRick per scaricare le informazioni relative al tuo centro "
       "sportivo."},
      {"cmdUtenti", "Gestione utenti ed elenco delle attività",
       "In questa sezione puoi attivare l'accesso tramite utente e password e verificare le operazioni eseguite da "
       "ogni utente"},
      {"Command1", "Opzioni & Configurazione",
       "Imposta le copie di sicurezza, le opzioni di stampa e i dati per l'assistenza tecnica."},
      {"Command7", "LiveUpdate", "Aggiorna gratuitamente il programma all'ultima versione disponibile."},
      {"cmdUscita", "Uscita", "Esci dal programma"},
      {"comStampa", "Stampa contratti", "Stampa l'elenco dei contratti in base ai filtri che hai impostato."},
      {"cTIPS", "Videotutorial", "Scopri le funzionalità di Brivanto attraverso brevi videotutorial."},
      {"cmdSupporto", "Supporto tecnico",
       "Scegli come metterti in contatto con noi per avere maggiori informazioni o risolvere un problema."},
      {"listContratti", "Elenco dei contratti di collaborazione",
       "Con un doppio click sulla riga di un collaboratore puoi entrare nella sua scheda personale per gestire i "
       "suoi dati anagrafici, i contratti, le presenze e le ricevute"},
      {"listContrattiZIP", "Elenco dei contratti di collaborazione",
       "Con un doppio click sulla riga di un collaboratore puoi entrare nella sua scheda personale per gestire i "
       "suoi dati anagrafici, i contratti, le presenze e le ricevute"},
  };
  // Built on the first call and shared by later ones; the reference stays valid until the program
  // ends.
  return d;
}

// For "cmdLibroUnico" the row asks for right 14: a user who holds it gets none, another gets a
// copy of testoNonAutorizzatoFunzionalita.
std::optional<QString> rifiutoComando(const QString& controllo, const Impostazioni& imp, const Sessione& s) {
  // The name must match in full, upper and lower case included.
  for (const DirittoComando& d : diritti)
    if (controllo == QLatin1String(d.controllo)) return abilitato(d.diritto, imp, s) ? std::nullopt : std::optional(d.rifiuto);
  // "Command2", for instance, has no row and so is never refused; a button that needs a right must
  // be given one in the table.
  return std::nullopt;
}

// The column that keys the entries is also the one tested against centriAuth, so both use the same
// id.
Elenco filtroCentri(AmbienteDati& db, const Impostazioni& imp) {
  const QString id = QStringLiteral("id");
  return elencoCombo(db, 0, QStringLiteral("centrisportivi"), opzioneTutti, id, QStringLiteral("sigla"), {},
                     filtroIdIn(id, imp.centriAuth));
}

// Takes no settings: no per-user list of ids narrows the cost centres.
Elenco filtroCentriDiCosto(AmbienteDati& db) {
  return elencoCombo(db, 0, QStringLiteral("ccosti"), opzioneTutti, QStringLiteral("id"), QStringLiteral("descrizione"));
}

// Built like filtroCentri, with sediAuth as the permitted ids.
Elenco filtroSedi(AmbienteDati& db, const Impostazioni& imp) {
  const QString id = QStringLiteral("id");
  return elencoCombo(db, 0, QStringLiteral("sedi"), opzioneTutti, id, QStringLiteral("sigla"), {},
                     filtroIdIn(id, imp.sediAuth));
}

// Address, caption and flag are chosen together, so the caption shown cannot name one server while
// the address leads to the other.
AmbientePresenze ambientePresenze(bool test, const Impostazioni& imp) {
  if (test) return {imp.opzUrlPresenzeTest, QStringLiteral("Server Presenze: TEST"), true};
  return {imp.opzUrlPresenze, QStringLiteral("Server Presenze: ESERCIZIO"), false};
}

// "PC1;PC2" becomes " PC1", a line break, then "PC2": only the first line gets the blank. The
// replacement works on a copy, leaving the label's text as it was.
QString elencoUtentiOnline(const QString& descrizioneEtichetta) {
  return u' ' + QString(descrizioneEtichetta).replace(u';', QStringLiteral("\r\n"));
}

}  // namespace brivanto
