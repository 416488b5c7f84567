/*
 * Builds the fixed-width fields of the telematic file and checks beforehand that values fit them.
 * Writers and checks share the same helpers: testoAN for texts, senzaZeriIniziali for digit texts,
 * campoImportoCentesimi for amounts, so both measure a value in the same form. A writer throws on
 * a value too wide for its field, while ControlloCampi collects a message instead. Its checks
 * return the object itself, so they can be chained, and the outcome is read at the end with
 * esito().
 */
#include "f24_campi.h"

#include <algorithm>
#include <stdexcept>

#include "cp1252.h"
#include "date.h"
#include "funzioni_testo.h"
#include "verifica_codice_fiscale.h"

namespace brivanto::f24 {

namespace {

// The throw matters because rightJustified and leftJustified return a longer text whole, which
// would make the field wider than `larghezza`.
QString allineato(const QString& testo, int larghezza, bool aDestra, QChar riempimento) {
  if (testo.size() > larghezza)
    throw std::logic_error("F24: \"" + testo.toStdString() + "\" non entra in " + std::to_string(larghezza));
  return aDestra ? testo.rightJustified(larghezza, riempimento) : testo.leftJustified(larghezza, riempimento);
}

// Blank, or digits only.
bool numerico(const QString& testo) { return testo.isEmpty() || soloCifre(testo); }

// The digits of a number without its leading zeros ("0" for zero).
QString senzaZeriIniziali(const QString& cifre) {
  // Stops before the last digit, so "007" gives "7" and "000" gives "0".
  qsizetype i = 0;
  while (i + 1 < cifre.size() && cifre[i] == u'0') ++i;
  return cifre.isEmpty() ? QStringLiteral("0") : cifre.mid(i);
}

Money nonNegativo(Money importo) { return importo < Money() ? Money() : importo; }

}  // namespace

// Composing comes first, so that a letter and its combining accent count once when the text is
// measured or cut.
QString testoAN(const QString& testo) { return testoComposto(testo).trimmed().toUpper(); }

QString campoAN(const QString& testo, int larghezza) { return allineato(testoAN(testo), larghezza, false, u' '); }

// The cut follows the capitals because they can lengthen a text ("ß" becomes "SS"). A blank left
// at the end by the cut is trimmed and padded again by campoAN.
QString campoANTagliato(const QString& testo, int larghezza) { return campoAN(testoAN(testo).left(larghezza), larghezza); }

QString campoNU(qint64 numero, int larghezza) {
  // Without this test -5 on four places would be padded to "00-5".
  if (numero < 0) throw std::logic_error("F24: numero negativo " + std::to_string(numero));
  return allineato(QString::number(numero), larghezza, true, u'0');
}

QString campoNT(const QString& testo, int larghezza) {
  const QString cifre = testo.trimmed();
  if (!numerico(cifre)) throw std::logic_error("F24: \"" + testo.toStdString() + "\" non è un numero");
  // "0012" on three places fits, since its zeros are dropped before the width is checked: "12",
  // then "012".
  return allineato(senzaZeriIniziali(cifre), larghezza, true, u'0');
}

QString campoIM(Money importo) {
  const auto campo = campoImportoCentesimi(nonNegativo(importo), larghezzaImporto);
  if (!campo) throw std::logic_error("F24: importo fuori misura " + importo.formato().toStdString());
  return *campo;
}

QString campoIT(Money importo) { return allineato(formatEuro(nonNegativo(importo)), larghezzaImporto, false, u' '); }

QString campoD8(const QDate& data) {
  return data.isNull() ? QStringLiteral("00000000") : testoDataCompatta(data);
}

// A null date formats as an empty text and so gives ten blanks, where campoD8 gives zeros.
QString campoD10(const QDate& data) { return campoAN(data.toString(QStringLiteral("dd-MM-yyyy")), 10); }

QString campoSG(Money debiti, Money crediti) {
  if (debiti == Money() && crediti == Money()) return QStringLiteral(" ");
  return debiti >= crediti ? QStringLiteral("P") : QStringLiteral("N");
}

ControlloCampi& ControlloCampi::testo(const QString& campo, const QString& valore, int larghezza) {
  const QString t = testoAN(valore);
  if (t.size() > larghezza)
    rifiuta(campo, QStringLiteral("al massimo %1 caratteri (\"%2\" ne ha %3)")
                           .arg(QString::number(larghezza), t, QString::number(t.size())));
  // Runs even after a length refusal; rifiuta keeps the earlier reason.
  return testoTagliato(campo, valore);
}

ControlloCampi& ControlloCampi::testoTagliato(const QString& campo, const QString& valore) {
  const QString t = testoAN(valore);
  if (!std::all_of(t.begin(), t.end(), inCp1252))
    rifiuta(campo, QStringLiteral("\"%1\" contiene caratteri che il file telematico non può contenere").arg(t));
  return *this;
}

ControlloCampi& ControlloCampi::codiceFiscale(const QString& campo, const QString& valore, bool facoltativo) {
  const QString t = testoAN(valore);
  // presente with false records "manca" for a required code left blank.
  if (t.isEmpty()) return facoltativo ? *this : presente(campo, false);
  if (!codiceFiscaleValido(t))
    rifiuta(campo, QStringLiteral("\"%1\" non è un codice fiscale valido (16 caratteri di una persona o 11 cifre, "
                                  "con il carattere di controllo giusto)")
                       .arg(t));
  return *this;
}

ControlloCampi& ControlloCampi::numero(const QString& campo, qint64 valore, int cifre) {
  // With `cifre` 4, 9999 passes and 10000 is refused.
  if (valore < 0 || QString::number(valore).size() > cifre)
    rifiuta(campo, QStringLiteral("%1 non è un numero di al massimo %2 cifre").arg(valore).arg(cifre));
  return *this;
}

ControlloCampi& ControlloCampi::cifre(const QString& campo, const QString& valore, int larghezza) {
  const QString t = valore.trimmed();
  // Leading zeros don't count, as in campoNT: "00123" fits three places.
  if (!numerico(t) || senzaZeriIniziali(t).size() > larghezza)
    rifiuta(campo, QStringLiteral("\"%1\" non è un numero di al massimo %2 cifre").arg(t, QString::number(larghezza)));
  return *this;
}

ControlloCampi& ControlloCampi::importo(const QString& campo, Money valore) {
  // campoIM would write a negative amount as 0, so the sign has to be refused here to be noticed.
  if (valore < Money())
    rifiuta(campo, QStringLiteral("l'importo %1 non può essere negativo").arg(valore.formato()));
  else if (!campoImportoCentesimi(valore, larghezzaImporto))
    rifiuta(campo, QStringLiteral("l'importo %1 supera il massimo del modello").arg(valore.formato()));
  return *this;
}

ControlloCampi& ControlloCampi::importoTesto(const QString& campo, Money valore) {
  // A negative net passes, because it is measured as the zero that campoIT writes.
  if (formatEuro(nonNegativo(valore)).size() > larghezzaImporto)
    rifiuta(campo, QStringLiteral("l'importo %1 supera il massimo del modello").arg(valore.formato()));
  return *this;
}

ControlloCampi& ControlloCampi::presente(const QString& campo, bool presente) {
  if (!presente) rifiuta(campo, QStringLiteral("manca"));
  return *this;
}

EsitoSemplice ControlloCampi::esito() const {
  if (motivo_.isEmpty()) return riuscito();
  return EsitoSemplice::fallito(motivo_);
}

void ControlloCampi::rifiuta(const QString& campo, const QString& perche) {
  // The first refusal stands, so the order of the chained checks decides which message the user
  // sees.
  if (!motivo_.isEmpty()) return;
  const QString nome = contesto_.isEmpty() ? campo : campo + u' ' + contesto_;
  motivo_ = QStringLiteral("Modello F24, campo \"%1\": %2.").arg(nome, perche);
}

}  // namespace brivanto::f24
