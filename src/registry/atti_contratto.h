#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "archivio.h"

// Prolongation and early-cessation acts of a contract. An act stays
// temporary until the contract is stored, and the contract's "end before
// the latest act" is written only then, so a cancelled edit leaves no
// trace.
namespace brivanto {

struct Atto {
  qint64 id = 0;
  QChar tipo;  // 'P' prolongation, 'C' cessation
  QDate data;
  QDate nuovaScadenza;
};

// What the card's fields of the contract being modified hold, as dates.
struct DateContratto {
  QDate dataContratto;
  QDate fine;
  QDate fineEffettiva;
  QDate dataContrProl, dataFineProl;
  QDate dataContrCess, dataCessazione;
};

// The state of one contract edit, which the contracts tab and the acts
// dialog share: the contract's dates as the acts move them, the end before
// the act stored during the edit (written with the contract), and whether
// an act was stored or deleted since the acts dialog opened.
struct ModificaContratto {
  DateContratto date;
  QDate precFine;
  bool scadenzeModificate = false;
};

// Undoes the acts of the contract's edit that were not confirmed: new ones
// go, deleted ones come back, in one transaction. False when the database
// refused it (the write slot has told the user) and nothing changed.
bool annullaAttiTemporanei(const Contesto& c, qint64 idContratto);

class AttiContratto {
 public:
  AttiContratto(const Contesto& contesto, qint64 idContratto) : c_(contesto), idContratto_(idContratto) {}

  // The live acts, temporary ones included, by act date.
  QList<Atto> elenco();

  // The checks of a new act in their order; the first that fails is told
  // and names the field that takes the focus. Then the user confirms (a
  // refusal without focus when he does not).
  std::optional<Rifiuto> controlla(QChar tipo, const QString& data, const QString& nuovaScadenza,
                                   const DateContratto& d);
  // Records the act, temporary, with its log line naming the contract
  // (type and template) and the collaborator; the card's fields take it.
  // The end before it, for the contract's row when it is stored.
  std::optional<QDate> registra(QChar tipo, const QDate& data, const QDate& nuovaScadenza, DateContratto& d,
                                const QString& contratto, const QString& collaboratore);
  // Deletes the last act (temporarily); the card's fields of its kind take
  // the latest remaining act of that kind, and the effective end follows.
  bool elimina(const Atto& atto, DateContratto& d);

 private:
  Contesto c_;
  qint64 idContratto_;
};

}  // namespace brivanto
