/*
 * Assembles sentences and signature headings from fixed wording, switched by gross or net pay and
 * by one or two representatives.
 */
#include "testi_contratto.h"

#include "parti_contratto.h"

namespace brivanto {

QString fraseFiscale342(bool lordo) {
  return QStringLiteral("Gli importi erogati saranno ") +
         (lordo ? QStringLiteral("assoggettati alla disciplina fiscale") : QStringLiteral("al netto delle ritenute fiscali")) +
         QStringLiteral(" di cui agli articoli 67 e 69, DPR n. 917/86 e successive modificazioni, nonché all'art. 37, "
                        "comma 1, lettera d), L. n.  342/2000 e successive modificazioni.");
}

// Starts with a blank so it can follow a pay sentence directly; quota "10" gives "non superiore a
// 10 %", in bold, as the sign is added here.
QString fraseIncentivo(const QString& quota, bool lordo) {
  return QStringLiteral(" Tale importo sarà incrementato con cadenza mensile di un compenso di natura incentivante di "
                        "importo variabile non superiore a <b>") +
         quota + QStringLiteral(" %</b> correlato all'andamento degli incassi nel mese di riferimento. ") +
         fraseFiscale342(lordo);
}

QString committente(bool dueRappresentanti) {
  return dueRappresentanti ? QStringLiteral("I Committenti") : QStringLiteral("Il Committente");
}

// The same flag goes to the heading and to tabellaFirme, so the two agree.
QString firmeCommittente(bool dueRappresentanti) {
  return tabellaFirme(QStringLiteral("Il Collaboratore"), committente(dueRappresentanti), dueRappresentanti);
}

}  // namespace brivanto
