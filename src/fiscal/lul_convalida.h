#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "contesto_programma.h"
#include "lul_vidimazione.h"
#include "rifiuto.h"

// "Vidimazione cedolini buste paga": the profile that validates, the numbers
// the ticked drafts will take, the declaration, and the validation itself.
namespace brivanto {

class ConvalidaLUL {
 public:
  // The profile chosen on the Libro Unico screen and its ticked pages.
  ConvalidaLUL(const Contesto& contesto, qint64 idProfilo, QList<qint64> idPagine);

  // What the dialog shows (empty texts without an active profile).
  QString ragioneSociale() const { return profilo_ ? profilo_->elaborato : QString(); }
  QString numAut() const { return profilo_ ? profilo_->numAut : QString(); }
  QString dataAut() const { return profilo_ ? profilo_->dataAut : QString(); }
  QString sede() const { return profilo_ ? profilo_->codiceUnita + u' ' + profilo_->sede : QString(); }
  // The numbers as things stand now; validation takes them again in its
  // own write, where another PC may have taken these meanwhile.
  qint64 prossimo() const { return prossimo_; }
  qint64 totale() const { return idPagine_.size(); }
  qint64 ultimo() const { return prossimo_ + totale() - 1; }

  // "Esegui vidimazione": the declaration, two questions, the validation
  // and its message. Done when the pages were validated (the dialog
  // closes); refused with the focus on the declaration when it is not
  // ticked, without a focus when the user was told why or said No.
  EsitoAzione<> esegui(bool conferma);

 private:
  Contesto c_;
  qint64 idProfilo_;
  QList<qint64> idPagine_;
  std::optional<ProfiloVidimazione> profilo_;
  qint64 prossimo_ = 0;
};

}  // namespace brivanto
