/*
 * Builds an HTML table of receipts with a subtotal for each collaborator and two closing total
 * rows. query() assembles the SQL and hands back the outcome of the period filter, which
 * reportDettagliato() checks before it opens a file. The rows come ordered by surname, name and
 * collaborator id, and the main loop relies on that: a change of id between neighbouring rows is
 * what ends a group. ImportiAnalitici carries the amounts from the row to the cells, the subtotal
 * and the total. VerificaRicevuta and Ricerche read further data while the main result is still
 * open, so the audit has a query slot of its own.
 */
#include "report_dettagliato.h"

#include "ambiente_dati.h"
#include "compensi.h"
#include "cornice_report.h"
#include "date.h"
#include "documento_html.h"
#include "impostazioni.h"
#include "importi_analitici.h"
#include "interazione.h"
#include "motore_ritenute.h"
#include "report_html.h"
#include "ricerche.h"
#include "sessione.h"

namespace brivanto {

namespace {

// The joins are all inner ones, so a receipt whose contract names no existing centre is not in the
// result. The filters are applied while the where clause is the last part of the text; the order
// by must stay after them. A period that cannot be read comes back through `periodo`, and the
// caller then drops the query without running it.
QueryReport query(const Contesto& c, const ParametriReport& p, EsitoSemplice& periodo) {
  QueryReport q;
  q.sql = QStringLiteral("select ricevute.id as idRicevuta, dipendenti.id, dipendenti.cognome, dipendenti.nome, "
                         "dipendenti.codFiscale, ricevute.annoRif, ricevute.meseRif, ricevute.dataPag, "
                         "ricevute.idRegione, ricevute.idComune, ricevute.pagamento, contratti.idCentro, "
                         "contratti.compLordo, centriSportivi.NomeCentro");
  // These are the amount columns that ImportiAnalitici::leggi later picks out of each row, so the
  // list comes from the same class and is not typed out here.
  for (const char* colonna : ImportiAnalitici::colonne())
    q.sql += QStringLiteral(", ricevute.%1").arg(QLatin1String(colonna));
  q.sql += QStringLiteral(" from ricevute, contratti, dipendenti, centriSportivi where dipendenti.id = contratti.idDip "
                          "and ricevute.idContratto = contratti.id and contratti.idCentro = centriSportivi.id and "
                          "ricevute.deleted = 0 and contratti.deleted = 0 and dipendenti.deleted = 0");
  filtroAutorizzazioni(c.impostazioni, LivelloFiltro::ricevuta, q);
  filtroCentro(p, q);
  filtroSede(p, LivelloFiltro::ricevuta, q);
  periodo = filtroPeriodo(p, q);
  filtroTipoContratto(p, q);
  filtroCollaboratore(p, q);
  // The collaborator's id follows his name: two collaborators of one name
  // keep their receipts apart, each with his own subtotal.
  q.sql += p.perCassa ? QStringLiteral(" order by dipendenti.cognome, dipendenti.nome, dipendenti.id, ricevute.dataPag, "
                                       "centriSportivi.NomeCentro, ricevute.id")
                      : QStringLiteral(" order by dipendenti.cognome, dipendenti.nome, dipendenti.id, ricevute.annoRif, "
                                       "ricevute.NumMeseRif, centriSportivi.NomeCentro, ricevute.id");
  return q;
}

// The audit of one receipt, in its tax year (the reference year or the
// payment year, as the withholding is computed): the threshold of that
// year, today's figure from other payers, and the gross of the
// collaborator's receipts of the year paid before this one (on an earlier
// day, or earlier on the same day), of every centre or of this one only as
// the collaborator's card says.
class VerificaRicevuta {
 public:
  // The slot is a member so that one object serves the whole run: each call of precedenti runs its
  // query on it again. The context is kept by reference and must outlive the object.
  explicit VerificaRicevuta(const Contesto& c) : c_(c), slot_(c.db, QStringLiteral("reportDettagliato verifica")) {}

  QString nota(const RisultatoSQL& rs) {
    const QDate pagata = leggiData(rs.campo(QStringLiteral("dataPag")));
    // With opzCalcolo 1 a receipt of reference year 2023 paid in January 2024 belongs to 2023,
    // otherwise to 2024. The same year picks the threshold, the other payers' amount and the
    // earlier receipts, so the figures compared belong together.
    const int anno = c_.impostazioni.opzCalcolo == 1 ? int(rs.intero(QStringLiteral("annoRif"))) : pagata.year();
    const qint64 idDip = rs.intero(QStringLiteral("id"));
    const Money extra = CompensiCollaboratore(c_.db, c_.impostazioni, c_.orologio).importoCompensiExtra(idDip, anno, {});
    // The check works on the amounts as stored, read afresh from the row, while the table prints
    // the rounded ones.
    return notaVerifica(ImportiAnalitici::leggi(rs), impostaSoglie(anno).sogliaEsenzione, extra,
                        precedenti(rs, idDip, anno, pagata));
  }

 private:
  // "Before" means an earlier day, or the same day with a lower receipt id. For receipt 120 paid
  // on 10 March, receipt 95 of 10 March counts, receipt 130 of 10 March does not, and receipt 130
  // of 9 March does. The test against the following day keeps same-day receipts in even when the
  // stored value has a time of day. The centre condition falls away when ExtraXtuttiCS is null or
  // not 0; with 0 only receipts of this receipt's centre are added.
  Money precedenti(const RisultatoSQL& rs, qint64 idDip, int anno, const QDate& pagata) {
    QString sql = QStringLiteral(
        "select coalesce(sum(ricevute.totCompenso), 0) as totale from ricevute, contratti, dipendenti "
        "where ricevute.idContratto = contratti.id and dipendenti.id = contratti.idDip and contratti.idDip = ? and "
        "ricevute.deleted = 0 and contratti.deleted = 0 and (ricevute.dataPag < ? or (ricevute.dataPag < ? and "
        "ricevute.id < ?)) and (dipendenti.ExtraXtuttiCS is null or dipendenti.ExtraXtuttiCS <> 0 or "
        "contratti.idCentro = ?) and ");
    // The values are positional: their order must follow the question marks above, and the year's
    // value is appended last, with the condition it belongs to.
    QVariantList valori{idDip, valoreData(pagata), valoreData(pagata.addDays(1)), rs.intero(QStringLiteral("idRicevuta")),
                        rs.intero(QStringLiteral("idCentro"))};
    if (c_.impostazioni.opzCalcolo == 1) {
      sql += QStringLiteral("ricevute.annoRif = ?");
      valori << anno;
    } else {
      // Only a lower bound is needed here, because the conditions above already stop at this
      // receipt's own payment day.
      sql += QStringLiteral("ricevute.dataPag >= ?");
      valori << valoreData(QDate(anno, 1, 1));
    }
    if (!slot_.esegui(sql, valori) || slot_.rs().fine()) return {};
    return slot_.rs().importo(QStringLiteral("totale"));
  }

  const Contesto& c_;
  QuerySlot slot_;
};

QString dataPagamento(const RisultatoSQL& rs) { return testoData(leggiData(rs.campo(QStringLiteral("dataPag")))); }

// The cells of a receipt after the name: centre and period, payment date,
// kind, amounts with the region and comune, means of payment.
QString celleRicevuta(const RisultatoSQL& rs, const ImportiAnalitici& importi, bool perCassa, Ricerche& ricerche) {
  // Under "Cassa" the payment date takes the place of the reference period below the centre, and
  // the separate date cell is left out. The number of cells therefore depends on perCassa in the
  // same way as the titles and the colspan in reportDettagliato().
  QString t = QStringLiteral("<td align=center>") + html(rs.testo(QStringLiteral("NomeCentro"))) + QStringLiteral("<br>") +
              (perCassa ? dataPagamento(rs)
                        : html(rs.testo(QStringLiteral("meseRif")) + u' ' + rs.testo(QStringLiteral("annoRif")))) +
              QStringLiteral("</td>");
  if (!perCassa) t += QStringLiteral("<td align=right>") + dataPagamento(rs) + QStringLiteral("</td>");
  t += cellaCentrata(rs.intero(QStringLiteral("compLordo")) == 1 ? QStringLiteral("L") : QStringLiteral("N"));
  QStringList testi = importi.testi();
  const qint64 idComune = rs.intero(QStringLiteral("idComune"));
  // Positions 3 and 4 are the regional and the municipal surcharge, matching the titles "Add.
  // Regionale" and "Add. Comunale", which come after gross, taxable amount and IRPEF. If the order
  // of the amounts changes, these indexes must change with it. The names are escaped one by one
  // because the finished text contains a line break tag.
  testi[3] = html(ricerche.regioneConCodice(rs.intero(QStringLiteral("idRegione")))) + QStringLiteral("<br>") + testi[3];
  testi[4] = html(ricerche.nomeComune(idComune)) + QStringLiteral(" (") + html(ricerche.codCatastaleComune(idComune)) +
             QStringLiteral(")<br>") + testi[4];
  t += celle(testi, QStringLiteral("<td align=right>"), QStringLiteral("</td>"));
  return t + cellaCentrata(rs.testo(QStringLiteral("pagamento")));
}

}  // namespace

std::optional<QString> reportDettagliato(const Contesto& c, const ParametriReport& p, bool conDatiAnagrafici) {
  EsitoSemplice periodo = riuscito();
  const QueryReport q = query(c, p, periodo);
  // The period is checked before the file is opened, so a refused period starts no page.
  if (!periodo) {
    c.interazione.messaggio(periodo.motivo(), titoloAttenzione, Icona::errore);
    return std::nullopt;
  }
  FileReport file(c, c.sessione.cartellaReports, QStringLiteral("Dettagliato"), QStringLiteral(".html"));
  if (!file.apri()) return std::nullopt;
  QuerySlot slot(c.db, QStringLiteral("reportDettagliato"));
  if (!leggiRicevuteReport(c, slot, q)) return std::nullopt;
  for (const QString& linea : intestazioneReport(p.titolo)) file.riga(linea);
  QStringList titoli{"Nominativo", "Codice Fiscale",
                     p.perCassa ? QStringLiteral("Centro e data di pagamento")
                                : QStringLiteral("Centro e periodo di riferimento")};
  if (!p.perCassa) titoli << QStringLiteral("Data pagamento");
  titoli << "Tipo compenso" << "Compenso lordo" << "Imponibile" << "IRPEF" << "Add. Regionale" << "Add. Comunale"
         << "Tratt. Fondo Pensione" << "Tratt. Garanzie Accessorie" << "Tratt. varie" << "Rimborsi vari" << "Netto"
         << "Rimborsi viaggio" << "Mod. pagamento";
  file.riga(aperturaTabella(titoli));
  // The colspan covers the columns before the first amount: name, tax code, centre and kind make
  // 4, and the payment date column makes 5 when it is present. Adding a leading column means
  // changing the titles, the row cells and this number together.
  const QString span = p.perCassa ? QStringLiteral("4") : QStringLiteral("5");
  // A month outside 1 to 12 counts as no month chosen. A chosen site or collaborator does not
  // switch the check off.
  const bool verifica = !(p.mese >= 1 && p.mese <= 12) && p.idCentro <= 0 && p.idTipoContratto <= 0;
  VerificaRicevuta verificaRicevuta(c);
  Ricerche ricerche(c.db, c.impostazioni);
  ImportiAnalitici parziale, totale;
  QString sfondo = QStringLiteral("#FFFFFF");
  // The loop header does not advance: the body does so itself, because it has to look at the next
  // row before deciding whether the group is over.
  for (RisultatoSQL& rs = slot.rs(); !rs.fine();) {
    const qint64 idDip = rs.intero(QStringLiteral("id"));
    // Rounding comes before adding, so subtotals and totals are sums of the very values printed in
    // the rows.
    const ImportiAnalitici importi = ImportiAnalitici::leggi(rs).arrotondati();
    QString riga = QStringLiteral("<tr bgcolor=") + sfondo + u'>';
    if (parziale.v[ImportiAnalitici::lordo] > Money()) {
      riga += QStringLiteral("<td colspan=2 align=left></td>");
    } else {
      // datiAnagraficiHTML returns finished markup and must not be escaped again; the plain name
      // is escaped here.
      const QString nome = conDatiAnagrafici
                               ? datiAnagraficiHTML(c.db, idDip, true)
                               : html(rs.testo(QStringLiteral("cognome")).toUpper() + u' ' + rs.testo(QStringLiteral("nome")));
      riga += cellaNominativo(nome, verifica ? verificaRicevuta.nota(rs) : QString()) +
              cellaCentrata(rs.testo(QStringLiteral("codFiscale")).toUpper());
    }
    file.riga(riga + celleRicevuta(rs, importi, p.perCassa, ricerche) + QStringLiteral("</tr>"));
    parziale += importi;
    totale += importi;
    // Everything needed from the current row must have been read by now. With ids 7, 7, 9 the
    // first row continues, the second finds 9 and writes the subtotal, and the third finds the end
    // and writes its own. The end is tested first, so no field is read past the last row.
    rs.avanti();
    if (!rs.fine() && rs.intero(QStringLiteral("id")) == idDip) continue;
    file.riga(QStringLiteral("<tr bgcolor=") + sfondo + QStringLiteral("><th align=right colspan=") + span +
              QStringLiteral(">TOTALE COLLABORATORE</td>") +
              celle(parziale.testi(), QStringLiteral("<th align=right>"), QStringLiteral("</th>")) +
              QStringLiteral("<th align=right>&nbsp;</th></tr>"));
    // Besides starting the next sum from zero, this makes the next collaborator's first row print
    // his name, since that depends on the running gross.
    parziale = {};
    sfondo = sfondo == QLatin1String("#FFFFFF") ? QStringLiteral("#eeeeee") : QStringLiteral("#FFFFFF");
  }
  const QString bianco = QStringLiteral("<th align=right><font color=#ffffff><b>");
  // The total rows are outside the loop, so a period without receipts still gives a complete page.
  // Their last, blank cell stands under the means of payment.
  file.riga(QStringLiteral("<tr bgcolor=#888888><th align=center colspan=") + span +
            QStringLiteral("><font color=#ffffff><b>TOTALE</td>") + celle(totale.testi(), bianco, QStringLiteral("</th>")) +
            bianco + QStringLiteral("&nbsp;</th></tr>"));
  file.riga(QStringLiteral("<tr><th align=center colspan=") + span + QStringLiteral("><br><b>TOTALE COMPLESSIVO</th>") +
            celle(totale.testi(true), QStringLiteral("<th align=right><br><b>"), QStringLiteral("</th>")) +
            QStringLiteral("<th align=right><br><b>&nbsp;</th></tr>"));
  file.riga(chiusuraReport(q.criteri, c.orologio));
  file.riga(QStringLiteral("</body></html>"));
  return file.chiudiEApri();
}

}  // namespace brivanto
