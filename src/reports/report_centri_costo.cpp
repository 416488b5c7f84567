/*
 * Lists the paid receipt lines by cost centre, with their gross, withholdings and net. One query
 * serves both forms: the page adds a subtotal at each change of cost centre and a grand total,
 * while the export holds the bare rows. Both take their ten texts from the same function and their
 * five amounts from the same list of columns. The subtotals depend on the query keeping the rows
 * of a cost centre together. The launcher can hand the same choices to the earlier report instead.
 */
#include "report_centri_costo.h"

#include <array>

#include "ambiente_dati.h"
#include "cornice_report.h"
#include "documento_html.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "interazione.h"
#include "lettura_report.h"
#include "report_centri_costo_ricevute.h"
#include "sessione.h"

namespace brivanto {

namespace {

// The five amounts of a line, in the order of the columns.
using Importi = std::array<Money, 5>;
// The page and the export both read the amounts in this order, which must match the last five
// titles of each.
const std::array<const char*, 5> colonneImporti = {"totCompenso", "irpef", "addREG", "addCOM", "totNETTO"};

// The cost centre is an SQL expression put in place of %1, and the select, the join and the order
// by must share it. The join on contratti asks that receipt and contract qualification belong to
// the same contract.
QueryReport query(const Contesto& c, const ParametriReport& p, EsitoSemplice& periodo) {
  const QString centroCosto = centroCostoPagato();
  QueryReport q;
  q.sql = QStringLiteral(
      "select %1 as idCDC, ccosti.descrizione as centroCosto, ricevute.annoRif, ricevute.meseRif, "
      "centriSportivi.NomeCentro, sedi.sigla as sede, dipendenti.cognome, dipendenti.nome, "
      "tipiContratto.descrizione as tipo, discipline.descrizione as disciplina, qualifiche.descrizione as qualifica, "
      "qualRic.totCompenso, qualRic.irpef, qualRic.addREG, qualRic.addCOM, qualRic.totNETTO "
      "from qualRic join ricevute on ricevute.id = qualRic.idRicevuta "
      "join qualContr on qualContr.id = qualRic.idQualContr "
      "join contratti on contratti.id = ricevute.idContratto and contratti.id = qualContr.idContratto "
      "join centriSportivi on centriSportivi.id = contratti.idCentro "
      "join tipiContratto on tipiContratto.id = contratti.IDtipoContratto "
      "join dipendenti on dipendenti.id = ricevute.idDip "
      "join qualifiche on qualifiche.id = qualRic.idQualifica "
      "join discipline on discipline.id = qualRic.idDisciplina "
      "join ccosti on ccosti.id = %1 "
      "join sedi on sedi.id = qualContr.idSede "
      "where ricevute.deleted = 0 and qualRic.deleted = 0 and dipendenti.deleted = 0").arg(centroCosto);
  // Every filter has to add its conditions before the order by is appended. The period's outcome
  // leaves through `periodo`, since the query is returned whether or not the dates could be read.
  filtroAutorizzazioni(c.impostazioni, LivelloFiltro::qualificaContratto, q);
  filtroCentro(p, q);
  filtroSede(p, LivelloFiltro::qualificaContratto, q);
  filtroCentroCostoPagato(p, q);
  filtroTipoContratto(p, q);
  filtroQualifica(p, q);
  filtroCollaboratore(p, q);
  periodo = filtroPeriodo(p, q);
  // The cost centre's id follows its name, so two cost centres of one name
  // still make two whole groups.
  q.sql += QStringLiteral(
      " order by ccosti.descrizione, %1, ricevute.annoRif, ricevute.NumMeseRif, centriSportivi.NomeCentro, "
      "dipendenti.cognome, dipendenti.nome, tipiContratto.descrizione, discipline.descrizione, "
      "qualifiche.descrizione, qualRic.id").arg(centroCosto);
  return q;
}

// The single default site shows empty.
QString sede(const RisultatoSQL& rs) {
  // Any other name is returned untouched; the trimming serves only the comparison.
  const QString s = rs.testo(QStringLiteral("sede"));
  return s.trimmed() == QLatin1String("UNICA") ? QString() : s;
}

// The texts of a row, as the CSV file and the page show them.
QStringList testi(const RisultatoSQL& rs) {
  // Ten texts, in the order of the first ten titles. rigaHTML finds the site by its position, 4,
  // so moving a text here means changing that number too.
  return {rs.testo(QStringLiteral("centroCosto")).toUpper(), rs.testo(QStringLiteral("annoRif")),
          rs.testo(QStringLiteral("meseRif")),                rs.testo(QStringLiteral("NomeCentro")),
          sede(rs),                                           rs.testo(QStringLiteral("cognome")),
          rs.testo(QStringLiteral("nome")),                   rs.testo(QStringLiteral("tipo")),
          rs.testo(QStringLiteral("disciplina")),             rs.testo(QStringLiteral("qualifica"))};
}

// The site (the fifth text) left empty keeps its cell with a blank.
QString rigaHTML(const QStringList& t, const Importi& i, bool ombra) {
  // The first two cells are written apart from the loop because the year is centred; the remaining
  // texts are aligned to the left.
  QString r = QStringLiteral("<tr>") + cellaOmbreggiata("left", html(t[0]), ombra) +
              cellaOmbreggiata("center", html(t[1]), ombra);
  for (int k = 2; k < t.size(); ++k)
    r += cellaOmbreggiata("left", k == 4 && t[k].isEmpty() ? QStringLiteral("&nbsp;") : html(t[k]), ombra);
  for (Money m : i) r += cellaOmbreggiata("right", formatEuro(m), ombra);
  return r + QStringLiteral("</tr>");
}

// The first cell arrives as finished markup spanning the ten text columns, so the five sums fall
// under their titles. `apertura` is put before each sum to make it bold.
QString rigaSomme(const QString& primaCella, const QString& apertura, const Importi& somme, bool ombra) {
  QString r = QStringLiteral("<tr>") + primaCella;
  for (Money m : somme) r += cellaOmbreggiata("right", apertura + formatEuro(m), ombra);
  return r + QStringLiteral("</tr>");
}

void aggiungi(Importi& a, const Importi& b) {
  for (size_t k = 0; k < a.size(); ++k) a[k] += b[k];
}

// The page: the rows with the shading of the even ones, a subtotal where
// the cost centre changes, the grand total.
void scriviPagina(FileReport& file, RisultatoSQL& rs, const ParametriReport& p, const QueryReport& q,
                  const Contesto& c) {
  for (const QString& linea : intestazioneReport(p.titolo)) file.riga(linea);
  file.riga(aperturaTabella({"Centro di Costo", "Anno", "Mese", "Centro Sportivo", "Sede", "Cognome", "Nome",
                             "Tipo contratto", "Settore/Disciplina", "Qualifica", "Compenso lordo", "IRPEF",
                             "Add. regionale", "Add. comunale", "Compenso netto"}));
  // The braces matter: both arrays are added to, so they must start at zero.
  Importi gruppo{}, totale{};
  int numero = 0;
  while (!rs.fine()) {
    // The key and the name are copied before the cursor moves, because the subtotal is written
    // after avanti, when the row belongs to the next group or there is none.
    const qint64 chiave = rs.intero(QStringLiteral("idCDC"));
    const QString nome = rs.testo(QStringLiteral("centroCosto")).toUpper();
    Importi i{};
    for (size_t k = 0; k < i.size(); ++k) i[k] = rs.importo(QLatin1String(colonneImporti[k]));
    // The count runs through the whole page without restarting at each group: row 1 is plain, row
    // 2 shaded. A subtotal takes the shading of the row above it.
    const bool ombra = ++numero % 2 == 0;
    file.riga(rigaHTML(testi(rs), i, ombra));
    aggiungi(gruppo, i);
    rs.avanti();
    // The end is tested first, so the key is never read past the last row. That test also closes
    // the last group.
    if (rs.fine() || rs.intero(QStringLiteral("idCDC")) != chiave) {
      file.riga(rigaSomme(QStringLiteral("<td align=right colspan=10><b>TOTALE ") + html(nome) + QStringLiteral("</td>"),
                          QStringLiteral("<b>"), gruppo, ombra));
      // The grand total grows by whole groups, and the group is then emptied; without that the
      // next subtotal would include this one. Groups of 100 and 50 euros give 150.
      aggiungi(totale, gruppo);
      gruppo = {};
    }
  }
  // With no rows the loop does not run, and this line shows five zero amounts.
  file.riga(rigaSomme(QStringLiteral("<td align=right colspan=10><br><b>TOTALE COMPLESSIVO </td>"),
                      QStringLiteral("<br><b>"), totale, false));
  file.riga(chiusuraReport(q.criteri, c.orologio));
  file.riga(QStringLiteral("</body></html>"));
}

// Has no subtotals, so the cursor moves on plainly. Only the texts go through testoCSV, while the
// amounts are written as formatted numbers.
void scriviCSV(FileReport& file, RisultatoSQL& rs) {
  file.riga(QStringLiteral("Centro di Costo;Anno;Mese;Centro Sportivo;Sede;Cognome;Nome;Tipo Contratto;"
                           "Settore/Disciplina;Qualifica;Compenso lordo;IRPEF;Add. Regionale;Add. Comunale;"
                           "Compenso netto"));
  for (; !rs.fine(); rs.avanti()) {
    QStringList valori;
    for (const QString& t : testi(rs)) valori << testoCSV(t);
    for (const char* colonna : colonneImporti) valori << formatEuro(rs.importo(QLatin1String(colonna)));
    file.riga(rigaExportCSV(valori));
  }
}

}  // namespace

std::optional<QString> reportCentriCosto(const Contesto& c, const ParametriReport& p) {
  EsitoSemplice periodo = riuscito();
  const QueryReport q = query(c, p, periodo);
  QuerySlot slot(c.db, QStringLiteral("reportCentriCosto"));
  // The period's outcome goes along with the query, and on a false answer the report ends before
  // its file is opened.
  if (!leggiRigheReport(c, slot, q, periodo)) return std::nullopt;
  FileReport file(c, p.esportaCSV ? p.cartellaCSV : c.sessione.cartellaReports, QStringLiteral("CentriCosto"),
                  p.esportaCSV ? QStringLiteral(".csv") : QStringLiteral(".html"));
  if (!file.apri()) return std::nullopt;
  // The same flag chose the folder and the extension above, so the content always matches the kind
  // of file.
  if (p.esportaCSV)
    scriviCSV(file, slot.rs());
  else
    scriviPagina(file, slot.rs(), p, q, c);
  return file.chiudiEApri();
}

EsitoAzione<> lanciaReportCentriCosto(const Contesto& c, const ParametriReport& p) {
  // The setting is tested first, so the question appears only where the option is 1.
  if (c.impostazioni.opzCdcPrecedente == 1 &&
      c.interazione.domanda(QStringLiteral("Vuoi utilizzare il precedente report dei centri di costo?"),
                            titoloAttenzione, Icona::domanda))
    reportCentriCostoOld(c, p);
  else
    reportCentriCosto(c, p);
  // The outcome is the same whichever report ran and whether or not it gave a path.
  return Fatto{};
}

}  // namespace brivanto
