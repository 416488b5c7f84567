/*
 * Writes a user-defined report as a flat table, either as a page or as a ";" file.
 * reportPersonalizzato() loads the model, derives the main query from it and runs that before any
 * output is opened. For each row it puts the collaborator or centre cells first, read by a second
 * query and kept while the group id stays the same, and then the value cells. Uscita hides the
 * difference between the two formats, so the loop is the same for both; its calls must come in the
 * order apri, riga, totali, chiudi.
 */
#include "report_personalizzato.h"

#include <QDir>
#include <algorithm>

#include "ambiente_dati.h"
#include "cornice_report.h"
#include "date.h"
#include "documento_html.h"
#include "funzioni_testo.h"
#include "interazione.h"
#include "modello_personale.h"
#include "pie_pagina_report.h"
#include "sessione.h"

namespace brivanto {

namespace {

// A cell's text; `protetta`: in the ";" file a non-breaking space goes
// before it, so a spreadsheet keeps it as text (postcodes, tax codes,
// telephone numbers).
struct Cella {
  QString testo;
  bool protetta = false;
  // Amounts and numbers go into the ";" file as they are; any other text
  // is kept from starting a spreadsheet formula.
  bool importo = false;
};

bool numerico(FormatoCampo formato) { return formato == FormatoCampo::importo || formato == FormatoCampo::numero; }

QString testoValore(const QVariant& v, FormatoCampo formato) {
  switch (formato) {
    case FormatoCampo::importo:
      // Amounts arrive as whole ten-thousandths: 125000 is 12.50 euro.
      return formatEuro(Money::daDecimillesimi(v.toLongLong()));
    case FormatoCampo::data: {
      const QDate data = leggiData(v);
      // A value that cannot be read as a date is shown as it is stored, so it does not vanish from
      // the report.
      return data.isValid() ? testoData(data) : v.toString();
    }
    case FormatoCampo::numero:
      // A missing number stays blank instead of becoming 0, and 7.5 is written 7,5.
      return v.isNull() ? QString() : v.toString().replace(u'.', u',');
    case FormatoCampo::testo:
      break;
  }
  return v.toString();
}

// Digits only: on `cifre` digits with leading zeros; anything else as it is.
QString zeri(const QString& testo, int cifre) {
  // With 5 digits "184" becomes "00184". A longer string is not cut, and one with a letter in it
  // is left alone.
  return !testo.isEmpty() && soloCifre(testo) ? testo.rightJustified(cifre, u'0') : testo;
}

Cella cellaAnagrafica(const CampoReport& c, const QVariant& v) {
  // A field fetched through a join is recognised by the joined column's name, any other by its
  // own. Upper case makes the comparisons below independent of how the catalogue spells it.
  const QString colonna = QString::fromLatin1(*c.joinT != '\0' ? c.joinC : c.campo).toUpper();
  const QString testo = testoValore(v, c.formato);
  if (colonna == QLatin1String("CAP")) return {zeri(testo, 5), !testo.isEmpty()};
  // An 11-character tax code is the numeric kind that could lose its leading zeros in a
  // spreadsheet; the 16-character kind falls through to the plain return. An empty value is not
  // protected, so its cell stays really empty.
  if ((colonna == QLatin1String("CODFISCALE") && testo.size() == 11) || colonna == QLatin1String("PIVA"))
    return {zeri(testo, 11), !testo.isEmpty()};
  return {testo, colonna.startsWith(QLatin1String("TEL")) && !testo.isEmpty(), numerico(c.formato)};
}

// The page or the ";" file, line by line.
class Uscita {
 public:
  Uscita(const Contesto& c, const ParametriReport& p, const ModelloPersonale& m)
      : c_(c), csv_(p.esportaCSV), m_(m),
        file_(c, csv_ ? p.cartellaCSV : c.sessione.cartellaReports,
              csv_ ? soloAlfanumerici(m.titolo) + u'_' + timbroReport(c.orologio) + QStringLiteral(".csv")
                   : QStringLiteral("repSelf_") + timbroReport(c.orologio) + QStringLiteral(".html")) {}

  bool apri() {
    if (!file_.apri()) return false;
    if (csv_) {
      QString titoli;
      for (const CampoModello& campo : m_.campi) titoli += pulisciCampoCSV(campo.nome) + u';';
      file_.riga(titoli);
      return true;
    }
    const QStringList intestazione = intestazioneReport(m_.titolo);
    // Only the first two lines of the common heading are used; the title and the table tag are
    // written here instead.
    file_.riga(intestazione[0]);
    file_.riga(intestazione[1]);
    file_.riga(QStringLiteral("<center><b><font size=+2>") + html(m_.titolo.toUpper()) +
               QStringLiteral("</font></b><br>"));
    file_.riga(
        QStringLiteral("<br><table border='1' cellpadding='2' width='100%' style='border-collapse: collapse'><tr>"));
    for (const CampoModello& campo : m_.campi) file_.riga(cellaIntestazione(campo.nome));
    file_.riga(QStringLiteral("</tr>"));
    return true;
  }

  // The non-breaking space and the separator are added after the cleaning, so pulisciCampoCSV sees
  // neither of them.
  QString cella(const Cella& cella) const {
    if (!csv_) return cellaTesto(cella.testo);
    const QString testo = cella.importo ? cella.testo : testoCSV(cella.testo);
    return (cella.protetta ? QString(QChar(0xA0)) : QString()) + pulisciCampoCSV(testo) + u';';
  }

  // Every row is written, also one equal to the row before it (two
  // receipts of the same amount): the totals count what the rows show.
  void riga(const QString& celle) {
    file_.riga(csv_ ? celle : QStringLiteral("<tr>") + celle + QStringLiteral("</tr>"));
  }

  // Goes through the model's fields in their order, as the titles do, while the rows put the
  // collaborator or centre cells first. The columns line up when those fields come first in the
  // model too. `totali` must have one entry for each field, also for those that are not summed.
  void totali(const QList<Money>& totali) {
    QString t;
    for (int k = 0; k < m_.campi.size(); ++k) {
      const bool somma = m_.campi[k].sommabile();
      const QString importo = formatEuro(totali[k]);
      t += csv_ ? (somma ? importo : QString()) + u';'
                : somma ? QStringLiteral("<td align=left><b>") + importo + QStringLiteral("</b></td>")
                        : QStringLiteral("<td align=left>&nbsp;</td>");
    }
    file_.riga(csv_ ? t : QStringLiteral("<tr>") + t + QStringLiteral("</tr>"));
  }

  std::optional<QString> chiudi(const QString& criteri) {
    if (!csv_) {
      // The criteria and the footer go only on the page; the ";" file ends with its totals row.
      file_.riga(QStringLiteral("</table></center><br>") + criteri + QStringLiteral("<br><br>") +
                 piePaginaReport(c_.orologio) + QStringLiteral("</center>"));
      file_.riga(QStringLiteral("</body></html>"));
    }
    return file_.chiudiEApri();
  }

 private:
  const Contesto& c_;
  // Must stay declared before file_, whose initialiser uses it to choose the folder and the name.
  bool csv_;
  const ModelloPersonale& m_;
  FileReport file_;
};

// Returning nullopt_t lets the caller show the message and leave in one statement.
std::nullopt_t rifiuta(const Contesto& c, const QString& motivo) {
  c.interazione.messaggio(motivo, titoloAttenzione, Icona::errore);
  return std::nullopt;
}

QString erroreLettura(const QuerySlot& slot) {
  return QStringLiteral("Non è stato possibile leggere i dati del report:\r\n") + slot.ultimoErrore().text();
}

}  // namespace

std::optional<QString> reportPersonalizzato(const Contesto& c, const ParametriReport& p) {
  const Esito<ModelloPersonale> m = leggiModelloPersonale(c.db, p.idReport);
  if (!m) return rifiuta(c, m.motivo());
  // Checked before the query runs, so a wrong folder is reported without waiting for the data.
  if (p.esportaCSV && (p.cartellaCSV.trimmed().isEmpty() || !QDir(p.cartellaCSV).exists()))
    return rifiuta(c, QStringLiteral("La cartella indicata per l'export in CSV non esiste!"));
  const Esito<QueryReport> q = queryPrincipale(*m, p, c.impostazioni);
  if (!q) return rifiuta(c, q.motivo());
  QuerySlot valori(c.db, QStringLiteral("reportPersonalizzato"));
  if (!valori.esegui(q->sql, q->valori)) return rifiuta(c, erroreLettura(valori));

  Uscita uscita(c, p, *m);
  if (!uscita.apri()) return std::nullopt;
  const bool conAnagrafica = std::any_of(m->campi.begin(), m->campi.end(), [](const auto& f) { return f.anagrafica; });
  // A slot of its own, because it is queried while the rows of `valori` are still being read.
  QuerySlot anagrafica(c.db, QStringLiteral("anagrafica del report"));
  const QString sqlAnagrafica = queryAnagrafica(*m);
  QList<Money> totali(m->campi.size());
  std::optional<qint64> gruppo;
  QString celleAnagrafica;
  for (RisultatoSQL& rs = valori.rs(); !rs.fine(); rs.avanti()) {
    const qint64 id = rs.intero(QStringLiteral("IDGRUPPO"));
    // `gruppo` starts empty, so the first row always loads its cells. Ids 4, 4, 9 cause two reads;
    // if a group came back later it would be read again, so the order of the rows affects speed
    // but not the result.
    if (conAnagrafica && gruppo != id) {
      if (!anagrafica.esegui(sqlAnagrafica, {id})) return rifiuta(c, erroreLettura(anagrafica));
      celleAnagrafica.clear();
      // Counts only the collaborator or centre fields, so queryAnagrafica must select them in the
      // model's order. When no record is found each field gets a null value, which keeps the
      // number of cells the same.
      int a = 0;
      for (const CampoModello& campo : m->campi)
        if (campo.anagrafica)
          celleAnagrafica += uscita.cella(cellaAnagrafica(
              campo.catalogo, anagrafica.rs().fine() ? QVariant() : anagrafica.rs().campo(a++)));
    }
    gruppo = id;
    QString celle = celleAnagrafica;
    // Values are read by position from 0, so they must be the first columns of the main query; the
    // group id is read by name.
    int v = 0;
    for (int k = 0; k < m->campi.size(); ++k) {
      const CampoModello& campo = m->campi[k];
      if (campo.anagrafica) continue;
      const QVariant valore = rs.campo(v++);
      // The sum uses the stored integer and not the formatted text, so nothing is lost to rounding
      // on the way.
      if (campo.sommabile()) totali[k] += Money::daDecimillesimi(valore.toLongLong());
      celle += uscita.cella({testoValore(valore, campo.catalogo.formato), false, numerico(campo.catalogo.formato)});
    }
    uscita.riga(celle);
  }
  // Written also when there were no rows; the summable columns then show zero.
  uscita.totali(totali);
  return uscita.chiudi(q->criteri);
}

}  // namespace brivanto
