/*
 * Groups attendance by collaborator, contract line, month and unit of measure, and works out what
 * each group costs. query builds the filtered, grouped select; scrivi runs it and turns each row
 * into a Gruppo, which computes the amounts and formats itself as a table row or as ";" fields.
 * The page adds a subtotal per collaborator and a grand total, while the export has only the
 * groups. The subtotals depend on the sort order set in query, which keeps the rows of one
 * collaborator together.
 */
#include "report_costi_presenze.h"

#include <cmath>
#include <stdexcept>

#include "ambiente_dati.h"
#include "apri_con_shell.h"
#include "cornice_report.h"
#include "date.h"
#include "documento_html.h"
#include "elenchi.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "lettura_report.h"
#include "nominativo.h"
#include "numero_generale.h"
#include "sessione.h"

namespace brivanto {

namespace {

// Adds one optional choice, both as a condition and as a criterion for the foot of the page. An id
// of 0 or less means no choice. colonna goes into the SQL as it is, so it must be a column name
// from the code; the id is passed as a value.
void filtro(QueryReport& q, qint64 id, const QString& colonna, const QString& etichetta, const QString& testo) {
  if (id <= 0) return;
  q.clausola(colonna + QStringLiteral(" = ?"), {id});
  q.criterio(etichetta + html(testo));
}

QueryReport query(const Contesto& c, const ParametriReport& p) {
  // Besides the selected columns this lists ids that are not shown, so two contract lines or
  // centres with the same description stay separate rows.
  const QString gruppo = QStringLiteral(
      "dipendenti.id, dipendenti.cognome, dipendenti.nome, presenze.idCentro, qualContr.idSede, presenze.idQualContr, "
      "YEAR(presenze.giorno), MONTH(presenze.giorno), qualContr.compenso, qualContr.percentuale, "
      "presenze.unitaMisura, centriSportivi.NomeCentro, sedi.sigla, qualifiche.descrizione, discipline.descrizione, "
      "ccosti.descrizione");
  QueryReport q;
  q.sql = QStringLiteral(
      "select dipendenti.id as idDip, dipendenti.cognome, dipendenti.nome, YEAR(presenze.giorno) as anno, "
      "MONTH(presenze.giorno) as mese, qualContr.compenso, qualContr.percentuale, presenze.unitaMisura, "
      "centriSportivi.NomeCentro, sedi.sigla as sede, qualifiche.descrizione as qualifica, "
      "discipline.descrizione as settore, ccosti.descrizione as centroCosto, sum(presenze.totale) as unita, "
      "coalesce(sum(presenze.incassato), 0) as incassato "
      "from presenze join dipendenti on dipendenti.id = presenze.idDip "
      "join qualContr on qualContr.id = presenze.idQualContr "
      "left join centriSportivi on centriSportivi.id = presenze.idCentro "
      "left join sedi on sedi.id = qualContr.idSede "
      "left join qualifiche on qualifiche.id = qualContr.idQualifica "
      "left join discipline on discipline.id = qualContr.idDisciplina "
      "left join ccosti on ccosti.id = qualContr.idCcosti "
      "where presenze.deleted = 0 and dipendenti.deleted = 0 and qualContr.deleted = 0 "
      "and YEAR(presenze.giorno) = ?");
  // The year must be the first value, because its placeholder stands in the base text ahead of
  // those the clauses add.
  q.valori << p.anno;
  // A month outside 1 to 12 adds no condition, so the whole year is reported.
  if (p.mese >= 1 && p.mese <= 12) q.clausola(QStringLiteral("MONTH(presenze.giorno) = ?"), {p.mese});
  q.criterio(QStringLiteral("Periodo di riferimento: ") + nomeMeseElenco(p.mese) + u' ' + QString::number(p.anno));
  filtro(q, p.idCentro, QStringLiteral("presenze.idCentro"), QStringLiteral("Centro sportivo: "), p.centro);
  filtro(q, p.idSede, QStringLiteral("qualContr.idSede"), QStringLiteral("Sede: "), p.sede);
  filtro(q, p.idQualifica, QStringLiteral("qualContr.idQualifica"), QStringLiteral("Qualifica: "), p.qualifica);
  filtro(q, p.idCcosti, QStringLiteral("qualContr.idCcosti"), QStringLiteral("Centro di costo: "), p.ccosti);
  filtro(q, p.idDip, QStringLiteral("presenze.idDip"), QStringLiteral("Collaboratore: "), p.collaboratore);
  if (const Filtro centri = filtroIdIn(QStringLiteral("presenze.idCentro"), c.impostazioni.centriAuth);
      !centri.sql.isEmpty())
    q.clausola(centri.sql, centri.valori);
  if (const Filtro sedi = filtroIdIn(QStringLiteral("qualContr.idSede"), c.impostazioni.sediAuth); !sedi.sql.isEmpty())
    q.clausola(sedi.sql, sedi.valori);
  // The id follows the names in the order so that two collaborators with the same name do not
  // interleave, which would split their subtotals in scrivi.
  q.sql += QStringLiteral(" group by ") + gruppo +
           QStringLiteral(" order by dipendenti.cognome, dipendenti.nome, dipendenti.id, YEAR(presenze.giorno), "
                          "MONTH(presenze.giorno), presenze.idQualContr, presenze.unitaMisura, qualContr.compenso");
  return q;
}

// One group of attendance as the page and the file show it.
struct Gruppo {
  QString nominativo, centro, sede, qualifica, settore, centroCosto, anno, mese, unita, misura;
  Money compenso, lordo, incassato;

  // Reads the current row of rs and computes its amounts, so it must run before the row is
  // advanced.
  explicit Gruppo(const RisultatoSQL& rs) {
    nominativo = cognomeNome(rs.testo(QStringLiteral("cognome")), rs.testo(QStringLiteral("nome")));
    centro = rs.testo(QStringLiteral("NomeCentro"));
    sede = rs.testo(QStringLiteral("sede"));
    qualifica = rs.testo(QStringLiteral("qualifica"));
    settore = rs.testo(QStringLiteral("settore"));
    centroCosto = rs.testo(QStringLiteral("centroCosto"));
    anno = rs.testo(QStringLiteral("anno"));
    mese = nomeMese(int(rs.intero(QStringLiteral("mese"))));
    compenso = rs.importo(QStringLiteral("compenso"));
    const double quante = rs.campo(QStringLiteral("unita")).toDouble();
    unita = numeroGenerale(quante);
    misura = rs.testo(QStringLiteral("unitaMisura"));
    // An amount that does not fit is left at nought rather than wrapped.
    lordo = prodotto(compenso, Money::daDecimillesimi(std::llround(quante * Money::scala))).value_or(Money());
    try {
      // The collaborator's share of the takings: the percentage is scaled to a whole number and
      // divided by 100 times the same scale, so 12.5 per cent of 200.00 gives 25.00. An overflow
      // is caught below and leaves the share at zero, as with the gross.
      incassato = rs.importo(QStringLiteral("incassato"))
                      .moltiplicato(std::llround(rs.campo(QStringLiteral("percentuale")).toDouble() * Money::scala),
                                    100 * Money::scala, Money::Arrotondamento::metaLontanoDaZero);
    } catch (const std::overflow_error&) {
      incassato = Money();
    }
  }
  // The thirteen fields must keep the order of the heading line in scrivi. Here the unit of
  // measure has its own field, whereas html joins it to the units in one cell.
  QStringList csv() const {
    return {testoCSV(nominativo), testoCSV(centro), testoCSV(sede), testoCSV(qualifica), testoCSV(settore),
            testoCSV(centroCosto), anno, mese, formatEuro(compenso), unita, testoCSV(misura), formatEuro(lordo),
            formatEuro(incassato)};
  }
  QString html() const {
    return QStringLiteral("<tr>") + cellaTesto(nominativo) + cellaTesto(centro) + cellaTesto(sede) +
           cellaTesto(qualifica) + cellaTesto(settore) + cellaTesto(centroCosto) + cellaCentrata(anno) +
           cellaCentrata(mese) + cellaImporto(compenso) + cellaCentrata(unita + u' ' + misura) +
           cellaImporto(lordo) + cellaImporto(incassato) + QStringLiteral("</tr>");
  }
};

// The spans of 10 and 2 cover the table's twelve columns. The sum sits under the last two, gross
// and share of takings, because it adds both.
QString rigaSomma(const QString& etichetta, Money somma) {
  return QStringLiteral("<tr><td colspan=10 align=right><b>") + etichetta +
         QStringLiteral("</b></td><td align=right colspan=2><b>") + formatEuro(somma) + QStringLiteral("</b></td></tr>");
}

// Produces either form of the report. The rows are read before the file is opened, so a failed
// read ends it without starting a file.
std::optional<QString> scrivi(const Contesto& c, const ParametriReport& p, bool csv) {
  const QueryReport q = query(c, p);
  QuerySlot slot(c.db, QStringLiteral("reportCostiPresenze"));
  if (!leggiRigheReport(c, slot, q.sql, q.valori)) return std::nullopt;
  FileReport file(c, c.sessione.cartellaReports, QStringLiteral("Costi-Presenze"),
                  csv ? QStringLiteral(".csv") : QStringLiteral(".html"));
  if (!file.apri()) return std::nullopt;
  if (csv) {
    file.riga(QStringLiteral("Nominativo;Centro sportivo;Sede;Qualifica;Settore;Centro di costo;Anno;Mese;"
                             "Compenso unitario;Totale presenze;Unità di misura;Totale compenso lordo;% su incasso"));
    for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) file.riga(rigaExportCSV(Gruppo(rs).csv(), true));
    return file.chiudiEApri();
  }
  for (const QString& linea : intestazioneReport(p.titolo)) file.riga(linea);
  file.riga(aperturaTabella({"Nominativo", "Centro sportivo", "Sede", "Qualifica", "Settore", "Centro di costo", "Anno",
                             "Mese", "Compenso unitario", "Totale presenze", "Totale compenso lordo", "% su incasso"}));
  Money parziale, totale;
  // The loop header does not advance: the body does so itself, in order to compare the next row's
  // collaborator with the one just written.
  for (RisultatoSQL& rs = slot.rs(); !rs.fine();) {
    const Gruppo g(rs);
    const qint64 collaboratore = rs.intero(QStringLiteral("idDip"));
    file.riga(g.html());
    parziale += g.lordo + g.incassato;
    rs.avanti();
    // The subtotal closes at the last row or when the id changes; the end is tested first so that
    // no row is read past it. Ids 5, 5, 8 give a subtotal after the second row and another after
    // the third.
    if (rs.fine() || rs.intero(QStringLiteral("idDip")) != collaboratore) {
      file.riga(rigaSomma(QStringLiteral("PARZIALE ") + html(g.nominativo), parziale));
      totale += parziale;
      parziale = {};
    }
  }
  // With no rows the loop is skipped and the page still shows a TOTALE of zero.
  file.riga(rigaSomma(QStringLiteral("TOTALE"), totale));
  file.riga(chiusuraReport(q.criteri, c.orologio));
  file.riga(QStringLiteral("</body></html>"));
  return file.chiudiEApri();
}

}  // namespace

std::optional<QString> reportCostiPresenze(const Contesto& c, const ParametriReport& p) { return scrivi(c, p, false); }

std::optional<QString> reportCostiPresenzeCSV(const Contesto& c, const ParametriReport& p) {
  std::optional<QString> percorso = scrivi(c, p, true);
  // The reports folder is opened as well, but only when the file was written.
  if (percorso) apriConShell(c.sessione.cartellaReports, c.azioni);
  return percorso;
}

// The path is not passed on: Fatto is returned whether or not a file was written.
EsitoAzione<> lanciaReportCostiPresenze(const Contesto& c, const ParametriReport& p) {
  if (p.esportaCSV)
    reportCostiPresenzeCSV(c, p);
  else
    reportCostiPresenze(c, p);
  return Fatto{};
}

}  // namespace brivanto
