// The personal report engine over a small registry: the page and the ";"
// file of each kind, the filters each kind takes, exact totals, and the
// models it refuses.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "contesto_di_prova.h"
#include "cp1252.h"
#include "date.h"
#include "report_personalizzato.h"

using namespace brivanto;

namespace {

// A registry with cases chosen for the filters: collaborator 3 is deleted, contract 20 begins
// before September 2025 and contract 40 after August 2026. A test adds its receipts, then calls
// modello, which makes the new model the current one, then esegui, which runs it with the
// parameters in p.
struct Personalizzato : ::testing::Test {
  Personalizzato() {
    // Inside the fixture's own temporary folder, so ModelliRifiutati can prove that nothing was
    // written by finding it empty.
    d.c.sessione.cartellaReports = d.cartella.filePath(QStringLiteral("Reports"));
    QDir().mkpath(d.c.sessione.cartellaReports);
    d.esegui("insert into centriSportivi (id, NomeCentro, ragionesociale, codfiscale, cap, deleted) values "
             "(1, 'Palestra', 'ASD Palestra <Nord>', '01234567890', '20100', 0), "
             "(2, 'Piscina', 'SSD Piscina', '98765432109', '00123', 0)");
    // Rossi's postcode is stored as '123' to show that the report pads it to 00123.
    d.esegui("insert into dipendenti (id, cognome, nome, cap, telCell, deleted) values "
             "(1, 'ROSSI', 'Anna', '123', '3331234567', 0), (2, 'BIANCHI', 'Luca', '00123', '', 0), "
             "(3, 'VERDI', 'Ugo', '10100', '', 1)");
    d.esegui("insert into qualifiche (id, descrizione, deleted) values (101, 'Istruttore', 0), (102, 'Allenatore', 0)");
    // The amounts in SQL are ten-thousandths of a euro: 5000000 is the 500,00 that the contract
    // report is expected to print.
    d.esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, dataContratto, inizio, fine, dataFineEFF, "
             "compenso, deleted) values "
             "(10, 1, 1, 1, '2025-08-20', '2025-09-01', '2026-06-30', '2026-06-30', 5000000, 0), "
             "(20, 2, 2, 1, '2025-06-01', '2025-06-01', '2025-08-31', '2025-08-31', 3000000, 0), "
             "(30, 3, 1, 1, '2025-09-10', '2025-09-10', '2026-06-30', '2026-06-30', 1000000, 0), "
             "(40, 1, 2, 2, '2026-09-01', '2026-09-01', '2027-06-30', '2027-06-30', 7000000, 0)");
    // Contract 10 has two qualification rows, so one receipt of it can be split between Istruttore
    // and Allenatore.
    d.esegui("insert into qualContr (id, idContratto, idQualifica, idSede, idCcosti, deleted) values "
             "(11, 10, 101, 1, 1, 0), (12, 10, 102, 1, 1, 0), (21, 20, 101, 1, 1, 0)");
    p.anno = 2025;
    p.mese = 0;
  }
  // A receipt with its amount in cents and one line per qualification
  // row given, each with its share in cents.
  void ricevuta(qint64 id, qint64 contratto, int mese, qint64 centesimi, QList<std::pair<qint64, qint64>> righe = {}) {
    // The collaborator is the contract's id divided by ten, which holds for contracts 10, 20 and
    // 30 but not for 40, which belongs to collaborator 1. The receipt's number equals its id, and
    // it is paid on the 28th of its month of reference: month 7 gives 2025-07-28.
    d.esegui("insert into ricevute (id, idContratto, idDip, numRic, annoRif, NumMeseRif, meseRif, dataPag, "
             "totCompenso, irpef, deleted) values (?, ?, ?, ?, 2025, ?, ?, ?, ?, 0, 0)",
             {id, contratto, contratto / 10, id, mese, nomeMese(mese), QString("2025-%1-28").arg(mese, 2, 10, QChar('0')),
              Money::daCentesimi(centesimi).valoreSQL()});
    for (const auto& [riga, quota] : righe)
      d.esegui("insert into qualRic (idRicevuta, idQualContr, idQualifica, idSede, totCompenso, deleted) "
               "select ?, id, idQualifica, idSede, ?, 0 from qualContr where id = ?",
               {id, Money::daCentesimi(quota).valoreSQL(), riga});
  }
  // A model of the kind with its fields, given by caption.
  qint64 modello(const QString& tipo, bool totali, const QStringList& anagrafica, const QStringList& valori) {
    // The kind is two letters stored in two columns. In these tests the first is D for a report by
    // collaborator or C by centre; the second is R for receipts, Q for qualification rows or C for
    // contracts.
    d.esegui("insert into modelliReport (titolo, aggregazione, valori, totali, centriBRV, deleted) "
             "values ('Il mio report', ?, ?, ?, 'ALL', 0)",
             {tipo.left(1), tipo.mid(1), totali ? 1 : 0});
    const qint64 id = d.c.db.ultimoID("modelliReport");
    // Registry fields are saved as A and values as V, each list numbered from 0 in the order
    // given, which is the order of the columns. A caption not found in campiReport adds no row and
    // raises no error, so a misspelt one shows up only as a missing column.
    for (const auto& [tipoCampo, nomi] : {std::pair{"A", anagrafica}, {"V", valori}})
      for (int i = 0; i < nomi.size(); ++i)
        d.esegui("insert into selfReports (idReport, idCampo, tipo, ordine, deleted) "
                 "select ?, id, ?, ?, 0 from campiReport where nome = ?",
                 {id, tipoCampo, i, nomi[i]});
    // The latest model made is the one the next esegui runs.
    p.idReport = id;
    return id;
  }
  // Returns the file decoded from code page 1252, or an empty text when the report gives no path.
  // In that case nomeFile and byte keep the values of the run before, so they mean something only
  // after a successful one.
  QString esegui() {
    const std::optional<QString> percorso = reportPersonalizzato(d.c.contesto(), p);
    if (!percorso) return {};
    nomeFile = QFileInfo(*percorso).fileName();
    QFile f(*percorso);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    byte = f.readAll();
    return daCp1252(byte);
  }
  QString messaggi() const {
    QStringList t;
    for (const auto& v : d.c.interazione.voci) t << v.testo;
    return t.join('\n');
  }
  // The fixed clock makes file names predictable: 20 January 2026 at 10:00:05 becomes
  // "20gen2026-100005".
  test::DatiAperti d{QDateTime(QDate(2026, 1, 20), QTime(10, 0, 5))};
  ParametriReport p;
  QString nomeFile;
  QByteArray byte;
};

// Picks the lines with the given opening, in page order. The totals row opens like the others, so
// a count taken with "<tr><td" includes it.
QStringList righe(const QString& pagina, const QString& inizio) {
  QStringList r;
  for (const QString& riga : pagina.split("\r\n"))
    if (riga.startsWith(inizio)) r << riga;
  return r;
}

}  // namespace

TEST_F(Personalizzato, PerCollaboratoreERicevuteLaPagina) {
  ricevuta(1, 10, 9, 100000);
  ricevuta(2, 10, 10, 50050);
  ricevuta(3, 20, 7, 30000);
  ricevuta(4, 30, 9, 99900);  // collaborator deleted
  modello("DR", false, {"Cognome", "CAP"}, {"Data di pagamento", "Compenso lordo", "Numero della ricevuta"});
  const QString pagina = esegui();
  EXPECT_EQ(nomeFile, "repSelf_20gen2026-100005.html");
  const QStringList linee = pagina.split("\r\n");
  ASSERT_GE(linee.size(), 12) << pagina.toStdString();
  EXPECT_TRUE(linee[0].contains("<title>Il mio report</title>"));
  EXPECT_EQ(linee[2], "<center><b><font size=+2>IL MIO REPORT</font></b><br>");
  EXPECT_EQ(linee[3], "<br><table border='1' cellpadding='2' width='100%' style='border-collapse: collapse'><tr>");
  EXPECT_EQ(linee[4], "<td align='center' bgcolor='#000080'><b><font color='#FFFFFF'>Cognome</font></b></td>");
  EXPECT_EQ(linee[9], "</tr>");
  // By surname; the postcode on five digits; amounts and dates as every
  // report writes them.
  EXPECT_EQ(righe(pagina, "<tr><td"),
            QStringList({"<tr><td align=left>BIANCHI</td><td align=left>00123</td><td align=left>28/07/2025</td>"
                         "<td align=left>300,00</td><td align=left>3</td></tr>",
                         "<tr><td align=left>ROSSI</td><td align=left>00123</td><td align=left>28/09/2025</td>"
                         "<td align=left>1.000,00</td><td align=left>1</td></tr>",
                         "<tr><td align=left>ROSSI</td><td align=left>00123</td><td align=left>28/10/2025</td>"
                         "<td align=left>500,50</td><td align=left>2</td></tr>",
                         "<tr><td align=left>&nbsp;</td><td align=left>&nbsp;</td><td align=left>&nbsp;</td>"
                         "<td align=left><b>1.800,50</b></td><td align=left>&nbsp;</td></tr>"}));
  EXPECT_TRUE(pagina.contains("</table></center><br><br><b>Criteri di selezione</b><br>Periodo di riferimento:  2025 "
                              "(COMPETENZA)<br><br><br><p align=left>"));
  EXPECT_TRUE(pagina.endsWith("</center>\r\n</body></html>\r\n"));
}

TEST_F(Personalizzato, ConISoliTotaliUnaRigaPerCollaboratoreEsattaAlCentesimo) {
  // In cents: 100.000,00 + 23.456,77 + 0,01 = 123.456,78. The receipt of a single cent shows any
  // rounding at once. Rossi comes before Bianchi here, unlike the rows of the page by receipt.
  ricevuta(1, 10, 9, 10000000);
  ricevuta(2, 10, 10, 2345677);
  ricevuta(3, 10, 11, 1);
  ricevuta(4, 20, 7, 30000);
  modello("DR", true, {"Cognome"}, {"Compenso lordo"});
  const QString pagina = esegui();
  EXPECT_EQ(righe(pagina, "<tr><td"),
            QStringList({"<tr><td align=left>ROSSI</td><td align=left>123.456,78</td></tr>",
                         "<tr><td align=left>BIANCHI</td><td align=left>300,00</td></tr>",
                         "<tr><td align=left>&nbsp;</td><td align=left><b>123.756,78</b></td></tr>"}))
      << pagina.toStdString();
}

TEST_F(Personalizzato, IlFileCSVTieneZeriEStringheDeiCodici) {
  ricevuta(1, 10, 9, 100000);
  ricevuta(2, 20, 7, 30000);
  modello("CR", false, {"Ragione sociale", "Codice fiscale del centro", "CAP del centro"}, {"Compenso lordo"});
  p.esportaCSV = true;
  p.cartellaCSV = d.cartella.path() + "/";
  const QString testo = esegui();
  // The file takes the model's title without its spaces, followed by the date and time.
  EXPECT_EQ(nomeFile, "Ilmioreport_20gen2026-100005.csv");
  const QString nb(QChar(0xA0));
  // Every line closes with a ";", the totals line included. The codes carry a non-breaking space
  // in front, which keeps a spreadsheet from reading them as numbers and dropping the zeros, while
  // the angle brackets of the company name are written as they are.
  EXPECT_EQ(testo, "Ragione sociale;Codice fiscale del centro;CAP del centro;Compenso lordo;\r\n"
                   "ASD Palestra <Nord>;" + nb + "01234567890;" + nb + "20100;1.000,00;\r\n"
                   "SSD Piscina;" + nb + "98765432109;" + nb + "00123;300,00;\r\n"
                   ";;;1.300,00;\r\n");
  // The literal is split in two because a hexadecimal escape takes in all the hexadecimal digits
  // after it: in one piece the zeros of the postcode would become part of the escape.
  EXPECT_TRUE(byte.contains("\xA0" "00123;")) << "the non-breaking space of the ANSI code page";

  // A ";" inside a value would open one more column, so the phone number is expected without it.
  // Bianchi's empty phone stays empty, with no non-breaking space, and the totals line has nothing
  // to add up.
  d.esegui("update dipendenti set telCell = '333;1234567' where id = 1");
  modello("DR", false, {"Telefono cellulare"}, {"Numero della ricevuta"});
  EXPECT_EQ(esegui(), "Telefono cellulare;Numero della ricevuta;\r\n;2;\r\n" + nb + "3331234567;1;\r\n;;\r\n");
}

// A text cell never starts a spreadsheet formula; a negative amount stays
// a number.
TEST_F(Personalizzato, IlFileCSVNonIniziaUnaFormula) {
  d.esegui("update dipendenti set cognome = '=SOMMA(A1)' where id = 1");
  ricevuta(1, 10, 9, -5000);
  modello("DR", false, {"Cognome"}, {"Compenso lordo"});
  p.esportaCSV = true;
  p.cartellaCSV = d.cartella.path() + "/";
  // The surname gets an apostrophe in front, so the cell is read as text. The -50,00 also starts
  // with a sign that could open a formula, but it must stay plain or it could no longer be summed.
  EXPECT_EQ(esegui(), "Cognome;Compenso lordo;\r\n'=SOMMA(A1);-50,00;\r\n;-50,00;\r\n");
}

TEST_F(Personalizzato, PerRigheDiQualificaIFiltriDelTipo) {
  // The shares of the first receipt, 600,00 and 400,00, add up to its 1.000,00, so the total by
  // qualification equals the 1.300,00 of the two receipts.
  ricevuta(1, 10, 9, 100000, {{11, 60000}, {12, 40000}});
  ricevuta(2, 20, 7, 30000, {{21, 30000}});
  modello("DQ", false, {"Cognome"}, {"Qualifica", "Compenso della qualifica"});
  EXPECT_EQ(righe(esegui(), "<tr><td align=left>"),
            QStringList({"<tr><td align=left>BIANCHI</td><td align=left>Istruttore</td><td align=left>300,00</td></tr>",
                         "<tr><td align=left>ROSSI</td><td align=left>Istruttore</td><td align=left>600,00</td></tr>",
                         "<tr><td align=left>ROSSI</td><td align=left>Allenatore</td><td align=left>400,00</td></tr>",
                         "<tr><td align=left>&nbsp;</td><td align=left>&nbsp;</td><td align=left><b>1.300,00</b></td></tr>"}));
  // Only Rossi's Allenatore line passes both filters; with the totals row that makes two.
  p.idQualifica = 102;
  p.qualifica = "Allenatore";
  p.idDip = 1;
  p.collaboratore = "ROSSI Anna";
  const QString filtrata = esegui();
  EXPECT_EQ(righe(filtrata, "<tr><td align=left>").size(), 2);
  EXPECT_TRUE(filtrata.contains("<b>Criteri di selezione</b><br>Collaboratore: ROSSI Anna<br>Periodo di riferimento:  "
                                "2025 (COMPETENZA)<br>Qualifica: Allenatore<br>"));

  // A receipt-based model takes neither the qualification nor the cost
  // centre: they change neither rows nor criteria.
  p.idCcosti = 5;
  // The qualification chosen above is still set in p, together with the cost centre. No receipt
  // line here is on cost centre 5, so a report that applied either filter wrongly could lose
  // Rossi's row or list the filter among the criteria.
  modello("DR", false, {"Cognome"}, {"Compenso lordo"});
  const QString ricevute = esegui();
  EXPECT_EQ(righe(ricevute, "<tr><td align=left>ROSSI").size(), 1);
  EXPECT_FALSE(ricevute.contains("Qualifica:"));
  EXPECT_FALSE(ricevute.contains("Centro di costo:"));
}

TEST_F(Personalizzato, PerContrattiSullaDataDiRiferimento) {
  modello("DC", false, {"Cognome"}, {"Data di inizio", "Compenso del contratto", "Tipo di contratto"});
  // Of the four contracts only 10 begins within the year, on its first day, and has a live
  // collaborator: 20 begins in June 2025, 30 belongs to the deleted Verdi, and 40 begins on 1
  // September 2026, the day after the end.
  p.annoSportivo = "set. 2025 - ago. 2026";
  p.dataRifEtichetta = "Data di inizio";
  p.dataRifColonna = "inizio";
  const QString pagina = esegui();
  EXPECT_EQ(righe(pagina, "<tr><td align=left>"),
            QStringList({"<tr><td align=left>ROSSI</td><td align=left>01/09/2025</td><td align=left>500,00</td>"
                         "<td align=left>Compensi [Sportivi]</td></tr>",
                         "<tr><td align=left>&nbsp;</td><td align=left>&nbsp;</td><td align=left><b>500,00</b></td>"
                         "<td align=left>&nbsp;</td></tr>"}))
      << pagina.toStdString();
  EXPECT_TRUE(pagina.contains("Periodo di riferimento: set. 2025 - ago. 2026 (DATA DI INIZIO)<br>"));

  p.dataRifColonna = "dataContratto";
  p.dataRifEtichetta = "Data di stipula";
  // Contract 10 was stipulated on 20 August 2025, before the sports year begins, so the one row
  // counted is the totals row.
  EXPECT_EQ(righe(esegui(), "<tr><td align=left>").size(), 1) << "stipulated in the sports year: none";
  // A column name cannot be bound as a query value, so a text that is not a known date column has
  // to be refused. The answer is the same message as for a missing date.
  p.dataRifColonna = "1; drop table contratti";
  EXPECT_EQ(esegui(), "");
  EXPECT_EQ(d.c.interazione.voci.last().testo, "Indicare la data di riferimento.");
}

// Two receipts that show the same cells are two rows: the totals are the
// sum of the rows shown.
TEST_F(Personalizzato, DueRigheUgualiScritteEntrambe) {
  ricevuta(1, 10, 9, 100000);
  ricevuta(2, 10, 10, 100000);
  modello("DR", false, {"Cognome"}, {"Compenso lordo"});
  // A query that dropped duplicate rows would show a single 1.000,00, either halving the total or
  // leaving it at odds with the rows.
  EXPECT_EQ(righe(esegui(), "<tr><td align=left>"),
            QStringList({"<tr><td align=left>ROSSI</td><td align=left>1.000,00</td></tr>",
                         "<tr><td align=left>ROSSI</td><td align=left>1.000,00</td></tr>",
                         "<tr><td align=left>&nbsp;</td><td align=left><b>2.000,00</b></td></tr>"}));
}

TEST_F(Personalizzato, ModelliRifiutati) {
  ricevuta(1, 10, 9, 100000);
  struct Caso {
    // come names the case in failures, prepara sets up the fixture passed to it, and messaggio is
    // the exact text the user must read.
    const char* come;
    std::function<void(Personalizzato&)> prepara;
    QString messaggio;
  };
  const QList<Caso> casi = {
      {"no model", [](Personalizzato& t) { t.p.idReport = 9999; },
       "Errore nel recupero informazioni per la creazione del report. Contattare l'assistenza tecnica."},
      {"contract data per centre",
       [](Personalizzato& t) { t.modello("CC", false, {"Nome del centro"}, {"Data di inizio"}); },
       "I dati contrattuali si possono riportare solo per collaboratore: questo report non può essere creato."},
      {"a row the program did not write",
       [](Personalizzato& t) {
         // Written straight into the table of fields, with a join text that closes a bracket and
         // adds a condition that is true for all rows. A field must match what the program itself
         // defines, not merely be present in the table, and the message names it by its caption.
         t.d.esegui("insert into campiReport (nome, tabella, campo, joinT, extraJoin, somma, deleted) values "
                    "('Furbo', 'ricevute', 'netto', '', '1=1) or (1=1', 1, 0)");
         t.modello("DR", false, {"Cognome"}, {"Furbo"});
       },
       "Il campo \"Furbo\" del report non è tra quelli previsti dal programma: il report non può essere creato."},
      {"a centre's field in a collaborator's report",
       [](Personalizzato& t) { t.modello("DR", false, {"Nome del centro"}, {"Compenso lordo"}); },
       "Il campo \"Nome del centro\" non appartiene ai dati scelti per il report: il report non può essere creato."},
      {"export folder missing",
       [](Personalizzato& t) {
         // The model itself is valid and the folder "manca/" is never created, so the refusal can
         // only come from the export path.
         t.modello("DR", false, {"Cognome"}, {"Compenso lordo"});
         t.p.esportaCSV = true;
         t.p.cartellaCSV = t.d.cartella.filePath("manca/");
       },
       "La cartella indicata per l'export in CSV non esiste!"},
  };
  for (const Caso& caso : casi) {
    // Each case starts from fresh parameters, or the model or the export options of one would
    // carry over into the next.
    p = ParametriReport{};
    p.anno = 2025;
    caso.prepara(*this);
    EXPECT_EQ(esegui(), "") << caso.come;
    ASSERT_FALSE(d.c.interazione.voci.isEmpty()) << caso.come;
    // The messages pile up over the cases, so the last one is compared. The five texts all differ,
    // so a case that stayed silent could not pass on the message of the one before.
    EXPECT_EQ(d.c.interazione.voci.last().testo, caso.messaggio) << caso.come;
  }
  // One check after the loop covers all the cases, since they share the same reports folder.
  EXPECT_TRUE(QDir(d.c.sessione.cartellaReports).isEmpty()) << "no file written";
}
