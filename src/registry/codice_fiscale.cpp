#include "codice_fiscale.h"

#include "verifica_codice_fiscale.h"

namespace brivanto {

namespace {

const QString lettereMesi = QStringLiteral("ABCDEHLMPRST");

QString tre(const QString& consonanti, const QString& vocali) { return (consonanti + vocali + QStringLiteral("XXX")).left(3); }

bool alfanumerico(QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z'); }

}  // namespace

void separaConsonantiVocali(const QString& testo, QString& consonanti, QString& vocali) {
  consonanti.clear();
  vocali.clear();
  // An accented letter counts as its plain letter ("PÒ" is P and O), as the
  // tax office computes it: the decomposed form keeps the letter and the
  // accent apart, and the accent is skipped with everything else.
  for (QChar c : testo.normalized(QString::NormalizationForm_D)) {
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
  const QChar giusto = *letteraControlloCF(codice);
  if (codice.size() == 15) return QString(giusto);
  return codice[15] == giusto ? QStringLiteral(" ") : QString(giusto);
}

}  // namespace brivanto
