// The data-upgrade steps on receipts and their lines.
#include <QDate>
#include <cmath>

#include "ambiente_dati.h"
#include "compensi.h"
#include "date.h"
#include "finestra_principale.h"
#include "fix_generali.h"
#include "impostazioni.h"
#include "numerazione_ricevute.h"
#include "orologio.h"
#include "verifica_ricevute_2018.h"

namespace brivanto {

namespace {

using Lavoro = LavoroAggiornamento;

// An amount times a factor, rounded half away from zero to the
// ten-thousandth, as stored.
Money per(Money importo, double fattore) {
  return Money::daDecimillesimi(std::llround(double(importo.decimillesimi()) * fattore));
}

// Step 23: single-row contracts still running after 15 November 2016
// without a gross amount: their whole lines carry the receipt's amounts.
bool lineeIntere(Lavoro& l) {
  QuerySlot ricevute(l.c.db, QStringLiteral("ricevute intere"));
  QuerySlot linee(l.c.db, QStringLiteral("linee intere"));
  const QVariant dal = valoreData(QDate(2016, 11, 15));
  if (!ricevute.esegui(QStringLiteral(
                           "select r.id, r.totCompenso, r.irpef + r.irpef2 as irpef, r.addcom + r.addcom2 as addcom, "
                           "r.addreg + r.addreg2 as addreg, r.netto from ricevute r join contratti c on "
                           "c.id = r.idContratto where r.deleted = 0 and r.totCompenso > 0 and r.dataPag >= ? and "
                           "c.deleted = 0 and c.totQualifiche = 1 and c.dataFineEFF >= ? and c.compLordo = 0"),
                       {dal, dal}))
    return false;
  for (RisultatoSQL& r = ricevute.rs(); !r.fine(); r.avanti()) {
    const qint64 id = r.intero(QStringLiteral("id"));
    const Money lordo = r.importo(QStringLiteral("totCompenso"));
    if (!l.scrivi(QStringLiteral("update qualRic set totCompenso = ?, irpef = ?, addCOM = ?, addREG = ?, totNETTO = ? "
                                 "where idRicevuta = ? and proporzione = 100"),
                  {lordo.valoreSQL(), r.importo(QStringLiteral("irpef")).valoreSQL(),
                   r.importo(QStringLiteral("addcom")).valoreSQL(), r.importo(QStringLiteral("addreg")).valoreSQL(),
                   r.importo(QStringLiteral("netto")).valoreSQL(), id}) ||
        !linee.esegui(QStringLiteral("select id, qtaPrestazioni from qualRic where idRicevuta = ? and "
                                     "proporzione = 100 and qtaPrestazioni > 0"),
                      {id}))
      return false;
    for (RisultatoSQL& q = linee.rs(); !q.fine(); q.avanti())
      if (!l.scrivi(QStringLiteral("update qualRic set compUnitario = ? where id = ?"),
                    {per(lordo, 1.0 / q.campo(QStringLiteral("qtaPrestazioni")).toDouble()).valoreSQL(),
                     q.intero(QStringLiteral("id"))}))
        return false;
  }
  return true;
}

// Step 24: the 2016 lines that pay a row their contract does not have are
// retired (flagged, as every row the program retires); no line is purged.
bool lineeEstranee2016(Lavoro& l) {
  return l.scrivi(QStringLiteral(
      "update qualRic set deleted = 1 where deleted = 0 and idRicevuta in (select id from ricevute where "
      "deleted = 0 and annoRif = 2016) and not exists (select 1 from ricevute r join qualContr q on "
      "q.idContratto = r.idContratto where r.id = qualRic.idRicevuta and q.id = qualRic.idQualContr)"));
}

// Step 25: a live receipt that pays nothing at all (no compensation, no
// refund, no travel sheet) is retired; the lines no receipt owns are
// removed.
bool ricevuteVuote(Lavoro& l) {
  return l.scrivi(QStringLiteral(
             "update ricevute set deleted = 1 where deleted = 0 and totCompenso = 0 and totRimborsoViaggio = 0 and "
             "rimborso = 0 and idRimborsoViaggio = 0 and id not in (select idRicevuta from rimborsiViaggio where "
             "idRicevuta is not null)")) &&
         l.scrivi(QStringLiteral("delete from qualRic where idRicevuta not in (select id from ricevute)"));
}

// Step 28: flat-rate refunds without lines get one per contract row.
bool lineeRimborsiForfettari(Lavoro& l) {
  QuerySlot ricevute(l.c.db, QStringLiteral("rimborsi senza linee"));
  QuerySlot righe(l.c.db, QStringLiteral("righe del contratto"));
  if (!ricevute.esegui(QStringLiteral(
          "select r.id, r.idContratto, r.totCompenso, r.irpef + r.irpef2 as irpef, r.addcom + r.addcom2 as addcom, "
          "r.addreg + r.addreg2 as addreg, r.netto from ricevute r join contratti c on c.id = r.idContratto "
          "where r.deleted = 0 and c.deleted = 0 and c.IDtipoContratto = 3 and not exists (select 1 from qualRic q "
          "where q.idRicevuta = r.id) order by r.id")))
    return false;
  l.finestra.mostra();
  const int totale = ricevute.rs().numeroRighe();
  int fatte = 0;
  for (RisultatoSQL& r = ricevute.rs(); !r.fine(); r.avanti()) {
    l.finestra.barraAvanzamento(fatte++, totale);
    if (!righe.esegui(QStringLiteral("select id from qualContr where idContratto = ? order by id"),
                      {r.intero(QStringLiteral("idContratto"))}))
      return false;
    const Money lordo = r.importo(QStringLiteral("totCompenso"));
    for (RisultatoSQL& q = righe.rs(); !q.fine(); q.avanti())
      if (!l.scrivi(QStringLiteral("insert into qualRic (idRicevuta, idQualContr, idQualifica, idSede, compUnitario, "
                                   "idDisciplina, qtaPrestazioni, percentuale, incasso, deleted, totCompenso, irpef, "
                                   "addCOM, addREG, totNETTO, proporzione) values (?, ?, 6, 1, ?, 1, 1, 0, 0, 0, ?, ?, "
                                   "?, ?, ?, 100)"),
                    {r.intero(QStringLiteral("id")), q.intero(QStringLiteral("id")), lordo.valoreSQL(),
                     lordo.valoreSQL(), r.importo(QStringLiteral("irpef")).valoreSQL(),
                     r.importo(QStringLiteral("addcom")).valoreSQL(), r.importo(QStringLiteral("addreg")).valoreSQL(),
                     r.importo(QStringLiteral("netto")).valoreSQL()}))
        return false;
  }
  return true;
}

// Step 29: lines paid on a share of the takings: each takes its part of
// the receipt's gross, its net and its unit amount.
bool lineeAPercentuale(Lavoro& l) {
  QuerySlot ricevute(l.c.db, QStringLiteral("ricevute a percentuale"));
  QuerySlot linee(l.c.db, QStringLiteral("linee a percentuale"));
  if (!ricevute.esegui(QStringLiteral(
          "select r.id, r.totCompenso from ricevute r join contratti c on c.id = r.idContratto where r.deleted = 0 "
          "and c.deleted = 0 and c.compLordo = 0 and exists (select 1 from qualRic q where q.idRicevuta = r.id and "
          "q.deleted = 0 and q.percentuale > 0 and q.incasso > 0)")))
    return false;
  for (RisultatoSQL& r = ricevute.rs(); !r.fine(); r.avanti()) {
    if (!linee.esegui(QStringLiteral("select id, proporzione, qtaPrestazioni, irpef, addREG, addCOM, incasso, "
                                     "percentuale from qualRic where idRicevuta = ?"),
                      {r.intero(QStringLiteral("id"))}))
      return false;
    for (RisultatoSQL& q = linee.rs(); !q.fine(); q.avanti()) {
      const Money lordo = per(r.importo(QStringLiteral("totCompenso")),
                              q.campo(QStringLiteral("proporzione")).toDouble() / 100);
      const double quantita = q.campo(QStringLiteral("qtaPrestazioni")).toDouble();
      const qint64 id = q.intero(QStringLiteral("id"));
      if (!l.scrivi(QStringLiteral("update qualRic set totCompenso = ? where id = ?"), {lordo.valoreSQL(), id}))
        return false;
      if (quantita <= 0) continue;
      const Money netto = lordo - q.importo(QStringLiteral("irpef")) - q.importo(QStringLiteral("addREG")) -
                          q.importo(QStringLiteral("addCOM"));
      const Money quota = per(q.importo(QStringLiteral("incasso")), q.campo(QStringLiteral("percentuale")).toDouble() / 100);
      if (!l.scrivi(QStringLiteral("update qualRic set totNETTO = ?, compUnitario = ? where id = ?"),
                    {netto.valoreSQL(), per(lordo - quota, 1.0 / quantita).valoreSQL(), id}))
        return false;
    }
  }
  return true;
}

// Steps 41, 45 and 65: the yearly total kept on each collaborator.
bool totaliCollaboratori(Lavoro& l, const QString& quali, const QVariantList& valori) {
  QuerySlot collaboratori(l.c.db, QStringLiteral("totali collaboratori"));
  if (!collaboratori.esegui(QStringLiteral("select id from dipendenti where deleted = 0") + quali + QStringLiteral(" order by id"),
                            valori))
    return false;
  CompensiCollaboratore compensi(l.c.db, l.c.impostazioni, l.c.orologio);
  const int totale = collaboratori.rs().numeroRighe();
  int fatti = 0;
  for (RisultatoSQL& rs = collaboratori.rs(); !rs.fine(); rs.avanti()) {
    if (++fatti % 10 == 0) {
      l.finestra.barraAvanzamento(fatti, totale);
      l.finestra.cedi();
    }
    if (!compensi.salvaTotaleCompensi(rs.intero(QStringLiteral("id")))) return false;
  }
  return true;
}

bool saldoAnnuale(Lavoro& l) {
  l.finestra.mostraAvanzamento(QStringLiteral("Aggiornamento saldo annuale dei collaboratori..."));
  return l.scrivi(QStringLiteral("update dipendenti set totCompensoRIC = 0")) &&
         totaliCollaboratori(l,
                             QStringLiteral(" and id in (select idDip from ricevute where annoRif >= 2020 or "
                                            "dataPag >= ?)"),
                             {valoreData(QDate(2020, 1, 1))});
}

// Step 62: lines of contracts running from 2019 without a cost centre take
// their contract row's.
bool centriDiCostoDelleLinee(Lavoro& l) {
  return l.scrivi(QStringLiteral(
      "update qualRic set idCDC = (select q.idCcosti from qualContr q where q.id = qualRic.idQualContr) where "
      "(idCDC = 0 or idCDC is null) and idQualContr in (select q.id from qualContr q where q.deleted = 0 and "
      "q.idContratto in (select id from contratti where deleted = 0 and dataFineEFF >= ?))"),
                  {valoreData(QDate(2019, 1, 1))});
}

// Step 69: every line's net is its gross less its withholding, as every
// writer stores it now. A receipt of one line stored on the card by an
// earlier release kept there the receipt's net, its refunds and deductions
// in it, which the reports summing the lines' nets added to the others.
bool nettiDelleLinee(Lavoro& l) {
  return l.scrivi(QStringLiteral("update qualRic set totNETTO = totCompenso - irpef - addREG - addCOM where "
                                 "totNETTO <> totCompenso - irpef - addREG - addCOM"));
}

// Step 70: what each SEPA file sent for each live receipt it paid, for the
// payments made before the files recorded it: what the receipt says now.
// A receipt changed on the card before this step was then promised no
// payment but on request (and may have been settled by hand): nothing is
// sent for that change. One stored in place of the row its file marked,
// while that row is still there, is recorded as replaced, so a file left
// half made does not pay it.
bool inviatiDeiFileSEPA(Lavoro& l) {
  const QString importo = QStringLiteral("coalesce(r.netto, 0) + coalesce(r.totRimborsoViaggio, 0)");
  return l.scrivi(
      QStringLiteral("insert into bonificiFileSEPA (idMessaggio, idRicevuta, idRicevutaPagata, importo, "
                     "importoRicevuta, differenza) select trim(r.idBonificoSEPA), r.id, coalesce((select v.id from "
                     "ricevute v where v.id = r.oldIDric and trim(v.idBonificoSEPA) = trim(r.idBonificoSEPA)), r.id), ") +
      importo + QStringLiteral(", ") + importo +
      QStringLiteral(", 0 from ricevute r where r.deleted = 0 and trim(coalesce(r.idBonificoSEPA, '')) <> '' and not "
                     "exists (select 1 from bonificiFileSEPA b where b.idRicevuta = r.id)"));
}

}  // namespace

QList<PassoAggiornamento> passiGeneraliRicevute() {
  return {
      {23, lineeIntere},
      {24, lineeEstranee2016},
      {25, ricevuteVuote},
      {28, lineeRimborsiForfettari},
      {29, lineeAPercentuale},
      {37, [](Lavoro& l) {
         ArchivioImpostazioni archivio(l.c.db, l.c.impostazioni);
         return allineaNumerazione(l.c.db, archivio, l.c.impostazioni, true, {0, 2018, std::nullopt});
       }},
      // The check only reads: it runs, with its questions, once the step is
      // stored.
      {38, [](Lavoro& l) {
         if (l.c.impostazioni.opzCalcolo != 1) return true;
         const Contesto& c = l.c;
         FinestraPrincipale& finestra = l.finestra;
         l.dopo << [&c, &finestra] {
           if (verificaRicevute2018(c)) finestra.mostraAllarme(true);
         };
         return true;
       }},
      {41, [](Lavoro& l) { return totaliCollaboratori(l, {}, {}); }},
      {45, [](Lavoro& l) { return totaliCollaboratori(l, {}, {}); }},
      {62, centriDiCostoDelleLinee},
      {65, saldoAnnuale},
      {69, nettiDelleLinee},
      {70, inviatiDeiFileSEPA},
      {71, registroDeiFileSEPA},
  };
}

}  // namespace brivanto
