#include "numeri_digitati.h"

#include <QList>
#include <QRegularExpression>
#include <algorithm>

#include "estratto_testo.h"
#include "funzioni_testo.h"
#include "numero_generale.h"

namespace brivanto {

namespace {

constexpr int decimaliMassimi = 4;

bool soloCentesimi(GenereNumero g) {
  return g == GenereNumero::importoAlCentesimo || g == GenereNumero::importoAlCentesimoConSegno;
}
int decimaliDi(GenereNumero g) { return soloCentesimi(g) ? 2 : decimaliMassimi; }
// "999.999.999.999,9999": beyond it an amount would no longer fit the
// ten-thousandths it is kept in.
constexpr int cifreInteriMassime = 12;

bool soloCifreOVuoto(QStringView t) { return std::all_of(t.begin(), t.end(), [](QChar c) { return cifra(c); }); }

QStringView senzaSegnoDigitato(QStringView t) {
  return !t.isEmpty() && (t.front() == u'-' || t.front() == u'+') ? t.mid(1) : t;
}

// A whole part grouped by thousands as the program writes it, or the start
// of one: a first group of one to three digits that does not begin with 0,
// then groups of three, each after a point.
bool gruppiDelleMigliaia(QStringView intera) {
  intera = senzaSegnoDigitato(intera);
  if (!intera.contains(u'.')) return false;
  const QList<QStringView> gruppi = intera.split(u'.');
  for (qsizetype g = 0; g < gruppi.size(); ++g) {
    const QStringView gruppo = gruppi[g];
    if (gruppo.isEmpty() || (g == 0 ? gruppo.size() > 3 || gruppo.front() == u'0' : gruppo.size() != 3)) return false;
    if (!soloCifreOVuoto(gruppo)) return false;
  }
  return true;
}

// The point at p of a text being typed can still separate thousands: what
// comes before it is a whole part grouped by thousands (or its first
// group), and after it come at most three digits, exactly three when a
// separator follows.
bool puntoDelleMigliaia(QStringView t, qsizetype p) {
  const QStringView prima = senzaSegnoDigitato(t.left(p));
  if (prima.isEmpty() || !(gruppiDelleMigliaia(prima) || (prima.size() <= 3 && prima.front() != u'0' && soloCifreOVuoto(prima))))
    return false;
  qsizetype fine = p + 1;
  while (fine < t.size() && cifra(t[fine])) ++fine;
  const qsizetype cifre = fine - p - 1;
  if (fine == t.size()) return cifre <= 3;
  return cifre == 3 && (t[fine] == u'.' || t[fine] == u',');
}

// The position of each decimal separator: the commas and the points that
// cannot separate thousands.
QList<qsizetype> separatoriDecimali(QStringView t) {
  QList<qsizetype> posizioni;
  for (qsizetype i = 0; i < t.size(); ++i)
    if (t[i] == u',' || (t[i] == u'.' && !puntoDelleMigliaia(t, i))) posizioni << i;
  return posizioni;
}

// Digits only, and not more than a whole part can hold.
std::optional<std::int64_t> cifreIntere(QStringView t) {
  if (t.size() > cifreInteriMassime || !soloCifreOVuoto(t)) return std::nullopt;
  std::int64_t v = 0;
  for (QChar c : t) v = v * 10 + (c.unicode() - u'0');
  return v;
}

// A whole part: plain digits, grouped by thousands, or nothing (0).
std::optional<std::int64_t> parteInteraDigitata(QStringView t) {
  if (!t.contains(u'.')) return cifreIntere(t);
  if (!gruppiDelleMigliaia(t)) return std::nullopt;
  return cifreIntere(t.toString().remove(u'.'));
}

std::optional<Money> componi(std::optional<std::int64_t> intera, QStringView decimali, int massimi) {
  if (!intera || decimali.isEmpty() || decimali.size() > massimi || !soloCifreOVuoto(decimali))
    return std::nullopt;
  std::int64_t frazione = 0;
  for (int i = 0; i < decimaliMassimi; ++i) frazione = frazione * 10 + (i < decimali.size() ? decimali[i].unicode() - u'0' : 0);
  return Money::daDecimillesimi(*intera * Money::scala + frazione);
}

std::optional<Money> inEuro(std::optional<std::int64_t> euro) {
  if (!euro) return std::nullopt;
  return Money::daEuro(*euro);
}

bool puntoDecimaleSempre(GenereNumero g) { return g == GenereNumero::quantita || g == GenereNumero::percentuale; }

// The text without its sign, and without a separator typed last ("12,",
// "1.000."); not one after a comma ("1,5," and "1,000." are no numbers).
QString corpoDigitato(QStringView testo, bool& negativo) {
  QStringView t = testo.trimmed();
  negativo = !t.isEmpty() && t.front() == u'-';
  t = senzaSegnoDigitato(t);
  if (t.size() > 1 && (t.back() == u',' || t.back() == u'.') && cifra(t[t.size() - 2]) &&
      !t.left(t.size() - 1).contains(u','))
    t.chop(1);
  return t.toString();
}

std::optional<Money> valoreSenzaSegno(GenereNumero g, const QString& t, bool conVirgola) {
  if (t.isEmpty()) return std::nullopt;
  if (conVirgola) {
    const qsizetype virgola = t.indexOf(u',');
    if (virgola < 0) return inEuro(parteInteraDigitata(t));
    if (t.indexOf(u',', virgola + 1) >= 0) return std::nullopt;
    const QStringView intera = QStringView(t).left(virgola);
    return componi(parteInteraDigitata(intera), QStringView(t).mid(virgola + 1), decimaliDi(g));
  }
  const qsizetype punto = t.lastIndexOf(u'.');
  if (punto < 0) return inEuro(cifreIntere(t));
  if (puntoDecimaleSempre(g)) {
    if (t.indexOf(u'.') != punto) return std::nullopt;
    return componi(cifreIntere(QStringView(t).left(punto)), QStringView(t).mid(punto + 1), decimaliDi(g));
  }
  if (gruppiDelleMigliaia(t)) return inEuro(parteInteraDigitata(t));
  return componi(parteInteraDigitata(QStringView(t).left(punto)), QStringView(t).mid(punto + 1), decimaliDi(g));
}

// The most decimals the text has after a decimal separator.
qsizetype decimaliDopoSeparatore(QStringView t) {
  qsizetype piu = 0;
  for (qsizetype p : separatoriDecimali(t)) {
    qsizetype fine = p + 1;
    while (fine < t.size() && cifra(t[fine])) ++fine;
    piu = std::max(piu, fine - p - 1);
  }
  return piu;
}

// The digits of the whole part: those before the first decimal separator.
qsizetype cifreDellIntero(QStringView t) {
  const QList<qsizetype> separatori = separatoriDecimali(t);
  const QStringView intero = separatori.isEmpty() ? t : t.left(separatori.first());
  return std::count_if(intero.begin(), intero.end(), [](QChar c) { return cifra(c); });
}

const Money cento = Money::daEuro(100);

// The number the text writes, its sign whatever the kind.
std::optional<Money> numeroLetto(GenereNumero genere, QStringView testo) {
  bool negativo = false;
  const bool conVirgola = testo.contains(u',');
  const auto valore = valoreSenzaSegno(genere, corpoDigitato(testo, negativo), conVirgola);
  if (!valore) return std::nullopt;
  return negativo ? -*valore : *valore;
}

// How much of a pasted text a refusal quotes: any number the program
// writes comes whole.
constexpr qsizetype caratteriCitati = 24;

// The paste's refusal that quotes the text, around the character at posizione.
QString nonUnNumero(QStringView testo, qsizetype posizione) {
  return QStringLiteral("non accetta «%1»: non è un numero.").arg(estrattoTesto(testo, posizione, caratteriCitati));
}

// More typed after it could still make the text a number ("-", ",", "1.2"
// on the way to "12.500.000,5"): a few digits, then maybe a comma and one.
bool ancoraDaFinire(GenereNumero genere, QStringView testo) {
  const QString t = testo.trimmed().toString();
  for (const char* seguito : {"0", "00", "000", ",0", "0,0", "00,0", "000,0"})
    if (numeroLetto(genere, t + QLatin1String(seguito))) return true;
  return false;
}

}  // namespace

bool conSegno(GenereNumero genere) {
  return genere == GenereNumero::importoConSegno || genere == GenereNumero::importoAlCentesimoConSegno;
}

int lunghezzaMassima(GenereNumero genere) {
  // "999.999.999.999,9999" and its sign; a rate "100,0000".
  if (genere == GenereNumero::percentuale) return 8;
  const int cifre = soloCentesimi(genere) ? 18 : 20;
  return conSegno(genere) ? cifre + 1 : cifre;
}

std::optional<Money> valoreDigitato(GenereNumero genere, QStringView testo) {
  const auto valore = numeroLetto(genere, testo);
  if (!valore || (!conSegno(genere) && *valore < Money()) || (genere == GenereNumero::percentuale && *valore > cento))
    return std::nullopt;
  return valore;
}

std::optional<Money> importoDigitato(QStringView testo) {
  return valoreDigitato(GenereNumero::importoConSegno, testo);
}

bool letturaDubbia(GenereNumero genere, QStringView testo) {
  bool negativo = false;
  return !testo.contains(u',') && gruppiDelleMigliaia(corpoDigitato(testo, negativo)) && valoreDigitato(genere, testo);
}

QString valoreLetto(GenereNumero genere, QStringView testo) {
  const auto valore = valoreDigitato(genere, testo);
  return valore ? importoGriglia(*valore) : QString();
}

QChar tastoDigitato(GenereNumero, QChar tasto, const QString& prima, const QString& dopo) {
  if (cifra(tasto) || tasto == u',' || tasto == u'-') return tasto;
  if (tasto != u'.') return {};
  // The keypad's point is the decimal comma where it can no longer separate
  // thousands and the text has no decimal separator yet; otherwise it stays
  // as typed, and a text that is then no number says so.
  const QString con = prima + tasto + dopo;
  if (puntoDelleMigliaia(con, prima.size())) return tasto;
  return separatoriDecimali(prima + u',' + dopo).size() == 1 ? QChar(u',') : tasto;
}

QString rifiutoDigitato(GenereNumero genere, QStringView testo, bool finito) {
  const QStringView t = testo.trimmed();
  if (t.isEmpty() || valoreDigitato(genere, t)) return {};
  if (t.front() == u'-' && !conSegno(genere)) return QStringLiteral("non accetta valori negativi.");
  if (const auto letto = numeroLetto(genere, t); letto && genere == GenereNumero::percentuale)
    return QStringLiteral("accetta solo una percentuale da 0 a 100.");
  if (!finito && ancoraDaFinire(genere, t)) return {};
  if (separatoriDecimali(t).size() == 1 && decimaliDopoSeparatore(t) > decimaliDi(genere))
    return soloCentesimi(genere) ? QStringLiteral("accetta al massimo due decimali.")
                                 : QStringLiteral("accetta al massimo quattro decimali.");
  if (separatoriDecimali(t).size() <= 1 && cifreDellIntero(t) > cifreInteriMassime)
    return QStringLiteral("accetta al massimo dodici cifre prima della virgola.");
  const auto estraneo = std::find_if(t.begin(), t.end(), [](QChar c) {
    return !cifra(c) && c != u',' && c != u'.' && c != u'-' && !c.isSpace();
  });
  if (estraneo != t.end())
    return QStringLiteral("non riconosce «%1» come un numero: «%2» non fa parte di un numero.")
        .arg(t.toString(), QString(*estraneo));
  return QStringLiteral("non riconosce «%1» come un numero: la virgola separa i decimali, i punti prima di essa "
                        "le migliaia.")
      .arg(t.toString());
}

TestoIncollato testoIncollato(GenereNumero genere, const QString& incollato, const QString& prima,
                              const QString& dopo) {
  const qsizetype fineCella = incollato.indexOf(QRegularExpression(QStringLiteral("[\t\r\n]")));
  const QString cella = incollato.left(fineCella).trimmed();
  if (cella.isEmpty())
    return {{}, fineCella < 0 ? QString() : QStringLiteral("accetta un solo valore, e la prima cella incollata è vuota.")};
  const QString troppoLungo = QStringLiteral("non accetta più di %1 caratteri.").arg(lunghezzaMassima(genere));
  // Longer than the field holds: no number, told before a key is judged.
  if (prima.size() + cella.size() + dopo.size() > lunghezzaMassimaCampo) return {{}, troppoLungo};
  if (cella.startsWith(u'-') && !conSegno(genere)) return {{}, QStringLiteral("non accetta valori negativi.")};
  QString fatto = prima;
  for (qsizetype i = 0; i < cella.size(); ++i) {
    const QChar tenuto = tastoDigitato(genere, cella[i], fatto, dopo);
    if (tenuto.isNull()) return {{}, nonUnNumero(cella, i)};
    fatto += tenuto;
  }
  // What the field would hold is judged whole, and named as it would read:
  // "2,5" put after the "4,00" a cell holds makes "4,002,5".
  if (const QString rifiuto = rifiutoDigitato(genere, fatto + dopo, true); !rifiuto.isEmpty())
    return {{}, rifiuto.startsWith(QLatin1String("non riconosce")) ? nonUnNumero((fatto + dopo).trimmed(), prima.size())
                                                                   : rifiuto};
  if (fatto.size() + dopo.size() > lunghezzaMassima(genere)) return {{}, troppoLungo};
  return {fatto.mid(prima.size()), {}};
}

}  // namespace brivanto
