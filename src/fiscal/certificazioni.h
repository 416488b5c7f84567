#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "contesto_programma.h"
#include "cu_lavoro.h"
#include "elenchi.h"
#include "interazione.h"
#include "rifiuto.h"

// "Certificazione UNICA": the choice of tax year, withholding agent and
// target format, the checks before an export, and the export of the year's
// CU data (exportCertificazione) into a CSV file for payroll software or
// the tax agency's telematic file.
namespace brivanto {

class SchedeAnagraficheCU;

// A withholding agent: every centre of one tax code, as one item.
struct AgenteCU {
  QString testo;  // "C.F.: " + code + " - " + the centres' abbreviations
  QString codiceFiscale;
  QList<qint64> idCentri;
};

// A target format offered for the year: its text and tipoExport.
struct FormatoCU {
  QString testo;
  int tipo = 0;
};

// What the screen holds when "Crea il file di esportazione" is clicked.
struct SceltaCU {
  int anno = 0;
  int agente = -1;  // index in agenti(); -1 none
  int tipoExport = 0;  // 0 none
  QString campo6;      // the text of the code chosen for 2019
  bool conferma = false;
  bool intermediario = false;
  QString dataTrasmissione;
  QString cfIntermediario;
  QString dataImpegno;
  bool cartellaScelta = false;  // "Esporta il file nella cartella"
  QString cartella;
  qint64 idDip = -1;  // -1 all collaborators
};

class Certificazioni {
 public:
  Certificazioni(const Contesto& contesto, SchedeAnagraficheCU& schede);

  // The tax years offered, current - 8 to current - 1, and the one shown.
  QList<int> anni() const;
  int annoPredefinito() const;

  // Reads the agents of the user's centres; a centre without a tax code is
  // left out, with a message for each.
  void caricaAgenti();
  const QList<AgenteCU>& agenti() const { return agenti_; }
  // The collaborators, by surname and name, with the blank entry for all.
  Elenco collaboratori();

  // caricaListaSoftware: the formats of the tax year (EBRIDGE and B.Point
  // where the installation offers them), and whether the code of the other
  // non-taxed sums is chosen on the screen (2019) with its choices.
  QList<FormatoCU> formati(int anno) const;
  static bool sceltaCampo6(int anno);
  static QStringList vociCampo6();
  // The sender stored on the agent's centres, offered again.
  InvioCU invioSalvato(int agente);

  // The checks of "Crea il file di esportazione", in order.
  std::optional<Rifiuto> valida(const SceltaCU& scelta) const;
  // Validation, the operation log, then the export; every outcome is told
  // through the Interazione port. `avanzamento` moves the progress bar
  // (done, total; 0, 0 at the end).
  void creaFileEsportazione(const SceltaCU& scelta, const std::function<void(int, int)>& avanzamento);

  // "Crea PDF della C.U.": the forms of every recipient of a telematic
  // file, into the CU documents folder, which is then opened; one file per
  // recipient with `separa`. Model years before 2019 are refused.
  void creaPdfCU(const QString& fileTelematico, bool separa, const std::function<void(int, int)>& avanzamento);
  // "Stampa riepilogo": the checks in order, the operation log, the notice
  // on the new model, then the summary letters of the agent's centres.
  void stampaRiepilogo(const SceltaCU& scelta, const QString& dataLettera);
  std::optional<Rifiuto> validaRiepilogo(const SceltaCU& scelta, const QString& dataLettera) const;

 private:
  void esporta(const SceltaCU& scelta, const std::function<void(int, int)>& avanzamento);
  QString cartellaUscita(const SceltaCU& scelta) const;

  Contesto c_;
  SchedeAnagraficheCU& schede_;
  QList<AgenteCU> agenti_;
};

}  // namespace brivanto
