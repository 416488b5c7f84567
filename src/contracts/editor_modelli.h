#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "contesto_programma.h"
#include "documento_contratto.h"
#include "elenchi.h"
#include "rifiuto.h"
#include "voci_modello.h"

// The template editor ("Modelli di contratti personalizzati"): the list of
// the users' contract templates, the header of one, its items in order,
// duplicated and deleted templates, their preview. Every change needs
// right 2, "Modelli di contratto".
namespace brivanto {

struct IntestazioneModello {
  QString titolo;
  QString sottotitolo;
  QString titoloBreve;
  QString piepagina;
  bool firma2 = false;
};

class EditorModelli {
 public:
  explicit EditorModelli(Contesto c) : c_(c) {}

  // The live templates by name; a single one is selected.
  Elenco elenco();
  // Right 2; without it the user is told, and false.
  bool autorizzato();

  // Modifica: the header and the items of a template (after autorizzato).
  std::optional<IntestazioneModello> intestazione(qint64 id);
  QList<VoceModello> voci(qint64 id) { return vociModello(c_.db, id); }

  // Salva: titles on one line, texts trimmed with apostrophes as
  // backticks; `nome` is the list's text for the log.
  bool salva(qint64 id, const QString& nome, IntestazioneModello intestazione);

  // Duplica: after a question, `chiediNome` asks the new name, proposing
  // "Copia di " + the name (none: cancelled). The copy and its items are
  // written together.
  using ChiediNome = std::function<std::optional<QString>(const QString& proposta)>;
  bool duplica(qint64 id, const QString& nome, const ChiediNome& chiediNome);

  // Elimina: after two questions, unless a contract still in force uses it.
  bool elimina(qint64 id, const QString& nome);

  // Sposta su (-1) / giu (+1): the new position of the item, 1 for the
  // first; none when it could not move (first or last, or a failed write).
  std::optional<int> sposta(qint64 idVoce, int passo);

  // Anteprima: the template on sample data, as ".html".
  EsitoStampa anteprima(qint64 id);

  // The height in twips of an item's row in the grids, by its length.
  static int altezzaRiga(qsizetype caratteri);
  // A field left: trimmed, pasted apostrophes as typographic ones.
  static QString apiciTipografici(const QString& testo);

 private:
  void registra(const QString& descrizione, const QString& segno);
  Contesto c_;
};

// A line of the operation log in the templates' section.
void registraOperazioneModelli(const Contesto& c, const QString& descrizione, const QString& segno);

}  // namespace brivanto
