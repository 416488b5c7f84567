#include "apri_con_shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QThread>
#include <QUrl>

#include "interazione.h"

namespace brivanto {

namespace {

bool eUnProgramma(const QFileInfo& file) {
  if (file.isDir()) return false;
  if (file.isExecutable()) return true;
  const QMimeType tipo = QMimeDatabase().mimeTypeForFile(file);
  for (const char* eseguibile : {"application/x-executable", "application/x-sharedlib", "application/x-shellscript",
                                 "application/x-desktop", "application/x-ms-dos-executable"})
    if (tipo.inherits(QLatin1String(eseguibile))) return true;
  return false;
}

}  // namespace

bool apriConShell(const QString& percorso, AzioniProgramma& azioni, bool giaIndicato) {
  QCoreApplication::processEvents();
  const QString testo = percorso.trimmed();
  const QUrl indirizzo(testo, QUrl::StrictMode);
  const QString schema = indirizzo.scheme().toLower();
  if (schema == QLatin1String("http") || schema == QLatin1String("https") || schema == QLatin1String("mailto")) {
    azioni.apri(indirizzo);
    return true;
  }
  const QFileInfo file(schema == QLatin1String("file") ? indirizzo.toLocalFile() : testo);
  if (testo.isEmpty() || eUnProgramma(file)) return false;
  const QUrl locale = QUrl::fromLocalFile(file.absoluteFilePath());
  if (giaIndicato) return azioni.apriGiaIndicato(locale);
  azioni.apri(locale);
  return true;
}

QString testoNonAperto(const QUrl& indirizzo) {
  if (!indirizzo.isLocalFile())
    return QStringLiteral("Nessun programma del sistema apre questo indirizzo:\r\n\r\n") + indirizzo.toString();
  const QFileInfo file(indirizzo.toLocalFile());
  const QString testo = file.isDir() ? QStringLiteral("Nessun programma del sistema apre questa cartella:")
                                     : QStringLiteral("Nessun programma del sistema apre questo documento. "
                                                      "Il file si trova in:");
  return testo + QStringLiteral("\r\n\r\n") + QDir::toNativeSeparators(file.absoluteFilePath());
}

bool esisteCartella(const QString& percorso) { return QFileInfo(percorso).isDir(); }

void attendiSecondi(int secondi) {
  if (secondi > 0) QThread::sleep(static_cast<unsigned long>(secondi));
  QCoreApplication::processEvents();
}

}  // namespace brivanto
