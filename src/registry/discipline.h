#pragma once

#include <QList>
#include <QStringList>

#include "archivio.h"

// The disciplines (sectors) of the qualification rows, each possibly linked
// to an entry of the national list of sports disciplines; "generica" (id 1)
// is built in.
namespace brivanto {

struct DisciplinaCONI {
  qint64 id = 0;  // 0: the entry that stands for no link
  QStringList colonne;  // id, code, sport, discipline
  // "<id> - <codice> - <sport> - <disciplina>", the text stored with a link.
  QString testo() const;
};

struct DisciplinaElencata {
  qint64 id = 0;
  QString descrizione;
  qint64 idCONI = 0;
  QString descrCONI;
};

class Discipline {
 public:
  explicit Discipline(const Contesto& contesto) : c_(contesto) {}

  // -1 at start and after a deletion; after a save the discipline saved.
  qint64 idDisciplinaCorrente = -1;
  qint64 idDisciplina = 0;  // the discipline being edited, 0 none
  qint64 idCONIcollegata = 0;  // the CONI discipline the form links to it, 0 none

  // The national list entries whose code, sport or discipline holds the
  // text (or whose id it is), then the entry for no link. A text of one or
  // two characters searches nothing: none.
  std::optional<QList<DisciplinaCONI>> cercaCONI(const QString& testo);
  QList<DisciplinaElencata> elenco();
  // Whether the discipline may be edited (the built-in one may not: told).
  bool modificabile(qint64 id);
  // `idCONI` 0 and an empty text: no link (after the user's Yes).
  EsitoAzione<> salva(const QString& nome, qint64 idCONI, const QString& descrCONI);
  bool elimina(const DisciplinaElencata& d);

 private:
  const Contesto& c_;
};

}  // namespace brivanto
