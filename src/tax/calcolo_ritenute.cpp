/*
 * Gathers what a withholding calculation needs and passes it to the free function calcolaRitenute.
 * ingresso first gets the collaborator's rates and surcharge tables from datiCollaboratore, then
 * the year's other receipts from sommaAnno. While ricorda_ is on, rates, places, tables and
 * collaborators are kept in hashes, but the yearly sum is read each time. The steps also leave
 * aliquote_, residenza_ and aliquoteIlleggibili_ set for the collaborator just handled. The
 * queries written here share strSQL2, so each one copies its values and closes the result before
 * another begins.
 */
#include "calcolo_ritenute.h"

#include "ambiente_dati.h"
#include "date.h"
#include "dialetto.h"
#include "elenchi.h"
#include "funzioni_testo.h"
#include "numeri_digitati.h"
#include "impostazioni.h"
#include "orologio.h"

namespace brivanto {

namespace {

// What `leggi` gives for the key: read each time, or once while the data
// are remembered.
template <class Chiave, class Valore, class Lettura>
Valore ricordato(bool ricorda, QHash<Chiave, Valore>& ricordati, const Chiave& chiave, Lettura leggi) {
  if (!ricorda) return leggi();
  if (const auto r = ricordati.constFind(chiave); r != ricordati.cend()) return *r;
  // Whatever was read is kept, an empty result too, so a missing row is not searched again. The
  // caller gets a copy, which later insertions into the hash cannot invalidate.
  return *ricordati.insert(chiave, leggi());
}

// A personal rate as the card's field reads it: a rate from 0 to 100, its
// point the decimal comma. Null or blank is none; anything else is no rate,
// and is named.
struct AliquotaPersonale {
  std::optional<Aliquota> aliquota;
  // Tells a value that is no rate from a field left empty: aliquota has no value in either case.
  bool illeggibile = false;
};

AliquotaPersonale aliquotaPersonale(const QVariant& valore) {
  if (valore.isNull()) return {};
  if (valore.typeId() == QMetaType::Double || valore.typeId() == QMetaType::Float) {
    const auto a = Aliquota::daValore(valore);
    // daValore gives a value for a non-null double or float, so *a can be read without a check.
    // Both 0 and 100 are accepted.
    if (*a < Aliquota() || *a > Aliquota::percento(100)) return {std::nullopt, true};
    return {a};
  }
  // Whole numbers take this path too, as text.
  const QString testo = valore.toString().trimmed();
  if (testo.isEmpty()) return {};
  const auto p = valoreDigitato(GenereNumero::percentuale, testo);
  if (!p) return {std::nullopt, true};
  return {Aliquota::daDecimillesimi(p->decimillesimi())};
}

}  // namespace

CalcoloRitenute::CalcoloRitenute(AmbienteDati& db, const Impostazioni& impostazioni, const Orologio& orologio)
    : db_(db), imp_(impostazioni), orologio_(orologio) {}

AliquoteIRPEF CalcoloRitenute::caricaAliquoteIRPEF(QString& anno, qint64 idDip) {
  // The year is filled in the caller's own string, so the caller sees which one was used.
  if (anno.trimmed().isEmpty()) anno = QString::number(orologio_.oggi().year());
  return aliquoteIRPEF(rigaCollaboratore(idDip), anno.toInt());
}

CalcoloRitenute::RigaCollaboratore CalcoloRitenute::rigaCollaboratore(qint64 idDip) {
  RigaCollaboratore riga;
  QuerySlot& slot = db_.strSQL2;
  if (slot.esegui(QStringLiteral("select IRPEFperson, addREG, addCOM, IDregione, IDcomune, ExtraXtuttiCS, cognome, "
                                 "nome from dipendenti where id = ?"),
                  {idDip}) &&
      !slot.rs().fine()) {
    const RisultatoSQL& rs = slot.rs();
    riga.trovata = true;
    // A personal rate that is no rate is never passed over in silence: the
    // tables apply, and the callers ask first.
    QStringList illeggibili;
    // An unreadable rate is reported only if it would be applied: a bad municipal rate goes
    // unmentioned while opzSiCom is 0.
    const auto personale = [&](const char* colonna, const char* nome, bool applicata) {
      const QVariant valore = rs.campo(QLatin1String(colonna));
      const AliquotaPersonale a = aliquotaPersonale(valore);
      if (a.illeggibile && applicata)
        illeggibili << QStringLiteral("%1 «%2»").arg(QLatin1String(nome), testoMostrato(valore.toString().trimmed()));
      return a.aliquota;
    };
    // A personal IRPEF of 0 counts as none and leaves the year's rates in force. For the two
    // surcharges 0 is a real personal rate and replaces the tables.
    if (const auto irpef = personale("IRPEFperson", "IRPEF", true); irpef && *irpef > Aliquota()) riga.irpef = irpef;
    riga.addREG = personale("addREG", "addizionale regionale", true);
    riga.addCOM = personale("addCOM", "addizionale comunale", imp_.opzSiCom != 0);
    if (!illeggibili.isEmpty())
      riga.aliquoteIlleggibili = QStringLiteral("%1 %2 (%3)")
                                     .arg(testoMostrato(rs.testo(QStringLiteral("cognome"))).toUpper(),
                                          testoMostrato(rs.testo(QStringLiteral("nome"))).toUpper(),
                                          illeggibili.join(QStringLiteral(", ")));
    riga.idRegione = rs.intero(QStringLiteral("IDregione"));
    riga.idComune = rs.intero(QStringLiteral("IDcomune"));
    const QVariant tutti = rs.campo(QStringLiteral("ExtraXtuttiCS"));
    // A null field means all centres, the same as a value other than 0.
    riga.tuttiICentri = tutti.isNull() || tutti.toInt() != 0;
  }
  slot.rs().chiudi();
  return riga;
}

AliquoteIRPEF CalcoloRitenute::aliquoteIRPEF(const RigaCollaboratore& riga, int anno) {
  // Cleared first, so that a year without rates does not keep those of the previous call.
  aliquote_ = AliquoteIRPEF();
  if (riga.irpef) {
    // The personal rate takes the place of both the first and the second rate, whatever the year.
    aliquote_ = {*riga.irpef, *riga.irpef, true};
    return aliquote_;
  }
  const auto delAnno = ricordato(ricorda_, aliquoteAnni_, anno, [&] { return aliquoteAnno(db_, anno); });
  if (delAnno) aliquote_ = {delAnno->irpef, delAnno->irpef2, true};
  return aliquote_;
}

Money CalcoloRitenute::totaleAnnuo(qint64 idDip, int annoRif, const QDate& dataPag,
                                   const RicevutaInCalcolo& ricevuta) {
  return sommaAnno(idDip, annoRif, dataPag, ricevuta, rigaCollaboratore(idDip).tuttiICentri);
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
  const Filtro delAnno = filtroAnnoRicevute(perRiferimento, annoRif);
  sql += QStringLiteral(" and ") + delAnno.sql;
  // The values must follow the question marks in the text: collaborator, payment date, year
  // filter, then the optional receipt and centre.
  QVariantList valori = QVariantList{idDip, valoreData(dataPag)} + delAnno.valori;
  // The receipt being calculated is left out of the sum, because its amounts enter the calculation
  // separately; once stored, it would otherwise count twice. An id of 0 or less excludes nothing.
  if (ricevuta.idRicevutaCorrente > 0) {
    sql += QStringLiteral(" and ricevute.id <> ?");
    valori << ricevuta.idRicevutaCorrente;
  }
  if (!tuttiICentri) {
    sql += QStringLiteral(" and contratti.idCentro = ?");
    valori << ricevuta.idCentroCorrente;
  }
  Money totale;
  // The sum comes in ten-thousandths. With no receipts SQL gives null, which reads as 0; a failed
  // query also leaves the total at zero.
  if (slot.esegui(sql, valori) && !slot.rs().fine()) totale = Money::daDecimillesimi(slot.rs().campo(0).toLongLong());
  slot.rs().chiudi();
  return totale;
}

DatiAddizionale CalcoloRitenute::datiAddizionale(TipoAddizionale tipo, qint64 idDip, int anno, const Soglie& soglie) {
  if (idDip < 1) return {};
  return datiAddizionale(tipo, rigaCollaboratore(idDip), anno, soglie);
}

DatiAddizionale CalcoloRitenute::datiAddizionale(TipoAddizionale tipo, const RigaCollaboratore& riga, int anno,
                                                 const Soglie& soglie) {
  DatiAddizionale dati;
  if (!riga.trovata) return dati;
  dati.collaboratore = true;
  dati.personale = tipo == TipoAddizionale::regionale ? riga.addREG : riga.addCOM;
  residenza_.idRegioneAdd = riga.idRegione;
  residenza_.idComuneAdd = riga.idComune;
  // With a personal rate neither names nor tables are read: the residence gets its ids only.
  if (dati.personale) return dati;

  const NomeLuogo regione = nomeLuogo(true, riga.idRegione);
  const NomeLuogo comune = nomeLuogo(false, riga.idComune);
  residenza_.nomeRegioneAdd = regione.nome;
  residenza_.nomeComuneAdd = comune.nome;
  // The municipality's name is read before this because the same row gives the codCatastale the
  // tables are searched with.
  const TabelleInVigore tabelle = tabelleDelLuogo(tipo, anno, {riga.idRegione, riga.idComune, comune.codCatastale});
  dati.fasce = tabelle.fasce;
  if (tabelle.esenzione) {
    dati.esenzione = tabelle.esenzione->importo;
    // For an exemption of 8000 that applies to income, a sogliaEsenzione of 10000 raises the limit
    // to 18000.
    if (esenzioneSulReddito(*tabelle.esenzione, anno, imp_.opzEsenzComSoglia != 0))
      dati.esenzione += soglie.sogliaEsenzione;
  }
  return dati;
}

CalcoloRitenute::NomeLuogo CalcoloRitenute::nomeLuogo(bool regione, qint64 id) {
  // Regions and cities have separate hashes, since the same id can occur in both tables.
  return ricordato(ricorda_, regione ? regioni_ : comuni_, id, [&] {
    NomeLuogo luogo;
    QuerySlot& slot = db_.strSQL2;
    if (regione && slot.esegui(QStringLiteral("select nome from regions where id = ?"), {id}) && !slot.rs().fine())
      luogo.nome = slot.rs().testo(QStringLiteral("nome"));
    if (!regione && slot.esegui(QStringLiteral("select nome, codice_catastale from cities where id = ?"), {id}) &&
        !slot.rs().fine()) {
      luogo.nome = slot.rs().testo(QStringLiteral("nome"));
      luogo.codCatastale = slot.rs().testo(QStringLiteral("codice_catastale"));
    }
    slot.rs().chiudi();
    return luogo;
  });
}

TabelleInVigore CalcoloRitenute::tabelleDelLuogo(TipoAddizionale tipo, int anno, const LuogoAddizionali& luogo) {
  // The letter keeps the two kinds apart in one hash. The regional key leaves out the
  // municipality, so everyone living in a region shares one entry for the year.
  const QString chiave = tipo == TipoAddizionale::regionale
                             ? QStringLiteral("R%1-%2").arg(anno).arg(luogo.idRegione)
                             : QStringLiteral("C%1-%2-%3").arg(anno).arg(luogo.idComune).arg(luogo.codCatastale);
  return ricordato(ricorda_, tabelle_, chiave, [&] { return tabelleInVigore(db_, tipo, anno, luogo); });
}

CalcoloRitenute::DatiCollaboratore CalcoloRitenute::datiCollaboratore(qint64 idDip, QString& annoRif,
                                                                       const Soglie& soglie) {
  // The thresholds are part of the match because sogliaEsenzione may already be added into the
  // remembered exemptions.
  const auto stesse = [&soglie](const Soglie& altre) {
    return altre.sogliaEsenzione == soglie.sogliaEsenzione && altre.sogliaMassima == soglie.sogliaMassima;
  };
  // A blank year reads as 0, so it does not match an entry kept under a real year and goes on to
  // be filled in below.
  if (const auto r = ricordati_.constFind(idDip);
      r != ricordati_.cend() && r->anno == annoRif.toInt() && stesse(r->soglie)) {
    // A remembered answer must also set these members again, or they would still describe the
    // collaborator handled before.
    aliquote_ = r->aliquote;
    residenza_ = r->residenza;
    aliquoteIlleggibili_ = r->aliquoteIlleggibili;
    return *r;
  }
  const RigaCollaboratore riga = rigaCollaboratore(idDip);
  DatiCollaboratore d;
  if (annoRif.trimmed().isEmpty()) annoRif = QString::number(orologio_.oggi().year());
  d.anno = annoRif.toInt();
  d.aliquote = aliquoteIRPEF(riga, d.anno);
  d.soglie = soglie;
  // Emptied here because datiAddizionale does not always write the names, and those of another
  // collaborator would remain.
  residenza_ = ResidenzaAddizionali();
  if (idDip > 0) {
    d.regionale = datiAddizionale(TipoAddizionale::regionale, riga, d.anno, soglie);
    if (imp_.opzSiCom != 0) d.comunale = datiAddizionale(TipoAddizionale::comunale, riga, d.anno, soglie);
  }
  // Copied only after both surcharges, since each call to datiAddizionale writes into residenza_.
  d.residenza = residenza_;
  d.tuttiICentri = riga.tuttiICentri;
  d.aliquoteIlleggibili = riga.aliquoteIlleggibili;
  aliquoteIlleggibili_ = d.aliquoteIlleggibili;
  if (ricorda_) ricordati_.insert(idDip, d);
  return d;
}

IngressoRitenute CalcoloRitenute::ingresso(qint64 idDip, QString annoRif, const QDate& dataPag, Money extra,
                                           Money lordo, const RicevutaInCalcolo& ricevuta, const Soglie& soglie) {
  // This comes first: it settles the year, when blank, and whether all centres count, and
  // sommaAnno needs both.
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
  // The namespace is written out to reach the free function; the bare name would find this method
  // instead.
  return brivanto::calcolaRitenute(ingresso(idDip, std::move(annoRif), dataPag, extra, lordo, ricevuta, soglie));
}

}  // namespace brivanto
