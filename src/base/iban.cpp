#include "iban.h"

#include <QHash>

#include "funzioni_testo.h"

namespace brivanto {

namespace {

// The IBAN length of each country of the SEPA area.
int lunghezzaPaese(const QString& paese) {
  static const QHash<QString, int> lunghezze{
      {"AD", 24}, {"AT", 20}, {"BE", 16}, {"BG", 22}, {"CH", 21}, {"CY", 28}, {"CZ", 24}, {"DE", 22},
      {"DK", 18}, {"EE", 20}, {"ES", 24}, {"FI", 18}, {"FR", 27}, {"GB", 22}, {"GI", 23}, {"GR", 27},
      {"HR", 21}, {"HU", 28}, {"IE", 22}, {"IS", 26}, {"IT", 27}, {"LI", 21}, {"LT", 20}, {"LU", 20},
      {"LV", 21}, {"MC", 27}, {"MT", 31}, {"NL", 18}, {"NO", 15}, {"PL", 28}, {"PT", 25}, {"RO", 24},
      {"SE", 24}, {"SI", 19}, {"SK", 24}, {"SM", 27}, {"VA", 22}};
  return lunghezze.value(paese, 0);
}

}  // namespace

QString ibanNormalizzato(const QString& iban) {
  QString t = iban.toUpper();
  t.removeIf([](QChar ch) { return ch.isSpace(); });
  return t;
}

QString abiIban(const QString& iban) {
  const QString t = ibanNormalizzato(iban);
  return t.startsWith(QLatin1String("IT")) ? t.mid(5, 5) : QString();
}

bool ibanValido(const QString& iban) {
  const QString t = ibanNormalizzato(iban);
  if (t.size() < 5 || t.size() != lunghezzaPaese(t.left(2))) return false;
  const QStringView controllo = QStringView(t).mid(2, 2);
  // The check digits are two digits: a letter there can still pass the
  // sum, but no bank issues or takes it.
  if (!cifra(controllo[0]) || !cifra(controllo[1])) return false;
  if (controllo == u"00" || controllo == u"01" || controllo == u"99") return false;
  // The first four characters go to the end; letters count 10 to 35; the
  // whole number leaves 1 when divided by 97.
  const QString spostato = t.mid(4) + t.left(4);
  int resto = 0;
  for (QChar ch : spostato) {
    int valore;
    if (ch >= u'0' && ch <= u'9')
      valore = ch.unicode() - u'0';
    else if (ch >= u'A' && ch <= u'Z')
      valore = ch.unicode() - u'A' + 10;
    else
      return false;
    resto = (valore >= 10 ? resto * 100 : resto * 10) + valore;
    resto %= 97;
  }
  return resto == 1;
}

}  // namespace brivanto
