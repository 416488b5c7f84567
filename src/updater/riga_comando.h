#pragma once

#include <QString>

namespace brivanto {

// The updater's command line, read as one text.
struct RigaComando {
  QString testo;
  bool automatico = false;  // the whole line is "AUTO" (any case): the box of the first run
  bool senzaControlli = false;  // "/NOOCX": no controls package
  bool senzaMessaggio = false;  // "/NOMSG": no final message, no restart
  bool barra = false;           // a "|": the log file's name takes the field "12345"
};

RigaComando leggiRigaComando(const QString& testo);

// The window's caption at start: "LiveUpdate " + the command line trimmed
// and in capitals + " [V.3.00.000]", the version written as the program
// shows it.
QString didascaliaAvvio(const RigaComando& riga, const QString& versione);
// Once the product is chosen: "LiveUpdate BRIVANTO [V.3.00.000]".
QString didascaliaProdotto(const QString& chiave, const QString& versione);

}  // namespace brivanto
