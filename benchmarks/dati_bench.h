#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <cstdio>

#include "cartella_dati.h"
#include "dati_demo.h"

// The database of the large demo data in the folder `dati`: copied from the
// folder named first on the command line, or made anew (about half a
// minute). False, after saying why on the error output, when neither works.
inline bool preparaDatiDemo(int argc, char* argv[], const QString& dati) {
  using namespace brivanto;
  QDir().mkpath(dati);
  if (argc > 1) {
    if (QFile::copy(QDir(QString::fromLocal8Bit(argv[1])).filePath(nomeFileDatabase),
                    QDir(dati).filePath(nomeFileDatabase)))
      return true;
    std::fprintf(stderr, "no database in %s\n", argv[1]);
    return false;
  }
  if (const EsitoSemplice fatto = demo::generaDatiDemo(dati, demo::grande); !fatto) {
    std::fprintf(stderr, "demo data: %s\n", qPrintable(fatto.motivo()));
    return false;
  }
  return true;
}
