/*
 * Writes the contract list as an HTML report. stampaContratti asks about personal data, opens a
 * time-stamped file, writes the head from inizioDocumento (two filter tables and the start of the
 * main one), then one table row for each list row, and leaves the closing tags and the end of the
 * report to chiudiReport. Name, centre and type carry over from row to row where the list does not
 * repeat them, so the rows must come in the list's order.
 */
#include "stampa_contratti.h"

#include <QDir>
#include <QLocale>

#include "documento_html.h"
#include "file_testo.h"
#include "interazione.h"
#include "orologio.h"
#include "report_html.h"
#include "sessione.h"
#include "traccia.h"
#include "versione_programma.h"

namespace brivanto {

namespace {

const QString vuota = QStringLiteral("&nbsp;");

// The "&nbsp;" entity must not pass through html, which is applied only to real text.
QString oVuota(const QString& testo) { return testo.isEmpty() ? vuota : html(testo); }

// The content goes in as it is, so callers must pass text that is already escaped.
QString cella(const QString& allineamento, const QString& contenuto) {
  return QStringLiteral("<td align=") + allineamento + u'>' + contenuto + QStringLiteral("</td>");
}

const QString aperturaTabella =
    QStringLiteral("<table border='1' cellpadding='2' width='100%' style='border-collapse: collapse'>");

QString intestazione(const QStringList& titoli, const QString& sfondo) {
  QString r = QStringLiteral("<tr>");
  for (const QString& t : titoli)
    r += QStringLiteral("<td align='center' bgcolor='") + sfondo + QStringLiteral("'><b><font color='#FFFFFF'>") + t +
         QStringLiteral("</font></b></td>");
  return r + QStringLiteral("</tr>");
}

// Titles and values are matched only by position, so both lists need the same order and length.
// The values are escaped here; the titles are not.
QString tabellaParametri(const QStringList& titoli, const QStringList& valori, bool titolo) {
  QString t = titolo ? QStringLiteral("<br><center><b>Parametri di selezione</b></center>") : QString();
  t += aperturaTabella + intestazione(titoli, QStringLiteral("#808080")) + QStringLiteral("<tr>");
  for (qsizetype i = 0; i < valori.size(); ++i)
    t += QStringLiteral("<td align='center'>") + (i == 0 ? vuota : QString()) + html(valori[i]) + QStringLiteral("</td>");
  return t + QStringLiteral("</tr></table>");
}

QString inizioDocumento(const ElencoDaStampare& e) {
  QStringList righe;
  righe << QStringLiteral("<html><title>Elenco contratti personalizzato</title><body topmargin=0 leftmargin=10><!-- "
                          "Brivanto v") +
               versioneProgramma() + QStringLiteral(" -->");
  righe << QStringLiteral(
      "  <style>   <!--       body         { font-family: Verdana; font-size: 10pt }       td           { "
      "font-family: Verdana; font-size: 8pt }       table        { font-family: Verdana; font-size: 8pt }       th "
      "          { font-family: Verdana; font-size: 8pt; font-weight: bold }   --></style>");
  righe << QStringLiteral("<center><b><font size=+2>ELENCO CONTRATTI</font></b><br></center>");
  // The filters are read by position: 0 to 3 fill this table, 4 to 8 the next. A shorter list
  // gives fewer cells under the same headings, since mid does not fail past the end.
  righe << tabellaParametri({QStringLiteral("Tipologia"), QStringLiteral("Modello di contratto"),
                             QStringLiteral("Qualifica"), QStringLiteral("Settore / Disciplina")},
                            e.filtri.mid(0, 4), true);
  righe << tabellaParametri({QStringLiteral("Centro Sportivo"), QStringLiteral("Centro di Costo (CdC)"),
                             QStringLiteral("Unità di Misura Compensi"), QStringLiteral("Stato del contratto"),
                             QStringLiteral("Anno di scadenza")},
                            e.filtri.mid(4, 5), false);
  righe << QStringLiteral("<br>") + aperturaTabella +
               intestazione({QStringLiteral("Nominativo"), QStringLiteral("Centro Sportivo"),
                             QStringLiteral("Tipo contratto"), QStringLiteral("Qualifica"), QStringLiteral("Disciplina"),
                             QStringLiteral("Inizio"), QStringLiteral("Prol./Cess."), QStringLiteral("Fine"),
                             QStringLiteral("Compenso"), QStringLiteral("Unità di misura"),
                             QStringLiteral("% da incasso"), QStringLiteral("Centro di costo"), QStringLiteral("Sede")},
                            QStringLiteral("#000080"));
  return righe.join(QStringLiteral("\r\n"));
}

// A cell holding just a quotation mark, spaces aside, means "same as the row above".
bool ditto(const QString& testo) { return testo.trimmed() == QLatin1String("\""); }

// "+31/08/26": the mark under "Prol./Cess.", the date under "Fine".
QString celleFine(const QString& fine) {
  // The sign is taken to be the first character: left(1) goes into one cell and the rest into the
  // next.
  if (fine.contains(u'+') || fine.contains(u'-'))
    return cella(QStringLiteral("center"), html(fine.left(1))) + cella(QStringLiteral("center"), html(fine.mid(1)));
  // Without a sign there are still two cells, so the columns that follow stay under their
  // headings.
  return QStringLiteral("<td>&nbsp;</td>") + cella(QStringLiteral("center"), html(fine));
}

}  // namespace

// The share is cut off first, at the first "+", so a "/" is looked for only in the part before it.
// "100,00" alone fills the amount and leaves the other two cells blank; "+10,00%" leaves an empty
// remainder and fills only the share. Three cells come back in each case, one for each pay column.
QStringList celleCompenso(const QString& compenso) {
  QString resto = compenso;
  QString percentuale;
  if (const qsizetype piu = resto.indexOf(u'+'); piu >= 0) {
    percentuale = resto.mid(piu + 1);
    resto = resto.left(piu);
  }
  QString importo = resto, unita;
  if (const qsizetype barra = resto.indexOf(u'/'); barra >= 0) {
    importo = resto.left(barra);
    unita = resto.mid(barra + 1);
  } else if (compenso.trimmed().startsWith(u'+')) {
    // Only a share of the takings: the amount and unit cells stay empty.
    importo.clear();
  }
  return {oVuota(importo), oVuota(unita), oVuota(percentuale)};
}

std::optional<QString> stampaContratti(const Contesto& c, const ElencoDaStampare& e) {
  const bool anagrafica = c.interazione.domanda(QStringLiteral("Si desidera includere i dati anagrafici di ogni nominativo?"),
                                                QStringLiteral("Stampa contratti"), Icona::domanda, true);
  c.traccia.scriviDebug(QStringLiteral("Click Stampa riepilogo contratti Main Form"));
  // The stamp uses the short Italian month name and goes down to the second: 5 March 2026 at
  // 14:07:09 gives "05mar2026-140709". Prints made in different seconds therefore get files of
  // their own.
  const QString percorso =
      QDir(c.sessione.cartellaReports)
          .filePath(QStringLiteral("StampaContratti_") +
                    QLocale(QLocale::Italian).toString(c.orologio.adesso(), QStringLiteral("ddMMMyyyy-HHmmss")) +
                    QStringLiteral(".html"));
  FileTesto file;
  if (!apriFile(file, percorso, c.interazione)) return std::nullopt;
  file.scriviRiga(inizioDocumento(e));
  QString collaboratore, centro, tipo;
  for (const RigaContratto& r : e.righe) {
    // A blank name or a ditto mark keeps the last value read, so each printed row stands complete:
    // centres A, ditto, B print as A, A, B. A centre or type that is empty, not a ditto, does
    // replace the one before.
    if (!r.celle.value(0).trimmed().isEmpty()) collaboratore = r.celle.value(0);
    if (!ditto(r.celle.value(1))) centro = r.celle.value(1).trimmed();
    if (!ditto(r.celle.value(2))) tipo = r.celle.value(2).trimmed();
    // The session's current collaborator follows the rows, and this function does not put the
    // earlier one back. Without personal data it is left alone.
    if (anagrafica) c.sessione.idDipCorrente = r.idDip;
    QString riga = QStringLiteral("<tr><td>") +
                   (anagrafica ? datiAnagraficiHTML(c.db, r.idDip, true) : html(collaboratore)) +
                   QStringLiteral("</td>") + cella(QStringLiteral("left"), html(centro)) +
                   cella(QStringLiteral("left"), html(tipo));
    riga += cella(QStringLiteral("left"), html(r.celle.value(3))) + cella(QStringLiteral("left"), html(r.celle.value(4)));
    riga += cella(QStringLiteral("center"), html(r.celle.value(5))) + celleFine(r.celle.value(6));
    // The parts come already escaped; another html call would print "&nbsp;" as text. This cell
    // becomes three and the end date two, so the list's ten cells, 0 to 9, fill the thirteen
    // headings.
    for (const QString& parte : celleCompenso(r.celle.value(7))) riga += cella(QStringLiteral("right"), parte);
    riga += cella(QStringLiteral("center"), html(r.celle.value(8))) + cella(QStringLiteral("center"), html(r.celle.value(9)));
    file.scriviRiga(riga + QStringLiteral("</tr>"));
  }
  // The table opened in inizioDocumento is closed here, after the last row.
  return chiudiReport(file, percorso,
                      QStringLiteral("</table>(*) Compensi NETTI<br><br><b>") + html(e.info) +
                          QStringLiteral("</b><br><br><br>"),
                      c);
}

}  // namespace brivanto
