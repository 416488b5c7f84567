/*
 * Presents a list of receipt lines, owned elsewhere, as a table of five columns and writes
 * accepted edits straight back into it. An edit is parsed, tried on a copy of the line, put to the
 * accetta callback and only then stored and signalled. Code that changes the list directly must
 * call ricarica, or the views keep the old rows.
 */
#include "modello_compensi.h"

#include "funzioni_testo.h"
#include "numero_generale.h"

namespace brivanto {

namespace {

// Numbering continues from colonnaQuantita (1), so the columns run 0 to 4 and colonneCompensi is
// 5. The titles in headerData follow the same order.
enum ColonnaCompensi { colQualifica, colQuantita = ModelloCompensi::colonnaQuantita, colCompenso, colIncasso, colPercentuale, colonneCompensi };

}  // namespace

void ModelloCompensi::ricarica() {
  beginResetModel();
  endResetModel();
}

int ModelloCompensi::rowCount(const QModelIndex& genitore) const {
  return genitore.isValid() ? 0 : int(righe_.size());
}

int ModelloCompensi::columnCount(const QModelIndex& genitore) const { return genitore.isValid() ? 0 : colonneCompensi; }

QVariant ModelloCompensi::data(const QModelIndex& indice, int ruolo) const {
  if (!indice.isValid() || (ruolo != Qt::DisplayRole && ruolo != Qt::EditRole)) return {};
  const RigaCompensoRicevuta& r = righe_.at(indice.row());
  switch (indice.column()) {
    case colQualifica: return r.descrizione;
    case colQuantita: return numeroGriglia(r.quantita);
    case colCompenso: return importoGriglia(r.unitario());
    case colIncasso: return importoGriglia(r.incasso);
    case colPercentuale: return numeroGriglia(r.percentuale);
    default: return {};
  }
}

QVariant ModelloCompensi::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const {
  static const char* const titoli[] = {"Qualifica", "Q.tà", "Compenso", "Incasso", "%"};
  if (orientamento != Qt::Horizontal || ruolo != Qt::DisplayRole || sezione < 0 || sezione >= colonneCompensi) return {};
  return QString::fromUtf8(titoli[sezione]);
}

Qt::ItemFlags ModelloCompensi::flags(const QModelIndex& indice) const {
  const Qt::ItemFlags base = QAbstractTableModel::flags(indice);
  return indice.column() >= colQuantita && indice.column() <= colIncasso ? base | Qt::ItemIsEditable : base;
}

bool ModelloCompensi::setData(const QModelIndex& indice, const QVariant& valore, int ruolo) {
  if (ruolo != Qt::EditRole || !(flags(indice) & Qt::ItemIsEditable)) return false;
  QString testo = valore.toString().trimmed();
  // A cleared cell or a lone comma counts as zero rather than as a refused entry.
  if (testo.isEmpty() || testo == QLatin1String(",")) testo = QStringLiteral("0");
  const std::optional<Money> letto = valoreDigitato(genere(indice.column()), testo);
  if (!letto) return false;
  // The edit is made on a copy, so a refusal by accetta leaves the stored line untouched.
  RigaCompensoRicevuta r = righe_[indice.row()];
  // The parsed number counts ten-thousandths: 2.5 units arrive as 25000 and are stored as 2.5.
  if (indice.column() == colQuantita) r.quantita = double(letto->decimillesimi()) / 10000.0;
  if (indice.column() == colCompenso) r.compenso = *letto;
  if (indice.column() == colIncasso) r.incasso = *letto;
  if (accetta && !accetta(r, headerData(indice.column(), Qt::Horizontal, Qt::DisplayRole).toString())) return false;
  righe_[indice.row()] = r;
  emit dataChanged(indice, indice);
  emit rigaModificata();
  return true;
}

}  // namespace brivanto
