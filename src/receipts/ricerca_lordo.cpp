/*
 * Works out the withholding and the net of a gross amount, searches for the gross that leaves an
 * agreed net, and gathers the rates a computation did not find. calcolaDaLordo is the single step
 * that cercaLordo repeats. After a computation, aliquoteConfermate collects the gaps with
 * aliquoteMancanti and, if there are some, puts them to the user in one question.
 */
#include "ricerca_lordo.h"

#include "calcolo_ritenute.h"
#include "interazione.h"

namespace brivanto {

// Works on its own copy, so the caller's amounts keep their full precision. Fields outside this
// list pass through unchanged.
Ritenute ritenuteAlCentesimo(Ritenute w) {
  for (Money* m : {&w.irpef, &w.irpef2, &w.addreg, &w.addreg2, &w.addcom, &w.addcom2, &w.imponibileTotale,
                   &w.imponibile2})
    *m = alCentesimo(*m);
  return w;
}

// Leaves in.lordo set to this gross, so after a search it holds the last one tried. The
// withholding returned is not rounded; only the net is built from rounded parts. Rounding each
// part matters: 23,004 and 1,004 taken from 100,00 leave 76,00, while rounding their sum would
// leave 75,99.
LordoCalcolato calcolaDaLordo(IngressoRitenute& in, Money lordo, Money trattenute) {
  in.lordo = lordo;
  Ritenute w = calcolaRitenute(in);
  Money netto = alCentesimo(lordo) - trattenute;
  for (Money m : {w.irpef, w.irpef2, w.addreg, w.addreg2, w.addcom, w.addcom2}) netto -= alCentesimo(m);
  return {lordo, std::move(w), netto};
}

std::optional<LordoCalcolato> cercaLordo(IngressoRitenute& in, Money obiettivo, Money trattenute) {
  LordoCalcolato c = calcolaDaLordo(in, obiettivo + trattenute, trattenute);
  // The bound counts the deductions too: 278,00 net with 20,00 of deductions stops the search
  // above 2.980,00. A negative sum puts the bound below the starting gross, so no round runs and
  // the result is none.
  const Money limite = (obiettivo + trattenute).moltiplicato(10, 1, metaSu);
  for (int giro = 0; giro < giriMassimiLordo && c.lordo <= limite; ++giro) {
    // With a flat 20 % and 80,00 agreed, the search tries 80,00 (net 64,00), then 96,00 (net
    // 76,80), then 99,20, and closes in on 100,00.
    if (c.netto == obiettivo) return c;
    // The net of a gross G is G less the deductions less the withholding of
    // G, which never falls as G grows: every gross below this one plus what
    // its net lacks leaves less than the net agreed, and that gross is the
    // next to try.
    c = calcolaDaLordo(in, c.lordo + (obiettivo - c.netto), trattenute);
  }
  return std::nullopt;
}

// Goes through oltre, so names already held are not added twice.
void AliquoteMancanti::aggiungi(const AliquoteMancanti& altre) {
  const AliquoteMancanti nuove = oltre(altre);
  anniIRPEF << nuove.anniIRPEF;
  regioni << nuove.regioni;
  comuni << nuove.comuni;
  personali << nuove.personali;
}

// Also drops repeats inside `altre`: with LAZIO held, a list of LAZIO, UMBRIA, UMBRIA gives UMBRIA
// once.
AliquoteMancanti AliquoteMancanti::oltre(const AliquoteMancanti& altre) const {
  AliquoteMancanti nuove;
  for (int anno : altre.anniIRPEF)
    if (!anniIRPEF.contains(anno) && !nuove.anniIRPEF.contains(anno)) nuove.anniIRPEF << anno;
  for (const QString& r : altre.regioni)
    if (!regioni.contains(r) && !nuove.regioni.contains(r)) nuove.regioni << r;
  for (const QString& c : altre.comuni)
    if (!comuni.contains(c) && !nuove.comuni.contains(c)) nuove.comuni << c;
  for (const QString& p : altre.personali)
    if (!personali.contains(p) && !nuove.personali.contains(p)) nuove.personali << p;
  return nuove;
}

// `calcolo` must be the one that produced `w`, as its rates and residence are read next to the
// flags of `w`. Place names are trimmed and put in capitals so that the same place written
// differently compares equal in oltre.
AliquoteMancanti aliquoteMancanti(const CalcoloRitenute& calcolo, const Ritenute& w, int anno, bool opzSiCom) {
  // A collaborator without a residence is named as such.
  const auto luogo = [](const QString& nome) {
    return nome.trimmed().isEmpty() ? QStringLiteral("(residenza non indicata)") : nome.trimmed().toUpper();
  };
  AliquoteMancanti m;
  if (!calcolo.aliquote().aliquoteTrovate) m.anniIRPEF << anno;
  if (!w.addRegTrovata) m.regioni << luogo(calcolo.residenza().nomeRegioneAdd);
  if (opzSiCom && !w.addComTrovata) m.comuni << luogo(calcolo.residenza().nomeComuneAdd);
  if (!calcolo.aliquoteIlleggibili().isEmpty()) m.personali << calcolo.aliquoteIlleggibili();
  return m;
}

// The IRPEF line uses the years collected in `m`, the surcharge lines use `anno`. Each kind with
// gaps gets its own line.
QString domandaAliquoteMancanti(const AliquoteMancanti& m, int anno) {
  QStringList righe;
  if (!m.anniIRPEF.isEmpty()) {
    QStringList anni;
    for (int a : m.anniIRPEF) anni << QString::number(a);
    righe << QStringLiteral("Le aliquote IRPEF del %1 non sono state trovate.").arg(anni.join(QStringLiteral(", ")));
  }
  if (!m.regioni.isEmpty())
    righe << QStringLiteral("Le addizionali regionali del %1 non sono state trovate per: %2.")
                 .arg(anno)
                 .arg(m.regioni.join(QStringLiteral(", ")));
  if (!m.comuni.isEmpty())
    righe << QStringLiteral("Le addizionali comunali del %1 non sono state trovate per: %2.")
                 .arg(anno)
                 .arg(m.comuni.join(QStringLiteral(", ")));
  if (!m.personali.isEmpty())
    righe << QStringLiteral("Le aliquote personali di %1 non sono percentuali da 0 a 100: al loro posto valgono "
                            "quelle delle tabelle. Correggerle nella scheda del collaboratore.")
                 .arg(m.personali.join(QStringLiteral(", ")));
  return righe.join(QStringLiteral("\r\n")) +
         QStringLiteral("\r\n\r\nVerificare il corretto inserimento. Vuoi proseguire comunque?");
}

// With no gaps the user is not asked and the answer is true.
bool aliquoteConfermate(Interazione& interazione, const CalcoloRitenute& calcolo, const Ritenute& w, int anno,
                        bool opzSiCom) {
  const AliquoteMancanti m = aliquoteMancanti(calcolo, w, anno, opzSiCom);
  return m.vuote() || interazione.domanda(domandaAliquoteMancanti(m, anno), titoloAttenzione, Icona::errore, true);
}

}  // namespace brivanto
