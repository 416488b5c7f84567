/*
 * Splits a gross amount into an exempt part, a first and a second bracket, by comparing the year's
 * earlier total, alone and with this payment, with the two thresholds. calcolaRitenute works out
 * IRPEF directly and sends each taxed bracket through Calcolo::addizionali to calcolaAddizionale,
 * which picks one of three methods. The results gather in a Ritenute as numbers, and testi turns
 * the entries into text on request.
 */
#include "motore_ritenute.h"

#include <QStringList>

#include "numero_generale.h"
#include "parametri_annuali.h"

namespace brivanto {

namespace {

using Tipo = TipoAddizionale;

QString valuta(Money m) { return m.formato(); }

using Genere = VoceAddizionale::Genere;

// Fixed rates of the early years in installations that used them,
// on the taxable part only: the exempt part of the gross pays no surcharge,
// as it pays no IRPEF.
EsitoAddizionale addizionaleFissa(const ParametriAddizionale& p) {
  EsitoAddizionale e;
  e.aliquota = p.tipo == Tipo::regionale ? Aliquota::daDecimillesimi(12300) : Aliquota::daDecimillesimi(9000);
  const Money base = p.imponibile - p.esente;
  e.importo = e.aliquota.di(base);
  e.trovata = true;
  e.dettaglio.voci.append({Genere::fissa, e.aliquota, e.importo, base, {}});
  return e;
}

EsitoAddizionale addizionalePersonale(const ParametriAddizionale& p, Aliquota aliquota) {
  const Money s1 = p.soglie.sogliaEsenzione, s2 = p.soglie.sogliaMassima;
  // In the first bracket imponibile still contains the exempt part, which is taken out here. With
  // thresholds 10.000 and 30.658,28, 8.000 already paid and 5.000 gross, the base is 3.000; with
  // 25.000 gross it is 30.658,28 - 8.000 - 2.000 = 20.658,28. A payment that starts above the
  // exemption and stays in the bracket is taxed whole.
  Money base = p.imponibile;
  if (p.fascia == 1) {
    if (p.totale + p.extra + p.lordo > s2)
      base = s2 - p.totale - p.extra - p.esente;
    else if (p.totale + p.extra <= s1)
      base = p.totale + p.extra + p.lordo - s1;
  }
  EsitoAddizionale e;
  e.importo = aliquota.di(base);
  e.aliquota = aliquota;
  e.trovata = true;
  e.dettaglio.voci.append({Genere::personale, aliquota, e.importo, base, {}});
  return e;
}

// Walks the bands from the lower edge, placing this compensation's taxable
// part band by band. Municipal surcharges whose exemption was just crossed
// first recover the surcharge spared on the earlier compensations.
EsitoAddizionale addizionaleAFasce(const ParametriAddizionale& p, const DatiAddizionale& dati) {
  const bool comunale = p.tipo == Tipo::comunale;
  const Money s1 = p.soglie.sogliaEsenzione;
  const Money m = dati.esenzione;
  // Measured on totaleAnno and not on totale, which in the second bracket of a split payment
  // already includes this payment's first part.
  const Money precedenti = p.totaleAnno + p.extra;
  EsitoAddizionale e;
  e.trovata = true;
  // Reaching the exemption exactly still owes nothing: 9.000 before and 3.000 now fit an exemption
  // of 12.000.
  if (comunale && m > Money() && m >= precedenti + p.lordo) {
    e.dettaglio.voci.append({Genere::dentroEsenzione, {}, {}, {}, {}});
    return e;
  }
  Money limite = p.totale + p.extra;
  if (p.fascia == 2 && limite == Money()) limite = p.soglie.sogliaMassima;
  Money restante = p.imponibile;
  // If the earlier payments had already passed the exemption, the recovery fell to the payment
  // that crossed it and must not be repeated.
  bool conguaglio = comunale && p.recuperaEsenzione && m >= precedenti;
  bool primaFascia = true;
  for (qsizetype i = 0; i < dati.fasce.size(); ++i) {
    const Fascia& f = dati.fasce[i];
    const bool applicata = limite < f.massimo;
    // The spared surcharge is recovered once, at the rate of the band where
    // this compensation starts (or of the last band visited when none
    // applies: the last row, or the first when there is nothing to place).
    if (conguaglio && (applicata || i + 1 == dati.fasce.size() || restante <= Money())) {
      conguaglio = false;
      // Only what exceeded the yearly threshold is recovered, and no more than this payer's own
      // total. With a threshold of 10.000, an exemption of 12.000 and 11.500 paid before, d is
      // 1.500.
      const Money d = qMin(p.totaleAnno, precedenti - s1);
      if (d > Money()) {
        const Money importo = f.aliquota.di(d);
        e.importo += importo;
        e.dettaglio.voci.append({Genere::conguaglio, f.aliquota, importo, d, m});
      }
    }
    if (applicata) {
      // The first band applied offers only the room above the starting point, later ones their
      // full width, so the bands must come in ascending order. Starting at 8.000 with 10.000 to
      // place, a band up to 15.000 takes 7.000 and the next one 3.000.
      const Money ampiezza = primaFascia ? f.massimo - limite : f.massimo - f.minimo;
      Money parte = restante >= ampiezza ? ampiezza : restante;
      restante -= parte;
      // Taken off after restante is reduced, because the exempt part still fills room in the band
      // though it pays nothing: of the 7.000 above, 2.000 exempt leave 5.000 taxed.
      if (primaFascia && p.fascia == 1) parte -= p.esente;
      const Money importo = f.aliquota.di(parte);
      e.importo += importo;
      e.dettaglio.voci.append({Genere::fascia, f.aliquota, importo, parte, {}});
      primaFascia = false;
    }
    if (restante <= Money()) break;
  }
  return e;
}

}  // namespace

Soglie impostaSoglie(int anno) {
  const ParametriAnnuali& p = parametriAnnuali(anno);
  return {p.sogliaEsenzione, p.sogliaMassima};
}

// Fixed rates win over a personal rate, and a personal rate, even 0, wins over the bands. When no
// case applies the amount is zero and trovata stays false.
EsitoAddizionale calcolaAddizionale(const ParametriAddizionale& p, const DatiAddizionale& dati) {
  EsitoAddizionale e;
  if (p.opzAddFisse && parametriAnnuali(p.anno).addizionaliFisse)
    e = addizionaleFissa(p);
  else if (dati.collaboratore && dati.personale)
    e = addizionalePersonale(p, *dati.personale);
  else if (dati.collaboratore && !dati.fasce.isEmpty())
    e = addizionaleAFasce(p, dati);
  // Set last, since each branch replaces the whole of e.
  e.dettaglio.tipo = p.tipo;
  return e;
}

TestiAddizionale DettaglioAddizionale::testi() const {
  // Texts read from a stored receipt win over the entries.
  if (letti) return *letti;
  const bool regionale = tipo == Tipo::regionale;
  TestiAddizionale t;
  for (const VoceAddizionale& v : voci) {
    switch (v.genere) {
      // This entry and dentroEsenzione are the only one in their detail, so they return the
      // complete texts at once.
      case Genere::fissa:
        return {regionale ? QStringLiteral("1.23%") : QStringLiteral("0.90%"), valuta(v.importo), valuta(v.imponibile)};
      case Genere::dentroEsenzione:
        return {QStringLiteral("0%;"), QStringLiteral("0,00;"), QStringLiteral("0,00;")};
      case Genere::personale:
        t.aliquote += v.aliquota.testo() + QStringLiteral("%;");
        t.importi += valuta(v.importo) + u';';
        break;
      case Genere::conguaglio:
        t.aliquote += v.aliquota.testo() + QStringLiteral("%;");
        t.importi += valuta(v.importo) + QStringLiteral(" (Conguaglio prec. esenzione a € ") + v.esenzione.formato() +
                     QStringLiteral(");");
        break;
      case Genere::fascia:
        t.aliquote += v.aliquota.testo() + QStringLiteral("%;");
        t.importi += valuta(v.importo) + u';';
        break;
    }
    // Added for each entry that reaches here, so the three texts keep the same number of items in
    // the same order.
    t.imponibili += valuta(v.imponibile) + u';';
  }
  return t;
}

namespace {

struct Calcolo {
  const IngressoRitenute& in;
  Ritenute r;

  // One surcharge of each kind for a bracket, stored where the receipt keeps it.
  void addizionali(int fascia, Money totale, Money imponibile, Money esente, bool recupera, Money& reg, Money& com) {
    ParametriAddizionale p{Tipo::regionale, fascia,    totale,  in.extra,       imponibile, in.lordo,
                           esente,          in.soglie, in.anno, in.opzAddFisse, in.totale,  recupera};
    const EsitoAddizionale er = calcolaAddizionale(p, in.regionale);
    // Amounts and details are kept per bracket, but the found flag and the rate are single: in a
    // split payment the second bracket's call overwrites them.
    reg = er.importo;
    r.addRegTrovata = er.trovata;
    r.aliquotaAddReg = er.aliquota;
    r.dettaglioReg[fascia - 1] = er.dettaglio;
    if (!in.opzSiCom) return;
    p.tipo = Tipo::comunale;
    const EsitoAddizionale ec = calcolaAddizionale(p, in.comunale);
    com = ec.importo;
    r.addComTrovata = ec.trovata;
    r.aliquotaAddCom = ec.aliquota;
    r.dettaglioCom[fascia - 1] = ec.dettaglio;
  }
};

}  // namespace

Ritenute calcolaRitenute(const IngressoRitenute& in) {
  Calcolo c{in, {}};
  Ritenute& r = c.r;
  // Without the municipal surcharge there is nothing to find.
  r.addComTrovata = !in.opzSiCom;
  const Money t = in.totale, e = in.extra, l = in.lordo;
  const Money s1 = in.soglie.sogliaEsenzione, s2 = in.soglie.sogliaMassima;
  const Money n = t + e + l;
  // With a threshold of 10.000 and 8.000 already received, 2,000 of this payment is exempt. It can
  // exceed the gross, but only in the last branch, which does not use it.
  const Money esente = t + e < s1 ? s1 - t - e : Money();
  if (t + e > s2) {
    r.imponibile2 = l;
    r.imponibileTotale = l;
    r.irpef2 = in.irpef2.di(l);
    c.addizionali(2, t, l, Money(), true, r.addreg2, r.addcom2);
  } else if (n > s2) {
    // With 8.000 before, 25.000 gross and a limit of 30.658,28, p1 is 22.658,28 and the second
    // bracket gets 2.341,72.
    const Money p1 = s2 - t - e;
    r.imponibile2 = n - s2;
    r.imponibileTotale = p1 - esente + r.imponibile2;
    r.irpef = in.irpef.di(p1 - esente);
    r.irpef2 = in.irpef2.di(r.imponibile2);
    // The spared municipal surcharge is recovered once, in the bracket
    // where this payment starts.
    const bool primaVuota = p1 == Money();
    c.addizionali(1, t, p1, esente, !primaVuota, r.addreg, r.addcom);
    // Adding p1 makes the lower edge, extra included, equal to the upper threshold.
    c.addizionali(2, t + p1, r.imponibile2, Money(), primaVuota, r.addreg2, r.addcom2);
  } else if (n > s1) {
    r.imponibileTotale = l - esente;
    r.irpef = in.irpef.di(r.imponibileTotale);
    // The surcharges receive the whole gross with the exempt part apart, because the bands are
    // placed from where the payment starts.
    c.addizionali(1, t, l, esente, true, r.addreg, r.addcom);
  } else {
    // Nothing is due below the threshold, so no rate is reported as not found.
    r.addRegTrovata = true;
    r.addComTrovata = true;
  }
  return r;
}

// The amounts carry no labels: their position in this list alone tells them apart.
QString Ritenute::testo() const {
  QStringList voci;
  for (Money m : {irpef, irpef2, addreg, addreg2, addcom, addcom2, imponibileTotale, imponibile2}) voci << numeroGenerale(m);
  return voci.join(u'-');
}

}  // namespace brivanto
