#include "reset_manutenzione.h"

#include <QStringList>

#include "ambiente_dati.h"
#include "dialetto.h"

namespace brivanto {

namespace {

struct Svuotamento {
  QString tabella;
  QString sql;
};

Svuotamento svuota(const QString& tabella) { return {tabella, QStringLiteral("delete from ") + tabella}; }

bool eseguiSulleTabelle(AmbienteDati& db, const QList<Svuotamento>& istruzioni) {
  const QStringList esistenti = dialetto::tabelle(db.connessione());
  Transazione transazione(db);
  if (!transazione.attiva()) return false;
  for (const Svuotamento& i : istruzioni)
    if (esistenti.contains(i.tabella.toLower()) && !db.strSQL3.esegui(i.sql)) return false;
  return transazione.conferma();
}

}  // namespace

bool resetPresenzeWeb(AmbienteDati& db) {
  return eseguiSulleTabelle(db, {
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
  QList<Svuotamento> istruzioni;
  if (ancheProfiliINAIL) istruzioni << svuota(QStringLiteral("INAILprofili")) << svuota(QStringLiteral("INAILprofiliCentri"));
  istruzioni << svuota(QStringLiteral("LibroUnico")) << svuota(QStringLiteral("LibroUnico_voci"))
             << Svuotamento{QStringLiteral("ricevute"), QStringLiteral("update ricevute set idLUL = 0")};
  return eseguiSulleTabelle(db, istruzioni);
}

bool resetSportRick(AmbienteDati& db) {
  QList<Svuotamento> istruzioni;
  for (const char* tabella :
       {"centrisportivi", "dipendenti", "SR_attivita", "SR_attivita_TEMP", "SR_compensi", "SR_compensi_TEMP",
        "SR_intestazioni", "SR_intestOper", "SR_operatori", "ricevute", "qualContr", "qualRic", "compensiExtra",
        "presenze", "bustePaga", "contratti", "logOperazioni"})
    istruzioni << svuota(QLatin1String(tabella));
  // The staging tables of two installations' imports.
  for (const char* tabella : {"imp_ferzio", "imp_ostralba"})
    istruzioni << Svuotamento{QLatin1String(tabella),
                             QStringLiteral("update %1 set importOK = 0, logImport = ''").arg(QLatin1String(tabella))};
  return eseguiSulleTabelle(db, istruzioni);
}

}  // namespace brivanto
