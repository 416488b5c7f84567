// A writer of a file by path that never ends: it starts writing the file
// named on its command line, says "pronto" and waits to be killed, as a
// program killed half way through a PDF or a backup leaves its temporary.
#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <cstdio>

#include "file_testo.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) return 2;
  brivanto::FileInSostituzione file(QString::fromLocal8Bit(argv[1]));
  QFile provvisorio(file.provvisorio());
  if (!provvisorio.open(QIODevice::WriteOnly) || provvisorio.write("%PDF-1.4 mezzo") < 0 || !provvisorio.flush())
    return 1;
  std::puts("pronto");
  std::fflush(stdout);
  QThread::sleep(120);
  return 3;
}
