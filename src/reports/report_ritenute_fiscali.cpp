/*
 * Adds up the taxes withheld on a selection of receipts and writes them as three HTML tables.
 * selezione builds the shared conditions once, and sezione turns them into a full query for each
 * table by adding columns, joined tables and one more condition. reportRitenuteFiscali reads the
 * IRPEF sums before it opens the file, then calls scriviAddizionale once for the regions and once
 * for the comuni. The two surcharges differ only in the names held by their Addizionale constants.
 */
#include "report_ritenute_fiscali.h"

#include "ambiente_dati.h"
#include "cornice_report.h"
#include "documento_html.h"
#include "funzioni_testo.h"
#include "interazione.h"
#include "pie_pagina_report.h"
#include "sessione.h"

namespace brivanto {

namespace {

const QString aperturaSezione =
    QStringLiteral("<table border='1' cellpadding='2' width='65%' style='border-collapse: collapse'><tr><th colspan=5>");

// The receipts the three sections share, as the conditions after "where":
// the centre, the calendar year with its optional month, the collaborator,
// the user's centres and sites.
QueryReport selezione(const Contesto& c, const ParametriReport& p, EsitoSemplice& periodo) {
  // filtroPeriodo gets a copy with the sports year and the custom dates emptied, so that values
  // still present in the parameters cannot take the place of month and year. The other filters
  // read p itself.
  ParametriReport calendario = p;
  calendario.annoSportivo.clear();
  calendario.dataDal.clear();
  calendario.dataAl.clear();
  QueryReport q;
  q.sql = QStringLiteral("ricevute.idContratto = contratti.id and ricevute.deleted = 0 and contratti.deleted = 0");
  filtroAutorizzazioni(c.impostazioni, LivelloFiltro::ricevuta, q);
  filtroCentro(p, q);
  // The outcome goes back through the reference; the caller must check it before it uses the
  // query.
  periodo = filtroPeriodo(calendario, q);
  filtroCollaboratore(p, q);
  return q;
}

// A section's query over the selected receipts.
QueryReport sezione(const QueryReport& selezione, const QString& colonne, const QString& tabelle,
                    const QString& condizione, const QString& coda = {}) {
  // The copy brings along the values bound to the shared conditions. The extra condition is added
  // to those, and coda, which holds grouping and sorting, has to come last in the SQL.
  QueryReport q = selezione;
  q.sql = QStringLiteral("select ") + colonne + QStringLiteral(" from ") + tabelle + QStringLiteral(" where ") + q.sql;
  q.clausola(condizione);
  q.sql += coda;
  return q;
}

QString euro(Money m) { return formatEuro(m) + QStringLiteral(" €"); }

// A surcharge's section: one row per region or comune with its code, its
// name and band 1 plus band 2.
struct Addizionale {
  QString titolo, intestazioneCodice, intestazioneNome;
  // In order: the joined table, its code column, the amount column of ricevute and the ricevute
  // column that points to the table's id. The second band's column must have the same name with a
  // 2 added, as addreg and addreg2.
  QString tabella, codice, colonna, legame;
};

const Addizionale regionale{QStringLiteral("ADDIZIONALE REGIONALE - CODICE TRIBUTO 3802"),
                            QStringLiteral("Codice territoriale"), QStringLiteral("Regione"),
                            QStringLiteral("regions"), QStringLiteral("codiceTer"), QStringLiteral("addreg"),
                            QStringLiteral("idRegione")};
const Addizionale comunale{QStringLiteral("ADDIZIONALE COMUNALE - CODICE TRIBUTO 3848"),
                           QStringLiteral("Codice catastale"), QStringLiteral("Comune"),
                           QStringLiteral("cities"), QStringLiteral("codice_catastale"), QStringLiteral("addcom"),
                           QStringLiteral("idComune")};

// For regionale the amount is ricevute.addreg + ricevute.addreg2 and the link is regions.id =
// ricevute.idRegione. These names are joined into the SQL text and not bound as values, so they
// must be fixed names like those of the two constants.
QueryReport queryAddizionale(const QueryReport& ricevute, const Addizionale& a) {
  const QString codice = a.tabella + u'.' + a.codice, nome = a.tabella + QStringLiteral(".nome");
  const QString importo = QStringLiteral("ricevute.") + a.colonna + QStringLiteral(" + ricevute.") + a.colonna + u'2';
  return sezione(ricevute,
                 codice + QStringLiteral(" as codice, ") + nome + QStringLiteral(" as nome, coalesce(sum(") + importo +
                     QStringLiteral("), 0) as importo"),
                 QStringLiteral("ricevute, contratti, ") + a.tabella,
                 a.tabella + QStringLiteral(".id = ricevute.") + a.legame + QStringLiteral(" and ") + importo +
                     QStringLiteral(" > 0"),
                 QStringLiteral(" group by %1, %2 order by %2, %1").arg(codice, nome));
}

// Writes the heading, the rows and the total, but leaves the closing table tag to the caller. If
// the query fails it returns false before writing any of the section. Without rows the section
// still appears, with a total of zero.
bool scriviAddizionale(const Contesto& c, FileReport& file, const QueryReport& ricevute, const Addizionale& a) {
  QuerySlot slot(c.db, QStringLiteral("reportRitenuteFiscali"));
  if (!leggiRicevuteReport(c, slot, queryAddizionale(ricevute, a))) return false;
  file.riga(QStringLiteral("<p>&nbsp;</p>") + aperturaSezione + a.titolo +
            QStringLiteral("</th></tr><tr><th width='15%'>") + a.intestazioneCodice +
            QStringLiteral("</th><th width='60%'>") + a.intestazioneNome +
            QStringLiteral("</th><th width='25%'>Importo</th></tr>"));
  Money totale;
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) {
    const Money importo = rs.importo(QStringLiteral("importo"));
    totale += importo;
    file.riga(QStringLiteral("<tr><td align=center>") + html(rs.testo(QStringLiteral("codice"))) +
              QStringLiteral("</td><td>") + html(rs.testo(QStringLiteral("nome"))) +
              QStringLiteral("</td><td align=right>") + euro(importo) + QStringLiteral("</td></tr>"));
  }
  file.riga(QStringLiteral("<tr><td align=right colspan=2><b>TOTALE</b></td><td align=right><b>") + euro(totale) +
            QStringLiteral("</b></td></tr>"));
  return true;
}

}  // namespace

std::optional<QString> reportRitenuteFiscali(const Contesto& c, const ParametriReport& p, bool apri) {
  EsitoSemplice periodo = riuscito();
  const QueryReport ricevute = selezione(c, p, periodo);
  if (!periodo) {
    c.interazione.messaggio(periodo.motivo(), titoloAttenzione, Icona::errore);
    return std::nullopt;
  }
  // A sum without grouping returns one row even when no receipt matches, and coalesce turns its
  // null into 0. The two bands stay apart because the table shows them side by side.
  const QueryReport irpef =
      sezione(ricevute, QStringLiteral("coalesce(sum(ricevute.irpef), 0) as i1, coalesce(sum(ricevute.irpef2), 0) as i2"),
              QStringLiteral("ricevute, contratti"), QStringLiteral("ricevute.irpef + ricevute.irpef2 > 0"));
  QuerySlot slot(c.db, QStringLiteral("reportRitenuteFiscali"));
  if (!leggiRicevuteReport(c, slot, irpef)) return std::nullopt;
  // Both sums are taken out of the result before scriviAddizionale opens its own slots under the
  // same name.
  const Money i1 = slot.rs().fine() ? Money() : slot.rs().importo(QStringLiteral("i1"));
  const Money i2 = slot.rs().fine() ? Money() : slot.rs().importo(QStringLiteral("i2"));
  FileReport file(c, c.sessione.cartellaReports, QStringLiteral("RitenuteFiscali"), QStringLiteral(".html"));
  if (!file.apri()) return std::nullopt;
  for (const QString& linea : intestazioneReport(p.titolo)) file.riga(linea);
  file.riga(QStringLiteral("<center>") + aperturaSezione +
            QStringLiteral("IRPEF - CODICE TRIBUTO 1040</th></tr><tr><th width='50%'>IMPOSTA</th><th "
                           "width='50%'>ACCONTO</th></tr>"));
  file.riga(QStringLiteral("<tr><td align=center>") + euro(i1) + QStringLiteral("</td><td align=center>") + euro(i2) +
            QStringLiteral("</td></tr>"));
  file.riga(QStringLiteral("<tr><td align=right colspan=2><b>TOTALE ") + euro(i1 + i2) +
            QStringLiteral("</b></td></tr></table>"));
  // The page's last line closes the municipal table.
  if (!scriviAddizionale(c, file, ricevute, regionale)) return std::nullopt;
  file.riga(QStringLiteral("</table>"));
  if (!scriviAddizionale(c, file, ricevute, comunale)) return std::nullopt;
  file.riga(QStringLiteral("</table></center><br>") + ricevute.criteri + QStringLiteral("<br><br>") +
            piePaginaReport(c.orologio) + QStringLiteral("</body></html>"));
  // With apri false the file is closed without being shown; lanciaF24 uses this to pass the path
  // on to the F24 step.
  return apri ? file.chiudiEApri() : file.chiudi();
}

}  // namespace brivanto
