#include <QCoreApplication>
#include <QTextStream>

// The update program. For now it only says that this installation updates
// through its package manager.
int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QTextStream(stdout) << "ZEMOliveUpdate: nessun aggiornamento disponibile per questa installazione.\n";
  return 0;
}
