#pragma once

#include <QString>

class QWidget;

// The collaborator card marks a birthplace that is neither a comune nor a
// foreign state by putting "***" in front of it. Loading such a value does
// not fill the field: the card tells the user and shows the name on its
// label infoLNASCITA until a birthplace is loaded normally.
namespace brivanto {

class Interazione;

inline const QString nomeSchedaCollaboratore = QStringLiteral("frmDip");

// True when the value was a marked birthplace of the card and has been
// reported; the field is then left as it is.
bool segnalaLuogoNonTrovato(QWidget* form, const QString& colonna, const QString& valore, Interazione& interazione);
// Called for every text value the card loads normally.
void luogoCaricato(QWidget* form, const QString& colonna);

}  // namespace brivanto
