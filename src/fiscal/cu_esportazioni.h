#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "cu_riepilogo.h"
#include "esito.h"
#include "file_testo.h"

namespace brivanto {

class Interazione;

// The target formats of the CU export (tipoExport).
namespace formatoCU {
inline constexpr int generico = 1;
inline constexpr int inaz2015 = 2;
inline constexpr int zucchetti = 3;
inline constexpr int profis2017 = 4;
inline constexpr int teamSystem = 5;
inline constexpr int inaz = 6;
inline constexpr int ebridge = 7;
inline constexpr int bPoint = 8;
inline constexpr int profis2018 = 9;
inline constexpr int zucchetti2018 = 10;
inline constexpr int telematico = 11;
inline constexpr int profis2019 = 12;
}  // namespace formatoCU

// What the writers know of the withholding agent.
struct SostitutoEsportazioneCU {
  int anno = 0;  // the tax year
  QString codiceFiscale;
  std::optional<CentroCU> centro;  // the first centre of the agent
  QString codiceAzienda;           // the agent's code in B.Point
};

class EsportazioneCU;
using EsportazioneCUPtr = std::unique_ptr<EsportazioneCU>;
using EsitoEsportazioneCU = Esito<EsportazioneCUPtr>;

// The export of one format for payroll software: its files in the output
// folder, Windows-1252, one record a line ended by CR LF. The files take
// the place of old ones only when the export closes whole, all of them
// together: an export that stops, or a recipient refused, leaves nothing.
class EsportazioneCU {
 public:
  // The writer of a format; none for the telematic file, which has no file
  // here. Refused, with the reason, when the agent lacks what the format
  // needs.
  static EsitoEsportazioneCU perFormato(int tipoExport, const SostitutoEsportazioneCU& sostituto);
  virtual ~EsportazioneCU();

  // Creates every file and writes its opening lines; false after the
  // program's file-opening message, naming the first file that cannot be
  // created.
  bool apri(const QString& cartella, Interazione& interazione);
  // One recipient's lines; refused, naming him and the field, when a value
  // does not fit its field.
  virtual EsitoSemplice scrivi(const RiepilogoPercipiente& percipiente) = 0;
  // Puts every file in place; the reason when it could not.
  EsitoSemplice chiudi();

  // The files' names, the main one first.
  QString nomeFile() const { return nomi().join(QStringLiteral(", ")); }
  // The notice shown after the success message; "" for none.
  virtual QString avvisoFinale() const { return {}; }

 protected:
  // A file: its name and the lines written when it is opened.
  struct FileCU {
    QString nome;
    QStringList apertura;
  };
  explicit EsportazioneCU(std::vector<FileCU> file) : file_(std::move(file)) {}
  void riga(std::size_t file, const QString& testo) { testi_[file]->scriviRiga(testo); }

 private:
  QStringList nomi() const;

  std::vector<FileCU> file_;
  QStringList percorsi_;
  std::vector<std::unique_ptr<FileTesto>> testi_;
};

// The CSV exports of one file and one line a recipient: ";" separated; a
// field holding ";", a double quote or a line break is written in double
// quotes (inner quotes doubled), as every ";" CSV reader takes it.
class EsportazioneCSV final : public EsportazioneCU {
 public:
  using Riga = QString (*)(const RiepilogoPercipiente&);
  EsportazioneCSV(int tipo, const QString& nomeFile, const QString& intestazione, Riga riga)
      : EsportazioneCU({{nomeFile, {intestazione}}}), tipo_(tipo), riga_(riga) {}

  EsitoSemplice scrivi(const RiepilogoPercipiente& percipiente) override;
  // The INAZ formats, whose "????" fields the user completes by hand.
  QString avvisoFinale() const override;

 private:
  int tipo_;
  Riga riga_;
};

// "Export" + year + "_" + target + "_cf" + agent + ".csv"; only the
// letters and digits of the agent's code, so no stored text can lead the
// file out of the folder.
QString nomeFileExport(int anno, const char* destinazione, const QString& cfSostituto);

// One recipient's line in each CSV format.
QString rigaGenerica(const RiepilogoPercipiente& p);
QString rigaInaz2015(const RiepilogoPercipiente& p);
QString rigaInaz(const RiepilogoPercipiente& p);
QString rigaTeamSystem(const RiepilogoPercipiente& p);

}  // namespace brivanto
