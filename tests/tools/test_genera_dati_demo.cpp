// The demo generator's command line: its help, and options it does not
// know, are never taken for the folder to fill.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Esecuzione {
  int codice = -1;
  QString uscita, errori;
};

// The generator run in an empty working folder, which must stay empty.
Esecuzione genera(const QStringList& argomenti) {
  QTemporaryDir lavoro;
  QProcess p;
  p.setWorkingDirectory(lavoro.path());
  p.start(QStringLiteral(GENERA_DATI_DEMO), argomenti);
  EXPECT_TRUE(p.waitForFinished(30000));
  EXPECT_TRUE(QDir(lavoro.path()).isEmpty()) << argomenti.join(u' ').toStdString() << " ha scritto una cartella";
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

TEST(GeneraDatiDemo, LAiutoSiLeggeENonCreaNulla) {
  for (const char* aiuto : {"--help", "-h"}) {
    const Esecuzione e = genera({QLatin1String(aiuto)});
    EXPECT_EQ(e.codice, 0) << aiuto;
    EXPECT_TRUE(e.uscita.startsWith(QStringLiteral("Uso: genera_dati_demo <cartella> [--grande | --contratti N]"))) << aiuto;
  }
}

TEST(GeneraDatiDemo, UnaRigaDiComandoSbagliataERifiutata) {
  const struct {
    QStringList argomenti;
    const char* errore;
  } casi[] = {
      {{QStringLiteral("--grandi")}, "Opzione sconosciuta: --grandi"},
      {{QStringLiteral("cartella"), QStringLiteral("-x")}, "Opzione sconosciuta: -x"},
      {{}, "Uso: genera_dati_demo"},
      {{QStringLiteral("una"), QStringLiteral("due")}, "Uso: genera_dati_demo"},
      {{QStringLiteral("cartella"), QStringLiteral("--contratti")}, "--contratti vuole un numero"},
      {{QStringLiteral("cartella"), QStringLiteral("--contratti"), QStringLiteral("tre")}, "--contratti vuole un numero"},
      {{QStringLiteral("cartella"), QStringLiteral("--grande"), QStringLiteral("--contratti"), QStringLiteral("8")},
       "Uso: genera_dati_demo"},
  };
  for (const auto& c : casi) {
    const Esecuzione e = genera(c.argomenti);
    EXPECT_EQ(e.codice, 64) << c.errore;
    EXPECT_TRUE(e.errori.startsWith(QLatin1String(c.errore))) << e.errori.toStdString();
  }
}

}  // namespace
