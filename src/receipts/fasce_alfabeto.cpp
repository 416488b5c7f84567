/*
 * Splits A to Z into adjoining ranges sized by the contract count, and matches a surname to one by
 * its folded initial.
 */
#include "fasce_alfabeto.h"

#include <algorithm>

namespace brivanto {

QString FasciaAlfabeto::testo() const { return QStringLiteral("Dalla ") + da + QStringLiteral(" alla ") + a; }

QChar inizialeCognome(const QString& cognome) {
  for (const QChar ch : cognome) {
    if (!ch.isLetter()) continue;
    const QChar base = QString(ch).normalized(QString::NormalizationForm_D).at(0).toUpper();
    // A first letter with no A-Z base, such as Ł, gives null without trying later letters;
    // contiene then puts it in the range starting at A.
    return base >= u'A' && base <= u'Z' ? base : QChar();
  }
  return {};
}

bool FasciaAlfabeto::contiene(const QString& cognome) const {
  const QChar iniziale = inizialeCognome(cognome);
  if (iniziale.isNull()) return da == u'A';
  return iniziale >= da && iniziale <= a;
}

QList<FasciaAlfabeto> fasceAlfabeto(int contratti) {
  int passo = 0;
  if (contratti > 330)
    passo = 2;
  else if (contratti > 300)
    passo = 4;
  else if (contratti > 200)
    passo = 6;
  else if (contratti > 125)
    passo = 8;
  else if (contratti > 50)
    passo = 10;
  QList<FasciaAlfabeto> fasce;
  if (passo == 0) return fasce;
  // Both ends are included, hence the + 1: with passo 10 the ranges are A-K, L-V and W-Z, the last
  // cut at Z.
  for (char16_t da = u'A'; da <= u'Z'; da += char16_t(passo + 1))
    fasce << FasciaAlfabeto{QChar(da), QChar(char16_t(std::min<int>(da + passo, u'Z')))};
  return fasce;
}

}  // namespace brivanto
