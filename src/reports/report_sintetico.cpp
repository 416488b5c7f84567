/*
 * Sums receipts per sports centre in the database and writes one HTML row for each, followed by
 * the totals. The enum and the array of column names drive the whole path: query builds one sum
 * per name, reportSintetico reads each sum back by that name into an Importi, and riga and totali
 * lay it out. The net is not read from the database; netto derives it from the other amounts.
 */
#include "report_sintetico.h"

#include <array>

#include "ambiente_dati.h"
#include "cornice_report.h"
#include "interazione.h"
#include "sessione.h"

namespace brivanto {

namespace {

// The summed columns, in the order the page shows them.
enum Colonna { lordo, imponibile, irpef, irpef2, addReg, addReg2, addCom, addCom2, trattFP, trattGA, trattVarie,
               rimborso, rimborsoViaggio, numeroColonne };
// The names must keep the order of the enum, whose values index this array: addReg is 4, and
// position 4 holds addreg. A new column needs an entry in both.
const std::array<const char*, numeroColonne> colonne = {
    "totCompenso", "imponibile", "irpef", "irpef2", "addreg", "addreg2", "addcom", "addcom2",
    "trattFP", "trattGA", "trattVarie", "rimborso", "totRimborsoViaggio"};

using Importi = std::array<Money, numeroColonne>;

// Gross less the taxes of both bands, the pension fund and the accessory
// guarantees; other deductions and reimbursements stay out of it.
Money netto(const Importi& i) {
  // A gross of 1000 with IRPEF 100 and 50, regional 10 and 5, municipal 4 and 1, pension fund 20
  // and guarantees 10 leaves 800, whatever trattVarie holds.
  return i[lordo] - i[irpef] - i[irpef2] - i[addReg] - i[addReg2] - i[addCom] - i[addCom2] - i[trattFP] - i[trattGA];
}

QueryReport query(const Contesto& c, const ParametriReport& p, EsitoSemplice& periodo) {
  QueryReport q;
  q.sql = QStringLiteral("select CentriSportivi.id, CentriSportivi.NomeCentro");
  // For irpef this adds coalesce(sum(ricevute.irpef), 0) as irpef; the alias lets the row be read
  // back under the same name.
  for (const char* colonna : colonne)
    q.sql += QStringLiteral(", coalesce(sum(ricevute.%1), 0) as %1").arg(QLatin1String(colonna));
  q.sql += QStringLiteral(" from CentriSportivi, contratti, ricevute where CentriSportivi.id = contratti.idCentro "
                          "and ricevute.idContratto = contratti.id and contratti.deleted = 0 and ricevute.deleted = 0");
  filtroAutorizzazioni(c.impostazioni, LivelloFiltro::ricevuta, q);
  periodo = filtroPeriodo(p, q);
  filtroCentro(p, q);
  filtroSede(p, LivelloFiltro::ricevuta, q);
  filtroTipoContratto(p, q);
  filtroCollaboratore(p, q);
  // Position 3 is the first summed column, the gross, so the sort depends on the first entry of
  // colonne. Position 1, the centre's id, settles ties.
  q.sql += QStringLiteral(" group by CentriSportivi.id, CentriSportivi.NomeCentro order by 3, 1");
  return q;
}

// The twelve cells must match the headings written by reportSintetico; the two bands of each tax
// share one cell.
QString riga(const QString& centro, const Importi& i) {
  return QStringLiteral("<tr>") + cellaTesto(centro) + cellaImporto(i[lordo]) + cellaImporto(i[imponibile]) +
         cellaImporti(i[irpef], i[irpef2]) + cellaImporti(i[addReg], i[addReg2]) + cellaImporti(i[addCom], i[addCom2]) +
         cellaImporto(i[trattFP]) + cellaImporto(i[trattGA]) + cellaImporto(i[trattVarie]) + cellaImporto(i[rimborso]) +
         cellaImporto(netto(i)) + cellaImporto(i[rimborsoViaggio]) + QStringLiteral("</tr>");
}

// The net comes from the totals and not from adding up the rows. As netto only adds and subtracts,
// the result is the same.
QString totali(const Importi& t) {
  return rigaTotali({{t[lordo]}, {t[imponibile]}, {t[irpef], t[irpef2]}, {t[addReg], t[addReg2]},
                     {t[addCom], t[addCom2]}, {t[trattFP]}, {t[trattGA]}, {t[trattVarie]}, {t[rimborso]},
                     {netto(t)}, {t[rimborsoViaggio]}});
}

}  // namespace

std::optional<QString> reportSintetico(const Contesto& c, const ParametriReport& p) {
  EsitoSemplice periodo = riuscito();
  const QueryReport q = query(c, p, periodo);
  if (!periodo) {
    c.interazione.messaggio(periodo.motivo(), titoloAttenzione, Icona::errore);
    return std::nullopt;
  }
  QuerySlot slot(c.db, QStringLiteral("reportSintetico"));
  if (!slot.esegui(q.sql, q.valori)) {
    c.interazione.messaggio(QStringLiteral("Non è stato possibile leggere le ricevute del report:\r\n") +
                                slot.ultimoErrore().text(),
                            titoloAttenzione, Icona::errore);
    return std::nullopt;
  }
  FileReport file(c, c.sessione.cartellaReports, QStringLiteral("Sintetico"), QStringLiteral(".html"));
  if (!file.apri()) return std::nullopt;
  for (const QString& linea : intestazioneReport(p.titolo)) file.riga(linea);
  file.riga(aperturaTabella({"Centro Sportivo", "Compenso lordo", "Imponibile", "IRPEF", "Add. Regionale",
                             "Add. Comunale", "Tratt. Fondo Pensione", "Tratt. Garanzie Accessorie", "Trattenute varie",
                             "Rimborsi vari", "Compenso netto", "Rimborsi viaggio"}));
  Importi totale{};
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) {
    Importi i{};
    for (int k = 0; k < numeroColonne; ++k) {
      i[k] = rs.importo(QLatin1String(colonne[k]));
      totale[k] += i[k];
    }
    file.riga(riga(rs.testo(QStringLiteral("NomeCentro")), i));
  }
  file.riga(totali(totale));
  file.riga(chiusuraReport(q.criteri, c.orologio));
  file.riga(QStringLiteral("</body></html>"));
  return file.chiudiEApri();
}

}  // namespace brivanto
