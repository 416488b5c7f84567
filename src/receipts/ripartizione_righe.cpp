#include "ripartizione_righe.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace brivanto {

namespace {

constexpr qint64 unCentesimo = 100;  // in ten-thousandths

Money centesimi(qint64 c) { return Money::daCentesimi(c); }

// unit × units (ten-thousandths of a unit), the exact product rounded once
// to the cent; an amount that does not fit is an error, as a rounding's.
Money perUnita(Money unitario, qint64 quantita) {
  if (const std::optional<Money> p = prodotto(unitario, Money::daDecimillesimi(quantita))) return *p;
  throw std::overflow_error("importo fuori intervallo");
}

// The unit amount whose product with `quantita` (ten-thousandths, not 0)
// is `obiettivo` to the cent: to the cent when one is, else the nearest to
// the ten-thousandth, whose product is within half a step of the target and
// so is the target whenever a step is below a cent (fewer than 100 units).
// Its sign is the one that pays the target: −1 × 20,00 is −20,00.
Money unitarioPer(Money obiettivo, qint64 quantita) {
  if (quantita < 0) return unitarioPer(-obiettivo, -quantita);
  const qint64 vicino = dividiArrotondando(__int128(obiettivo.decimillesimi()) * Money::scala, quantita, metaSu);
  const qint64 alCent = dividiArrotondando(vicino, unCentesimo, metaSu) * unCentesimo;
  return Money::daDecimillesimi(perUnita(Money::daDecimillesimi(alCent), quantita) == obiettivo ? alCent : vicino);
}

}  // namespace

qint64 quantitaInDecimillesimi(double quantita) { return std::llround(quantita * double(Money::scala)); }

Money prodottoAlCentesimo(Money unitario, double quantita) {
  return perUnita(unitario, quantitaInDecimillesimi(quantita));
}

QList<Money> ripartisciAlCentesimo(Money importo, const QList<qint64>& pesi) {
  QList<Money> quote(pesi.size());
  if (pesi.isEmpty()) return quote;
  const qint64 totale = std::accumulate(pesi.cbegin(), pesi.cend(), qint64(0));
  const qint64 cent = importo.centesimi(metaSu);
  if (totale == 0) {
    quote[0] = centesimi(cent);
    return quote;
  }
  // Each share's whole cents below it, and what is left of it: a fraction
  // of a cent over the total.
  QList<__int128> resti(pesi.size());
  qint64 assegnati = 0;
  for (qsizetype i = 0; i < pesi.size(); ++i) {
    const __int128 parte = __int128(cent) * pesi[i];
    __int128 intera = parte / totale, resto = parte % totale;
    if (resto != 0 && (resto < 0) != (totale < 0)) {
      --intera;
      resto += totale;
    }
    resti[i] = totale < 0 ? -resto : resto;
    quote[i] = centesimi(qint64(intera));
    assegnati += qint64(intera);
  }
  QList<qsizetype> ordine(pesi.size());
  std::iota(ordine.begin(), ordine.end(), 0);
  std::stable_sort(ordine.begin(), ordine.end(), [&](qsizetype a, qsizetype b) { return resti[a] > resti[b]; });
  // The cents left, fewer than the shares, go one each to the largest
  // fractions: every share is one of the two cents around its exact value,
  // so none changes sign.
  for (qsizetype k = 0; assegnati < cent; ++k) {
    quote[ordine[k]] += centesimi(1);
    ++assegnati;
  }
  return quote;
}

QList<Money> importoSulleRighe(Money importo, const QList<qint64>& importi) {
  if (importi.isEmpty() || std::accumulate(importi.cbegin(), importi.cend(), qint64(0)) != 0)
    return ripartisciAlCentesimo(importo, importi);
  QList<Money> quote;
  Money resto = alCentesimo(importo);
  for (const qint64 i : importi) {
    quote << alCentesimo(Money::daDecimillesimi(i));
    resto -= quote.back();
  }
  quote[0] += resto;
  return quote;
}

QuoteRitenute quoteRitenute(const Ritenute& w, const QList<Money>& lordi) {
  QList<qint64> pesi;
  for (const Money m : lordi) pesi << m.decimillesimi();
  return {ripartisciAlCentesimo(w.irpef + w.irpef2, pesi), ripartisciAlCentesimo(w.addreg + w.addreg2, pesi),
          ripartisciAlCentesimo(w.addcom + w.addcom2, pesi)};
}

QList<RigaLorda> lordoSulleRighe(Money lordo, const QList<RigaDaLordo>& righe) {
  QList<qint64> pesi;
  for (const RigaDaLordo& r : righe) pesi << r.peso;
  const QList<Money> quote = importoSulleRighe(lordo, pesi);
  QList<RigaLorda> lorde(righe.size());
  for (qsizetype i = 0; i < righe.size(); ++i) {
    RigaLorda& l = lorde[i];
    l.totale = quote[i];
    const qint64 q = quantitaInDecimillesimi(righe[i].quantita);
    l.unitario = q != 0 ? unitarioPer(l.totale - alCentesimo(righe[i].fisso), q) : righe[i].unitario;
  }
  return lorde;
}

bool basePerQuantitaDa(Money base, Money quantita, Money importo) {
  return prodotto(base, quantita) == alCentesimo(importo);
}

}  // namespace brivanto
