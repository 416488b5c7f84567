#include "funzioni_testo.h"
#include "nominativo.h"

#include <QRegularExpression>
#include <algorithm>

namespace brivanto {

QString cognomeNome(const QString& cognome, const QString& nome) {
  return testoMostrato(cognome.trimmed().toUpper() + u' ' + nome.trimmed());
}

QString formatEuro(Money importo) { return importo.formato(); }

QString formatEuro(const QString& importo) {
  if (importo.trimmed().isEmpty()) return QStringLiteral("0,00");
  const auto m = importoDigitato(importo);
  return m ? m->formato() : importo;
}

double valoreNumerico(const QString& testo) {
  const QString t = testo.trimmed();
  qsizetype i = 0;
  if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) ++i;
  while (i < t.size() && t[i].isDigit()) ++i;
  if (i < t.size() && t[i] == u'.') {
    ++i;
    while (i < t.size() && t[i].isDigit()) ++i;
  }
  bool ok = false;
  const double v = t.left(i).toDouble(&ok);
  return ok ? v : 0.0;
}

namespace {

// More combining marks on one letter than any language writes (Unicode's
// stream-safe limit): composing orders the marks of a letter by pairs, so
// a longer run would cost time that grows with its square.
constexpr int segniPerLettera = 30;

// How many combining marks begin and end the character's canonical
// decomposition, and whether it is made of marks only.
struct SegniCarattere {
  int inizio = 0;
  int fine = 0;
  bool soloSegni = false;
};

SegniCarattere segniCarattere(char32_t c) {
  if (QChar::decompositionTag(c) != QChar::Canonical) {
    const bool segno = QChar::combiningClass(c) != 0;
    return {int(segno), int(segno), segno};
  }
  const QList<uint> parti = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D).toUcs4();
  const auto iniziale = [](uint p) { return QChar::combiningClass(p) == 0; };
  const auto primo = std::find_if(parti.cbegin(), parti.cend(), iniziale);
  const auto ultimo = std::find_if(parti.crbegin(), parti.crend(), iniziale);
  return {int(primo - parti.cbegin()), int(ultimo - parti.crbegin()), primo == parti.cend()};
}

// Whether a character may stand in a run of marks: a mark, or one that
// decomposes into a letter and marks. ASCII and most text are neither.
bool forseSegni(char32_t c) {
  return c >= 0xC0 && (QChar::combiningClass(c) != 0 || QChar::decompositionTag(c) == QChar::Canonical);
}

// The text without the marks that follow a letter beyond the limit; the
// text itself when none is left out.
QString segniLimitati(const QString& testo) {
  const QChar* d = testo.constData();
  const qsizetype n = testo.size();
  QString tenuto;
  qsizetype daCopiare = 0;  // where the part not yet copied into tenuto starts
  int seguiti = 0;
  for (qsizetype i = 0; i < n;) {
    char32_t c = d[i].unicode();
    const qsizetype inizio = i++;
    if (d[inizio].isHighSurrogate() && i < n && d[i].isLowSurrogate()) c = QChar::surrogateToUcs4(d[inizio], d[i++]);
    const SegniCarattere s = forseSegni(c) ? segniCarattere(c) : SegniCarattere{};
    if (!s.soloSegni) {
      seguiti = s.fine;
    } else if (seguiti + s.inizio <= segniPerLettera) {
      seguiti += s.inizio;
    } else {
      tenuto += QStringView(d + daCopiare, inizio - daCopiare);
      daCopiare = i;
    }
  }
  if (daCopiare == 0) return testo;
  return tenuto += QStringView(d + daCopiare, n - daCopiare);
}

}  // namespace

QString testoComposto(const QString& testo) {
  return segniLimitati(testo).normalized(QString::NormalizationForm_C);
}

QString pulisciTesto(const QString& testo) {
  if (testo.trimmed().isEmpty()) return {};
  QString t = testoComposto(testo).trimmed();
  t.replace(u'\'', u'`').replace(u'\r', u' ').replace(u'\n', u' ');
  return t.replace(QStringLiteral("  "), QStringLiteral(" "));
}

QString testoMostrato(QString testo) { return testo.replace(u'`', u'\''); }

QString testoSalvato(QString testo) { return testoComposto(testo).replace(u'\'', u'`'); }

QString unisciParti(const QStringList& parti, const QString& separatore) {
  QStringList piene;
  for (const QString& parte : parti)
    if (const QString t = parte.trimmed(); !t.isEmpty()) piene << t;
  return piene.join(separatore);
}

QString traParentesi(const QString& testo) {
  const QString t = testo.trimmed();
  return t.isEmpty() ? QString() : QStringLiteral(" (") + t + u')';
}

QString localitaPostale(const QString& cap, const QString& citta, const QString& prov) {
  return unisciParti({cifre(cap, 5), citta, traParentesi(prov)});
}

QString modelloContiene(const QString& testo) {
  QString t = testo;
  t.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
  return u'%' + t + u'%';
}

QString normalizzaApici(QString testo) {
  testo.replace(u'`', u'\'');
  static const struct {
    const char16_t* da;
    const char16_t* a;
  } accenti[] = {{u"a'", u"à"}, {u"e'", u"è"}, {u"i'", u"ì"}, {u"o'", u"ò"}, {u"u'", u"ù"},
                 {u"A'", u"À"}, {u"E'", u"È"}, {u"I'", u"Ì"}, {u"O'", u"Ò"}, {u"U'", u"Ù"}};
  for (const auto& a : accenti) testo.replace(QString::fromUtf16(a.da), QString::fromUtf16(a.a));
  return testo.replace(u'\'', u'`');
}

QString pulisciCodice(QString testo) {
  for (QChar c : {u'/', u'-', u' ', u'.', u'*'}) testo.remove(c);
  return testo;
}

QString pulisciCampoCSV(QString testo) {
  return testo.remove(u';').remove(QStringLiteral("\n\r")).remove(QStringLiteral("\r\n"));
}

QString campoCSV(const QString& testo) {
  static const QRegularExpression speciali(QStringLiteral("[;\"\r\n]"));
  if (!testo.contains(speciali)) return testo;
  return u'"' + QString(testo).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

bool soloCifre(QStringView testo) {
  return !testo.isEmpty() && std::all_of(testo.begin(), testo.end(), cifra);
}

QString cifre(const QString& codice, int quante) {
  const QString t = codice.trimmed();
  return soloCifre(t) ? t.rightJustified(quante, u'0') : t;
}

QString soloAlfanumerici(const QString& testo) {
  QString out;
  for (QChar c : testo)
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) out += c;
  return out;
}

QString testoDaHex(const QString& testo) {
  QString out;
  for (qsizetype i = 0; i < testo.size(); i += 3) {
    bool ok = false;
    const int codice = testo.mid(i, 2).toInt(&ok, 16);
    if (ok) out += QChar(codice);
  }
  return out;
}

QString campoTesto(const QString& testo, int larghezza) {
  QString t = testoComposto(testo).trimmed();
  static const struct {
    char16_t da;
    const char* a;
  } accenti[] = {{u'à', "a'"}, {u'è', "e'"}, {u'é', "e'"}, {u'ì', "i'"}, {u'ò', "o'"}, {u'ù', "u'"}};
  for (const auto& a : accenti) t.replace(QChar(a.da), QLatin1String(a.a));
  return t.toUpper().left(larghezza).leftJustified(larghezza, u' ');
}

namespace {

std::optional<QString> campoNumerico(QString cifre, int larghezza) {
  if (cifre.size() > larghezza) return std::nullopt;
  return cifre.rightJustified(larghezza, u'0');
}

}  // namespace

std::optional<QString> campoImporto(Money importo, int larghezza) {
  return campoNumerico(formatEuro(importo).remove(u'.').replace(u',', u'.'), larghezza);
}

std::optional<QString> campoImportoCentesimi(Money importo, int larghezza) {
  return campoNumerico(formatEuro(importo).remove(u'.').remove(u','), larghezza);
}

bool emailValida(const QString& indirizzo) {
  if (indirizzo.trimmed().isEmpty()) return true;
  const QString& a = indirizzo;
  if (a.contains(u'"') || a.contains(QStringLiteral(".."))) return false;
  for (QChar c : QStringLiteral("!#$%^&*()=+{}[]|\\;:'/?>,< "))
    if (a.contains(c)) return false;
  const qsizetype chiocciola = a.indexOf(u'@');
  if (chiocciola <= 0) return false;
  const QString dominio = a.mid(chiocciola + 1);
  if (dominio.contains(u'@')) return false;
  const qsizetype punto = dominio.indexOf(u'.');
  return punto > 0 && punto != dominio.size() - 1;
}

}  // namespace brivanto
