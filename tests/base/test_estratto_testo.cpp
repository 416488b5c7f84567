#include <gtest/gtest.h>

#include "estratto_testo.h"

using namespace brivanto;

// What a message quotes of a text from outside: a few dozen characters
// around the place, whatever the text's length.
TEST(EstrattoTesto, PochiCaratteriAttornoAlPunto) {
  const QString lunga = QString(1000000, u'a') + QStringLiteral("<x>") + QString(1000000, u'b');
  const struct {
    const char* nome;
    QString testo;
    qsizetype posizione;
    QString atteso;
  } casi[] = {
      {"breve, intera", QStringLiteral("riga\r\ncon\ttab"), 3, QStringLiteral("riga  con tab")},
      {"vuota", QString(), 5, QString()},
      {"lunga, dall'inizio", lunga, 0, QString(60, u'a') + QStringLiteral("...")},
      {"lunga, nel mezzo", lunga, 1000000,
       QStringLiteral("...") + QString(20, u'a') + QStringLiteral("<x>") + QString(37, u'b') + QStringLiteral("...")},
      {"lunga, oltre la fine", lunga, 5000000, QStringLiteral("...") + QString(60, u'b')},
      {"segni nascosti", QStringLiteral("a\u202Eb\u2028c"), 0, QStringLiteral("a b c")},
  };
  for (const auto& c : casi) EXPECT_EQ(estrattoTesto(c.testo, c.posizione), c.atteso) << c.nome;
  EXPECT_EQ(estrattoTesto(lunga, 0, 5), QStringLiteral("aaaaa..."));
}

// A character outside the basic plane is never cut in half at either end.
TEST(EstrattoTesto, NonSpezzaUnCarattereInDue) {
  QString faccine;
  for (int i = 0; i < 100; ++i) faccine += QString::fromUtf8("\xF0\x9F\x98\x80");
  for (const qsizetype posizione : {0, 1, 2, 51, 100, 199}) {
    const QString e = estrattoTesto(faccine, posizione, 9);
    QString senzaPuntini = e;
    senzaPuntini.remove(QStringLiteral("..."));
    EXPECT_TRUE(senzaPuntini.size() % 2 == 0 && !senzaPuntini.isEmpty() && senzaPuntini.front().isHighSurrogate() &&
                senzaPuntini.back().isLowSurrogate())
        << posizione << ": " << e.toStdString();
  }
}
