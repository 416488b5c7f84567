#pragma once

#include <QString>

namespace brivanto {

// A collaborator as every screen and document names him: the surname in
// capitals, then the given name as typed ("BIANCHI Luca", "D'AMICO Anna":
// the stored backtick shown as the apostrophe, testoMostrato).
QString cognomeNome(const QString& cognome, const QString& nome);

}  // namespace brivanto
