#include <gtest/gtest.h>

#include "money.h"
#include "valori_prova.h"

using brivanto::Money;
using R = Money::Arrotondamento;

TEST(Money, LeggeIlTestoItaliano) {
  struct Caso {
    const char* testo;
    std::optional<std::int64_t> decimillesimi;
  };
  const Caso casi[] = {
      {"516,46", 5164600},     {"1.234,56", 12345600}, {"-12", -120000},    {" 0,5 ", 5000},
      {",25", 2500},           {"1.234.567", 12345670000}, {"+3,1415", 31415}, {"0,00001", std::nullopt},
      {"516.46", std::nullopt}, {"1.23,4", std::nullopt}, {"12,", std::nullopt}, {"", std::nullopt},
      {"abc", std::nullopt},   {"1,2a", std::nullopt},  {"1234.567", std::nullopt}, {"-", std::nullopt},
      {"99999999999999999999", std::nullopt},
      // The largest amount reads; one past it, with more whole digits or
      // more decimals, does not (it must not come back with another sign).
      {"922337203685477,5807", INT64_MAX},     {"-922.337.203.685.477,5807", -INT64_MAX},
      {"922337203685477,5808", std::nullopt},  {"922337203685478", std::nullopt},
      {"-922.337.203.685.478", std::nullopt},  {"999999999999999", std::nullopt},
  };
  for (const Caso& c : casi) {
    const auto m = Money::leggi(QString::fromUtf8(c.testo));
    ASSERT_EQ(m.has_value(), c.decimillesimi.has_value()) << c.testo;
    if (m) {
      EXPECT_EQ(m->decimillesimi(), *c.decimillesimi) << c.testo;
    }
  }
}

// Typed into an amount field: as the program writes it, or with the last
// point, when there is no comma, as the decimal comma.
TEST(Money, LImportoDigitato) {
  const struct {
    const char* testo;
    std::optional<std::int64_t> decimillesimi;
  } casi[] = {
      {"1.000,50", 10005000}, {"12.5", 125000},  {"1.5", 15000},      {"1.000", 10000000},
      {"1.000.5", 10005000},  {" -3.5 ", -35000}, {",5", 5000},       {"1234.567", 12345670},
      {"12.", 120000},        {"1.000,", 10000000}, {"12,5,3", std::nullopt}, {"1.2.3", std::nullopt},
      {"", std::nullopt},     {"abc", std::nullopt}, {",", std::nullopt}, {"-.", std::nullopt},
  };
  for (const auto& c : casi) {
    const auto m = brivanto::importoDigitato(QString::fromUtf8(c.testo));
    ASSERT_EQ(m.has_value(), c.decimillesimi.has_value()) << c.testo;
    if (m) {
      EXPECT_EQ(m->decimillesimi(), *c.decimillesimi) << c.testo;
    }
  }
}

TEST(Money, FormatoConMigliaiaEDueDecimali) {
  struct Caso {
    std::int64_t decimillesimi;
    const char* atteso;
  };
  const Caso casi[] = {
      {0, "0,00"},           {5164600, "516,46"}, {12345678900, "1.234.567,89"}, {-5000, "-0,50"},
      {1234565000, "123.456,50"}, {50, "0,01"},  {-50, "-0,01"},  {49, "0,00"}, {10000000, "1.000,00"},
      {-49, "0,00"},         {9999990000, "999.999,00"}, {-10000000000, "-1.000.000,00"}, {100000, "10,00"},
      {INT64_MAX, "922.337.203.685.477,58"}, {-INT64_MAX, "-922.337.203.685.477,58"},
  };
  for (const Caso& c : casi)
    EXPECT_EQ(Money::daDecimillesimi(c.decimillesimi).formato(), QString::fromUtf8(c.atteso)) << c.decimillesimi;
}

TEST(Money, ArrotondamentiConLaRegolaNominata) {
  EXPECT_EQ(Money::daDecimillesimi(50).centesimi(R::metaLontanoDaZero), 1);
  EXPECT_EQ(Money::daDecimillesimi(-50).centesimi(R::metaLontanoDaZero), -1);
  EXPECT_EQ(Money::daDecimillesimi(50).centesimi(R::metaPari), 0);
  EXPECT_EQ(Money::daDecimillesimi(150).centesimi(R::metaPari), 2);
  EXPECT_EQ(Money::daDecimillesimi(-150).centesimi(R::metaPari), -2);
  EXPECT_EQ(Money::daDecimillesimi(51).centesimi(R::metaPari), 1);
  EXPECT_EQ(Money::daDecimillesimi(12345).arrotondato(0, R::metaLontanoDaZero).decimillesimi(), 10000);
  EXPECT_EQ(Money::daDecimillesimi(15000).arrotondato(0, R::metaPari).decimillesimi(), 20000);
  EXPECT_EQ(Money::daDecimillesimi(25000).arrotondato(0, R::metaPari).decimillesimi(), 20000);
  EXPECT_EQ(Money::daDecimillesimi(12345).arrotondato(4, R::metaPari).decimillesimi(), 12345);
}

TEST(Money, MoltiplicazionePerUnRapporto) {
  // 23% of 100,01 = 23,0023
  EXPECT_EQ(Money::daCentesimi(10001).moltiplicato(23, 100, R::metaLontanoDaZero).decimillesimi(), 230023);
  // a third of 1,00 keeps four decimals
  EXPECT_EQ(Money::daEuro(1).moltiplicato(1, 3, R::metaLontanoDaZero).decimillesimi(), 3333);
  EXPECT_EQ(Money::daEuro(2).moltiplicato(1, 3, R::metaLontanoDaZero).decimillesimi(), 6667);
  EXPECT_EQ(Money::daEuro(-2).moltiplicato(1, 3, R::metaLontanoDaZero).decimillesimi(), -6667);
  // large amounts do not overflow in the intermediate product
  EXPECT_EQ(Money::daEuro(900'000'000'000).moltiplicato(100, 100, R::metaPari), Money::daEuro(900'000'000'000));
}

// A base by a quantity: the exact product rounded once to the cent, half
// away from zero, never first to four decimals; none when it does not fit.
TEST(Money, ProdottoArrotondatoUnaVoltaSola) {
  const struct {
    const char *base, *quantita;
    std::optional<std::int64_t> centesimi;
  } casi[] = {
      {"15,50", "2,4029", 3724},   // 37,24495
      {"0,50", "0,1499", 7},       // 0,07495
      {"15,50", "2,4026", 3724},   // 37,2403
      {"18,90", "1,0025", 1895},   // 18,94725
      {"25,00", "0,0002", 1},      // 0,005
      {"-15,50", "2,4029", -3724}, {"-0,50", "0,015", -1},
      {"25,00", "36893488147419", 92233720368547500},  // 922.337.203.685.475,00 fits
      {"25,00", "36893488147420", std::nullopt},       // 922.337.203.685.500,00 does not
      {"25,00", "99999999999999", std::nullopt},
      {"-25,00", "99999999999999", std::nullopt},
      {"922337203685477", "922337203685477", std::nullopt},
  };
  for (const auto& c : casi) {
    const auto base = Money::leggi(QString::fromUtf8(c.base)), quantita = Money::leggi(QString::fromUtf8(c.quantita));
    ASSERT_TRUE(base && quantita) << c.base << " " << c.quantita;
    const auto p = brivanto::prodotto(*base, *quantita);
    ASSERT_EQ(p.has_value(), c.centesimi.has_value()) << c.base << " x " << c.quantita;
    if (p) {
      EXPECT_EQ(*p, Money::daCentesimi(*c.centesimi)) << c.base << " x " << c.quantita;
    }
  }
}

// A ratio whose result does not fit is an error, never a wrapped amount.
TEST(Money, RapportoFuoriIntervalloEUnErrore) {
  EXPECT_THROW(Money::daEuro(900'000'000'000'000).moltiplicato(11, 1, R::metaLontanoDaZero), std::overflow_error);
  EXPECT_THROW(brivanto::dividiArrotondando(static_cast<__int128>(INT64_MAX) * 3, 2, R::metaPari), std::overflow_error);
  EXPECT_EQ(brivanto::dividiArrotondando(static_cast<__int128>(INT64_MAX) * 2, 2, R::metaPari), INT64_MAX);
  EXPECT_THROW(Money::daDecimillesimi(INT64_MAX).arrotondato(0, R::metaLontanoDaZero), std::overflow_error);
  EXPECT_EQ(Money::daDecimillesimi(INT64_MAX).arrotondato(2, R::metaLontanoDaZero).decimillesimi(), INT64_MAX - 7);
}

// The tests' own amounts: one that does not read throws, which fails its
// test, and only that one.
TEST(Money, UnImportoDiProvaIlleggibileFallisceSoloIlSuoTest) {
  EXPECT_EQ(brivanto::test::euro("1.234,5"), Money::daCentesimi(123450));
  try {
    brivanto::test::euro("mille");
    ADD_FAILURE() << "an amount that does not read must throw";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "importo di prova illeggibile: \"mille\"");
  }
}
