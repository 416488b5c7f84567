/*
 * Builds the HTML list of a receipt's paid services from its qualRic lines, working out each unit
 * price from total and quantity, and writes it to the receipt in a single update once all the
 * lines are read.
 */
#include "dettaglio_prestazioni.h"

#include <cmath>

#include "ambiente_dati.h"
#include "documento_html.h"
#include "funzioni_testo.h"
#include "numero_generale.h"

namespace brivanto {

bool salvaDettaglioPrestazioni(AmbienteDati& db, qint64 idRicevuta) {
  QuerySlot righe(db, QStringLiteral("dettaglioPrestazioni"));
  // The joins also drop a line whose qualification or discipline is not found.
  if (!righe.esegui(QStringLiteral("select qualRic.totCompenso, qualRic.qtaPrestazioni, qualifiche.descrizione as "
                                   "qualifica, discipline.descrizione as disciplina from qualRic, qualifiche, "
                                   "discipline where qualRic.idQualifica = qualifiche.id and qualRic.idDisciplina = "
                                   "discipline.id and qualRic.idRicevuta = ? and qualRic.qtaPrestazioni > 0 and "
                                   "qualRic.totCompenso > 0 order by qualRic.id"),
                    {idRicevuta}))
    return false;
  QString elenco;
  for (RisultatoSQL& rs = righe.rs(); !rs.fine(); rs.avanti()) {
    const QString disciplina = rs.testo(QStringLiteral("disciplina"));
    // Compared in lower case, so "Generica" and "GENERICA" both give way to the qualification.
    const QString nome = disciplina.toLower() == QLatin1String("generica") ? rs.testo(QStringLiteral("qualifica"))
                                                                           : disciplina;
    const Money totale = rs.importo(QStringLiteral("totCompenso"));
    const double quantita = rs.campo(QStringLiteral("qtaPrestazioni")).toDouble();
    // Computed in ten-thousandths and rounded: 100.00 over 3 is 1000000 / 3, hence 333333, or
    // 33.3333. The query admits only quantities above zero, so the division is always defined.
    const Money unitario = Money::daDecimillesimi(std::llround(double(totale.decimillesimi()) / quantita));
    elenco += QStringLiteral("<li>") + html(nome) + QStringLiteral(": ") + formatEuro(totale) +
              QStringLiteral(" € (") + formatEuro(unitario) + QStringLiteral(" € x ") + numeroGenerale(quantita) +
              QStringLiteral(")</li>");
  }
  if (elenco.trimmed().isEmpty()) return true;
  return db.strSQL3.esegui(QStringLiteral("update ricevute set SportRick = ? where id = ?"), {elenco, idRicevuta});
}

}  // namespace brivanto
