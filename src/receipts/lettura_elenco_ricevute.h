#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include "money.h"
#include "record_documenti.h"
#include "ricerche.h"

// What the receipts screen reads for one listing, a fixed number of
// queries whatever the number of contracts: the qualification rows in
// force, the receipts of the month and of the month before with their
// lines, the unpaid attendance and web amounts, the extra compensations
// and the SportRick services of the centre.
namespace brivanto {

class AmbienteDati;
struct Impostazioni;

// What selects the rows.
struct CriteriElencoRicevute {
  qint64 idCentro = 0;
  int anno = 0;
  int mese = 0;
  bool netto = false;
  qint64 idTipoContratto = 0;
  QString qualContr;  // "Tutti", "Singola", "Multipla"
  qint64 idQualifica = 0;
  qint64 idCdC = 0;
  bool nascondiEmesse = false;
};

// One qualification row of a contract in force in the month.
struct RigaContrattoMese {
  qint64 idContratto = 0, idDip = 0, idModello = 0, idTipoContratto = 0;
  qint64 idSede = 0, idQualContr = 0, idQualifica = 0, idDisciplina = 0, idCDC = 0, idUM = 0;
  qint64 idRegione = 0, idComune = 0;
  QString cognome, nome, sede, qualifica, disciplina, centroCosto;
  Money compenso;
};

// A live receipt of a contract and month, with its lines by contract
// qualification row.
struct RicevutaDelMese {
  qint64 id = 0;
  int numRic = 0;
  QDate dataPag;
  Money netto;
  Money extra;
  QString pagamento;
  bool selezionata = false;
  QHash<qint64, LineaRicevuta> linee;
};

// The SportRick services of a collaborator in the month: the HTML list and
// its sum.
struct ServiziSportRick {
  QString testo;
  Money somma;
};

// Key of a contract and its collaborator.
inline quint64 chiaveContratto(qint64 idContratto, qint64 idDip) {
  return (quint64(idContratto) << 32) ^ quint64(idDip);
}

class LetturaElencoRicevute {
 public:
  LetturaElencoRicevute(AmbienteDati& db, const Impostazioni& impostazioni) : db_(db), imp_(impostazioni) {}

  // The rows in force on at least one day of the month, by surname, name,
  // contract and row.
  QList<RigaContrattoMese> righe(const CriteriElencoRicevute& k);
  // The first live receipt of each contract of the centre in the month
  // (by its id), keyed by chiaveContratto.
  QHash<quint64, RicevutaDelMese> ricevute(qint64 idCentro, int anno, int mese);
  // The month's unpaid attendance totals of the centre's rows.
  QHash<qint64, double> presenze(qint64 idCentro, int anno, int mese);
  // The first unpaid web amount of each of the centre's rows in the month.
  QHash<qint64, ImportoWEB> compensiWeb(qint64 idCentro, int anno, int mese);
  // The extra compensation of each collaborator of the centre for the
  // year, the latest entered on or before the day.
  QHash<qint64, Money> extra(qint64 idCentro, int anno, const QDate& giorno);
  // The unpaid SportRick services of each collaborator at the centre.
  QHash<qint64, ServiziSportRick> sportRick(qint64 idCentro, int anno, int mese);

 private:
  AmbienteDati& db_;
  const Impostazioni& imp_;
};

}  // namespace brivanto
