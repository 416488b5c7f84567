#pragma once

#include <QChar>
#include <QString>
#include <utility>

#include "contesto_programma.h"
#include "elenchi.h"
#include "testi_email.h"

namespace brivanto {

// "Visualizza / Modifica testo dell'email": the texts of one kind.
class TestoEmail {
 public:
  TestoEmail(const Contesto& contesto, QChar tipo);

  // The merge fields offered for the kind, after a blank item; each item's
  // data is the index in campoUnione().
  Elenco campiUnione() const;
  // The token of the merge field of that item; empty for the blank one.
  QString campoUnione(int dato) const;
  // The body with the token and a blank inserted at the caret, and the
  // caret after that blank.
  static std::pair<QString, int> inserisciCampo(const QString& testo, int cursore, const QString& token);

  const TestiEmail& testi() const { return testi_; }
  bool predefiniti() const { return predefiniti_; }

  // "Salva && Chiudi": after a Yes to the question when a stored row
  // existed, the kind's row replaced by these texts in one write. True
  // when the window may close. A subject over 150 characters is refused.
  bool salva(const TestiEmail& testi);
  // "Chiudi": the defaults shown are stored (without the question); edits
  // of a stored row are dropped. True when the window may close.
  bool chiudi(const TestiEmail& testi);

 private:
  bool scrivi(const TestiEmail& testi);

  Contesto c_;
  QChar tipo_;
  TestiEmail testi_;
  bool predefiniti_ = true;
};

}  // namespace brivanto
