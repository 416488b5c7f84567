#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <gtest/gtest.h>

#include "cartella_dati.h"

using namespace brivanto;

namespace {

// A probe of the write check, as a check killed between creating and
// removing it leaves it, last written `secondiFa` ago.
void provaLasciata(const QDir& cartella, const QString& nome, int secondiFa) {
  QFile file(cartella.filePath(nome));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("1");
  file.close();
  const timespec quando[2] = {{std::time(nullptr) - secondiFa, 0}, {std::time(nullptr) - secondiFa, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file.fileName()).constData(), quando, 0), 0);
}

}  // namespace

// The data folder is made where missing, and a real write tells it takes
// files; the probes of checks killed half way go at the next check, once
// untouched for ten minutes: another PC's check at work on a shared folder
// keeps its own, and the user's files whose names merely look alike stay.
TEST(CartellaDati, LaProvaDiScritturaTogliLeProveLasciate) {
  QTemporaryDir radice;
  const QDir cartella(radice.filePath("Brivanto"));
  ASSERT_TRUE(preparaCartellaDati(cartella.path()));
  EXPECT_EQ(cartella.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());

  provaLasciata(cartella, ".prova-scrittura-a1B2c3", 3600);
  provaLasciata(cartella, ".prova-scrittura-Zz9Yy8", 30 * 86400);
  provaLasciata(cartella, ".prova-scrittura-q1w2e3", 5);
  provaLasciata(cartella, ".prova-scrittura-a1B2c3.txt", 3600);
  provaLasciata(cartella, "prova-scrittura-a1B2c3", 3600);
  ASSERT_TRUE(preparaCartellaDati(cartella.path()));
  EXPECT_EQ(cartella.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
            QStringList({".prova-scrittura-a1B2c3.txt", ".prova-scrittura-q1w2e3", "prova-scrittura-a1B2c3"}));
}
