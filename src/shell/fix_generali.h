#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

#include "contesto_programma.h"

// The numbered data-upgrade steps: each brings the rows of a database made
// by an older release to the shape the current one expects, once per
// database. The counter OPZ_GENFIX holds the last step done.
namespace brivanto {

class FinestraPrincipale;

// What a step works with. Its writes and the counter are one transaction;
// what must wait for them to be stored (a message, a question) goes in
// `dopo`.
struct LavoroAggiornamento {
  const Contesto& c;
  FinestraPrincipale& finestra;
  QList<std::function<void()>> dopo;

  bool scrivi(const QString& sql, const QVariantList& valori = {});
  bool esisteTabella(const QString& nome) const;
};

struct PassoAggiornamento {
  int numero;
  std::function<bool(LavoroAggiornamento&)> esegui;
};

// Step 71: the SEPA files' payments, as earlier releases recorded them,
// made one record: every file its state, what each sent as it sent it.
bool registroDeiFileSEPA(LavoroAggiornamento& l);

// The steps in ascending order; numbers without a step changed no data.
QList<PassoAggiornamento> passiGenerali();
QList<PassoAggiornamento> passiGeneraliRicevute();
QList<PassoAggiornamento> passiGeneraliCataloghi();

// Runs the steps above the counter, under the busy overlay, each with the
// counter in one transaction. A step that fails stops the upgrade, with a
// message naming it; it is tried again at the next start. False then.
bool fixGenerali(const Contesto& c, FinestraPrincipale& finestra);

}  // namespace brivanto
