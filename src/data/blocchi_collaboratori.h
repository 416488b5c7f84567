#pragma once

#include <QString>
#include <QtGlobal>

namespace brivanto {

class AmbienteDati;

// The record locks on collaborators: dipendenti.bloccato holds the number of
// the PC that has the collaborator's card open for editing, 0 when free.
class BlocchiCollaboratori {
 public:
  BlocchiCollaboratori(AmbienteDati& ambiente, qint32 idPostazione);

  // With `blocca` set: takes the lock on the collaborator for this PC, in
  // one statement that succeeds only while the record is free or already
  // this PC's, so two PCs can never both take it; true when this PC holds
  // it. With `blocca` clear: releases this PC's lock, never another PC's.
  bool bloccaCollaboratore(qint64 idDip, bool blocca);

  // Releases every lock this PC holds.
  bool sbloccaPostazione();

  // "Utente: <USER> - Postazione: <PC>" for the PC whose number a record's
  // bloccato holds, from its online-users row; "" when it is not online.
  QString postazioneBloccante(qint64 bloccato);

 private:
  AmbienteDati& ambiente_;
  qint32 idPostazione_;
};

}  // namespace brivanto
