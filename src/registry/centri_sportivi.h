#pragma once

#include <QList>
#include <QString>

#include "archivio.h"

// The sports centres: their checks, saving with the legal representatives
// and the centre's link to the web attendance service, and deletion with
// the centre's contracts, receipts and attendance.
namespace brivanto {

class PresenzeWEB;

class CentriSportivi {
 public:
  explicit CentriSportivi(const Contesto& contesto, PresenzeWEB& web) : c_(contesto), web_(web) {}

  // The centre being worked on: 0 or less none (a save inserts).
  qint64 idCentroCorrente = 0;
  // Its id on the web attendance service, 0 none: read by carica, written
  // only from the service's answer (a new centre has none).
  qint64 idPresenze = 0;
  // Makes the centre the one worked on and reads its stored row; none when
  // it is not there.
  std::optional<RisultatoSQL> carica(qint64 id);
  // Set by a save attempt or a deletion: the main window fills its list again.
  bool aggiornaLista = false;

  // `campi`: the form's group-1 columns with their values, as the Tag
  // binding gives them (IDregione, IDprovincia, IDcomune, idDirettore -1
  // when nothing is chosen). The checks run
  // in their order; the first that fails is told and names its field. A
  // director the web service does not accept is dropped (idDirettore -1,
  // reported in `direttoreTolto`).
  EsitoAzione<> salva(QList<CampoSalvato> campi);
  bool direttoreTolto = false;
  // The centre the last save inserted, 0 none: the form keeps showing it.
  qint64 idInserito = 0;

  // Deletes the loaded centre with its contracts, their qualification rows
  // and receipts with their lines, and its attendance, all or nothing.
  EsitoAzione<> elimina(const QString& nomeCentro);

  // The message a director brings (payments authorised online).
  static QString avvisoDirettore();

 private:
  EsitoAzione<> salvaModifica(QList<CampoSalvato>& campi);
  EsitoAzione<> salvaNuovo(QList<CampoSalvato>& campi);
  std::optional<Rifiuto> controlla(const QList<CampoSalvato>& campi) const;

  const Contesto& c_;
  PresenzeWEB& web_;
};

}  // namespace brivanto
