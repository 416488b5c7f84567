#pragma once

#include <QString>
#include <functional>

// The move of a database made before version 2.0 (one qualification and
// one set of amounts per contract and per receipt) to the model of
// qualification rows (`qualContr`) and receipt lines (`qualRic`).
namespace brivanto {

class AmbienteDati;
class ArchivioImpostazioni;

// The database still has the receipt columns of the old model.
bool modelloVersione1(AmbienteDati& db);

// What the move shows while it works: each phase's caption, and its rows
// done out of the count.
struct AvanzamentoVersione2 {
  std::function<void(const QString&)> fase = [](const QString&) {};
  std::function<void(int, int)> righe = [](int, int) {};
};

// Converts the old rows and stores OPZ_SETV2 = "1", all in one write: an
// interrupted move leaves the database as it was, and runs again whole.
// Every phase leaves alone what an earlier run converted, so the rows come
// out the same however often it runs. False when a statement failed (the
// write slot told the user why).
bool allineaVersione2(AmbienteDati& db, ArchivioImpostazioni& archivio, const AvanzamentoVersione2& avanzamento = {});

}  // namespace brivanto
