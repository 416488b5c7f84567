/*
 * Supplies the parts that receipt reports are built from: HTML fragments, query filters, CSV lines
 * and the output file. Each filter adds its SQL clause and bound values to a QueryReport and,
 * apart from the authorisation filter, a readable line for the criteria printed at the end. The
 * finished query is run by leggiRicevuteReport, and the text goes out through FileReport, which is
 * opened, written line by line and then closed.
 */
#include "cornice_report.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include "ambiente_dati.h"
#include "apri_con_shell.h"
#include "date.h"
#include "documento_html.h"
#include "elenchi.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "interazione.h"
#include "pie_pagina_report.h"
#include "report_ricevute.h"
#include "riga_csv.h"

namespace brivanto {

namespace {

// The month is packed as year * 100 + month: 202403 splits into 3 and 2024 and reads "marzo 2024".
QString meseAnno(int annoMese) { return nomeMeseElenco(annoMese % 100) + u' ' + QString::number(annoMese / 100); }

// The sports year wins over the dates, and the dates over the single month and year. A date range
// is shown by day for cash and by whole months otherwise.
QString lineaPeriodo(const ParametriReport& p, const PeriodoReport& periodo) {
  QString testo;
  if (!p.annoSportivo.trimmed().isEmpty())
    testo = html(p.annoSportivo.trimmed());
  else if (!p.dataDal.trimmed().isEmpty())
    testo = p.perCassa ? QStringLiteral("dal ") + testoData(periodo.dal) + QStringLiteral(" al ") + testoData(periodo.al)
                       : QStringLiteral("dal mese di ") + meseAnno(periodo.meseDa) + QStringLiteral(" al mese di ") +
                             meseAnno(periodo.meseA);
  else
    testo = nomeMeseElenco(p.mese) + u' ' + QString::number(p.anno);
  return QStringLiteral("Periodo di riferimento: ") + testo +
         (p.perCassa ? QStringLiteral(" (CASSA)") : QStringLiteral(" (COMPETENZA)"));
}

}  // namespace

// A month outside 1 to 12 gives an empty string.
QString nomeMeseElenco(int mese) {
  return mese >= 1 && mese <= 12 ? QLocale(QLocale::Italian).monthName(mese, QLocale::LongFormat).toLower() : QString();
}

QStringList intestazioneReport(const QString& titolo) {
  return {QStringLiteral("<html><title>") + html(titolo) + QStringLiteral("</title><body topmargin=0 leftmargin=10>") +
              commentoVersione(),
          QStringLiteral("  <style>   <!--       body         { font-family: Verdana; font-size: 10pt }       td   "
                         "        { font-family: Verdana; font-size: 8pt }       table        { font-family: "
                         "Verdana; font-size: 8pt }       th           { font-family: Verdana; font-size: 8pt; "
                         "font-weight: bold }   --></style>"),
          QStringLiteral("<center><b><font size=+2>") + html(titolo) + QStringLiteral("</font></b></center><br>")};
}

QString cellaIntestazione(const QString& titolo) {
  return QStringLiteral("<td align='center' bgcolor='#000080'><b><font color='#FFFFFF'>") + html(titolo) +
         QStringLiteral("</font></b></td>");
}

// The table is left open for the rows that follow; chiusuraReport closes it.
QString aperturaTabella(const QStringList& titoli) {
  QString t = QStringLiteral("<br><table border='1' cellpadding='2' width='100%' style='border-collapse: collapse'><tr>");
  for (const QString& titolo : titoli) t += cellaIntestazione(titolo);
  return t + QStringLiteral("</tr>");
}

QString cellaTesto(const QString& testo) { return QStringLiteral("<td align=left>") + html(testo) + QStringLiteral("</td>"); }

QString cellaImporto(Money importo) {
  return QStringLiteral("<td align=right>") + formatEuro(importo) + QStringLiteral("</td>");
}

QString cellaImporti(Money primo, Money secondo) {
  return QStringLiteral("<td align=right>") + formatEuro(primo) + QStringLiteral("<br>") + formatEuro(secondo) +
         QStringLiteral("</td>");
}

QString cellaCentrata(const QString& testo) {
  return QStringLiteral("<td align=center>") + html(testo) + QStringLiteral("</td>");
}

// There is one inner list per column after the first, which holds the label: a table of four
// titles needs three lists. Several amounts in one list are stacked in the same cell, matching
// cellaImporti.
QString rigaTotali(const QList<QList<Money>>& colonne) {
  QString t = QStringLiteral("<tr><td align=left><b>TOTALE</td>");
  for (const QList<Money>& importi : colonne) {
    QStringList testi;
    for (Money m : importi) testi << formatEuro(m);
    t += QStringLiteral("<td align=right><b>") + testi.join(QStringLiteral("<br>")) + QStringLiteral("</td>");
  }
  return t + QStringLiteral("</tr>");
}

// The criteria are inserted as ready HTML, so names in them must already be escaped, as the
// filters here do with html().
QString chiusuraReport(const QString& criteri, const Orologio& orologio) {
  return QStringLiteral("</table>") + criteri + QStringLiteral("<br><br>") + piePaginaReport(orologio);
}

// The clause is joined with "and", so sql must already hold a where condition. Values are bound by
// position, so they must be appended in the order of their placeholders in the text.
void QueryReport::clausola(const QString& testo, const QVariantList& suoiValori) {
  sql += QStringLiteral(" and ") + testo;
  valori += suoiValori;
}

void QueryReport::criterio(const QString& riga) { criteri += riga + QStringLiteral("<br>"); }

FiltriRicevuteReport filtriRicevute(const ParametriReport& p) {
  FiltriRicevuteReport f;
  f.competenza = !p.perCassa;
  f.idCentro = p.idCentro;
  f.idSede = p.idSede;
  f.mese = p.mese;
  f.anno = p.anno;
  f.idCollaboratore = p.idDip;
  f.annoSportivo = p.annoSportivo;
  f.dal = p.dataDal;
  f.al = p.dataAl;
  f.idCentroCosto = p.idCcosti;
  f.idTipoContratto = p.idTipoContratto;
  return f;
}

// On failure q is left unchanged and the reason is passed on. The parentheses keep any "or" inside
// the period condition from loosening the other clauses.
EsitoSemplice filtroPeriodo(const ParametriReport& p, QueryReport& q) {
  const Esito<PeriodoReport> periodo = periodoReport(filtriRicevute(p));
  if (!periodo) return EsitoSemplice::fallito(periodo.motivo());
  const Filtro condizione = condizionePeriodo(*periodo);
  q.clausola(QStringLiteral("(") + condizione.sql + u')', condizione.valori);
  q.criterio(lineaPeriodo(p, *periodo));
  return riuscito();
}

// An empty condition adds no clause. At receipt level the places are matched through a subquery on
// qualRic; at the other level the query must itself join qualContr.
void filtroAutorizzazioni(const Impostazioni& impostazioni, LivelloFiltro livello, QueryReport& q) {
  if (const Filtro centri = filtroIdIn(QStringLiteral("contratti.idCentro"), impostazioni.centriAuth);
      !centri.sql.isEmpty())
    q.clausola(centri.sql, centri.valori);
  if (livello == LivelloFiltro::ricevuta) {
    if (const Filtro sedi = filtroIdIn(QStringLiteral("idSede"), impostazioni.sediAuth); !sedi.sql.isEmpty())
      q.clausola(QStringLiteral("ricevute.id in (select idRicevuta from qualRic where ") + sedi.sql + u')', sedi.valori);
  } else if (const Filtro sedi = filtroIdIn(QStringLiteral("qualContr.idSede"), impostazioni.sediAuth);
             !sedi.sql.isEmpty()) {
    q.clausola(sedi.sql, sedi.valori);
  }
}

// As in the other filters by id, zero or less means no restriction and no criteria line.
void filtroCentro(const ParametriReport& p, QueryReport& q) {
  if (p.idCentro <= 0) return;
  q.clausola(QStringLiteral("contratti.idCentro = ?"), {p.idCentro});
  q.criterio(QStringLiteral("Centro sportivo: ") + html(p.centro));
}

void filtroSede(const ParametriReport& p, LivelloFiltro livello, QueryReport& q) {
  if (p.idSede <= 0) return;
  // At receipt level one matching row in qualRic is enough to select the whole receipt; otherwise
  // only the matching contract rows are selected.
  q.clausola(livello == LivelloFiltro::ricevuta
                 ? QStringLiteral("ricevute.id in (select idRicevuta from qualRic where idSede = ?)")
                 : QStringLiteral("qualContr.idSede = ?"),
             {p.idSede});
  q.criterio(QStringLiteral("Sede: ") + html(p.sede));
}

void filtroTipoContratto(const ParametriReport& p, QueryReport& q) {
  if (p.idTipoContratto <= 0) return;
  q.clausola(QStringLiteral("contratti.idTipoContratto = ?"), {p.idTipoContratto});
  q.criterio(QStringLiteral("Tipo di contratto: ") + html(p.tipoContratto));
}

void filtroCollaboratore(const ParametriReport& p, QueryReport& q) {
  if (p.idDip <= 0) return;
  q.clausola(QStringLiteral("ricevute.idDip = ?"), {p.idDip});
  q.criterio(QStringLiteral("Collaboratore: ") + html(p.collaboratore));
}

void filtroQualifica(const ParametriReport& p, QueryReport& q) {
  if (p.idQualifica <= 0) return;
  q.clausola(QStringLiteral("qualContr.idQualifica = ?"), {p.idQualifica});
  q.criterio(QStringLiteral("Qualifica: ") + html(p.qualifica));
}

namespace {

// The column is pasted into the SQL as text, so it must be an expression written in the code; only
// the id is bound.
void filtroCentroCosto(const ParametriReport& p, const QString& colonna, QueryReport& q) {
  if (p.idCcosti <= 0) return;
  q.clausola(colonna + QStringLiteral(" = ?"), {p.idCcosti});
  q.criterio(QStringLiteral("Centro di costo: ") + html(p.ccosti));
}

}  // namespace

void filtroCentroCosto(const ParametriReport& p, QueryReport& q) {
  filtroCentroCosto(p, QStringLiteral("qualContr.idCcosti"), q);
}

// The cost centre on the receipt row prevails over the contract's: idCDC 7 with idCcosti 3 gives
// 7, while idCDC 0 or null gives 3.
QString centroCostoPagato() {
  return QStringLiteral("(case when qualRic.idCDC > 0 then qualRic.idCDC else qualContr.idCcosti end)");
}

void filtroCentroCostoPagato(const ParametriReport& p, QueryReport& q) { filtroCentroCosto(p, centroCostoPagato(), q); }

QString rigaExportCSV(const QStringList& valori, bool separatoreFinale) {
  RigaCSV riga(int(valori.size()));
  // RigaCSV numbers its fields from 1, the list from 0.
  for (int i = 0; i < valori.size(); ++i) riga.metti(i + 1, valori[i]);
  return riga.testo(separatoreFinale);
}

// Spreadsheets may take a cell starting with one of these characters as a formula, so an
// apostrophe is put in front: "=A1" becomes "'=A1" and "-5" becomes "'-5". Other text, and empty
// text, is returned unchanged.
QString testoCSV(const QString& testo) {
  static const QString formula = QStringLiteral("=+-@\t\r");
  return !testo.isEmpty() && formula.contains(testo.front()) ? u'\'' + testo : testo;
}

// On true the slot holds the executed query for the caller to read; on false the user has already
// been told.
bool leggiRicevuteReport(const Contesto& c, QuerySlot& slot, const QueryReport& q) {
  if (slot.esegui(q.sql, q.valori)) return true;
  c.interazione.messaggio(QStringLiteral("Non è stato possibile leggere le ricevute del report:\r\n") +
                              slot.ultimoErrore().text(),
                          titoloAttenzione, Icona::errore);
  return false;
}

// Builds the name from "rep", the stem, an underscore, the clock's stamp and the extension, which
// must therefore bring its own dot.
FileReport::FileReport(const Contesto& c, const QString& cartella, const QString& stem, const QString& estensione)
    : FileReport(c, cartella, QStringLiteral("rep") + stem + u'_' + timbroReport(c.orologio) + estensione) {}

FileReport::FileReport(const Contesto& c, const QString& cartella, const QString& nome)
    : c_(c), cartella_(cartella), nome_(nome), percorso_(QDir(cartella).filePath(nome)) {}

// The path actually opened may differ from the one asked for, so percorso_ takes it over for later
// messages and for chiudiEApri. On failure it keeps the intended path, which the message names.
bool FileReport::apri() {
  const Esito<QString> aperto = file_.apriLibero(cartella_, nome_);
  if (aperto) percorso_ = *aperto;
  else segnalaFileNonCreato(percorso_, aperto.motivo(), c_.interazione);
  return bool(aperto);
}

void FileReport::riga(const QString& testo) { file_.scriviRiga(testo); }

std::optional<QString> FileReport::chiudiEApri() {
  const std::optional<QString> chiuso = chiudi();
  // The file is handed to the shell only after a successful close, so its program does not find it
  // half written.
  if (chiuso) apriConShell(percorso_, c_.azioni);
  return chiuso;
}

// Since riga returns nothing, this result is where a caller learns that the file could not be
// completed; the user is told here as well.
std::optional<QString> FileReport::chiudi() {
  if (!file_.chiudi()) {
    segnalaFileNonCreato(percorso_, file_.errore(), c_.interazione);
    return std::nullopt;
  }
  return percorso_;
}

}  // namespace brivanto
