#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

#include "archivio.h"
#include "contratti_collaboratore.h"

// The yearly renewal: the contracts of a centre, type, template and year of
// end, each renewed as its copy for the following year, once.
namespace brivanto {

class PresenzeWEB;

struct FiltriRinnovo {
  qint64 idCentro = -1;
  qint64 idTipo = -1;
  qint64 idModello = -1;
  int anno = 0;  // year of the effective end; 0 every year
  bool escludiAttivi = true;
};

struct RigaRinnovo {
  qint64 idContratto = 0;
  QString chiave;  // collaborator, centre, contract
  QStringList celle;
  bool senzaResidenza = false;  // the whole row blue
  StatoRiga stato = StatoRiga::normale;
  bool sopraSoglia = false;  // bold and olive
};

// How a renewal went: contracts renewed, already renewed, failed.
struct RiepilogoRinnovo {
  int rinnovati = 0;
  int giaRinnovati = 0;
  int falliti = 0;
};

class RinnovoContratti {
 public:
  RinnovoContratti(const Contesto& contesto, PresenzeWEB& web) : c_(contesto), web_(web) {}

  // The contracts of the filters; `colonna` the caption of the column to
  // order by ("INIZIO", "FINE", "CENTRO SPORTIVO"), any other the default.
  QList<RigaRinnovo> visContrattiZIP(const FiltriRinnovo& filtri, const QString& colonna);

  // After the user's two Yes: each contract (id, collaborator's name) is
  // copied for the following year in its own transaction, unless it already
  // was; `avanzamento` hears how many are done; the user reads how it went.
  std::optional<RiepilogoRinnovo> rinnova(const QList<std::pair<qint64, QString>>& contratti,
                               const std::function<void(int)>& avanzamento = {});

  // A live copy made as this contract's renewal (whatever its dates have
  // become since): the renewal already made.
  bool giaRinnovato(qint64 idContratto);

 private:
  Contesto c_;
  PresenzeWEB& web_;
};

}  // namespace brivanto
