#pragma once

#include "archivio.h"
#include "elenchi.h"

// The sites where collaborators work; "UNICA" is built in and reserved.
namespace brivanto {

class Sedi {
 public:
  explicit Sedi(const Contesto& contesto) : c_(contesto) {}

  qint64 idSede = 0;  // the site being edited, 0 none
  // The stored row of the site being edited.
  std::optional<RisultatoSQL> carica() const { return leggiRiga(c_, QStringLiteral("sedi"), idSede); }

  // The live sites, sorted: the sigla followed by the address, or alone.
  Elenco elenco(bool conIndirizzo);
  // The site "UNICA" is neither modified nor deleted.
  bool modificabile(const QString& sigla) const;
  // `campi`: the form's group-1 columns (region, province and comune -1
  // when none is chosen).
  EsitoAzione<> salva(QList<CampoSalvato> campi);
  bool elimina(qint64 id);

 private:
  const Contesto& c_;
};

}  // namespace brivanto
