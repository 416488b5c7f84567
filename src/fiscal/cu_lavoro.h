#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "cu_fornitura.h"
#include "esito.h"

// The telematic CU of one export: the agent and one certification per
// recipient, gathered in memory as the export reads them, then handed in
// order to ksCU, which writes the tax agency's supply file (CreaCU). Nothing
// is written to the database but the sender remembered on the agent's
// centres: two PCs exporting at once never see each other's recipients, and
// an export that stops leaves nothing behind.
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

// The agent's centre: found or not (a group without a centre has no agent,
// and its supply is never written), or the message that names what it
// lacks with the centre to complete.
struct SostitutoCU {
  bool trovato = false;
  QString difetto;
  qint64 idCentro = 0;
};

class LavoroTelematicoCU {
 public:
  LavoroTelematicoCU(AmbienteDati& db, Ricerche& ricerche);

  // The agent: the group's centre with the highest id, checked (legal
  // representative, ATECO code, representative's tax code) and kept in
  // capitals.
  Esito<SostitutoCU> registraSostituto(const QList<qint64>& idCentri);
  // One recipient's certification, as the supply writes it.
  void registraCertificazione(const RiepilogoPercipiente& percipiente);

  // CreaCU: writes the supply of the certifications, by surname and name,
  // into the folder as model year + "_cf" + agent + ".tel" and remembers
  // the sender on every centre of the agent's tax code. Gives the number
  // of certifications written (0, and no file, when there is none or no
  // agent), or why the file could not be written.
  Esito<int> creaCU(const QString& cartella, int anno, const InvioCU& invio,
                    const std::function<void(int, int)>& avanzamento = {});
  // The file CreaCU writes for the agent and tax year.
  static QString nomeFileTelematico(int anno, const QString& cfSostituto);

 private:
  EsitoSemplice ricordaInvio(const QString& cfSostituto, const InvioCU& invio);

  AmbienteDati& db_;
  Ricerche& ricerche_;
  std::optional<DatiSostituto> sostituto_;
  std::vector<DatiPercettore> percettori_;
};

}  // namespace brivanto
