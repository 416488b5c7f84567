#include "cartelle_lavoro.h"

#include <QDir>

#include "cartella_dati.h"
#include "sessione.h"

namespace brivanto {

namespace {

EsitoSemplice crea(const QString& cartella) {
  const EsitoSemplice creata = creaCartelle(cartella);
  if (creata) return creata;
  return EsitoSemplice::fallito(
      QStringLiteral("Impossibile creare la cartella %1: %2.").arg(cartella, creata.motivo()));
}

// Deletes DEBUG_yyyy-mm-dd_*.log files of the given day and earlier. A file
// whose name carries no date is not ours to judge and stays.
void eliminaTracceVecchie(const QString& cartellaLogs, const QDate& limite) {
  QDir logs(cartellaLogs);
  for (const QString& nome : logs.entryList({QStringLiteral("DEBUG*.log")}, QDir::Files)) {
    const QDate giorno = QDate::fromString(nome.mid(6, 10), Qt::ISODate);
    if (giorno.isValid() && giorno <= limite) logs.remove(nome);
  }
}

}  // namespace

EsitoSemplice checkDIR(Sessione& s, const QDateTime& adesso, bool opzG2Zucchetti) {
  const QString& programma = s.cartellaProgramma;
  if (auto e = crea(programma + QStringLiteral("/Bak")); !e) return e;
  s.cartellaLogs = programma + QStringLiteral("/logs");
  if (QDir(s.cartellaLogs).exists())
    eliminaTracceVecchie(s.cartellaLogs, adesso.addDays(-7).date());
  else if (auto e = crea(s.cartellaLogs); !e)
    return e;

  s.cartellaDocumenti = programma + QStringLiteral("/Documenti");
  s.cartellaContratti = s.cartellaDocumenti + QStringLiteral("/contratti");
  s.cartellaCompensi = s.cartellaDocumenti + QStringLiteral("/Compensi");
  s.cartellaLibroUnico = s.cartellaDocumenti + QStringLiteral("/LibroUnico");
  s.cartellaF24 = s.cartellaDocumenti + QStringLiteral("/F24");
  s.cartellaCU = s.cartellaDocumenti + QStringLiteral("/CU");
  s.cartellaExport = programma + QStringLiteral("/Exports");
  // Temporary files stay in the data folder too, whatever HOME allows.
  s.cartellaTemp = programma + QStringLiteral("/BrivantoFILETEMP");
  s.cartellaReports = s.cartellaTemp + QStringLiteral("/Reports");

  QStringList cartelle = {s.cartellaDocumenti, s.cartellaContratti, s.cartellaCompensi, s.cartellaLibroUnico,
                          s.cartellaF24, s.cartellaCU, s.cartellaExport,
                          s.cartellaExport + QStringLiteral("/F24"), s.cartellaExport + QStringLiteral("/CU"),
                          s.cartellaExport + QStringLiteral("/BonificiSEPA"),
                          s.cartellaExport + QStringLiteral("/BonificiSEPA/") + QString::number(adesso.date().year())};
  if (opzG2Zucchetti) cartelle << s.cartellaExport + QStringLiteral("/G2-Zucchetti");
  cartelle << s.cartellaTemp << s.cartellaReports;
  for (const QString& c : cartelle)
    if (auto e = crea(c); !e) return e;
  return riuscito();
}

}  // namespace brivanto
