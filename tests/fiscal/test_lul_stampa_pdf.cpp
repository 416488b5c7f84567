#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <gtest/gtest.h>

#include "cedolino_letto.h"
#include "file_in_uso.h"
#include "funzioni_testo.h"
#include "ks_pdf.h"
#include "limite_grandezza_file.h"
#include "lul_bozze.h"
#include "lul_prova.h"
#include "lul_stampa_pdf.h"
#include "lul_vidimazione.h"
#include "versione_programma.h"
#include "comando_prova.h"

using namespace brivanto;

namespace {

using test::esegui;
using test::Uscita;

QString testo(const QString& pdf) { return esegui("pdftotext", {"-enc", "UTF-8", "-layout", pdf, "-"}).testo; }

// A data folder with the template our writer draws and a small logo, and
// the pages of March 2026 of Bianchi (validated as 50, then cancelled),
// D'Angelo (validated as 51) and Rossi (a draft).
struct StampaLUL : test::DatiLUL {
  StampaLUL() {
    c.sessione.cartellaLibroUnico = QDir(cartella.path()).filePath("Documenti/LibroUnico");
    pdf::ksPDF modello;
    modello.BeginDoc(QFile::encodeName(cartella.filePath("modello.pdf")).toStdString());
    modello.SetScale(3, 1);
    modello.SetFont("Arial", 7, 0, 0);
    int32_t n = 0;
    modello.BeginPage(n);
    modello.DrawText(1, 1, "MODELLO CEDOLINO", 1);
    EXPECT_TRUE(modello.EndDoc());
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    EXPECT_TRUE(logo.save(cartella.filePath("logoINAIL_BIG.png")));
    idProfilo = profilo(50);
    for (qint64 contratto : {1, 2, 3}) {
      const qint64 id = ricevuta(contratto, 3, QDate(2026, 3, 31), 100 * contratto);
      EXPECT_EQ(creaBozzaLUL(contesto(), id, "C", idProfilo, 0), EsitoBozzaLUL::creata);
      pagine << c.db.ultimoID("LibroUnico");
    }
    EXPECT_TRUE(vidimaPagineLUL(contesto(), idProfilo, {pagine[0], pagine[2]}));
    EXPECT_TRUE(annullaPagineLUL(contesto(), {pagine[2]}));
  }
  void marca(const QList<qint64>& ids) {
    ASSERT_TRUE(azzeraLULDaStampare(c.db));
    ASSERT_TRUE(marcaLULDaStampare(c.db, ids));
  }
  // The page printed alone into a file of its own, checked by qpdf and
  // read back; the run tells nothing.
  test::CedolinoLetto stampataELetta(qint64 pagina) {
    marca({pagina});
    EXPECT_EQ(stampaCedoliniPDF(contesto(), true, false), 1);
    EXPECT_TRUE(c.interazione.voci.isEmpty()) << c.interazione.voci.value(0).testo.toStdString();
    const QString pdf = colonna(QStringLiteral("select nomeFile from LibroUnico where id = %1").arg(pagina));
    EXPECT_EQ(test::esegui("qpdf", {"--check", pdf}).codice, 0);
    return test::leggiCedolino(pdf);
  }
  QString cartellaMese(int anno, const char* mese) {
    return QDir(c.sessione.cartellaLibroUnico).filePath(QString::number(anno) + "/" + mese);
  }
  qint64 idProfilo = 0;
  QList<qint64> pagine;
};

}  // namespace

TEST(StampaLUL, UnDocumentoDelMeseConBozzaVidimazioneEAnnullamento) {
  StampaLUL f;
  f.marca(f.pagine);
  EXPECT_EQ(stampaCedoliniPDF(f.contesto(), false, true), 3);
  for (const auto& v : f.c.interazione.voci) ADD_FAILURE() << v.testo.toStdString();
  const QString pdf = QDir(f.cartellaMese(2026, "03"))
                          .filePath(QStringLiteral("2026-03-LUL-ID%1-%2.PDF").arg(f.pagine[0]).arg(f.pagine[2]));
  EXPECT_EQ(f.c.azioni.eventi, QStringList{"apri " + QUrl::fromLocalFile(pdf).toString()});
  EXPECT_EQ(esegui("qpdf", {"--check", pdf}).codice, 0);
  EXPECT_EQ(esegui("pdfinfo", {pdf}).testo.contains(QRegularExpression("Pages: +3\n")), true);
  const QStringList fogli = testo(pdf).split(u'\f');
  ASSERT_GE(fogli.size(), 3);
  // By name: Bianchi (cancelled), D'Angelo (validated), Rossi (draft).
  EXPECT_TRUE(fogli[0].contains("BIANCHI LUCA")) << fogli[0].toStdString();
  EXPECT_TRUE(fogli[0].contains("N° 50"));
  EXPECT_TRUE(fogli[1].contains("D'ANGELO ANNA"));
  EXPECT_TRUE(fogli[1].contains("N° 51"));
  EXPECT_TRUE(fogli[1].contains("MODELLO CEDOLINO"));
  EXPECT_TRUE(fogli[1].contains("Aut. n. AUT-77"));
  EXPECT_TRUE(fogli[1].contains("100,00"));
  EXPECT_TRUE(fogli[1].contains("Istruttore (Nuoto - ID CONI: 123)"));
  EXPECT_FALSE(fogli[1].contains("BOZZA"));
  EXPECT_FALSE(fogli[1].contains("altri sostituti"));
  EXPECT_TRUE(fogli[2].contains("ROSSI MARCO"));
  EXPECT_TRUE(fogli[2].contains("*BOZZA*"));
  EXPECT_TRUE(fogli[2].contains("200,00"));
  EXPECT_FALSE(fogli[2].contains("LIBRO UNICO DEL LAVORO"));
  EXPECT_FALSE(fogli[2].contains("VIDIMAZIONE"));
  EXPECT_FALSE(fogli[2].contains("Autorizzazione INAIL"));
  // The printer draws texts, no frames: the template's stand-in has none,
  // so no rectangle is stroked anywhere (the watermark's box once drew one
  // across the page).
  const Uscita qdf = esegui("qpdf", {"--qdf", "--object-streams=disable", pdf, "-"});
  EXPECT_FALSE(qdf.testo.contains(QRegularExpression(" re\\s"))) << "a frame drawn";
  // The watermark, across the sheet, and the authorisation line, upwards,
  // read whole in the content's own order.
  const QString annullato = esegui("pdftotext", {"-enc", "UTF-8", "-raw", "-f", "1", "-l", "1", pdf, "-"}).testo;
  EXPECT_TRUE(QString(annullato).remove(QRegularExpression("\\s")).contains("ANNULLATO"));
  const QString verticale = esegui("pdftotext", {"-enc", "UTF-8", "-f", "2", "-l", "2", pdf, "-"}).testo;
  EXPECT_TRUE(verticale.contains("Autorizzazione INAIL – Direzione Centrale Rapporto Assicurativo - N. 951 del "
                                 "11/04/2017"))
      << verticale.toStdString();
}

TEST(StampaLUL, UnaSecondaStampaDelMeseNonSostituisceLaPrima) {
  StampaLUL f;
  const QDir mese(f.cartellaMese(2026, "03"));
  const auto stampa = [&f](const QList<qint64>& ids) {
    f.marca(ids);
    EXPECT_EQ(stampaCedoliniPDF(f.contesto(), false, false), ids.size());
  };
  stampa({f.pagine[0], f.pagine[2]});
  const QString primo = mese.filePath(QStringLiteral("2026-03-LUL-ID%1_%2.PDF").arg(f.pagine[0]).arg(f.pagine[2]));
  ASSERT_TRUE(QFileInfo::exists(primo));
  const QString prima = testo(primo);
  stampa({f.pagine[1]});
  EXPECT_EQ(mese.entryList(QDir::Files).size(), 2);
  EXPECT_EQ(testo(primo), prima) << "the first run's file is kept as it was";
  EXPECT_TRUE(testo(mese.filePath("2026-03-LUL-ID" + QString::number(f.pagine[1]) + ".PDF")).contains("ROSSI MARCO"));
  // The same pages again: their own file is replaced, nothing else.
  stampa({f.pagine[2], f.pagine[0]});
  EXPECT_EQ(mese.entryList(QDir::Files).size(), 2);
  EXPECT_EQ(esegui("qpdf", {"--check", primo}).codice, 0);
}

// A name stored with its accent as a combining mark is printed with the
// accented letter, not the letter and "?"; one stored with a backtick for
// its apostrophe, as the web service and older data store it, with the
// apostrophe.
TEST(StampaLUL, UnAccentoCombinatoSiStampaComeLaLetteraAccentata) {
  StampaLUL f;
  f.esegui("update LibroUnico set Nominativo = ? where id = ?",
           {QString::fromUtf8("D`AMICO NICOLO\u0300 MARCO"), f.pagine[1]});
  f.marca({f.pagine[1]});
  EXPECT_EQ(stampaCedoliniPDF(f.contesto(), false, false), 1);
  const QString pdf = QDir(f.cartellaMese(2026, "03")).filePath("2026-03-LUL-ID" + QString::number(f.pagine[1]) + ".PDF");
  EXPECT_TRUE(testo(pdf).contains(QString::fromUtf8("D'AMICO NICOLÒ MARCO"))) << testo(pdf).toStdString();
}

TEST(StampaLUL, UnFilePerPaginaConNomiDistintiRegistratiDopoLaScrittura) {
  StampaLUL f;
  // A second page of Rossi in March: its own file.
  const qint64 altra = f.ricevuta(2, 3, QDate(2026, 3, 15), 20);
  ASSERT_EQ(creaBozzaLUL(f.contesto(), altra, "C", f.idProfilo, 0), EsitoBozzaLUL::creata);
  f.pagine << f.c.db.ultimoID("LibroUnico");
  f.marca(f.pagine);
  EXPECT_EQ(stampaCedoliniPDF(f.contesto(), true, false), 4);
  EXPECT_TRUE(f.c.azioni.eventi.isEmpty());
  const QStringList file = f.colonna("select nomeFile from LibroUnico order by id").split(u',');
  ASSERT_EQ(file.size(), 4);
  EXPECT_EQ(QSet<QString>(file.cbegin(), file.cend()).size(), 4);
  for (const QString& percorso : file) {
    EXPECT_TRUE(QFileInfo(percorso).fileName().startsWith("2026-03-")) << percorso.toStdString();
    EXPECT_EQ(esegui("qpdf", {"--check", percorso}).codice, 0) << percorso.toStdString();
  }
  EXPECT_EQ(QFileInfo(file[1]).fileName(), "2026-03-RSSMRC85A02F205Z-ID" + QString::number(f.pagine[1]) + ".PDF");
  EXPECT_EQ(QDir(f.cartellaMese(2026, "03")).entryList(QDir::Files).size(), 4) << "no file left half-written";
}

TEST(StampaLUL, MesiSeparatiVociSuPiuFogliENotaDegliAltriSostituti) {
  StampaLUL f;
  const qint64 febbraio = f.ricevuta(1, 2, QDate(2026, 2, 27), 50);
  f.esegui("update ricevute set extra = ? where id = ?", {Money::daEuro(1500).valoreSQL(), febbraio});
  for (int i = 0; i < 40; ++i)
    f.esegui("insert into qualRic (idRicevuta, idQualifica, idDisciplina, compUnitario, qtaPrestazioni, totCompenso) "
             "values (?, 2, 1, 10000, 1, 10000)",
             {febbraio});
  f.esegui("update ricevute set totCompenso = ? where id = ?", {Money::daEuro(90).valoreSQL(), febbraio});
  ASSERT_EQ(creaBozzaLUL(f.contesto(), febbraio, "C", f.idProfilo, 0), EsitoBozzaLUL::creata);
  f.marca({f.c.db.ultimoID("LibroUnico"), f.pagine[1]});
  EXPECT_EQ(stampaCedoliniPDF(f.contesto(), false, false), 2);
  const QString feb =
      QDir(f.cartellaMese(2026, "02")).filePath("2026-02-LUL-ID" + QString::number(f.c.db.ultimoID("LibroUnico")) + ".PDF");
  const QString mar = QDir(f.cartellaMese(2026, "03")).filePath("2026-03-LUL-ID" + QString::number(f.pagine[1]) + ".PDF");
  EXPECT_EQ(esegui("qpdf", {"--check", feb}).codice, 0);
  const QStringList fogli = testo(feb).split(u'\f', Qt::SkipEmptyParts);
  ASSERT_GE(fogli.size(), 2) << "41 lines do not fit one sheet";
  int righe = 0;
  for (const QString& foglio : fogli) {
    righe += int(foglio.count("Allenatore"));
    EXPECT_TRUE(foglio.contains("D'ANGELO ANNA"));
    EXPECT_EQ(foglio.contains("Bonifico bancario"), &foglio == &fogli.last()) << "amounts on the last sheet only";
  }
  EXPECT_EQ(righe, 40);
  EXPECT_TRUE(fogli.last().contains("* Imponibile corrisposto da altri sostituti d’imposta: 1.500,00 €"));
  EXPECT_TRUE(testo(mar).contains("ROSSI MARCO"));
  EXPECT_FALSE(testo(mar).contains("D'ANGELO"));
}

// A page whose competenze do not add up to its total by more than
// rounding explains (a receipt stored with the rates of a net beside the
// lines' nets) is not printed: the user is told which, naming the
// collaborator and the receipt, and the steps that mend it; the others are.
TEST(StampaLUL, UnaPaginaCheNonQuadraNonSiStampa) {
  StampaLUL f;
  f.esegui("insert into ricevute (idContratto, idDip, dataPag, annoRif, meseRif, NumMeseRif, numRic, totCompenso, "
           "netto, pagamento) values (2, 2, '2026-03-20', 2026, 'Marzo', 3, 7, ?, ?, '')",
           {Money::daCentesimi(40548).valoreSQL(), Money::daEuro(355).valoreSQL()});
  const qint64 netta = f.c.db.ultimoID("ricevute");
  f.esegui("insert into qualRic (idRicevuta, idQualifica, idDisciplina, compUnitario, qtaPrestazioni, totCompenso) "
           "values (?, 1, 2, ?, 10, ?), (?, 1, 2, ?, 2, ?)",
           {netta, Money::daCentesimi(3655).valoreSQL(), Money::daEuro(320).valoreSQL(), netta,
            Money::daCentesimi(1999).valoreSQL(), Money::daEuro(35).valoreSQL()});
  ASSERT_EQ(creaBozzaLUL(f.contesto(), netta, "C", f.idProfilo, 0), EsitoBozzaLUL::creata);
  const qint64 pagina = f.c.db.ultimoID("LibroUnico");
  f.marca({f.pagine[0], pagina});
  EXPECT_EQ(stampaCedoliniPDF(f.contesto(), true, false), 1);
  ASSERT_EQ(f.c.interazione.voci.size(), 1);
  EXPECT_EQ(f.c.interazione.voci[0].testo,
            QString::fromUtf8("I cedolini seguenti non sono stati stampati perché la somma delle competenze non "
                              "corrisponde al totale competenze:\r\n- ROSSI MARCO, ricevuta n. 7 del 20/03/2026 "
                              "(Marzo 2026): competenze 355,00 €, totale competenze 405,48 €\r\n\r\nModificare "
                              "la ricevuta dalla scheda del collaboratore (sezione «Ricevute») e creare di nuovo il "
                              "cedolino con «Crea bozze dei cedolini»; un cedolino vidimato va prima annullato con "
                              "«Annulla vidimazione». Gli altri cedolini sono stampati."));
  EXPECT_EQ(f.colonna(QStringLiteral("select coalesce(nomeFile, '') from LibroUnico where id = %1").arg(pagina)), "");
  const QString stampata =
      f.colonna(QStringLiteral("select nomeFile from LibroUnico where id = %1").arg(f.pagine[0]));
  EXPECT_TRUE(testo(stampata).contains("ANGELO ANNA"));
  EXPECT_FALSE(testo(stampata).contains("ROSSI"));
}

// The pages of receipts stored by earlier releases, whose lines miss the
// receipt by rounding, print with competenze that add up to what was paid
// and a note that says so, drafts and validated pages alike (a validated
// page cannot be drafted again): the difference moves, by the lines'
// amounts, onto lines that keep their sign and do not come to nought. A
// quantity shows only where the base printed times it gives the competenza
// printed beside it, on pages drafted before that rule too, whose bases
// were to the cent. What the page stores stays as it was.
TEST(StampaLUL, LeCompetenzeArrotondateSiStampanoQuadrateConLaNota) {
  struct Linea {
    qint64 unitario;  // ten-thousandths
    double quantita;
    qint64 totale;  // ten-thousandths
  };
  struct Stampata {
    const char* base;
    const char* quantita;  // "" left out
    const char* competenza;
  };
  const struct {
    const char* nome;
    qint64 lordo;  // cents
    QList<Linea> linee;
    bool vidimata;
    const char* scritte;  // "base|qta" an earlier draft stored, "" none
    QList<Stampata> attese;
    const char* nota;  // "" none
  } casi[] = {
      {"160 hours of a net, a cent short", 435087, {{271929, 160, 43508600}}, true, "",
       {{"27,1929", "", "4.350,87"}},
       "* Competenze adeguate di 0,01 € per arrotondamento:\nla loro somma è il totale pagato"},
      {"partials below the cent", 2235, {{250000, 0.4938, 123450}, {0, 1, 100051}}, false, "",
       {{"25,00", "", "12,34"}, {"0,00", "", "10,01"}}, "* Competenze adeguate di 0,01 €"},
      {"1.000 units, five cents short", 299955, {{29995, 1000, 29995000}}, false, "",
       {{"2,9995", "", "2.999,55"}}, "* Competenze adeguate di 0,05 €"},
      {"a quantity an earlier draft printed against its base to the cent", 31169, {{311690, 10, 3116900}}, false,
       "31,17|10,00", {{"31,17", "", "311,69"}}, ""},
      {"a negative line keeps its sign", 9001, {{100000, 10, 1000000}, {100000, -1, -100000}}, false, "",
       {{"10,00", "", "100,01"}, {"10,00", "-1,00", "-10,00"}}, "* Competenze adeguate di 0,01 €"},
      {"a line that would come to nought takes no share", 2, {{100, 1, 100}, {300, 1, 300}}, false, "",
       {{"0,01", "1,00", "0,01"}, {"0,03", "", "0,01"}}, "* Competenze adeguate di 0,02 €"},
      {"lines that add up", 10000, {{250000, 4, 1000000}}, false, "", {{"25,00", "4,00", "100,00"}}, ""},
      {"units by the thousand", 819900, {{1000, 10000, 10000000}, {29995, 2000, 59990000}, {12000, 1000, 12000000}},
       false, "", {{"0,10", "10.000,00", "1.000,00"}, {"2,9995", "2.000,00", "5.999,00"}, {"1,20", "1.000,00", "1.200,00"}},
       ""},
  };
  for (const auto& k : casi) {
    SCOPED_TRACE(k.nome);
    StampaLUL f;
    f.esegui("insert into ricevute (idContratto, idDip, dataPag, annoRif, meseRif, NumMeseRif, numRic, totCompenso, "
             "netto, pagamento) values (2, 2, '2026-03-20', 2026, 'Marzo', 3, 7, ?, ?, '')",
             {Money::daCentesimi(k.lordo).valoreSQL(), Money::daCentesimi(k.lordo).valoreSQL()});
    const qint64 id = f.c.db.ultimoID("ricevute");
    for (const Linea& l : k.linee)
      f.esegui("insert into qualRic (idRicevuta, idQualifica, idDisciplina, compUnitario, qtaPrestazioni, "
               "totCompenso) values (?, 1, 2, ?, ?, ?)",
               {id, Money::daDecimillesimi(l.unitario).valoreSQL(), l.quantita,
                Money::daDecimillesimi(l.totale).valoreSQL()});
    ASSERT_EQ(creaBozzaLUL(f.contesto(), id, "C", f.idProfilo, 0), EsitoBozzaLUL::creata);
    const qint64 pagina = f.c.db.ultimoID("LibroUnico");
    if (*k.scritte) {
      const QStringList scritte = QString::fromUtf8(k.scritte).split('|');
      f.esegui("update LibroUnico_voci set Base = ?, qta = ? where idLUL = ?", {scritte[0], scritte[1], pagina});
    }
    if (k.vidimata) {
      ASSERT_TRUE(vidimaPagineLUL(f.contesto(), f.idProfilo, {pagina}));
    }
    const QString voci = "select Competenza || '|' || qta from LibroUnico_voci where idLUL = %1 order by id";
    const QString scritte = f.colonna(voci.arg(pagina));
    f.marca({pagina});
    ASSERT_EQ(stampaCedoliniPDF(f.contesto(), true, false), 1);
    EXPECT_TRUE(f.c.interazione.voci.isEmpty()) << f.c.interazione.voci.value(0).testo.toStdString();
    const test::CedolinoLetto letto =
        test::leggiCedolino(f.colonna(QStringLiteral("select nomeFile from LibroUnico where id = %1").arg(pagina)));
    ASSERT_EQ(letto.voci.size(), k.attese.size());
    for (qsizetype i = 0; i < k.attese.size(); ++i) {
      const test::VoceLetta& v = letto.voci[i];
      EXPECT_EQ(v.base, Money::leggi(QString::fromUtf8(k.attese[i].base))) << i;
      EXPECT_EQ(v.quantita, Money::leggi(QString::fromUtf8(k.attese[i].quantita))) << i;
      EXPECT_EQ(v.competenza, Money::leggi(QString::fromUtf8(k.attese[i].competenza))) << i;
      if (v.base && v.quantita) {
        EXPECT_EQ(prodotto(*v.base, *v.quantita), v.competenza) << i;
      }
      EXPECT_TRUE(v.quantitaNellaColonna) << i << " a quantity drawn over the base or the amount";
    }
    EXPECT_EQ(letto.totale, Money::daCentesimi(k.lordo));
    EXPECT_EQ(letto.competenze(), Money::daCentesimi(k.lordo));
    if (*k.nota) {
      EXPECT_TRUE(letto.note.contains(QString::fromUtf8(k.nota))) << letto.note.toStdString();
    } else {
      EXPECT_FALSE(letto.note.contains("Competenze adeguate")) << letto.note.toStdString();
    }
    EXPECT_EQ(f.colonna(voci.arg(pagina)), scritte) << "the page's stored lines stay";
  }
}

// A page that misses its total passes as rounding only where its receipt
// was stored before receipts added up by construction (by a release before
// 3.00.001, whatever the day it was stored, or without its stamp) and its
// draft took all of its lines. Any other miss is real, however early the
// PC's clock said this release stored it: the page is not printed and is
// named, with the steps that mend it. A page that adds up prints whatever
// its receipt, a negative line included.
TEST(StampaLUL, SoloLaRicevutaDiPrimaEIntegraSiAdeguaPerArrotondamento) {
  struct Linea {
    qint64 unitario;  // ten-thousandths
    double quantita;
    qint64 totale;  // ten-thousandths
  };
  const QList<Linea> ore = {{271929, 160, 43508600}};  // 4.350,86 under 4.350,87
  const QByteArray questa = versioneProgramma().toLatin1();
  const struct {
    const char* nome;
    const char* versione;  // nullptr none
    const char* dataINS;   // nullptr none
    qint64 lordo;          // cents
    QList<Linea> linee;
    // The draft without its last line, as earlier releases drafted a line
    // whose qualification was gone.
    bool rigaTolta;
    const char* esito;  // the page named in the message, else the note printed ("" none)
    bool stampata;
  } casi[] = {
      {"160 hours of an earlier release, stored the day before its successor", "3.00.000", "2026-12-16 23:59:59",
       435087, ore, false, "* Competenze adeguate di 0,01 €", true},
      {"160 hours of an earlier release, stored on the day of its successor", "3.00.000", "2026-12-17 00:00:00",
       435087, ore, false, "* Competenze adeguate di 0,01 €", true},
      {"160 hours of an earlier release, stored a month after", "3.00.000", "2027-01-15 10:00:00", 435087, ore, false,
       "* Competenze adeguate di 0,01 €", true},
      {"160 hours of another program", "2.11.003", "2027-02-01 10:00:00", 435087, ore, false,
       "* Competenze adeguate di 0,01 €", true},
      {"160 hours without stamps", nullptr, nullptr, 435087, ore, false, "* Competenze adeguate di 0,01 €", true},
      {"160 hours of this release, the PC's clock before the day", questa.constData(), "2026-12-10 08:00:00", 435087,
       ore, false, "competenze 4.350,86 €, totale competenze 4.350,87 €\r\n", false},
      {"0,10 × 10.000 under 1.000,50 of this release", questa.constData(), "2027-01-18 10:00:00", 100050,
       {{1000, 10000, 10000000}}, false, "competenze 1.000,00 €, totale competenze 1.000,50 €\r\n", false},
      // Its 0,05 within what the rounding of 1.000 units could miss.
      {"a line an earlier release's draft left out", nullptr, nullptr, 10005, {{1000, 1000, 1000000}, {500, 1, 500}},
       true,
       "competenze 100,00 €, totale competenze 100,05 €; una riga della ricevuta non è nel cedolino perché la sua "
       "qualifica o disciplina non esiste più\r\n",
       false},
      {"lines that would all come to nought", nullptr, nullptr, 0, {{100, 1, 100}, {100, 1, 100}}, false,
       "competenze 0,02 €, totale competenze 0,00 €\r\n", false},
      {"a negative line of this release", questa.constData(), "2026-12-10 10:00:00", 9000,
       {{100000, 10, 1000000}, {100000, -1, -100000}}, false, "", true},
  };
  for (const auto& k : casi) {
    SCOPED_TRACE(k.nome);
    StampaLUL f;
    const auto testo = [](const char* t) { return t ? QVariant(QString::fromUtf8(t)) : QVariant(); };
    f.esegui("insert into ricevute (idContratto, idDip, dataPag, annoRif, meseRif, NumMeseRif, numRic, totCompenso, "
             "netto, pagamento, versione, dataINS) values (2, 2, '2026-03-20', 2026, 'Marzo', 3, 7, ?, ?, '', ?, ?)",
             {Money::daCentesimi(k.lordo).valoreSQL(), Money::daCentesimi(k.lordo).valoreSQL(), testo(k.versione),
              testo(k.dataINS)});
    const qint64 id = f.c.db.ultimoID("ricevute");
    for (const Linea& l : k.linee)
      f.esegui("insert into qualRic (idRicevuta, idQualifica, idDisciplina, compUnitario, qtaPrestazioni, "
               "totCompenso) values (?, 1, 2, ?, ?, ?)",
               {id, Money::daDecimillesimi(l.unitario).valoreSQL(), l.quantita,
                Money::daDecimillesimi(l.totale).valoreSQL()});
    ASSERT_EQ(creaBozzaLUL(f.contesto(), id, "C", f.idProfilo, 0), EsitoBozzaLUL::creata);
    const qint64 pagina = f.c.db.ultimoID("LibroUnico");
    if (k.rigaTolta)
      f.esegui("delete from LibroUnico_voci where id = (select max(id) from LibroUnico_voci where idLUL = ?)", {pagina});
    f.marca({pagina});
    // Every case told, whatever the one before it gave.
    EXPECT_EQ(stampaCedoliniPDF(f.contesto(), true, false), k.stampata ? 1 : 0);
    const QString stampata = f.colonna(QStringLiteral("select nomeFile from LibroUnico where id = %1").arg(pagina));
    if (!k.stampata) {
      EXPECT_EQ(f.c.interazione.voci.size(), 1);
      EXPECT_TRUE(f.c.interazione.voci.value(0).testo.contains(
          QStringLiteral("- ROSSI MARCO, ricevuta n. 7 del 20/03/2026 (Marzo 2026): ") + QString::fromUtf8(k.esito)))
          << f.c.interazione.voci.value(0).testo.toStdString();
      EXPECT_EQ(stampata, "");
      continue;
    }
    EXPECT_TRUE(f.c.interazione.voci.isEmpty()) << f.c.interazione.voci.value(0).testo.toStdString();
    const test::CedolinoLetto letto = test::leggiCedolino(stampata);
    EXPECT_EQ(letto.competenze(), Money::daCentesimi(k.lordo));
    if (*k.esito) {
      EXPECT_TRUE(letto.note.contains(QString::fromUtf8(k.esito))) << letto.note.toStdString();
    } else {
      EXPECT_FALSE(letto.note.contains("Competenze adeguate")) << letto.note.toStdString();
      EXPECT_EQ(letto.voci.value(1).competenza, Money::daEuro(-10));
    }
  }
}

// A line whose qualification or discipline is no longer in the archive is
// drafted all the same, named as gone, so that its page adds up and prints;
// a description wider than its column is drawn narrower within it, never
// over the base beside it.
TEST(StampaLUL, UnaRigaSenzaQualificaInArchivioSiStampaNelCedolino) {
  StampaLUL f;
  f.esegui("insert into qualifiche (id, descrizione) values (77, 'Giudice di gara')");
  f.esegui("insert into discipline (id, descrizione, idCONI) values (99, 'Scherma', 45)");
  f.esegui("insert into ricevute (idContratto, idDip, dataPag, annoRif, meseRif, NumMeseRif, numRic, totCompenso, "
           "netto, pagamento, versione) values (2, 2, '2026-03-20', 2026, 'Marzo', 3, 7, ?, ?, '', ?)",
           {Money::daEuro(160).valoreSQL(), Money::daEuro(160).valoreSQL(), versioneProgramma()});
  const qint64 id = f.c.db.ultimoID("ricevute");
  const struct {
    qint64 qualifica, disciplina, euro, quantita;
  } linee[] = {{1, 2, 10, 4}, {77, 2, 25, 2}, {1, 99, 20, 3}, {77, 99, 5, 2}};
  for (const auto& l : linee)
    f.esegui("insert into qualRic (idRicevuta, idQualifica, idDisciplina, compUnitario, qtaPrestazioni, totCompenso) "
             "values (?, ?, ?, ?, ?, ?)",
             {id, l.qualifica, l.disciplina, Money::daEuro(l.euro).valoreSQL(), l.quantita,
              Money::daEuro(l.euro * l.quantita).valoreSQL()});
  f.esegui("delete from qualifiche where id = 77");
  f.esegui("delete from discipline where id = 99");
  ASSERT_EQ(creaBozzaLUL(f.contesto(), id, "C", f.idProfilo, 0), EsitoBozzaLUL::creata);
  const test::CedolinoLetto letto = f.stampataELetta(f.c.db.ultimoID("LibroUnico"));
  ASSERT_EQ(letto.voci.size(), 4);
  EXPECT_EQ(letto.voci[0].descrizione, "Istruttore (Nuoto - ID CONI: 123)");
  EXPECT_EQ(letto.voci[1].descrizione, QString::fromUtf8("qualifica non più in archivio (Nuoto - ID CONI: 123)"));
  EXPECT_EQ(letto.voci[2].descrizione, QString::fromUtf8("Istruttore (disciplina non più in archivio)"));
  EXPECT_EQ(letto.voci[3].descrizione,
            QString::fromUtf8("qualifica non più in archivio (disciplina non più in archivio)"));
  EXPECT_EQ(letto.voci[1].competenza, Money::daEuro(50));
  EXPECT_EQ(letto.voci[2].competenza, Money::daEuro(60));
  EXPECT_EQ(letto.voci[3].base, Money::daEuro(5));
  EXPECT_EQ(letto.voci[3].competenza, Money::daEuro(10));
  EXPECT_EQ(letto.totale, Money::daEuro(160));
  EXPECT_EQ(letto.competenze(), Money::daEuro(160));
}

// The page of a receipt with a documented refund or "Trattenute varie":
// "totale trattenute" is what it withholds (IRPEF, surcharges, deduction
// lines, "Trattenute varie" among them) and the refund is told as what it
// is, so that totale competenze - totale trattenute + rimborso = netto to
// the cent. Drafts and validated pages alike, and validated pages of an
// earlier release, which stored the gross less the net (the refund netted
// against the withholdings) and gave "Trattenute varie" no line: those are
// shown so from their receipt, what they store left as it is.
TEST(StampaLUL, RimborsoETrattenuteVarieSiStampanoPerQuelloCheSono) {
  const struct {
    const char* nome;
    qint64 unitario;  // ten-thousandths
    qint64 quantita;
    // cents
    qint64 lordo, irpef, addReg, addCom, trattFP, trattGA, trattVarie, rimborso, netto, trattenute;
  } casi[] = {
      {"150 hours of a net, a refund of 50,00", 327511, 150, 491267, 122817, 8450, 0, 0, 0, 0, 5000, 365000, 131267},
      {"378,00 gross, a refund of 25,50", 180000, 21, 37800, 8694, 945, 461, 0, 0, 0, 2550, 30250, 10100},
      {"every deduction and a refund", 250000, 20, 50000, 5000, 500, 200, 1000, 300, 1200, 700, 42500, 8200},
      {"Trattenute varie alone", 250000, 20, 50000, 5000, 500, 200, 0, 0, 1200, 0, 43100, 6900},
  };
  enum class Pagina { bozza, vidimata, vidimataDiPrima };
  for (const auto& k : casi)
    for (const Pagina modo : {Pagina::bozza, Pagina::vidimata, Pagina::vidimataDiPrima}) {
      SCOPED_TRACE(std::string(k.nome) + " " + std::to_string(int(modo)));
      StampaLUL f;
      const auto euro = [](qint64 centesimi) { return Money::daCentesimi(centesimi).valoreSQL(); };
      f.esegui("insert into ricevute (idContratto, idDip, dataPag, annoRif, meseRif, NumMeseRif, numRic, "
               "totCompenso, irpef, addreg, addcom, TrattFP, percTrattFP, TrattGA, TrattVarie, rimborso, netto, "
               "pagamento, versione) values (2, 2, '2026-03-20', 2026, 'Marzo', 3, 7, ?, ?, ?, ?, ?, 2, ?, ?, ?, ?, "
               "'', ?)",
               {euro(k.lordo), euro(k.irpef), euro(k.addReg), euro(k.addCom), euro(k.trattFP), euro(k.trattGA),
                euro(k.trattVarie), euro(k.rimborso), euro(k.netto), versioneProgramma()});
      const qint64 id = f.c.db.ultimoID("ricevute");
      f.esegui("insert into qualRic (idRicevuta, idQualifica, idDisciplina, compUnitario, qtaPrestazioni, "
               "totCompenso) values (?, 1, 2, ?, ?, ?)",
               {id, Money::daDecimillesimi(k.unitario).valoreSQL(), k.quantita, euro(k.lordo)});
      ASSERT_EQ(creaBozzaLUL(f.contesto(), id, "C", f.idProfilo, 0), EsitoBozzaLUL::creata);
      const qint64 pagina = f.c.db.ultimoID("LibroUnico");
      if (modo == Pagina::vidimataDiPrima) {
        f.esegui("update LibroUnico set totTrattenute = ? where id = ?",
                 {formatEuro(Money::daCentesimi(k.lordo - k.netto)), pagina});
        f.esegui("delete from LibroUnico_voci where idLUL = ? and descrizione = 'Trattenute varie'", {pagina});
      }
      if (modo != Pagina::bozza) {
        ASSERT_TRUE(vidimaPagineLUL(f.contesto(), f.idProfilo, {pagina}));
      }
      const QString scritta = f.colonna(QStringLiteral("select totTrattenute from LibroUnico where id = %1").arg(pagina));
      const test::CedolinoLetto letto = f.stampataELetta(pagina);
      const auto importo = [&letto](const char* colonna) { return letto.importi.value(colonna); };
      EXPECT_EQ(letto.totale, Money::daCentesimi(k.lordo));
      EXPECT_EQ(letto.competenze(), Money::daCentesimi(k.lordo));
      EXPECT_EQ(importo("ImpostaIRPEF"), Money::daCentesimi(k.irpef));
      EXPECT_EQ(importo("ImpostaREG"), Money::daCentesimi(k.addReg));
      EXPECT_EQ(importo("ImpostaCOM"), Money::daCentesimi(k.addCom));
      EXPECT_EQ(importo("totTrattenute"), Money::daCentesimi(k.trattenute));
      EXPECT_EQ(letto.sommaTrattenute(), importo("totTrattenute")) << "the withholdings add up to their total";
      const auto varie = std::find_if(letto.trattenute.cbegin(), letto.trattenute.cend(),
                                      [](const test::TrattenutaLetta& t) { return t.descrizione == "Trattenute varie"; });
      EXPECT_EQ(varie == letto.trattenute.cend() ? Money() : varie->importo, Money::daCentesimi(k.trattVarie));
      const QRegularExpressionMatch nota =
          QRegularExpression(QString::fromUtf8("\\* Rimborso documentato compreso nel netto: ([0-9.,]+) €"))
              .match(letto.note);
      EXPECT_EQ(nota.hasMatch(), k.rimborso != 0) << letto.note.toStdString();
      const Money rimborso = nota.hasMatch() ? *Money::leggi(nota.captured(1)) : Money();
      EXPECT_EQ(rimborso, Money::daCentesimi(k.rimborso));
      EXPECT_EQ(importo("totNetto"), Money::daCentesimi(k.netto));
      EXPECT_EQ(*letto.totale - importo("totTrattenute") + rimborso, importo("totNetto")) << "the boxes add up";
      EXPECT_EQ(f.colonna(QStringLiteral("select totTrattenute from LibroUnico where id = %1").arg(pagina)), scritta)
          << "what the page stores stays as it is";
    }
}

// A receipt that keeps amounts below the cent (stored by earlier releases
// or brought over), each printed rounded to the cent: the page adds up as
// printed, totale competenze - totale trattenute + rimborso = netto, the
// cent the roundings leave a deduction line "Arrotondamento", the refund
// note kept; the boxes print the stored amounts rounded, and what the page
// stores stays as it is. Cases around the half cent, up and down.
TEST(StampaLUL, UnaRicevutaConImportiOltreIlCentesimoSiStampaQuadrata) {
  const struct {
    const char* nome;
    // ten-thousandths
    qint64 irpef, addReg, addCom, trattVarie, rimborso, netto;
    qint64 arrotondamento;  // cents of the line "Arrotondamento", 0 for none
  } casi[] = {
      {"IRPEF 1,0050 and a refund of 5,00", 10050, 0, 0, 0, 50000, 4039950, -1},
      {"the same, the net stored to the cent", 10050, 0, 0, 0, 50000, 4040000, -1},
      {"IRPEF 1,0049", 10049, 0, 0, 0, 50000, 4039951, 0},
      {"IRPEF 1,0051", 10051, 0, 0, 0, 50000, 4039949, 0},
      {"IRPEF 1,0050 without refund", 10050, 0, 0, 0, 0, 3989950, -1},
      {"three half cents up", 800050, 10050, 5050, 0, 0, 3184850, -2},
      {"two amounts rounded down", 10040, 10040, 0, 0, 0, 3979920, 1},
      {"Trattenute varie of 2,0050 and a refund", 100000, 0, 0, 20050, 30000, 3909950, -1},
  };
  for (const auto& k : casi)
    for (const bool vidimata : {false, true}) {
      SCOPED_TRACE(std::string(k.nome) + (vidimata ? ", validated" : ", draft"));
      StampaLUL f;
      const auto valore = [](qint64 decimillesimi) { return Money::daDecimillesimi(decimillesimi).valoreSQL(); };
      const Money lordo = Money::daEuro(400);
      f.esegui("insert into ricevute (idContratto, idDip, dataPag, annoRif, meseRif, NumMeseRif, numRic, "
               "totCompenso, irpef, addreg, addcom, TrattVarie, rimborso, netto, pagamento, versione) values (2, 2, "
               "'2026-03-20', 2026, 'Marzo', 3, 7, ?, ?, ?, ?, ?, ?, ?, '', ?)",
               {lordo.valoreSQL(), valore(k.irpef), valore(k.addReg), valore(k.addCom), valore(k.trattVarie),
                valore(k.rimborso), valore(k.netto), versioneProgramma()});
      const qint64 id = f.c.db.ultimoID("ricevute");
      f.esegui("insert into qualRic (idRicevuta, idQualifica, idDisciplina, compUnitario, qtaPrestazioni, "
               "totCompenso) values (?, 1, 2, ?, 10, ?)",
               {id, Money::daEuro(40).valoreSQL(), lordo.valoreSQL()});
      ASSERT_EQ(creaBozzaLUL(f.contesto(), id, "C", f.idProfilo, 0), EsitoBozzaLUL::creata);
      const qint64 pagina = f.c.db.ultimoID("LibroUnico");
      if (vidimata) {
        ASSERT_TRUE(vidimaPagineLUL(f.contesto(), f.idProfilo, {pagina}));
      }
      const QString scritta = f.colonna(
          QStringLiteral("select totTrattenute || '|' || totNetto || '|' || NumeroLULverifica from LibroUnico where "
                         "id = %1").arg(pagina));
      const test::CedolinoLetto letto = f.stampataELetta(pagina);
      const auto importo = [&letto](const char* colonna) { return letto.importi.value(colonna); };
      const auto alCent = [](qint64 decimillesimi) { return alCentesimo(Money::daDecimillesimi(decimillesimi)); };
      EXPECT_EQ(letto.totale, lordo);
      EXPECT_EQ(importo("ImpostaIRPEF"), alCent(k.irpef));
      EXPECT_EQ(importo("ImpostaREG"), alCent(k.addReg));
      EXPECT_EQ(importo("ImpostaCOM"), alCent(k.addCom));
      EXPECT_EQ(importo("totNetto"), alCent(k.netto));
      const auto riga = std::find_if(letto.trattenute.cbegin(), letto.trattenute.cend(),
                                     [](const test::TrattenutaLetta& t) { return t.descrizione == "Arrotondamento"; });
      EXPECT_EQ(riga == letto.trattenute.cend() ? Money() : riga->importo, Money::daCentesimi(k.arrotondamento));
      EXPECT_EQ(letto.sommaTrattenute(), importo("totTrattenute")) << "the withholdings add up to their total";
      const QRegularExpressionMatch nota =
          QRegularExpression(QString::fromUtf8("\\* Rimborso documentato compreso nel netto: ([0-9.,]+) €"))
              .match(letto.note);
      EXPECT_EQ(nota.hasMatch(), k.rimborso != 0) << letto.note.toStdString();
      const Money rimborso = nota.hasMatch() ? *Money::leggi(nota.captured(1)) : Money();
      EXPECT_EQ(rimborso, alCent(k.rimborso));
      EXPECT_EQ(*letto.totale - importo("totTrattenute") + rimborso, importo("totNetto")) << "the page adds up";
      EXPECT_EQ(f.colonna(QStringLiteral("select totTrattenute || '|' || totNetto || '|' || NumeroLULverifica from "
                                         "LibroUnico where id = %1").arg(pagina)),
                scritta)
          << "what the page stores stays as it is";
    }
}

TEST(StampaLUL, SenzaModelloONullaDaStampareNonScriveNulla) {
  StampaLUL f;
  f.marca({});
  EXPECT_EQ(stampaCedoliniPDF(f.contesto(), false, true), 0);
  EXPECT_TRUE(f.c.interazione.voci.isEmpty());
  f.marca(f.pagine);
  QFile::remove(f.cartella.filePath("modello.pdf"));
  EXPECT_EQ(stampaCedoliniPDF(f.contesto(), false, true), 0);
  ASSERT_EQ(f.c.interazione.voci.size(), 1);
  EXPECT_EQ(f.c.interazione.voci[0].testo, "Prima di procedere con la stampa dei cedolini è necessario effettuare "
                                           "l'aggiornamento di Brivanto tramite la funzione LiveUpdate");
  EXPECT_FALSE(QDir(f.c.sessione.cartellaLibroUnico).exists());
}

// INAIL's logo is the club's to add: without it the pages are written all
// the same, its place left blank and nothing else moved, and the run says
// once where to put it; a run of drafts alone, which never carry it, says
// nothing.
TEST(StampaLUL, SenzaIlLogoLePagineSiStampanoConIlSuoPostoVuoto) {
  StampaLUL f;
  const QString pdf = QDir(f.cartellaMese(2026, "03"))
                          .filePath(QStringLiteral("2026-03-LUL-ID%1-%2.PDF").arg(f.pagine[0]).arg(f.pagine[2]));
  // Every word with its place on the page, and the images of each page.
  const auto parole = [&pdf] {
    return esegui("pdftotext", {"-enc", "UTF-8", "-bbox", pdf, "-"}).testo.split(u'\n').filter("<word ");
  };
  const auto immagini = [&pdf] {
    return esegui("pdfimages", {"-list", pdf}).testo.split(u'\n', Qt::SkipEmptyParts).mid(2);
  };
  f.marca(f.pagine);
  ASSERT_EQ(stampaCedoliniPDF(f.contesto(), false, false), 3);
  const QStringList conLogo = parole();
  ASSERT_FALSE(conLogo.isEmpty());
  const QStringList logo = immagini();
  ASSERT_EQ(logo.size(), 2) << "on the cancelled and the validated page";
  EXPECT_TRUE(logo[0].trimmed().startsWith("1 ")) << logo[0].toStdString();
  EXPECT_TRUE(logo[1].trimmed().startsWith("2 ")) << logo[1].toStdString();
  EXPECT_TRUE(f.c.interazione.voci.isEmpty());

  ASSERT_TRUE(QFile::remove(f.cartella.filePath("logoINAIL_BIG.png")));
  EXPECT_EQ(stampaCedoliniPDF(f.contesto(), false, false), 3);
  EXPECT_EQ(esegui("qpdf", {"--check", pdf}).codice, 0);
  EXPECT_TRUE(immagini().isEmpty());
  EXPECT_EQ(parole(), conLogo) << "the same texts in the same places";
  ASSERT_EQ(f.c.interazione.voci.size(), 1);
  const auto& avviso = f.c.interazione.voci[0];
  EXPECT_TRUE(avviso.testo.startsWith("Il logo INAIL (il file \"logoINAIL_BIG.png\") non è stato trovato"))
      << avviso.testo.toStdString();
  EXPECT_TRUE(avviso.testo.endsWith(QDir::toNativeSeparators(f.cartella.path()))) << avviso.testo.toStdString();

  // One file per page: three documents, one message.
  f.c.interazione.voci.clear();
  EXPECT_EQ(stampaCedoliniPDF(f.contesto(), true, false), 3);
  EXPECT_EQ(f.c.interazione.voci.size(), 1);
  for (const QString& percorso : f.colonna("select nomeFile from LibroUnico order by id").split(u','))
    EXPECT_EQ(esegui("qpdf", {"--check", percorso}).codice, 0) << percorso.toStdString();

  f.c.interazione.voci.clear();
  f.marca({f.pagine[1]});
  EXPECT_EQ(stampaCedoliniPDF(f.contesto(), false, false), 1);
  EXPECT_TRUE(f.c.interazione.voci.isEmpty()) << "a draft has no logo to miss";
}

// A disk that refuses the document's bytes is told with the document's
// path and the reason in Italian, and nothing is left in the folder.
TEST(StampaLUL, UnaScritturaRifiutataDiceIlMotivoInItaliano) {
  StampaLUL f;
  f.marca(f.pagine);
  int stampate = -1;
  {
    test::LimiteGrandezzaFile limite(1000);
    stampate = stampaCedoliniPDF(f.contesto(), false, false);
  }
  EXPECT_EQ(stampate, 0);
  ASSERT_FALSE(f.c.interazione.voci.isEmpty());
  const QString testo = f.c.interazione.voci.back().testo;
  const QStringList documenti = QDir(f.cartellaMese(2026, "03")).entryList(QDir::Files | QDir::Hidden);
  EXPECT_TRUE(documenti.isEmpty()) << documenti.join(' ').toStdString();
  EXPECT_TRUE(testo.contains(QRegularExpression(
      "^Non è stato possibile creare il documento nella cartella \r\n" +
          QRegularExpression::escape(f.cartellaMese(2026, "03") + "\r\n\r\n" + f.cartellaMese(2026, "03")) +
          "/[^/]+\\.pdf: il file supera la grandezza che il disco consente\r\n\r\nVerificare i diritti di scrittura "
          "e la capienza del disco!$",
      QRegularExpression::CaseInsensitiveOption)))
      << testo.toStdString();
}

// One file per page, a reprint whose second file cannot be replaced
// (another computer holds it open on a share that refuses to replace it):
// the message leads with the reason and names the file made before it,
// whose page keeps its path.
TEST(StampaLUL, UnFileCheNonPrendeIlPostoDelVecchioDiceQualiSonoStatiCreati) {
  StampaLUL f;
  f.marca(f.pagine);
  ASSERT_EQ(stampaCedoliniPDF(f.contesto(), true, false), 3);
  const QString inOrdine = "select nomeFile from LibroUnico order by anno, mese, Nominativo, id";
  const QStringList file = f.colonna(inOrdine).split(u',');
  ASSERT_EQ(file.size(), 3);
  f.marca(f.pagine);
  {
    test::FileInUso inUso(file[1]);
    if (!inUso.pronto()) GTEST_SKIP() << "no mount namespace of its own";
    stampaCedoliniPDF(f.contesto(), true, false);
  }
  ASSERT_EQ(f.c.interazione.voci.size(), 1);
  EXPECT_EQ(f.c.interazione.voci[0].testo,
            QString::fromUtf8("Non è stato possibile creare il documento nella cartella \r\n") +
                f.cartellaMese(2026, "03") + "\r\n\r\n" + file[1] +
                QString::fromUtf8(": il file è in uso\r\n\r\nVerificare i diritti di scrittura e la capienza del "
                                  "disco!\r\n\r\nDocumenti creati prima: 1\r\n") +
                QFileInfo(file[0]).fileName());
  EXPECT_EQ(f.colonna(inOrdine), file[0] + ",,");
}
