#include "sostituzioni_insieme.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

#include "file_testo.h"

namespace brivanto {

namespace {

// Syncs under way together: enough for a disk to serve them in a few
// commits of its journal, few enough to take little of the system.
constexpr std::size_t syncInsieme = 16;
// Closed temporaries are touched this often, well inside the sweep's ten
// minutes.
constexpr qint64 msRinfresco = 60 * 1000;

// Syncs the temporaries of `file` side by side: each one's outcome.
std::vector<EsitoSemplice> sincronizzaInsieme(const std::deque<FileInSostituzione*>& file,
                                              EsitoSemplice (*sincronizza)(const FileInSostituzione&)) {
  std::vector<EsitoSemplice> esiti(file.size(), riuscito());
  std::atomic<std::size_t> prossimo{0};
  const auto lavora = [&] {
    for (std::size_t i; (i = prossimo++) < file.size();) esiti[i] = sincronizza(*file[i]);
  };
  std::vector<std::thread> fili;
  // A thread the system refuses leaves its share to the others, this one
  // among them.
  try {
    for (std::size_t i = 1; i < std::min(file.size(), syncInsieme); ++i) fili.emplace_back(lavora);
  } catch (const std::system_error&) {
  }
  lavora();
  for (std::thread& f : fili) f.join();
  return esiti;
}

// What a print of `documenti` documents that stopped at `fermo` left: those
// before it in place of older files of their names, where there were any;
// it and those after it not, and the older files of their names as they
// were.
QString riepilogo(const QStringList& sostituiti, qsizetype documenti, const QString& fermo) {
  const QLocale italiano(QLocale::Italian);
  return QStringLiteral("Documenti creati: %1 su %2 (dove c'era già un file con lo stesso nome, ne hanno preso il "
                        "posto):\r\n")
             .arg(italiano.toString(sostituiti.size()), italiano.toString(documenti)) +
         elencoFile(sostituiti) +
         QStringLiteral("\r\n\r\nDocumenti non creati: %1, da %2 in poi (dove c'era già un file con lo stesso "
                        "nome, è rimasto com'era).")
             .arg(italiano.toString(documenti - sostituiti.size()), QFileInfo(fermo).fileName());
}

}  // namespace

const FileInSostituzione& SostituzioniInsieme::nuovo(const QString& percorso) {
  if (!rinfrescati_.isValid()) rinfrescati_.start();
  if (rinfrescati_.elapsed() >= msRinfresco) {
    for (const FileInSostituzione& f : file_) f.rinfresca();
    rinfrescati_.restart();
  }
  interi_.push_back(false);
  return file_.emplace_back(percorso, gruppo_);
}

void SostituzioniInsieme::scritto() {
  if (file_.empty()) return;
  file_.back().chiudi();
  interi_.back() = true;
}

void SostituzioniInsieme::dimentica() {
  file_.clear();
  interi_.clear();
  gruppo_.libera();
}

DocumentiSostituiti SostituzioniInsieme::sostituisci() {
  std::deque<FileInSostituzione*> daSostituire;
  for (std::size_t i = 0; i < file_.size(); ++i)
    if (interi_[i]) daSostituire.push_back(&file_[i]);
  const std::vector<EsitoSemplice> sincronizzati = sincronizzaInsieme(
      daSostituire, [](const FileInSostituzione& f) { return f.sincronizzaProvvisorio(); });
  for (std::size_t i = 0; i < sincronizzati.size(); ++i)
    if (!sincronizzati[i]) {
      DocumentiSostituiti nessuno{{}, messaggioFileNonCreato(daSostituire[i]->percorso(), sincronizzati[i].motivo())};
      dimentica();
      return nessuno;
    }
  DocumentiSostituiti fatti;
  QSet<QString> cartelle;
  for (FileInSostituzione* f : daSostituire) {
    if (const EsitoSemplice spostato = f->sposta(); !spostato) {
      fatti.errore = messaggioFileNonCreato(f->percorso(), spostato.motivo());
      if (!fatti.percorsi.isEmpty())
        fatti.errore +=
            QStringLiteral("\r\n\r\n") + riepilogo(fatti.percorsi, qsizetype(daSostituire.size()), f->percorso());
      break;
    }
    fatti.percorsi << f->percorso();
    cartelle.insert(QFileInfo(f->percorso()).absolutePath());
  }
  for (const QString& cartella : std::as_const(cartelle)) FileInSostituzione::sincronizzaCartella(cartella);
  // The temporaries of the documents not put in place go now.
  dimentica();
  return fatti;
}

}  // namespace brivanto
