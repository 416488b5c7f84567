#pragma once

#include <QString>

#include "campi_tag.h"

class QLabel;

// The collaborator card marks a birthplace that is neither a comune nor a
// foreign state by putting "***" in front of it. Loading such a value does
// not fill the field: the card tells the user and shows the name on its
// label infoLNASCITA until a birthplace is loaded normally. The card gives
// it to the binder as its loading hook.
namespace brivanto {

class Interazione;

class MarcatoreNascita final : public GancioCaricamento {
 public:
  // `avviso`: the card's label infoLNASCITA.
  MarcatoreNascita(QLabel* avviso, Interazione& interazione) : avviso_(avviso), interazione_(interazione) {}
  bool gestisci(const QString& colonna, const QString& valore) override;
  void caricato(const QString& colonna) override;

 private:
  QLabel* avviso_;
  Interazione& interazione_;
};

}  // namespace brivanto
