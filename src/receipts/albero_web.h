#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

#include "elenchi.h"

// What the web attendance tabs share: the tree of collaborators and their
// qualification rows, and the conditions a tab adds to its listing.
namespace brivanto {

struct Impostazioni;

enum class ColoreNodo { normale, verde, rosso };

// A node of the tree: "C" + the collaborator's id, or "Q" + the id of a
// qualification row. Its tick is what a save writes.
struct NodoWEB {
  QString chiave;
  QString testo;
  bool grassetto = false;
  ColoreNodo colore = ColoreNodo::normale;
  bool spuntato = false;
};

// A collaborator with his qualification rows, in the order listed.
struct RamoWEB {
  NodoWEB collaboratore;
  QList<NodoWEB> qualifiche;
};

using AlberoWEB = QList<RamoWEB>;

// What the window hears while a tab's loop runs: the rows done out of the
// total (0, 0 when it starts afresh). The window redraws and lets the user
// press "Stop!" there.
using AvanzamentoWEB = std::function<void(int fatti, int totale)>;

// The id of a node's key without its letter.
qint64 idNodo(const QString& chiave);
// "ROSSI mario".
QString nominativoWEB(const QString& cognome, const QString& nome);

// Conditions added to a listing's query, each " and ..." with its "?"
// values bound.
struct CondizioniSQL {
  QString sql;
  QVariantList valori;

  // " and <colonna> = ?" when an entry is chosen (an id of 0 or more).
  void seScelto(const char* colonna, qint64 id);
  void aggiungi(const QString& condizione, const QVariantList& valoriCondizione = {});
  void aggiungi(const Filtro& filtro);
  // " and contratti.dataFineEFF >= ?" of today, when only contracts in
  // force are wanted.
  void soloInVigore(bool soloAttivi, const QDate& oggi);
};

// The centres and sites the user may see (none when he may see all).
CondizioniSQL autorizzazioniUtente(const Impostazioni& impostazioni, const char* colonnaCentro,
                                   const char* colonnaSede);

}  // namespace brivanto
