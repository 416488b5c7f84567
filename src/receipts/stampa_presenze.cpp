/*
 * Writes one collaborator's monthly attendance as an HTML page, then logs the print and opens the
 * page. stampaPresenze chooses the path and drives the steps, scriviDocumento writes the page from
 * top to bottom, and the row helpers build the table. Logging and opening wait until the file has
 * closed without error, so a failed print leaves no log entry.
 */
#include "stampa_presenze.h"

#include <QDir>
#include <QLocale>

#include "apri_con_shell.h"
#include "date.h"
#include "documento_html.h"
#include "file_testo.h"
#include "funzioni_testo.h"
#include "log_operazioni.h"
#include "orologio.h"
#include "pie_pagina_report.h"
#include "sessione.h"
#include "versione_programma.h"

namespace brivanto {

namespace {

// The titles are written as markup, without html(), so they must be texts that need no escaping;
// the caller passes fixed ones.
QString intestazione(const QStringList& titoli) {
  QString r = QStringLiteral("<tr>");
  for (const QString& t : titoli)
    r += QStringLiteral("<td align='center' bgcolor='#000080'><b><font color='#FFFFFF'>") + t +
         QStringLiteral("</font></b></td>");
  return r + QStringLiteral("</tr>");
}

QString riga(const RigaPresenza& r, const QString& periodo) {
  // value() gives an empty text for a missing cell, so a short row still fills the five columns.
  // The first cell gains the period: "12" with "marzo 2024" prints "12 marzo 2024".
  const QStringList celle = {r.celle.value(0) + u' ' + periodo, r.celle.value(1), r.celle.value(2), r.celle.value(3),
                             r.celle.value(4)};
  QString t = QStringLiteral("<tr>");
  // Index 3 is the "Ore/Giorni" column, the only centred one.
  for (int i = 0; i < celle.size(); ++i)
    t += (i == 3 ? QStringLiteral("<td align=center>") : QStringLiteral("<td align=left>")) + html(celle[i]) +
         QStringLiteral("</td>");
  return t + QStringLiteral("</tr>");
}

void scriviDocumento(FileTesto& file, const Contesto& c, const StampaPresenze& s) {
  file.scriviRiga(QStringLiteral("<html><title>Presenze</title><body topmargin=0 leftmargin=10><!-- Brivanto v") +
                  versioneProgramma() + QStringLiteral(" -->"));
  file.scriviRiga(QStringLiteral(
      "  <style>   <!--   body { font-family: Verdana; font-size: 10pt }   td { font-family: Verdana; font-size: 8pt }"
      "   table { font-family: Verdana; font-size: 8pt }   th { font-family: Verdana; font-size: 8pt; "
      "font-weight: bold }   --></style>"));
  file.scriviRiga(QStringLiteral("<br><br><center><b><font size=+2>PRESENZE ") + html(s.collaboratore.toUpper()) +
                  QStringLiteral("</font></b></center><br><br>"));
  file.scriviRiga(QStringLiteral("<br><table border='1' cellpadding='2' width='100%' style='border-collapse: collapse'>") +
                  intestazione({QStringLiteral("Giorno"), QStringLiteral("Centro Sportivo"), QStringLiteral("Qualifica"),
                                QStringLiteral("Ore/Giorni"), QStringLiteral("Note aggiuntive")}));
  const QString periodo = nomeMese(s.mese) + u' ' + QString::number(s.anno);
  for (const RigaPresenza& r : s.righe) file.scriviRiga(riga(r, periodo));
  file.scriviRiga(QStringLiteral("</table>"));
  file.scriviRiga(QStringLiteral("<br><br><b>RIEPILOGO MENSILE</b><br>"));
  Money totale;
  for (const RigaRiepilogo& r : s.riepilogo) {
    // Added up even when amounts are hidden; importi decides only what is printed, here and in the
    // total below.
    totale += r.importo;
    file.scriviRiga(QStringLiteral("- ") + html(r.qualifica) + QStringLiteral(": ") + html(r.totale) +
                    (s.importi ? QStringLiteral(" (") + html(r.compenso) + u')' : QString()) + QStringLiteral("<br>"));
  }
  if (s.importi)
    file.scriviRiga(QStringLiteral("<br><b>Totale compenso lordo:</b> ") + formatEuro(totale) + QStringLiteral(" €"));
  file.scriviRiga(QStringLiteral("<br><br><br>") + piePaginaReport(c.orologio) +
                  QStringLiteral("</body></html>"));
}

}  // namespace

std::optional<QString> stampaPresenze(const Contesto& c, const StampaPresenze& s) {
  // The Italian locale is named so that the month in the file name does not follow the system
  // language. The name is distinct down to the second.
  const QString percorso = QDir(c.sessione.cartellaReports)
                               .filePath(QStringLiteral("Presenze_") +
                                         QLocale(QLocale::Italian).toString(c.orologio.adesso(),
                                                                            QStringLiteral("ddMMMyyyy-HHmmss")) +
                                         QStringLiteral(".html"));
  FileTesto file;
  if (!apriFile(file, percorso, c.interazione)) return std::nullopt;
  scriviDocumento(file, c, s);
  // The single writes are not checked one by one, so this is where a writing error stops the
  // print.
  if (!file.chiudi()) {
    segnalaFileNonCreato(percorso, file.errore(), c.interazione);
    return std::nullopt;
  }
  // The centre and the collaborator go in with one arg call, which replaces both at once: a "%4"
  // inside the centre's name would not be taken for a placeholder.
  QString descrizione = QStringLiteral("Stampa rapportino presenze di %1 %2 presso %3 di %4")
                            .arg(nomeMese(s.mese))
                            .arg(s.anno)
                            .arg(s.centro, s.collaboratore);
  LogOperazioni(c.db, c.sessione, c.orologio, c.traccia).scriviLog(5, descrizione, QStringLiteral("N"));
  apriConShell(percorso, c.azioni);
  return percorso;
}

}  // namespace brivanto
