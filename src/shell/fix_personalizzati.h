#pragma once

#include <QDate>
#include <QHash>
#include <QStringList>
#include <initializer_list>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "contesto_programma.h"
#include "interazione.h"

// The per-installation fix steps: one-off repairs and takeovers prepared
// for single installations. An installation's set is data: the rows of
// table `passiFix` whose `setFix` is the installation's option OPZ_SETFIX,
// each a number, a kind and the kind's parameters (a JSON object). The
// counter OPZ_LASTFIX holds the last step done.
namespace brivanto {

class FinestraPrincipale;

// How a step ended.
enum class EsitoPasso {
  eseguito,    // done: the counter moves past it
  pendente,    // not done now (a question declined, nothing to take over yet): asked again at the next start
  interrotto,  // the user stopped it: the set stops here for this start
  fallito,     // a write failed (the user was told): undone, tried again at the next start
};

// What a step works with. Its writes and the counter are one transaction;
// what must wait for them to be stored (a message) goes in `dopo`.
struct LavoroFix {
  const Contesto& c;
  FinestraPrincipale& finestra;
  const QJsonObject& parametri;
  QList<std::function<void()>> dopo;

  // A parameter that must be there: its absence is a fault of the set,
  // reported as such.
  qint64 intero(const char* nome) const;
  QString testo(const char* nome) const;
  QList<qint64> elencoId(const char* nome) const;
  QDate data(const char* nome) const;  // ISO, "2014-12-31"
  // Names from a fixed list of tables: a set never names a table of its own.
  QStringList tabelle(const char* nome, std::initializer_list<const char*> ammesse) const;
  bool scrivi(const QString& sql, const QVariantList& valori = {});
  // A message shown once the step is stored.
  void avvisa(const QString& testo, const QString& titolo, Icona icona);
};

// A parameter of a step that is missing or of the wrong kind.
struct ParametroMancante {
  QString nome;
};

// A kind of step: its work, inside the step's transaction, and the question
// it may ask first, outside it, so no write lock waits on the user. An
// outcome from the question ends the step there (declined, cancelled).
struct TipoPasso {
  std::function<EsitoPasso(LavoroFix&)> esegui;
  std::function<std::optional<EsitoPasso>(LavoroFix&)> domanda = {};
};

// The kinds of step a set may use, by name.
const QHash<QString, TipoPasso>& tipiPasso();

struct PassoFix {
  int numero = 0;
  QString tipo;
  QJsonObject parametri;
};

// The steps of a set in ascending order; none when the table could not be
// read, or a row's parameters are not a JSON object (the reason given).
std::optional<QList<PassoFix>> passiDelSet(const Contesto& c, const QString& set, QString& motivo);

// Runs the set's steps above the counter, each with the counter in one
// transaction, then the every-start actions. A step that fails, is stopped
// or stays pending ends the set for this start. False when a step failed or
// the set could not be read.
bool fixPersonalizzati(const Contesto& c, FinestraPrincipale& finestra);

}  // namespace brivanto
