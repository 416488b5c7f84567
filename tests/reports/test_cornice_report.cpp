// The report page frame: file names, the footer, the period and filter
// clauses with their criteria lines, the collaborator's block, the ";"
// lines and a file that is never left half written.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "contesto_di_prova.h"
#include "cornice_report.h"
#include "pie_pagina_report.h"
#include "report_html.h"
#include "versione_programma.h"

using namespace brivanto;

namespace {

// Day, hour, minute and second are mostly single digits, so the stamp shows its zero padding:
// 9:05:07 becomes "090507".
const QDateTime quintoDicembre(QDate(2026, 12, 5), QTime(9, 5, 7));

// Fixes the clock and gives the reports a folder of their own. The folder has to be created here,
// because a FileReport cannot be opened in one that does not exist, as the interrupted report's
// test shows.
struct Cornice : ::testing::Test {
  Cornice() {
    d.c.sessione.cartellaReports = d.cartella.filePath(QStringLiteral("Reports"));
    QDir().mkpath(d.c.sessione.cartellaReports);
  }
  test::DatiAperti d{quintoDicembre};
};

// The criteria line of a period, or the reason it was refused.
QString periodo(const ParametriReport& p, QVariantList* valori = nullptr) {
  // A new query for each call, so no clause or value of an earlier period is carried over.
  QueryReport q;
  const EsitoSemplice e = filtroPeriodo(p, q);
  // A refusal returns before valori is written, so the caller's list keeps its former content.
  if (!e) return QStringLiteral("RIFIUTO ") + e.motivo();
  if (valori) *valori = q.valori;
  // Cuts the heading by its length, leaving just the period's line for the comparisons.
  return q.criteri.mid(QStringLiteral("<br><b>Criteri di selezione</b><br>").size());
}

}  // namespace

TEST_F(Cornice, NomeDelFileConIlTimbroEUnoNuovoNelloStessoSecondo) {
  EXPECT_EQ(timbroReport(d.c.orologio), "05dic2026-090507");
  // Both reports share the folder, the name and the fixed second. The second one gets "_2" while
  // no file exists yet under the first name, so the choice cannot rest on seeing the finished
  // file.
  FileReport primo(d.c.contesto(), d.c.sessione.cartellaReports, "Sintetico", ".html");
  FileReport secondo(d.c.contesto(), d.c.sessione.cartellaReports, "Sintetico", ".html");
  ASSERT_TRUE(primo.apri());
  ASSERT_TRUE(secondo.apri());
  EXPECT_EQ(QFileInfo(primo.percorso()).fileName(), "repSintetico_05dic2026-090507.html");
  EXPECT_EQ(QFileInfo(secondo.percorso()).fileName(), "repSintetico_05dic2026-090507_2.html");
  EXPECT_FALSE(QFileInfo::exists(primo.percorso()) || QFileInfo::exists(secondo.percorso()))
      << "nothing under the names until the files are whole";
  primo.riga("<html>");
  // Closing is what hands the page to the desktop. The single event belongs to this report, since
  // the second one is not closed.
  ASSERT_TRUE(primo.chiudiEApri());
  EXPECT_EQ(d.c.azioni.eventi.size(), 1) << "opened with the desktop's program";
}

TEST_F(Cornice, UnReportInterrottoNonLasciaFile) {
  {
    // The inner scope destroys the report without chiudiEApri, which stands for a report
    // interrupted halfway; its text must not reach the folder.
    FileReport f(d.c.contesto(), d.c.sessione.cartellaReports, "Sintetico", ".html");
    ASSERT_TRUE(f.apri());
    f.riga("<html><body>mezza pagina");
  }
  EXPECT_TRUE(QDir(d.c.sessione.cartellaReports).entryList(QDir::Files).isEmpty());
  FileReport altrove(d.c.contesto(), d.cartella.filePath("manca"), "Sintetico", ".html");
  EXPECT_FALSE(altrove.apri());
  // Exactly one message: the failed opening speaks, while the report dropped above stayed silent.
  ASSERT_EQ(d.c.interazione.voci.size(), 1);
  EXPECT_TRUE(d.c.interazione.voci[0].testo.startsWith("Non è stato possibile creare il file"));
  EXPECT_TRUE(d.c.interazione.voci[0].testo.contains("REPSINTETICO_05DIC2026-090507.HTML", Qt::CaseInsensitive));
  // The match starts at the extension, so it also proves that the reason comes straight after the
  // file name.
  EXPECT_TRUE(d.c.interazione.voci[0].testo.contains(".HTML: il percorso non esiste.\r\n", Qt::CaseInsensitive))
      << "and why";
}

TEST_F(Cornice, PiePaginaEIntestazione) {
  EXPECT_EQ(piePaginaReport(d.c.orologio),
            "<p align=left><font size=1><i>Data di elaborazione: 05/12/2026 09:05</font></i></p><br><center>"
            "<font size=1>Brivanto V. " + versioneProgramma() + "</font></center>")
      << "the version as the main window and the updater show it";
  // The title holds angle brackets to show that it is escaped in both places where it is printed,
  // the title tag and the heading.
  const QStringList t = intestazioneReport("Report <sintetico>");
  ASSERT_EQ(t.size(), 3);
  EXPECT_EQ(t[0], "<html><title>Report &lt;sintetico&gt;</title><body topmargin=0 leftmargin=10><!-- Brivanto v" +
                      versioneProgramma() + " -->");
  EXPECT_TRUE(t[1].startsWith("  <style>   <!--       body         { font-family: Verdana; font-size: 10pt }"));
  EXPECT_EQ(t[2], "<center><b><font size=+2>Report &lt;sintetico&gt;</font></b></center><br>");
  EXPECT_EQ(cellaIntestazione("IRPEF"),
            "<td align='center' bgcolor='#000080'><b><font color='#FFFFFF'>IRPEF</font></b></td>");
  // Each inner list is one cell, with its amounts stacked by a line break: 5 cents and a zero give
  // "0,05<br>0,00".
  EXPECT_EQ(rigaTotali({{Money::daEuro(1234)}, {Money::daCentesimi(5), Money()}}),
            "<tr><td align=left><b>TOTALE</td><td align=right><b>1.234,00</td><td align=right><b>0,05<br>0,00</td></tr>");
}

TEST(FiltroPeriodo, CriteriEValori) {
  // The same parameters run through all the cases, so what one case sets stays in force until a
  // later one changes or clears it.
  ParametriReport p;
  p.anno = 2025;
  p.mese = 0;
  EXPECT_EQ(periodo(p), "Periodo di riferimento:  2025 (COMPETENZA)<br>") << "two blanks without a month";
  p.mese = 12;
  p.perCassa = true;
  QVariantList valori;
  EXPECT_EQ(periodo(p, &valori), "Periodo di riferimento: dicembre 2025 (CASSA)<br>");
  // By payment date the second bound is the day after the period ends, so December 2025 reaches 1
  // January 2026.
  EXPECT_EQ(valori, QVariantList({"2025-12-01", "2026-01-01"}));
  // Month 12 is still set from the case above, yet the sports year decides both the text and the
  // values.
  p.annoSportivo = "set. 2025 - ago. 2026";
  p.perCassa = false;
  EXPECT_EQ(periodo(p, &valori), "Periodo di riferimento: set. 2025 - ago. 2026 (COMPETENZA)<br>");
  EXPECT_EQ(valori, QVariantList({2025, 9, 2025, 2026, 2026, 8})) << "from September 2025 to August 2026";
  // Cleared so that the dates alone define the next period, over the year and month still set.
  p.annoSportivo.clear();
  p.dataDal = "15/03/2025";
  p.dataAl = "10/04/2025";
  EXPECT_EQ(periodo(p, &valori),
            "Periodo di riferimento: dal mese di marzo 2025 al mese di aprile 2025 (COMPETENZA)<br>")
      << "the whole months the clause takes";
  // By competence the days are dropped: 15/03 to 10/04 becomes year 2025, months 3 to 4.
  EXPECT_EQ(valori, QVariantList({2025, 3, 4}));
  p.perCassa = true;
  EXPECT_EQ(periodo(p, &valori), "Periodo di riferimento: dal 15/03/2025 al 10/04/2025 (CASSA)<br>");
  // By payment date the exact days count, and the end again moves on by one: 10/04 gives
  // 2025-04-11.
  EXPECT_EQ(valori, QVariantList({"2025-03-15", "2025-04-11"}));
  // No month has a day 32, so the period is refused and not rounded to a valid date.
  p.dataAl = "32/04/2025";
  EXPECT_TRUE(periodo(p).startsWith("RIFIUTO"));
}

TEST(FiltriReport, ClausoleLegateECriteriInOrdineEscapati) {
  ParametriReport p;
  p.idCentro = 3;
  p.centro = "Piscina <Nord> & C.";
  p.idSede = 0;  // all
  p.idTipoContratto = 1;
  p.tipoContratto = "Sportivo";
  p.idDip = 9;
  p.collaboratore = "ROSSI Mario";
  // The filters all append to this one query, so clauses, bound values and criteria lines follow
  // the order of the calls. The site with id 0 adds to none of them, which leaves three
  // placeholders for three values.
  QueryReport q;
  filtroCentro(p, q);
  filtroSede(p, LivelloFiltro::ricevuta, q);
  filtroTipoContratto(p, q);
  filtroCollaboratore(p, q);
  EXPECT_EQ(q.sql, " and contratti.idCentro = ? and contratti.idTipoContratto = ? and ricevute.idDip = ?");
  EXPECT_EQ(q.valori, QVariantList({3, 1, 9}));
  EXPECT_EQ(q.criteri, "<br><b>Criteri di selezione</b><br>Centro sportivo: Piscina &lt;Nord&gt; &amp; C.<br>"
                       "Tipo di contratto: Sportivo<br>Collaboratore: ROSSI Mario<br>");
  Impostazioni imp;
  imp.centriAuth = "1,2";
  imp.sediAuth = "4";
  QueryReport a;
  // Each id in the lists gets its own placeholder: "1,2" gives two and "4" one, hence three
  // values. At receipt level the sites are matched through the receipt's lines.
  filtroAutorizzazioni(imp, LivelloFiltro::ricevuta, a);
  EXPECT_TRUE(a.sql.contains("contratti.idCentro in (?, ?)")) << a.sql.toStdString();
  EXPECT_TRUE(a.sql.contains("ricevute.id in (select idRicevuta from qualRic where idSede in (?))"));
  EXPECT_EQ(a.valori.size(), 3);
}

TEST(ExportCSV, UnValoreConPuntoEVirgolaOACapoVaTraVirgolette) {
  // Only the separator and line breaks call for quotes; the comma in "1.234,56" does not, since
  // fields are split by ";".
  EXPECT_EQ(rigaExportCSV({"ROSSI", "Via Roma; 3", "riga\r\nnuova", "1.234,56"}),
            "ROSSI;\"Via Roma; 3\";\"riga\r\nnuova\";1.234,56");
  // With true the line also ends in a separator.
  EXPECT_EQ(rigaExportCSV({"a", "b"}, true), "a;b;");
}

TEST_F(Cornice, DatiAnagraficiInItaliaEAllEstero) {
  // No collaborator has id 0, and the block is then empty.
  EXPECT_EQ(datiAnagraficiHTML(d.c.db, 0, true), "");
  d.esegui("insert into districts (id, CarAbbreviation) values (990001, 'MI')");
  d.esegui("insert into cities (id, nome, DistrictID) values (990002, 'Milano', 990001)");
  // The first address is Italian: its postcode "2100" is padded to "02100", and town and province
  // come from the linked tables. The second is foreign: "F-75" stays as written, and the empty
  // email leaves out the link.
  d.esegui("insert into dipendenti (id, cognome, nome, indirizzo, cap, IDcomune, estero, lnascita, dnascita, email) "
           "values (1, 'Rossi', 'Mario <b>', 'Via Roma 1', '2100', 990002, 0, 'Como', '1980-02-03', 'm@x.it'), "
           "(2, 'Dupont', 'Jean', 'Rue A', 'F-75', 0, 1, 'Parigi', '1975-01-01', '')");
  // Abroad the town is this free text, as there is no linked row to take it from.
  d.esegui("update dipendenti set citta = 'Paris' where id = 2");
  EXPECT_EQ(datiAnagraficiHTML(d.c.db, 1, true),
            "<b>ROSSI Mario &lt;b&gt;</b><br><i>Via Roma 1 - 02100 Milano (MI)</i><br><a href='mailto:m@x.it'>"
            "m@x.it</a><br>Luogo e data di nascita: Como, 03/02/1980");
  EXPECT_EQ(datiAnagraficiHTML(d.c.db, 2, true),
            "<b>DUPONT Jean</b><br><i>Rue A - F-75 - Paris</i><br>Luogo e data di nascita: Parigi, 01/01/1975");
}
