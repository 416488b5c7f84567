#pragma once

#include <QDate>
#include <QFile>
#include <QString>
#include <functional>

namespace brivanto {

class Orologio;

// The log's file name: <product>_<computer>_<yyyy-mm-dd>.log, the computer's
// name without blanks; with `barra`, "12345_" after the product.
QString nomeFileLog(const QString& cartellaServer, const QString& nomeComputer, const QDate& giorno, bool barra);

// The updater's log: one file a product, PC and day, appended to by every
// run of the day. Each line is the moment ("dd mm yyyy - hh:nn:ss"), two
// blanks and the text, ended by CR LF, written through at once, so a run
// that dies keeps every line it wrote.
class LogLiveUpdate {
 public:
  explicit LogLiveUpdate(const Orologio& orologio) : orologio_(orologio) {}

  bool apri(const QString& percorso);
  // Nothing is written before the log is open.
  void annotaLOG(const QString& testo);
  void chiudi() { file_.close(); }

  // The text of every line written is also handed here (a test stops a run
  // at a line).
  std::function<void(const QString&)> eco;

 private:
  const Orologio& orologio_;
  QFile file_;
};

}  // namespace brivanto
