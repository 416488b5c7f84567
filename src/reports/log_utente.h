#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "contesto_programma.h"

namespace brivanto {

// What the users dialog asks of the operation log's print.
struct FiltroLog {
  qint64 idUtente = -1;  // one user's rows; -1 every user
  QDate inizio;
  QDate fine;
  QString tipo;     // "[+] Inserimenti": the sign inside the brackets; blank for all
  int sezione = 0;  // the section's number; 0 for all
  QString testoLibero;
};

// Writes "Log attività", the rows of the operation log of the period (newest
// first) that pass the filter, as logUtente_<stamp>.html in the logs folder
// and opens it. The path written; none when the file could not be created
// (the user was told).
std::optional<QString> stampaLogUtente(const Contesto& c, const FiltroLog& filtro);

}  // namespace brivanto
