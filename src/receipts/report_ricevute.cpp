/*
 * Prints the receipts that match the filters of a report. periodoReport turns the filters into one
 * period, held either as payment days or as reference months; condizionePeriodo turns that into
 * SQL, and ricevuteReport adds the other filters and the user's permitted centres and sites to get
 * the ids. stampaRicevuteReport runs these steps in order, has the receipts composed and sends
 * them to PDF or HTML. A refused period stops it before the database is read.
 */
#include "report_ricevute.h"

#include <QRegularExpression>

#include "ambiente_dati.h"
#include "composizione_ricevuta.h"
#include "date.h"
#include "elenchi.h"
#include "impostazioni.h"
#include "interazione.h"
#include "sessione.h"
#include "stampa_ricevute_html.h"
#include "stampa_ricevute_pdf.h"

namespace brivanto {

namespace {

constexpr qint64 tipoForfait = 3;

Esito<PeriodoReport> rifiuto(const QString& motivo) { return Esito<PeriodoReport>::fallito(motivo); }

// A period of days, with the months that hold them for the reference
// month.
PeriodoReport periodo(bool competenza, const QDate& dal, const QDate& al) {
  // Only one half of the result is filled. By reference month the dates stay invalid, and
  // condizionePeriodo relies on that to tell the two kinds apart. A month is held as year * 100 +
  // month: 15/03/2026 becomes 202603.
  if (!competenza) return {dal, al, 0, 0};
  return {{}, {}, dal.year() * 100 + dal.month(), al.year() * 100 + al.month()};
}

Esito<PeriodoReport> periodoDate(const FiltriRicevuteReport& f) {
  const QString dal = f.dal.trimmed(), al = f.al.trimmed();
  const QDate inizio = leggiDataTesto(dal), fine = leggiDataTesto(al);
  // Blank is tested before validity, so a missing date and a mistyped one get different messages.
  // The start is checked fully before the end.
  if (dal.isEmpty()) return rifiuto(QStringLiteral("Indicare anche la data iniziale del periodo."));
  if (!inizio.isValid()) return rifiuto(QStringLiteral("La data iniziale del periodo (%1) non è valida.").arg(dal));
  if (al.isEmpty()) return rifiuto(QStringLiteral("Indicare anche la data finale del periodo."));
  if (!fine.isValid()) return rifiuto(QStringLiteral("La data finale del periodo (%1) non è valida.").arg(al));
  // Equal dates pass and give a period of one day.
  if (fine < inizio) return rifiuto(QStringLiteral("La data finale del periodo precede quella iniziale."));
  return periodo(f.competenza, inizio, fine);
}

}  // namespace

// The filters have an order of precedence: a sports year wins over the dates, and the dates win
// over year and month.
Esito<PeriodoReport> periodoReport(const FiltriRicevuteReport& f) {
  if (!f.annoSportivo.trimmed().isEmpty()) {
    static const QRegularExpression forma(QStringLiteral("^set\\. (\\d{4}) - ago\\. (\\d{4})$"));
    const QRegularExpressionMatch m = forma.match(f.annoSportivo.trimmed());
    const int anno = m.hasMatch() ? m.captured(1).toInt() : 0;
    // "set. 2025 - ago. 2026" gives 01/09/2025 to 31/08/2026. Text of another form leaves the year
    // at 0 and is refused, as are two years that do not follow each other.
    if (anno < 1 || m.captured(2).toInt() != anno + 1)
      return rifiuto(QStringLiteral("L'anno sportivo \"%1\" non è valido.").arg(f.annoSportivo.trimmed()));
    return periodo(f.competenza, QDate(anno, 9, 1), QDate(anno + 1, 8, 31));
  }
  // One date is enough to come here; periodoDate then asks for the other instead of falling back
  // on the year.
  if (!f.dal.trimmed().isEmpty() || !f.al.trimmed().isEmpty()) return periodoDate(f);
  if (f.anno < 1 || f.anno > 9999) return rifiuto(QStringLiteral("Indicare l'anno delle ricevute."));
  // A month outside 1 to 12 stands for the whole year.
  const bool unMese = f.mese >= 1 && f.mese <= 12;
  const QDate inizio(f.anno, unMese ? f.mese : 1, 1);
  // The last day is found by going to the start of the next period and back one day: February 2028
  // ends on the 29th, and a whole year on 31/12.
  return periodo(f.competenza, inizio, inizio.addMonths(unMese ? 1 : 12).addDays(-1));
}

Filtro condizionePeriodo(const PeriodoReport& periodo) {
  // A stored payment date may carry a time: the last day counts to its end.
  if (periodo.dal.isValid())
    return {QStringLiteral("ricevute.dataPag >= ? and ricevute.dataPag < ?"),
            {valoreData(periodo.dal), valoreData(periodo.al.addDays(1))}};
  // The reference months as year and month, so the index on the two
  // columns finds them rather than a reading of every receipt.
  const int annoDa = periodo.meseDa / 100, meseDa = periodo.meseDa % 100;
  const int annoA = periodo.meseA / 100, meseA = periodo.meseA % 100;
  // Within one year both limits must hold together. For March to May the form below would join
  // "from March" and "up to May" with or, and let through the whole year.
  if (annoDa == annoA)
    return {QStringLiteral("ricevute.annoRif = ? and ricevute.NumMeseRif between ? and ?"), {annoDa, meseDa, meseA}};
  // From 202509 to 202608 the first part takes September to December 2025 and the last January to
  // August 2026; the middle part matters when whole years lie between.
  return {QStringLiteral("((ricevute.annoRif = ? and ricevute.NumMeseRif >= ?) or (ricevute.annoRif > ? and "
                         "ricevute.annoRif < ?) or (ricevute.annoRif = ? and ricevute.NumMeseRif <= ?))"),
          {annoDa, meseDa, annoDa, annoA, annoA, meseA}};
}

// None means the query failed; an empty list means that no receipt matched.
std::optional<QList<qint64>> ricevuteReport(const Contesto& c, const FiltriRicevuteReport& f,
                                            const PeriodoReport& periodo) {
  QString sql = QStringLiteral("select ricevute.id from contratti, ricevute where ricevute.idDip = contratti.idDip and "
                               "ricevute.idContratto = contratti.id and contratti.deleted = 0 and "
                               "ricevute.deleted = 0");
  QVariantList valori;
  // Adds a condition together with its values, which keeps the placeholders and the bound values
  // in the same order.
  const auto condizione = [&](const QString& testo, const QVariantList& suoi) {
    sql += QStringLiteral(" and ") + testo;
    valori += suoi;
  };
  // A subquery rather than a join, so a contract with several rows on the cost centre does not
  // repeat its receipts.
  if (f.idCentroCosto > 0)
    condizione(QStringLiteral("contratti.id in (select idContratto from qualContr where idCcosti = ? and "
                              "deleted = 0)"),
               {f.idCentroCosto});
  if (const Filtro centri = filtroIdIn(QStringLiteral("contratti.idCentro"), c.impostazioni.centriAuth);
      !centri.sql.isEmpty())
    condizione(centri.sql, centri.valori);
  // One row of the receipt at a permitted site is enough. The site chosen in the filter is a
  // further condition and does not replace this one.
  if (const Filtro sedi = filtroIdIn(QStringLiteral("idSede"), c.impostazioni.sediAuth); !sedi.sql.isEmpty())
    condizione(QStringLiteral("ricevute.id in (select idRicevuta from qualRic where ") + sedi.sql + u')', sedi.valori);
  if (f.idSede > 0)
    condizione(QStringLiteral("ricevute.id in (select idRicevuta from qualRic where idSede = ?)"), {f.idSede});
  if (f.idCentro > 0) condizione(QStringLiteral("contratti.idCentro = ?"), {f.idCentro});
  const Filtro mesi = condizionePeriodo(periodo);
  condizione(mesi.sql, mesi.valori);
  if (f.idTipoContratto > 0) condizione(QStringLiteral("contratti.IDtipoContratto = ?"), {f.idTipoContratto});
  if (f.idCollaboratore > 0) condizione(QStringLiteral("ricevute.idDip = ?"), {f.idCollaboratore});
  QuerySlot q(c.db, QStringLiteral("reportRicevute"));
  if (!q.esegui(sql + QStringLiteral(" order by ricevute.id"), valori)) return std::nullopt;
  QList<qint64> ids;
  for (RisultatoSQL& rs = q.rs(); !rs.fine(); rs.avanti()) ids << rs.intero(QStringLiteral("id"));
  return ids;
}

int stampaRicevuteReport(const Contesto& c, const FiltriRicevuteReport& f) {
  const Esito<PeriodoReport> periodo = periodoReport(f);
  if (!periodo) {
    c.interazione.messaggio(periodo.motivo(), titoloAttenzione, Icona::avviso);
    return 0;
  }
  GiroStampaRicevute giro(c);
  c.interazione.cursoreAttesa(true);
  const std::optional<QList<qint64>> ids = ricevuteReport(c, f, *periodo);
  // After a failed read this works on an empty list, so the wait cursor is put back in one place
  // before a message appears.
  const QStringList rifiutate = giro.preparaRicevute(ids.value_or(QList<qint64>()));
  c.interazione.cursoreAttesa(false);
  if (!ids) {
    c.interazione.messaggio(QStringLiteral("Non è stato possibile leggere le ricevute del report."), titoloAttenzione,
                            Icona::errore);
    return 0;
  }
  // The rejected receipts are reported together, and the printing goes on with those that were
  // composed.
  if (!rifiutate.isEmpty())
    c.interazione.messaggio(rifiutate.join(QStringLiteral("\r\n")), titoloAttenzione, Icona::avviso);
  if (giro.composte().isEmpty()) {
    c.interazione.messaggio(QStringLiteral("Non è presente alcuna ricevuta per i criteri selezionali!"),
                            titoloAttenzione, Icona::informazione);
    return 0;
  }
  // With the filter on this contract type the question is skipped and the print goes to HTML; a
  // filter without a contract type still asks.
  if (f.idTipoContratto != tipoForfait &&
      c.interazione.domanda(QStringLiteral("Stampo in formato PDF?"), QStringLiteral("Nuova funzionalità"),
                            Icona::domanda))
    stampaRicevutePDF(c, giro, c.sessione.cartellaCompensi, false, true);
  else
    stampaRicevuteHTML(c, giro);
  // Counts the receipts composed, without those rejected above.
  return int(giro.composte().size());
}

}  // namespace brivanto
