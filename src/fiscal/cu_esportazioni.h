#pragma once

#include <QString>
#include <memory>

#include "esito.h"
#include "file_testo.h"

namespace brivanto {

class Interazione;
struct RiepilogoPercipiente;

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

// The CSV export of one format for payroll software: its file in the
// output folder ("Export" + year + "_" + target + "_cf" + agent + ".csv"),
// Windows-1252, ";" separated, CR LF. A field holding ";", a double quote
// or a line break is written in double quotes (inner quotes doubled), as
// every ";" CSV reader takes it. The file takes the place of an old one
// only when it is closed whole: an export that stops leaves nothing.
class EsportazioneCSV {
 public:
  // No writer for a format that is not a CSV one of this kind.
  static std::unique_ptr<EsportazioneCSV> perFormato(int tipoExport, int anno, const QString& cfSostituto);

  // Creates the file and writes its heading; false after the program's
  // file-opening message.
  bool apri(const QString& cartella, Interazione& interazione);
  void scrivi(const RiepilogoPercipiente& percipiente);
  // Puts the file in place; the reason when it could not be.
  EsitoSemplice chiudi();

  const QString& nomeFile() const { return nomeFile_; }
  // The notice shown after the success message (the INAZ formats, whose
  // "????" fields the user completes by hand); "" for none.
  QString avvisoFinale() const;

 private:
  using Riga = QString (*)(const RiepilogoPercipiente&);
  EsportazioneCSV(int tipo, QString nomeFile, const QString& intestazione, Riga riga)
      : tipo_(tipo), nomeFile_(std::move(nomeFile)), intestazione_(intestazione), riga_(riga) {}

  int tipo_;
  QString nomeFile_;
  const QString& intestazione_;
  Riga riga_;
  QString percorso_;
  FileTesto file_;
};

// One recipient's line in each CSV format.
QString rigaGenerica(const RiepilogoPercipiente& p);
QString rigaInaz2015(const RiepilogoPercipiente& p);
QString rigaInaz(const RiepilogoPercipiente& p);
QString rigaTeamSystem(const RiepilogoPercipiente& p);

}  // namespace brivanto
