// The monthly summary of the attendance register.
#include "ambiente_dati.h"
#include "date.h"
#include "funzioni_testo.h"
#include "permessi.h"
#include "registro_presenze.h"
#include "voci_presenze.h"
#include "record_documenti.h"

namespace brivanto {

namespace {

// A monthly unit pays its amount whatever the quantity.

}  // namespace

const QList<RigaRiepilogo>& RegistroPresenze::calcolaRiepPresenze() {
  riepilogo_.clear();
  const QDate primo(anno, mese, 1);
  QuerySlot slot(c_.db, QStringLiteral("riepilogoPresenze"));
  if (!slot.esegui(
          QStringLiteral(
              "select sedi.sigla as sede, qualifiche.descrizione as qualifica, discipline.descrizione as disciplina, "
              "ccosti.descrizione as cdc, presenze.unitaMisura, qualContr.idUMcompenso, qualContr.compenso, "
              "qualContr.percentuale, sum(presenze.totale) as totale, sum(presenze.incassato) as incassato "
              "from presenze join qualContr on qualContr.id = presenze.idQualContr "
              "join contratti on contratti.id = qualContr.idContratto ") +
              joinCataloghiPresenze +
              QStringLiteral(
              "where presenze.idDip = ? and presenze.idCentro = ? and presenze.giorno >= ? and presenze.giorno < ? "
              "and qualContr.deleted = 0 and presenze.deleted = 0 "
              "group by sedi.sigla, qualifiche.descrizione, discipline.descrizione, ccosti.descrizione, "
              "presenze.unitaMisura, qualContr.idUMcompenso, qualContr.compenso, qualContr.percentuale "
              "order by sedi.sigla, qualifiche.descrizione, discipline.descrizione, ccosti.descrizione, "
              "presenze.unitaMisura"),
          {idDip(), idCentro, valoreData(primo), valoreData(primo.addMonths(1))}))
    return riepilogo_;
  const bool importi = abilitatoGestione(c_.impostazioni, c_.sessione);
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) {
    const double totale = rs.campo(QStringLiteral("totale")).toDouble();
    const Money compenso = rs.importo(QStringLiteral("compenso"));
    const bool mensile = rs.intero(QStringLiteral("idUMcompenso")) == unitaMensile;
    const std::optional<Money> importo =
        mensile ? compenso
                : importoPresenza(compenso, totale, rs.importo(QStringLiteral("incassato")),
                                  rs.campo(QStringLiteral("percentuale")).toDouble());
    RigaRiepilogo r;
    r.qualifica = prefissoSede(rs.testo(QStringLiteral("sede"))) + descrizioneQualifica(rs);
    r.totale = testoQuantita(totale) + u' ' + rs.testo(QStringLiteral("unitaMisura"));
    r.compenso = !importi ? QStringLiteral("xxx") : mensile ? formatEuro(compenso) + QStringLiteral(" €")
               : importo ? importo->formato() : QString();
    r.importo = importo.value_or(Money());  // an amount that does not fit is shown blank and adds nothing
    riepilogo_ << r;
  }
  return riepilogo_;
}

}  // namespace brivanto
