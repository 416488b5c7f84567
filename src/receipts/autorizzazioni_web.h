#pragma once

#include <functional>

#include "albero_web.h"
#include "contesto_programma.h"
#include "elenchi.h"
#include "presenze_web.h"

// The "Autorizz." tab of the attendance register: the collaborators of a
// centre with their qualification rows, their state on the web attendance
// service, and the ticks that enable them for online attendance.
namespace brivanto {

// The tab's filters: the id of each chosen entry (-1 for all), which rows
// by their state on the service, and only contracts still in force.
struct FiltriAutorizzazioni {
  qint64 idCentro = -1;
  qint64 idSede = -1;
  qint64 idDisciplina = -1;
  qint64 idQualifica = -1;
  qint64 idResponsabile = -1;
  qint64 idCollaboratore = -1;
  qint64 idCdc = -1;
  int autorizzati = 2;  // 1 "Si", 0 "No", 2 "Tutti"
  bool soloAttivi = false;
};

class AutorizzazioniWEB {
 public:
  explicit AutorizzazioniWEB(const Contesto& contesto);

  // "Si", "No", "Tutti" (chosen).
  static Elenco elencoAutorizzati();

  // "Verifica": lists the rows of the filters with their state on the
  // service, then writes the log line.
  void verifica(const FiltriAutorizzazioni& filtri, const QString& testoCentro, const AvanzamentoWEB& avanzamento);
  // "Stop!" while a listing runs: after the user's yes it ends after the
  // current row.
  void chiediStop();
  bool inCorso() const { return inCorso_; }
  // The other web tab of the register: while it waits for the service this
  // one starts nothing.
  void altroLavoroWEB(std::function<bool()> inCorso) { altroLavoro_ = std::move(inCorso); }
  bool occupata() const { return inCorso_ || (altroLavoro_ && altroLavoro_()); }
  const AlberoWEB& albero() const { return albero_; }
  void svuota() { albero_.clear(); }

  // A collaborator's tick goes to his rows; a ticked row ticks its
  // collaborator. Either makes saving possible.
  void spunta(const QString& chiave, bool spuntato);
  void spuntaTutti(bool spuntato);
  bool salvaPossibile() const { return salvaPossibile_; }
  void disabilitaSalva() { salvaPossibile_ = false; }

  // "Salva le modifiche": every node's tick to the service and, where the
  // service answered, to the database; then the listing again and the
  // credentials for new collaborators.
  void salva(const FiltriAutorizzazioni& filtri, const AvanzamentoWEB& avanzamento);

 private:
  struct Riga;
  QList<Riga> righe(const FiltriAutorizzazioni& filtri);
  void readWebOK(const FiltriAutorizzazioni& filtri, const AvanzamentoWEB& avanzamento);
  // The row's node by its state on the service; false when the service
  // reported an error and the listing ends.
  bool aggiungiQualifica(const Riga& r, int autorizzati);
  bool salvaCollaboratore(class AbilitazioneWEB& abilitazione, const NodoWEB& nodo);
  void salvaQualifica(class AbilitazioneWEB& abilitazione, const NodoWEB& nodo);
  void mostraCredenziali();

  Contesto c_;
  PresenzeWEB web_;
  AlberoWEB albero_;
  bool inCorso_ = false;
  std::function<bool()> altroLavoro_;
  bool stop_ = false;
  bool salvaPossibile_ = false;
};

}  // namespace brivanto
