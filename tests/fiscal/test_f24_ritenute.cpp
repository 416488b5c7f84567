#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "contesto_di_prova.h"
#include "comando_prova.h"
#include "date.h"
#include "f24_ritenute.h"
#include "funzioni_testo.h"
#include "ks_pdf.h"
#include "valori_prova.h"

using namespace brivanto;
using namespace brivanto::test;

namespace {

// Catalogue ids of the seed.
constexpr qint64 lazio = 8, lombardia = 10;
constexpr qint64 bergamo = 641, brescia = 903, como = 2254, milano = 3986, roma = 5775;

// A stand-in for the official F24 form: three pages our writer draws.
void scriviModelloF24(const QString& percorso) {
  pdf::ksPDF doc;
  doc.BeginDoc(QFile::encodeName(percorso).toStdString());
  doc.SetScale(3, 1);
  doc.SetFont("Arial", 9, 0, 0);
  for (int i = 1; i <= 3; ++i) {
    int32_t n = 0;
    doc.BeginPage(n);
    doc.DrawText(1, 1.5f, "MODELLO F24 COPIA " + std::to_string(i), 1);
  }
  ASSERT_TRUE(doc.EndDoc());
}

// The rows of the Erario, Regioni and Comuni sections of a telematic file,
// each as "tax code, reference year, debit": "1040 2026 101,00".
QStringList righeTelematico(const QString& percorso) {
  QFile file(percorso);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  const QString testo = QString::fromLatin1(file.readAll());
  static const QRegularExpression riga(QStringLiteral("(1040|3802|3848)(?: {16})?0001(\\d{4})(\\d{15})"));
  QStringList righe;
  for (qsizetype i = 0; i < testo.size(); i += 1900) {
    if (testo[i] != u'V') continue;
    for (auto m = riga.globalMatch(testo.mid(i, 1898)); m.hasNext();) {
      const QRegularExpressionMatch r = m.next();
      righe << r.captured(1) + u' ' + r.captured(2) + u' ' + formatEuro(Money::daCentesimi(r.captured(3).toLongLong()));
    }
  }
  return righe;
}

// The same rows as the PDF prints them, read by pdftotext: "1040 2026
// 101,00", the amount with its comma where the form has a box between
// euro and cents.
QStringList righePdf(const QString& percorso) {
  const QString testo = test::esegui("pdftotext", {"-layout", percorso, "-"}).testo;
  static const QRegularExpression riga(
      QStringLiteral("(1040|3802|3848)\\s+0001\\s+(\\d{4})\\s+(\\d[\\d.]*) (\\d\\d)(?!\\d)"));
  QStringList righe;
  for (auto m = riga.globalMatch(testo); m.hasNext();) {
    const QRegularExpressionMatch r = m.next();
    righe << r.captured(1) + u' ' + r.captured(2) + u' ' + r.captured(3) + u',' + r.captured(4);
  }
  return righe;
}

class F24Ritenute : public ::testing::Test {
 protected:
  void SetUp() override {
    Sessione& s = d.c.sessione;
    s.cartellaExport = QDir(s.cartellaProgramma).filePath("Exports");
    s.cartellaF24 = QDir(s.cartellaProgramma).filePath("Documenti/F24");
    d.esegui("insert into centriSportivi (id, NomeCentro, ragionesociale, codfiscale, indirizzo, cap, IDcomune) "
             "values (1, 'Centro', 'Polisportiva Esempio', '01234567897', 'Via Roma 1', '20100', ?)",
             {milano});
    d.esegui("insert into centriSportivi (id, NomeCentro, ragionesociale, codfiscale, IDcomune) values (2, 'Altro', "
             "'Altro', '09876543217', ?)",
             {milano});
    d.esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto) values (10, 1, 1, 1), (20, 2, 1, 1), "
             "(30, 3, 2, 1)");
    d.esegui("insert into contiCorrenti (id, idCentro, Sigla, iban) values (7, 1, 'BPM', "
             "'IT60 X054 2811 1010 0000 0123 456')");
  }
  // A live receipt of March 2024 (reference) paid on `pagata`.
  void ricevuta(qint64 contratto, const char* irpef, const char* addreg, qint64 regione, const char* addcom,
                qint64 comune, const char* pagata = "2024-03-31", int mese = 3, int anno = 2024) {
    d.esegui("insert into ricevute (idContratto, idDip, nominativo, dataPag, annoRif, meseRif, NumMeseRif, irpef, "
             "irpef2, addreg, addreg2, addcom, addcom2, idRegione, idComune) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
             "0, ?, 0, ?, ?)",
             {contratto, contratto / 10, QStringLiteral("Collaboratore %1").arg(contratto / 10),
              QString::fromLatin1(pagata), anno, nomeMese(mese), mese, euro(irpef).valoreSQL(), euro("1").valoreSQL(),
              euro(addreg).valoreSQL(), euro(addcom).valoreSQL(), regione, comune});
  }
  FiltriF24 filtri(bool competenza = true) const {
    FiltriF24 f;
    f.competenza = competenza;
    f.idCentro = 1;
    f.mese = 3;
    f.anno = 2024;
    f.dataF24 = "16/04/2024";
    f.idConto = 7;
    return f;
  }
  ksF24 prepara(const FiltriF24& f) {
    EsitoAzione<ksF24> e = preparaF24(d.c.contesto(), f);
    EXPECT_TRUE(e) << (e ? std::string() : e.rifiuto().motivo.toStdString());
    return e ? *e : ksF24();
  }
  // Why the forms of the period are not made.
  Rifiuto rifiutato(const FiltriF24& f) {
    const EsitoAzione<ksF24> e = preparaF24(d.c.contesto(), f);
    EXPECT_FALSE(e);
    return e ? Rifiuto{} : e.rifiuto();
  }

  DatiAperti d{QDateTime(QDate(2024, 4, 10), QTime(9, 0))};
};

}  // namespace

// Two regions and three comuni: the 1040 row with the period's IRPEF
// (each receipt once), regions and comuni by name; receipts of another
// centre, deleted or without a surcharge add nothing.
TEST_F(F24Ritenute, ErarioRegioniEComuniDelMese) {
  ricevuta(10, "100,10", "10", lombardia, "5", milano);
  ricevuta(10, "50", "2,505", lombardia, "1", bergamo);
  ricevuta(20, "0", "7", lazio, "3", roma);
  ricevuta(20, "20", "0", lazio, "0", roma);
  ricevuta(30, "999", "999", lazio, "999", roma);
  d.esegui("insert into ricevute (idContratto, idDip, annoRif, NumMeseRif, irpef, addreg, idRegione, deleted) "
           "values (10, 1, 2024, 3, 5000000, 5000000, 10, 1)");
  const ksF24 f24 = prepara(filtri());
  ASSERT_EQ(f24.deleghe().size(), 1);
  const f24::Delega& m = f24.deleghe().front();
  EXPECT_EQ(m.contribuente.codiceFiscale, "01234567897");
  EXPECT_EQ(m.dataVersamento, QDate(2024, 4, 16));
  ASSERT_EQ(m.erario.size(), 1);
  EXPECT_EQ(m.erario[0].tributo, "1040");
  EXPECT_EQ(m.erario[0].rateazione, "0001");
  EXPECT_EQ(m.erario[0].anno, 2024);
  // irpef + irpef2 of the four receipts: 101,10 + 51 + 1 + 21
  EXPECT_EQ(m.erario[0].debito, euro("174,10"));
  ASSERT_EQ(m.regioni.size(), 2);
  EXPECT_EQ(m.regioni[0].regione, 8);
  EXPECT_EQ(m.regioni[0].debito, euro("7"));
  EXPECT_EQ(m.regioni[1].regione, 10);
  EXPECT_EQ(m.regioni[1].tributo, "3802");
  EXPECT_EQ(m.regioni[1].debito, euro("12,51"));
  ASSERT_EQ(m.comuni.size(), 3);
  EXPECT_EQ(m.comuni[0].comune, "A794");
  EXPECT_EQ(m.comuni[1].comune, "F205");
  EXPECT_EQ(m.comuni[2].comune, "H501");
  EXPECT_EQ(m.comuni[2].tributo, "3848");
  EXPECT_EQ(m.comuni[2].debito, euro("3"));
  EXPECT_EQ(m.conto.iban, "IT60X0542811101000000123456");
}

// "Cassa" takes what was paid in March, "Competenza" what belongs to March;
// a January execution date leaves the rows with the year the withholdings
// were made; a month without IRPEF has no 1040 row (a row of zero is
// refused by the agency).
TEST_F(F24Ritenute, PeriodoAnnoDelleRitenuteEIrpefZero) {
  ricevuta(10, "0", "4", lombardia, "0", milano, "2024-04-05", 3);
  ricevuta(20, "0", "6", lombardia, "0", milano, "2024-03-05", 2);
  FiltriF24 f = filtri(true);
  f.dataF24 = "16/01/2025";
  const ksF24 competenza = prepara(f);
  ASSERT_EQ(competenza.deleghe().size(), 1);
  const f24::Delega& m = competenza.deleghe().front();
  EXPECT_EQ(m.erario[0].debito, euro("1")) << "irpef2 of the March receipt";
  EXPECT_EQ(m.erario[0].anno, 2024);
  ASSERT_EQ(m.regioni.size(), 1);
  EXPECT_EQ(m.regioni[0].debito, euro("4"));
  EXPECT_EQ(m.regioni[0].anno, 2024);
  EXPECT_EQ(prepara(filtri(false)).deleghe().front().regioni[0].debito, euro("6"));
  d.esegui("update ricevute set irpef2 = 0");
  const ksF24 senza = prepara(filtri());
  EXPECT_TRUE(senza.deleghe().front().erario.isEmpty());
  EXPECT_EQ(senza.deleghe().front().regioni.size(), 1);
}

// The withholdings of December 2026 paid by the F24 of 16/01/2027 are
// 2026's: the 1040, 3802 and 3848 rows name 2026, never the year of the
// execution date. "Competenza" for a December whose receipts were paid in
// December and in January gives each code a row per year. The telematic
// file and the PDF say the same.
TEST_F(F24Ritenute, LeRigheNomianoLAnnoDelleRitenuteNonQuelloDelVersamento) {
  ASSERT_NO_FATAL_FAILURE(scriviModelloF24(QDir(d.c.sessione.cartellaProgramma).filePath("f24.dat")));
  ricevuta(10, "100", "10", lombardia, "5", milano, "2026-12-20", 12, 2026);
  ricevuta(20, "50", "4", lombardia, "2", milano, "2027-01-10", 12, 2026);
  const struct {
    bool competenza;
    QStringList righe;
  } casi[] = {
      {false, {"1040 2026 101,00", "3802 2026 10,00", "3848 2026 5,00"}},
      {true,
       {"1040 2026 101,00", "1040 2027 51,00", "3802 2026 10,00", "3802 2027 4,00", "3848 2026 5,00",
        "3848 2027 2,00"}},
  };
  for (const auto& k : casi) {
    SCOPED_TRACE(k.competenza ? "Competenza" : "Cassa");
    FiltriF24 f = filtri(k.competenza);
    f.mese = 12;
    f.anno = 2026;
    f.dataF24 = "16/01/2027";
    f.generaPdf = f.contribuente = true;
    const std::optional<FileF24> scritti = creaF24(d.c.contesto(), f);
    ASSERT_TRUE(scritti) << d.c.interazione.voci.last().testo.toStdString();
    EXPECT_EQ(righeTelematico(scritti->telematico), k.righe);
    ASSERT_EQ(scritti->pdf.size(), 1);
    EXPECT_EQ(righePdf(scritti->pdf[0]), k.righe)
        << test::esegui("pdftotext", {"-layout", scritti->pdf[0], "-"}).testo.toStdString();
  }
}

// Five comuni: the fifth goes to a second form of the same contributor,
// account and date.
TEST_F(F24Ritenute, CinqueComuniDueModuli) {
  for (qint64 comune : {bergamo, brescia, como, milano, roma}) ricevuta(10, "1", "0", lombardia, "2", comune);
  const ksF24 f24 = prepara(filtri());
  ASSERT_EQ(f24.deleghe().size(), 2);
  EXPECT_EQ(f24.deleghe()[0].comuni.size(), 4);
  ASSERT_EQ(f24.deleghe()[1].comuni.size(), 1);
  EXPECT_EQ(f24.deleghe()[1].comuni[0].comune, "H501");
  EXPECT_EQ(f24.deleghe()[1].contribuente.codiceFiscale, "01234567897");
  EXPECT_EQ(f24.deleghe()[1].conto.iban, "IT60X0542811101000000123456");
  EXPECT_EQ(f24.deleghe()[1].dataVersamento, QDate(2024, 4, 16));
}

// Surcharges of a region or comune the catalogues cannot place are never
// dropped: the receipts are named and no F24 is made.
TEST_F(F24Ritenute, RegioneOComuneSenzaCodiceFermaLF24) {
  ricevuta(10, "1", "3", 0, "0", milano);
  ricevuta(20, "1", "0", lombardia, "2", 999999);
  d.esegui("update regions set codiceTer = '' where id = ?", {lazio});
  d.esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto) values (40, 4, 1, 1)");
  ricevuta(40, "1", "5", lazio, "0", roma);
  const QString motivo = rifiutato(filtri()).motivo;
  for (const char* atteso : {"Collaboratore 1 (Marzo 2024): regione mancante", "Collaboratore 2 (Marzo 2024): comune "
                             "mancante", "Collaboratore 4 (Marzo 2024): regione Lazio senza codice"})
    EXPECT_TRUE(motivo.contains(QString::fromUtf8(atteso))) << motivo.toStdString();
  EXPECT_FALSE(creaF24(d.c.contesto(), filtri()));
  EXPECT_FALSE(QDir(QDir(d.c.sessione.cartellaExport).filePath("F24")).exists());
}

// Surcharges without IRPEF: the file pays them, with no 1040 row of zero.
TEST_F(F24Ritenute, SoloAddizionaliSenzaRigaErarioAZero) {
  ricevuta(10, "0", "10", lombardia, "5", milano);
  d.esegui("update ricevute set irpef2 = 0");
  const std::optional<FileF24> scritti = creaF24(d.c.contesto(), filtri());
  ASSERT_TRUE(scritti) << d.c.interazione.voci.last().testo.toStdString();
  QFile tel(scritti->telematico);
  ASSERT_TRUE(tel.open(QIODevice::ReadOnly));
  const QByteArray contenuto = tel.readAll();
  EXPECT_FALSE(contenuto.contains("1040")) << contenuto.toStdString();
  EXPECT_TRUE(contenuto.contains("3802"));
  EXPECT_TRUE(contenuto.contains("3848"));
}

// A form the agency and the bank would refuse is never written: one of
// nothing but zeros (amounts that round to no cent count as none), one
// without its debit account or with an IBAN that is not valid, one whose
// tax code has a wrong check character. Each is said, naming what to
// correct.
TEST_F(F24Ritenute, NienteDaVersareOContoOCodiceSbagliatoNonScrivonoNulla) {
  ricevuta(10, "0,004", "0", lombardia, "0", milano);
  d.esegui("update ricevute set irpef2 = 0");
  const QString cartellaTel = QDir(d.c.sessione.cartellaExport).filePath("F24");
  FiltriF24 f = filtri();
  f.generaPdf = f.contribuente = true;
  EXPECT_FALSE(creaF24(d.c.contesto(), f));
  ASSERT_EQ(d.c.interazione.voci.size(), 1);
  EXPECT_EQ(d.c.interazione.voci[0].testo,
            "Nel periodo scelto non ci sono ritenute da versare: il modulo F24 non è stato creato.");
  EXPECT_EQ(d.c.interazione.voci[0].titolo, "Modulo F24");
  EXPECT_EQ(d.c.interazione.voci[0].icona, Icona::informazione);
  f.mese = 5;
  EXPECT_EQ(rifiutato(f).titolo, "Modulo F24") << "a month without receipts";

  ricevuta(20, "12,50", "0", lombardia, "0", milano);
  d.esegui("insert into contiCorrenti (id, idCentro, Sigla, iban, deleted) values (8, 1, 'VUOTO', '', 0), "
           "(9, 1, 'ERR', 'IT61X0542811101000000123456', 0), (10, 1, 'CHIUSO', 'IT60X0542811101000000123456', 1)");
  const struct {
    qint64 conto;
    const char* motivo;
  } conti[] = {
      {-1, "Specificare il \"Conto corrente addebito\": il modulo F24 deve indicare l'IBAN del conto da addebitare."},
      {8, "Il conto corrente di addebito VUOTO non ha un IBAN valido (\"\")"},
      {9, "Il conto corrente di addebito ERR non ha un IBAN valido (\"IT61X0542811101000000123456\")"},
      {10, "Il conto corrente di addebito non ha un IBAN valido (\"\")"},
  };
  for (const auto& k : conti) {
    f = filtri();
    f.idConto = k.conto;
    const Rifiuto r = rifiutato(f);
    EXPECT_TRUE(r.motivo.startsWith(QString::fromUtf8(k.motivo))) << r.motivo.toStdString();
    EXPECT_EQ(r.focus, "cContiCorrenti");
  }
  f = filtri();
  f.idConto = -1;
  d.c.interazione.voci.clear();
  EXPECT_FALSE(creaF24(d.c.contesto(), f));
  ASSERT_EQ(d.c.interazione.voci.size(), 1);
  EXPECT_EQ(d.c.interazione.voci[0].titolo, titoloAttenzione);

  d.esegui("update centriSportivi set codfiscale = '01234567890' where id = 1");
  d.c.interazione.voci.clear();
  EXPECT_FALSE(creaF24(d.c.contesto(), filtri()));
  ASSERT_EQ(d.c.interazione.voci.size(), 1);
  EXPECT_TRUE(d.c.interazione.voci[0].testo.startsWith(
      "Modello F24, campo \"Codice fiscale del fornitore\": \"01234567890\" non è un codice fiscale valido"))
      << d.c.interazione.voci[0].testo.toStdString();
  EXPECT_FALSE(QDir(cartellaTel).exists());
  EXPECT_FALSE(QDir(d.c.sessione.cartellaF24).exists());
}

TEST_F(F24Ritenute, CentroIllegibile) {
  FiltriF24 f = filtri();
  f.idCentro = 99;
  EXPECT_EQ(rifiutato(f).motivo, QStringLiteral("Non è stato possibile recuperare le informazioni del centro sportivo. "
                                                "Non è possibile quindi creare il modulo F24!"));
}

// The run writes the month's file (every record 1,898 characters and CR LF)
// and, with "Genera PDF", the PDF, opens both folders and says what it
// wrote, and that the folders opened; on a desktop with no program for
// them it names the folder instead. A missing export folder becomes the
// program's own.
TEST_F(F24Ritenute, FileTelematicoEPdfDelMese) {
  ricevuta(10, "100", "10", lombardia, "5", milano);
  ASSERT_NO_FATAL_FAILURE(scriviModelloF24(QDir(d.c.sessione.cartellaProgramma).filePath("f24.dat")));
  d.c.sessione.cartellaExport = "/nessuna/cartella";
  FiltriF24 f = filtri();
  f.generaPdf = true;
  f.contribuente = f.banca1 = true;
  const std::optional<FileF24> scritti = creaF24(d.c.contesto(), f);
  ASSERT_TRUE(scritti) << d.c.interazione.voci.last().testo.toStdString();
  const QString cartellaTel = QDir(d.c.sessione.cartellaProgramma).filePath("Exports/F24");
  EXPECT_EQ(scritti->telematico, QDir(cartellaTel).filePath("F24_01234567897_2024-03.tel"));
  QFile tel(scritti->telematico);
  ASSERT_TRUE(tel.open(QIODevice::ReadOnly));
  const QByteArray contenuto = tel.readAll();
  ASSERT_FALSE(contenuto.isEmpty());
  ASSERT_EQ(contenuto.size() % 1900, 0);
  for (qsizetype i = 0; i < contenuto.size(); i += 1900) EXPECT_EQ(contenuto.mid(i + 1898, 2), "\r\n");
  ASSERT_EQ(scritti->pdf.size(), 1);
  EXPECT_EQ(QFileInfo(scritti->pdf[0]).fileName(), "F24_01234567897_2024-03.pdf");
  QProcess qpdf;
  qpdf.start("qpdf", {"--check", scritti->pdf[0]});
  qpdf.waitForFinished(30000);
  EXPECT_EQ(qpdf.exitCode(), 0) << qpdf.readAll().toStdString();
  const auto& voce = d.c.interazione.voci.last();
  EXPECT_EQ(voce.titolo, "Modulo F24");
  EXPECT_TRUE(voce.testo.contains("F24_01234567897_2024-03.tel"));
  EXPECT_TRUE(voce.testo.contains("F24_01234567897_2024-03.pdf"));
  EXPECT_TRUE(voce.testo.endsWith("\r\n\r\nSono state aperte le cartelle per recuperare i rispettivi file."))
      << voce.testo.toStdString();
  ASSERT_GE(d.c.azioni.eventi.size(), 2);
  EXPECT_EQ(d.c.azioni.eventi.mid(d.c.azioni.eventi.size() - 2),
            (QStringList{"apri " + QUrl::fromLocalFile(cartellaTel).toString(),
                         "apri " + QUrl::fromLocalFile(d.c.sessione.cartellaF24).toString()}));

  // Without "Genera PDF" the message claims no PDF; with no program to open
  // the folder, it names it and promises nothing.
  f.generaPdf = false;
  d.c.azioni.senzaProgrammi = &d.c.interazione;
  ASSERT_TRUE(creaF24(d.c.contesto(), f));
  const QString testo = d.c.interazione.voci.last().testo;
  EXPECT_FALSE(testo.contains("PDF"));
  EXPECT_FALSE(testo.contains("aperte") || testo.contains("aperta")) << testo.toStdString();
  EXPECT_TRUE(testo.endsWith("\r\n\r\nNessun programma del sistema apre questa cartella:\r\n" +
                             QDir::toNativeSeparators(cartellaTel)))
      << testo.toStdString();
}

// A club whose legal name or address is longer than the form's fields still
// gets its F24: the texts are cut to the fields.
TEST_F(F24Ritenute, UnNomeLungoNonFermaLF24DelMese) {
  const QString nome = QStringLiteral("Associazione Sportiva Dilettantistica Polisportiva Giovanile San Giuseppe");
  d.esegui("update centriSportivi set ragionesociale = ?, indirizzo = ? where id = 1",
           {nome, QStringLiteral("Via dei Santi Giovanni e Paolo Apostoli 120")});
  ricevuta(10, "100", "10", lombardia, "5", milano);
  const std::optional<FileF24> scritti = creaF24(d.c.contesto(), filtri());
  ASSERT_TRUE(scritti) << d.c.interazione.voci.last().testo.toStdString();
  QFile tel(scritti->telematico);
  ASSERT_TRUE(tel.open(QIODevice::ReadOnly));
  const QByteArray contenuto = tel.readAll();
  EXPECT_EQ(contenuto.mid(215, 60), nome.toUpper().left(60).toLatin1());
  EXPECT_EQ(contenuto.mid(1900 + 517, 55), nome.toUpper().left(55).toLatin1());
  EXPECT_EQ(contenuto.mid(1900 + 334, 35), QByteArray("VIA DEI SANTI GIOVANNI E PAOLO APOS"));
}
