/*
 * Builds an HTML page that spreads planned contract costs over twelve months. reportPrevBudget
 * finds the first month, lets colonne read the qualifications that become columns, then runs
 * queryRighe and hands its rows to distribuisci, which adds them up in memory. The file is opened
 * only after both reads have succeeded, and scriviTabella fills it. The column list ties the steps
 * together: it decides which lines count and the order of the cells.
 */
#include "report_prev_budget.h"

#include <QList>
#include <stdexcept>

#include "ambiente_dati.h"
#include "compensi.h"
#include "cornice_report.h"
#include "date.h"
#include "documento_html.h"
#include "funzioni_testo.h"
#include "interazione.h"
#include "lettura_report.h"
#include "pie_pagina_report.h"
#include "sessione.h"

namespace brivanto {

namespace {

// A qualification's column: twelve months in the period's order.
struct Colonna {
  qint64 idQualifica = 0;
  QString titolo;
  QList<Money> mesi = QList<Money>(12);
  // Kept equal to the sum of mesi, because distribuisci adds each amount to both.
  Money totale;
};

// The period is not a condition of this query and appears only in the criteria. The contract's
// start and end dates are selected so that distribuisci can test them against each month.
QueryReport queryRighe(const Contesto& c, const ParametriReport& p) {
  QueryReport q;
  q.sql = QStringLiteral("select qualContr.idQualifica, qualContr.prevBudget, qualContr.compenso, contratti.inizio, "
                         "contratti.dataFineEFF from qualContr join contratti on contratti.id = qualContr.idContratto "
                         "where qualContr.deleted = 0 and contratti.deleted = 0");
  filtroAutorizzazioni(c.impostazioni, LivelloFiltro::qualificaContratto, q);
  filtroSede(p, LivelloFiltro::qualificaContratto, q);
  filtroCentro(p, q);
  filtroCentroCosto(p, q);
  filtroTipoContratto(p, q);
  filtroQualifica(p, q);
  q.criterio(QStringLiteral("Periodo di riferimento: ") +
             (p.annoSportivo.trimmed().isEmpty() ? nomeMeseElenco(p.mese) + u' ' + QString::number(p.anno)
                                                 : html(p.annoSportivo.trimmed())));
  return q;
}

// The contract type and qualification filters are applied here too, so that an excluded
// qualification does not show as an empty column. No value means that the read failed; an empty
// list is a valid result and gives a table with just the month and the total.
std::optional<QList<Colonna>> colonne(const Contesto& c, const ParametriReport& p) {
  QString sql = QStringLiteral("select id, descrizione from qualifiche where deleted <> 1 and idTipoContratto <> 3");
  QVariantList valori;
  if (p.idTipoContratto > 0) {
    sql += QStringLiteral(" and idTipoContratto = ?");
    valori << p.idTipoContratto;
  }
  if (p.idQualifica > 0) {
    sql += QStringLiteral(" and id = ?");
    valori << p.idQualifica;
  }
  QuerySlot slot(c.db, QStringLiteral("reportPrevBudgetQualifiche"));
  if (!leggiRigheReport(c, slot, sql + QStringLiteral(" order by idTipoContratto, descrizione, id"), valori))
    return std::nullopt;
  QList<Colonna> l;
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti())
    l << Colonna{rs.intero(QStringLiteral("id")), rs.testo(QStringLiteral("descrizione")), QList<Money>(12), {}};
  return l;
}

// The first month is packed as year times 100 plus month: 202409 gives 1 September 2024, and with
// k = 4 addMonths carries it over to 1 January 2025.
QDate primoGiorno(int primo, int k) { return QDate(primo / 100, primo % 100, 1).addMonths(k); }

// Each line adds its monthly cost, brought to the cent, to the months in
// which its contract is in force.
void distribuisci(RisultatoSQL& rs, QList<Colonna>& colonne, int primo) {
  for (; !rs.fine(); rs.avanti()) {
    const qint64 qualifica = rs.intero(QStringLiteral("idQualifica"));
    // The pointer stays valid because the list is not resized while the lines are read. It stays
    // null for a qualification that colonne left out, and the line is then skipped.
    Colonna* colonna = nullptr;
    for (Colonna& c : colonne)
      if (c.idQualifica == qualifica) colonna = &c;
    if (!colonna) continue;
    Money mensile;
    try {
      // The amount is rounded to the cent before it is added up: 10.50 times 3 gives 31.50 a
      // month, so a contract in force in four of the twelve months adds 126.00 to the column's
      // total.
      mensile = rs.importo(QStringLiteral("compenso"))
                    .moltiplicato(rs.intero(QStringLiteral("prevBudget")), 1, Money::Arrotondamento::metaLontanoDaZero)
                    .arrotondato(2, Money::Arrotondamento::metaLontanoDaZero);
    } catch (const std::overflow_error&) {
      continue;  // a cost that does not fit in an amount is left out, not wrapped
    }
    const QDate inizio = leggiData(rs.campo(QStringLiteral("inizio")));
    const QDate fine = leggiData(rs.campo(QStringLiteral("dataFineEFF")));
    for (int k = 0; k < 12; ++k)
      if (contrattoInVigore(inizio, fine, primoGiorno(primo, k))) {
        colonna->mesi[k] += mensile;
        colonna->totale += mensile;
      }
  }
}

// Leaves the table open; reportPrevBudget writes the closing tag. The heading, the month rows and
// the totals go through the same list in the same order, which keeps the cells under their titles.
void scriviTabella(FileReport& file, const QList<Colonna>& colonne, int primo, bool annoSportivo) {
  QStringList titoli{QStringLiteral("Mese")};
  for (const Colonna& c : colonne) titoli << c.titolo;
  file.riga(aperturaTabella(titoli << QStringLiteral("TOTALE")));
  for (int k = 0; k < 12; ++k) {
    const QDate giorno = primoGiorno(primo, k);
    // The year is added only for a sports year, whose rows span two calendar years.
    QString r = QStringLiteral("<tr><td align=left><b>") + nomeMeseElenco(giorno.month()) +
                (annoSportivo ? u' ' + QString::number(giorno.year()) : QString()) + QStringLiteral("</b></td>");
    Money riga;
    for (const Colonna& c : colonne) {
      r += cellaImporto(c.mesi[k]);
      riga += c.mesi[k];
    }
    file.riga(r + QStringLiteral("<td align=right><b>") + formatEuro(riga) + QStringLiteral("</b></td></tr>"));
  }
  QList<Money> totali;
  for (const Colonna& c : colonne) totali << c.totale;
  file.riga(rigaTotaliColonne(totali));
}

}  // namespace

std::optional<QString> reportPrevBudget(const Contesto& c, const ParametriReport& p) {
  const std::optional<int> primo = primoMeseReport(p);
  if (!primo) {
    c.interazione.messaggio(QStringLiteral("Specificare l'anno o l'anno sportivo del report!"), titoloAttenzione,
                            Icona::errore);
    return std::nullopt;
  }
  std::optional<QList<Colonna>> qualifiche = colonne(c, p);
  if (!qualifiche) return std::nullopt;
  const QueryReport q = queryRighe(c, p);
  QuerySlot slot(c.db, QStringLiteral("reportPrevBudget"));
  if (!leggiRigheReport(c, slot, q.sql, q.valori)) return std::nullopt;
  distribuisci(slot.rs(), *qualifiche, *primo);
  FileReport file(c, c.sessione.cartellaReports, QStringLiteral("PrevBudget"), QStringLiteral(".html"));
  if (!file.apri()) return std::nullopt;
  for (const QString& linea : intestazioneReport(p.titolo)) file.riga(linea);
  scriviTabella(file, *qualifiche, *primo, !p.annoSportivo.trimmed().isEmpty());
  file.riga(QStringLiteral("</table><br>") + q.criteri + QStringLiteral("<br><br>") + piePaginaReport(c.orologio));
  file.riga(QStringLiteral("</body></html>"));
  return file.chiudiEApri();
}

}  // namespace brivanto
