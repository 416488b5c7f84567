// A second program writing the same database: each round reads a counter and
// writes it back increased, and adds one row, inside one write transaction.
#include <QCoreApplication>
#include <QTextStream>

#include "ambiente_dati.h"
#include "configurazione_database.h"
#include "registri.h"

int main(int argc, char* argv[]) {
  using namespace brivanto;
  QCoreApplication app(argc, argv);
  const QStringList arg = app.arguments();
  if (arg.size() != 4) return 64;
  test::RegistroInterazione interazione;
  test::AzioniRegistrate azioni;
  AmbienteDati db(interazione, azioni);
  const auto configurazione = configurazioneDaTesto(arg[1]);
  if (!configurazione || !db.apri(*configurazione)) return 65;
  const int giri = arg[3].toInt();
  for (int i = 0; i < giri; ++i) {
    Transazione t(db);
    if (!t.attiva()) return 66;
    if (!db.strSQL2.esegui(QStringLiteral("select n from contatore")) || db.strSQL2.rs().fine()) return 67;
    const qint64 n = db.strSQL2.rs().intero(QStringLiteral("n"));
    db.strSQL3.esegui(QStringLiteral("update contatore set n = ?"), {n + 1});
    db.strSQL3.esegui(QStringLiteral("insert into righe (chi, giro) values (?, ?)"), {arg[2], i});
    if (!t.conferma()) return 68;
  }
  return interazione.voci.isEmpty() ? 0 : 69;
}
