#include "calcolo_buste.h"

#include "funzioni_testo.h"

namespace brivanto {

namespace {

// quantita × prezzo, to four decimals.

// a / b to the cent; none when b is not above 0.
std::optional<Money> quoziente(Money a, Money b) {
  if (b <= Money()) return std::nullopt;
  return alCentesimo(a.moltiplicato(Money::scala, b.decimillesimi(), metaSu));
}

}  // namespace

TipoBusta tipoBusta(int dato) {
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

std::optional<NettoBusta> calcolaNettoBusta(const VociLordo& v) {
  if (v.tipo != TipoBusta::bustaPaga && v.tipo != TipoBusta::bustaGiornaliero) return std::nullopt;
  NettoBusta n;
  n.contrDip = alCentesimo(v.lordo.moltiplicato(919, 10000, metaSu));
  n.contrAzienda = alCentesimo(v.lordo.moltiplicato(2943, 10000, metaSu));
  n.inail = alCentesimo(v.lordo.moltiplicato(4, 1000, metaSu));
  n.nettoA = v.lordo - v.irpef - v.addReg - v.addCom - n.contrDip - v.fondiDip + v.assegniFam + v.decretoTolmo;
  return n;
}

std::optional<Money> calcolaNettoGarantito(const VociSaldo& v) {
  if (v.tipo != TipoBusta::bustaGiornaliero && v.tipo != TipoBusta::giornaliero) return std::nullopt;
  Money saldo = v.nettoB - v.nettoA + prodotto(v.oreExtra, v.pagaHHextra) + prodotto(v.giorniExtra, v.pagaGG) -
                prodotto(v.orePermesso, v.pagaHH) - prodotto(v.giorniFerie, v.pagaGG) - v.acconti + v.importiExtra;
  if (v.tipo == TipoBusta::giornaliero) saldo += prodotto(v.giorni, v.pagaGG);
  return alCentesimo(saldo);
}

std::optional<PagaBusta> pagaDaNetto(TipoBusta tipo, Money nettoB, Money giorni, Money ore) {
  if (tipo == TipoBusta::bustaPaga || tipo == TipoBusta::fattura) return std::nullopt;
  const auto giornaliera = quoziente(nettoB, giorni);
  if (!giornaliera) return std::nullopt;
  const auto oraria = quoziente(*giornaliera, ore);
  if (!oraria) return std::nullopt;
  return PagaBusta{*giornaliera, *oraria};
}

int aliquotaIVA(const QString& testo) {
  const QString t = testo.trimmed();
  qsizetype n = 0;
  while (n < t.size() && t[n].isDigit()) ++n;
  return t.left(n).toInt();
}

Money calcolaFattura(Money netto, int aliquota) { return netto.moltiplicato(100 + aliquota, 100, metaSu); }

}  // namespace brivanto
