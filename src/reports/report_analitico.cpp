/*
 * Adds up the receipts of each collaborator and writes one line apiece, as a page or as a
 * semicolon-separated file. The query groups by collaborator, and its rows are walked once: each
 * is rounded, audited when the choices allow it, added to the total and written. The launcher asks
 * its questions first and picks between this report and the detailed one. A refused period stops
 * the work before a file is opened or a row is read.
 */
#include "report_analitico.h"

#include "ambiente_dati.h"
#include "compensi.h"
#include "cornice_report.h"
#include "date.h"
#include "documento_html.h"
#include "funzioni_testo.h"
#include "importi_analitici.h"
#include "interazione.h"
#include "motore_ritenute.h"
#include "report_dettagliato.h"
#include "report_html.h"
#include "sessione.h"

namespace brivanto {

namespace {

const QString titoloDomande = QStringLiteral("Report analitico");

// The fifteen amount titles after the first two must stay in the order of importi.v, because the
// export loop writes those values by position only.
const QString titoliCSV = QStringLiteral(
    "Nominativo;Codice Fiscale/P.IVA;Compenso lordo;Imponibile imposta;Imponibile acconto;IRPEF imposta;IRPEF acconto;"
    "Add. Regionale imposta;Add. Regionale acconto;Add. Comunale imposta; Add. Comunale acconto;Tratt. Fondo "
    "Pensione;Tratt. Garanzie Accessorie;Trattenute varie;Rimborsi vari;Compenso netto;Rimborsi viaggio");

// A month outside 1 to 12, such as 0, counts as no choice, and the report then covers the whole
// period.
bool meseScelto(const ParametriReport& p) { return p.mese >= 1 && p.mese <= 12; }

// The id is part of the grouping, so two people who share name and surname keep separate lines. A
// period that cannot be read comes back through `periodo`; the text is still returned, and the
// caller must test the outcome before running it.
QueryReport query(const Contesto& c, const ParametriReport& p, EsitoSemplice& periodo) {
  QueryReport q;
  q.sql = QStringLiteral("select dipendenti.id, dipendenti.cognome, dipendenti.nome, dipendenti.codFiscale, "
                         "max(ricevute.extra) as extra");
  // Each sum takes its own column's name as alias, and coalesce turns a sum made only of nulls
  // into 0.
  for (const char* colonna : ImportiAnalitici::colonne())
    q.sql += QStringLiteral(", coalesce(sum(ricevute.%1), 0) as %1").arg(QLatin1String(colonna));
  q.sql += QStringLiteral(" from ricevute, contratti, dipendenti where ricevute.idContratto = contratti.id and "
                          "dipendenti.id = contratti.idDip and ricevute.deleted = 0 and contratti.deleted = 0 and "
                          "dipendenti.deleted = 0");
  // The filters add their conditions to the end of the text, so they must all run before the group
  // by is appended.
  filtroAutorizzazioni(c.impostazioni, LivelloFiltro::ricevuta, q);
  filtroSede(p, LivelloFiltro::ricevuta, q);
  filtroCentro(p, q);
  periodo = filtroPeriodo(p, q);
  filtroTipoContratto(p, q);
  filtroCollaboratore(p, q);
  q.sql += QStringLiteral(" group by dipendenti.id, dipendenti.cognome, dipendenti.nome, dipendenti.codFiscale "
                          "order by dipendenti.cognome, dipendenti.nome, dipendenti.codFiscale, dipendenti.id");
  return q;
}

QString nominativo(const RisultatoSQL& rs) {
  return rs.testo(QStringLiteral("cognome")).toUpper() + u' ' + rs.testo(QStringLiteral("nome"));
}

// A collaborator's note: the extra compensation is today's figure of the
// calendar year (none for a sports year or a range of dates), or the
// largest one his receipts counted when that is greater.
QString nota(const Contesto& c, const ParametriReport& p, const RisultatoSQL& rs, Money soglia) {
  // Both texts must be blank for a calendar year. In the other cases 0 is passed as the year in
  // place of p.anno.
  const bool calendario = p.annoSportivo.trimmed().isEmpty() && p.dataDal.trimmed().isEmpty();
  const Money extra = CompensiCollaboratore(c.db, c.impostazioni, c.orologio)
                          .importoCompensiExtra(rs.intero(QStringLiteral("id")), calendario ? p.anno : 0, {});
  // The audit gets the unrounded sums. If today's extra figure is 1.000 euros and the largest on
  // the receipts is 1.500, it works with 1.500.
  return notaVerifica(ImportiAnalitici::leggi(rs), soglia, std::max(extra, rs.importo(QStringLiteral("extra"))));
}

}  // namespace

// The order of the tests is the precedence: a sports year wins over a starting date, and p.anno is
// used only when both are blank.
int annoVerifica(const ParametriReport& p) {
  if (const QString sportivo = p.annoSportivo.trimmed(); !sportivo.isEmpty()) return sportivo.mid(5, 4).toInt();
  if (!p.dataDal.trimmed().isEmpty()) return leggiDataTesto(p.dataDal).year();
  return p.anno;
}

std::optional<QString> reportAnalitico(const Contesto& c, const ParametriReport& p, bool conDatiAnagrafici) {
  EsitoSemplice periodo = riuscito();
  const QueryReport q = query(c, p, periodo);
  if (!periodo) {
    c.interazione.messaggio(periodo.motivo(), titoloAttenzione, Icona::errore);
    return std::nullopt;
  }
  const bool csv = p.esportaCSV;
  FileReport file(c, csv ? p.cartellaCSV : c.sessione.cartellaReports, QStringLiteral("Analitico"),
                  csv ? QStringLiteral(".csv") : QStringLiteral(".html"));
  if (!file.apri()) return std::nullopt;
  // The exemption threshold belongs to a whole year, while one month or one centre would give only
  // part of a collaborator's sums, so either choice turns the audit off.
  const bool verifica = !meseScelto(p) && p.idCentro <= 0;
  // The conditions before the question short-circuit it: the user is asked only when the audit is
  // on and no sports year is chosen. This holds for the export as well as for the page.
  const bool soloIncongruenze =
      verifica && p.annoSportivo.trimmed().isEmpty() &&
      c.interazione.domanda(QStringLiteral("Si desidera visualizzare solo le incongruenza tra importi lordi, netti e "
                                           "ritenute calcolate?"),
                            titoloDomande, Icona::domanda, true);
  QuerySlot slot(c.db, QStringLiteral("reportAnalitico"));
  if (!leggiRicevuteReport(c, slot, q)) return std::nullopt;
  if (csv) {
    file.riga(titoliCSV);
  } else {
    for (const QString& linea : intestazioneReport(p.titolo)) file.riga(linea);
    file.riga(aperturaTabella({"Nominativo", "Codice Fiscale/P.IVA", "Compenso lordo", "Imponibile", "IRPEF",
                               "Add. Regionale", "Add. Comunale", "Tratt. Fondo Pensione",
                               "Tratt. Garanzie Accessorie", "Trattenute varie", "Rimborsi vari", "Compenso netto",
                               "Rimborsi viaggio"}));
  }
  // One threshold serves all the rows, so it is worked out once before the loop.
  const Money soglia = impostaSoglie(annoVerifica(p)).sogliaEsenzione;
  ImportiAnalitici totale;
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) {
    // Rounding comes before adding, so the total matches the lines as printed. Two lines of 10,004
    // show 10,00 each and give 20,00; adding them unrounded would make 20,008 and show 20,01.
    const ImportiAnalitici importi = ImportiAnalitici::leggi(rs).arrotondati();
    const QString n = verifica ? nota(c, p, rs, soglia) : QString();
    // An empty note means no disagreement, and "0,00" a difference that vanishes at the cent.
    // Skipping here, before the addition, keeps the unlisted collaborators out of the total.
    if (soloIncongruenze && (n.isEmpty() || n == QLatin1String("0,00"))) continue;
    totale += importi;
    const QString codFiscale = rs.testo(QStringLiteral("codFiscale")).toUpper();
    if (csv) {
      QStringList valori{testoCSV(nominativo(rs)), testoCSV(codFiscale)};
      for (Money m : importi.v) valori << formatEuro(m);
      file.riga(rigaExportCSV(valori));
      continue;
    }
    const qint64 id = rs.intero(QStringLiteral("id"));
    // The plain name is escaped here, while the personal-data block is passed on as it comes.
    const QString nome = conDatiAnagrafici ? datiAnagraficiHTML(c.db, id, true) : html(nominativo(rs));
    file.riga(QStringLiteral("<tr>") + cellaNominativo(nome, n) + cellaCentrata(codFiscale) +
              celle(importi.testi(), QStringLiteral("<td align=right>"), QStringLiteral("</td>")) +
              QStringLiteral("</tr>"));
  }
  // Only the page gets the two total lines, the criteria and the closing tags; the export ends
  // with its last collaborator. The first cell of both lines spans the name and tax code columns.
  if (!csv) {
    file.riga(QStringLiteral("<tr><th align=center colspan=2>TOTALE</td>") +
              celle(totale.testi(), QStringLiteral("<th align=right>"), QStringLiteral("</th>")) + QStringLiteral("</tr>"));
    file.riga(QStringLiteral("<tr><th align=center colspan=2><br><b>TOTALE COMPLESSIVO</td>") +
              celle(totale.testi(true), QStringLiteral("<th align=right><br><b>"), QStringLiteral("</th>")) +
              QStringLiteral("</tr>"));
    file.riga(chiusuraReport(q.criteri, c.orologio));
    file.riga(QStringLiteral("</body></html>"));
  }
  return file.chiudiEApri();
}

// The export skips both questions below, though reportAnalitico may still put its own about the
// disagreements. The returned path is dropped because failures have already been told to the user
// there.
void lanciaReportAnalitico(const Contesto& c, const ParametriReport& p) {
  if (p.esportaCSV) {
    reportAnalitico(c, p, false);
    return;
  }
  const bool conDatiAnagrafici = c.interazione.domanda(
      QStringLiteral("Oltre al nome e al cognome, si desidera includere anche i dati anagrafici (residenza, luogo e "
                     "data di nascita) per ogni nominativo?"),
      titoloDomande, Icona::domanda, true);
  if (c.interazione.domanda(QStringLiteral("Si desidera includere il dettaglio di tutte le ricevute per ogni "
                                           "nominativo?"),
                            titoloDomande, Icona::domanda, true))
    reportDettagliato(c, p, conDatiAnagrafici);
  else
    reportAnalitico(c, p, conDatiAnagrafici);
}

}  // namespace brivanto
