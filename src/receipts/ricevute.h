#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "aliquota.h"
#include "contesto_programma.h"
#include "esito.h"
#include "money.h"
#include "motore_ritenute.h"
#include "query_slot.h"

// The one place where a receipt is created, numbered, replaced and
// retired. Every writer of receipts (the receipts screen, the collaborator
// card, the data fixes, the demo data) stores through here, so a receipt
// becomes live only together with its lines and whatever it pays, and two
// PCs storing at the same moment never give one number twice.
namespace brivanto {

// One line of a receipt: what it pays of one qualification row of the
// contract.
struct RigaRicevuta {
  qint64 idQualContr = 0;
  qint64 idQualifica = 0;
  qint64 idDisciplina = 0;
  qint64 idSede = 0;
  qint64 idCDC = 0;
  Money compUnitario;
  double qtaPrestazioni = 0;
  Money totCompenso;
  Money rimborso;
  double percentuale = 0;  // share of the takings (card)
  Money incasso;           // takings (card)
  Money irpef;             // the line's share of irpef + irpef2
  Money addREG;            // of addreg + addreg2
  Money addCOM;            // of addcom + addcom2
  Money totNETTO;
  std::optional<double> proporzione;  // the line's share in percent; none for a receipt of one line (card)
};

// The rows elsewhere that the receipt pays, linked to it in the same write:
// still unpaid, or paid by the receipt it replaces.
struct Collegamenti {
  bool compensiWeb = false;  // compensiWEB of each line's row, reference year and month
  bool sportRick = false;    // SR_Compensi of the collaborator, the contract's centre, year and month
  bool teamSystem = false;   // TS_Compensi of each line's row, reference year and month
};

// A receipt to store. The number, the id and the stamps are the store's.
struct NuovaRicevuta {
  qint64 idContratto = 0;
  qint64 idDip = 0;
  QString descrContratto;
  QString nominativo;
  QDate dataPag;
  int annoRif = 0;
  int numMeseRif = 0;  // 1 to 12; meseRif is its name
  QString periodoRif;
  QString pagamento;   // "A" cheque, "B" transfer, "C" cash
  qint64 idContiC = 0;
  bool escludiSEPA = false;
  Money totCompenso;
  Money extra;
  Money netto;
  Money rimborso;
  // The withholding as the engine computed it: its six amounts, the taxable
  // parts and the surcharge detail texts of both brackets.
  Ritenute ritenute;
  Aliquota aliqIRPEF = Aliquota::percento(23);
  qint64 idRegione = 0;
  qint64 idComune = 0;
  Money trattFP;
  double percTrattFP = 0;
  Money trattGA;
  Money trattVarie;
  double qtaPrestazioni = 0;
  qint64 idRimborsoViaggio = 0;  // the travel sheet paid with it, linked to it
  Money totRimborsoViaggio;
  QString sportRick;             // HTML list of the services paid
  QString frmSource;             // "R" receipts screen, "C" collaborator card, "X" data fix
  bool selezionata = false;
  QString sessioneINS;           // the storing run, "yyyymmdd-hhnnss"
  QList<RigaRicevuta> righe;
  Collegamenti collegamenti;
  // Without a services list of its own, the list is built from the lines
  // (SportRick mode).
  bool dettaglioPrestazioni = false;
  // A receipt paid before others of its collaborator and payment year
  // renumbers that year, so numbers follow the payment dates.
  bool rinumera = false;
  // One receipt per contract and reference month (the monthly run): refused
  // when the contract already has a live one of that month, as read inside
  // the write, so another PC storing the same month cannot pay it twice.
  bool unicaDelMese = false;
};

struct RicevutaSalvata {
  qint64 id = 0;
  int numRic = 0;
};

class ArchivioRicevute {
 public:
  explicit ArchivioRicevute(const Contesto& c);
  // Outside a running program (the demo data): the stores are stamped with
  // the given user.
  ArchivioRicevute(AmbienteDati& db, const Impostazioni& impostazioni, const Orologio& orologio, int idUtente);

  // Numbers, inserts and makes live the receipt with its lines and links,
  // in one write: all of it or nothing. The number is the next of the
  // collaborator's live receipts of the payment year. The collaborator's
  // stored yearly total follows. A period text of more than 100 characters
  // is refused.
  Esito<RicevutaSalvata> salva(const NuovaRicevuta& ricevuta);
  // The same in place of a live receipt, which is retired in the same write
  // (deleted, with dataMOD and the writer's frmSource on it and its lines,
  // its Libro Unico drafts removed);
  // the new one records it in oldIDric, keeps its number while the
  // payment year stays and is paid by the SEPA file that paid the old one.
  // Refused for a receipt that is retired or that a validated Libro Unico
  // page carries; with `pagataCon`, what the user was told the SEPA files
  // paid for it (PagamentoSEPA::firma(); empty: none), also when that
  // changed since: another PC's run paid it, or a file of it was taken back
  // or completed, after he was asked.
  Esito<RicevutaSalvata> sostituisci(qint64 idVecchia, const NuovaRicevuta& ricevuta,
                                     const std::optional<QString>& pagataCon = std::nullopt);
  // Retires a live receipt and its lines (dataDEL), removes its Libro Unico
  // drafts and releases everything it paid (web, SportRick and TeamSystem
  // amounts, travel sheet, attendance rows), so it can be paid again.
  // Refused as sostituisci is.
  EsitoSemplice elimina(qint64 idRicevuta, const std::optional<QString>& pagataCon = std::nullopt);

  // The collaborator's live receipts paid after the day: in the payment
  // year, or with the reference year when the yearly totals count by
  // reference year. -1 when they could not be read.
  int successive(qint64 idDip, const QDate& dataPag, int annoRif);
  // The same in the payment year, which the numbering follows.
  int successivePagamento(qint64 idDip, const QDate& dataPag);

 private:
  Esito<RicevutaSalvata> scrivi(const NuovaRicevuta& r, qint64 idVecchia, const std::optional<QString>& pagataCon);
  std::optional<bool> ricevutaDelMese(const NuovaRicevuta& r);
  std::optional<int> numeroDaTenere(qint64 idVecchia, const QDate& dataPag);
  bool ritira(qint64 idVecchia, const QString& frmSource);
  bool inserisci(const NuovaRicevuta& r, int numero, qint64 idVecchia, qint64& id);
  bool tienePagamento(qint64 id, qint64 idVecchia);
  bool inserisciRiga(qint64 id, const NuovaRicevuta& r, const RigaRicevuta& riga);
  bool collega(qint64 id, const NuovaRicevuta& r, qint64 idVecchia);
  bool rilascia(qint64 idRicevuta);
  std::optional<QString> rifiutoModifica(qint64 idRicevuta, bool eliminazione);
  std::optional<QString> rifiutoPagamentoCambiato(qint64 idRicevuta, const std::optional<QString>& pagataCon,
                                                  bool eliminazione);
  int conta(qint64 idDip, const QDate& dataPag, bool perAnnoRif, int annoRif);

  AmbienteDati& db_;
  const Impostazioni& imp_;
  const Orologio& orologio_;
  int idUtente_;
  QuerySlot lettura_;
  SlotScrittura scrittura_;
};

// Removes the receipt's Libro Unico drafts (pages neither validated nor
// cancelled) with their lines, inside the caller's transaction. A draft is
// drawn from its receipt: one left behind by a receipt replaced or retired
// could be validated as the page of a payment that no longer stands.
bool eliminaBozzeRicevuta(SlotScrittura& scrittura, qint64 idRicevuta);

// The condition, on the table qualRic under its own name, of a receipt line
// that pays something: live, of a live receipt, with a quantity or an
// amount (gross, takings, refund, withholding, net) of either sign. Such a
// line goes only with its receipt: retired alone, it would leave a receipt
// whose totals its lines no longer make. A line of nothing (a unit rate at
// most) carries nothing away.
QString condizioneRigaConImporti();

// Whether a receipt stamped with this `versione` (the program that stored
// it) adds up by construction: each line's gross its share of the receipt
// to the cent, as every writer has stored them since the release 3.00.001.
// Receipts stored before, by this program or the one it replaces, or
// without their stamp, may miss their total by the rounding of unit
// amounts kept to four decimals. Releases are told apart by their version,
// never by the day a row was stored: a PC's clock and the day an office
// upgrades tell nothing of the program that wrote it.
bool ricevutaRipartitaAlCentesimo(const QString& versione);

}  // namespace brivanto
