/*
 * Lists the payslips of a year, or of one month of it, one line each, as a page or a
 * semicolon-separated file. A single table of value columns drives the query, the titles and the
 * cells, so the three stay in step by position. Nine identity texts come before those values in
 * each line. The rows are read first, then the file is opened and written in a single pass.
 */
#include "report_buste_paga.h"

#include <cmath>

#include "ambiente_dati.h"
#include "cornice_report.h"
#include "documento_html.h"
#include "elenchi.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "lettura_report.h"
#include "sessione.h"

namespace brivanto {

namespace {

// A value column: its title, where it comes from, and whether it holds an
// amount (ten-thousandths of a euro) or a plain quantity.
struct ColonnaValore {
  const char* titolo;
  // This text is joined to the SQL as it stands, so it must be a fixed table and column name and
  // never something typed by a user.
  const char* origine;
  bool importo;
};

// The order here is the order of the columns in both forms. A new entry reaches the query, the
// titles and the lines without other changes, provided its flag tells the amounts from the
// quantities.
constexpr ColonnaValore valori[] = {
    {"Compenso lordo", "bustePaga.Lordo", true},
    {"IRPEF", "bustePaga.IRPEF", true},
    {"Add. Regionale", "bustePaga.addREG", true},
    {"Add. Comunale", "bustePaga.addCOM", true},
    {"Contr. conto azienda", "bustePaga.ContrAzienda", true},
    {"Contr. conto dipendente", "bustePaga.ContrDip", true},
    {"Fondi conto azienda", "bustePaga.FondiAzienda", true},
    {"Fondi conto dipendente", "bustePaga.FondiDip", true},
    {"INAIL", "bustePaga.INAIL", true},
    {"TFR", "bustePaga.TFR", true},
    {"Assegni fam.", "bustePaga.AssegniFam", true},
    {"Decreto Tolmo", "bustePaga.decretoTolmo", true},
    {"Compenso netto", "bustePaga.nettoA", true},
    {"Netto mensile", "bustePaga.nettoB", true},
    {"Totale giorni mensili", "bustePaga.giorni", false},
    {"Paga giornaliera", "dipendenti.pagaGiornaliera", true},
    {"Totale ore giornaliere", "bustePaga.ore", false},
    {"Paga oraria", "dipendenti.costoOrario", true},
    {"Paga extra", "dipendenti.CostoStraordinario", true},
    {"Totale ore straordinario", "bustePaga.oreExtra", false},
    {"Totale giorni extra", "bustePaga.giorniExtra", false},
    {"Ore di permesso", "bustePaga.orePermesso", false},
    {"Giorni di ferie", "bustePaga.giorniFerie", false},
    {"Acconti", "bustePaga.acconti", true},
    {"Importi extra", "bustePaga.importiExtra", true},
    {"Differenza da saldare", "bustePaga.differenza", true},
    {"Netto fattura", "bustePaga.fatturaNETTO", true},
    {"IVA", "bustePaga.IVA", false},
    {"Lordo fattura", "bustePaga.fatturaLORDO", true},
};

// Names a value by its position, v0 for the first. The query and testi must both use it, or a
// value would be looked up under a name the result does not have.
QString alias(int k) { return QStringLiteral("v%1").arg(k); }

QueryReport query(const Contesto& c, const ParametriReport& p) {
  QueryReport q;
  q.sql = QStringLiteral("select dipendenti.cognome, dipendenti.nome, dipendenti.codFiscale, dipendenti.tipoBusta, "
                         "centriSportivi.NomeCentro, discipline.descrizione as settore, "
                         "ccosti.descrizione as centroCosto, bustePaga.anno, bustePaga.meseRif");
  for (int k = 0; k < int(std::size(valori)); ++k)
    q.sql += QStringLiteral(", ") + QLatin1String(valori[k].origine) + QStringLiteral(" as ") + alias(k);
  // These joins are inner ones, so a payslip lacking its collaborator, centre, discipline or cost
  // centre is not listed.
  q.sql += QStringLiteral(" from bustePaga join dipendenti on dipendenti.id = bustePaga.idDip "
                          "join centriSportivi on centriSportivi.id = bustePaga.idCentro "
                          "join discipline on discipline.id = bustePaga.idDisciplina "
                          "join ccosti on ccosti.id = bustePaga.idCDC "
                          "where bustePaga.deleted = 0 and bustePaga.anno = ?");
  // The values follow the question marks: the year is the first in the text, and each clause below
  // adds its own after it.
  q.valori << p.anno;
  // Any month outside 1 to 12 adds no condition, so the whole year is listed; the criterion is
  // written in either case.
  const bool unMese = p.mese >= 1 && p.mese <= 12;
  if (unMese) q.clausola(QStringLiteral("bustePaga.numMese = ?"), {p.mese});
  q.criterio(QStringLiteral("Periodo di riferimento: ") + nomeMeseElenco(p.mese) + u' ' + QString::number(p.anno));
  if (p.idCentro > 0) {
    q.clausola(QStringLiteral("bustePaga.idCentro = ?"), {p.idCentro});
    // The names are escaped here because the criteria are printed at the foot of the page.
    q.criterio(QStringLiteral("Centro sportivo: ") + html(p.centro));
  }
  if (p.idCcosti > 0) {
    q.clausola(QStringLiteral("bustePaga.idCDC = ?"), {p.idCcosti});
    q.criterio(QStringLiteral("Centro di costo: ") + html(p.ccosti));
  }
  // An empty condition adds no limit. Otherwise the user's centres apply on top of the chosen one,
  // and a payslip must meet both.
  if (const Filtro centri = filtroIdIn(QStringLiteral("bustePaga.idCentro"), c.impostazioni.centriAuth);
      !centri.sql.isEmpty())
    q.clausola(centri.sql, centri.valori);
  // Months sort by numMese, the column of the month filter, and not by the meseRif shown in the
  // line. The id settles ties, so two payslips of one person and month keep a fixed order.
  q.sql += QStringLiteral(" order by dipendenti.cognome, dipendenti.nome, bustePaga.anno, bustePaga.numMese, "
                          "bustePaga.id");
  return q;
}

// A code outside 1 to 4 gives an empty cell and does not stop the report.
QString tipoCompenso(qint64 tipo) {
  switch (tipo) {
    case 1: return QStringLiteral("Buste paga");
    case 2: return QStringLiteral("Buste paga + giornaliero");
    case 3: return QStringLiteral("Giornaliero");
    case 4: return QStringLiteral("Fatture");
    default: return {};
  }
}

// A quantity (days, hours, the VAT rate) in the amounts' format: 22 days
// read "22,00".
QString quantita(const QString& testo) {
  // The number is scaled to whole ten-thousandths before it becomes Money: 7.5 hours make 75000
  // and read "7,50". Rounding, where a cast would cut, absorbs the small error a floating-point
  // product can carry.
  return formatEuro(Money::daDecimillesimi(std::llround(valoreNumerico(testo) * Money::scala)));
}

// The identity texts of a ";" file keep a spreadsheet from reading them as
// formulas; the page shows them as they are.
QStringList testi(const RisultatoSQL& rs, bool csv) {
  // These nine texts must keep the order of the nine fixed titles in titoli.
  QStringList t{rs.testo(QStringLiteral("cognome")).toUpper(), rs.testo(QStringLiteral("nome")).toLower(),
                rs.testo(QStringLiteral("codFiscale")).toUpper(), tipoCompenso(rs.intero(QStringLiteral("tipoBusta"))),
                rs.testo(QStringLiteral("NomeCentro")), rs.testo(QStringLiteral("settore")),
                rs.testo(QStringLiteral("centroCosto")), rs.testo(QStringLiteral("anno")),
                rs.testo(QStringLiteral("meseRif"))};
  // This loop touches the whole list, so it has to run before the values are added: they stay
  // plain formatted numbers.
  if (csv)
    for (QString& testo : t) testo = testoCSV(testo);
  // The flag decides how a value is read: an amount directly as Money, a quantity as text that
  // quantita turns into a number.
  for (int k = 0; k < int(std::size(valori)); ++k)
    t << (valori[k].importo ? formatEuro(rs.importo(alias(k))) : quantita(rs.testo(alias(k))));
  return t;
}

// Nine fixed titles and then those of the value table; both forms use this list, so their columns
// are the same.
QStringList titoli() {
  QStringList t{QStringLiteral("Cognome"),         QStringLiteral("Nome"),     QStringLiteral("Codice Fiscale"),
                QStringLiteral("Tipo compenso"),   QStringLiteral("Centro sportivo"), QStringLiteral("Settore"),
                QStringLiteral("Centro di costo"), QStringLiteral("Anno"),     QStringLiteral("Mese")};
  for (const ColonnaValore& v : valori) t << QString::fromUtf8(v.titolo);
  return t;
}

}  // namespace

std::optional<QString> reportBustePaga(const Contesto& c, const ParametriReport& p) {
  const QueryReport q = query(c, p);
  QuerySlot slot(c.db, QStringLiteral("reportBustePaga"));
  if (!leggiRigheReport(c, slot, q.sql, q.valori)) return std::nullopt;
  // A filled-in export folder only chooses the format here. The file goes to the reports folder in
  // both cases, and p.esportaCSV is not consulted.
  const bool csv = !p.cartellaCSV.trimmed().isEmpty();
  FileReport file(c, c.sessione.cartellaReports, QStringLiteral("BP"),
                  csv ? QStringLiteral(".csv") : QStringLiteral(".html"));
  if (!file.apri()) return std::nullopt;
  if (csv) {
    // Titles and rows pass the same last argument to rigaExportCSV, so that the lines of the file
    // are all built alike.
    file.riga(rigaExportCSV(titoli(), true));
    for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) file.riga(rigaExportCSV(testi(rs, true), true));
    return file.chiudiEApri();
  }
  for (const QString& linea : intestazioneReport(p.titolo)) file.riga(linea);
  file.riga(aperturaTabella(titoli()));
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) {
    QString r = QStringLiteral("<tr>");
    // Everything is escaped here in one place, which is why testi hands over raw texts for the
    // page.
    for (const QString& t : testi(rs, false)) r += QStringLiteral("<td>") + html(t) + QStringLiteral("</td>");
    file.riga(r + QStringLiteral("</tr>"));
  }
  file.riga(chiusuraReport(q.criteri, c.orologio));
  file.riga(QStringLiteral("</body></html>"));
  return file.chiudiEApri();
}

}  // namespace brivanto
