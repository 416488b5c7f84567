// A writer left half way: it starts writing the file named on its command
// line, says "pronto" and waits. Killed, it leaves what a program killed
// half way through a document leaves; told "continua" on its input, it
// ends the file with a line naming its computer, puts it in place and says
// "fatto" or why it could not. "pdf" writes as the PDF writers do (a
// FileInSostituzione), "testo" as the text writer, "nuovo" as the text
// writer of a file under a name no one has (it says "preso" when someone
// has it). "insieme" writes the documents of a print, put in place together
// (SostituzioniInsieme): as many as its third argument says, named after its
// path, then "_", their number on five digits and ".pdf", each holding "nuovo"
// and its number. "marchi" removes from the folder named on its command
// line the marks no writer keeps any more (rimuoviConservatiLasciati), none
// being kept, and says "fatto".
#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "file_in_sostituzione.h"
#include "file_testo.h"
#include "postazione.h"
#include "sostituzioni_insieme.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QByteArray modo = argc > 1 ? argv[1] : "";
  if (argc != (modo == "insieme" ? 4 : 3)) return 2;
  const QString percorso = QString::fromLocal8Bit(argv[2]);
  if (modo == "marchi") {
    brivanto::rimuoviConservatiLasciati(percorso, [](const QString&) { return false; });
    std::puts("fatto");
    return 0;
  }
  std::optional<brivanto::FileInSostituzione> file;
  QFile provvisorio;
  brivanto::FileTesto testo;
  brivanto::SostituzioniInsieme stampa;
  if (modo == "insieme") {
    for (int i = 1; i <= std::atoi(argv[3]); ++i) {
      QFile documento(stampa.nuovo(percorso + QStringLiteral("_%1.pdf").arg(i, 5, 10, QLatin1Char('0'))).provvisorio());
      if (!documento.open(QIODevice::WriteOnly) || documento.write("nuovo " + QByteArray::number(i)) < 0) return 1;
      documento.close();
      stampa.scritto();
    }
  } else if (modo == "pdf") {
    file.emplace(percorso);
    provvisorio.setFileName(file->provvisorio());
    if (!file->creato() || !provvisorio.open(QIODevice::WriteOnly) || provvisorio.write("%PDF-1.4 mezzo\r\n") < 0 ||
        !provvisorio.flush())
      return 1;
  } else if (modo == "testo" || modo == "nuovo") {
    if (modo == "nuovo") {
      const brivanto::Esito<bool> aperto = testo.apriNuovo(percorso);
      if (aperto && !*aperto) std::puts("preso");
      if (!aperto || !*aperto) return 1;
    } else if (!testo.apri(percorso)) {
      return 1;
    }
    testo.scriviRiga("A mezzo");
    if (!testo.svuota()) return 1;
  } else {
    return 2;
  }
  std::puts("pronto");
  std::fflush(stdout);
  char riga[16];
  if (!std::fgets(riga, sizeof riga, stdin) || std::strcmp(riga, "continua\n") != 0) return 3;
  const QString fine = QStringLiteral("fine di ") + brivanto::nomeComputer();
  QString motivo;
  if (modo == "insieme") {
    motivo = stampa.sostituisci().errore;
  } else if (file) {
    provvisorio.write(fine.toUtf8() + "\r\n");
    provvisorio.close();
    if (const brivanto::EsitoSemplice fatto = file->sostituisci(); !fatto) motivo = fatto.motivo();
  } else {
    testo.scriviRiga(fine);
    if (!testo.chiudi()) motivo = testo.errore();
  }
  std::puts(motivo.isEmpty() ? "fatto" : motivo.toUtf8().constData());
  return 0;
}
