/*
 * Builds the pages of the first-use help and decides whether one may show. A page number enters
 * GuidaPrimoUso::pagina, which stops at the opzNoHelp setting, then goes to paginaGuida, whose
 * switch picks the title and paragraphs, and ends in the local pagina, which joins the paragraphs
 * into one text. An empty optional means there is nothing to show, whether the help is off or the
 * number has no page. The guide holds the settings and the database by reference, so both must
 * outlive it.
 */
#include "help.h"

#include <QStringList>

#include "impostazioni.h"

namespace brivanto {

namespace {

// Paragraphs one to a line; from page 3 on, an empty line between them.
PaginaGuida pagina(int passo, const QString& titolo, const QStringList& paragrafi) {
  // The separator goes only between paragraphs, so the text never ends in an empty line: two
  // paragraphs "a" and "b" give "a\nb" on page 2 and "a\n\nb" on page 3.
  return {titolo, paragrafi.join(passo <= 2 ? QStringLiteral("\n") : QStringLiteral("\n\n"))};
}

}  // namespace

// Knows nothing of the settings and returns the page even when the help is switched off; a caller
// that must respect the switch goes through GuidaPrimoUso::pagina.
std::optional<PaginaGuida> paginaGuida(int passo, const QString& nome, const QString& cognome) {
  // Built before the switch whatever the page, though only pages 3 and 4 use it. The space is
  // joined in unconditionally: "A" and "B" give "A B", two empty strings give a single space.
  const QString nominativo = nome + QStringLiteral(" ") + cognome;
  // The closing paragraph of both page 4 and page 7, kept once so that the two cannot drift apart.
  const QString icone = QStringLiteral(
      "Clicca sui pulsanti che trovi in alto a sinistra, sotto il nome del collaboratore, per passare da una sezione "
      "all'altra!");
  // The numbers matter outside this switch too: frmHelp::done hides the explained window again
  // only for pages 3 to 7, and the spacing of paragraphs changes after page 2. Renumbering a page
  // means checking both.
  switch (passo) {
    case 1:
      return pagina(passo, QStringLiteral("Passo 1: l'anagrafica del Centro Sportivo"),
                    {QStringLiteral("La prima operazione da effettuare è quella di inserire l'anagrafica del Centro "
                                    "Sportivo che si vuole gestire. "),
                     QStringLiteral("Per fare questo premi il pulsante 'Centri' che trovi nella schermata principale "
                                    "di Brivanto!")});
    case 2:
      return pagina(passo, QStringLiteral("Passo 2: le anagrafiche dei Collaboratori"),
                    {QStringLiteral("Una volta inserito almeno un centro sportivo il passo successivo è quello di "
                                    "inserire le anagrafiche dei collaboratori."),
                     QStringLiteral("Per fare questo premi il pulsante 'Collaboratore' che trovi nella schermata "
                                    "principale di Brivanto!")});
    // The + signs make the words before the name, the name and the words after it one paragraph; a
    // comma in their place would start a new one, set off by an empty line.
    case 3:
      return pagina(passo, QStringLiteral("Prossimo step: creare un contratto"),
                    {QStringLiteral("Ora che hai inserito i dati anagrafici del collaboratore ") + nominativo +
                         QStringLiteral(" puoi decidere se proseguire inserendo un contratto di collaborazione "
                                        "sportiva. "),
                     QStringLiteral("Per farlo premi il pulsante 'Contratti' che trovi in alto a sinistra, sotto il "
                                    "nome del collaboratore!")});
    // Four paragraphs, so three empty lines in the text; the full stop is added after the name to
    // stay in its paragraph.
    case 4:
      return pagina(passo, QStringLiteral("Scheda del collaboratore"),
                    {QStringLiteral("Bene!"),
                     QStringLiteral("Sei entrato nella scheda anagrafica del collaboratore ") + nominativo +
                         QStringLiteral("."),
                     QStringLiteral("In questo caso esistono già dei contratti di collaborazione, quindi puoi scegliere "
                                    "se registrare le sue presenze, creare delle nuove ricevute di pagamento, oppure "
                                    "dei nuovi contratti."),
                     icone});
    case 5:
      return pagina(passo, QStringLiteral("Creazione delle ricevute"),
                    {QStringLiteral("Qui potrai creare contemporaneamente le ricevute di tutti i collaboratori che "
                                    "hanno un contratto."),
                     QStringLiteral("Seleziona il periodo che ti interessa e premi il pulsante VISUALIZZA. Comparirà "
                                    "l'elenco di tutte le qualifiche dei collaboratori. "),
                     QStringLiteral("Quello che dovrai fare è compilare esclusivamente la colonna Q.TÀ oppure "
                                    "COMPENSO."),
                     QStringLiteral("Ricordati che puoi sempre cliccare sul pulsante TUTORIAL per una veloce "
                                    "spiegazione!")});
    case 6:
      return pagina(passo, QStringLiteral("Anagrafica dei Centri Sportivi"),
                    {QStringLiteral("In questa schermata puoi modificare i dati del Centro Sportivo selezionandolo dal "
                                    "menu a tendina, altrimenti puoi inserirne uno nuovo compilando i campi a "
                                    "disposizione e premendo il pulsante 'INSERISCI'."),
                     QStringLiteral("Cliccando sul pulsante 'GESTIONE CONTI CORRENTI...' puoi inserire le informazioni "
                                    "dei conti correnti e abilitare la creazione del file XML per effettuare i "
                                    "bonifici SEPA direttamente online con la tua banca!")});
    case 7:
      return pagina(passo, QStringLiteral("Inserimento di un nuovo collaboratore"),
                    {QStringLiteral("In questa schermata puoi inserire tutte le informazioni legate ad uno specifico "
                                    "collaboratore (anagrafica, presenze, contratti e compensi)"),
                     QStringLiteral("Dopo aver compilato i dati anagrafici clicca sul pulsante MEMORIZZA ANAGRAFICA "
                                    "per proseguire nell'inserimento delle altre informazioni."),
                     icone});
    case 8:
      return pagina(passo, QStringLiteral("Gestione discipline CONI"),
                    {QStringLiteral("In questa schermata puoi ora associare le discipline che finora hai utilizzato "
                                    "con quelle ufficiali dell'elenco CONI e con il rispettivo ID di riferimento!"),
                     QStringLiteral("Modifica o inserisci una nuova voce e con un doppio click associala ad una delle "
                                    "discipline CONI che trovi in basso."),
                     QStringLiteral("Puoi utilizzare il campo di ricerca per trovare subito quella corretta.")});
    // Takes 0, negative numbers and those above 8. frmHelp::carica then returns false before it
    // changes any label or shows a window.
    default:
      return std::nullopt;
  }
}

// The setting is read at each call through the reference, so a change made to that object while
// the program runs counts from the next page asked for. Any value other than 0 switches the help
// off.
std::optional<PaginaGuida> GuidaPrimoUso::pagina(int passo, const QString& nome, const QString& cognome) const {
  if (imp_.opzNoHelp != 0) return std::nullopt;
  return paginaGuida(passo, nome, cognome);
}

// Writes the setting at every closing, not only when the box is ticked: an empty box stores "0".
// The caller gets back what the saving returned.
bool GuidaPrimoUso::chiudi(bool nonMostrarePiu) {
  return ArchivioImpostazioni(db_, imp_).salva(QStringLiteral("OPZ_NOHELP"),
                                               nonMostrarePiu ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace brivanto
