// The texts of the documents' mail: defaults and merging.
#include <gtest/gtest.h>

#include "testi_email.h"

using namespace brivanto;

namespace {

// The period is in mixed case because merging turns it to capitals, while the centre's name keeps
// its own. The last field is left empty, so its token must vanish from the text.
const CampiUnioneEmail mario{QStringLiteral("Mario"), QStringLiteral("Rossi"), QStringLiteral("Marzo 2025"),
                             QStringLiteral("Polisportiva Nord"), QString()};

}  // namespace

TEST(TestiEmail, UnioneDeiCampi) {
  const QString predefiniti = testiEmailPredefiniti(u'R');
  // Subject and text are split at the first bar only: `section(u'|', 1)` takes all that follows,
  // so further bars would stay in the text.
  const TestiEmail r = unisciCampi({predefiniti.section(u'|', 0, 0), predefiniti.section(u'|', 1)}, mario);
  EXPECT_EQ(r.oggetto, QStringLiteral("Ricevuta di MARZO 2025"));
  EXPECT_TRUE(r.testo.startsWith(QStringLiteral("Gentile MARIO ROSSI, \r\nsi invia in allegato la ricevuta relativa "
                                                "al mese di MARZO 2025.\r\n")));
  EXPECT_TRUE(r.testo.endsWith(QStringLiteral("PDF. \r\n\r\nCordiali saluti,\r\nPolisportiva Nord")));
  // In these literals four backslashes stand for two. The first case shows that the month and year
  // tokens joined by a space become the whole period, and that without the space they leave
  // nothing. The second shows that a token needs capitals and double backslashes.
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
  // A type without defaults gives an empty string.
  EXPECT_EQ(testiEmailPredefiniti(u'X'), QString());
}

TEST(TestiEmail, ITokenDiOgniTipo) {
  const QString cu = testiEmailPredefiniti(u'U');
  EXPECT_TRUE(cu.startsWith(QStringLiteral("Certificazione Unica|Gentile \\\\COLLABORATORE\\\\, \r\n")));
  EXPECT_TRUE(cu.contains(QStringLiteral("confermare l’avvenuta ricezione")));
  // The type U greets with the single collaborator token; the other types, checked below, never
  // use it.
  for (const char* t : {"\\\\NOME\\\\", "\\\\COGNOME\\\\", "\\\\PERIODO\\\\", "\\\\CENTRO\\\\"})
    EXPECT_FALSE(cu.contains(QString::fromLatin1(t))) << t;
  for (QChar tipo : {u'R', u'C', u'V'}) EXPECT_FALSE(testiEmailPredefiniti(tipo).contains(QStringLiteral("COLLABORATORE")));
  EXPECT_TRUE(testiEmailPredefiniti(u'V').startsWith(QStringLiteral("Cedolino di \\\\PERIODO\\\\|")));
  EXPECT_TRUE(testiEmailPredefiniti(u'C').startsWith(QStringLiteral("BOZZA del cedolino di \\\\PERIODO\\\\|")));
}
