// Storing the receipt of the collaborator card, new or in place of a stored
// one, and loading a stored one for modification.

#include "ambiente_dati.h"
#include "elenchi.h"
#include "elenco_ricevute_collaboratore.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "interazione.h"
#include "log_operazioni.h"
#include "permessi.h"
#include "record_documenti.h"
#include "ricerche.h"
#include "ricevuta_collaboratore.h"
#include "ripartizione_righe.h"
#include "sessione.h"
#include "traccia.h"

namespace brivanto {

namespace {

QString testoStampata(const QString& data, const QString& azione) {
  return QStringLiteral("La ricevuta risulta già stampata il giorno ") + data + QStringLiteral(", \r\nnon è quindi "
                                                                                               "consigliabile ") +
         azione + QStringLiteral(" perché potrebbero compromettere l'integrità dei dati.\r\n\r\nSei sicuro di voler "
                                 "procedere?");
}

// The withholding a stored receipt carries, its band texts as it stored
// them: what "Ricalcola" does not compute again stays as the receipt has it.
Ritenute ritenuteLette(const RisultatoSQL& rs) {
  const Ricevuta letta = leggiRicevuta(rs);
  Ritenute w;
  w.irpef = letta.irpef;
  w.irpef2 = letta.irpef2;
  w.addreg = letta.addReg;
  w.addreg2 = letta.addReg2;
  w.addcom = letta.addCom;
  w.addcom2 = letta.addCom2;
  w.imponibile2 = letta.imponibile2;
  w.imponibileTotale = letta.imponibile + letta.imponibile2;
  for (int fascia : {1, 2}) {
    w.dettaglioReg[fascia - 1] = {TipoAddizionale::regionale, {}, testiSalvati(rs, TipoAddizionale::regionale, fascia)};
    w.dettaglioCom[fascia - 1] = {TipoAddizionale::comunale, {}, testiSalvati(rs, TipoAddizionale::comunale, fascia)};
  }
  return w;
}

QString testoAltreSedi(const QString& azione) {
  return QStringLiteral("Non è possibile ") + azione +
         QStringLiteral(" la ricevuta selezionata perché comprende anche compensi di sedi che l'utente non è "
                        "abilitato a vedere, che andrebbero persi.\r\n\r\nPer ") +
         azione.chopped(1) +
         QStringLiteral("la occorre un utente abilitato a tutte le sedi della ricevuta: contattare "
                        "l'amministratore del Centro Sportivo.");
}

QString testoNonLetta(const QString& azione, const QString& errore) {
  const QString testo = QStringLiteral("Non è stato possibile leggere le righe della ricevuta selezionata, che "
                                       "pertanto non si può ") +
                        azione + QStringLiteral(". Riprovare più tardi.");
  return errore.trimmed().isEmpty() ? testo : testo + QStringLiteral("\r\n\r\n") + errore.trimmed();
}

}  // namespace

TestiAddizionale testiSalvati(const RisultatoSQL& rs, TipoAddizionale tipo, int fascia) {
  const QString nome = (tipo == TipoAddizionale::regionale ? QStringLiteral("_addreg") : QStringLiteral("_addcom")) +
                       (fascia == 2 ? QStringLiteral("2") : QString());
  return {rs.testo(QStringLiteral("list") + nome), rs.testo(QStringLiteral("quote") + nome),
          rs.testo(QStringLiteral("imp") + nome)};
}

std::optional<QString> rifiutoRigheNascoste(const Contesto& c, qint64 idRicevuta, bool eliminazione) {
  const Filtro sedi = filtroIdIn(QStringLiteral("coalesce(idSede, 0)"), c.impostazioni.sediAuth);
  if (sedi.sql.isEmpty()) return std::nullopt;
  const QString azione = eliminazione ? QStringLiteral("eliminare") : QStringLiteral("modificare");
  QuerySlot lettura(c.db, QStringLiteral("righeAltreSedi"));
  if (!lettura.esegui(QStringLiteral("select count(*) as altre from qualRic where idRicevuta = ? and deleted = 0 and "
                                     "not (") +
                          sedi.sql + u')',
                      QVariantList{idRicevuta} + sedi.valori) ||
      lettura.rs().fine())
    return testoNonLetta(azione, lettura.ultimoErrore().text());
  if (lettura.rs().intero(QStringLiteral("altre")) == 0) return std::nullopt;
  return testoAltreSedi(azione);
}

// The breakdown of each bracket with a taxable part, which "?" shows as
// well, comes with the question that confirms it rather than in a box of
// its own before it.
bool RicevutaCollaboratore::confermaMemorizzazione() {
  Ricerche r(c_.db, c_.impostazioni);
  const QString regione = r.nomeRegione(campi.idRegione), comune = r.nomeComune(campi.idComune);
  QString domanda = QStringLiteral("Confermi il calcolo delle trattenute IRPEF, ADD. REG e ADD. COM?");
  for (int fascia : {1, 2})
    if ((fascia == 1 ? ritenute_.imponibile() : ritenute_.imponibile2) > Money())
      domanda += QStringLiteral("\r\n\r\n") + titoloRipartizione(fascia).toUpper() + QStringLiteral("\r\n") +
                 ripartizioneFascia(fascia, regione, comune).trimmed();
  return c_.interazione.domanda(domanda, titoloAttenzione, Icona::domanda, true);
}

NuovaRicevuta RicevutaCollaboratore::nuovaRicevuta() const {
  NuovaRicevuta r;
  r.idContratto = contratto.id;
  r.idDip = idDip;
  r.descrContratto = contratto.testo.mid(contratto.testo.indexOf(u' ') + 1).trimmed();
  r.nominativo = (cognome.trimmed() + u' ' + nome.trimmed()).toUpper();
  r.dataPag = dataPagamento();
  r.annoRif = campi.annoRif;
  r.numMeseRif = campi.mese;
  r.periodoRif = campi.periodoRif.trimmed();
  r.pagamento = campi.pagamento.trimmed();
  r.idContiC = contratto.idContiC;
  r.escludiSEPA = campi.escludiSEPA && r.pagamento == QLatin1String("B");
  r.totCompenso = importoAlCentesimo(campi.lordo);
  r.extra = importoAlCentesimo(campi.extra);
  r.netto = importoAlCentesimo(campi.netto);
  r.rimborso = importoAlCentesimo(campi.rimborso);
  r.ritenute = ritenute_;
  r.aliqIRPEF = aliquotaIRPEF_;
  r.idRegione = campi.idRegione;
  r.idComune = campi.idComune;
  r.trattFP = importoAlCentesimo(campi.trattFP);
  r.percTrattFP = campi.percTrattFP;
  r.trattGA = importoAlCentesimo(campi.trattGA);
  r.trattVarie = importoAlCentesimo(campi.trattVarie);
  r.qtaPrestazioni = campi.qtaPrestazioni;
  r.idRimborsoViaggio = rimborsi.idRimborsoCorrente > 0 ? rimborsi.idRimborsoCorrente : 0;
  r.sportRick = dettaglioSportRick;
  r.frmSource = QStringLiteral("C");
  r.collegamenti.compensiWeb = c_.impostazioni.opzCompensiWeb != 0;
  r.collegamenti.sportRick = c_.impostazioni.opzSportRick != 0;
  r.dettaglioPrestazioni = c_.impostazioni.opzSportRick != 0;
  const Ritenute& w = ritenute_;
  // The receipt's gross spread over the lines by their grosses, each to
  // the cent and of its own sign: lines of shares of the takings (4,995 and
  // 3,015), of an amount typed below the cent or below zero add up to the
  // receipt all the same, and lines adding up to nought keep theirs.
  QList<qint64> pesi;
  for (const RigaCompensoRicevuta& x : righe) pesi << (x.lorda ? x.lorda->totale : x.parziale).decimillesimi();
  const QList<Money> lordi = importoSulleRighe(r.totCompenso, pesi);
  // A receipt of one line paid by its amount alone (no unit amount, no
  // share of takings) pays its gross as 1 × it. A line of takings keeps
  // its units and unit amount: 1 × the gross beside its share of the
  // takings would pay that share twice over.
  const bool unoPerLordo =
      righe.size() == 1 && righe[0].unitario() == Money() && quotaIncasso(righe[0]) == Money();
  const QuoteRitenute quote = quoteRitenute(w, lordi);
  for (qsizetype i = 0; i < righe.size(); ++i) {
    const RigaCompensoRicevuta& x = righe[i];
    RigaRicevuta l;
    l.idQualContr = x.idQualContr;
    l.idQualifica = x.idQualifica;
    l.idDisciplina = x.idDisciplina;
    l.idSede = x.idSede > 0 ? x.idSede : 1;
    l.idCDC = x.idCDC > 0 ? x.idCDC : 1;
    l.compUnitario = unoPerLordo ? r.totCompenso : x.unitario();
    l.qtaPrestazioni = unoPerLordo ? 1 : x.quantita;
    l.percentuale = x.percentuale;
    l.incasso = x.incasso;
    l.totCompenso = lordi[i];
    l.irpef = quote.irpef[i];
    l.addREG = quote.addREG[i];
    l.addCOM = quote.addCOM[i];
    // A line's net is its gross less its withholding, as every writer
    // stores it: the receipt's refunds and deductions are the receipt's.
    l.totNETTO = l.totCompenso - l.irpef - l.addREG - l.addCOM;
    if (righe.size() > 1) l.proporzione = x.proporzione;
    r.righe << l;
  }
  return r;
}

EsitoAzione<RicevutaSalvata> RicevutaCollaboratore::memorizza() {
  importoRicevuta_ = Money();
  if (!abilitato(6, c_.impostazioni, c_.sessione)) return dici(c_, testoNonAutorizzatoModifiche);
  if (solaLettura) return rifiuto(c_, testoSchedaSolaLettura, {}, titoloAttenzione, Icona::informazione);
  if (!dataPagamento().isValid())
    return avvisa(c_, QStringLiteral("La data di pagamento non è valida!"), QStringLiteral("tDataPag"));
  if (campi.periodoRif.trimmed().size() > 100)
    return avvisa(c_,
                  QStringLiteral("Il testo aggiuntivo del periodo è troppo lungo. La lunghezza massima è di 100 "
                                 "caratteri"),
                  QStringLiteral("tPeriodoRif"));
  if (!confermaMemorizzazione()) return Rifiuto{};
  NuovaRicevuta r = nuovaRicevuta();
  if (rimborsi.idRimborsoCorrente > 0)
    if (const std::optional<RisultatoSQL> foglio =
            leggiRiga(c_, QStringLiteral("rimborsiViaggio"), rimborsi.idRimborsoCorrente))
      r.totRimborsoViaggio = foglio->importo(QStringLiteral("totRimborso"));
  ArchivioRicevute archivio(c_);
  Ricerche ricerche(c_.db, c_.impostazioni);
  QString pagataCon;  // the SEPA file the user was told paid the receipt changed
  if (!inModifica()) {
    // Numbers follow the payment year: a receipt paid before others of that
    // year renumbers that year of this collaborator.
    if (archivio.successivePagamento(idDip, r.dataPag) > 0) {
      if (!c_.interazione.domanda(QStringLiteral("Essendo una ricevuta con data retroattiva occorrerà rinumerare le "
                                                 "ricevute successive e sarà pertanto necessario ristamparle. Vuoi "
                                                 "continuare?"),
                                  titoloAttenzione, Icona::errore, true))
        return Rifiuto{};
      r.rinumera = true;
    }
  } else {
    const QString stampata = ricerche.dataStampaRicevuta(idRicevuta);
    if (!stampata.trimmed().isEmpty() &&
        !c_.interazione.domanda(testoStampata(stampata, QStringLiteral("apportare delle modifiche")), titoloAttenzione,
                                Icona::errore, true))
      return Rifiuto{};
    const EsitoAzione<QString> pagata =
        pagamentoSEPAConfermato(c_, idRicevuta, importoDaPagare(r.netto, r.totRimborsoViaggio));
    if (!pagata) return pagata.rifiuto();
    pagataCon = *pagata;
    if (!c_.interazione.domanda(QStringLiteral("Confermi la modifica della ricevuta selezionata? "), titoloAttenzione,
                                Icona::domanda, true))
      return Rifiuto{};
  }
  const qint64 vecchia = idRicevuta;
  const Esito<RicevutaSalvata> salvata = inModifica() ? archivio.sostituisci(vecchia, r, pagataCon) : archivio.salva(r);
  if (!salvata) return avvisa(c_, salvata.motivo());
  // "Novembre 2026 turno serale per …": the month as the other log lines
  // name it, the period's text only when there is one.
  const QString periodo = unisciParti({nomeMese(r.numMeseRif), QString::number(r.annoRif), r.periodoRif}) +
                          QStringLiteral(" per ") + contratto.testo + QStringLiteral(" di ") + nome + u' ' + cognome;
  if (vecchia > 0)
    scriviLog(c_, 6, QStringLiteral("Modifica vecchia ricevuta ") + periodo + QStringLiteral(" [id: %1]").arg(vecchia),
              QStringLiteral("!"));
  scriviLog(c_, 6, QStringLiteral("Inserita nuova ricevuta ") + periodo + QStringLiteral(" [id: %1]").arg(salvata->id),
            QStringLiteral("+"));
  c_.traccia.scriviDebug(QStringLiteral("Esecuzione conteggio"));
  if (c_.interazione.domanda(QStringLiteral("Vuoi stampare la ricevuta?"), QStringLiteral("Gestione stampa"),
                             Icona::domanda))
    stampaRicevutaScheda(c_, salvata->id, contratto.idTipo);
  annulla();
  return *salvata;
}

EsitoAzione<> RicevutaCollaboratore::carica(qint64 id) {
  const std::optional<RisultatoSQL> rs = leggiRiga(c_, QStringLiteral("ricevute"), id);
  if (!rs) return avvisa(c_, QStringLiteral("La ricevuta selezionata non esiste più."));
  if (const std::optional<QString> no = rifiutoRigheNascoste(c_, id, false)) return avvisa(c_, *no);
  // Lines not read would be lost by the receipt stored again without them.
  Esito<QList<RigaCompensoRicevuta>> lette = righeRicevuta(id);
  if (!lette) return avvisa(c_, lette.motivo());
  annulla();
  idRicevuta = id;
  numRic = int(rs->intero(QStringLiteral("numRic")));
  const QDate pagata = leggiData(rs->campo(QStringLiteral("dataPag")));
  campi.dataPag = testoData(pagata);
  campi.annoPagamento = pagata.year();
  campi.annoRif = int(rs->intero(QStringLiteral("annoRif")));
  campi.mese = int(rs->intero(QStringLiteral("NumMeseRif")));
  campi.periodoRif = rs->testo(QStringLiteral("periodoRif"));
  campi.pagamento = rs->testo(QStringLiteral("pagamento")).trimmed();
  campi.escludiSEPA = rs->intero(QStringLiteral("escludiSEPA")) != 0;
  campi.extra = formatEuro(rs->importo(QStringLiteral("extra")));
  campi.trattFP = formatEuro(rs->importo(QStringLiteral("TrattFP")));
  campi.percTrattFP = rs->campo(QStringLiteral("percTrattFP")).toDouble();
  campi.trattGA = formatEuro(rs->importo(QStringLiteral("TrattGA")));
  campi.trattVarie = formatEuro(rs->importo(QStringLiteral("TrattVarie")));
  campi.rimborso = formatEuro(rs->importo(QStringLiteral("rimborso")));
  campi.idRegione = rs->intero(QStringLiteral("idRegione"));
  campi.idComune = rs->intero(QStringLiteral("idComune"));
  dettaglioSportRick = rs->testo(QStringLiteral("SportRick"));
  rimborsi.idRimborsoCorrente = rs->intero(QStringLiteral("idRimborsoViaggio"));
  rimborsi.totaleRimborso = rs->importo(QStringLiteral("totRimborsoViaggio"));
  const qint64 idContratto = rs->intero(QStringLiteral("idContratto"));
  for (const VoceContratto& v : contrattiDelMese())
    if (v.id == idContratto) {
      contrattoDaRiga(idContratto);
      contratto.testo = v.testo;
    }
  righe = *std::move(lette);
  ritenute_ = ritenuteLette(*rs);
  aliquotaIRPEF_ = Aliquota::daValore(rs->campo(QStringLiteral("aliqIRPEF"))).value_or(Aliquota::percento(23));
  // An agreed net is what the receipt pays less the refund it pays besides;
  // one with nothing taxable was paid as its gross, the deductions taken
  // from it, as "Calcola NETTO" pays it: read as its net it would lose them
  // again at each store.
  const Money lordo = rs->importo(QStringLiteral("totCompenso"));
  lordoLetto_ = lordo;
  aliquoteAddizionali(lordo);
  const Money netto = ritenute_.imponibileTotale > Money()
                          ? rs->importo(QStringLiteral("netto")) - rs->importo(QStringLiteral("rimborso"))
                          : lordo;
  if (contratto.netto) righeAlNetto(netto);
  campi.lordo = formatEuro(contratto.netto ? netto : lordo);
  campi.qtaPrestazioni = rs->campo(QStringLiteral("qtaPrestazioni")).toDouble();
  // Opened, it shows the withholding and the net it stored, as printed;
  // "Calcola NETTO" or "Ricalcola" works them out again.
  mostra(ritenute_, rs->importo(QStringLiteral("netto")) - rs->importo(QStringLiteral("rimborso")));
  campi.netto = formatEuro(rs->importo(QStringLiteral("netto")));
  pulsanti = {contratto.id > 0, true, false};
  if (contratto.id == 0)
    return avvisa(c_,
                  QStringLiteral("Il contratto di riferimento per questa ricevuta non è stato trovato. Specificare un "
                                 "nuovo contratto!"),
                  QStringLiteral("cContrattiRIF"));
  return Fatto{};
}

// Every live line of the receipt, its catalogue rows gone or not: the
// receipt stored again in its place is stored whole. Why not, when they
// cannot be read.
Esito<QList<RigaCompensoRicevuta>> RicevutaCollaboratore::righeRicevuta(qint64 id) {
  QList<RigaCompensoRicevuta> lette;
  QuerySlot lettura(c_.db, QStringLiteral("righeRicevutaSalvata"));
  if (!lettura.esegui(
          QStringLiteral("select qualRic.*, qualifiche.descrizione as qualifica, discipline.descrizione as disciplina, "
                         "sedi.sigla as sede, ccosti.descrizione as cdc from qualRic "
                         "left join qualifiche on qualifiche.id = qualRic.idQualifica "
                         "left join discipline on discipline.id = qualRic.idDisciplina "
                         "left join sedi on sedi.id = qualRic.idSede left join ccosti on ccosti.id = qualRic.idCDC "
                         "where qualRic.idRicevuta = ? and qualRic.deleted = 0 order by qualRic.id"),
          {id}))
    return Esito<QList<RigaCompensoRicevuta>>::fallito(
        testoNonLetta(QStringLiteral("modificare"), lettura.ultimoErrore().text()));
  for (RisultatoSQL& rs = lettura.rs(); !rs.fine(); rs.avanti()) {
    RigaCompensoRicevuta r;
    r.descrizione = descrizioneRiga(rs);
    r.quantita = rs.campo(QStringLiteral("qtaPrestazioni")).toDouble();
    r.compenso = rs.importo(QStringLiteral("compUnitario"));
    r.incasso = rs.importo(QStringLiteral("incasso"));
    r.percentuale = rs.campo(QStringLiteral("percentuale")).toDouble();
    r.idQualContr = rs.intero(QStringLiteral("idQualContr"));
    r.idQualifica = rs.intero(QStringLiteral("idQualifica"));
    r.idDisciplina = rs.intero(QStringLiteral("idDisciplina"));
    r.parziale = rs.importo(QStringLiteral("totCompenso"));
    r.proporzione = rs.campo(QStringLiteral("proporzione")).toDouble();
    r.idSede = rs.intero(QStringLiteral("idSede"));
    r.idCDC = rs.campo(QStringLiteral("idCDC")).isNull() ? 1 : rs.intero(QStringLiteral("idCDC"));
    r.letta = RigaLetta{r.parziale, parzialeRiga(r).value_or(r.parziale), r.parziale};
    lette << r;
  }
  if (lette.size() == 1) lette[0].proporzione = 100;
  return lette;
}

}  // namespace brivanto
