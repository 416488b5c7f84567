/*
 * Builds a table of gross pay with months as rows and qualifications as columns, plus a column for
 * flat-rate reimbursements when the chosen type calls for it. reportComparativo first creates the
 * Colonna list, then somma runs the grouped queries and drops each monthly sum into the column
 * with the same id. Only after that can unused deleted qualifications be removed, because the sums
 * are what mark a column as paid. The page is then written from the columns in memory, with
 * righeMesi deciding the order and labels of the months.
 */
#include "report_comparativo.h"

#include <array>

#include "ambiente_dati.h"
#include "cornice_report.h"
#include "funzioni_testo.h"
#include "interazione.h"
#include "sessione.h"

namespace brivanto {

namespace {

// The queries below spell this value out as a literal 3, so a change here has to be made in their
// text too.
constexpr qint64 tipoForfetario = 3;

// A column: its qualification (0 for the flat-rate one), its title, the
// twelve months' sums rounded to the cent, and their total. A qualification
// deleted since (`viva` false) keeps its column only where lines were paid
// under it (`pagata`).
struct Colonna {
  qint64 idQualifica = 0;
  QString titolo;
  std::array<Money, 12> mesi{};
  Money totale;
  bool viva = true;
  bool pagata = false;

  // Stores a month's sum, ignoring a month outside 1 to 12. The cell is assigned, not added to, so
  // it relies on the queries giving one row per column and month; a second row would replace the
  // cell yet still raise the total. Rounding comes before totalling so that the total matches the
  // printed cells: two months of 10.004 show 10.00 each and total 20.00, not 20.01.
  void aggiungi(int mese, Money importo) {
    if (mese < 1 || mese > 12) return;
    const Money cella = importo.arrotondato(2, Money::Arrotondamento::metaLontanoDaZero);
    mesi[mese - 1] = cella;
    totale += cella;
    pagata = true;
  }
};

// The month is that of the payment date on a cash basis, otherwise the receipt's reference month.
// The queries select and group by this same expression.
QString meseSQL(const ParametriReport& p) {
  return p.perCassa ? QStringLiteral("MONTH(ricevute.dataPag)") : QStringLiteral("ricevute.NumMeseRif");
}

// Every qualification of the type, deleted ones too: money paid under a
// qualification deleted since is still reported, under its stored name.
bool leggiQualifiche(const Contesto& c, qint64 tipo, QList<Colonna>& colonne) {
  QString sql = QStringLiteral("select id, descrizione, case when deleted <> 1 then 1 else 0 end as viva "
                               "from qualifiche where idTipoContratto <> 3");
  QVariantList valori;
  if (tipo > 0) {
    sql += QStringLiteral(" and idTipoContratto = ?");
    valori << tipo;
  }
  QuerySlot slot(c.db, QStringLiteral("reportComparativo"));
  // This order becomes the order of the columns on the page; the id settles equal descriptions.
  if (!slot.esegui(sql + QStringLiteral(" order by idTipoContratto, descrizione, id"), valori)) return false;
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti())
    colonne << Colonna{rs.intero(QStringLiteral("id")), rs.testo(QStringLiteral("descrizione")).trimmed(), {}, {},
                       rs.intero(QStringLiteral("viva")) == 1};
  return true;
}

// The qualification lines by qualification and month, with the site, centre,
// type and period; a line whose qualification has no row, or one of the
// flat-rate type, has no column and counts nowhere.
QueryReport queryQualifiche(const Contesto& c, const ParametriReport& p, EsitoSemplice& periodo) {
  QueryReport q;
  const QString mese = meseSQL(p);
  q.sql = QStringLiteral("select qualRic.idQualifica, coalesce(sum(qualRic.totCompenso), 0) as totCompenso, ") + mese +
          QStringLiteral(" as mese from qualRic, ricevute, contratti, qualContr where ricevute.idContratto = contratti.id "
                         "and ricevute.id = qualRic.idRicevuta and qualRic.idQualContr = qualContr.id and "
                         "contratti.deleted = 0 and ricevute.deleted = 0 and qualRic.deleted = 0");
  filtroAutorizzazioni(c.impostazioni, LivelloFiltro::qualificaContratto, q);
  filtroSede(p, LivelloFiltro::qualificaContratto, q);
  filtroCentro(p, q);
  filtroTipoContratto(p, q);
  periodo = filtroPeriodo(p, q);
  // Both %1 markers are replaced by the month expression, so grouping and ordering agree with the
  // selected column.
  q.sql += QStringLiteral(" group by qualRic.idQualifica, %1 order by qualRic.idQualifica, %1").arg(mese);
  return q;
}

// The receipts of flat-rate contracts by month; the site does not apply.
QueryReport queryForfetari(const Contesto& c, const ParametriReport& p, EsitoSemplice& periodo) {
  QueryReport q;
  const QString mese = meseSQL(p);
  q.sql = QStringLiteral("select coalesce(sum(ricevute.totCompenso), 0) as totCompenso, ") + mese +
          QStringLiteral(" as mese from ricevute, contratti where ricevute.idContratto = contratti.id and "
                         "contratti.deleted = 0 and ricevute.deleted = 0 and contratti.idTipoContratto = 3");
  filtroAutorizzazioni(c.impostazioni, LivelloFiltro::ricevuta, q);
  filtroCentro(p, q);
  filtroTipoContratto(p, q);
  periodo = filtroPeriodo(p, q);
  q.sql += QStringLiteral(" group by %1 order by %1").arg(mese);
  return q;
}

// Runs one grouped query and adds its rows to the matching columns; a row whose id matches no
// column is dropped. With forfetari the id is taken as 0 without reading idQualifica, which that
// query does not select.
bool somma(const Contesto& c, const QueryReport& q, QList<Colonna>& colonne, bool forfetari) {
  QuerySlot slot(c.db, QStringLiteral("reportComparativo"));
  if (!leggiRicevuteReport(c, slot, q)) return false;
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) {
    const qint64 id = forfetari ? 0 : rs.intero(QStringLiteral("idQualifica"));
    for (Colonna& colonna : colonne)
      if (colonna.idQualifica == id) colonna.aggiungi(int(rs.intero(QStringLiteral("mese"))), rs.importo(QStringLiteral("totCompenso")));
  }
  return true;
}

// The twelve rows: September of the sports year's first year to August of
// the next, or January to December.
QList<std::pair<int, QString>> righeMesi(const ParametriReport& p) {
  QList<std::pair<int, QString>> righe;
  const QString sportivo = p.annoSportivo.trimmed();
  // The year is read from four characters starting at index 5. Text that is too short or not a
  // number there gives 0, and the rows then run from January to December without a year.
  const int primo = sportivo.isEmpty() ? 0 : sportivo.mid(5, 4).toInt();
  for (int k = 0; k < 12; ++k) {
    if (primo == 0) {
      righe.append({k + 1, nomeMeseElenco(k + 1)});
    } else {
      // With primo 2023, k = 0 gives month 9, labelled 2023; k = 4 gives month 1 and k = 11 month
      // 8, both labelled 2024.
      const int mese = (k + 8) % 12 + 1;
      righe.append({mese, nomeMeseElenco(mese) + u' ' + QString::number(mese >= 9 ? primo : primo + 1)});
    }
  }
  return righe;
}

QString cellaTotale(Money importo) {
  return QStringLiteral("<td align=right bgcolor='#000080'><b><font color='#FFFFFF'>") + importo.formato() +
         QStringLiteral("</font></b></td>");
}

}  // namespace

std::optional<QString> reportComparativo(const Contesto& c, const ParametriReport& p) {
  const bool soloForfetari = p.idTipoContratto == tipoForfetario;
  // Type 3 gives the flat-rate column alone, no type gives both kinds of column, and another type,
  // such as 2, gives qualifications only.
  const bool conForfetari = soloForfetari || p.idTipoContratto <= 0;
  QList<Colonna> colonne;
  if (!soloForfetari && !leggiQualifiche(c, p.idTipoContratto, colonne)) {
    c.interazione.messaggio(QStringLiteral("Non è stato possibile leggere le qualifiche del report."), titoloAttenzione,
                            Icona::errore);
    return std::nullopt;
  }
  // Id 0 is what somma looks for with the flat-rate rows. The column is viva by default, so it
  // stays even when nothing was paid.
  if (conForfetari) colonne << Colonna{0, QStringLiteral("Rimborsi forfetari"), {}, {}};
  EsitoSemplice periodo = riuscito();
  const QueryReport qualifiche = queryQualifiche(c, p, periodo);
  const QueryReport forfetari = queryForfetari(c, p, periodo);
  if (!periodo) {
    c.interazione.messaggio(periodo.motivo(), titoloAttenzione, Icona::errore);
    return std::nullopt;
  }
  if ((!soloForfetari && !somma(c, qualifiche, colonne, false)) || (conForfetari && !somma(c, forfetari, colonne, true)))
    return std::nullopt;
  // This must follow the sums, since pagata is set only while they are added.
  colonne.removeIf([](const Colonna& colonna) { return !colonna.viva && !colonna.pagata; });
  FileReport file(c, c.sessione.cartellaReports, QStringLiteral("Comparativo"), QStringLiteral(".html"));
  if (!file.apri()) return std::nullopt;
  for (const QString& linea : intestazioneReport(p.titolo)) file.riga(linea);
  QStringList titoli{QStringLiteral("Mese")};
  for (const Colonna& colonna : colonne) titoli << colonna.titolo;
  file.riga(aperturaTabella(titoli << QStringLiteral("TOTALE")));
  for (const auto& [mese, etichetta] : righeMesi(p)) {
    file.riga(QStringLiteral("<tr>"));
    file.riga(QStringLiteral("<td align=left><b>") + etichetta + QStringLiteral("</b></td>"));
    Money totale;
    for (const Colonna& colonna : colonne) {
      // The cell is found by month number and not by row position, so a September start needs no
      // reordering of the stored sums.
      file.riga(cellaImporto(colonna.mesi[mese - 1]));
      totale += colonna.mesi[mese - 1];
    }
    file.riga(QStringLiteral("<td align=right><b>") + totale.formato() + QStringLiteral("</b></td></tr>"));
  }
  file.riga(QStringLiteral("<tr>"));
  file.riga(QStringLiteral("<td align=right bgcolor='#000080'><b><font color='#FFFFFF'>TOTALE</font></b></td>"));
  Money generale;
  for (const Colonna& colonna : colonne) {
    file.riga(cellaTotale(colonna.totale));
    // Adding the column totals gives the same figure as adding the month totals, because both rest
    // on the same rounded cells.
    generale += colonna.totale;
  }
  file.riga(cellaTotale(generale) + QStringLiteral("</tr>"));
  file.riga(chiusuraReport((soloForfetari ? forfetari : qualifiche).criteri, c.orologio));
  file.riga(QStringLiteral("</body></html>"));
  return file.chiudiEApri();
}

}  // namespace brivanto
