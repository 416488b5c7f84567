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
#include "ks_pdf.h"
#include "limite_grandezza_file.h"
#include "lul_bozze.h"
#include "lul_prova.h"
#include "lul_stampa_pdf.h"
#include "lul_vidimazione.h"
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
// was stored before receipts added up by construction (an earlier version,
// or the same number stored before the day of the release that spread
// them to the cent, or no stamps at all) and its draft took all of its
// lines. Any other miss is real: the page is not printed and is named, with
// the steps that mend it. A page that adds up prints whatever its receipt,
// a negative line included.
TEST(StampaLUL, SoloLaRicevutaDiPrimaEIntegraSiAdeguaPerArrotondamento) {
  struct Linea {
    qint64 unitario;  // ten-thousandths
    double quantita;
    qint64 totale;  // ten-thousandths
    qint64 qualifica = 1;  // 9999: gone
  };
  const QList<Linea> ore = {{271929, 160, 43508600}};  // 4.350,86 under 4.350,87
  const struct {
    const char* nome;
    const char* versione;  // nullptr none
    const char* dataINS;   // nullptr none
    qint64 lordo;          // cents
    QList<Linea> linee;
    const char* esito;  // the page named in the message, else the note printed ("" none)
    bool stampata;
  } casi[] = {
      {"160 hours of an earlier release", "3.00.000", "2026-12-16 23:59:59", 435087, ore,
       "* Competenze adeguate di 0,01 €", true},
      {"160 hours of another program", "2.11.003", "2027-02-01 10:00:00", 435087, ore,
       "* Competenze adeguate di 0,01 €", true},
      {"160 hours without stamps", nullptr, nullptr, 435087, ore, "* Competenze adeguate di 0,01 €", true},
      {"160 hours of this release", "3.00.000", "2026-12-17 00:00:00", 435087, ore,
       "competenze 4.350,86 €, totale competenze 4.350,87 €\r\n", false},
      {"0,10 × 10.000 under 1.000,50", "3.00.000", "2026-12-18 10:00:00", 100050, {{1000, 10000, 10000000}},
       "competenze 1.000,00 €, totale competenze 1.000,50 €\r\n", false},
      // Its 0,05 within what the rounding of 1.000 units could miss.
      {"a line the draft left out", nullptr, nullptr, 10005, {{1000, 1000, 1000000}, {500, 1, 500, 9999}},
       "competenze 100,00 €, totale competenze 100,05 €; una riga della ricevuta non è nel cedolino perché la sua "
       "qualifica o disciplina non esiste più\r\n",
       false},
      {"lines that would all come to nought", nullptr, nullptr, 0, {{100, 1, 100}, {100, 1, 100}},
       "competenze 0,02 €, totale competenze 0,00 €\r\n", false},
      {"a negative line of this release", "3.00.000", "2026-12-18 10:00:00", 9000,
       {{100000, 10, 1000000}, {100000, -1, -100000}}, "", true},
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
               "totCompenso) values (?, ?, 2, ?, ?, ?)",
               {id, l.qualifica, Money::daDecimillesimi(l.unitario).valoreSQL(), l.quantita,
                Money::daDecimillesimi(l.totale).valoreSQL()});
    ASSERT_EQ(creaBozzaLUL(f.contesto(), id, "C", f.idProfilo, 0), EsitoBozzaLUL::creata);
    const qint64 pagina = f.c.db.ultimoID("LibroUnico");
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
