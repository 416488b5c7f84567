#include "lettura_report.h"

#include "cornice_report.h"
#include "interazione.h"
#include "query_slot.h"

namespace brivanto {

bool leggiRigheReport(const Contesto& c, QuerySlot& slot, const QString& sql, const QVariantList& valori) {
  if (slot.esegui(sql, valori)) return true;
  c.interazione.messaggio(QStringLiteral("Non è stato possibile leggere i dati del report:\r\n") +
                              slot.ultimoErrore().text(),
                          titoloAttenzione, Icona::errore);
  return false;
}

bool leggiRigheReport(const Contesto& c, QuerySlot& slot, const QueryReport& q, const EsitoSemplice& periodo) {
  if (periodo) return leggiRigheReport(c, slot, q.sql, q.valori);
  c.interazione.messaggio(periodo.motivo(), titoloAttenzione, Icona::errore);
  return false;
}

QString cellaOmbreggiata(const char* allineamento, const QString& contenuto, bool ombra) {
  return QStringLiteral("<td align=") + QLatin1String(allineamento) +
         (ombra ? QStringLiteral(" bgcolor='#dddddd'>") : QStringLiteral(">")) + contenuto + QStringLiteral("</td>");
}

}  // namespace brivanto
