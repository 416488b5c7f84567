#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "money.h"

// The texts composed for a printed receipt: the collaborator's declaration
// of receipt by contract type, and the self-certification against the
// yearly exempt threshold. They are HTML: every value from the database is
// escaped, and its apostrophes are kept as backticks as stored data keeps
// them.
namespace brivanto {

struct DatiDichiarazione {
  int tipoContratto = 0;  // 1 sports, 2 administrative, 3 flat-rate refunds
  QString cognome;
  QString nome;
  QString lNascita;
  QDate dNascita;
  QString codFiscale;
  QString federazione;
  QString indirizzoCollaboratore;  // on one line
  QString ragioneSociale;
  QString indirizzoCentro;         // on one line, with the tax code
  QString coni;
  QDate dataContratto;
  // The lines paid, as the qualification phrase names them; none when the
  // phrase is not printed.
  std::optional<QString> qualifica;
};

// The per-installation wording, and whether the contract's date is cited.
struct OpzioniDichiarazione {
  bool indennita = false;
  bool sedeLegale = false;
  bool amministrativoGestionale = false;
  bool dataContratto = true;
};

// The declaration (testo1): "*forfait*" for a flat-rate contract, "" for a
// type that has none.
QString testoDichiarazione(const DatiDichiarazione& d, const OpzioniDichiarazione& o);

// The self-certification (testo2): the box before "<b>NON</b> superano" is
// ticked when nothing was withheld, the other one otherwise.
QString testoAutocertificazione(const QString& cognome, const QString& nome, Money soglia, bool conRitenuta);

inline const QString marcatoreForfait = QStringLiteral("*forfait*");

// What the self-certification states after the name and before the limits.
inline const QString dichiarazioneCompensiPercepiti = QStringLiteral(
    "dichiara, sotto la propria responsabilità e consapevole delle conseguenze derivanti da false dichiarazioni, che "
    "i compensi della stessa natura percepiti fino ad oggi, compresi quelli della presente ricevuta, come previsto "
    "dalla Legge 289 del 27/12/2002 Art. 90 e art. 69 comma 2 del DPR 917 del 22/12/86");

}  // namespace brivanto
