#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace brivanto::test {

// What a command wrote on its standard output, and its exit code (-1 when
// it did not end by itself within a minute).
struct Uscita {
  int codice;
  QString testo;
};

inline Uscita esegui(const QString& programma, const QStringList& argomenti) {
  QProcess p;
  p.start(programma, argomenti);
  p.waitForFinished(60000);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput())};
}

}  // namespace brivanto::test
