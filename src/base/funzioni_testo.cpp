#include "funzioni_testo.h"
#include "nominativo.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/utf16.h>

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <iterator>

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
// stream-safe limit): a normalizer orders the marks of a letter by
// insertion, so a longer run would cost time that grows with its square.
constexpr int segniPerLettera = 30;

// Below U+0300 there is no combining mark nor a character that begins with
// one: such text is composed already, and a boundary of composition comes
// before each of its characters.
constexpr char16_t primoSegno = 0x300;

// The normalizer is handed pieces of about this many code units, cut at a
// boundary of composition, so that its lengths stay in ICU's range and its
// buffers small.
constexpr qsizetype unitaPerPezzo = qsizetype(1) << 20;

// ICU's normalizers. Their data come with the library, which Qt links too:
// they are missing only from a broken installation.
const UNormalizer2* normalizzatore(const UNormalizer2* (*istanza)(UErrorCode*)) {
  UErrorCode errore = U_ZERO_ERROR;
  const UNormalizer2* n = istanza(&errore);
  if (U_FAILURE(errore)) qFatal("Dati Unicode di ICU non disponibili: %s", u_errorName(errore));
  return n;
}

const UNormalizer2* nfc() {
  static const UNormalizer2* const n = normalizzatore(unorm2_getNFCInstance);
  return n;
}

const UNormalizer2* nfd() {
  static const UNormalizer2* const n = normalizzatore(unorm2_getNFDInstance);
  return n;
}

// How many combining marks begin and end the character's canonical
// decomposition, and whether it is made of marks only.
struct SegniCarattere {
  int inizio = 0;
  int fine = 0;
  bool soloSegni = false;
};

SegniCarattere segniCarattere(UChar32 c) {
  UChar parti[32];  // longer than any decomposition ICU holds
  UErrorCode errore = U_ZERO_ERROR;
  const int32_t unita = unorm2_getDecomposition(nfd(), c, parti, 32, &errore);
  if (unita < 0 || U_FAILURE(errore)) {
    const bool segno = u_getCombiningClass(c) != 0;
    return {int(segno), int(segno), segno};
  }
  UChar32 punti[32];
  int quanti = 0;
  for (int32_t i = 0; i < unita; ++quanti) U16_NEXT(parti, i, unita, punti[quanti]);
  const auto iniziale = [](UChar32 p) { return u_getCombiningClass(p) == 0; };
  const auto primo = std::find_if(punti, punti + quanti, iniziale);
  const auto ultimo = std::find_if(std::reverse_iterator(punti + quanti), std::reverse_iterator(punti), iniziale);
  return {int(primo - punti), int(ultimo - std::reverse_iterator(punti + quanti)), primo == punti + quanti};
}

// The text without the marks that follow a letter beyond the limit; the
// text itself when none is left out. `da` is the first code unit from
// U+0300 on. A text holds few different characters: each is decomposed
// once, and a letter below U+0300 only when a mark follows it.
QString segniLimitati(const QString& testo, qsizetype da) {
  struct Visto {
    UChar32 c = -1;
    SegniCarattere segni;
  };
  std::array<Visto, 256> visti{};
  const auto segni = [&visti](UChar32 c) {
    Visto& v = visti[c & 0xFF];
    if (v.c != c) v = {c, segniCarattere(c)};
    return v.segni;
  };
  const char16_t* d = QStringView(testo).utf16();
  const qsizetype n = testo.size();
  QString tenuto;
  qsizetype daCopiare = 0;                   // where the part not yet copied into tenuto starts
  qsizetype lettera = da > 0 ? da - 1 : -1;  // a letter whose own marks are not counted yet
  int seguiti = 0;                           // the marks on the last letter so far
  for (qsizetype i = da; i < n;) {
    const qsizetype inizio = i;
    UChar32 c;
    U16_NEXT(d, i, n, c);
    if (c < primoSegno) {
      lettera = inizio;
      continue;
    }
    const SegniCarattere s = segni(c);
    if (!s.soloSegni) {
      seguiti = s.fine;
      lettera = -1;
      continue;
    }
    if (lettera >= 0) {
      seguiti = segni(d[lettera]).fine;
      lettera = -1;
    }
    if (seguiti + s.inizio <= segniPerLettera) {
      seguiti += s.inizio;
    } else {
      tenuto += QStringView(d + daCopiare, inizio - daCopiare);
      daCopiare = i;
    }
  }
  if (daCopiare == 0) return testo;
  return tenuto += QStringView(d + daCopiare, n - daCopiare);
}

// Where the piece that starts at `da` ends: at the first boundary of
// composition after unitaPerPezzo code units, or the end of the text. Only
// a text made to defeat composition has no boundary in as many units again,
// and is cut there anyway: two halves composed apart lose no character.
qsizetype finePezzo(QStringView testo, qsizetype da) {
  const qsizetype n = testo.size();
  if (n - da <= unitaPerPezzo) return n;
  const char16_t* d = testo.utf16();
  // A cut never falls between the two halves of a surrogate pair.
  const auto punto = [d, n](qsizetype i) {
    return i < n && QChar::isLowSurrogate(d[i]) && QChar::isHighSurrogate(d[i - 1]) ? i + 1 : i;
  };
  const qsizetype oltre = punto(std::min(n, da + 2 * unitaPerPezzo));
  for (qsizetype i = punto(da + unitaPerPezzo); i < oltre;) {
    const qsizetype inizio = i;
    UChar32 c;
    U16_NEXT(d, i, n, c);
    if (c < primoSegno || unorm2_hasBoundaryBefore(nfc(), c)) return inizio;
  }
  return oltre;
}

// The piece composed, appended to `composto`.
void aggiungiComposto(QString& composto, QStringView pezzo) {
  const qsizetype gia = composto.size();
  int32_t spazio = int32_t(pezzo.size());
  for (;;) {
    composto.resize(gia + spazio);
    UErrorCode errore = U_ZERO_ERROR;
    const int32_t unita = unorm2_normalize(nfc(), pezzo.utf16(), int32_t(pezzo.size()),
                                           reinterpret_cast<char16_t*>(composto.data() + gia), spazio, &errore);
    if (errore == U_BUFFER_OVERFLOW_ERROR) {
      spazio = unita;
      continue;
    }
    if (U_FAILURE(errore)) qFatal("Composizione del testo non riuscita: %s", u_errorName(errore));
    composto.resize(gia + unita);
    return;
  }
}

// Where the first code unit from U+0300 on is; the length when there is
// none. Blocks of units are read at a time, so ordinary text costs no more
// than reading it.
qsizetype primaDaComporre(QStringView testo) {
  constexpr qsizetype blocco = 32;
  const char16_t* d = testo.utf16();
  const qsizetype n = testo.size();
  qsizetype i = 0;
  for (; i + blocco <= n; i += blocco) {
    char16_t massima = 0;
    for (qsizetype j = 0; j < blocco; ++j) massima = std::max(massima, d[i + j]);
    if (massima >= primoSegno) break;
  }
  return std::find_if(d + i, d + n, [](char16_t u) { return u >= primoSegno; }) - d;
}

}  // namespace

QString testoComposto(const QString& testo) {
  const qsizetype da = primaDaComporre(testo);
  if (da == testo.size()) return testo;
  const QString limitato = segniLimitati(testo, da);
  // Composition may begin at the letter before the first mark: what comes
  // before it stays as it is, and so does each piece ICU finds composed.
  QString composto;
  bool cambiato = false;
  for (qsizetype inizio = da > 0 ? da - 1 : 0; inizio < limitato.size();) {
    const QStringView pezzo = QStringView(limitato).sliced(inizio, finePezzo(limitato, inizio) - inizio);
    UErrorCode errore = U_ZERO_ERROR;
    const qsizetype pronto = unorm2_spanQuickCheckYes(nfc(), pezzo.utf16(), int32_t(pezzo.size()), &errore);
    if (pronto < pezzo.size() && !cambiato) {
      composto.reserve(limitato.size());
      composto += QStringView(limitato).first(inizio);
      cambiato = true;
    }
    if (cambiato) {
      composto += pezzo.first(pronto);
      if (pronto < pezzo.size()) aggiungiComposto(composto, pezzo.sliced(pronto));
    }
    inizio += pezzo.size();
  }
  return cambiato ? composto : limitato;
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
