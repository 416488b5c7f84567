#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "archivio.h"

// What the contract menu of the card does to a stored contract: the two
// duplications and the deletion with its receipts.
namespace brivanto {

class PresenzeWEB;

class OperazioniContratto {
 public:
  OperazioniContratto(const Contesto& contesto, PresenzeWEB& web) : c_(contesto), web_(web) {}

  // A copy of the contract with the same dates (its effective end as its
  // end) and its rows without their sites; the new contract's id.
  std::optional<qint64> duplica(qint64 idContratto, const QString& nome, const QString& cognome);
  // A copy for the next sports year: signing, start and end one year later,
  // the rows with their sites, the copy marked as the contract's renewal.
  // 29 February becomes 28 February.
  std::optional<qint64> duplicaContratto(qint64 idContratto, const QString& nome);
  // The contract and every receipt on it, after the user's answers; its
  // published rows leave the web attendance service. Receipts go only with
  // the receipts right.
  bool elimina(qint64 idContratto, const QString& descrizione, const QString& nome, const QString& cognome);

 private:
  std::optional<qint64> copia(qint64 idContratto, bool conSede, int anni, const QString& logTesto);

  Contesto c_;
  PresenzeWEB& web_;
};

}  // namespace brivanto
