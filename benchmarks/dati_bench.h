#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <cstdio>

#include "ambiente_dati.h"
#include "cartella_dati.h"
#include "copie_dati_demo.h"
#include "dati_demo.h"

// The database of the large demo data in the folder `dati`: copied from the
// folder named first on the command line, or on a server the database
// BRIVANTO_DB names (see copie_dati_demo.h), brought to the program's
// schema; else made anew (about half a minute). False, after saying why on
// the error output, when none works.
inline bool preparaDatiDemo(int argc, char* argv[], const QString& dati) {
  using namespace brivanto;
  QDir().mkpath(dati);
  const bool server = !bench::uriDatiDemo().isEmpty();
  if (server || argc > 1) {
    const QString origine = server ? bench::uriDatiDemo() : QString::fromLocal8Bit(argv[1]);
    if (server ? !bench::indicaDatabase(dati)
               : !QFile::copy(QDir(origine).filePath(nomeFileDatabase), QDir(dati).filePath(nomeFileDatabase))) {
      std::fprintf(stderr, "no database in %s\n", qPrintable(origine));
      return false;
    }
    const EsitoSemplice fatto = demo::allineaSchema(dati);
    if (!fatto) std::fprintf(stderr, "demo database: %s\n", qPrintable(fatto.motivo()));
    return bool(fatto);
  }
  if (const EsitoSemplice fatto = demo::generaDatiDemo(dati, demo::grande); !fatto) {
    std::fprintf(stderr, "demo data: %s\n", qPrintable(fatto.motivo()));
    return false;
  }
  return true;
}

// The surcharge tables of a club that loads the published ones: every
// comune of the catalogue with three bands in each of the four years up to
// `ultimoAnno` (about 95,000 rows), by id and by cadastral code, in place
// of the demo's own, and every region with the bands the demo data have for
// one. The rates are the demo's (0.8% for the comuni), so the withholding
// stays as it was and no collaborator's rates are missing. The rows of
// addCOM written; -1, after saying why, when a statement failed.
inline qint64 addizionaliNazionali(brivanto::AmbienteDati& db, int ultimoAnno) {
  using namespace brivanto;
  QuerySlot q(db, QStringLiteral("addizionaliNazionali"));
  const QString anni = QStringLiteral("(select %1 as anno union all select %2 union all select %3 union all select %4)")
                           .arg(ultimoAnno - 3)
                           .arg(ultimoAnno - 2)
                           .arg(ultimoAnno - 1)
                           .arg(ultimoAnno);
  const bool ok =
      q.esegui(QStringLiteral("insert into addREG (anno, idREG, minimo, massimo, aliquota) select a.anno, r.id, "
                              "a.minimo, a.massimo, a.aliquota from addREG a cross join regions r where a.idREG = "
                              "(select min(idREG) from addREG) and a.idREG <> r.id")) &&
      q.esegui(QStringLiteral("delete from addCOM")) &&
      q.esegui(QStringLiteral("insert into addCOM (anno, idCOM, codCatastale, minimo, massimo, aliquota) select "
                              "a.anno, c.id, c.codice_catastale, b.minimo, b.massimo, b.aliquota from cities c cross "
                              "join ") +
               anni +
               QStringLiteral(" a cross join (select 0 as minimo, 150000000 as massimo, 0.8 as aliquota union all "
                              "select 150000000, 500000000, 0.8 union all select 500000000, 9000000000, 0.8) b")) &&
      q.esegui(QStringLiteral("select count(*) as n from addCOM"));
  if (!ok) {
    std::fprintf(stderr, "surcharge tables: %s\n", qPrintable(q.ultimoErrore().text()));
    return -1;
  }
  return q.rs().intero(QStringLiteral("n"));
}
