/*
 * Lists receipt lines for a month under headings by qualification and cost centre, with subtotals
 * and a total, as an HTML page. lanciaReportSinteticoMese checks the request and warns the user,
 * then reportSinteticoMese runs the query and writes the page. scriviGruppi makes a single pass
 * over the rows, turning each into seven amounts with importi and adding them up through aggiungi.
 * It depends on the sort order set by query. The seven positions of Importi are shared by
 * headings, rows, subtotals and total.
 */
#include "report_sintetico_mese.h"

#include <array>

#include "ambiente_dati.h"
#include "cornice_report.h"
#include "documento_html.h"
#include "funzioni_testo.h"
#include "interazione.h"
#include "lettura_report.h"
#include "motore_ritenute.h"
#include "sessione.h"

namespace brivanto {

namespace {

// Gross, within the threshold, taxable, IRPEF, regional, municipal, net.
using Importi = std::array<Money, 7>;

QueryReport query(const Contesto& c, const ParametriReport& p, EsitoSemplice& periodo) {
  QueryReport q;
  // The taxable amounts belong to the receipt, while gross, taxes and net belong to its line. The
  // limit on totQualifiche matters for this reason: with two lines, the receipt's taxable amount
  // would appear on both and be counted twice.
  q.sql = QStringLiteral(
      "select qualifiche.descrizione as qualifica, ccosti.descrizione as centroCosto, dipendenti.cognome, "
      "dipendenti.nome, qualRic.totCompenso, ricevute.imponibile, ricevute.imponibile2, qualRic.irpef, qualRic.addREG, "
      "qualRic.addCOM, qualRic.totNETTO "
      "from qualRic join ricevute on ricevute.id = qualRic.idRicevuta "
      "join qualContr on qualContr.id = qualRic.idQualContr "
      "join contratti on contratti.id = ricevute.idContratto "
      "join ccosti on ccosti.id = qualContr.idCcosti "
      "join qualifiche on qualifiche.id = qualContr.idQualifica "
      "join dipendenti on dipendenti.id = ricevute.idDip "
      "where ricevute.deleted = 0 and qualRic.deleted = 0 and qualContr.deleted = 0 and contratti.deleted = 0 "
      "and dipendenti.deleted = 0 and contratti.totQualifiche <= 1");
  filtroAutorizzazioni(c.impostazioni, LivelloFiltro::qualificaContratto, q);
  filtroSede(p, LivelloFiltro::qualificaContratto, q);
  // The period filter gets a copy without sports year and custom dates, so that only month and
  // year can set the period.
  ParametriReport mese = p;
  mese.annoSportivo.clear();
  mese.dataDal.clear();
  mese.dataAl.clear();
  periodo = filtroPeriodo(mese, q);
  filtroCentro(p, q);
  if (p.idTipoContratto > 0) {
    q.clausola(QStringLiteral("contratti.idTipoContratto = ?"), {p.idTipoContratto});
    q.criterio(QStringLiteral("Tipo contratto: ") + html(p.tipoContratto));
  }
  filtroCentroCosto(p, q);
  q.criteri += QStringLiteral("Tipologia contratto: singola qualifica");
  // scriviGruppi compares each row just with the group that is open, so qualification and cost
  // centre must come first or a group would be split. The id at the end fixes the order of people
  // with the same name.
  q.sql += QStringLiteral(" order by qualifiche.descrizione, ccosti.descrizione, dipendenti.cognome, dipendenti.nome, "
                          "qualRic.id");
  return q;
}

Importi importi(const RisultatoSQL& rs) {
  const Money lordo = rs.importo(QStringLiteral("totCompenso"));
  // With a gross of 1500 and taxable amounts of 400 and 100, the taxable part is 500 and the part
  // within the threshold is 1000. The latter is simply the remainder; the threshold itself is not
  // used here.
  const Money imponibile = rs.importo(QStringLiteral("imponibile")) + rs.importo(QStringLiteral("imponibile2"));
  return {lordo,
          lordo - imponibile,
          imponibile,
          rs.importo(QStringLiteral("irpef")),
          rs.importo(QStringLiteral("addREG")),
          rs.importo(QStringLiteral("addCOM")),
          rs.importo(QStringLiteral("totNETTO"))};
}

QString celle(const Importi& i, bool grassetto) {
  QString t;
  for (Money m : i)
    t += grassetto ? QStringLiteral("<td align=right><b>") + formatEuro(m) + QStringLiteral("</b></td>")
                   : QStringLiteral("<td align=right>") + formatEuro(m) + QStringLiteral("</td>");
  return t;
}

void aggiungi(Importi& a, const Importi& b) {
  for (size_t k = 0; k < a.size(); ++k) a[k] += b[k];
}

// The seven titles follow the order of Importi. The empty cell before them spans two columns
// because the group headings put qualification and cost centre side by side.
QString intestazione(Money soglia) {
  QString t = QStringLiteral("<br><table border='1' cellpadding='2' width='100%' style='border-collapse: collapse'><tr>"
                             "<td colspan=2 align='center' bgcolor='#000080'><b><font color='#FFFFFF'></font></b></td>");
  for (const QString& titolo :
       {QStringLiteral("Compenso lordo"), QStringLiteral("Compenso entro ") + formatEuro(soglia) + QStringLiteral(" €"),
        QStringLiteral("Imponibile"), QStringLiteral("IRPEF"), QStringLiteral("Add. Regionale"),
        QStringLiteral("Add. Comunale"), QStringLiteral("Compenso netto")})
    t += cellaIntestazione(titolo);
  return t + QStringLiteral("</tr>");
}

// The rows by qualification and cost centre: a heading opens each group,
// a subtotal closes it; the last subtotal is written even without rows.
Importi scriviGruppi(FileReport& file, RisultatoSQL& rs) {
  Importi gruppo{}, totale{};
  QString qualifica, centroCosto;
  // Tells the first row from a change of group, so that no subtotal comes before the first heading
  // even if both descriptions are empty.
  bool aperto = false;
  // Writes the subtotal, adds it to the total and clears it. Groups of 300 and 50 leave a total of
  // 350; without the reset the second subtotal would already include the first.
  const auto chiudi = [&] {
    file.riga(QStringLiteral("<tr><td colspan=2>&nbsp;</td>") + celle(gruppo, true) + QStringLiteral("</tr>"));
    aggiungi(totale, gruppo);
    gruppo = {};
  };
  for (; !rs.fine(); rs.avanti()) {
    const QString q = rs.testo(QStringLiteral("qualifica")), cc = rs.testo(QStringLiteral("centroCosto"));
    // Groups follow the descriptions and not the ids, so lines with equal descriptions share one
    // heading.
    if (!aperto || q != qualifica || cc != centroCosto) {
      if (aperto) chiudi();
      aperto = true;
      qualifica = q;
      centroCosto = cc;
      file.riga(QStringLiteral("<tr><td align=left><b>") + html(q.toUpper()) +
                QStringLiteral("</b></td><td align=right><b>") + html(cc.toUpper()) +
                QStringLiteral("</b></td><td colspan=7>&nbsp;</td></tr>"));
    }
    const Importi i = importi(rs);
    file.riga(QStringLiteral("<tr><td colspan=2 align=left>") +
              html((rs.testo(QStringLiteral("cognome")) + u' ' + rs.testo(QStringLiteral("nome"))).toUpper()) +
              QStringLiteral("</td>") + celle(i, false) + QStringLiteral("</tr>"));
    aggiungi(gruppo, i);
  }
  chiudi();
  return totale;
}

}  // namespace

std::optional<QString> reportSinteticoMese(const Contesto& c, const ParametriReport& p) {
  EsitoSemplice periodo = riuscito();
  const QueryReport q = query(c, p, periodo);
  QuerySlot slot(c.db, QStringLiteral("reportSinteticoMese"));
  // The outcome of the period goes in with the query, so a period that cannot be read ends the
  // report here, before a file is opened.
  if (!leggiRigheReport(c, slot, q, periodo)) return std::nullopt;
  FileReport file(c, c.sessione.cartellaReports, QStringLiteral("SinteticoMese"), QStringLiteral(".html"));
  if (!file.apri()) return std::nullopt;
  for (const QString& linea : intestazioneReport(p.titolo)) file.riga(linea);
  // The threshold of the report's year, not the one another screen left
  // in memory.
  file.riga(intestazione(impostaSoglie(p.anno).sogliaEsenzione));
  const Importi totale = scriviGruppi(file, slot.rs());
  file.riga(QStringLiteral("<tr><td colspan=9 bgcolor='#aaaaaa'>&nbsp;</td></tr>"));
  file.riga(QStringLiteral("<tr><td colspan=2><b>TOTALE</b></td>") + celle(totale, true) + QStringLiteral("</tr>"));
  file.riga(chiusuraReport(q.criteri, c.orologio));
  file.riga(QStringLiteral("</body></html>"));
  return file.chiudiEApri();
}

// A refusal names the field to correct. The path returned by the report is not used: its failures
// have already been told to the user, and Fatto means that the request was accepted.
EsitoAzione<> lanciaReportSinteticoMese(const Contesto& c, const ParametriReport& p) {
  if (p.idCentro <= 0)
    return rifiutoDetto(c.interazione, Rifiuto{QStringLiteral("Specificare un centro sportivo!"),
                                               QStringLiteral("cCentri"), titoloAttenzione, Icona::errore});
  if (p.mese < 1 || p.mese > 12)
    return rifiutoDetto(c.interazione, Rifiuto{QStringLiteral("Specificare un mese!"), QStringLiteral("cMesi"),
                                               titoloAttenzione, Icona::errore});
  c.interazione.messaggio(
      QStringLiteral("Questo report non può tenere conto delle ricevute relative ai contratti con più qualifiche"),
      QStringLiteral("Attenzione"), Icona::informazione);
  reportSinteticoMese(c, p);
  return Fatto{};
}

}  // namespace brivanto
