#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "cp1252.h"
#include "cu_dati_prova.h"
#include "cu_lettere.h"
#include "impostazioni.h"
#include "sessione.h"
#include "valori_prova.h"

using namespace brivanto;
using namespace brivanto::test;

namespace {

class LettereCU : public ::testing::Test {
 protected:
  void SetUp() override {
    club.d.c.sessione.cartellaCU = club.export_.filePath("DocCU");
    rossi = club.collaboratore("Mario", "Rossi", "RSSMRA80A01H501U");
    verdi = club.collaboratore("Maria", "<Verdi & C> dell`Orto", "VRDMRA80A41H501U");
  }
  // A live receipt of the collaborator's contract, paid on `pagata`, of
  // reference year `annoRif`.
  void ricevuta(qint64 idDip, const char* pagata, int annoRif, const char* lordo, const char* addreg = "0",
                const QString& listaReg = {}) {
    club.d.esegui("insert into ricevute (idContratto, idDip, dataPag, annoRif, totCompenso, imponibile, irpef, addreg, "
                  "netto, list_addreg) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  {idDip * 10, idDip, QString::fromLatin1(pagata), annoRif, euro(lordo).valoreSQL(),
                   euro(lordo).valoreSQL(), euro("10").valoreSQL(), euro(addreg).valoreSQL(),
                   (euro(lordo) - euro("10") - euro(addreg)).valoreSQL(), listaReg});
  }
  std::optional<QString> stampa(int anno, qint64 idDip = -1) {
    return stampaCertificazioni(club.d.c.contesto(), {1, 2}, anno, idDip, QDate(2020, 3, 10));
  }
  QString leggi(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? daCp1252(f.readAll()) : QString();
  }
  QStringList documenti() const { return QDir(club.d.c.sessione.cartellaCU).entryList(QDir::Files); }

  ClubCU club;
  qint64 rossi = 0, verdi = 0;
};

}  // namespace

// Two collaborators: two letters with one page break between them, the
// year's thresholds, each one's own rates, data escaped, the document
// opened.
TEST_F(LettereCU, DueLettereConSoglieAliquoteEDatiProtetti) {
  ricevuta(rossi, "2019-05-31", 2019, "12.000", "12,3", "1,23%;");
  ricevuta(rossi, "2019-06-30", 2019, "1.000", "17,3", "1,73%;1,23%;");
  ricevuta(verdi, "2019-07-31", 2019, "500");
  ricevuta(verdi, "2018-07-31", 2018, "700");
  const std::optional<QString> percorso = stampa(2019);
  ASSERT_TRUE(percorso);
  EXPECT_TRUE(QFileInfo(*percorso).fileName().startsWith("Certificazione_10mar2020-"));
  EXPECT_TRUE(percorso->endsWith(".HTML"));
  const QString t = leggi(*percorso);
  EXPECT_TRUE(t.startsWith("<html><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
      "<title>Stampa certificazione 2019</title>"));
  EXPECT_EQ(t.count("RIEPILOGO ANNUALE"), 2);
  EXPECT_EQ(t.count("<div class='page'>&nbsp;</div>"), 1);
  EXPECT_EQ(t.count("annui e fino a € 30.658,28)"), 2);
  EXPECT_TRUE(t.contains("superiori a € 10.000,00 annui"));
  // The stored backtick is written as the apostrophe it stands for.
  EXPECT_TRUE(t.contains("<b>&lt;Verdi &amp; C&gt; dell&#39;Orto Maria</b>") ||
              t.contains("<b>&lt;Verdi &amp; C&gt; dell'Orto Maria</b>")) << t.toStdString();
  EXPECT_FALSE(t.contains("<Verdi"));
  EXPECT_FALSE(t.contains(u'`'));
  // Rossi's letter comes second (by surname) with his sums and rates.
  const QString lettera = t.mid(t.indexOf("<div class='page'>"));
  EXPECT_TRUE(lettera.contains("13.000,00"));
  EXPECT_TRUE(lettera.contains("29,60"));
  EXPECT_TRUE(lettera.contains("Addizionale regionale (1,23 - 1,73%)"));
  EXPECT_TRUE(lettera.contains("Ritenuta a titolo d'imposta (23,00%)"));
  EXPECT_TRUE(t.left(t.indexOf("<div class='page'>")).contains("Addizionale regionale (0,00%)"));
  EXPECT_TRUE(t.contains("A.S.D. Aurora</b> con sede in Roma (RM), Via Appia 1 00185 - Codice Fiscale 01234567897"));
  EXPECT_TRUE(t.contains("Roma (RM) lì, 10 marzo 2020"));
  EXPECT_FALSE(t.contains("1.200,00")) << "the receipt of 2018 does not count";
  EXPECT_EQ(club.d.c.azioni.eventi.last(), "apri " + QUrl::fromLocalFile(*percorso).toString());
}

// The title and the thresholds follow the year; the Word format uses its
// own page break and extension; one collaborator prints alone.
TEST_F(LettereCU, TitoloSoglieEFormatoDOC) {
  ricevuta(rossi, "2014-05-31", 2014, "100");
  ricevuta(verdi, "2014-05-31", 2014, "100");
  ricevuta(rossi, "2017-05-31", 2017, "100");
  club.d.c.impostazioni.opzExtL = "DOC";
  const auto vecchia = stampa(2014);
  ASSERT_TRUE(vecchia);
  EXPECT_TRUE(vecchia->endsWith(".DOC"));
  const QString t = leggi(*vecchia);
  EXPECT_EQ(t.count("C E R T I F I C A Z I O N E"), 2);
  EXPECT_EQ(t.count("<br clear=all style='page-break-before:always;page-break-inside: avoid;'>"), 1);
  const auto d2017 = stampa(2017, rossi);
  ASSERT_TRUE(d2017);
  const QString t2017 = leggi(*d2017);
  EXPECT_TRUE(t2017.contains("superiori a € 7.500,00 annui e fino a € 28.158,28)"));
  EXPECT_EQ(t2017.count("RIEPILOGO ANNUALE"), 1);
}

// By reference year (OPZ_CALCOLO 1) a receipt of 2018 paid in January 2019
// counts for 2018; otherwise for 2019.
TEST_F(LettereCU, AnnoDiRiferimentoODiPagamento) {
  ricevuta(rossi, "2019-01-15", 2018, "321");
  club.d.c.impostazioni.opzCalcolo = 1;
  ASSERT_TRUE(stampa(2018));
  club.d.c.impostazioni.opzCalcolo = 0;
  EXPECT_FALSE(stampa(2018));
  const auto p = stampa(2019);
  ASSERT_TRUE(p);
  EXPECT_TRUE(leggi(*p).contains("321,00"));
}

// A year without receipts says so and leaves no file behind.
TEST_F(LettereCU, SenzaRicevuteNessunFile) {
  EXPECT_FALSE(stampa(2019));
  EXPECT_EQ(club.d.c.interazione.voci.last().testo,
            QStringLiteral("Nessuna lettera di certificazione da stampare per l'anno selezionato."));
  EXPECT_TRUE(documenti().isEmpty());
}
