/*
 * Shares one database between the template editor, the item editor and the read-back helpers, so a
 * change made through an editor or by direct SQL shows in the next query.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "dati_contratti.h"
#include "editor_modelli.h"
#include "editor_voce.h"
#include "registri.h"

namespace brivanto::test {

// The template editor on the fixture's template 1, whose items are
// premises 1..4 and articles 1..4.
struct Editor : ::testing::Test {
  // Runs after the members are built, so both editors exist before template 1 does.
  Editor() { d.modello(); }
  QString ordine(const char* tipo) {
    return d.dati.righe(QStringLiteral("select id from testiModelli where idModello = 1 and tipo = '%1' "
                                       "order by ordine")
                            .arg(QLatin1String(tipo)));
  }
  QString posizioni(const char* tipo) {
    return d.dati.righe(QStringLiteral("select ordine from testiModelli where idModello = 1 and tipo = '%1' "
                                       "order by ordine")
                            .arg(QLatin1String(tipo)));
  }
  RegistroInterazione& io() { return d.dati.c.interazione; }
  QStringList messaggi() {
    QStringList m;
    for (const auto& v : io().voci) m << v.testo;
    return m;
  }
  // Stays ahead of the editors: members are built in declaration order and both take their context
  // from it.
  DatiContratti d;
  EditorModelli editor{d.c()};
  EditorVoce voce{d.c(), 1};
};

}  // namespace brivanto::test
