#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "contesto_programma.h"
#include "esito.h"
#include "file_testo.h"
#include "money.h"
#include "parametri_report.h"

// What every report page and ";" file shares: the file's name, the heading,
// the cells and the totals row, the selection criteria and the clauses of
// the launcher's filters, the footer.
namespace brivanto {

struct FiltriRicevuteReport;
struct Impostazioni;

// The launcher's choices as the receipts' printing and payment runs read
// them.
FiltriRicevuteReport filtriRicevute(const ParametriReport& p);

// The month as the launcher's month list shows it ("marzo"); "" outside
// 1 to 12.
QString nomeMeseElenco(int mese);

// The three opening lines of a page: the title with the program's version
// comment, the style block, the heading.
QStringList intestazioneReport(const QString& titolo);
// A header cell: white bold text on dark blue.
QString cellaIntestazione(const QString& titolo);
// "<br>", the data table's opening and its header row.
QString aperturaTabella(const QStringList& titoli);
// A cell of database text (escaped), of an amount, of centred text.
QString cellaTesto(const QString& testo);
QString cellaImporto(Money importo);
// Two amounts in one cell (the two bands of a tax).
QString cellaImporti(Money primo, Money secondo);
QString cellaCentrata(const QString& testo);
// The totals row: "TOTALE", then one bold cell per column, each holding
// its amounts joined by "<br>".
QString rigaTotali(const QList<QList<Money>>& colonne);
// The closing line: the table's end, the criteria, the footer.
QString chiusuraReport(const QString& criteri, const Orologio& orologio);

// The query of a report as it grows: its SQL with bound values, and the
// criteria lines of the filters it applied, in their order.
struct QueryReport {
  QString sql;
  QVariantList valori;
  QString criteri = QStringLiteral("<br><b>Criteri di selezione</b><br>");

  // " and " + the clause, with its values.
  void clausola(const QString& testo, const QVariantList& suoiValori = {});
  // A criteria line (already HTML) and its "<br>".
  void criterio(const QString& riga);
};

// Where a site or the user's sites restrict a query: the receipts (through
// their lines) or the contract lines the query joins.
enum class LivelloFiltro { ricevuta, qualificaContratto };

// The period: the sports year, else the custom dates, else the calendar
// year with its optional month; by reference month under "Competenza", by
// payment date under "Cassa". Custom dates under "Competenza" take whole
// months, and the criteria line names those months. Why there is none:
// a date or year that cannot be read, an end before its start.
EsitoSemplice filtroPeriodo(const ParametriReport& p, QueryReport& q);
// The user's centres and sites, when the lists are not blank; no line.
void filtroAutorizzazioni(const Impostazioni& impostazioni, LivelloFiltro livello, QueryReport& q);
// The launcher's filters, each only when chosen, with its criteria line.
void filtroCentro(const ParametriReport& p, QueryReport& q);
void filtroSede(const ParametriReport& p, LivelloFiltro livello, QueryReport& q);
void filtroTipoContratto(const ParametriReport& p, QueryReport& q);
void filtroCollaboratore(const ParametriReport& p, QueryReport& q);
void filtroQualifica(const ParametriReport& p, QueryReport& q);
void filtroCentroCosto(const ParametriReport& p, QueryReport& q);

// The cost centre a receipt line's money went to, as SQL over `qualRic`
// and `qualContr`: the one recorded on the receipt line when it was paid,
// the contract line's only where the receipt line has none (0 or null).
// Every report that sums receipt lines by cost centre uses it, so a
// contract line moved to another cost centre since does not split the
// money it was paid.
QString centroCostoPagato();
// The launcher's cost centre, tested on `centroCostoPagato`.
void filtroCentroCostoPagato(const ParametriReport& p, QueryReport& q);

// One line of a ";" report file: the values in their order, a value holding
// ";", a double quote or a line break in double quotes.
QString rigaExportCSV(const QStringList& valori, bool separatoreFinale = false);
// A text value of a ";" report file (a name, a code): one that begins with
// "=", "+", "-", "@", a tab or a carriage return gets an apostrophe in
// front, so a spreadsheet shows it as text and never runs it as a formula.
// Amounts go as they are.
QString testoCSV(const QString& testo);

class QuerySlot;
// Runs the report's query on its slot; false, after telling the user why,
// when the receipts could not be read.
bool leggiRicevuteReport(const Contesto& c, QuerySlot& slot, const QueryReport& q);

// A report's file from its name to the desktop: `cartella` + "rep" (or
// another prefix) + stem + "_" + the stamp + the extension, with "_2", "_3"
// … when another report took that name in the same second; written whole
// or not at all. A file that cannot be written leaves nothing behind, and
// the user is told why.
class FileReport {
 public:
  FileReport(const Contesto& c, const QString& cartella, const QString& stem, const QString& estensione);
  // A file of the given name in the folder, numbered the same way (the
  // exports name their files themselves).
  FileReport(const Contesto& c, const QString& cartella, const QString& nome);
  FileReport(const FileReport&) = delete;
  FileReport& operator=(const FileReport&) = delete;

  // False, after the message, when the file cannot be created.
  bool apri();
  void riga(const QString& testo);
  // Closes the file and opens it with the desktop's program: its path, or
  // none (nothing left, the user told).
  std::optional<QString> chiudiEApri();
  // Closes the file without opening it (an export that opens its folder).
  std::optional<QString> chiudi();
  const QString& percorso() const { return percorso_; }

 private:
  Contesto c_;
  QString cartella_, nome_;
  QString percorso_;  // the name taken once open
  FileTesto file_;
};

}  // namespace brivanto
