// The data-upgrade steps on catalogues, settings and master rows.
//
// Numbers without a step here or in the other lists changed no data when
// they were written, or no longer do: 50 gave a municipal rate to the comune
// of one id of the former catalogue, whose ids this catalogue does not
// share; 63 cleared the other deductions of every receipt, amounts printed
// on receipts already issued.
#include <QStringList>

#include "allinea_comuni.h"
#include "ambiente_dati.h"
#include "dialetto.h"
#include "fix_generali.h"
#include "impostazioni.h"

namespace brivanto {

namespace {

using Lavoro = LavoroAggiornamento;

// A fixed row of a catalogue whose id rows point at: brought to its values,
// or added with its id.
bool rigaFissa(Lavoro& l, const QString& tabella, qint64 id, const QList<std::pair<QString, QVariant>>& valori) {
  QuerySlot slot(l.c.db, QStringLiteral("riga fissa"));
  if (!slot.esegui(QStringLiteral("select id from %1 where id = ?").arg(tabella), {id})) return false;
  QStringList colonne, segni;
  QVariantList dati;
  for (const auto& [colonna, valore] : valori) {
    colonne << colonna;
    segni << QStringLiteral("?");
    dati << valore;
  }
  if (!slot.rs().fine())
    return l.scrivi(QStringLiteral("update %1 set %2 = ? where id = ?")
                        .arg(tabella, colonne.join(QStringLiteral(" = ?, "))),
                    dati << id);
  return l.scrivi(QStringLiteral("insert into %1 (id, %2) values (?, %3)")
                      .arg(tabella, colonne.join(QStringLiteral(", ")), segni.join(QStringLiteral(", "))),
                  QVariantList{id} + dati);
}

// Step 33: the comuni of the top ids that come again from the new list, or
// that another comune of the same code stands for, and that no row points
// at.
bool comuniSostituiti(Lavoro& l) {
  return l.scrivi(QStringLiteral("delete from cities where id >= 8095 and (codice_catastale in (select codFisco from "
                                 "listacomuni where codFisco is not null) or codice_catastale in (select "
                                 "codice_catastale from cities where id < 8095 and codice_catastale is not null)) "
                                 "and ") +
                  comuneNonUsato(l.c.db, QStringLiteral("id")));
}

// Step 57, first part: the marked birthplaces, without the mark and what
// follows "(".
bool luoghiDiNascitaSegnati(Lavoro& l) {
  QuerySlot dipendenti(l.c.db, QStringLiteral("luoghi segnati"));
  if (!dipendenti.esegui(QStringLiteral("select id, lnascita from dipendenti where deleted = 0 and "
                                        "lnascita like '%***%'")))
    return false;
  for (RisultatoSQL& rs = dipendenti.rs(); !rs.fine(); rs.avanti()) {
    const QString luogo = rs.testo(QStringLiteral("lnascita")).section(QLatin1Char('('), 0, 0);
    if (!l.scrivi(QStringLiteral("update dipendenti set lnascita = ? where id = ?"),
                  {QString(luogo).remove(QStringLiteral("***")).trimmed(), rs.intero(QStringLiteral("id"))}))
      return false;
  }
  return true;
}

// Step 57, second part: of each cadastral code held by several comuni, one
// that no row points at is removed (one a run, as the code's other comuni
// remain).
bool comuniDoppi(Lavoro& l) {
  QuerySlot doppi(l.c.db, QStringLiteral("comuni doppi"));
  QuerySlot liberi(l.c.db, QStringLiteral("comuni liberi"));
  if (!doppi.esegui(QStringLiteral("select codice_catastale from cities where codice_catastale is not null and "
                                   "trim(codice_catastale) not in ('', '-') group by codice_catastale "
                                   "having count(*) > 1")))
    return false;
  for (RisultatoSQL& rs = doppi.rs(); !rs.fine(); rs.avanti()) {
    if (!liberi.esegui(QStringLiteral("select id from cities where codice_catastale = ? and ") +
                           comuneNonUsato(l.c.db, QStringLiteral("id")) + QStringLiteral(" order by id"),
                       {rs.testo(QStringLiteral("codice_catastale"))}))
      return false;
    if (!liberi.rs().fine() && !l.scrivi(QStringLiteral("delete from cities where id = ?"),
                                         {liberi.rs().intero(QStringLiteral("id"))}))
      return false;
  }
  return true;
}

// Step 57, last part: the region of birth from the birthplace; a
// birthplace that is no comune stands for a foreign state.
bool regioniDiNascita(Lavoro& l) {
  const QString regione =
      QStringLiteral("(select r.nome from cities c join regions r on r.id = c.regionID where c.nome = "
                     "dipendenti.lnascita order by c.id limit 1)");
  return l.scrivi(QStringLiteral("update dipendenti set rnascita = ?"), {QStringLiteral("\u00a0STATO ESTERO")}) &&
         l.scrivi(QStringLiteral("update dipendenti set rnascita = %1 where %1 is not null").arg(regione));
}

// Step 58: Aosta's region as the catalogue spells it.
bool regioneDiAosta(Lavoro& l) {
  return l.scrivi(QStringLiteral("update dipendenti set rnascita = (select r.nome from regions r where r.id = "
                                 "(select min(c.regionID) from cities c where c.nome = 'Aosta')) where lnascita = "
                                 "'Aosta' and exists (select 1 from cities c join regions r on r.id = c.regionID "
                                 "where c.nome = 'Aosta')"));
}

// Step 60: the legal form of a centre that has none, from its company
// name: "ASD" in it (points and commas aside, any case) makes it an ASD,
// else an SSD.
bool formaGiuridica(Lavoro& l) {
  return l.scrivi(QStringLiteral(
      "update centriSportivi set formaGiuridica = case when upper(replace(replace(ragionesociale, '.', ''), ',', '')) "
      "like '%ASD%' then 'ASD' else 'SSD' end where formaGiuridica is null or trim(formaGiuridica) = ''"));
}

// Step 64: the income-tax rates of 2020.
bool aliquote2020(Lavoro& l) {
  QuerySlot slot(l.c.db, QStringLiteral("aliquote 2020"));
  if (!slot.esegui(QStringLiteral("select id from aliquote where anno = 2020 and deleted = 0"))) return false;
  return slot.rs().fine()
             ? l.scrivi(QStringLiteral("insert into aliquote (anno, irpef, irpef2, deleted) values (2020, 23, 23, 0)"))
             : l.scrivi(QStringLiteral("update aliquote set irpef = 23, irpef2 = 23 where anno = 2020 and deleted = 0"));
}

// Step 67: the port and the encryption of the mail profiles, where the
// table lacks them; a profile keeps the port it has.
bool colonneSmtp(Lavoro& l) {
  QuerySlot slot(l.c.db, QStringLiteral("colonne smtp"));
  if (!slot.esegui(QStringLiteral("select * from SMTPserver where 1 = 0"))) return false;
  for (const auto& [colonna, valore] : {std::pair{"SMTPport", 25}, {"SMTPssl", 0}}) {
    if (slot.rs().indice(QString::fromLatin1(colonna)) >= 0) continue;
    if (!l.scrivi(QStringLiteral("alter table SMTPserver add column %1 %2")
                      .arg(QLatin1String(colonna),
                           dialetto::traduciDDL(l.c.db.motore(), QStringLiteral("INTEGER NOT NULL DEFAULT %1").arg(valore)))))
      return false;
  }
  return true;
}

// Step 68: the two payment-mode fields told apart, and the receipt number.
bool campiModalitaPagamento(Lavoro& l) {
  QuerySlot slot(l.c.db, QStringLiteral("campo numero"));
  for (const char* tabella : {"contratti", "ricevute"})
    if (!l.scrivi(QStringLiteral("update campiReport set nome = ? where nome = 'Modalità di pagamento' and tabella = ?"),
                  {QStringLiteral("Modalità di pagamento (%1)").arg(QLatin1String(tabella)), QString::fromLatin1(tabella)}))
      return false;
  if (!slot.esegui(QStringLiteral("select 1 from campiReport where tabella = 'ricevute' and campo = 'numRic'")))
    return false;
  return !slot.rs().fine() ||
         l.scrivi(QStringLiteral("insert into campiReport (nome, tabella, campo, somma, deleted) values "
                                 "('Numero della ricevuta', 'ricevute', 'numRic', 0, 0)"));
}

// Step 59: the export of compensations for one installation's accounting.
bool esportazioneAlyante(Lavoro& l) {
  if (!l.esisteTabella(QStringLiteral("modelliReport"))) return true;
  QuerySlot slot(l.c.db, QStringLiteral("modello alyante"));
  if (!slot.esegui(QStringLiteral("select 1 from modelliReport where idReport = 22"))) return false;
  return !slot.rs().fine() ||
         l.scrivi(QStringLiteral("insert into modelliReport (titolo, idReport, idUtente, centriBRV) values "
                                 "('[ALYANTE] EXPORT COMPENSI', 22, 0, 'ALYANTE')"));
}

}  // namespace

QList<PassoAggiornamento> passiGeneraliCataloghi() {
  const QString tutti = QStringLiteral("1, 2, 3");
  return {
      {27, [tutti](Lavoro& l) {
         return rigaFissa(l, QStringLiteral("UMcompensi"), 5,
                          {{QStringLiteral("descrizione"), QStringLiteral("a prestazione")},
                           {QStringLiteral("deleted"), 0},
                           {QStringLiteral("idTipocontratto"), tutti}});
       }},
      {33, comuniSostituiti},
      {34, [](Lavoro& l) { return aggiungiNuoviComuni(l.c.db); }},
      {35, [](Lavoro& l) {
         return l.scrivi(QStringLiteral("update dipendenti set lnascita = 'Sesto San Giovanni' "
                                        "where lnascita = 'SESTO S. GIOVANNI'"));
       }},
      // A row whose unit is set keeps it.
      {43, [](Lavoro& l) {
         return l.scrivi(QStringLiteral(
             "update qualContr set idUMcompenso = (select c.idUMCompenso from contratti c where "
             "c.id = qualContr.idContratto) where (idUMcompenso = 0 or idUMcompenso is null) and idContratto in "
             "(select id from contratti where idUMCompenso > 0)"));
       }},
      {46, [](Lavoro& l) { return l.scrivi(QStringLiteral("update ccosti set deleted = 0 where id = 1")); }},
      {48, [](Lavoro& l) { return l.scrivi(QStringLiteral("update contratti set idContiC = 0 where idContiC < 0")); }},
      {49, [](Lavoro& l) {
         return l.scrivi(QStringLiteral("update UMcompensi set sigla = 'L', siglaWEB = 'lz' where id = 5"));
       }},
      {51, [](Lavoro& l) {
         return l.scrivi(QStringLiteral("update setup set valore = '0' where chiave = 'OPZ_PRINTCDCRIC'"));
       }},
      // A workstation of the support desk, never a club's.
      {52, [](Lavoro& l) {
         return l.scrivi(QStringLiteral("delete from utentiOnline where nomePC = 'BRIVANTO-ASSISTENZA'"));
       }},
      {53, [](Lavoro& l) { return aggiungiNuoviComuni(l.c.db); }},
      {54, [](Lavoro& l) { return l.scrivi(QStringLiteral("update UMcompensi set sigla = 'C' where id = 4")); }},
      {55, [](Lavoro& l) {
         return ArchivioImpostazioni(l.c.db, l.c.impostazioni).salva(QStringLiteral("OPZ_DELLOG"), QStringLiteral("90"));
       }},
      {57, [](Lavoro& l) {
         return luoghiDiNascitaSegnati(l) && comuniDoppi(l) && aggiungiNuoviComuni(l.c.db) && regioniDiNascita(l);
       }},
      {58, regioneDiAosta},
      {59, esportazioneAlyante},
      {60, formaGiuridica},
      {61, [tutti](Lavoro& l) {
         return l.scrivi(QStringLiteral("update UMcompensi set descrizione = 'orario (totale)' where id = 1")) &&
                rigaFissa(l, QStringLiteral("UMcompensi"), 7,
                          {{QStringLiteral("descrizione"), QStringLiteral("orario (fasce)")},
                           {QStringLiteral("deleted"), 0},
                           {QStringLiteral("idTipocontratto"), tutti},
                           {QStringLiteral("sigla"), QStringLiteral("F")},
                           {QStringLiteral("siglaWEB"), QStringLiteral("ff")}});
       }},
      {64, aliquote2020},
      {67, colonneSmtp},
      {68, campiModalitaPagamento},
  };
}

}  // namespace brivanto
