#pragma once

#include <QChar>
#include <QString>
#include <optional>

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

// The kind's stored row, if any, apostrophes again; the kind's defaults.
std::optional<TestiEmail> testiSalvati(AmbienteDati& db, QChar tipo);
TestiEmail testiPredefiniti(QChar tipo);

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

}  // namespace brivanto
