#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <optional>

#include "contesto_programma.h"
#include "voci_modello.h"

// The item editor of the contract templates ("Visualizza / Modifica testo
// contratto"): one premise or article, stored at once, and the merge
// fields it offers.
namespace brivanto {

enum class GruppoCampi { centro, contratto, qualifica };

struct CampoUnione {
  QString descrizione;
  QString campo;  // "\\IBAN\\"
};

// The fields of a pick list, by description.
QList<CampoUnione> campiUnione(GruppoCampi gruppo);

// A field inserted at the caret, followed by a blank; a selection is not
// replaced. The caret ends after the blank.
struct Inserimento {
  QString testo;
  int cursore = 0;
};
Inserimento inserisciCampo(const QString& testo, int cursore, const QString& campo);

class EditorVoce {
 public:
  EditorVoce(Contesto c, qint64 idModello) : c_(c), idModello_(idModello) {}

  std::optional<VoceModello> leggi(qint64 idVoce) { return voceModello(c_.db, idVoce); }

  // Inserisci / Modifica: `idVoce` 0 for a new item, which becomes the last
  // of its section; an item moved to the other section becomes its last,
  // and the section it left closes its gap. `tipo` 'P' or 'A', null when no
  // section is chosen. The text is stored trimmed, pasted apostrophes as
  // typographic ones, line ends as CR LF; a locked item keeps its text.
  // The item's id; none when refused, cancelled or failed.
  std::optional<qint64> salva(qint64 idVoce, QChar tipo, const QString& testo, bool sottoElenco);
  // After a store: whether the user adds another item.
  bool altra(QChar tipo);
  // Elimina: the item deleted and its section numbered again. An id of 0
  // (no item shown) deletes and renumbers nothing.
  bool elimina(qint64 idVoce);
  // Abilita / Disabilita, after a question.
  bool abilita(qint64 idVoce, bool abilitare);

  // Stored text (CR LF) as the editor shows it (LF).
  static QString perEditor(const QString& salvato);

 private:
  std::optional<qint64> scrivi(qint64 idVoce, QChar tipo, const QString& testo, bool sottoElenco);
  Contesto c_;
  qint64 idModello_;
};

}  // namespace brivanto
