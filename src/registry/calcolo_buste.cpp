/*
 * Works out payslip, balance, daily-pay and invoice figures from the values passed in, with no
 * state between calls. Typed text becomes numbers in importoCampo, quantitaCampo and aliquotaIVA,
 * and the calculations then work on those. An empty optional means that the type has no such
 * figure or that it cannot be computed, so callers must test it before reading the value.
 */
#include "calcolo_buste.h"

#include <stdexcept>

#include "funzioni_testo.h"
#include "numeri_digitati.h"

namespace brivanto {

namespace {

// a / b to the cent; none when b is not above 0 or the result does not fit.
std::optional<Money> quoziente(Money a, Money b) {
  if (b <= Money()) return std::nullopt;
  try {
    // Multiplying by scala over b's ten-thousandths divides by b in whole numbers: 1500 / 26
    // becomes 1500 x 10000 / 260000 = 57,6923, which gives 57,69.
    return alCentesimo(a.moltiplicato(Money::scala, b.decimillesimi(), metaSu));
  } catch (const std::overflow_error&) {
    return std::nullopt;
  }
}

}  // namespace

TipoBusta tipoBusta(int dato) {
  // The range is tested before the cast, so an unknown number becomes nessuno and not an enum
  // value that the switch below has no case for.
  return dato >= 1 && dato <= 4 ? TipoBusta(dato) : TipoBusta::nessuno;
}

std::optional<AspettoBusta> aspettoBusta(TipoBusta tipo) {
  AspettoBusta a;
  switch (tipo) {
    case TipoBusta::bustaPaga:
      a.lordoFisso = a.gestione = true;
      return a;
    case TipoBusta::bustaGiornaliero:
      a.lordoFisso = a.nettoMensile = a.costoStraordinario = true;
      a.gestione = a.amministrazione = true;
      return a;
    case TipoBusta::giornaliero:
      a.pagaGiornaliera = a.costoOrario = a.costoStraordinario = true;
      a.amministrazione = true;
      return a;
    case TipoBusta::fattura:
      a.fatture = true;
      return a;
    case TipoBusta::nessuno:
      break;
  }
  return std::nullopt;
}

Money importoCampo(const QString& testo) { return Money::leggi(formatEuro(testo)).value_or(Money()); }

std::optional<Money> quantitaCampo(const QString& testo) {
  if (testo.trimmed().isEmpty()) return Money();
  return valoreDigitato(GenereNumero::quantita, testo);
}

std::optional<NettoBusta> calcolaNettoBusta(const VociLordo& v) {
  if (v.tipo != TipoBusta::bustaPaga && v.tipo != TipoBusta::bustaGiornaliero) return std::nullopt;
  NettoBusta n;
  // A gross of 1.000,00 gives 91,90, 294,30 and 4,00. Only the first enters the net, which is
  // 908,10 when the other items are 0.
  n.contrDip = alCentesimo(v.lordo.moltiplicato(919, 10000, metaSu));
  n.contrAzienda = alCentesimo(v.lordo.moltiplicato(2943, 10000, metaSu));
  n.inail = alCentesimo(v.lordo.moltiplicato(4, 1000, metaSu));
  n.nettoA = v.lordo - v.irpef - v.addReg - v.addCom - n.contrDip - v.fondiDip + v.assegniFam + v.decretoTolmo;
  return n;
}

std::optional<Money> calcolaNettoGarantito(const VociSaldo& v) {
  if (v.tipo != TipoBusta::bustaGiornaliero && v.tipo != TipoBusta::giornaliero) return std::nullopt;
  // Each pay by its quantity to the cent; none when one does not fit.
  const std::optional<Money> straordinari = prodotto(v.pagaHHextra, v.oreExtra),
                             giorniExtra = prodotto(v.pagaGG, v.giorniExtra),
                             permessi = prodotto(v.pagaHH, v.orePermesso), ferie = prodotto(v.pagaGG, v.giorniFerie),
                             giorni = v.tipo == TipoBusta::giornaliero ? prodotto(v.pagaGG, v.giorni) : Money();
  // The sum below reads all five values, so one that does not fit leaves no balance at all. For
  // type 2 giorni is simply 0.
  if (!straordinari || !giorniExtra || !permessi || !ferie || !giorni) return std::nullopt;
  // With nettoB 1.200, nettoA 1.000, two overtime hours at 10 and advances of 50, the balance is
  // 200 + 20 - 50 = 170.
  return alCentesimo(v.nettoB - v.nettoA + *straordinari + *giorniExtra - *permessi - *ferie - v.acconti +
                     v.importiExtra + *giorni);
}

std::optional<PagaBusta> pagaDaNetto(TipoBusta tipo, Money nettoB, Money giorni, Money ore) {
  if (tipo == TipoBusta::bustaPaga || tipo == TipoBusta::fattura) return std::nullopt;
  const auto giornaliera = quoziente(nettoB, giorni);
  if (!giornaliera) return std::nullopt;
  // The hourly pay starts from the daily pay already rounded: 57,69 over 8 hours gives 7,21.
  const auto oraria = quoziente(*giornaliera, ore);
  if (!oraria) return std::nullopt;
  return PagaBusta{*giornaliera, *oraria};
}

int aliquotaIVA(const QString& testo) {
  const QString t = testo.trimmed();
  qsizetype n = 0;
  while (n < t.size() && t[n].isDigit()) ++n;
  // Reading stops at the first character that is no digit, so " 22 %" gives 22. Text that does not
  // start with a digit gives 0.
  return t.left(n).toInt();
}

std::optional<Money> calcolaFattura(Money netto, int aliquota) {
  try {
    // A net of 33,33 at 22 is multiplied by 122 / 100 and gives 40,6626.
    return netto.moltiplicato(100 + aliquota, 100, metaSu);
  } catch (const std::overflow_error&) {
    return std::nullopt;
  }
}

}  // namespace brivanto
