#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "archivio.h"
#include "date.h"
#include "money.h"
#include "motore_ritenute.h"
#include "ricevute.h"
#include "rimborsi_viaggio.h"
#include "ripartizione_righe.h"

// The receipt of the collaborator card: one compensation paid outside the
// monthly run. The month and a contract in force in it, the lines of its
// qualification rows, the withholding and the net (for an agreed-net
// contract, the gross that leaves that net), and storing it, new or in
// place of a stored one, through the receipt archive.
namespace brivanto {

// A stored line as the card read it: the total it was stored with (its
// net, for a contract agreed net), what its units, unit amount and takings
// came to, and its stored gross.
struct RigaLetta {
  Money parziale, dalleUnita, lordo;
};

// One line of the grid: what the receipt pays of one qualification row.
// For a contract agreed net its unit amount and its total are the net
// agreed; the gross found for it comes beside them.
struct RigaCompensoRicevuta {
  QString descrizione;
  double quantita = 0;
  Money compenso;  // unit amount
  Money incasso;   // takings
  double percentuale = 0;  // share of the takings
  qint64 idQualContr = 0, idQualifica = 0, idDisciplina = 0;
  Money parziale;          // the line's total: its gross, or its net agreed
  double proporzione = 0;  // the line's share of the receipt's total, %
  qint64 idSede = 1, idCDC = 1;
  // A line of a stored receipt keeps the total it was stored with, and
  // moves by what a change of its units, unit amount or takings moves.
  std::optional<RigaLetta> letta;
  // A receipt agreed net, once computed: the line's share of the gross
  // found and the unit amount that pays it (the agreed one where the line
  // has no units), as the receipt stores them.
  std::optional<RigaLorda> lorda;

  // The unit amount shown and stored: the gross one once it is found.
  Money unitario() const { return lorda ? lorda->unitario : compenso; }
};

// A line's gross: units × unit amount rounded once to the cent, plus the
// share of the takings; none when either does not fit.
std::optional<Money> parzialeRiga(const RigaCompensoRicevuta& r);
// A line's share of its takings, below the cent as the line has it.
Money quotaIncasso(const RigaCompensoRicevuta& r);

// An item of the contract combo.
struct VoceContratto {
  qint64 id = 0;
  QString testo;
};

// The contract the receipt pays.
struct ContrattoRicevuta {
  qint64 id = 0, idTipo = 0, idCentro = 0, idContiC = 0;
  bool netto = false;    // the agreed amount is the net
  bool noTratt = false;  // no pension-fund or guarantee deductions
  bool sportRick = false;
  QString testo;         // the combo's text
};

// The fields of the panel as the form shows them: the texts typed, and the
// amounts the computation writes back.
struct CampiRicevuta {
  int mese = 0;           // 1 to 12, 0 none
  int annoRif = 0;        // reference year
  int annoPagamento = 0;  // must be the year of the payment date
  QString dataPag;
  QString periodoRif;
  QString lordo = QStringLiteral("0,00");
  QString extra = QStringLiteral("0,00");
  QString trattFP, trattGA, trattVarie, rimborso;
  double percTrattFP = 0;  // 0: none chosen
  QString imponibile, imponibile2, irpef, irpef2, addreg, addreg2, addcom, addcom2;
  QString netto = QStringLiteral("Calcola ritenute");
  QString pagamento;      // "A", "B", "C" or blank
  bool escludiSEPA = false;
  qint64 idRegione = 0, idComune = 0;  // residence for the surcharges
  double qtaPrestazioni = 0;
};

// What the panel lets the user do next.
struct StatoPulsanti {
  bool calcola = false, ricalcola = false, inserisci = false;
};

// A line's caption: "[SITE] " unless the site is "UNICA", the
// qualification, and between brackets the discipline with "/" and the cost
// centre unless it is "non definito". Columns sede, qualifica, disciplina,
// cdc.
QString descrizioneRiga(const RisultatoSQL& rs);

// The threshold captions of the two bracket frames for a year's figures.
QString didascaliaImposta(const Soglie& soglie);
QString didascaliaAcconto(const Soglie& soglie);

// The bands of a surcharge, one line each while its rate is there:
// rate " di " taxable part " = " amount, after the indent.
QString righeBande(const TestiAddizionale& t, const QString& rientro);

// The band texts a stored receipt keeps of a surcharge and bracket (1 or
// 2), as read from its row.
TestiAddizionale testiSalvati(const RisultatoSQL& rs, TipoAddizionale tipo, int fascia);

// Why a stored receipt may be neither modified nor deleted (`eliminazione`)
// by this user, and what to do; none when it may. Not when it has lines at
// sites he may not see (sediAuth): stored again from what he sees, or
// deleted, it would lose them unseen; nor when its lines cannot be read.
std::optional<QString> rifiutoRigheNascoste(const Contesto& c, qint64 idRicevuta, bool eliminazione);

// A receipt a SEPA file paid is changed (`nuovoImporto`: what the receipt
// stored in its place is to transfer) or deleted (none) only on the user's
// Yes, who is told which file paid it, when and for how much (and the new
// amount where it changes), and what the next SEPA run will send for it;
// Enter answers No. What the user was told of its payment
// (PagamentoSEPA::firma(), empty when no SEPA file paid it), for the write
// to refuse a payment changed since; the refusal on No, or when its
// payment could not be read (told).
EsitoAzione<QString> pagamentoSEPAConfermato(const Contesto& c, qint64 idRicevuta, std::optional<Money> nuovoImporto);

class RicevutaCollaboratore {
 public:
  explicit RicevutaCollaboratore(const Contesto& contesto) : rimborsi(contesto), c_(contesto) {}

  qint64 idDip = 0;
  bool solaLettura = false;
  QString nome, cognome;
  // The collaborator's preferred payment mode ("A", "B", "C" or blank):
  // the one an empty receipt shows.
  QString pagamentoPreferito;
  CampiRicevuta campi;
  ContrattoRicevuta contratto;
  QList<RigaCompensoRicevuta> righe;
  StatoPulsanti pulsanti;
  // The travel-expense sheet of the receipt.
  RimborsiViaggio rimborsi;
  // The receipt open for modification (0: a new one) and its number.
  qint64 idRicevuta = 0;
  int numRic = 0;
  QString dettaglioSportRick;

  bool inModifica() const { return idRicevuta > 0; }

  // The contract combo's items as last filled.
  QList<VoceContratto> contrattiOfferti;
  // The contracts of the collaborator in force in the month (a blank month
  // or year is today's); the rows are emptied.
  QList<VoceContratto> contrattiDelMese();
  // Reads the contract and its rows, pre-filled from the attendance, the
  // amounts recorded online or TeamSystem when the user wants it, or from
  // SportRick; then the totals.
  void scegliContratto(const VoceContratto& voce);
  // The totals of the lines into the gross, the units and the shares.
  void calcolaLordo();
  // Typing into the gross is refused for a contract of several rows
  // (flat-rate excepted).
  std::optional<Rifiuto> lordoModificabile();
  // A typed gross: a contract of one row pays it as 1 × the amount.
  void lordoDigitato(const QString& testo);
  // A line as edited in the grid's column `campo`: false, with the message,
  // when its gross would not fit in an amount.
  bool rigaAccettabile(const RigaCompensoRicevuta& r, const QString& campo);
  // A line was edited (units, unit amount or takings).
  void rigaModificata();
  // An amount of the panel was typed (other payers, deductions, refund,
  // share of the pension fund, or with `tieniImponibili` a taxable part):
  // the receipt is to be computed again.
  void importoDelPannelloDigitato(bool tieniImponibili);
  // A field the withholding depends on changed: the receipt is to be
  // computed again; with `tieniImponibili` the typed taxable parts stay.
  void daRicalcolare(bool tieniImponibili);
  // The figure from other payers known on the payment date.
  void aggiornaExtra();

  // "Calcola NETTO": the checks in their order, then the withholding; for
  // an agreed-net contract the gross that leaves the agreed net.
  EsitoAzione<> calcola();
  // "Ricalcola": the withholding of the taxable parts typed by hand, on
  // the receipt's gross; refused while the gross field holds an agreed net
  // whose gross is not known yet.
  EsitoAzione<> ricalcola();
  // The surcharges of a bracket (1 or 2) being entered, band by band, and
  // the title they are shown under.
  QString ripartizioneFascia(int fascia, const QString& regione, const QString& comune) const;
  static QString titoloRipartizione(int fascia);
  // "Inserisci"/"Modifica": stores the receipt computed, new or in place
  // of the one open for modification, in one write; offers to print it.
  EsitoAzione<RicevutaSalvata> memorizza();
  // Loads a stored receipt for modification: its fields, contract, every
  // one of its lines and the withholding it stored. Refused with lines at
  // sites the user may not see, or lines that cannot be read; refused, once
  // loaded, when its contract is no longer offered for its month.
  EsitoAzione<> carica(qint64 id);
  // "Annulla", and the state after storing: an empty receipt, paid in the
  // preferred mode.
  void annulla();
  // The gross field's caption: "Compenso NETTO" while it holds the net
  // agreed on the contract, "Compenso LORDO" while it holds a gross (the
  // gross found for that net included).
  QString didascaliaCompenso() const;
  // What closing the card would lose of the receipt, as a sentence; empty
  // when nothing: a receipt computed and not inserted, or amounts typed
  // since the receipt was emptied, its contract chosen or it was loaded.
  QString perdita() const;
  // The month, year or contract is about to change under the receipt, or
  // the tab to be read again: true when nothing typed would be lost, or
  // the user lets it go (No, the default, keeps it).
  bool lascia();

 private:
  EsitoAzione<> calcolaRitenute();
  EsitoAzione<> controllaCalcolo();
  int annoTasse() const;
  Money extraDelCalcolo(int anno);
  void aliquoteAddizionali(Money lordo);
  QDate dataPagamento() const { return leggiDataTesto(campi.dataPag); }
  Money trattenute() const;
  void mostra(const Ritenute& w, Money netto);
  void righeAlLordo(Money lordo);
  void righeAlNetto(Money netto);
  bool righeComeLette() const;
  std::optional<Money> lordoDaRicalcolare() const;
  void precompila(RigaCompensoRicevuta& riga, qint64 idUM, Money compensoContratto, bool precompilare, Money& rimborso);
  void contrattoDaRiga(qint64 idContratto);
  void leggiSportRick();
  NuovaRicevuta nuovaRicevuta() const;
  bool confermaMemorizzazione();
  void stampa(qint64 id);
  Esito<QList<RigaCompensoRicevuta>> righeRicevuta(qint64 id);

  Contesto c_;
  Ritenute ritenute_;
  Money importoRicevuta_;
  Money nettoConcordato_;
  Aliquota aliquotaIRPEF_ = Aliquota::percento(23);
  bool importiDigitati_ = false;
  bool lordoDelNetto_ = false;  // the gross field holds the gross found for the agreed net
  std::optional<Money> lordoLetto_;  // the gross of the stored receipt loaded
};

}  // namespace brivanto
