#pragma once

#include <QList>
#include <QStringList>

#include "albero_web.h"
#include "contesto_programma.h"
#include "rifiuto.h"
#include "elenchi.h"

// The "Resp." tab of the attendance register: the qualification rows a
// sector manager supervises on the web attendance service, moved between
// his list and the list of rows without a manager, and saved.
namespace brivanto {

// A qualification row of either list: "Nominativo", "Centro Sportivo",
// "Qualifica", "Settore", "Centro di costo", "Scadenza"; red when its
// contract ends today or has ended.
struct RigaResponsabile {
  qint64 idQualContr = 0;
  QStringList celle;
  bool scaduta = false;
  qint64 responsabileLetto = 0;  // its manager when it was read
};

// The filters of the list without managers: the chosen entries (-1 all)
// and only contracts still in force.
struct FiltriSenzaResponsabile {
  qint64 idCentro = -1;
  qint64 idSede = -1;
  qint64 idDisciplina = -1;
  qint64 idQualifica = -1;
  qint64 idCdc = -1;
  bool soloAttivi = false;
};

// What a save did: written, and whether the user wants to enable the rows
// again on the "Autorizz." tab now.
struct EsitoResponsabili {
  bool salvato = false;
  bool apriAutorizzazioni = false;
};

class ResponsabiliWEB {
 public:
  explicit ResponsabiliWEB(const Contesto& contesto);

  // A manager chosen (-1 none): his rows and the rows without a manager;
  // moves not saved are dropped.
  void scegliResponsabile(qint64 idResponsabile, const QString& testo, bool soloAttivi,
                          const FiltriSenzaResponsabile& filtri);
  // The rows without a manager again, from the database.
  void listCollaboratoriFREE(const FiltriSenzaResponsabile& filtri);

  // Moves between the lists by row id; the first two need a manager
  // (refused, with the focus on the managers' list, when there is none).
  EsitoAzione<> assegna(qint64 idQualContr);
  EsitoAzione<> assegnaTutti();
  void togli(qint64 idQualContr);
  void togliTutte();

  // The rows whose manager changed, with their web enablement withdrawn,
  // in one step with the log line; then the question.
  EsitoResponsabili salva();

  const QList<RigaResponsabile>& assegnate() const { return assegnate_; }
  const QList<RigaResponsabile>& libere() const { return libere_; }
  QString totale() const;
  bool salvaPossibile() const { return salvaPossibile_; }
  bool aggiungiTuttiPossibile() const { return aggiungiTutti_; }
  bool eliminaTuttePossibile() const { return eliminaTutte_; }

 private:
  QList<RigaResponsabile> leggi(const CondizioniSQL& condizioni);
  std::optional<Rifiuto> senzaResponsabile();
  static void sposta(QList<RigaResponsabile>& da, QList<RigaResponsabile>& a, qint64 idQualContr);

  Contesto c_;
  qint64 responsabile_ = -1;
  QString testoResponsabile_;
  QList<RigaResponsabile> assegnate_;
  QList<RigaResponsabile> libere_;
  bool salvaPossibile_ = false;
  bool aggiungiTutti_ = false;
  bool eliminaTutte_ = false;
};

}  // namespace brivanto
