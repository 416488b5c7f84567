// A writer that never ends: it starts writing the file named on its command
// line, says "pronto" and waits to be killed, as a program killed half way
// through a document leaves its temporary. "pdf" writes it as the PDF and
// zip writers do (a FileInSostituzione), "testo" as the text writer.
#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <cstdio>
#include <optional>

#include "file_testo.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) return 2;
  const QByteArray modo = argv[1];
  const QString percorso = QString::fromLocal8Bit(argv[2]);
  std::optional<brivanto::FileInSostituzione> file;
  QFile provvisorio;
  brivanto::FileTesto testo;
  if (modo == "pdf") {
    file.emplace(percorso);
    provvisorio.setFileName(file->provvisorio());
    if (!provvisorio.open(QIODevice::WriteOnly) || provvisorio.write("%PDF-1.4 mezzo") < 0 || !provvisorio.flush())
      return 1;
  } else if (modo == "testo") {
    if (!testo.apri(percorso)) return 1;
    testo.scriviRiga("A mezzo");
    if (!testo.svuota()) return 1;
  } else {
    return 2;
  }
  std::puts("pronto");
  std::fflush(stdout);
  QThread::sleep(120);
  return 3;
}
