#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "contesto_programma.h"
#include "fasce_alfabeto.h"
#include "lettura_elenco_ricevute.h"
#include "memorizza_ricevute.h"
#include "money.h"
#include "ordini_pagamento.h"
#include "rifiuto.h"

// The receipts screen ("Ricevute per i compensi sportivi e amministrativi"):
// the month's contracts of a centre in force, one row per qualification row
// grouped by contract with its total, pre-filled from attendance, web
// amounts or SportRick; quantities and partials computed into each other;
// ticks; and the actions on the list: storing, printing, payment orders.
namespace brivanto {

inline constexpr qint64 tipoContrattoForfait = 3;

// The filters as the user set them.
struct FiltriRicevute {
  int anno = 0;
  int mese = 0;               // 1 to 12
  qint64 idCentro = 0;
  QString siglaCentro;
  bool netto = false;         // "Netto"; "Lordo" otherwise
  qint64 idTipoContratto = 0;
  QString tipoContratto;      // its text, for the log
  QString qualContr = QStringLiteral("Tutti");  // "Tutti", "Singola", "Multipla"
  qint64 idQualifica = 0;
  qint64 idCdC = 0;
  int fascia = -1;            // index of the surname range; -1 "Tutti"
  bool nascondiEmesse = false;
  QString dataPag;            // as typed
  QString periodoRif;
};

// A row of the list: what storing reads, and what the screen shows besides.
struct RigaSchermoRicevute {
  RigaElencoRicevute riga;
  bool primaDelContratto = false;  // shows the name, the tick and the extra
  qint64 idUM = 0;
  qint64 idTipoContratto = 0;
  qint64 idQualRic = 0;            // the line of the group's receipt
  // The gross of this row in the contract's receipt of the month before;
  // shown in place of the refund without web amounts.
  std::optional<Money> mesePrecedente;
  // A quantity, partial or refund was typed on it since the listing.
  bool digitata = false;
  // The quantity can be typed: not for stored rows nor flat-rate refunds.
  bool quantitaModificabile() const { return riga.modificabile && idTipoContratto != tipoContrattoForfait; }
  // The quantity is shown beside the unit amount (as it was worked out, up
  // to four decimals) and the partial: on a stored line only where that
  // unit amount times it gives the partial (not a share of many units
  // between two steps of its unit, nor a line paid by its amount alone), as
  // the Libro Unico shows it.
  bool quantitaMostrata() const;
};

// A contract's group: its rows, its total line and its live receipt.
struct GruppoSchermoRicevute {
  GruppoElencoRicevute gruppo;
  int primaRiga = 0;
  int righe = 0;
  qint64 idRicevuta = 0;  // 0 none
  int numRic = 0;
  QString pagamento;
  QDate dataPag;
  // "Ricevuta emessa il 10 dicembre 2026" under a stored receipt.
  QString nota() const;
};

// Leaving the payment date: the text the field keeps, and whether the
// month is listed again.
struct DataPagamentoLasciata {
  QString testo;
  bool valida = true;
  bool elenca = false;
};

class ElencoRicevute {
 public:
  explicit ElencoRicevute(const Contesto& c);

  // The screen opens: the surname ranges of the prevalent centre, and no
  // receipt is marked selected any more.
  void apri();
  // The ranges for the number of live contracts of the centre (the centre
  // with the most when 0), the first of them to preselect.
  void preparaFasce(qint64 idCentro);
  const QList<FasciaAlfabeto>& fasce() const { return fasce_; }

  // A filter is about to change, or the screen to close: true when nothing
  // typed and not stored would be lost, or the user lets it go (No, the
  // default, keeps it: the filter goes back, the screen stays open).
  bool lasciaFiltri();
  bool lasciaSchermata();
  // A filter changed: the next listing clears the selected mark again.
  void filtriCambiati() {
    selezionateAzzerate_ = false;
    elencoAttuale_ = false;
  }

  // "Visualizza": the checks, the question before what was typed is lost,
  // the attendance question, then the list. Nothing changes on screen
  // until the questions are answered.
  EsitoAzione<> visualizza(const FiltriRicevute& f);
  // Called just before the listed rows are emptied, so that whatever shows
  // them lets them go first.
  void primaDiSvuotare(std::function<void()> avviso) { primaDiSvuotare_ = std::move(avviso); }
  // Quantities, partials or refunds typed on rows still to pay.
  bool datiDigitati() const;
  DataPagamentoLasciata dataPagamentoLasciata(const QString& testo);

  // A quantity, partial or refund typed; an emptied cell is nought. False
  // when the row does not take it, the text is no number, the quantity or
  // partial is below nought, or a partial or refund goes below the cent
  // (the row keeps its value). The same value
  // again changes nothing, ticks included.
  bool impostaQuantita(int riga, const QString& testo);
  bool impostaParziale(int riga, const QString& testo);
  bool impostaRimborso(int riga, const QString& testo);
  // An editor opens on a row: its contract as it stands now is what
  // annullaModifica puts back (Esc while typing).
  void apriModifica(int riga);
  // The contract of the last editor opened as it was then; its group, or
  // -1 when there is nothing to put back. With ricorda, it can be put back
  // again (the editor stays open).
  int annullaModifica(bool ricorda = false);
  // The tick of a contract's first row, copied to the rest of the contract.
  void spunta(int riga, bool spuntata);
  void spuntaTutte(bool spuntata);

  // "Calcola e memorizza" over the listed rows with the date and period as
  // typed now. The receipts stored show read-only and ticked; a contract
  // left out (the run stopped at a question, the user skipped it, a refusal)
  // keeps its rows as they were, still to store. The month is listed again
  // only when nothing typed is left to store.
  EsitoMemorizzazione memorizza(const QString& dataPag, const QString& periodoRif,
                                const std::function<void(int, int)>& avanzamento = {});
  // "Stampa le ricevute selezionate": the stored receipts of the ticked
  // contracts, each once. The number composed (0: nothing printed).
  int stampa(const std::function<void(int, int)>& avanzamento = {});
  // "Contanti", "Assegni", "Bonifici": the listed receipts paid so.
  std::optional<QString> ordini(ModoPagamento modo);

  const QList<RigaSchermoRicevute>& righe() const { return righe_; }
  const QList<GruppoSchermoRicevute>& gruppi() const { return gruppi_; }
  const FiltriRicevute& filtri() const { return filtri_; }
  int contratti() const { return int(gruppi_.size()); }
  // The caption of a group's total, named for what it adds up: the stored
  // receipt's net, or the partials as typed (gross in "Lordo" mode).
  QString etichettaTotale(int gruppo) const;
  // Listed since the filters last changed.
  bool elencoAttuale() const { return elencoAttuale_; }
  int assegni() const { return assegni_; }
  int bonifici() const { return bonifici_; }
  int contanti() const { return contanti_; }
  // A ticked contract has its receipt of the month: there is something to
  // print.
  bool stampaAbilitata() const;
  // The listing is current and a ticked row belongs to a contract without a
  // receipt of the month, however it came to be filled and ticked.
  bool memorizzaAbilitata() const;
  const QList<qint64>& idMemorizzate() const { return idMemorizzate_; }

 private:
  // A contract's rows and total as they stood, to put back.
  struct StatoRigheContratto {
    int gruppo = -1;
    QList<RigaSchermoRicevute> righe;
    GruppoElencoRicevute totale;
  };

  void svuota();
  void componi(const QList<RigaContrattoMese>& lette, const FiltriRicevute& f);
  void leggiRicevute(const FiltriRicevute& f);
  void precompila(const FiltriRicevute& f);
  void sportRick(const FiltriRicevute& f);
  void mesePrecedente(const FiltriRicevute& f);
  void daQuantita(int gruppo);
  void daParziale(int gruppo, int riga);
  void totale(int gruppo);
  void spuntaGruppo(int gruppo, bool spuntata);
  bool lascia(const QString& domanda);
  RigaSchermoRicevute* modificabile(int riga);
  EsitoAzione<> elenca(const FiltriRicevute& f, bool precompilazione);

  Contesto c_;
  QList<FasciaAlfabeto> fasce_;
  QList<RigaSchermoRicevute> righe_;
  QList<GruppoSchermoRicevute> gruppi_;
  StatoRigheContratto primaDellaModifica_;
  FiltriRicevute filtri_;
  std::function<void()> primaDiSvuotare_;
  QList<qint64> idMemorizzate_;
  QString dataRicordata_;
  bool selezionateAzzerate_ = false;
  bool elencando_ = false;
  bool elencoAttuale_ = false;  // listed since the last filter change
  int assegni_ = 0, bonifici_ = 0, contanti_ = 0;
};

}  // namespace brivanto
