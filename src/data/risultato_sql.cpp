#include "risultato_sql.h"

#include <QSqlRecord>

namespace brivanto {

RisultatoSQL RisultatoSQL::leggiTutto(QSqlQuery& query) {
  RisultatoSQL r;
  if (!query.isSelect()) return r;
  r.aperto_ = true;
  const QSqlRecord rec = query.record();
  for (int i = 0; i < rec.count(); ++i) r.colonne_ << rec.fieldName(i);
  while (query.next()) {
    std::vector<QVariant> riga;
    riga.reserve(rec.count());
    for (int i = 0; i < rec.count(); ++i) riga.push_back(query.value(i));
    r.righe_.push_back(std::move(riga));
  }
  return r;
}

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
  if (fine()) throw ErroreLettura("oltre la fine del result set");
  ++posizione_;
}

const std::vector<QVariant>& RisultatoSQL::riga() const {
  if (fine()) throw ErroreLettura("nessuna riga corrente");
  return righe_[posizione_];
}

QVariant RisultatoSQL::campo(int indice) const {
  const auto& r = riga();
  if (indice < 0 || indice >= int(r.size())) throw ErroreLettura("colonna fuori intervallo");
  return r[indice];
}

int RisultatoSQL::indice(const QString& nome) const {
  constexpr int colonnePoche = 8;
  if (colonne_.size() <= colonnePoche) {
    for (int i = 0; i < colonne_.size(); ++i)
      if (colonne_[i].compare(nome, Qt::CaseInsensitive) == 0) return i;
    return -1;
  }
  if (posizioni_.isEmpty())
    for (int i = 0; i < colonne_.size(); ++i) {
      const QString chiave = colonne_[i].toCaseFolded();
      if (!posizioni_.contains(chiave)) posizioni_.insert(chiave, i);
    }
  return posizioni_.value(nome.toCaseFolded(), -1);
}

QVariant RisultatoSQL::campo(const QString& nome) const {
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
