#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "contesto_programma.h"
#include "sr_caricamento.h"

// The headings window of the SportRick import ("Allineamento
// intestazioni"): the club's headings fetched from the service, and one
// sports centre created for each heading the user ticks.
namespace brivanto {

struct RigaIntestazione {
  QString idSR;  // the heading's SportRick id (the list key without its "I")
  QString nome;
  QString note;  // the centre it is already linked to, "" for a new heading
  bool spuntata = false;
};

class IntestazioniSportRick {
 public:
  explicit IntestazioniSportRick(const Contesto& contesto);

  // cmdRecuperaIntestazioni: the live headings, sorted by name, each
  // marked against the centres as they stand (a heading with a centre,
  // live or deleted, unticked). A load that failed is told and leaves the
  // list empty; false then.
  bool recupera(const BarraSR& barra = {});
  const QList<RigaIntestazione>& righe() const { return righe_; }
  void spunta(int riga, bool spuntata) { righe_[riga].spuntata = spuntata; }
  // lTotOper, and whether Command1 is enabled.
  QString totale() const;
  bool importabile() const { return nuove_ > 0; }

  // Command1: a centre for each ticked heading, all in one write, after
  // the master-data right. A heading that a live centre already carries is
  // not imported again (the user is told which): a SportRick id stays on
  // one live centre, also when two PCs import at once. Gives the number of
  // centres created.
  int importa();

 private:
  bool scriviCentri(QStringList& importate, QStringList& presenti);
  Contesto c_;
  QList<RigaIntestazione> righe_;
  int nuove_ = 0;
};

}  // namespace brivanto
