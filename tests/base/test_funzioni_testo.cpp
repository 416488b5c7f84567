#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cstdlib>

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

namespace {

// What ICU's normalizer was handed while a text was composed: the code
// units checked and composed, and the longest run of combining marks in one
// piece composed. Its entry points are the test program's own, counting,
// then calling ICU's.
struct LavoroNormalizzatore {
  qint64 verificate = 0, composte = 0;
  int segniDiSeguito = 0;
};
thread_local LavoroNormalizzatore lavoroIcu;

#define NOME_ICU(funzione) NOME_ICU_(funzione)
#define NOME_ICU_(funzione) #funzione

template <typename Funzione>
Funzione diIcu(const char* nome) {
  auto* f = reinterpret_cast<Funzione>(dlsym(RTLD_NEXT, nome));
  if (!f) std::abort();
  return f;
}

int segniDiSeguito(const UChar* testo, int32_t unita) {
  int piu = 0, corsa = 0;
  for (int32_t i = 0; i < unita;) {
    UChar32 c;
    U16_NEXT(testo, i, unita, c);
    corsa = u_getCombiningClass(c) == 0 ? 0 : corsa + 1;
    piu = std::max(piu, corsa);
  }
  return piu;
}

}  // namespace

U_CAPI int32_t U_EXPORT2 unorm2_spanQuickCheckYes(const UNormalizer2* n, const UChar* testo, int32_t unita,
                                                  UErrorCode* errore) {
  static const auto icu = diIcu<decltype(&unorm2_spanQuickCheckYes)>(NOME_ICU(unorm2_spanQuickCheckYes));
  lavoroIcu.verificate += std::max(unita, 0);
  return icu(n, testo, unita, errore);
}

U_CAPI int32_t U_EXPORT2 unorm2_normalize(const UNormalizer2* n, const UChar* testo, int32_t unita, UChar* uscita,
                                          int32_t spazio, UErrorCode* errore) {
  static const auto icu = diIcu<decltype(&unorm2_normalize)>(NOME_ICU(unorm2_normalize));
  lavoroIcu.segniDiSeguito = std::max(lavoroIcu.segniDiSeguito, segniDiSeguito(testo, unita));
  const int32_t scritte = icu(n, testo, unita, uscita, spazio, errore);
  // A call that found too little room is made again with the same piece.
  if (*errore != U_BUFFER_OVERFLOW_ERROR) lavoroIcu.composte += std::max(unita, 0);
  return scritte;
}

#undef NOME_ICU
#undef NOME_ICU_

// A text from outside is composed in time that grows with its length: ICU's
// normalizer, which orders the marks of a letter by insertion, is handed
// each code unit at most once to check and once to compose, and never more
// marks in a row than a letter may carry. One letter with a long run of
// mixed marks, words whose accents come as combining marks (as some Mac and
// web tools write them), and accented letters after one such word.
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
    const QString testo = c.inizio + c.pezzo.repeated(256 * 1024 / c.pezzo.size());
    lavoroIcu = {};
    EXPECT_FALSE(testoComposto(testo).isEmpty()) << c.nome;
    EXPECT_GT(lavoroIcu.composte, 0) << c.nome << ": the normalizer was not seen at work";
    EXPECT_LE(lavoroIcu.verificate, testo.size()) << c.nome;
    EXPECT_LE(lavoroIcu.composte, testo.size()) << c.nome;
    EXPECT_LE(lavoroIcu.segniDiSeguito, 30) << c.nome;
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
