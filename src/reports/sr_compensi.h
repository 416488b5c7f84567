#pragma once

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

#include "contesto_programma.h"
#include "money.h"
#include "rifiuto.h"
#include "sr_caricamento.h"
#include "sr_centri.h"

// The compensations window of the SportRick import ("Recupero compensi
// sportivi"): a heading's compensations of a month, for the operators
// linked to a collaborator, copied into SR_Compensi, where the receipts
// take them.
namespace brivanto {

class RisultatoSQL;

struct RigaCompensoSR {
  QString idSR;  // the compensation's SportRick id (the list key without its "C")
  QString collaboratore, attivita;
  QString importo, minuti, turni;  // as the list shows them
  bool spuntata = false;
};

// What an import did: the compensations stored, those kept because a
// receipt has paid them, those it could not read, and those whose
// collaborator or centre is no longer in the archive, one line each.
struct ImportazioneCompensi {
  int importati = 0;
  QStringList conservati;
  QStringList scartati;
  QStringList senzaAnagrafica;
};

class CompensiSportRick {
 public:
  explicit CompensiSportRick(const Contesto& contesto);

  // The years offered: eight before today's to today's, and in December
  // also the next.
  static QList<int> anni(const QDate& oggi);

  // cmdGetCompensi for the centre, year and month (1-12). Each
  // compensation of a live linked collaborator and of an activity of the
  // reply is listed once, ticked when its amount is above 0. A load that
  // failed is told and leaves the list empty.
  EsitoAzione<> recupera(const CentroSR* centro, int anno, int mese, const BarraSR& barra = {});
  // Another centre or period chosen: nothing listed, nothing to import.
  void azzera();
  const QList<RigaCompensoSR>& righe() const { return righe_; }
  void spunta(int riga, bool spuntata) { righe_[riga].spuntata = spuntata; }
  void spuntaTutti(bool spuntati);
  int spuntati() const;
  QString totale() const;
  QString didascaliaImporta() const;

  // cmdIMPORT, after the user's yes, in one write: each ticked compensation
  // replaces its earlier copy and, with `sostituisci`, the first of each
  // collaborator also the collaborator's other compensations of the centre
  // and period. A compensation a receipt has paid is never deleted nor
  // stored again, so it is never paid twice: the user is told which were
  // kept. Amounts are stored as money. The rows are unticked after.
  ImportazioneCompensi importa(bool sostituisci);

 private:
  bool importaCompenso(const RisultatoSQL& rs, bool sostituisci, ImportazioneCompensi& fatto);
  qint64 idAttivita(const RisultatoSQL& rs);
  bool sostituisciPeriodo(qint64 idDip, qint64 idCentro, ImportazioneCompensi& fatto);
  bool pagato(const QString& idSR, ImportazioneCompensi& fatto);

  Contesto c_;
  QList<RigaCompensoSR> righe_;
  int anno_ = 0;
  int mese_ = 0;
  QSet<qint64> sostituiti_;  // collaborators whose period this import replaced
};

// An amount as the service writes it ("12.5", "-3"), exactly; none when it
// is not one.
std::optional<Money> importoSportRick(const QString& testo);

}  // namespace brivanto
