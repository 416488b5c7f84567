#pragma once

#include <QChar>
#include <QString>

#include "contesto_programma.h"
#include "elenchi.h"
#include "esito.h"

// The subject and body of the mail of each kind of document: R receipts,
// C Libro Unico drafts, V validated pages, U Certificazione Unica. A kind
// without a row of ModelliEmail has fixed default texts. Merge tokens are
// two backslashes, a word in capitals and two backslashes.
namespace brivanto {

class AmbienteDati;

struct TestiEmail {
  QString oggetto;
  QString testo;
};

// The longest subject the editor stores.
inline constexpr int lunghezzaOggettoEmail = 150;

// testiEmailPredefiniti: subject, "|", body; empty for any other kind.
QString testiEmailPredefiniti(QChar tipo);

// Backticks that an older release stored for apostrophes, as apostrophes.
QString apostrofi(QString testo);

// The texts a run sends: the kind's stored row, trimmed, or the defaults.
// Backticks that an older release stored for apostrophes are apostrophes
// again.
TestiEmail testiDelTipo(AmbienteDati& db, QChar tipo);

// The values the tokens stand for; those not given stay empty.
struct CampiUnioneEmail {
  QString nome, cognome, periodo, centro, collaboratore;
};

// The texts merged for one recipient: NOME, COGNOME, PERIODO (and the pair
// MESE ANNO, whose leftovers vanish), CENTRO, COLLABORATORE; tokens in
// another case or with one backslash stay as written.
TestiEmail unisciCampi(const TestiEmail& testi, const CampiUnioneEmail& campi);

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
