// Opening a written document on a desktop that has no program for it: the
// user reads where the file is.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include "apri_con_shell.h"
#include "interazione_widget.h"
#include "registri.h"
#include "sessione.h"

using namespace brivanto;

TEST(AzioniDesktop, SenzaUnProgrammaDiceDoveEIlFile) {
  QTemporaryDir cartella, vuota;
  const QString documento = cartella.filePath("Contratto Rossi.html");
  QFile file(documento);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<html></html>");
  file.close();
  // No launcher anywhere on the path, and no desktop session to ask.
  const QByteArray percorso = qgetenv("PATH");
  qputenv("PATH", QFile::encodeName(vuota.path()));
  for (const char* v : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
    qunsetenv(v);
  Sessione sessione;
  test::RegistroInterazione interazione;
  AzioniDesktop azioni(sessione, interazione);
  EXPECT_TRUE(apriConShell(documento, azioni));
  qputenv("PATH", percorso);
  ASSERT_EQ(interazione.voci.size(), 1);
  EXPECT_EQ(interazione.voci[0].testo, "Nessun programma del sistema apre questo documento. Il file si trova in:\r\n\r\n" +
                                           QDir::toNativeSeparators(documento));
  EXPECT_EQ(interazione.voci[0].titolo, "Attenzione!");
  EXPECT_EQ(testoNonAperto(QUrl("https://example.org/guida")),
            "Nessun programma del sistema apre questo indirizzo:\r\n\r\nhttps://example.org/guida");
}
