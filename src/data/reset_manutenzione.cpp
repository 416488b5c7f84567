#include "reset_manutenzione.h"

#include <QStringList>

#include "ambiente_dati.h"
#include "dialetto.h"

namespace brivanto {

namespace {

struct Istruzione {
  QString tabella;
  QString sql;
};

Istruzione svuota(const QString& tabella) { return {tabella, QStringLiteral("delete from ") + tabella}; }

bool esegui(AmbienteDati& db, const QList<Istruzione>& istruzioni) {
  const QStringList esistenti = dialetto::tabelle(db.connessione());
  Transazione transazione(db);
  if (!transazione.attiva()) return false;
  for (const Istruzione& i : istruzioni)
    if (esistenti.contains(i.tabella.toLower()) && !db.strSQL3.esegui(i.sql)) return false;
  return transazione.conferma();
}

}  // namespace

bool resetPresenzeWeb(AmbienteDati& db) {
  return esegui(db, {
                        {QStringLiteral("centrisportivi"),
                         QStringLiteral("update centrisportivi set idPresenze = '0', idDirettore = 0")},
                        {QStringLiteral("dipendenti"), QStringLiteral("update dipendenti set idPresenze = 0, okWeb = 0")},
                        {QStringLiteral("qualContr"),
                         QStringLiteral("update qualContr set idPresenze = 0, okWeb = 0, idResponsabile = 0")},
                        svuota(QStringLiteral("presenze")),
                        svuota(QStringLiteral("compensiWEB")),
                    });
}

bool resetLibroUnico(AmbienteDati& db, bool ancheProfiliINAIL) {
  QList<Istruzione> istruzioni;
  if (ancheProfiliINAIL) istruzioni << svuota(QStringLiteral("INAILprofili")) << svuota(QStringLiteral("INAILprofiliCentri"));
  istruzioni << svuota(QStringLiteral("LibroUnico")) << svuota(QStringLiteral("LibroUnico_voci"))
             << Istruzione{QStringLiteral("ricevute"), QStringLiteral("update ricevute set idLUL = 0")};
  return esegui(db, istruzioni);
}

bool resetSportRick(AmbienteDati& db) {
  QList<Istruzione> istruzioni;
  for (const char* tabella :
       {"centrisportivi", "dipendenti", "SR_attivita", "SR_attivita_TEMP", "SR_compensi", "SR_compensi_TEMP",
        "SR_intestazioni", "SR_intestOper", "SR_operatori", "ricevute", "qualContr", "qualRic", "compensiExtra",
        "presenze", "bustePaga", "contratti", "logOperazioni"})
    istruzioni << svuota(QLatin1String(tabella));
  // The staging tables of two installations' imports.
  for (const char* tabella : {"imp_ferzio", "imp_ostralba"})
    istruzioni << Istruzione{QLatin1String(tabella),
                             QStringLiteral("update %1 set importOK = 0, logImport = ''").arg(QLatin1String(tabella))};
  return esegui(db, istruzioni);
}

}  // namespace brivanto
