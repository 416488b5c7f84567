/*
 * Produces a table of months against cost centres or disciplines, with one shared routine for both
 * reports. The two public functions only describe their dimension; reportMensile() then lists the
 * possible columns, runs a query that sums by key and month, and spreads the sums over the
 * columns. Columns that received no row are dropped before the page is written. Both reads come
 * before the file is opened, so a failed read leaves no half-written page.
 */
#include "report_mensile.h"

#include <QDate>
#include <array>

#include "ambiente_dati.h"
#include "cornice_report.h"
#include "documento_html.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "lettura_report.h"
#include "ricerche.h"
#include "sessione.h"

namespace brivanto {

namespace {

// What tells the two reports apart: the table of the columns, the contract
// line's key, the file's stem and a column's title.
struct Dimensione {
  // `tabella` and `chiave` are pasted into the SQL as text, so they must be fixed names or
  // expressions and not something typed by a user.
  QString tabella, chiave, stem;
  // A plain function pointer: the lambdas given for it cannot capture anything.
  QString (*titolo)(Ricerche&, qint64);
};

// A column: twelve months (January to December) and their total.
struct Colonna {
  qint64 id = 0;
  QString titolo;
  // Index 0 is January, also in a sports year; only scriviTabella changes the order in which the
  // months are shown.
  std::array<Money, 12> mesi{};
  Money totale;
  // Set as soon as a row arrives for the column, so sums that cancel out to zero still keep it on
  // the page.
  bool importi = false;
};

QueryReport query(const Contesto& c, const ParametriReport& p, const Dimensione& d, EsitoSemplice& periodo) {
  // The same expression serves the select, the grouping and the order, so there is one row for
  // each key and month.
  const QString mese = p.perCassa ? QStringLiteral("MONTH(ricevute.dataPag)") : QStringLiteral("ricevute.NumMeseRif");
  QueryReport q;
  q.sql = QStringLiteral("select %1 as chiave, %2 as mese, coalesce(sum(qualRic.totCompenso), 0) as importo "
                         "from qualRic join ricevute on ricevute.id = qualRic.idRicevuta "
                         "join contratti on contratti.id = ricevute.idContratto "
                         "join qualContr on qualContr.id = qualRic.idQualContr "
                         "where qualRic.deleted = 0 and ricevute.deleted = 0 and contratti.deleted = 0")
              .arg(d.chiave, mese);
  filtroAutorizzazioni(c.impostazioni, LivelloFiltro::qualificaContratto, q);
  filtroSede(p, LivelloFiltro::qualificaContratto, q);
  filtroCentro(p, q);
  filtroTipoContratto(p, q);
  // The outcome of the period is not tested here but passed on to leggiRigheReport together with
  // the query. The grouping is added last, after the filters have completed the where clause.
  periodo = filtroPeriodo(p, q);
  q.sql += QStringLiteral(" group by %1, %2 order by %1, %2").arg(d.chiave, mese);
  return q;
}

// Every row of the columns' table, in the order of their names; deleted
// ones too, so an amount of a cost centre deleted since is not lost.
std::optional<QList<Colonna>> colonne(const Contesto& c, const Dimensione& d) {
  QuerySlot slot(c.db, QStringLiteral("reportMensileColonne"));
  // The id settles the order of columns that have the same description.
  if (!leggiRigheReport(c, slot, QStringLiteral("select id from %1 order by descrizione, id").arg(d.tabella), {}))
    return std::nullopt;
  Ricerche ricerche(c.db, c.impostazioni);
  QList<Colonna> l;
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) {
    Colonna colonna;
    colonna.id = rs.intero(QStringLiteral("id"));
    colonna.titolo = d.titolo(ricerche, colonna.id);
    l << colonna;
  }
  return l;
}

void distribuisci(RisultatoSQL& rs, QList<Colonna>& colonne) {
  for (; !rs.fine(); rs.avanti()) {
    const qint64 chiave = rs.intero(QStringLiteral("chiave"));
    const int mese = int(rs.intero(QStringLiteral("mese")));
    // Keeps the index mese - 1 between 0 and 11.
    if (mese < 1 || mese > 12) continue;
    for (Colonna& c : colonne)
      if (c.id == chiave) {
        c.mesi[size_t(mese - 1)] += rs.importo(QStringLiteral("importo"));
        c.totale += rs.importo(QStringLiteral("importo"));
        c.importi = true;
      }
  }
}

void scriviTabella(FileReport& file, const QList<Colonna>& mostrate, std::optional<int> annoSportivo) {
  QStringList titoli{QStringLiteral("Mese")};
  for (const Colonna& c : mostrate) titoli << c.titolo;
  file.riga(aperturaTabella(titoli << QStringLiteral("TOTALE")));
  for (int k = 0; k < 12; ++k) {
    // For a sports year k = 0 gives month 9, k = 3 gives 12, k = 4 gives 1 and k = 11 gives 8.
    const int mese = annoSportivo ? (k + 8) % 12 + 1 : k + 1;
    QString etichetta = nomeMeseElenco(mese);
    // `annoSportivo` is the year of September: with 2023, September to December are labelled 2023
    // and January to August 2024.
    if (annoSportivo) etichetta += u' ' + QString::number(*annoSportivo + (mese < 9 ? 1 : 0));
    QString r = QStringLiteral("<td align=left><b>") + etichetta + QStringLiteral("</b></td>");
    Money riga;
    for (const Colonna& c : mostrate) {
      r += cellaImporto(c.mesi[size_t(mese - 1)]);
      riga += c.mesi[size_t(mese - 1)];
    }
    file.riga(QStringLiteral("<tr>"));
    file.riga(r + QStringLiteral("<td align=right><b>") + formatEuro(riga) + QStringLiteral("</b></td></tr>"));
  }
  QList<Money> totali;
  // The totals must follow the order of the titles, hence the same list. With no columns to show,
  // the twelve months are still written.
  for (const Colonna& c : mostrate) totali << c.totale;
  file.riga(rigaTotaliColonne(totali));
}

std::optional<QString> reportMensile(const Contesto& c, const ParametriReport& p, const Dimensione& d) {
  EsitoSemplice periodo = riuscito();
  const QueryReport q = query(c, p, d, periodo);
  std::optional<QList<Colonna>> tutte = colonne(c, d);
  if (!tutte) return std::nullopt;
  QuerySlot slot(c.db, QStringLiteral("reportMensile"));
  if (!leggiRigheReport(c, slot, q, periodo)) return std::nullopt;
  distribuisci(slot.rs(), *tutte);
  QList<Colonna> mostrate;
  for (const Colonna& colonna : *tutte)
    if (colonna.importi) mostrate << colonna;
  FileReport file(c, c.sessione.cartellaReports, d.stem, QStringLiteral(".html"));
  if (!file.apri()) return std::nullopt;
  for (const QString& linea : intestazioneReport(p.titolo)) file.riga(linea);
  std::optional<int> annoSportivo;
  if (!p.annoSportivo.trimmed().isEmpty())
    if (const std::optional<int> primo = primoMeseReport(p)) annoSportivo = *primo / 100;
  scriviTabella(file, mostrate, annoSportivo);
  file.riga(chiusuraReport(q.criteri, c.orologio));
  file.riga(QStringLiteral("</body></html>"));
  return file.chiudiEApri();
}

}  // namespace

std::optional<QString> reportMensileCDC(const Contesto& c, const ParametriReport& p) {
  // The titles are looked up one by one by id, through the function that goes with the table.
  return reportMensile(c, p,
                       {QStringLiteral("ccosti"), centroCostoPagato(), QStringLiteral("MensileCDC"),
                        [](Ricerche& r, qint64 id) { return r.descrizioneCDC(id, true); }});
}

std::optional<QString> reportMensileDiscipline(const Contesto& c, const ParametriReport& p) {
  // The key is taken from the contract line, which is why the query joins qualContr.
  return reportMensile(c, p,
                       {QStringLiteral("discipline"), QStringLiteral("qualContr.idDisciplina"),
                        QStringLiteral("MensileDiscipline"),
                        [](Ricerche& r, qint64 id) { return r.descrizioneDisciplina(id, 0, false, true); }});
}

}  // namespace brivanto
