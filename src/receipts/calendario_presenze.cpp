/*
 * Turns one collaborator's attendance at one centre into a month grid with a short text for each
 * day. disponiMese lays the days out in weeks, then calendarioPresenze reads the month's sums by
 * day and unit, gathers them per day and has testoTotaliGiorno word them into the cells. The grid
 * exists before the query runs, so a failed read still gives the weeks, with empty totals.
 */
#include "calendario_presenze.h"

#include <QDate>
#include <QHash>

#include "ambiente_dati.h"
#include "date.h"
#include "modo_presenza.h"
#include "numero_generale.h"

namespace brivanto {

QString testoTotaliGiorno(const TotaliGiorno& t) {
  QStringList parti;
  if (t.giorni > 0) parti << numeroGenerale(t.giorni) + QStringLiteral(" gg");
  if (t.ore > 0) parti << testoQuantita(t.ore) + QStringLiteral(" hh");
  if (t.persone > 0) parti << numeroGenerale(t.persone) + QStringLiteral(" pp");
  if (t.lezioni > 0) parti << numeroGenerale(t.lezioni) + QStringLiteral(" lz");
  return parti.join(QStringLiteral(" e "));
}

CalendarioMese disponiMese(int anno, int mese) {
  const QDate primo(anno, mese, 1);
  CalendarioMese c;
  const int vuoti = primo.dayOfWeek() - 1;  // Monday is 1
  // In a month that begins on a Wednesday two cells stay empty: day 1 has position 2, day 5
  // position 6 (Sunday), and day 6 position 7, which opens the second week. Testing for day 1
  // opens the first week when the month does not begin on a Monday; without it last() would be
  // called on an empty list.
  for (int g = 1; g <= primo.daysInMonth(); ++g) {
    const int posizione = vuoti + g - 1;
    if (g == 1 || posizione % 7 == 0) c.settimane.append(SettimanaCalendario());
    c.settimane.last().giorni[posizione % 7] = g;
  }
  return c;
}

namespace {

void aggiungi(TotaliGiorno& t, const QString& unita, double somma) {
  if (unita == QLatin1String("gg")) t.giorni += somma;
  if (unita == QLatin1String("hh") || unita == QLatin1String("ff")) t.ore += somma;
  if (unita == QLatin1String("pp")) t.persone += somma;
  if (unita == QLatin1String("lz")) t.lezioni += somma;
}

}  // namespace

CalendarioMese calendarioPresenze(AmbienteDati& db, qint64 idDip, qint64 idCentro, int anno, int mese) {
  CalendarioMese c = disponiMese(anno, mese);
  const QDate primo(anno, mese, 1);
  QuerySlot slot(db, QStringLiteral("calendarioPresenze"));
  if (!slot.esegui(QStringLiteral("select presenze.giorno, presenze.unitaMisura, sum(presenze.totale) as somma "
                                  "from presenze join qualContr on qualContr.id = presenze.idQualContr "
                                  "where presenze.idDip = ? and presenze.idCentro = ? and presenze.giorno >= ? and "
                                  "presenze.giorno < ? and presenze.deleted = 0 and qualContr.deleted = 0 "
                                  "group by presenze.giorno, presenze.unitaMisura"),
                   {idDip, idCentro, valoreData(primo), valoreData(primo.addMonths(1))}))
    return c;
  QHash<int, TotaliGiorno> totali;
  // Sums are added, not assigned: the query groups by the unit as stored, so "GG" and "gg " may
  // come as separate rows of a day, and "hh" and "ff" share the hours.
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti())
    aggiungi(totali[leggiData(rs.campo(QStringLiteral("giorno"))).day()],
             rs.testo(QStringLiteral("unitaMisura")).trimmed().toLower(), rs.campo(QStringLiteral("somma")).toDouble());
  for (SettimanaCalendario& s : c.settimane)
    for (int col = 0; col < 7; ++col)
      if (s.giorni[col] > 0) s.totali[col] = testoTotaliGiorno(totali.value(s.giorni[col]));
  return c;
}

}  // namespace brivanto
