#include "riempitori.h"

#include <QSignalBlocker>
#include <QWidget>

#include "sessione.h"
#include "vista_elenco.h"

namespace brivanto {

namespace {

template <class Lettura>
bool riempi(Sessione& s, QWidget* lista, Lettura leggi) {
  s.inCaricamento = true;
  const Elenco e = leggi();
  const QSignalBlocker blocco(lista);
  mostraElenco(lista, e);
  s.inCaricamento = false;
  return e.ok;
}

}  // namespace

bool caricaCombo(Sessione& s, AmbienteDati& db, QWidget* lista, int id, const QString& tabella, const QString& opzioneVuota,
                 const QString& colonnaChiave, const QString& colonnaTesto, const QString& colonnaTesto2,
                 const Filtro& filtro) {
  return riempi(s, lista, [&] {
    return elencoCombo(db, id, tabella, opzioneVuota, colonnaChiave, colonnaTesto, colonnaTesto2, filtro);
  });
}

bool caricaProvince(Sessione& s, AmbienteDati& db, QWidget* combo, qint64 idRegione) {
  if (s.inCaricamento) return true;
  return riempi(s, combo, [&] { return elencoProvince(db, idRegione); });
}

bool caricaComuni(Sessione& s, AmbienteDati& db, QWidget* combo, qint64 idProvincia) {
  if (s.inCaricamento) return true;
  return riempi(s, combo, [&] { return elencoComuni(db, idProvincia); });
}

void regioneScelta(Sessione& s, AmbienteDati& db, QWidget* regioni, QWidget* province, QWidget* etichettaProvince,
                   QWidget* comuni, QWidget* etichettaComuni) {
  caricaProvince(s, db, province, idSelezionato(regioni));
  selezionaIndice(province, -1);
  province->setEnabled(true);
  etichettaProvince->setEnabled(true);
  mostraElenco(comuni, {});
  comuni->setEnabled(false);
  etichettaComuni->setEnabled(false);
}

bool caricaQualifiche(Sessione& s, AmbienteDati& db, QWidget* combo, qint64 idTipoContratto) {
  return riempi(s, combo, [&] { return elencoQualifiche(db, idTipoContratto); });
}

bool caricaQualificheContratto(Sessione& s, AmbienteDati& db, QWidget* combo, qint64 idTipoContratto, bool soloStandard,
                               bool contrattoNuovo, bool opzQualifica4) {
  return riempi(s, combo, [&] {
    return elencoQualificheContratto(db, idTipoContratto, soloStandard, contrattoNuovo, opzQualifica4);
  });
}

bool caricaModelliContratto(Sessione& s, AmbienteDati& db, QWidget* combo, qint64 idTipoContratto, bool conVuoto) {
  return riempi(s, combo, [&] { return elencoModelliContratto(db, idTipoContratto, conVuoto); });
}

bool caricaPeriodiRif(Sessione& s, AmbienteDati& db, QWidget* lista) {
  return riempi(s, lista, [&] { return elencoPeriodiRif(db); });
}

bool caricaCentriSenzaProfilo(Sessione& s, AmbienteDati& db, QWidget* lista, const QString& centriAuth, const QDate& oggi,
                              qint64 idProfiloEscluso) {
  return riempi(s, lista, [&] { return elencoCentriSenzaProfilo(db, centriAuth, oggi, idProfiloEscluso); });
}

}  // namespace brivanto
