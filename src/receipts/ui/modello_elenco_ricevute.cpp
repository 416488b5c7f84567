/*
 * Lays the groups and rows of a receipts list out as table lines and passes the user's edits back
 * to that list. ricarica builds the line map, and the reading and editing methods go through it to
 * tell a contract row from a total line. The values stay in the list, which is held by reference,
 * so the map has to be rebuilt or emptied whenever the list's rows change. An accepted edit goes
 * into the list first, and then the whole group is announced as changed.
 */
#include "modello_elenco_ricevute.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include "elenco_ricevute.h"
#include "funzioni_testo.h"
#include "numero_generale.h"

namespace brivanto {

namespace {

const QColor grigioChiaro(240, 240, 240);

}  // namespace

ModelloElencoRicevute::ModelloElencoRicevute(ElencoRicevute& elenco, bool rimborsoModificabile, QObject* genitore)
    : QAbstractTableModel(genitore), elenco_(elenco), rimborsoModificabile_(rimborsoModificabile) {}

void ModelloElencoRicevute::ricarica() {
  beginResetModel();
  linee_.clear();
  lineaTotale_.clear();
  const auto& gruppi = elenco_.gruppi();
  for (int g = 0; g < gruppi.size(); ++g) {
    for (int r = gruppi[g].primaRiga; r < gruppi[g].primaRiga + gruppi[g].righe; ++r) linee_ << r;
    // Taken before the total is appended, so the size is the index the total will get. Two groups
    // of 2 and 3 rows starting at 0 and 2 give linee_ 0, 1, -1, 2, 3, 4, -2 and lineaTotale_ 2, 6.
    lineaTotale_ << int(linee_.size());
    linee_ << -1 - g;
  }
  endResetModel();
}

void ModelloElencoRicevute::svuota() {
  beginResetModel();
  linee_.clear();
  lineaTotale_.clear();
  endResetModel();
}

int ModelloElencoRicevute::riga(int linea) const {
  // A line out of range gives -1 just as a total line does, so callers need one test for both.
  return linea >= 0 && linea < linee_.size() && linee_[linea] >= 0 ? linee_[linea] : -1;
}

int ModelloElencoRicevute::lineaModificabile(int daLinea, int colonna, int passo) const {
  // The search starts one step past daLinea, and total lines drop out because flags never makes
  // them editable. passo must not be 0, or the loop would stay on the same line.
  for (int l = daLinea + passo; l >= 0 && l < linee_.size(); l += passo)
    if (flags(index(l, colonna)) & Qt::ItemIsEditable) return l;
  return -1;
}

void ModelloElencoRicevute::modificaAperta(const QModelIndex& indice) { elenco_.apriModifica(riga(indice.row())); }

void ModelloElencoRicevute::modificaAnnullata() {
  // A negative group means there is nothing to redraw.
  if (const int g = elenco_.annullaModifica(); g >= 0) gruppoCambiato(g);
}

void ModelloElencoRicevute::modificaRipristinata() {
  if (const int g = elenco_.annullaModifica(true); g >= 0) gruppoCambiato(g);
}

int ModelloElencoRicevute::rowCount(const QModelIndex& genitore) const {
  return genitore.isValid() ? 0 : int(linee_.size());
}

int ModelloElencoRicevute::columnCount(const QModelIndex& genitore) const { return genitore.isValid() ? 0 : colonne; }

QVariant ModelloElencoRicevute::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const {
  if (orientamento != Qt::Horizontal || ruolo != Qt::DisplayRole) return {};
  switch (sezione) {
    case collaboratore: return QStringLiteral("Collaboratore");
    case qualifica: return QStringLiteral("Qualifica (Settore/ Centro di costo)");
    case rimborso: return rimborsoModificabile_ ? QStringLiteral("Rimborso") : QStringLiteral("Mese prec.");
    case extra: return QStringLiteral("Att. Extra");
    case importo: return QStringLiteral("Importo");
    case quantita: return QStringLiteral("Q.tà");
    case compenso: return QStringLiteral("Compenso");
    default: return {};
  }
}

QVariant ModelloElencoRicevute::data(const QModelIndex& indice, int ruolo) const {
  if (!indice.isValid() || indice.row() >= linee_.size()) return {};
  const int l = linee_[indice.row()];
  // Undoes the coding of ricarica: -1 is the total of group 0, -2 that of group 1.
  return l >= 0 ? rigaContratto(l, indice.column(), ruolo) : rigaTotale(-1 - l, indice.column(), ruolo);
}

QVariant ModelloElencoRicevute::rigaContratto(int r, int colonna, int ruolo) const {
  const RigaSchermoRicevute& s = elenco_.righe()[r];
  const RigaElencoRicevute& x = s.riga;
  // Other rows return no check state at all, which keeps the view from drawing a box there.
  if (ruolo == Qt::CheckStateRole && colonna == collaboratore && s.primaDelContratto)
    return x.spuntata ? Qt::Checked : Qt::Unchecked;
  if (ruolo == Qt::TextAlignmentRole && colonna >= rimborso)
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  // The refund column is grey only when it shows the previous month, since it cannot be edited
  // then.
  if (ruolo == Qt::BackgroundRole && (colonna == extra || colonna == importo || (colonna == rimborso && !rimborsoModificabile_)))
    return QBrush(grigioChiaro);
  // The edit role gets the same formatted text as the display role, so an editor opens on what the
  // cell shows.
  if (ruolo != Qt::DisplayRole && ruolo != Qt::EditRole) return {};
  switch (colonna) {
    case collaboratore: return s.primaDelContratto ? testoMostrato(x.nominativo) : QString();
    case qualifica: return testoMostrato(x.qualifica);
    case rimborso:
      if (rimborsoModificabile_) return formatEuro(x.rimborso);
      return s.mesePrecedente ? formatEuro(*s.mesePrecedente) : QString();
    // The extra is shown once per contract, on its first row, and only when above zero.
    case extra: return s.primaDelContratto && x.extra > Money() ? formatEuro(x.extra) : QString();
    case importo: return importoGriglia(x.compenso);
    case quantita: return s.quantitaMostrata() ? numeroGriglia(x.quantita) : QString();
    case compenso: return formatEuro(x.parziale);
    default: return {};
  }
}

QVariant ModelloElencoRicevute::rigaTotale(int g, int colonna, int ruolo) const {
  const GruppoSchermoRicevute& gruppo = elenco_.gruppi()[g];
  if (ruolo == Qt::ForegroundRole && colonna == collaboratore) return QBrush(Qt::darkGreen);
  if (ruolo == Qt::FontRole && colonna >= quantita) {
    QFont f;
    f.setBold(true);
    return f;
  }
  if (ruolo == Qt::TextAlignmentRole && colonna >= quantita)
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  if (ruolo != Qt::DisplayRole) return {};
  if (colonna == collaboratore) return gruppo.nota();
  if (colonna == quantita) return elenco_.etichettaTotale(g);
  if (colonna == compenso) return formatEuro(gruppo.gruppo.totale);
  return {};
}

Qt::ItemFlags ModelloElencoRicevute::flags(const QModelIndex& indice) const {
  const int r = riga(indice.row());
  // Total lines stay enabled but can be neither selected nor edited.
  if (r < 0) return Qt::ItemIsEnabled;
  const RigaSchermoRicevute& s = elenco_.righe()[r];
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (indice.column() == collaboratore && s.primaDelContratto) f |= Qt::ItemIsUserCheckable;
  // The quantity follows a rule of its own, while partial and refund share the row's modificabile
  // flag; the refund also needs the mode chosen in the constructor.
  const bool modificabile = (indice.column() == quantita && s.quantitaModificabile()) ||
                            (indice.column() == compenso && s.riga.modificabile) ||
                            (indice.column() == rimborso && rimborsoModificabile_ && s.riga.modificabile);
  return modificabile ? f | Qt::ItemIsEditable : f;
}

bool ModelloElencoRicevute::setData(const QModelIndex& indice, const QVariant& valore, int ruolo) {
  const int r = riga(indice.row());
  if (r < 0) return false;
  bool fatto = false;
  if (ruolo == Qt::CheckStateRole && indice.column() == collaboratore) {
    elenco_.spunta(r, valore.toInt() == Qt::Checked);
    fatto = true;
  } else if (ruolo == Qt::EditRole) {
    const QString testo = valore.toString();
    if (indice.column() == quantita) fatto = elenco_.impostaQuantita(r, testo);
    if (indice.column() == compenso) fatto = elenco_.impostaParziale(r, testo);
    if (indice.column() == rimborso) fatto = elenco_.impostaRimborso(r, testo);
  }
  // When the list turns the text down, fatto stays false and no change is announced.
  if (fatto) gruppoCambiato(elenco_.righe()[r].riga.gruppo);
  return fatto;
}

void ModelloElencoRicevute::gruppoCambiato(int g) {
  const GruppoSchermoRicevute& gruppo = elenco_.gruppi()[g];
  const int prima = lineaTotale_[g] - gruppo.righe;
  emit dataChanged(index(prima, 0), index(lineaTotale_[g], colonne - 1));
}

}  // namespace brivanto
