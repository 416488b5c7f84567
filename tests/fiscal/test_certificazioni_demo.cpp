#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "cartella_dati.h"
#include "certificazioni.h"
#include "contesto_di_prova.h"
#include "cu_dati_prova.h"
#include "cu_esportazioni.h"
#include "cu_kscu.h"
#include "cu_lettere.h"
#include "cu_prova.h"
#include "dati_demo.h"
#include "cp1252.h"

using namespace brivanto;
using namespace brivanto::test;

namespace {

// The small demo data folder on 20 February 2027, as it is made: its
// centres complete enough for the year end at the first try.
struct CertificazioniDemo : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(demo::generaDatiDemo(cartella.path(), demo::Dimensioni{40, 120}, QDate(2026, 12, 14)));
    ASSERT_TRUE(c.db.apri(cartella.filePath(nomeFileDatabase)));
    c.sessione.cartellaExport = cartella.filePath(QStringLiteral("Exports"));
    c.sessione.cartellaCU = cartella.filePath(QStringLiteral("Documenti/CU"));
    c.sessione.cartellaDistribuiti = QStringLiteral(MODELLI_STAMPA);
    cu.caricaAgenti();
    ASSERT_FALSE(cu.agenti().isEmpty());
  }

  // The telematic file of the tax year for the first agent: its path once
  // the export says it succeeded.
  QString telematico(int anno, const QString& dataTrasmissione) {
    SceltaCU s;
    s.anno = anno;
    s.agente = 0;
    s.tipoExport = formatoCU::telematico;
    s.conferma = true;
    s.dataTrasmissione = dataTrasmissione;
    cu.creaFileEsportazione(s, {});
    EXPECT_FALSE(c.interazione.voci.isEmpty());
    if (c.interazione.voci.isEmpty()) return {};
    EXPECT_TRUE(c.interazione.voci.last().testo.startsWith(QStringLiteral("Esportazione effettuata con successo!")))
        << c.interazione.voci.last().testo.toStdString();
    return QDir(c.sessione.cartellaExport)
        .filePath(QStringLiteral("CU/") + LavoroTelematicoCU::nomeFileTelematico(anno, cu.agenti()[0].codiceFiscale));
  }

  QTemporaryDir cartella;
  ContestoDiProva c{cartella.path(), 1, QStringLiteral("PC"), QDateTime(QDate(2027, 2, 20), QTime(9, 0))};
  SchedeRegistrate schede;
  Certificazioni cu{c.contesto(), schede};
};

}  // namespace

// The demo club's last whole year as a telematic file: every record 1,900 bytes, one
// record D and one H per recipient, and the Z record counting them.
TEST_F(CertificazioniDemo, IlFileTelematicoDellAnnoDemo) {
  const QString percorso = telematico(2025, QStringLiteral("20/02/2027"));
  const QByteArray file = contenuto(percorso);
  ASSERT_FALSE(file.isEmpty());
  EXPECT_EQ(file.size() % 1900, 0);
  const QByteArrayList record = recordDelFile(percorso);
  for (const QByteArray& r : record) EXPECT_EQ(r.size(), 1898);
  const qsizetype d = std::count_if(record.cbegin(), record.cend(), [](const QByteArray& r) { return r.startsWith('D'); });
  const qsizetype h = std::count_if(record.cbegin(), record.cend(), [](const QByteArray& r) { return r.startsWith('H'); });
  ASSERT_GT(d, 0);
  EXPECT_EQ(d, h);
  EXPECT_EQ(record.size(), 3 + d + h);
  const QByteArray conteggio = QByteArray::number(d).rightJustified(9, '0');
  EXPECT_EQ(record.back().mid(33, 9), conteggio);
  EXPECT_EQ(record.back().mid(51, 9), conteggio);
  EXPECT_TRUE(schede.collaboratori.isEmpty());
  EXPECT_TRUE(schede.centri.isEmpty());
  ASSERT_EQ(c.interazione.voci.size(), 1) << "the export said nothing but its outcome";
}

// The demo's year 2019, a tax year of the telematic CU: its file holds the
// recipients paid that year with the tax withheld from those past the
// threshold, prints as forms over the shipped template of model year 2020,
// and its summary letters are written.
TEST_F(CertificazioniDemo, IlDuemiladiciannoveDellaDemo) {
  const auto formati = cu.formati(2019);
  ASSERT_TRUE(std::any_of(formati.cbegin(), formati.cend(),
                          [](const FormatoCU& f) { return f.tipo == formatoCU::telematico; }));
  const QString percorso = telematico(2019, QStringLiteral("20/02/2020"));
  const QByteArrayList record = recordDelFile(percorso);
  const qsizetype h = std::count_if(record.cbegin(), record.cend(), [](const QByteArray& r) { return r.startsWith('H'); });
  EXPECT_GE(h, 10) << "every third of the 40 collaborators was paid in 2019";
  EXPECT_TRUE(record.front().contains("CUR20"));
  ksCU letta;
  const Esito<QString> annoModello = letta.ImportTelematico(percorso);
  ASSERT_TRUE(annoModello);
  ASSERT_EQ(*annoModello, QStringLiteral("2020"));
  ASSERT_EQ(qsizetype(letta.percettori().size()), h);
  const auto trattenuti = std::count_if(letta.percettori().cbegin(), letta.percettori().cend(), [](const auto& p) {
    return p.certificazione.ritenuteImposta > Money() && p.certificazione.lordo > Money::daEuro(10000);
  });
  EXPECT_GT(trattenuti, 0) << "those past the exempt threshold had the tax withheld";

  cu.creaPdfCU(percorso, false, {});
  ASSERT_TRUE(c.interazione.voci.last().testo.startsWith(QStringLiteral("Il PDF della Certificazione UNICA")))
      << c.interazione.voci.last().testo.toStdString();
  const QString pdf = QDir(c.sessione.cartellaCU).filePath(cu.agenti()[0].codiceFiscale + QStringLiteral("_CU_2020.pdf"));
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-l"), QStringLiteral("2"),
                                                pdf, QStringLiteral("-")});
  ASSERT_TRUE(pdftotext.waitForFinished(30000));
  const QString testo = QString::fromUtf8(pdftotext.readAllStandardOutput());
  EXPECT_TRUE(testo.contains(QStringLiteral("CERTIFICAZIONE UNICA 2020"))) << testo.toStdString();
  EXPECT_TRUE(testo.contains(QStringLiteral("4 ammontare lordo corrisposto"))) << testo.toStdString();
  EXPECT_TRUE(testo.contains(letta.percettori()[0].anagrafica.codiceFiscale)) << testo.toStdString();

  const std::optional<QString> lettere = stampaCertificazioni(c.contesto(), cu.agenti()[0].idCentri, 2019, 0,
                                                              QDate(2020, 3, 10));
  ASSERT_TRUE(lettere);
  QFile documento(*lettere);
  ASSERT_TRUE(documento.open(QIODevice::ReadOnly));
  const QString html = daCp1252(documento.readAll());
  EXPECT_TRUE(html.contains(QStringLiteral("2019"))) << lettere->toStdString();
  EXPECT_TRUE(html.contains(letta.percettori()[0].anagrafica.cognome, Qt::CaseInsensitive));
}
