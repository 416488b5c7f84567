#pragma once

#include <functional>
#include <optional>

#include "albero_web.h"
#include "contesto_programma.h"
#include "elenchi.h"
#include "presenze_web.h"
#include "ricerche.h"

// The "Download" tab of the attendance register: what the enabled
// collaborators of a centre recorded online in a month, attendance or
// amounts, stored here and confirmed to the web attendance service.
namespace brivanto {

// The chosen entries (-1 all), the month, and amounts in place of
// attendance.
struct FiltriScaricamento {
  qint64 idCentro = -1;
  qint64 idSede = -1;
  qint64 idResponsabile = -1;
  qint64 idCollaboratore = -1;
  int anno = 0;
  int mese = 0;
  bool compensi = false;
};

// What the download of one qualification row did.
struct EsitoRecupero {
  // The failure the service or the connection gave in place of the
  // records; empty when the records came.
  QString errore;
  int memorizzati = 0;  // stored and confirmed
  int scartati = 0;     // not in their format, or for another row: logged, not stored
  std::optional<ImportoWEB> ultimoCompenso;  // the last amount stored
};

class ScaricamentoPresenzeWEB {
 public:
  explicit ScaricamentoPresenzeWEB(const Contesto& contesto);

  // Every collaborator, or those on whose rows the manager is set.
  Elenco elencoCollaboratori(qint64 idResponsabile);
  // "Presenze", and "Compensi" (chosen) where amounts are recorded online.
  Elenco elencoTipi() const;
  bool tipoSceglibile() const;

  // "Recupera": every published row of the enabled collaborators in force
  // in the month, one node each, then the log line. False when it did not
  // run (busy, or no centre: told).
  bool recupera(const FiltriScaricamento& filtri, const QString& testoCentro, const AvanzamentoWEB& avanzamento);
  // "Stop!": the run asks after the current row.
  void richiediStop() { stop_ = true; }
  bool inCorso() const { return inCorso_; }
  // The other web tab of the register: while it waits for the service this
  // one starts nothing.
  void altroLavoroWEB(std::function<bool()> inCorso) { altroLavoro_ = std::move(inCorso); }
  bool occupata() const { return inCorso_ || (altroLavoro_ && altroLavoro_()); }
  const AlberoWEB& albero() const { return albero_; }

  // One web contract's records of the month for the row asked: each one
  // stored in its own step, and confirmed only once stored; a record whose
  // confirmation the service refuses is removed again, to come back next
  // time, one whose confirmation got no answer is kept.
  EsitoRecupero recuperaPresenzeWEB(qint64 idCentro, qint64 idDip, qint64 idQualContr, qint64 idContrattoWeb, int anno,
                                    int mese);
  EsitoRecupero recuperaCompensiWEB(qint64 idCentro, qint64 idDip, qint64 idQualContr, qint64 idContrattoWeb, int anno,
                                    int mese);

 private:
  struct Riga;
  QList<Riga> righe(const FiltriScaricamento& filtri);
  // `interrotto`: a request of the run failed, this row is not asked.
  void aggiungiQualifica(const Riga& r, const FiltriScaricamento& filtri, bool interrotto);
  bool continua();
  // A downloaded record as the table takes it.
  struct RecordDaMemorizzare {
    qint64 idWeb;
    qint64 idQualContr;
    QString tabella;
    QString colonnaIdWeb;  // where the table keeps the record's web id
    QString sql;
    QVariantList valori;
    std::optional<ImportoWEB> compenso;
  };
  using Preparazione = std::function<std::optional<RecordDaMemorizzare>(const QStringList& campi)>;
  EsitoRecupero memorizza(const ScaricamentoWEB& s, const QString& cosa,
                          std::optional<bool> (PresenzeWEB::*conferma)(qint64), qint64 idDip, qint64 idQualContr,
                          const Preparazione& prepara);
  std::optional<qint64> giaMemorizzato(const RecordDaMemorizzare& r);
  // The record's step: the row's id once committed, 0 when it was refused.
  qint64 inserisci(const RecordDaMemorizzare& r);
  void scarta(const QString& cosa, const QString& record, qint64 idDip, EsitoRecupero& esito);

  Contesto c_;
  PresenzeWEB web_;
  AlberoWEB albero_;
  bool inCorso_ = false;
  std::function<bool()> altroLavoro_;
  bool stop_ = false;
};

}  // namespace brivanto
