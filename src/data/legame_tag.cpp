#include "legame_tag.h"

#include <QSqlField>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

#include "colonne_tabella.h"
#include "date.h"
#include "dialetto.h"
#include "funzioni_testo.h"
#include "money.h"
#include "numeri_digitati.h"
#include "numero_generale.h"

namespace brivanto {

namespace {

constexpr int backspace = 8;
constexpr int apostrofo = '\'';
constexpr int accentoGrave = '`';

// "1234,5" -> "1234,50"; up to four decimals as stored.
QString decimaleDueCifre(Money importo) {
  QString t = numeroGenerale(importo);
  const qsizetype virgola = t.indexOf(u',');
  if (virgola < 0) return t + QStringLiteral(",00");
  return t.size() - virgola - 1 < 2 ? t + QStringLiteral("0") : t;
}

bool cifra(int c) { return c >= '0' && c <= '9'; }

bool reale(int idTipo) { return idTipo == QMetaType::Double || idTipo == QMetaType::Float; }

// Ten-thousandths from an INTEGER column; a real number (a rate, a
// quantity) rounded to four decimals, half away from zero.
Money importoDaValore(const QVariant& valore) {
  if (reale(valore.typeId())) return Money::daDecimillesimi(std::llround(valore.toDouble() * Money::scala));
  return Money::daDecimillesimi(valore.toLongLong());
}

// The value bound for a column: V and S ten-thousandths become the number
// itself when the column holds real numbers.
QVariant valorePerColonna(const QSqlDatabase& db, const QString& tabella, const QString& colonna,
                          const CampoSalvato& c) {
  if ((c.tipo != tipo::importo && c.tipo != tipo::decimale && c.tipo != tipo::quantita) || c.valore.isNull())
    return c.valore;
  if (!reale(db.record(tabella).field(colonna).metaType().id())) return c.valore;
  return double(c.valore.toLongLong()) / Money::scala;
}

std::optional<QList<QString>> colonneReali(const QSqlDatabase& db, const QString& tabella,
                                           const QList<CampoSalvato>& campi) {
  QList<QString> nomi;
  for (const CampoSalvato& c : campi) {
    const QString reale = colonnaReale(db, tabella, c.colonna);
    if (reale.isEmpty()) return std::nullopt;
    nomi << reale;
  }
  return nomi;
}

}  // namespace

bool tipo::prefissoCodice(QChar t) { return t >= u'1' && t <= u'9'; }

bool tipo::daElenco(QChar t) { return t == tipo::id || t == tipo::codice || prefissoCodice(t); }

bool tipo::daCasella(QChar t) { return t == tipo::casella || t == tipo::casellaNullaSi; }

std::optional<TagCampo> leggiTag(const QString& tag) {
  if (tag.size() < 3 || tag.mid(2).trimmed().isEmpty()) return std::nullopt;
  return TagCampo{tag[0], tag[1], tag.mid(2).trimmed()};
}

std::optional<QVariant> valoreDaTesto(QChar t, const QString& testo) {
  const QString s = testo.trimmed();
  switch (t.unicode()) {
    case tipo::data: {
      if (s.isEmpty()) return valoreData({});
      const QDate d = leggiDataDigitata(s);
      if (!d.isValid()) return std::nullopt;
      return valoreData(d);
    }
    case tipo::intero:
    case tipo::numero: {
      if (s.isEmpty()) return QVariant(0);
      bool intero = false;
      const qint64 n = s.toLongLong(&intero);
      if (intero) return QVariant(n);
      const auto d = leggiNumeroGenerale(s);
      return d ? std::optional<QVariant>(*d) : std::nullopt;
    }
    case tipo::importo:
    case tipo::decimale:
    case tipo::quantita: {
      if (s.isEmpty() || s == QStringLiteral(",")) return QVariant(qint64(0));
      const auto m = t == tipo::quantita ? valoreDigitato(GenereNumero::quantita, s) : importoDigitato(s);
      return m ? std::optional<QVariant>(m->valoreSQL()) : std::nullopt;
    }
    case tipo::percentuale: {
      if (s.isEmpty()) return QVariant(QString());
      const auto p = valoreDigitato(GenereNumero::percentuale, s);
      return p ? std::optional<QVariant>(numeroGenerale(*p)) : std::nullopt;
    }
    default:
      return QVariant(testoSalvato(s));
  }
}

QString testoDaValore(QChar t, const QVariant& valore) {
  const QString s = valore.toString().trimmed();
  switch (t.unicode()) {
    case tipo::data:
      return formatData(s);
    case tipo::intero:
    case tipo::numero: {
      bool ok = false;
      const double d = s.toDouble(&ok);
      return ok ? numeroGenerale(d) : s;
    }
    case tipo::importo:
      return formatEuro(importoDaValore(valore));
    case tipo::decimale:
    case tipo::quantita:
      return decimaleDueCifre(importoDaValore(valore));
    case tipo::percentuale: {
      // A rate stored by an earlier release ("1.250", its point the decimal
      // comma) shows as the engine reads it; one it cannot read as it is.
      if (reale(valore.typeId())) return numeroGenerale(importoDaValore(valore));
      const auto p = valoreDigitato(GenereNumero::percentuale, s);
      return p ? numeroGenerale(*p) : testoMostrato(s);
    }
    default:
      return testoMostrato(s);
  }
}

int codiceCarattere(const QString& valore) { return valore.isEmpty() ? -1 : int(valore.at(0).unicode()); }

QVariant testoDaCodice(int dato) { return dato > 0 ? QString(QChar(dato)) : QString(); }

std::optional<Istruzione> istruzioneInsert(const QSqlDatabase& db, const QString& tabella,
                                           const QList<CampoSalvato>& campi) {
  const QString t = tabellaReale(db, tabella);
  const auto nomi = colonneReali(db, t, campi);
  if (t.isEmpty() || !nomi) return std::nullopt;
  Istruzione i;
  if (campi.isEmpty()) return i;
  QStringList segnaposto;
  for (qsizetype n = 0; n < campi.size(); ++n) {
    segnaposto << QStringLiteral("?");
    i.valori << valorePerColonna(db, t, (*nomi)[n], campi[n]);
  }
  i.sql = QStringLiteral("insert into %1 (%2) values (%3)")
              .arg(t, QStringList(*nomi).join(QStringLiteral(", ")), segnaposto.join(QStringLiteral(", ")));
  return i;
}

std::optional<Istruzione> istruzioneUpdate(const QSqlDatabase& db, const QString& tabella,
                                           const QList<CampoSalvato>& campi, const QString& colonnaChiave,
                                           const QVariant& chiave) {
  const QString t = tabellaReale(db, tabella);
  const QString k = colonnaReale(db, t, colonnaChiave);
  const auto nomi = colonneReali(db, t, campi);
  if (t.isEmpty() || k.isEmpty() || !nomi) return std::nullopt;
  Istruzione i;
  if (campi.isEmpty()) return i;
  QStringList coppie;
  for (qsizetype n = 0; n < campi.size(); ++n) {
    coppie << (*nomi)[n] + QStringLiteral(" = ?");
    i.valori << valorePerColonna(db, t, (*nomi)[n], campi[n]);
  }
  i.valori << chiave;
  i.sql = QStringLiteral("update %1 set %2 where %3 = ?").arg(t, coppie.join(QStringLiteral(", ")), k);
  return i;
}

int filtraTasto(QChar t, int c, const QString& prima, const QString& dopo) {
  if (c == backspace) return c;
  switch (t.toUpper().unicode()) {
    case u'I':
      return cifra(c) || c == '-' ? c : 0;
    case u'C':
      return c == apostrofo ? accentoGrave : c;
    case u'S':
      return tastoDigitato(GenereNumero::importoConSegno, QChar(c), prima, dopo).unicode();
    case u'Q':
      return tastoDigitato(GenereNumero::quantita, QChar(c), prima, dopo).unicode();
    case u'P':
      return tastoDigitato(GenereNumero::percentuale, QChar(c), prima, dopo).unicode();
    case u'D':
      return cifra(c) || c == '/' || c == '-' ? c : 0;
    case u'T':
      return cifra(c) || c == ':' || c == '.' ? c : 0;
    case u'F':
      return cifra(c) || QStringView(u" +/-.()").contains(QChar(c)) ? c : 0;
    case u'E':
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || cifra(c) || c == '_' || c == '-' || c == '@' || c == '.'
                 ? c
                 : 0;
    default:
      return 0;
  }
}

}  // namespace brivanto
