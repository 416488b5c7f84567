// tools/prepara.sh on a fresh machine, with the system's commands replaced
// by stand-ins that note what they were asked: sudo starts its command with
// a clean environment as the real one does, dpkg finds nothing installed,
// apt-get fails where the case says.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Macchina {
  Macchina() {
    QDir().mkpath(bin());
    comando("id", R"(if [ "$1" = -u ]; then echo 1000; else /usr/bin/id "$@"; fi)");
    comando("sudo", R"(exec /usr/bin/env -i PATH="$PATH" "$@")");
    comando("dpkg-query", "exit 1");
    comando("cmake", "exit 0");
    comando("locale", "echo it_IT.utf8");
    // The first update fails while the file "rete-assente" is there; an
    // install fails when PostgreSQL is among its packages.
    comando("apt-get", QString::fromUtf8(R"sh(echo "$1 ${DEBIAN_FRONTEND:-chiede} $(printf '%s\n' "$@" | grep -c '^postgresql')" >> %1
case "$1" in
  update) if [ -e %2 ]; then rm %2; exit 100; fi ;;
  install) printf '%s\n' "$@" | grep -q '^postgresql' && exit 100 ;;
esac
exit 0)sh")
                           .arg(cartella.filePath("apt.log"), cartella.filePath("rete-assente")));
  }
  QString bin() const { return cartella.filePath("bin"); }
  void comando(const QString& nome, const QString& corpo) {
    QFile f(bin() + "/" + nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("#!/bin/bash\n" + corpo + "\n").toUtf8());
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  // Runs the set-up of everything; the apt-get calls: "command frontend
  // PostgreSQL-packages" each.
  QStringList esegui(int& codice) {
    QProcess p;
    QProcessEnvironment a = QProcessEnvironment::systemEnvironment();
    a.insert("PATH", bin() + ":/usr/bin:/bin");
    a.remove("DEBIAN_FRONTEND");
    p.setProcessEnvironment(a);
    p.start("/bin/bash", {PREPARA_SH, "tutto"});
    EXPECT_TRUE(p.waitForFinished(60000));
    codice = p.exitCode();
    QFile log(cartella.filePath("apt.log"));
    if (!log.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
  }
  QTemporaryDir cartella;
};

}  // namespace

// Every apt-get call runs without questions, through sudo too; a machine
// without PostgreSQL's packages installs the rest.
TEST(Prepara, AptNonFaDomandeEInstallaSenzaPostgreSQLQuandoMancano) {
  Macchina m;
  int codice = -1;
  EXPECT_EQ(m.esegui(codice), (QStringList{"update noninteractive 0", "install noninteractive 3",
                                           "install noninteractive 0"}));
  EXPECT_EQ(codice, 0);
}

// Lists that could not be read at first are read again before the retry.
TEST(Prepara, GliElenchiNonLettiSiRileggonoPrimaDelSecondoTentativo) {
  Macchina m;
  QFile rete(m.cartella.filePath("rete-assente"));
  ASSERT_TRUE(rete.open(QIODevice::WriteOnly));
  rete.close();
  int codice = -1;
  EXPECT_EQ(m.esegui(codice), (QStringList{"update noninteractive 0", "install noninteractive 3",
                                           "update noninteractive 0", "install noninteractive 0"}));
  EXPECT_EQ(codice, 0);
}
