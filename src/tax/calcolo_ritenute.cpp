#include "calcolo_ritenute.h"

#include "ambiente_dati.h"
#include "date.h"
#include "dialetto.h"
#include "impostazioni.h"
#include "orologio.h"
#include "tabelle_addizionali.h"

namespace brivanto {

CalcoloRitenute::CalcoloRitenute(AmbienteDati& db, const Impostazioni& impostazioni, const Orologio& orologio)
    : db_(db), imp_(impostazioni), orologio_(orologio) {}

AliquoteIRPEF CalcoloRitenute::caricaAliquoteIRPEF(QString& anno, qint64 idDip) {
  if (anno.trimmed().isEmpty()) anno = QString::number(orologio_.oggi().year());
  aliquote_ = AliquoteIRPEF();
  QuerySlot& slot = db_.strSQL2;
  if (slot.esegui(QStringLiteral("select IRPEFperson from dipendenti where id = ?"), {idDip}) && !slot.rs().fine()) {
    const auto personale = Aliquota::daValore(slot.rs().campo(QStringLiteral("IRPEFperson")));
    if (personale && *personale > Aliquota()) {
      aliquote_ = {*personale, *personale, true};
      return aliquote_;
    }
  }
  slot.rs().chiudi();
  if (const auto delAnno = aliquoteAnno(db_, anno.toInt())) aliquote_ = {delAnno->irpef, delAnno->irpef2, true};
  return aliquote_;
}

Money CalcoloRitenute::totaleAnnuo(qint64 idDip, int annoRif, const QDate& dataPag,
                                   const RicevutaInCalcolo& ricevuta) {
  return sommaAnno(idDip, annoRif, dataPag, ricevuta, tuttiICentri(idDip));
}

bool CalcoloRitenute::tuttiICentri(qint64 idDip) {
  QuerySlot& slot = db_.strSQL2;
  bool tutti = true;
  if (slot.esegui(QStringLiteral("select ExtraXtuttiCS from dipendenti where id = ?"), {idDip}) && !slot.rs().fine()) {
    const QVariant v = slot.rs().campo(QStringLiteral("ExtraXtuttiCS"));
    tutti = v.isNull() || v.toInt() != 0;
  }
  slot.rs().chiudi();
  return tutti;
}

Money CalcoloRitenute::sommaAnno(qint64 idDip, int annoRif, const QDate& dataPag, const RicevutaInCalcolo& ricevuta,
                                 bool tuttiICentri) {
  QuerySlot& slot = db_.strSQL2;
  // The collaborator's contracts first (CROSS JOIN keeps that order on
  // SQLite), then each one's receipts of the year through the contract's
  // index of reference months or of payment dates: never every receipt of
  // the year through the index of the reference months, which for each
  // receipt stored would read the whole year. By reference year the payment
  // date only bounds the receipts ("|| ''" keeps it from choosing the index).
  const bool perRiferimento = imp_.opzCalcolo == 1;
  QString sql = QStringLiteral(
                    "select sum(ricevute.totCompenso) from contratti cross join ricevute where contratti.id = "
                    "ricevute.idContratto and contratti.idDip = ? and ricevute.dataPag%1 <= ? and ricevute.deleted = 0 "
                    "and contratti.deleted = 0")
                    .arg(perRiferimento ? QStringLiteral(" || ''") : QString());
  QVariantList valori = {idDip, valoreData(dataPag)};
  if (perRiferimento) {
    sql += QStringLiteral(" and ricevute.annoRif = ?");
    valori << annoRif;
  } else {
    sql += QStringLiteral(" and ricevute.dataPag >= ? and ricevute.dataPag < ?");
    valori += limitiAnno(annoRif);
  }
  if (ricevuta.idRicevutaCorrente > 0) {
    sql += QStringLiteral(" and ricevute.id <> ?");
    valori << ricevuta.idRicevutaCorrente;
  }
  if (!tuttiICentri) {
    sql += QStringLiteral(" and contratti.idCentro = ?");
    valori << ricevuta.idCentroCorrente;
  }
  Money totale;
  if (slot.esegui(sql, valori) && !slot.rs().fine()) totale = Money::daDecimillesimi(slot.rs().campo(0).toLongLong());
  slot.rs().chiudi();
  return totale;
}

DatiAddizionale CalcoloRitenute::datiAddizionale(TipoAddizionale tipo, qint64 idDip, int anno, const Soglie& soglie) {
  DatiAddizionale dati;
  if (idDip < 1) return dati;
  QuerySlot& slot = db_.strSQL2;
  if (!slot.esegui(QStringLiteral("select addREG, addCOM, IDregione, IDcomune from dipendenti where id = ?"), {idDip}) ||
      slot.rs().fine())
    return dati;
  dati.collaboratore = true;
  RisultatoSQL& rs = slot.rs();
  dati.personale = Aliquota::daValore(
      rs.campo(tipo == TipoAddizionale::regionale ? QStringLiteral("addREG") : QStringLiteral("addCOM")));
  residenza_.idRegioneAdd = rs.intero(QStringLiteral("IDregione"));
  residenza_.idComuneAdd = rs.intero(QStringLiteral("IDcomune"));
  rs.chiudi();
  if (dati.personale) return dati;

  LuogoAddizionali luogo{residenza_.idRegioneAdd, residenza_.idComuneAdd, {}};
  if (slot.esegui(QStringLiteral("select nome from regions where id = ?"), {residenza_.idRegioneAdd}) &&
      !slot.rs().fine())
    residenza_.nomeRegioneAdd = slot.rs().testo(QStringLiteral("nome"));
  if (slot.esegui(QStringLiteral("select nome, codice_catastale from cities where id = ?"), {residenza_.idComuneAdd}) &&
      !slot.rs().fine()) {
    residenza_.nomeComuneAdd = slot.rs().testo(QStringLiteral("nome"));
    luogo.codCatastale = slot.rs().testo(QStringLiteral("codice_catastale"));
  }
  slot.rs().chiudi();
  const TabelleInVigore tabelle = tabelleInVigore(db_, tipo, anno, luogo);
  dati.fasce = tabelle.fasce;
  if (tabelle.esenzione) {
    dati.esenzione = tabelle.esenzione->importo;
    if (esenzioneSulReddito(*tabelle.esenzione, anno, imp_.opzEsenzComSoglia != 0))
      dati.esenzione += soglie.sogliaEsenzione;
  }
  return dati;
}

CalcoloRitenute::DatiCollaboratore CalcoloRitenute::datiCollaboratore(qint64 idDip, QString& annoRif,
                                                                       const Soglie& soglie) {
  const auto stesse = [&soglie](const Soglie& altre) {
    return altre.sogliaEsenzione == soglie.sogliaEsenzione && altre.sogliaMassima == soglie.sogliaMassima;
  };
  if (const auto r = ricordati_.constFind(idDip);
      r != ricordati_.cend() && r->anno == annoRif.toInt() && stesse(r->soglie)) {
    aliquote_ = r->aliquote;
    residenza_ = r->residenza;
    return *r;
  }
  DatiCollaboratore d;
  d.aliquote = caricaAliquoteIRPEF(annoRif, idDip);
  d.anno = annoRif.toInt();
  d.soglie = soglie;
  residenza_ = ResidenzaAddizionali();
  d.regionale = datiAddizionale(TipoAddizionale::regionale, idDip, d.anno, soglie);
  if (imp_.opzSiCom != 0) d.comunale = datiAddizionale(TipoAddizionale::comunale, idDip, d.anno, soglie);
  d.residenza = residenza_;
  d.tuttiICentri = tuttiICentri(idDip);
  if (ricorda_) ricordati_.insert(idDip, d);
  return d;
}

IngressoRitenute CalcoloRitenute::ingresso(qint64 idDip, QString annoRif, const QDate& dataPag, Money extra,
                                           Money lordo, const RicevutaInCalcolo& ricevuta, const Soglie& soglie) {
  const DatiCollaboratore dati = datiCollaboratore(idDip, annoRif, soglie);
  IngressoRitenute in;
  in.totale = sommaAnno(idDip, dati.anno, dataPag, ricevuta, dati.tuttiICentri);
  in.extra = extra;
  in.lordo = lordo;
  in.soglie = soglie;
  in.irpef = dati.aliquote.aliquotaIRPEF;
  in.irpef2 = dati.aliquote.aliquotaIRPEF2;
  in.anno = dati.anno;
  in.opzSiCom = imp_.opzSiCom != 0;
  in.opzAddFisse = imp_.opzAddFisse != 0;
  in.regionale = dati.regionale;
  in.comunale = dati.comunale;
  return in;
}

Ritenute CalcoloRitenute::calcolaRitenute(qint64 idDip, QString annoRif, const QDate& dataPag, Money extra,
                                          Money lordo, const RicevutaInCalcolo& ricevuta, const Soglie& soglie) {
  return brivanto::calcolaRitenute(ingresso(idDip, std::move(annoRif), dataPag, extra, lordo, ricevuta, soglie));
}

}  // namespace brivanto
