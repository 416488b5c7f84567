/*
 * Fills the lists and combos of the forms from the database. Each filler wraps its query in a
 * lambda and hands it to riempi, which runs it, shows the result through mostraElenco and returns
 * its ok flag. regioneScelta builds on them to reset the lists that depend on a region.
 */
#include "riempitori.h"

#include <QSignalBlocker>
#include <QWidget>

#include "vista_elenco.h"

namespace brivanto {

namespace {

// The lambdas may capture the caller's arguments by reference because leggi is called here, before
// the filler returns, and is not kept.
template <class Lettura>
bool riempi(QWidget* lista, Lettura leggi) {
  // The query runs before the widget is touched, so the old entries stay until the new ones are
  // ready.
  const Elenco e = leggi();
  // Lasts to the end of the function, so it covers the clearing, the adding and the selecting in
  // mostraElenco. It then restores the earlier state, so a list its caller had already blocked
  // stays blocked.
  const QSignalBlocker blocco(lista);
  mostraElenco(lista, e);
  return e.ok;
}

}  // namespace

bool caricaCombo(AmbienteDati& db, QWidget* lista, int id, const QString& tabella, const QString& opzioneVuota,
                 const QString& colonnaChiave, const QString& colonnaTesto, const QString& colonnaTesto2,
                 const Filtro& filtro) {
  return riempi(lista, [&] {
    return elencoCombo(db, id, tabella, opzioneVuota, colonnaChiave, colonnaTesto, colonnaTesto2, filtro);
  });
}

bool caricaProvince(AmbienteDati& db, QWidget* combo, qint64 idRegione) {
  return riempi(combo, [&] { return elencoProvince(db, idRegione); });
}

bool caricaComuni(AmbienteDati& db, QWidget* combo, qint64 idProvincia) {
  return riempi(combo, [&] { return elencoComuni(db, idProvincia); });
}

void regioneScelta(AmbienteDati& db, QWidget* regioni, QWidget* province, QWidget* etichettaProvince,
                   QWidget* comuni, QWidget* etichettaComuni) {
  // With no region selected idSelezionato gives -1, which goes to the query as the region's id.
  caricaProvince(db, province, idSelezionato(regioni));
  // Must follow the filling, which makes a selection of its own. The block in riempi has ended by
  // now, so a handler of the province list can run here if the index changes.
  selezionaIndice(province, -1);
  province->setEnabled(true);
  etichettaProvince->setEnabled(true);
  // Called directly and not through riempi, so the signals of the comune list are not blocked by
  // this function while it is emptied.
  mostraElenco(comuni, {});
  comuni->setEnabled(false);
  etichettaComuni->setEnabled(false);
}

bool caricaQualifiche(AmbienteDati& db, QWidget* combo, qint64 idTipoContratto) {
  return riempi(combo, [&] { return elencoQualifiche(db, idTipoContratto); });
}

bool caricaQualificheContratto(AmbienteDati& db, QWidget* combo, qint64 idTipoContratto, bool soloStandard,
                               bool contrattoNuovo, bool opzQualifica4) {
  return riempi(combo, [&] {
    return elencoQualificheContratto(db, idTipoContratto, soloStandard, contrattoNuovo, opzQualifica4);
  });
}

bool caricaModelliContratto(AmbienteDati& db, QWidget* combo, qint64 idTipoContratto, bool conVuoto) {
  return riempi(combo, [&] { return elencoModelliContratto(db, idTipoContratto, conVuoto); });
}

bool caricaPeriodiRif(AmbienteDati& db, QWidget* lista) {
  return riempi(lista, [&] { return elencoPeriodiRif(db); });
}

bool caricaCentriSenzaProfilo(AmbienteDati& db, QWidget* lista, const QString& centriAuth, const QDate& oggi,
                              qint64 idProfiloEscluso) {
  return riempi(lista, [&] { return elencoCentriSenzaProfilo(db, centriAuth, oggi, idProfiloEscluso); });
}

}  // namespace brivanto
