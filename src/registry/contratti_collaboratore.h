#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "archivio.h"
#include "elenchi.h"
#include "atti_contratto.h"
#include "money.h"
#include "record_documenti.h"

// The contracts of the collaborator card: the pending qualification rows
// and their checks, the contract's checks, storing the contract with its
// rows in one step, and the list of the collaborator's contracts.
namespace brivanto {

class PresenzeWEB;

// One qualification row of a contract as the pending list holds it.
struct RigaQualifica {
  qint64 idSede = 1;
  qint64 idQualifica = 0;
  qint64 idDisciplina = 0;
  qint64 idCcosti = 1;
  qint64 id = 0;  // 0: not stored yet
  qint64 idUM = 0;
  // 'N' stored and unchanged, 'M' stored and changed, 'I' to insert.
  QChar operazione = u'I';
  Money compenso;
  double percentuale = 0;
  int prevBudget = 1;
  bool stampa = true;
  // What the list shows.
  QString sede, qualifica, disciplina, centroCosto;

  bool operator==(const RigaQualifica&) const = default;
};

// The header of a contract as the tab holds it, for the checks.
struct TestataContratto {
  QString dataContratto, inizio, fine;
  qint64 idTipo = -1;
  qint64 idModello = 0;
  int righe = 0;
  // The end before the latest act recorded during this edit: written with
  // the contract, never before.
  QDate dataPrecFINE;
};

// The colour of a contract by its dates: ended (red, the text too), ending
// within 30 days (magenta), not yet begun (olive).
enum class StatoRiga { normale, scaduto, inScadenza, futuro };

// Ended by today, or ending within 30 days, by its effective end.
StatoRiga statoPerFine(const QDate& fineEffettiva, const QDate& oggi);
// "+" an end moved later, "-" earlier, than the previous one (or the agreed
// one when there is none).
QString segnoFine(const QDate& effettiva, const QDate& fine, const QDate& precedente);
// "dd/mm/yy", empty for no date.
QString dataBreve(const QDate& d);

// One line of the collaborator's contract list.
struct RigaElencoContratti {
  QString chiave;  // collaborator, centre, contract, qualification, type, template, row
  QStringList celle;
  StatoRiga stato = StatoRiga::normale;
};

// The outcome of storing a contract: whether it was stored, and its id.
struct ContrattoMemorizzato {
  bool fatto = false;
  qint64 idContratto = 0;
  // A removed row that a live receipt was found to pay when the contract
  // was stored: it stays in the contract, and nothing was written (told).
  qint64 rigaTrattenuta = 0;
};

class ContrattiCollaboratore {
 public:
  ContrattiCollaboratore(const Contesto& contesto, PresenzeWEB& web) : c_(contesto), web_(web) {}

  qint64 idDip = 0;
  bool solaLettura = false;
  QString nome, cognome;
  // The contract being edited.
  ModificaContratto modifica;

  // The rows the tab's lists offer: those whose id the user's list of
  // authorised ids names (every row when it is empty), the bank accounts of
  // a centre.
  static Filtro autorizzati(const QString& idAutorizzati);
  static Filtro contiDelCentro(qint64 idCentro);

  // The checks of a row in their order, told with the focus's control; the
  // row at `modificata` is not compared with itself. Duplicates are asked
  // about once each: false when the user declines.
  std::optional<Rifiuto> controllaRiga(RigaQualifica& riga, const QList<RigaQualifica>& righe, int modificata);
  // Whether a stored row may leave the contract: not while a line of a live
  // receipt pays something on it, nor when its lines cannot be read (told).
  bool rimovibile(qint64 idRiga);
  QList<RigaQualifica> recuperaQualificheContratto(qint64 idContratto);

  // The user holds the "Contratti" right (4); told when not.
  bool dirittoContratti();
  // ...and the card is not read-only; told when not.
  bool consentito();
  std::optional<Rifiuto> controllaContratto(const TestataContratto& t);
  // The stored row of a contract loaded for modification.
  std::optional<RisultatoSQL> carica(qint64 idContratto) const {
    return leggiRiga(c_, QStringLiteral("contratti"), idContratto);
  }

  // Stores the contract (update when `idContratto` > 0, else insert) with
  // the group-2 columns of the tab, applies the pending rows and removals,
  // the fixed row of a flat-rate contract and the confirmed acts, and logs
  // it, all or nothing; then tells the web attendance service of removed
  // rows and of the dates of published ones. A removed row is checked again
  // inside the write, as rimovibile() does: one that a receipt stored since
  // pays on refuses the whole store.
  ContrattoMemorizzato memorizza(qint64 idContratto, const TestataContratto& t, QList<CampoSalvato> campi,
                  const QList<RigaQualifica>& righe, const QList<qint64>& rimosse);
  bool haRicevute(qint64 idContratto);

  QList<RigaElencoContratti> visContrattiDIP();

  // The label of the stored model: "FORFAIT", "<template>PERSON" or the
  // built-in family by type.
  QString codiceModello(qint64 idTipo, qint64 idModello) const;

 private:
  bool aggiornaContratto(qint64 id, const TestataContratto& t, const QList<CampoSalvato>& campi, int righe);
  std::optional<qint64> inserisciContratto(const TestataContratto& t, const QList<CampoSalvato>& campi, int righe);
  std::optional<bool> rigaPagata(qint64 idRiga);
  void avvisaRigaPagata(bool letta, bool memorizzando);
  bool rimuoviRiga(qint64 idRiga, qint64 idContratto, QList<qint64>& daRitirare);
  bool scriviRiga(const RigaQualifica& r, qint64 idContratto, bool inserisci);
  bool rigaForfettaria(qint64 idContratto);
  void avvisaServizioWEB(qint64 idContratto, const QList<qint64>& daRitirare);
  QString descrizioneContratto(const TestataContratto& t, qint64 id) const;

  Contesto c_;
  PresenzeWEB& web_;
};

// "N", "M" or "I": the row's key in the pending list, site to unit.
QString chiaveRiga(const RigaQualifica& r);

}  // namespace brivanto
