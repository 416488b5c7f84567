#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "cartella_dati.h"
#include "certificazioni.h"
#include "contesto_di_prova.h"
#include "cu_dati_prova.h"
#include "cu_esportazioni.h"
#include "cu_prova.h"
#include "dati_demo.h"

using namespace brivanto;
using namespace brivanto::test;

// The demo club's last whole year as a telematic file: every record 1,900 bytes, one
// record D and one H per recipient, and the Z record counting them.
TEST(CertificazioniDemo, IlFileTelematicoDellAnnoDemo) {
  QTemporaryDir cartella;
  ASSERT_TRUE(demo::generaDatiDemo(cartella.path(), demo::Dimensioni{40, 120}, QDate(2026, 12, 14)));
  ContestoDiProva c(cartella.path(), 1, QStringLiteral("PC"), QDateTime(QDate(2027, 2, 20), QTime(9, 0)));
  ASSERT_TRUE(c.db.apri(cartella.filePath(nomeFileDatabase)));
  c.sessione.cartellaExport = cartella.filePath(QStringLiteral("Exports"));
  // The demo centres leave the legal representative blank: completed here
  // as the screen's message asks.
  ASSERT_TRUE(c.db.strSQL3.esegui(QStringLiteral("update centriSportivi set Rappr_nome = 'Anna', Rappr_cognome = "
                                                 "'Bianchi', cfRappresentante = 'BNCNNA70A41H501P', ateco = '93.12.00'")));
  SchedeRegistrate schede;
  Certificazioni cu(c.contesto(), schede);
  cu.caricaAgenti();
  ASSERT_FALSE(cu.agenti().isEmpty());
  SceltaCU s;
  s.anno = 2025;
  s.agente = 0;
  s.tipoExport = formatoCU::telematico;
  s.conferma = true;
  s.dataTrasmissione = QStringLiteral("20/02/2027");
  cu.creaFileEsportazione(s, {});
  ASSERT_FALSE(c.interazione.voci.isEmpty());
  ASSERT_TRUE(c.interazione.voci.last().testo.startsWith(QStringLiteral("Esportazione effettuata con successo!")))
      << c.interazione.voci.last().testo.toStdString();
  const QString percorso = QDir(c.sessione.cartellaExport)
                               .filePath(QStringLiteral("CU/") + LavoroTelematicoCU::nomeFileTelematico(
                                                                     2025, cu.agenti()[0].codiceFiscale));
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
}
