#pragma once

#include <QString>

namespace brivanto {

// The updater's backup folder in the program folder, and the journal of an
// install under way in it. Both programs read it: the updater undoes the
// run it names, Brivanto does not start over a half-replaced program.
inline const QString cartellaBackupAggiornamenti = QStringLiteral("LIVEbak");
inline const QString nomeGiornale = QStringLiteral("giornale.txt");

// <program folder>/LIVEbak/giornale.txt
QString giornaleAggiornamento(const QString& cartellaProgramma);

// Whether an install stopped before its end: its journal is still there.
bool aggiornamentoInterrotto(const QString& cartellaProgramma);

}  // namespace brivanto
