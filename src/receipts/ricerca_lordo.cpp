#include "ricerca_lordo.h"

#include "calcolo_ritenute.h"
#include "interazione.h"

namespace brivanto {

namespace {

constexpr auto metaSu = Money::Arrotondamento::metaLontanoDaZero;

Money alCentesimo(Money m) { return m.arrotondato(2, metaSu); }

}  // namespace

Ritenute ritenuteAlCentesimo(Ritenute w) {
  for (Money* m : {&w.irpef, &w.irpef2, &w.addreg, &w.addreg2, &w.addcom, &w.addcom2, &w.imponibileTotale,
                   &w.imponibile2})
    *m = alCentesimo(*m);
  return w;
}

LordoCalcolato calcolaDaLordo(IngressoRitenute& in, Money lordo, Money trattenute) {
  in.lordo = lordo;
  Ritenute w = calcolaRitenute(in);
  Money netto = alCentesimo(lordo) - trattenute;
  for (Money m : {w.irpef, w.irpef2, w.addreg, w.addreg2, w.addcom, w.addcom2}) netto -= alCentesimo(m);
  return {lordo, std::move(w), netto};
}

std::optional<LordoCalcolato> cercaLordo(IngressoRitenute& in, Money obiettivo, Money trattenute) {
  LordoCalcolato c = calcolaDaLordo(in, obiettivo + trattenute, trattenute);
  const Money limite = (obiettivo + trattenute).moltiplicato(10, 1, metaSu);
  for (int giro = 0; giro < giriMassimiLordo && c.lordo <= limite; ++giro) {
    if (c.netto == obiettivo) return c;
    if (c.netto < obiettivo) {
      Money passo = alCentesimo((obiettivo - c.netto).moltiplicato(1, 5, Money::Arrotondamento::metaPari));
      if (passo < Money::daCentesimi(2)) passo = Money::daCentesimi(2);
      c = calcolaDaLordo(in, c.lordo + passo, trattenute);
    } else {
      c = calcolaDaLordo(in, c.lordo - Money::daCentesimi(1), trattenute);
    }
  }
  return std::nullopt;
}

bool aliquoteConfermate(Interazione& interazione, const CalcoloRitenute& calcolo, const Ritenute& w, bool opzSiCom) {
  const auto prosegui = [&interazione](const QString& testo) {
    return interazione.domanda(testo + QStringLiteral(" Verificare il corretto inserimento. Vuoi proseguire comunque?"),
                               titoloAttenzione, Icona::errore);
  };
  if (!calcolo.aliquote().aliquoteTrovate && !prosegui(QStringLiteral("Le aliquote IRPEF non sono state trovate.")))
    return false;
  if (!w.addRegTrovata && !prosegui(QStringLiteral("Le addizionali della regione ") +
                                    calcolo.residenza().nomeRegioneAdd.toUpper() +
                                    QStringLiteral(" non sono state trovate.")))
    return false;
  return !(opzSiCom && !w.addComTrovata) ||
         prosegui(QStringLiteral("Le addizionali del comune di ") + calcolo.residenza().nomeComuneAdd.toUpper() +
                  QStringLiteral(" non sono state trovate."));
}

}  // namespace brivanto
