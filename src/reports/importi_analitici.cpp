/*
 * Holds a receipt's amounts in one array, so that reading, rounding and adding are plain loops
 * over the same index. For printing, the amounts are grouped into table cells, where the two bands
 * of a tax share a cell. Separate functions build the cell markup and work out the note that marks
 * a name in red.
 */
#include "importi_analitici.h"

#include "funzioni_testo.h"
#include "risultato_sql.h"

namespace brivanto {

// The column at position k is read into v[k], so this order must agree with index constants such
// as lordo and imponibile.
const std::array<const char*, ImportiAnalitici::numeroVoci>& ImportiAnalitici::colonne() {
  static const std::array<const char*, numeroVoci> nomi = {
      "totCompenso", "imponibile", "imponibile2", "irpef",    "irpef2",   "addreg", "addreg2", "addcom",
      "addcom2",     "TrattFP",    "TrattGA",     "TrattVarie", "rimborso", "netto",  "totRimborsoViaggio"};
  return nomi;
}

ImportiAnalitici ImportiAnalitici::leggi(const RisultatoSQL& rs) {
  ImportiAnalitici i;
  for (int k = 0; k < numeroVoci; ++k) i.v[k] = rs.importo(QLatin1String(colonne()[k]));
  return i;
}

// Halves move away from zero, so 2.345 gives 2.35 and -2.345 gives -2.35. Round before or after
// adding with care: 0.005 twice gives 0.02 if rounded first, 0.01 if added first.
ImportiAnalitici ImportiAnalitici::arrotondati() const {
  ImportiAnalitici i;
  for (int k = 0; k < numeroVoci; ++k) i.v[k] = v[k].arrotondato(2, Money::Arrotondamento::metaLontanoDaZero);
  return i;
}

ImportiAnalitici& ImportiAnalitici::operator+=(const ImportiAnalitici& altri) {
  for (int k = 0; k < numeroVoci; ++k) v[k] += altri.v[k];
  return *this;
}

namespace {

// The cells' contents: one amount, or the two bands of a pair.
QList<QList<Money>> gruppi(const ImportiAnalitici& i) {
  using I = ImportiAnalitici;
  const auto& v = i.v;
  // The 15 amounts fill 11 cells, in the order in which they are printed.
  return {{v[I::lordo]},   {v[I::imponibile], v[I::imponibile2]}, {v[I::irpef], v[I::irpef2]},
          {v[I::addReg], v[I::addReg2]}, {v[I::addCom], v[I::addCom2]}, {v[I::trattFP]},
          {v[I::trattGA]}, {v[I::trattVarie]}, {v[I::rimborso]}, {v[I::netto]}, {v[I::rimborsoViaggio]}};
}

}  // namespace

QStringList ImportiAnalitici::testi(bool complessivo) const {
  QStringList t;
  for (const QList<Money>& gruppo : gruppi(*this)) {
    QStringList importi;
    Money somma;
    for (Money m : gruppo) {
      importi << formatEuro(m);
      somma += m;
    }
    // Bands of 100 and 50 give one total of 150 when `complessivo` is set, otherwise two amounts
    // on separate lines. The number of cells is the same either way.
    t << (complessivo ? formatEuro(somma) : importi.join(QStringLiteral("<br>")));
  }
  return t;
}

QString celle(const QStringList& testi, const QString& apertura, const QString& chiusura) {
  QString t;
  for (const QString& testo : testi) t += apertura + testo + chiusura;
  return t;
}

// Compares the taxable amount on the receipt with the part of its gross that lies above the
// threshold; an empty text means there is nothing to report.
QString notaVerifica(const ImportiAnalitici& i, Money soglia, Money extra, Money precedenti) {
  using I = ImportiAnalitici;
  const auto& v = i.v;
  const Money prima = precedenti + extra, dopo = prima + v[I::lordo];
  if (dopo > soglia) {
    // What was already above the threshold before this receipt is taken off. With a threshold of
    // 10000, 9500 before and a gross of 2000, 1500 lies above, so a taxable amount of 1200 gives
    // -300. With 12000 before, the whole 2000 does.
    const Money sopra = dopo - soglia - (prima > soglia ? prima - soglia : Money());
    const Money differenza = v[I::imponibile] + v[I::imponibile2] - sopra;
    return differenza == Money() ? QString() : formatEuro(differenza);
  }
  // Within the threshold no tax is due. Deductions are taken whatever the
  // threshold, so they neither raise the note nor offset the tax withheld.
  const Money ritenute = v[I::irpef] + v[I::irpef2] + v[I::addReg] + v[I::addReg2] + v[I::addCom] + v[I::addCom2];
  return ritenute > Money() ? formatEuro(ritenute) : QString();
}

// The note decides both the colour and the second line: an empty one leaves the name black and
// alone.
QString cellaNominativo(const QString& nominativo, const QString& nota) {
  return QStringLiteral("<td align=left><font color='#") +
         (nota.isEmpty() ? QStringLiteral("000000") : QStringLiteral("FF0000")) + QStringLiteral("'>") + nominativo +
         (nota.isEmpty() ? QString() : QStringLiteral("<br>") + nota) + QStringLiteral("</font></td>");
}

}  // namespace brivanto
