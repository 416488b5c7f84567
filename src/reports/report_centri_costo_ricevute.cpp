/*
 * Writes receipts one at a time, as a page or as ";" text: first the amounts split by cost centre,
 * then a total row. queryRicevute selects the receipts, while queryCentriCosto prepares a second
 * query that is run again for each of them. reportCentriCostoOld reads the receipts, opens the
 * file and passes each row to Scrittura, which builds Riga values and has rigaHTML or csv format
 * them. The two queries use separate slots, because the receipt row is still read after its cost
 * centres have been fetched.
 */
#include "report_centri_costo_ricevute.h"

#include <array>

#include "ambiente_dati.h"
#include "cornice_report.h"
#include "documento_html.h"
#include "elenchi.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "interazione.h"
#include "lettura_report.h"
#include "ricerche.h"
#include "sessione.h"

namespace brivanto {

namespace {

// Gross, net, IRPEF, regional, municipal: the order of the columns.
using Importi = std::array<Money, 5>;

// The outcome of the period filter comes back through periodo, which the caller hands to
// leggiRigheReport together with the query. The IRPEF and each surcharge add two columns of the
// receipt, so 30 in irpef and 12 in irpef2 are reported as 42.
QueryReport queryRicevute(const Contesto& c, const ParametriReport& p, EsitoSemplice& periodo) {
  QueryReport q;
  q.sql = QStringLiteral(
      "select ricevute.id, dipendenti.cognome, dipendenti.nome, ricevute.annoRif, ricevute.meseRif, "
      "ricevute.totCompenso, ricevute.netto, ricevute.irpef + ricevute.irpef2 as irpef, "
      "ricevute.addreg + ricevute.addreg2 as addreg, ricevute.addcom + ricevute.addcom2 as addcom "
      "from ricevute join contratti on contratti.id = ricevute.idContratto "
      "join tipiContratto on tipiContratto.id = contratti.IDtipoContratto "
      "join dipendenti on dipendenti.id = contratti.idDip "
      "where ricevute.deleted = 0 and dipendenti.deleted = 0");
  filtroAutorizzazioni(c.impostazioni, LivelloFiltro::ricevuta, q);
  filtroSede(p, LivelloFiltro::ricevuta, q);
  filtroCentro(p, q);
  periodo = filtroPeriodo(p, q);
  if (p.idDip > 0) {
    q.clausola(QStringLiteral("dipendenti.id = ?"), {p.idDip});
    q.criterio(QStringLiteral("Collaboratore: ") + html(p.collaboratore));
  }
  q.sql += QStringLiteral(" order by dipendenti.cognome, dipendenti.nome, tipiContratto.descrizione, "
                          "ricevute.annoRif, ricevute.NumMeseRif, ricevute.id");
  return q;
}

// The lines of one receipt by the cost centre of their contract line,
// within the user's sites and the chosen site.
QueryReport queryCentriCosto(const Contesto& c, const ParametriReport& p) {
  // The first placeholder is the receipt's id, which is not in valori: ricevuta puts it in front
  // when it runs the query. Clauses added here must therefore follow it in the text.
  QueryReport q;
  q.sql = QStringLiteral(
      "select qualContr.idCcosti, coalesce(sum(qualRic.totCompenso), 0) as lordo, "
      "coalesce(sum(qualRic.totNETTO), 0) as netto, coalesce(sum(qualRic.irpef), 0) as irpef, "
      "coalesce(sum(qualRic.addREG), 0) as addreg, coalesce(sum(qualRic.addCOM), 0) as addcom "
      "from qualRic join qualContr on qualContr.id = qualRic.idQualContr "
      "join ricevute on ricevute.id = qualRic.idRicevuta "
      "where qualRic.idRicevuta = ? and qualRic.deleted = 0 and qualContr.deleted = 0 and ricevute.deleted = 0");
  if (const Filtro sedi = filtroIdIn(QStringLiteral("qualContr.idSede"), c.impostazioni.sediAuth); !sedi.sql.isEmpty())
    q.clausola(sedi.sql, sedi.valori);
  if (p.idSede > 0) q.clausola(QStringLiteral("qualContr.idSede = ?"), {p.idSede});
  // Lines of one receipt that share a cost centre merge: 100 and 50 on the same idCcosti give a
  // single row of 150.
  q.sql += QStringLiteral(" group by qualContr.idCcosti order by qualContr.idCcosti");
  return q;
}

Importi importi(const RisultatoSQL& rs, const std::array<const char*, 5>& colonne) {
  Importi i{};
  for (size_t k = 0; k < i.size(); ++k) i[k] = rs.importo(QLatin1String(colonne[k]));
  return i;
}

// One row of a receipt: the names, the cost centre (or "*TOTALE*"), the
// period and the five amounts.
struct Riga {
  QStringList testi;
  Importi importi;
};

// testi may hold at most five entries, one per alignment; a sixth would read past the end of the
// array.
QString rigaHTML(const Riga& r, bool ombra, bool grassetto) {
  const QString b = grassetto ? QStringLiteral("<b>") : QString();
  const char* allineamenti[] = {"left", "left", "center", "center", "center"};
  QString t = QStringLiteral("<tr>");
  for (int k = 0; k < r.testi.size(); ++k) t += cellaOmbreggiata(allineamenti[k], b + html(r.testi[k]), ombra);
  for (Money m : r.importi) t += cellaOmbreggiata("right", b + formatEuro(m), ombra);
  return t + QStringLiteral("</tr>");
}

QStringList csv(const Riga& r) {
  QStringList v;
  for (const QString& t : r.testi) v << testoCSV(t);
  for (Money m : r.importi) v << formatEuro(m);
  return v;
}

class Scrittura {
 public:
  Scrittura(const Contesto& c, FileReport& file, bool csv) : c_(c), file_(file), csv_(csv) {}

  // False, after the message, when its cost centres cannot be read.
  bool ricevuta(RisultatoSQL& rs, QuerySlot& centri, const QueryReport& qc, int numero) {
    const QString cognome = rs.testo(QStringLiteral("cognome")).toUpper();
    const QString nome = rs.testo(QStringLiteral("nome")).toUpper();
    const QString anno = rs.testo(QStringLiteral("annoRif")), mese = rs.testo(QStringLiteral("meseRif"));
    // Shading follows the receipt and not the row, so the rows of one receipt look alike: receipt
    // 1 is plain, receipt 2 shaded.
    const bool ombra = numero % 2 == 0;
    if (!leggiRigheReport(c_, centri, qc.sql, QVariantList{rs.intero(QStringLiteral("id"))} + qc.valori))
      return false;
    Ricerche ricerche(c_.db, c_.impostazioni);
    for (RisultatoSQL& cc = centri.rs(); !cc.fine(); cc.avanti()) {
      const QString centro = ricerche.descrizioneCDC(cc.intero(QStringLiteral("idCcosti")), false);
      scrivi({{cognome, nome, centro, anno, mese}, importi(cc, {"lordo", "netto", "irpef", "addreg", "addcom"})},
             ombra, false);
    }
    // These amounts come from the receipt row, not from adding up the rows above, so the two can
    // differ. If a receipt of 150 has a line of 100 in the chosen site and one of 50 elsewhere,
    // the cost-centre rows show 100 and this one 150. A receipt with no matching line still gets
    // this row.
    scrivi({{cognome, nome, QStringLiteral("*TOTALE*"), anno, mese},
            importi(rs, {"totCompenso", "netto", "irpef", "addreg", "addcom"})},
           ombra, true);
    return true;
  }

 private:
  void scrivi(const Riga& r, bool ombra, bool totale) {
    file_.riga(csv_ ? rigaExportCSV(csv(r), !totale) : rigaHTML(r, ombra, totale));
  }

  const Contesto& c_;
  FileReport& file_;
  bool csv_;
};

}  // namespace

std::optional<QString> reportCentriCostoOld(const Contesto& c, const ParametriReport& p) {
  EsitoSemplice periodo = riuscito();
  const QueryReport q = queryRicevute(c, p, periodo);
  QuerySlot slot(c.db, QStringLiteral("reportCentriCostoOld"));
  // The receipts are read before the file is opened, so a failed read ends the report without
  // starting a file.
  if (!leggiRigheReport(c, slot, q, periodo)) return std::nullopt;
  FileReport file(c, p.esportaCSV ? p.cartellaCSV : c.sessione.cartellaReports, QStringLiteral("CentriCosto"),
                  p.esportaCSV ? QStringLiteral(".csv") : QStringLiteral(".html"));
  if (!file.apri()) return std::nullopt;
  if (p.esportaCSV) {
    file.riga(QStringLiteral("Cognome;Nome;Centro di Costo;Anno;Mese;Compenso lordo;Compenso netto;IRPEF;"
                             "Add. regionale;Add. comunale"));
  } else {
    for (const QString& linea : intestazioneReport(p.titolo)) file.riga(linea);
    file.riga(aperturaTabella({"Cognome", "Nome", "Centro di Costo", "Anno", "Mese", "Compenso lordo",
                               "Compenso netto", "IRPEF", "Add. regionale", "Add. comunale"}));
  }
  // Built once for the whole report, since only the receipt's id changes from one run to the next.
  const QueryReport qc = queryCentriCosto(c, p);
  QuerySlot centri(c.db, QStringLiteral("reportCentriCostoOldCentri"));
  Scrittura scrittura(c, file, p.esportaCSV);
  int numero = 0;
  // A failed cost-centre read abandons the report midway, before chiudiEApri is reached.
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti())
    if (!scrittura.ricevuta(rs, centri, qc, ++numero)) return std::nullopt;
  // The chosen criteria are printed on the page only; the export holds just its headings and rows.
  if (!p.esportaCSV) {
    file.riga(chiusuraReport(q.criteri, c.orologio));
    file.riga(QStringLiteral("</body></html>"));
  }
  return file.chiudiEApri();
}

}  // namespace brivanto
