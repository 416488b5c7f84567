#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <algorithm>
#include <limits>

#include "funzioni_testo.h"
#include "valori_prova.h"

using namespace brivanto;
using test::euro;

namespace {

struct Caso {
  QString ingresso;
  QString atteso;
};

void verifica(const char* nome, QString (*funzione)(const QString&), std::initializer_list<Caso> casi) {
  for (const Caso& c : casi)
    EXPECT_EQ(funzione(c.ingresso), c.atteso) << nome << "(\"" << c.ingresso.toStdString() << "\")";
}


}  // namespace

TEST(FunzioniTesto, Importi) {
  verifica("formatEuro", [](const QString& t) { return formatEuro(t); },
           {{"1234,5", "1.234,50"}, {"", "0,00"}, {"  ", "0,00"}, {"-0,004", "0,00"}, {"1.000.000", "1.000.000,00"},
            {"abc", "abc"}});
}

TEST(FunzioniTesto, PuliziaDeiTesti) {
  verifica("pulisciTesto", pulisciTesto,
           {{"  ", ""}, {" l'ora ", "l`ora"}, {"a\r\nb", "a b"}, {"a   b", "a  b"}, {"a    b", "a  b"},
            {QString::fromUtf8(" Nicolo\u0300 "), QString::fromUtf8("Nicolò")}});
  // A letter and its combining accent, as pasted text comes, become the
  // accented letter typed whole; a mark no letter takes stays.
  verifica("testoComposto", testoComposto,
           {{QString::fromUtf8("Nicolo\u0300 Forli\u0300 E\u0301"), QString::fromUtf8("Nicolò Forlì É")},
            {QString::fromUtf8("Ao\u030Ast"), QString::fromUtf8("Ao\u030Ast")}});
  verifica("testoSalvato", [](const QString& t) { return testoSalvato(t); },
           {{QString::fromUtf8("D'Anto\u0300"), QString::fromUtf8("D`Antò")}});
  verifica("normalizzaApici", [](const QString& t) { return normalizzaApici(t); },
           {{"perche' l`ora", "perchè l`ora"}, {"E' PERO'", "È PERÒ"}, {"l'anno", "l`anno"}});
  verifica("pulisciCodice", [](const QString& t) { return pulisciCodice(t); },
           {{"12/34-5 6.7*8", "12345678"}, {QString(), ""}});
  verifica("pulisciCampoCSV", [](const QString& t) { return pulisciCampoCSV(t); },
           {{"a;b\r\nc", "abc"}, {"a\n\rb", "ab"}, {"a\n\r\nb", "a\nb"}, {"a\nb", "a\nb"}});
  verifica("soloAlfanumerici", soloAlfanumerici, {{"Però-12 è_x", "Per12x"}});
  verifica("testoDaHex", testoDaHex, {{"0D0A", "\r\n"}, {"41 42 43", "ABC"}, {"", ""}});
  EXPECT_TRUE(soloCifre(u"0123456789"));
  for (const char* t : {"", " 1", "1,0", "-1", "٣"}) EXPECT_FALSE(soloCifre(QString::fromUtf8(t))) << t;
}

// Marks beyond the 30 a letter may carry are left out; a letter's own
// decomposed accent counts among them.
TEST(FunzioniTesto, TestoCompostoLimitaISegni) {
  const QString acuto(QChar(0x301)), sotto(QChar(0x316));
  EXPECT_EQ(testoComposto(u'a' + acuto.repeated(40) + u'b' + sotto), QStringLiteral("á") + acuto.repeated(29) + u'b' + sotto);
  EXPECT_EQ(testoComposto(QStringLiteral("à") + sotto.repeated(31)), QStringLiteral("à") + sotto.repeated(29));
  const QString trenta = u'o' + sotto.repeated(15) + acuto.repeated(15);
  EXPECT_EQ(testoComposto(trenta), trenta.normalized(QString::NormalizationForm_C));
}

// A text longer than a piece (a million code units) is composed in pieces:
// a cut falls between two letters, never between a letter and its accent
// nor inside a character beyond U+FFFF, wherever the piece's length ends; a
// text made to have no place for a cut is composed all the same.
TEST(FunzioniTesto, TestoCompostoAPezzi) {
  const struct {
    QString parola, composta;
  } parole[] = {{QString::fromUtf8("o\u0300"), QString::fromUtf8("ò")},
                {QString::fromUtf8("\U00011131\U00011127"), QString::fromUtf8("\U0001112E")}};
  for (const auto& p : parole) {
    const qsizetype volte = 1'200'000 / p.parola.size();
    for (qsizetype spinta = 0; spinta < p.parola.size(); ++spinta) {
      const QString x(spinta, u'x');
      EXPECT_TRUE(testoComposto(QString::fromUtf8("a\u0301") + x + p.parola.repeated(volte)) ==
                  QString::fromUtf8("á") + x + p.composta.repeated(volte))
          << p.composta.toStdString() << " after " << spinta;
    }
  }
  const QString vocale(QChar(0x1161));  // composes with the consonant before it only
  EXPECT_TRUE(testoComposto(QChar(0x1100) + vocale.repeated(2'200'000)) == QChar(0xAC00) + vocale.repeated(2'199'999));
}

// A text from outside is composed in time that grows with its length:
// four times the text, not sixteen times the time. One letter with a long
// run of mixed marks, words whose accents come as combining marks (as some
// Mac and web tools write them), and accented letters after one such word.
TEST(FunzioniTesto, TestoCompostoInTempoLineare) {
  const QString acuto(QChar(0x301)), sotto(QChar(0x316));
  const struct {
    const char* nome;
    QString inizio, pezzo;
  } casi[] = {
      {"segni su una lettera", "a", acuto + sotto},
      {"lettere scomposte", "", QString::fromUtf8("Nicolo\u0300 Forli\u0300 perche\u0301 societa\u0300 ")},
      {"lettere accentate dopo una scomposta", QString::fromUtf8("Nicolo\u0300 "), QString::fromUtf8("è")},
  };
  for (const auto& c : casi) {
    const auto tempo = [&c](qsizetype byte) {
      const QString testo = c.inizio + c.pezzo.repeated(byte / 2 / c.pezzo.size());
      qint64 migliore = std::numeric_limits<qint64>::max();
      for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        const QString composto = testoComposto(testo);
        migliore = std::min(migliore, t.nsecsElapsed());
        EXPECT_FALSE(composto.isEmpty());
      }
      return migliore;
    };
    const qint64 piccolo = tempo(128 * 1024), grande = tempo(512 * 1024);
    EXPECT_LT(grande, 10 * std::max<qint64>(piccolo, 100'000))
        << c.nome << ": " << piccolo << " ns per 128 kB, " << grande << " ns per 512 kB";
  }
}

// A place line of an address: what is missing leaves no blank and no
// empty parentheses behind.
TEST(FunzioniTesto, LocalitaPostale) {
  const struct {
    const char *cap, *citta, *prov, *atteso;
  } casi[] = {{"185", "Roma", "RM", "00185 Roma (RM)"}, {"", "", "", ""},   {"", "Roma", "", "Roma"},
              {"", "", "rm", "(rm)"},                 {"20121", " Milano ", "", "20121 Milano"}};
  for (const auto& c : casi) EXPECT_EQ(localitaPostale(c.cap, c.citta, c.prov), c.atteso) << c.atteso;
}

TEST(FunzioniTesto, CampiAdAmpiezzaFissa) {
  EXPECT_EQ(campoTesto(" però ", 8), "PERO'   ");
  EXPECT_EQ(campoTesto("perché così", 6), "PERCHE");
  EXPECT_EQ(campoTesto(QString::fromUtf8("Nicolo\u0300"), 8), "NICOLO' ");
  EXPECT_EQ(campoTesto("abc", 0), "");
  EXPECT_EQ(campoImporto(euro("1234,5"), 10), "0001234.50");
  EXPECT_EQ(campoImportoCentesimi(euro("1234,5"), 10), "0000123450");
  EXPECT_EQ(campoImporto(euro("0"), 4), "0.00");
  EXPECT_EQ(campoImportoCentesimi(euro("12.345.678,90"), 10), "1234567890");
  // An amount wider than its field is refused, never cut.
  EXPECT_FALSE(campoImporto(euro("1234,5"), 6));
  EXPECT_FALSE(campoImportoCentesimi(euro("12.345.678,90"), 9));
}

TEST(FunzioniTesto, EmailValida) {
  const struct {
    const char* indirizzo;
    bool valida;
  } casi[] = {
      {"", true},           {"   ", true},          {"mario.rossi@club.it", true}, {"a@b.c.", true},
      {"a\"b@c.it", false}, {"a..b@c.it", false},   {"a b@c.it", false},           {"a;b@c.it", false},
      {"a'b@c.it", false},  {"mario.club.it", false}, {"@club.it", false},         {"a@b@c.it", false},
      {"a@club", false},    {"a@.it", false},       {"a@club.", false},            {" a@c.it", false},
  };
  for (const auto& c : casi) EXPECT_EQ(emailValida(QString::fromUtf8(c.indirizzo)), c.valida) << c.indirizzo;
}
