#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "avvio_curl.h"
#include "schermo_ufficio.h"

// Test discovery runs the binary at build time without ctest's environment,
// so the platform is set here too: offscreen, on an office screen, as the
// snapshots draw the forms.
int main(int argc, char* argv[]) {
  const brivanto::CurlDelProgramma curl;
  const QTemporaryDir configurazione;
  brivanto::offscreenComeInUfficio(configurazione.path());
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
