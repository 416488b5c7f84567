// The editor of the mail's texts: its merge fields and its saving (one
// write, apostrophes kept, long subjects refused).
#include <gtest/gtest.h>

#include "contesto_di_prova.h"
#include "testo_email.h"

using namespace brivanto;

namespace {

// Each test builds its own, so it starts with no saved texts, and `salvati` is empty until a write
// succeeds. It lists every row, so a save that added a second one instead of replacing the first
// would show.
struct Testi : test::DatiAperti {
  Testi() : test::DatiAperti(QDateTime(QDate(2026, 12, 14), QTime(9, 30))) {}
  QString salvati() { return righe("select tipo || '|' || oggetto || '|' || testo from ModelliEmail order by id"); }
};

}  // namespace

TEST(TestiEmail, CampiUnioneDelloEditor) {
  Testi t;
  const Elenco r = TestoEmail(t.c.contesto(), u'R').campiUnione();
  ASSERT_EQ(r.voci.size(), 5);
  EXPECT_EQ(r.voci[3].testo, QStringLiteral("Periodo di riferimento"));
  // The list's `dato` is only a key: `campoUnione` turns it into the token to insert.
  EXPECT_EQ(TestoEmail(t.c.contesto(), u'R').campoUnione(r.voci[3].dato), QStringLiteral("\\\\PERIODO\\\\"));
  const Elenco u = TestoEmail(t.c.contesto(), u'U').campiUnione();
  ASSERT_EQ(u.voci.size(), 2);
  EXPECT_EQ(u.voci[1].testo, QStringLiteral("Collaboratore"));
  // The token is 11 characters long and gets a space after it, as "di" follows directly. The
  // cursor ends past both: 5 + 11 + 1 = 17.
  const auto [testo, cursore] = TestoEmail::inserisciCampo(QStringLiteral("mese di"), 5, QStringLiteral("\\\\PERIODO\\\\"));
  EXPECT_EQ(testo, QStringLiteral("mese \\\\PERIODO\\\\ di"));
  EXPECT_EQ(cursore, 17);
}

TEST(TestiEmail, LaPrimaChiusuraSalvaIPredefinitiPoiLeModificheSiPerdono) {
  Testi t;
  {
    // With no row stored, closing writes the texts even though they are the untouched defaults.
    TestoEmail e(t.c.contesto(), u'R');
    EXPECT_TRUE(e.predefiniti());
    EXPECT_TRUE(e.chiudi(e.testi()));
  }
  EXPECT_TRUE(t.salvati().startsWith(QStringLiteral("R|Ricevuta di \\\\PERIODO\\\\|Gentile")));
  TestoEmail e(t.c.contesto(), u'R');
  EXPECT_FALSE(e.predefiniti());
  // Now that a row exists, closing succeeds but drops the edited texts; only `salva` can replace
  // them.
  EXPECT_TRUE(e.chiudi({QStringLiteral("altro"), QStringLiteral("altro")}));
  EXPECT_TRUE(t.salvati().startsWith(QStringLiteral("R|Ricevuta di")));
  // This answers No to the question `salva` asks before replacing the row: it returns false and
  // the stored texts stay. The question must also have No as its default button.
  t.c.interazione.risposte = {false};
  EXPECT_FALSE(e.salva({QStringLiteral("altro"), QStringLiteral("altro")}));
  EXPECT_TRUE(t.salvati().startsWith(QStringLiteral("R|Ricevuta di")));
  EXPECT_TRUE(t.c.interazione.voci.last().noPredefinito);
}

TEST(TestiEmail, ApostrofiConservatiEOggettoTroppoLungoRifiutato) {
  Testi t;
  TestoEmail e(t.c.contesto(), u'V');
  // The subject has 180 characters against a limit of 150, which the message names; nothing is
  // written, not even a shortened subject.
  EXPECT_FALSE(e.salva({QString(180, u'x'), QStringLiteral("corpo")}));
  EXPECT_EQ(t.salvati(), QString());
  EXPECT_TRUE(t.c.interazione.voci.last().testo.contains(QStringLiteral("150")));
  EXPECT_TRUE(e.salva({QStringLiteral("Cedolino dell'anno"), QStringLiteral("L'allegato")}));
  EXPECT_EQ(t.salvati(), QStringLiteral("V|Cedolino dell'anno|L'allegato"));
  // The Yes is for replacing the row just saved, which must leave one row and not two.
  t.c.interazione.risposte = {true};
  EXPECT_TRUE(TestoEmail(t.c.contesto(), u'V').salva({QStringLiteral("Nuovo"), QStringLiteral("Corpo")}));
  EXPECT_EQ(t.salvati(), QStringLiteral("V|Nuovo|Corpo"));
  // A row an older release stored with backticks goes out with apostrophes.
  t.esegui(QStringLiteral("update ModelliEmail set oggetto = 'Cedolino dell`anno  '"));
  // The two trailing spaces of the stored subject are dropped on reading as well.
  EXPECT_EQ(testiDelTipo(t.c.db, u'V').oggetto, QStringLiteral("Cedolino dell'anno"));
}
