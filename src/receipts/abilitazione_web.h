#pragma once

#include <QString>
#include <optional>

// Publishing a centre and a collaborator on the web attendance service, and
// keeping the ids the service gives them.
namespace brivanto {

class AmbienteDati;
class Interazione;
class PresenzeWEB;

class AbilitazioneWEB {
 public:
  AbilitazioneWEB(AmbienteDati& db, PresenzeWEB& web, Interazione& interazione)
      : db_(db), web_(web), interazione_(interazione) {}

  // The centre's web id, publishing it (with its director) when it has
  // none; 0 when the centre does not exist or publishing failed.
  qint64 abilitaCentroWEB(qint64 idCentro);
  // The collaborator's web user id. Without `aggiorna` a collaborator
  // without an id is published and a stored id is checked with the service;
  // with it the data are always sent again and the id returned is stored.
  // 0 when the collaborator does not exist, the service is unreachable,
  // refuses him or answers with another id.
  qint64 abilitaCollaboratoreWEB(qint64 idDip, bool aggiorna);
  // The same without `aggiorna`, for a caller that changes the link by the
  // answer: none when the service gave none (busy, unreachable, a page not
  // its own), so the link must stay as it is; 0 when it refused the
  // collaborator or knows him by another id (told); else his web id.
  std::optional<qint64> verificaCollaboratoreWEB(qint64 idDip);
  // Publishes a contract's qualification row (its centre, collaborator and
  // supervisor first when the service does not know them) and stores the
  // web id it gets; 0 when the row does not exist or publishing failed.
  qint64 abilitaQualContrWEB(qint64 idQualContr);

 private:
  // The collaborator as sent to the service and its reply.
  struct UtenteWEB {
    QString nome, cognome, codice;
    qint64 registrato = 0;  // the stored web id
    QString risposta;
  };
  std::optional<UtenteWEB> chiediUtente(qint64 idDip);
  // A stored id against the service's: the id, or 0 after the message.
  qint64 confronta(const UtenteWEB& u);
  // The id the service gave, stored with the collaborator enabled; 0 when
  // it gave none.
  qint64 registra(qint64 idDip, const UtenteWEB& u);

  AmbienteDati& db_;
  PresenzeWEB& web_;
  Interazione& interazione_;
};

// Withdraws a deleted contract line from the web attendance service and,
// once withdrawn, marks it so (no web id, okWeb 0): a line that keeps its
// web id is tried again at the next start. None when the service could not
// be reached.
std::optional<bool> ritiraRigaWEB(AmbienteDati& db, PresenzeWEB& web, qint64 idQualContr, qint64 idPresenze);
// The two halves of it. Asks the service to withdraw the web contract: true
// when it did, false when the reply was not the service's own, none when
// the service could not be reached.
std::optional<bool> ritiroWEB(PresenzeWEB& web, qint64 idPresenze);
// Marks the line withdrawn.
bool segnaRitirata(AmbienteDati& db, qint64 idQualContr);

// The web id in a reply "OK|123|...": its second field as a whole number,
// 0 when there is none.
qint64 idDaRisposta(const QString& risposta);

}  // namespace brivanto
