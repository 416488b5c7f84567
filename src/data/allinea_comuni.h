#pragma once

#include <QList>
#include <QString>
#include <utility>
#include <QStringList>
#include <optional>

// The residence of collaborators and centres recognised in the catalogue of
// comuni, and the catalogue completed from the list an update ships
// (`listacomuni`). Each routine is one write: all of it or nothing (the
// write slot told the user why); no value when it failed.
namespace brivanto {

class AmbienteDati;

// The catalogue's spelling of a name: apostrophes stored as backticks, as
// every name typed by a user. Names are compared in this form.
QString nomeCatalogo(const QString& nome);

// What an alignment of residences met: the rows without a region it
// examined, and one message for each collaborator whose city it could not
// recognise.
struct ComuniAllineati {
  int esaminati = 0;
  QStringList nonRiconosciuti;
};

// The collaborators still without a region (id 0: all, deleted ones too)
// take region, province and comune of their city: the comune of that name
// in their province (or, with no province, the only comune of that name);
// else the first comune of their province whose name begins with it.
std::optional<ComuniAllineati> allineaComuniCollaboratori(AmbienteDati& db, qint64 idDip);

// The same for the centres; an unrecognised centre is left as it is.
std::optional<ComuniAllineati> allineaComuniCentri(AmbienteDati& db);

// The comuni whose cadastral code is still the placeholder "-" take it from
// `listacomuni` (names matched with either spelling of the apostrophe),
// which is then emptied.
bool allineaCodiciCatastali(AmbienteDati& db);

// The comuni of `listacomuni` not yet in the catalogue (by cadastral code)
// are added with their province's region, once per code; then the list is
// emptied. A new comune takes an id no row has ever pointed at.
bool aggiungiNuoviComuni(AmbienteDati& db);

// The tables and columns that point at a comune, as far as this database
// has them.
QList<std::pair<QString, QString>> riferimentiComune(AmbienteDati& db);

// The SQL condition that the comune id in `colonnaId` is one no row points
// at.
QString comuneNonUsato(AmbienteDati& db, const QString& colonnaId);

// The highest comune id that the catalogue or any row pointing at a comune
// holds.
std::optional<qint64> ultimoIdComune(AmbienteDati& db);

}  // namespace brivanto
