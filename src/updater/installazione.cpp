#include "installazione.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

#include "file_testo.h"
#include "sincronizzazione.h"

namespace brivanto {

namespace {

QString cartellaBackupDi(const QString& cartellaProgramma) {
  return QDir(cartellaProgramma).filePath(cartellaBackupAggiornamenti);
}

// A name alone, never a path: the journal names files of the program folder.
bool nomeSemplice(const QString& nome) {
  return !nome.isEmpty() && !nome.contains(u'/') && nome != QLatin1String(".") && nome != QLatin1String("..");
}

bool esiste(const QString& percorso) {
  const QFileInfo info(percorso);
  return info.exists() || info.isSymLink();
}

// Keeps the old file in the backup folder without taking it away: a second
// name of the same file, or where the disk has none a whole copy, synced,
// that takes its name only once complete.
EsitoSemplice conserva(const QString& file, const QString& copia) {
  std::error_code errore;
  std::filesystem::create_hard_link(QFile::encodeName(file).toStdString(), QFile::encodeName(copia).toStdString(),
                                    errore);
  if (!errore) return riuscito();
  const QString parziale = copia + QStringLiteral(".parziale");
  QFile::remove(parziale);
  QFile scritta(parziale);
  if (!QFile::copy(file, parziale) || !scritta.open(QIODevice::ReadWrite) || ::fsync(scritta.handle()) != 0)
    return EsitoSemplice::fallito(QStringLiteral("Impossibile conservare %1 in %2: %3").arg(file, copia, scritta.errorString()));
  scritta.close();
  return sostituisciFile(parziale, copia);
}

// Every file the journal names back as it was, the last one first.
EsitoSemplice ripristina(const QString& cartellaProgramma, const QStringList& righe) {
  const QString giornale = giornaleAggiornamento(cartellaProgramma);
  const QString cartella = righe.value(0).section(u' ', 1);
  // The header goes to disk with the first file's line: without it no file
  // was touched.
  if (!righe.value(0).startsWith(QLatin1String("cartella ")) || !nomeSemplice(cartella)) {
    if (QFile::remove(giornale)) return riuscito();
    return EsitoSemplice::fallito(QStringLiteral("Impossibile togliere ") + giornale);
  }
  const QDir backup(QDir(cartellaBackupDi(cartellaProgramma)).filePath(cartella));
  const QDir programma(cartellaProgramma);
  for (qsizetype i = righe.size() - 1; i >= 1; --i) {
    const QString nome = righe[i].section(u' ', 2);
    if (!righe[i].startsWith(QLatin1String("file ")) || !nomeSemplice(nome)) continue;
    const QString posto = programma.filePath(nome);
    const QString copia = backup.filePath(nome);
    EsitoSemplice fatto = riuscito();
    if (righe[i].section(u' ', 1, 1) == QLatin1String("1")) {
      if (esiste(copia)) fatto = sostituisciFile(copia, posto);
    } else if (esiste(posto) && !QFile::remove(posto)) {
      fatto = EsitoSemplice::fallito(QStringLiteral("Impossibile togliere ") + posto);
    }
    if (!fatto) return fatto;
  }
  if (const EsitoSemplice fatto = sincronizzaCartella(cartellaProgramma); !fatto) return fatto;
  QDir().mkpath(backup.path());
  return sostituisciFile(giornale, backup.filePath(QStringLiteral("giornale.annullato")));
}

// The complete lines of the journal: a line the process died writing had
// not been acted on.
Esito<QStringList> leggiGiornale(const QString& giornale) {
  QFile file(giornale);
  if (!file.open(QIODevice::ReadOnly))
    return Esito<QStringList>::fallito(QStringLiteral("Impossibile leggere %1: %2").arg(giornale, file.errorString()));
  QStringList righe = QString::fromUtf8(file.readAll()).split(u'\n');
  righe.removeLast();
  return righe;
}

}  // namespace

Installazione::Installazione(QString cartellaProgramma, QString cartellaBackup)
    : cartellaProgramma_(std::move(cartellaProgramma)), cartellaBackup_(std::move(cartellaBackup)) {}

EsitoSemplice Installazione::annota(const QString& riga) {
  const QString giornale = giornaleAggiornamento(cartellaProgramma_);
  const bool nuovo = !iniziata_;
  QFile file(giornale);
  if (!file.open(nuovo ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::Append))
    return EsitoSemplice::fallito(QStringLiteral("Impossibile scrivere %1: %2").arg(giornale, file.errorString()));
  QByteArray testo = (riga + u'\n').toUtf8();
  if (nuovo) testo.prepend(("cartella " + QDir(cartellaBackup_).dirName() + u'\n').toUtf8());
  if (file.write(testo) != testo.size() || !file.flush() || ::fsync(file.handle()) != 0)
    return EsitoSemplice::fallito(QStringLiteral("Impossibile scrivere %1: %2").arg(giornale, file.errorString()));
  file.close();
  iniziata_ = true;
  return nuovo ? sincronizzaCartella(cartellaBackupDi(cartellaProgramma_)) : riuscito();
}

EsitoSemplice Installazione::sostituisci(const QString& nuovo, const QString& nome) {
  if (!nomeSemplice(nome)) throw std::invalid_argument("Installazione::sostituisci: nome con percorso");
  const QString posto = QDir(cartellaProgramma_).filePath(nome);
  const bool esisteva = esiste(posto);
  if (EsitoSemplice fatto = annota(QStringLiteral("file %1 %2").arg(esisteva ? 1 : 0).arg(nome)); !fatto) return fatto;
  if (esisteva)
    if (EsitoSemplice fatto = conserva(posto, QDir(cartellaBackup_).filePath(nome)); !fatto) return fatto;
  return sostituisciFile(nuovo, posto);
}

EsitoSemplice Installazione::conferma() {
  if (!iniziata_) return riuscito();
  if (EsitoSemplice fatto = sincronizzaCartella(cartellaProgramma_); !fatto) return fatto;
  if (EsitoSemplice fatto = sostituisciFile(giornaleAggiornamento(cartellaProgramma_), QDir(cartellaBackup_).filePath(nomeGiornale));
      !fatto)
    return fatto;
  // The rename is the confirmation. Should the disk lose it, the next start
  // finds the journal and puts the old installation back: whole either way.
  iniziata_ = false;
  sincronizzaCartella(cartellaBackupDi(cartellaProgramma_));
  return riuscito();
}

EsitoSemplice Installazione::annulla() {
  if (!iniziata_) return riuscito();
  const Esito<bool> annullata = annullaInterrotta(cartellaProgramma_);
  if (!annullata) return EsitoSemplice::fallito(annullata.motivo());
  iniziata_ = false;
  return riuscito();
}

Esito<bool> Installazione::annullaInterrotta(const QString& cartellaProgramma) {
  const QString giornale = giornaleAggiornamento(cartellaProgramma);
  if (!QFileInfo::exists(giornale)) return false;
  const Esito<QStringList> righe = leggiGiornale(giornale);
  if (!righe) return Esito<bool>::fallito(righe.motivo());
  const EsitoSemplice fatto = ripristina(cartellaProgramma, *righe);
  if (!fatto) return Esito<bool>::fallito(fatto.motivo());
  return true;
}

}  // namespace brivanto
