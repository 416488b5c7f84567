#pragma once

#include <QDateTime>
#include <QString>

namespace brivanto {

struct Sessione;

// Makes sure the working folders exist under the data folder and under the
// user's profile folder, and sets their paths in the session. Trace files a
// week old or older are deleted. False with the folder that could not be
// made in `errore`.
bool checkDIR(Sessione& sessione, const QString& cartellaProfilo, const QDateTime& adesso,
              bool opzG2Zucchetti, QString& errore);

}  // namespace brivanto
