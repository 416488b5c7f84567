/*
 * Copies the rows of an executed SELECT into memory and walks them with a cursor that starts on
 * the first row. Column names sit in a shared table that is not changed once built, so a later
 * result with the same names can take it over. A read by name finds the position through indice(),
 * then passes through campo() and riga(), which checks the cursor. Reading while closed, past the
 * end or from an unknown column throws ErroreLettura.
 */
#include "risultato_sql.h"

#include <QSqlRecord>

namespace brivanto {

namespace {

// nuoveColonne() and indice() must share this limit: up to it the hash stays empty and names are
// scanned.
constexpr int colonnePoche = 8;

std::shared_ptr<const RisultatoSQL::Colonne> nuoveColonne(QStringList nomi) {
  auto colonne = std::make_shared<RisultatoSQL::Colonne>();
  colonne->nomi = std::move(nomi);
  const QStringList& n = colonne->nomi;
  if (n.size() <= colonnePoche) return colonne;
  // From the last column to the first: the first of a name wins.
  QHash<QString, int>& posizioni = colonne->posizioni;
  for (qsizetype i = n.size() - 1; i >= 0; --i) posizioni.insert(n[i].toCaseFolded(), int(i));
  // The value comes from the folded entry, so with ID at 0 and id at 5 both spellings give 0.
  for (const QString& nome : n) posizioni.insert(nome, posizioni.value(nome.toCaseFolded()));
  return colonne;
}

}  // namespace

RisultatoSQL RisultatoSQL::leggiTutto(QSqlQuery& query, std::shared_ptr<const Colonne> precedenti) {
  RisultatoSQL r;
  // A statement without a result set stays closed, while a SELECT that finds nothing is open with
  // zero rows.
  if (!query.isSelect()) return r;
  r.aperto_ = true;
  const QSqlRecord rec = query.record();
  QStringList nomi;
  nomi.reserve(rec.count());
  for (int i = 0; i < rec.count(); ++i) nomi << rec.fieldName(i);
  r.colonne_ = precedenti && precedenti->nomi == nomi ? std::move(precedenti) : nuoveColonne(std::move(nomi));
  while (query.next()) {
    std::vector<QVariant> riga;
    riga.reserve(rec.count());
    for (int i = 0; i < rec.count(); ++i) riga.push_back(query.value(i));
    r.righe_.push_back(std::move(riga));
  }
  return r;
}

// This drops the column table too, so take colonneLette() first to reuse it.
void RisultatoSQL::chiudi() { *this = RisultatoSQL(); }

void RisultatoSQL::richiediAperto() const {
  if (!aperto_) throw ErroreLettura("result set chiuso");
}

int RisultatoSQL::numeroRighe() const {
  richiediAperto();
  return int(righe_.size());
}

bool RisultatoSQL::fine() const {
  richiediAperto();
  return posizione_ >= int(righe_.size());
}

bool RisultatoSQL::inizio() const {
  richiediAperto();
  return righe_.empty() || posizione_ < 0;
}

void RisultatoSQL::primaRiga() {
  richiediAperto();
  posizione_ = 0;
}

void RisultatoSQL::ultimaRiga() {
  richiediAperto();
  posizione_ = righe_.empty() ? 0 : int(righe_.size()) - 1;
}

void RisultatoSQL::avanti() {
  // With three rows the cursor may step from 2 to 3, where fine() is true; one more step throws.
  if (fine()) throw ErroreLettura("oltre la fine del result set");
  ++posizione_;
}

const std::vector<QVariant>& RisultatoSQL::riga() const {
  if (fine()) throw ErroreLettura("nessuna riga corrente");
  return righe_[posizione_];
}

const QVariant& RisultatoSQL::campo(int indice) const {
  const auto& r = riga();
  if (indice < 0 || indice >= int(r.size())) throw ErroreLettura("colonna fuori intervallo");
  return r[indice];
}

const QStringList& RisultatoSQL::colonne() const {
  static const QStringList nessuna;
  return colonne_ ? colonne_->nomi : nessuna;
}

int RisultatoSQL::indice(const QString& nome) const {
  if (!colonne_) return -1;
  const QStringList& nomi = colonne_->nomi;
  if (nomi.size() <= colonnePoche) {
    for (int i = 0; i < nomi.size(); ++i)
      if (nomi[i].compare(nome, Qt::CaseInsensitive) == 0) return i;
    return -1;
  }
  const QHash<QString, int>& posizioni = colonne_->posizioni;
  if (const auto trovata = posizioni.constFind(nome); trovata != posizioni.cend()) return *trovata;
  return posizioni.value(nome.toCaseFolded(), -1);
}

const QVariant& RisultatoSQL::campo(const QString& nome) const {
  // Checked before the name, so a closed result is not reported as an unknown column.
  richiediAperto();
  const int i = indice(nome);
  if (i < 0) throw ErroreLettura("colonna sconosciuta: " + nome.toStdString());
  return campo(i);
}

QString RisultatoSQL::testo(const QString& nome) const { return campo(nome).toString(); }

qint64 RisultatoSQL::intero(const QString& nome) const { return campo(nome).toLongLong(); }

Money RisultatoSQL::importo(const QString& nome) const {
  return Money::daDecimillesimi(campo(nome).toLongLong());
}

}  // namespace brivanto
