#pragma once

#include <QString>

namespace brivanto {

class Orologio;
struct Sessione;

// One line as the trace log writes it: the date and time, the program's
// version in brackets, the text with runs of blanks made one, CR LF.
QString rigaTraccia(const Orologio& orologio, const QString& testo);

// The trace log: one file a day and PC in the logs folder,
// DEBUG_yyyy-mm-dd_<computer>.log, one stamped line per step.
class Traccia {
 public:
  Traccia(const Sessione& sessione, const Orologio& orologio, QString nomeComputer);

  // Appends a line to the day's file, or to `percorso` when given; nothing
  // unless tracing is on. False when the file could not be written.
  bool scriviDebug(const QString& testo, const QString& percorso = {}) const;
  QString fileDelGiorno() const;

 private:
  const Sessione& sessione_;
  const Orologio& orologio_;
  QString nomeComputer_;
};

}  // namespace brivanto
