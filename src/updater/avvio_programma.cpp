/*
 * Launches a program detached from the caller, checking the file first so that a missing or
 * non-executable one gets its own reason instead of a general launch error.
 */
#include "avvio_programma.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace brivanto {

EsitoSemplice avviaProgramma(const QString& percorso) {
  const QFileInfo file(percorso);
  const QString nome = QDir::toNativeSeparators(file.absoluteFilePath());
  if (!file.exists()) return EsitoSemplice::fallito(QStringLiteral("il programma %1 non esiste").arg(nome));
  // A folder can carry the execute permission too, hence the isFile() test.
  if (!file.isFile() || !file.isExecutable())
    return EsitoSemplice::fallito(QStringLiteral("il file %1 non è un programma eseguibile").arg(nome));
  QProcess processo;
  processo.setProgram(file.absoluteFilePath());
  processo.setWorkingDirectory(file.absolutePath());
  if (!processo.startDetached())
    return EsitoSemplice::fallito(
        QStringLiteral("il sistema non ha avviato il programma %1 (%2)").arg(nome, processo.errorString()));
  return riuscito();
}

}  // namespace brivanto
