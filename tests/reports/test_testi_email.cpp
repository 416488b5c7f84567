// The texts of the documents' mail: defaults, merging, and the editor's
// saving (one write, apostrophes kept, long subjects refused).
#include <gtest/gtest.h>

#include "contesto_di_prova.h"
#include "testi_email.h"

using namespace brivanto;

namespace {

struct Testi : test::DatiAperti {
  Testi() : test::DatiAperti(QDateTime(QDate(2026, 12, 14), QTime(9, 30))) {}
  QString salvati() { return righe("select tipo || '|' || oggetto || '|' || testo from ModelliEmail order by id"); }
};

const CampiUnioneEmail mario{QStringLiteral("Mario"), QStringLiteral("Rossi"), QStringLiteral("Marzo 2025"),
                             QStringLiteral("Polisportiva Nord"), QString()};

}  // namespace

TEST(TestiEmail, UnioneDeiCampi) {
  const QString predefiniti = testiEmailPredefiniti(u'R');
  const TestiEmail r = unisciCampi({predefiniti.section(u'|', 0, 0), predefiniti.section(u'|', 1)}, mario);
  EXPECT_EQ(r.oggetto, QStringLiteral("Ricevuta di MARZO 2025"));
  EXPECT_TRUE(r.testo.startsWith(QStringLiteral("Gentile MARIO ROSSI, \r\nsi invia in allegato la ricevuta relativa "
                                                "al mese di MARZO 2025.\r\n")));
  EXPECT_TRUE(r.testo.endsWith(QStringLiteral("PDF. \r\n\r\nCordiali saluti,\r\nPolisportiva Nord")));
  const struct {
    const char* testo;
    const char* atteso;
  } casi[] = {
      {"\\\\MESE\\\\ \\\\ANNO\\\\ e \\\\MESE\\\\\\\\ANNO\\\\", "MARZO 2025 e "},
      {"\\\\nome\\\\ \\NOME\\ \\\\NOME\\\\", "\\\\nome\\\\ \\NOME\\ MARIO"},
      {"\\\\COLLABORATORE\\\\", ""},
  };
  for (const auto& c : casi)
    EXPECT_EQ(unisciCampi({QString::fromUtf8(c.testo), {}}, mario).oggetto, QString::fromUtf8(c.atteso)) << c.testo;
  EXPECT_EQ(testiEmailPredefiniti(u'X'), QString());
}

TEST(TestiEmail, ITokenDiOgniTipo) {
  const QString cu = testiEmailPredefiniti(u'U');
  EXPECT_TRUE(cu.startsWith(QStringLiteral("Certificazione Unica|Gentile \\\\COLLABORATORE\\\\, \r\n")));
  EXPECT_TRUE(cu.contains(QStringLiteral("confermare l’avvenuta ricezione")));
  for (const char* t : {"\\\\NOME\\\\", "\\\\COGNOME\\\\", "\\\\PERIODO\\\\", "\\\\CENTRO\\\\"})
    EXPECT_FALSE(cu.contains(QString::fromLatin1(t))) << t;
  for (QChar tipo : {u'R', u'C', u'V'}) EXPECT_FALSE(testiEmailPredefiniti(tipo).contains(QStringLiteral("COLLABORATORE")));
  EXPECT_TRUE(testiEmailPredefiniti(u'V').startsWith(QStringLiteral("Cedolino di \\\\PERIODO\\\\|")));
  EXPECT_TRUE(testiEmailPredefiniti(u'C').startsWith(QStringLiteral("BOZZA del cedolino di \\\\PERIODO\\\\|")));
}

TEST(TestiEmail, CampiUnioneDelloEditor) {
  Testi t;
  const Elenco r = TestoEmail(t.c.contesto(), u'R').campiUnione();
  ASSERT_EQ(r.voci.size(), 5);
  EXPECT_EQ(r.voci[3].testo, QStringLiteral("Periodo di riferimento"));
  EXPECT_EQ(TestoEmail(t.c.contesto(), u'R').campoUnione(r.voci[3].dato), QStringLiteral("\\\\PERIODO\\\\"));
  const Elenco u = TestoEmail(t.c.contesto(), u'U').campiUnione();
  ASSERT_EQ(u.voci.size(), 2);
  EXPECT_EQ(u.voci[1].testo, QStringLiteral("Collaboratore"));
  const auto [testo, cursore] = TestoEmail::inserisciCampo(QStringLiteral("mese di"), 5, QStringLiteral("\\\\PERIODO\\\\"));
  EXPECT_EQ(testo, QStringLiteral("mese \\\\PERIODO\\\\ di"));
  EXPECT_EQ(cursore, 17);
}

TEST(TestiEmail, LaPrimaChiusuraSalvaIPredefinitiPoiLeModificheSiPerdono) {
  Testi t;
  {
    TestoEmail e(t.c.contesto(), u'R');
    EXPECT_TRUE(e.predefiniti());
    EXPECT_TRUE(e.chiudi(e.testi()));
  }
  EXPECT_TRUE(t.salvati().startsWith(QStringLiteral("R|Ricevuta di \\\\PERIODO\\\\|Gentile")));
  TestoEmail e(t.c.contesto(), u'R');
  EXPECT_FALSE(e.predefiniti());
  EXPECT_TRUE(e.chiudi({QStringLiteral("altro"), QStringLiteral("altro")}));
  EXPECT_TRUE(t.salvati().startsWith(QStringLiteral("R|Ricevuta di")));
  t.c.interazione.risposte = {false};
  EXPECT_FALSE(e.salva({QStringLiteral("altro"), QStringLiteral("altro")}));
  EXPECT_TRUE(t.salvati().startsWith(QStringLiteral("R|Ricevuta di")));
  EXPECT_TRUE(t.c.interazione.voci.last().noPredefinito);
}

TEST(TestiEmail, ApostrofiConservatiEOggettoTroppoLungoRifiutato) {
  Testi t;
  TestoEmail e(t.c.contesto(), u'V');
  EXPECT_FALSE(e.salva({QString(180, u'x'), QStringLiteral("corpo")}));
  EXPECT_EQ(t.salvati(), QString());
  EXPECT_TRUE(t.c.interazione.voci.last().testo.contains(QStringLiteral("150")));
  EXPECT_TRUE(e.salva({QStringLiteral("Cedolino dell'anno"), QStringLiteral("L'allegato")}));
  EXPECT_EQ(t.salvati(), QStringLiteral("V|Cedolino dell'anno|L'allegato"));
  t.c.interazione.risposte = {true};
  EXPECT_TRUE(TestoEmail(t.c.contesto(), u'V').salva({QStringLiteral("Nuovo"), QStringLiteral("Corpo")}));
  EXPECT_EQ(t.salvati(), QStringLiteral("V|Nuovo|Corpo"));
  // A row an older release stored with backticks goes out with apostrophes.
  t.esegui(QStringLiteral("update ModelliEmail set oggetto = 'Cedolino dell`anno  '"));
  EXPECT_EQ(testiDelTipo(t.c.db, u'V').oggetto, QStringLiteral("Cedolino dell'anno"));
}
