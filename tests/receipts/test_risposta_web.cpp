#include <gtest/gtest.h>

#include "risposta_web.h"

using namespace brivanto;

TEST(RispostaWEB, Cornice) {
  const struct {
    const char* corpo;
    EsitoWEB esito;
    const char* payload;
  } casi[] = {
      {"START|OK|12|Centro registrato|END", EsitoWEB::incorniciata, "OK|12|Centro registrato"},
      {"START|3|Nicolo\u0300|Forli\u0300|END", EsitoWEB::incorniciata, "3|Nicolò|Forlì"},
      {"xxSTART|OK|12|a|END", EsitoWEB::incorniciata, "T|OK|12|a"},
      {"START|OK|1|nota con END dentro|END", EsitoWEB::incorniciata, "OK|1|nota con END dentro"},
      {"START|OK|1|a|END\r\n", EsitoWEB::incorniciata, "OK|1|a"},
      {"START||END", EsitoWEB::incorniciata, ""},
      {"mysql_connect(): too many START|OK|1|a|END", EsitoWEB::occupato, ""},
      {"<h1>404 - Not Found</h1>", EsitoWEB::nonIncorniciata, ""},
      {"START|solo inizio", EsitoWEB::nonIncorniciata, ""},
      {"", EsitoWEB::nonIncorniciata, ""},
  };
  for (const auto& c : casi) {
    const RispostaWEB r = rispostaWEB(QString::fromUtf8(c.corpo));
    EXPECT_EQ(r.esito, c.esito) << c.corpo;
    EXPECT_EQ(r.payload, QString::fromUtf8(c.payload)) << c.corpo;
  }
}

TEST(RispostaWEB, RecordMultipli) {
  const auto r = recordMultipli("|1|a|b*2|c\r\n|d*");
  ASSERT_EQ(r.size(), 2);
  EXPECT_EQ(r[0], QStringList({"1", "a", "b"}));
  EXPECT_EQ(r[1], QStringList({"2", "c", "d"}));
  EXPECT_TRUE(recordMultipli("|").isEmpty());
  EXPECT_TRUE(recordMultipli("1|a|b").isEmpty());
}

TEST(RispostaWEB, CellulareEQualifica) {
  EXPECT_EQ(cellulareWEB("+39 3331234567"), " 3331234567");
  EXPECT_EQ(cellulareWEB("00393331234567"), "3331234567");
  EXPECT_EQ(cellulareWEB("3331234567"), "3331234567");
  EXPECT_EQ(qualificaWEB("[] Istruttore nuoto "), "Istruttore nuoto");
  EXPECT_EQ(qualificaWEB("Allenatore [] senior"), "Allenatore senior");
}
