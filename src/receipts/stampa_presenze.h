#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "contesto_programma.h"
#include "registro_presenze.h"

// The printed list of one collaborator's attendance at one centre in one
// month: an HTML page in the reports folder with the month's rows and
// summary, opened with the desktop's browser.
namespace brivanto {

struct StampaPresenze {
  QString collaboratore;  // the entry, "ROSSI mario"
  QString centro;
  int anno = 0;
  int mese = 0;
  QList<RigaPresenza> righe;
  QList<RigaRiepilogo> riepilogo;
  // The user may see amounts: the summary's amounts and their total.
  bool importi = false;
};

// Writes "Presenze_<ddmmmyyyy-hhmmss>.html", logs the print and opens it;
// the file's path, or none when it could not be written (told).
std::optional<QString> stampaPresenze(const Contesto& c, const StampaPresenze& s);

}  // namespace brivanto
