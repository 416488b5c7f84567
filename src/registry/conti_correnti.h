#pragma once

#include <QList>
#include <QString>

#include "archivio.h"

// The bank accounts of a centre, with the data the SEPA transfer file
// needs, and the one account used when a contract names none.
namespace brivanto {

struct ContoElencato {
  qint64 id = 0;
  QStringList colonne;  // sigla ("* " before the default one), bank, branch, IBAN, address
};

class ContiCorrenti {
 public:
  ContiCorrenti(const Contesto& contesto, qint64 idCentro) : c_(contesto), idCentro_(idCentro) {}

  // The account being edited: 0 none (a save inserts).
  qint64 idConto = 0;
  // The stored row of the account being edited.
  std::optional<RisultatoSQL> carica() const { return leggiRiga(c_, QStringLiteral("contiCorrenti"), idConto); }

  QList<ContoElencato> popolaConti();
  // `campi`: the form's group-1 columns with their values. The SEPA checks
  // apply when ABI, IBAN, ordering company or CUC is given. A default
  // account takes the mark from every other account of the centre, in the
  // same transaction.
  EsitoAzione<> salva(QList<CampoSalvato> campi);
  bool elimina(const ContoElencato& conto, const QString& nomeCentro);

 private:
  const Contesto& c_;
  qint64 idCentro_;
};

// "SUPP" and "SALA" as the form shows them.
QString significatoCausale(const QString& causale);

}  // namespace brivanto
