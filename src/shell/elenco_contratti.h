#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "money.h"

// The main window's contract list: one row per qualification row of a
// contract (the full list) or one per contract (the compact list), read with
// the window's filters and the user's rights, with the cells, colours and
// marks the window shows. No widget here: the window puts the rows into its
// model.
namespace brivanto {

class AmbienteDati;
class Interazione;

enum class StatoContratto { tutti = -1, scaduto = 0, attivo = 1, inScadenza = 2, futuro = 3 };
enum class NumeroQualifiche { tutte, singola, multipla };

// The filters above the list; an id of -1 (the blank entry) leaves its
// filter off (0 is a value: the template " STANDARD").
struct FiltriContratti {
  qint64 idTipoContratto = -1;
  qint64 idModello = -1;
  qint64 idQualifica = -1;
  qint64 idDisciplina = -1;
  qint64 idCentro = -1;
  qint64 idCdC = -1;
  qint64 idSede = -1;
  qint64 idUMCompenso = -1;
  int annoScadenza = 0;  // 0: any year
  StatoContratto stato = StatoContratto::attivo;
  NumeroQualifiche qualifiche = NumeroQualifiche::tutte;
  // Searches surnames, names and tax codes, and puts every other filter off.
  QString testoLibero;
};

// Who reads the list, and when.
struct LettoreElenco {
  QDate oggi;
  QString centriAuth;  // centres the user may see ("" all)
  QString sediAuth;    // sites the user may see ("" all)
  bool gestione = false;  // may see amounts
  Money sogliaEsenzione;
};

// The colours of the list: the collaborator's (residence missing, yearly
// threshold passed, card open elsewhere) and the contract's state.
enum class ColoreCella { normale, blu, oliva, bloccata, rosso, magenta };

struct RigaContratto {
  QString chiave;     // collaborator, centre, contract[, qualification row] ids joined by "-"
  qint64 idDip = 0;
  QStringList celle;  // the columns' texts, collaborator first
  QVariantList ordine;  // what each column sorts by: dates and amounts by value
  ColoreCella coloreCollaboratore = ColoreCella::normale;
  bool grassetto = false;     // the collaborator cell
  ColoreCella coloreStato = ColoreCella::normale;  // the other cells
  QString descrizione;        // the row's tooltip
};

struct ElencoLetto {
  QList<RigaContratto> righe;
  int collaboratori = 0;
  int contratti = 0;
  bool inScadenza = false;  // a contract ends within 30 days
  bool ok = true;           // false when a statement was refused
  QString info() const;     // the text of lInfo
};

// The column captions of the two lists.
const QStringList& colonneElenco();
const QStringList& colonneElencoCompatto();
// The two columns that only serve to sort the dates.
inline const QString colonnaOrdineInizio = QStringLiteral("oINIZIO");
inline const QString colonnaOrdineFine = QStringLiteral("oFINE");

// The ditto marks of a repeated cell.
inline const QString dittoA = QStringLiteral("        \"");
inline const QString dittoB = QStringLiteral(" \" ");

class ElencoContratti {
 public:
  explicit ElencoContratti(AmbienteDati& db) : db_(db) {}

  // semOrder: the default order, grouped with ditto marks; otherwise ordered
  // by the column whose caption is campoOrder, every cell shown.
  ElencoLetto visContratti(const FiltriContratti& filtri, const LettoreElenco& lettore, bool semOrder,
                           const QString& campoOrder);
  ElencoLetto visContrattiZIP(const FiltriContratti& filtri, const LettoreElenco& lettore, bool semOrder,
                              const QString& campoOrder);
  // The contract type of a personal template, whose qualifications the
  // filter then offers; `tipo` when the template is not found.
  qint64 tipoDelModello(qint64 idModello, qint64 tipo);

 private:
  AmbienteDati& db_;
};

// What a click on a column header does: fill the list again (with the
// default order for "Collaboratore", else ordered by that column), and
// whether the view then sorts by the column. `colonnaOrdinamento` is the
// caption that last ordered the list; it becomes the clicked one.
struct ClickColonna {
  bool riempi = false;
  bool semOrder = true;
  bool ordinaVista = false;
};
ClickColonna clickColonna(QString& colonnaOrdinamento, const QString& caption);

// The id of the collaborator of a row: the first part of its key.
qint64 idCollaboratoreRiga(const QString& chiave);

// After the first fill of the run (the one at start): when contracts of it
// end within 30 days, the user is asked whether to see only those. True for
// Yes; after that fill, whatever it held, never asked again.
bool soloInScadenza(const ElencoLetto& elenco, bool& avvisoScadenze, Interazione& interazione);

}  // namespace brivanto
