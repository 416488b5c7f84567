#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "money.h"
#include "verifica_codice_fiscale.h"

// The rows the documents share, each read by one reader into typed fields,
// so that a document reads a value once and by its type instead of by the
// text of a column.
namespace brivanto {

class QuerySlot;
class RisultatoSQL;

// What the bank pays a collaborator for a receipt: the net compensation
// and the travel refund.
Money importoDaPagare(Money netto, Money totRimborsoViaggio);

// A line of a receipt (qualRic): what one qualification row of the
// contract earned in it.
struct LineaRicevuta {
  qint64 id = 0;
  qint64 idRicevuta = 0;
  qint64 idQualContr = 0;  // the contract's qualification row
  qint64 idQualifica = 0, idDisciplina = 0, idSede = 0, idCDC = 0;
  Money compUnitario;
  double qtaPrestazioni = 0;
  Money totCompenso;
  Money rimborso;
};

// A row of ricevute (the receipt as it was issued).
struct Ricevuta {
  qint64 id = 0;
  qint64 idDip = 0;
  qint64 idContratto = 0;
  QString nominativo;  // the collaborator's name as the receipt shows it
  QDate dataPag;
  Money totCompenso;  // the gross
  Money imponibile, imponibile2;  // taxed: final part, part on account
  Money irpef, irpef2;
  Money addReg, addReg2;
  Money addCom, addCom2;
  Money netto;
  Money rimborso;  // expenses refunded, inside the net
  Money totRimborsoViaggio;
  Money trattFP, trattGA;  // the two withheld funds
  Money trattVarie;        // other deductions ("Trattenute varie")
  double percTrattFP = 0;   // the pension fund's rate, %
  Money extra;  // compensation from other payers counted toward the thresholds
  qint64 idRegione = 0, idComune = 0;  // whose surcharges the receipt withheld
  QString meseRif, periodoRif;
  int numMeseRif = 0;  // the reference month, 1 to 12
  std::optional<int> annoRif;  // none when the row leaves it empty
  QString pagamento;           // "C" cash, "A" cheque, "B" bank transfer
  qint64 idContiC = 0;         // the centre's account that pays it; 0 the default one
  QString idBonificoSEPA;      // the message of the SEPA file that paid it; "" none

  Money daPagare() const { return importoDaPagare(netto, totRimborsoViaggio); }
  // The year as the texts print it: "" when there is none.
  QString testoAnnoRif() const { return annoRif ? QString::number(*annoRif) : QString(); }
};

// The receipt of the current row of a query that selects ricevute.*.
Ricevuta leggiRicevuta(const RisultatoSQL& riga);

// The receipt of the id, deleted or not; none inside when there is no such
// receipt, none outside when the query failed.
std::optional<std::optional<Ricevuta>> leggiRicevuta(QuerySlot& q, qint64 idRicevuta);

// The live lines of a receipt, in the order they were stored; none when
// the query failed.
std::optional<QList<LineaRicevuta>> leggiLineeRicevuta(QuerySlot& q, qint64 idRicevuta);

// A row of dipendenti, with the name of the comune of residence.
struct Collaboratore {
  qint64 id = 0;
  QString cognome, nome;
  CodiceFiscale codiceFiscale;
  QString sesso;
  QDate dataNascita;
  QString luogoNascita;
  QString indirizzo, cap;
  QString citta;  // resident abroad: the foreign state
  bool estero = false;  // resident abroad
  qint64 idComune = 0, idProvincia = 0, idRegione = 0;
  QString comune;  // "" when none is set, or the query did not name it
  QString email;
  QString iban;
  QString intestatarioIBAN;  // the account holder when not the collaborator
  QString pagamPref;         // the preferred payment, as on the receipts
};

// The collaborator of the current row of a query that selects
// dipendenti.* (or colonneCollaboratore), and the comune's name as "comune"
// when it selects it.
Collaboratore leggiCollaboratore(const RisultatoSQL& riga);
// The columns of dipendenti leggiCollaboratore reads, for a query of many
// rows that needs no other ("dipendenti.id, dipendenti.cognome, ...").
extern const QString colonneCollaboratore;

// The collaborators of the ids (each read once however often it is
// given), by id: a deleted one too, as the receipts that name him still
// do; an id without a row is left out. None when the query failed.
std::optional<QHash<qint64, Collaboratore>> leggiCollaboratori(QuerySlot& q, const QList<qint64>& ids);

// A row of centriSportivi: the club or company that pays, as the documents
// name it.
struct Centro {
  qint64 id = 0;
  QString ragioneSociale;
  QString formaGiuridica;
  CodiceFiscale codiceFiscale;
  QString partitaIva;
  QString ateco;
  QString indirizzo, cap;
  qint64 idComune = 0, idProvincia = 0, idRegione = 0;
  QString telefono, email, emailPEC;
  // The legal representative: by name and surname, and as one text
  // ("name surname") the letters print.
  QString nomeRappresentante, cognomeRappresentante, rappLegale;
  CodiceFiscale cfRappresentante;
};

// The centre of the current row of a query that selects centriSportivi.*.
Centro leggiCentro(const RisultatoSQL& riga);

// The centres of the ids, in id order; an id without a row is left out.
// None when the query failed.
std::optional<QList<Centro>> leggiCentri(QuerySlot& q, const QList<qint64>& ids);

// The unit of measure of a compensation paid by the month: one a month,
// whatever the attendance.
inline constexpr qint64 unitaMensile = 3;

// A qualification row of a contract (qualContr): what the collaborator
// does and how it is paid.
struct QualificaContratto {
  qint64 id = 0;
  qint64 idSede = 0, idQualifica = 0, idDisciplina = 0, idCcosti = 0;
  qint64 idUM = 0;  // the unit the compensation is paid by (unitaMensile: by the month)
  Money compenso;
  double percentuale = 0;  // a share of takings
  bool stampa = true;      // printed in the contract
};

// The flat-rate contract type: no qualification rows, no contract document.
inline constexpr qint64 tipoForfettario = 3;

// How a contract's amounts were agreed (contratti.compLordo): 0 net, 1
// gross; any other stored value is neither, and counts as net wherever a
// document has to choose.
enum class ImportiContratto { netti, lordi, nonIndicati };

// A row of contratti with its live qualification rows.
struct Contratto {
  qint64 id = 0;
  qint64 idDip = 0, idCentro = 0;
  qint64 idTipoContratto = 0, idModello = 0;
  QDate dataContratto, inizio, fine;
  QDate fineEffettiva;   // the end after prolongations and cessations
  QDate attoProroga, fineProlungata;
  QDate attoCessazione, cessazione;
  ImportiContratto importi = ImportiContratto::netti;
  qint64 idQualifica = 0;
  qint64 idContiC = 0;  // the centre's account that pays it; 0 the default one
  Money compTotale;
  QList<QualificaContratto> qualifiche;  // in the order they were stored

  bool lordo() const { return importi == ImportiContratto::lordi; }  // amounts agreed gross
};

// The contract of the id with its rows; none inside when there is no such
// contract, none outside when a query failed.
std::optional<std::optional<Contratto>> leggiContratto(QuerySlot& q, qint64 idContratto);

}  // namespace brivanto
