#include "codice_fiscale.h"

namespace brivanto {

namespace {

const QString lettereMesi = QStringLiteral("ABCDEHLMPRST");
// Values of A-Z (and of 0-9 as A-J) in the odd positions.
constexpr int valoriDispari[26] = {1,  0,  5,  7,  9,  13, 15, 17, 19, 21, 2,  4,  18,
                                   20, 11, 3,  6,  8,  12, 14, 16, 10, 22, 25, 24, 23};

QString tre(const QString& consonanti, const QString& vocali) { return (consonanti + vocali + QStringLiteral("XXX")).left(3); }

bool alfanumerico(QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z'); }

// The place of the character in A-Z, the digits counting as A-J.
int posizione(QChar c) { return c.isDigit() ? c.unicode() - u'0' : c.unicode() - u'A'; }

QChar controllo(const QString& quindici) {
  int somma = 0;
  for (int i = 0; i < 15; ++i) {
    const QChar c = quindici[i];
    // Positions count from 1: the first character is in an odd one.
    somma += i % 2 == 0 ? valoriDispari[posizione(c)] : (c.isDigit() ? c.unicode() - u'0' : posizione(c));
  }
  return QChar(u'A' + somma % 26);
}

}  // namespace

void separaConsonantiVocali(const QString& testo, QString& consonanti, QString& vocali) {
  consonanti.clear();
  vocali.clear();
  for (QChar c : testo) {
    if (c < u'A' || c > u'Z') continue;
    (QStringLiteral("AEIOU").contains(c) ? vocali : consonanti) += c;
  }
}

QString calcolaCodiceFiscale(const QString& cognome, const QString& nome, const QString& sesso,
                             const QString& codiceLuogo, const QDate& nascita) {
  QString consonanti, vocali;
  separaConsonantiVocali(cognome.toUpper(), consonanti, vocali);
  QString codice = tre(consonanti, vocali);
  separaConsonantiVocali(nome.toUpper(), consonanti, vocali);
  if (consonanti.size() > 3) consonanti.remove(1, 1);
  codice += tre(consonanti, vocali);
  codice += QStringLiteral("%1").arg(nascita.year() % 100, 2, 10, QLatin1Char('0'));
  codice += lettereMesi[nascita.month() - 1];
  const int giorno = nascita.day() + (sesso.startsWith(u'F') ? 40 : 0);
  codice += QStringLiteral("%1").arg(giorno, 2, 10, QLatin1Char('0')) + codiceLuogo;
  return codice + carattereControlloCF(codice);
}

QString carattereControlloCF(const QString& testo) {
  const QString codice = testo.toUpper();
  if (codice.size() <= 14) return QStringLiteral("1");
  if (codice.size() > 16) return QStringLiteral("2");
  for (int i = 0; i < 15; ++i)
    if (!alfanumerico(codice[i])) return QStringLiteral("3");
  const QChar giusto = controllo(codice);
  if (codice.size() == 15) return QString(giusto);
  return codice[15] == giusto ? QStringLiteral(" ") : QString(giusto);
}

}  // namespace brivanto
