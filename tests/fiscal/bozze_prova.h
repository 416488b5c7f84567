#pragma once

#include <QList>

#include "lul_bozze.h"
#include "lul_prova.h"

namespace brivanto::test {

// Two drafts of March 2026 (Rossi, D'Angelo) under a profile numbering
// from 50.
struct BozzeDiMarzo : DatiLUL {
  BozzeDiMarzo() {
    idProfilo = profilo(50);
    for (qint64 contratto : {2, 1}) {
      const qint64 id = ricevuta(contratto, 3, QDate(2026, 3, 31), 100);
      EXPECT_EQ(creaBozzaLUL(contesto(), id, "C", idProfilo, 0), EsitoBozzaLUL::creata);
      pagine << c.db.ultimoID("LibroUnico");
    }
  }
  qint64 idProfilo = 0;
  QList<qint64> pagine;
};

}  // namespace brivanto::test
