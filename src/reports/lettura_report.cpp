/*
 * Runs report queries on a cursor owned by the caller and builds HTML pieces for the tables. After
 * true the caller walks the rows itself; after false the user has been told and it only has to
 * stop.
 */
#include "lettura_report.h"

#include "cornice_report.h"
#include "funzioni_testo.h"
#include "interazione.h"
#include "query_slot.h"
#include "report_ricevute.h"

namespace brivanto {

bool leggiRigheReport(const Contesto& c, QuerySlot& slot, const QString& sql, const QVariantList& valori) {
  if (slot.esegui(sql, valori)) return true;
  c.interazione.messaggio(QStringLiteral("Non è stato possibile leggere i dati del report:\r\n") +
                              slot.ultimoErrore().text(),
                          titoloAttenzione, Icona::errore);
  return false;
}

bool leggiRigheReport(const Contesto& c, QuerySlot& slot, const QueryReport& q, const EsitoSemplice& periodo) {
  if (periodo) return leggiRicevuteReport(c, slot, q);
  c.interazione.messaggio(periodo.motivo(), titoloAttenzione, Icona::errore);
  return false;
}

std::optional<int> primoMeseReport(const ParametriReport& p) {
  // Only the year fields are filled in; months and dates keep their defaults, so the year alone
  // decides the period.
  FiltriRicevuteReport f;
  f.competenza = true;
  f.annoSportivo = p.annoSportivo;
  f.anno = p.anno;
  const Esito<PeriodoReport> periodo = periodoReport(f);
  if (!periodo) return std::nullopt;
  return periodo->meseDa;
}

QString cellaOmbreggiata(const char* allineamento, const QString& contenuto, bool ombra) {
  return QStringLiteral("<td align=") + QLatin1String(allineamento) +
         (ombra ? QStringLiteral(" bgcolor='#dddddd'>") : QStringLiteral(">")) + contenuto + QStringLiteral("</td>");
}

QString rigaTotaliColonne(const QList<Money>& totali) {
  const auto cella = [](const QString& testo) {
    return QStringLiteral("<td align=right bgcolor='#000080'><b><font color='#FFFFFF'>") + testo +
           QStringLiteral("</font></b></td>");
  };
  QString t = QStringLiteral("<tr>") + cella(QStringLiteral("TOTALE"));
  Money generale;
  for (Money m : totali) {
    t += cella(formatEuro(m));
    // Adds the amounts themselves, not their formatted texts: columns of 10.00 and 20.50 end in
    // 30.50. An empty list leaves just "TOTALE" and the cell of the sum.
    generale += m;
  }
  return t + cella(formatEuro(generale)) + QStringLiteral("</tr>");
}

}  // namespace brivanto
