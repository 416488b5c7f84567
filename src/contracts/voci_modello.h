#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <optional>

// The premises and articles of the contract templates (table testiModelli)
// as the editors read and order them.
namespace brivanto {

class AmbienteDati;

struct VoceModello {
  qint64 id = 0;
  qint64 idModello = 0;
  QChar tipo;  // 'P' premise, 'A' article
  int ordine = 0;
  QString testo;
  bool attivo = true;
  bool bloccato = false;
  bool sottoElenco = false;
};

// "Premessa" for 'P', "Accordo" for 'A'.
QString nomeSezione(QChar tipo);

// The live items of a template, by kind and position.
QList<VoceModello> vociModello(AmbienteDati& db, qint64 idModello);
std::optional<VoceModello> voceModello(AmbienteDati& db, qint64 idVoce);

// The ids of a template's live items of a kind in their stored order (by
// position, then by id); none when the statement failed.
std::optional<QList<qint64>> idVoci(AmbienteDati& db, qint64 idModello, QChar tipo);
// Gives the items the positions 1, 2, 3 ... in the order of the list.
// False when a write failed (the write slot has told the user). Both run
// inside the caller's transaction.
bool scriviOrdine(AmbienteDati& db, const QList<qint64>& ids);
// The items of the kind numbered 1, 2, 3 ... in their stored order, gaps
// and duplicates closed.
bool rinumeraVoci(AmbienteDati& db, qint64 idModello, QChar tipo);

}  // namespace brivanto
