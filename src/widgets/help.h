#pragma once

#include <QString>
#include <optional>

namespace brivanto {

class AmbienteDati;
struct Impostazioni;

// A page of the first-use help.
struct PaginaGuida {
  QString titolo;
  QString testo;
};

// Page 1 to 8; none for any other number. Pages 3 and 4 name the
// collaborator of the card as typed (name, then surname).
std::optional<PaginaGuida> paginaGuida(int passo, const QString& nome = {}, const QString& cognome = {});

// The first-use help: which page shows, and the box that switches it off for
// good.
class GuidaPrimoUso {
 public:
  GuidaPrimoUso(AmbienteDati& db, Impostazioni& impostazioni) : db_(db), imp_(impostazioni) {}

  // None when the help is switched off or the page does not exist.
  std::optional<PaginaGuida> pagina(int passo, const QString& nome = {}, const QString& cognome = {}) const;
  // "Ok, grazie!": OPZ_NOHELP takes the box.
  bool chiudi(bool nonMostrarePiu);

 private:
  AmbienteDati& db_;
  Impostazioni& imp_;
};

}  // namespace brivanto
