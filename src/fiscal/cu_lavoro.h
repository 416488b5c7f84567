#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "esito.h"

// The telematic CU of one export: the agent and one certification per
// recipient held in the work tables `sostituto` and `certificazioni`, then
// turned into the tax agency's supply file by CreaCU. The work tables are
// temporary tables of this program's connection, made for one export and
// dropped with it: two PCs exporting at once never see each other's rows,
// and an export that stops leaves none behind.
namespace brivanto {

class AmbienteDati;
class Ricerche;
struct RiepilogoPercipiente;

// Who sends the supply, as the screen says: the agent itself, or an
// intermediary with its tax code and the date of its commitment as typed
// ("dd/mm/yyyy").
struct InvioCU {
  bool intermediario = false;
  QString cfIntermediario;
  QString dataImpegno;
};

// The agent row: its id (0 when the agent has no centre), or the message
// that names what its centre lacks.
struct SostitutoCU {
  qint64 id = 0;
  QString difetto;
};

class LavoroTelematicoCU {
 public:
  LavoroTelematicoCU(AmbienteDati& db, Ricerche& ricerche);
  ~LavoroTelematicoCU();
  LavoroTelematicoCU(const LavoroTelematicoCU&) = delete;
  LavoroTelematicoCU& operator=(const LavoroTelematicoCU&) = delete;

  // Makes the two empty work tables.
  EsitoSemplice prepara();
  // The agent: the group's centre with the highest id, checked (legal
  // representative, ATECO code, representative's tax code) and stored in
  // capitals.
  Esito<SostitutoCU> registraSostituto(const QList<qint64>& idCentri, int anno, int idUtente);
  // One recipient's certification; the reason names him when it could not
  // be stored.
  EsitoSemplice registraCertificazione(qint64 idSostituto, const RiepilogoPercipiente& percipiente);

  // CreaCU: writes the supply of the tax year's certifications into the
  // folder as model year + "_cf" + agent + ".tel" and remembers the sender
  // on every centre of the agent's tax code. Gives the number of
  // certifications written (0, and no file, when there is none), or why
  // the file could not be written.
  Esito<int> creaCU(const QString& cartella, qint64 idSostituto, int anno, const InvioCU& invio,
                    const std::function<void(int, int)>& avanzamento = {});
  // The file CreaCU writes for the agent and tax year.
  static QString nomeFileTelematico(int anno, const QString& cfSostituto);

 private:
  EsitoSemplice ricordaInvio(const QString& cfSostituto, const InvioCU& invio);

  AmbienteDati& db_;
  Ricerche& ricerche_;
  bool preparato_ = false;
};

}  // namespace brivanto
