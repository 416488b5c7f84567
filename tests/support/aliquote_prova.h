#pragma once

#include <QString>
#include <QVariant>

#include "aliquota.h"
#include "registri.h"
#include "valori_prova.h"

namespace brivanto::test {

// A rate as a user types it ("1,23" for 1,23 %).
inline Aliquota perc(const char* testo) { return *Aliquota::daValore(QString::fromUtf8(testo)); }

// A band of a surcharge table (addREG or addCOM), found by the key column
// named (idREG, idCOM or codCatastale).
inline void fascia(DatabaseDiProva& p, const char* tabella, int anno, const char* chiave, const QVariant& valore,
                   const char* minimo, const char* massimo, double aliquota) {
  p.esegui(QString("insert into %1 (anno, %2, minimo, massimo, aliquota) values (?, ?, ?, ?, ?)").arg(tabella, chiave),
           {anno, valore, euro(minimo).valoreSQL(), euro(massimo).valoreSQL(), aliquota});
}

}  // namespace brivanto::test
