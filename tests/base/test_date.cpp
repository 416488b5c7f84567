/*
 * Checks the conversions between dates and their SQL, Italian and compact texts, and the month
 * arithmetic built on them. Expected texts are either written out or taken from Qt's own
 * formatting of the same date. The cases lean on the edges: leap years, impossible days, empty
 * input and month numbers out of range.
 */
#include <gtest/gtest.h>

#include "date.h"
#include "registri.h"

using namespace brivanto;

namespace {
// Takes day, month, year, the order of the Italian texts, and turns them round for QDate.
QDate d(int g, int m, int a) { return QDate(a, m, g); }
}  // namespace

TEST(Date, ValoriSqlETestiItaliani) {
  EXPECT_EQ(valoreData(QDate(2026, 3, 7)).toString(), "2026-03-07");
  EXPECT_TRUE(valoreData(QDate()).isNull());
  // The ISO text of every year, four digits or not.
  for (const QDate& g : {QDate(1, 1, 1), QDate(999, 10, 20), QDate(2024, 2, 29), QDate(9999, 12, 31),
                         QDate(10000, 1, 1), QDate(-5, 6, 15)})
    EXPECT_EQ(valoreData(g).toString(), g.toString(Qt::ISODate)) << g.toString().toStdString();
  // Written as Qt writes them, whatever the year.
  for (const QDate& g : {QDate(1, 1, 1), QDate(999, 10, 20), QDate(2024, 2, 29), QDate(9999, 12, 31),
                         QDate(10000, 1, 1), QDate(-5, 6, 15), QDate()}) {
    const QDateTime m(g, QTime(23, 59, 7));
    EXPECT_EQ(testoData(g), g.toString("dd/MM/yyyy")) << g.toString().toStdString();
    EXPECT_EQ(testoDataOra(m), m.toString("dd/MM/yyyy HH:mm:ss")) << g.toString().toStdString();
    // The invalid date is compared only in the screen texts above, where Qt gives an empty string.
    if (g.isValid()) {
      EXPECT_EQ(valoreDataOra(m).toString(), m.toString("yyyy-MM-dd HH:mm:ss"));
    }
  }
  const QDateTime momento(QDate(2026, 3, 7), QTime(9, 5, 1));
  EXPECT_EQ(valoreDataOra(momento).toString(), "2026-03-07 09:05:01");
  EXPECT_EQ(leggiDataOra(valoreDataOra(momento)), momento);
  EXPECT_EQ(leggiOra(valoreOra(QTime(9, 5, 1))), QTime(9, 5, 1));
  // A text that also carries a time is accepted, and the time is dropped.
  EXPECT_EQ(leggiData(QString("2026-12-31 23:59:00")), QDate(2026, 12, 31));
  EXPECT_FALSE(leggiData(QVariant()).isValid());
  EXPECT_EQ(testoDataOra(momento), "07/03/2026 09:05:01");
  // ISO and day-first texts come out as dd/MM/yyyy, padded and without their time. What is not a
  // real date comes back unchanged, as 31/02/2024 does. Without separators eight digits are
  // needed: 150390 and 1503199 stay as typed.
  for (const auto& [testo, atteso] : std::initializer_list<std::pair<const char*, const char*>>{
           {"2024-03-05", "05/03/2024"}, {"5/3/2024", "05/03/2024"}, {"2024-03-05 10:11:12", "05/03/2024"},
           {"05/03/2024 10:11:12", "05/03/2024"},
           {"31/02/2024", "31/02/2024"}, {"", ""}, {"domani", "domani"},
           // Typed without separators: day, month, year.
           {"15031990", "15/03/1990"}, {" 01012000 ", "01/01/2000"}, {"31021990", "31021990"},
           {"150390", "150390"}, {"1503199", "1503199"}})
    EXPECT_EQ(formatData(testo), atteso) << testo;
}

TEST(Date, DateCompatteDeiFileTelematici) {
  EXPECT_EQ(testoDataCompatta(d(5, 3, 2020)), "05032020");
  EXPECT_EQ(testoDataCompatta(QDate()), "");
  EXPECT_EQ(leggiDataCompatta("29022020"), d(29, 2, 2020));
  // Eight characters are not enough, they must all be digits: the slashes, the leading space and
  // the hyphen are refused, as are seven or nine digits and 29 February of a year that is not
  // leap.
  for (const char* testo : {"29022021", "0503202", "050320201", "05/03/20", " 5032020", "0503-020", ""})
    EXPECT_FALSE(leggiDataCompatta(testo).isValid()) << testo;
}

TEST(Date, MesiEGiorni) {
  test::OrologioFisso orologio(QDateTime(d(5, 1, 2026), QTime(7, 8, 9)));
  EXPECT_EQ(adesso(orologio), "2026-01-05 07:08:09");
  EXPECT_EQ(nomeMese(1), "Gennaio");
  EXPECT_EQ(nomeMese(12), "Dicembre");
  EXPECT_EQ(nomeMese(13), "");
  const struct {
    int mese;
    const char* anno;
    const char* giorni;
  } ultimi[] = {{2, "2023", "28"}, {2, "2024", "29"}, {2, "1900", "28"}, {2, "2000", "29"}, {2, "", "28"},
                {1, "2023", "31"}, {4, "2023", "30"}, {13, "2023", "30"}};
  // 1900 is not leap and 2000 is, by the Gregorian century rule. An empty year gives February 28
  // days, and month 13 gives 30 rather than an empty text.
  for (const auto& u : ultimi) EXPECT_EQ(ultimoGiornoMese(u.mese, u.anno), u.giorni) << u.mese << " " << u.anno;
}

TEST(Date, PeriodiEMesiTraDate) {
  // The date goes back by the given months and then to the end of the month reached: 15 March 2024
  // less three falls in December 2023, hence the 31st.
  EXPECT_EQ(finePeriodoPrecedente(d(15, 3, 2024), 3), d(31, 12, 2023));
  EXPECT_EQ(finePeriodoPrecedente(d(15, 3, 2024), 1), d(29, 2, 2024));
  EXPECT_EQ(finePeriodoPrecedente(d(31, 12, 2024), 12), d(31, 12, 2023));
  EXPECT_EQ(finePeriodoPrecedente(d(10, 1, 2025), 6), d(31, 7, 2024));
  const struct {
    QDate inizio, fine;
    int mesi;
  } casi[] = {{d(1, 1, 2024), d(31, 12, 2024), 12}, {d(15, 1, 2024), d(31, 12, 2024), 11},
              {d(1, 3, 2024), d(31, 3, 2024), 1},   {d(1, 2, 2024), d(29, 2, 2024), 1},
              {d(1, 3, 2024), d(30, 3, 2024), 0},   {d(1, 9, 2024), d(31, 8, 2025), 12},
              {d(1, 5, 2024), d(30, 4, 2024), 0}};
  // Only calendar months covered from first to last day count: from 15 January to 31 December
  // makes 11, and 1 to 30 March makes 0. An end before the start gives 0, not a negative number.
  for (const auto& c : casi)
    EXPECT_EQ(mesiTraDate(c.inizio, c.fine), c.mesi) << c.inizio.toString().toStdString() << " - "
                                                     << c.fine.toString().toStdString();
}
