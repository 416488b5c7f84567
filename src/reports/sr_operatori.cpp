/*
 * Matches SportRick operators with collaborators by tax code and creates what they lack: the
 * master data, the season's contract, or both. recupera loads the operators, and notaOperatore
 * gives each row the note that decides its tick. importa reads the ticked ones again from
 * SR_operatori and hands them to importaOperatore, which uses one transaction per operator, so one
 * left out does not undo the others. New contracts take their centre and dates from idCentro_ and
 * stagione_, which recupera sets, so it must run before importa.
 */
#include "sr_operatori.h"

#include <QDate>
#include <algorithm>
#include <utility>

#include "allinea_comuni.h"
#include "ambiente_dati.h"
#include "date.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "interazione.h"
#include "money.h"
#include "ricerche.h"
#include "sessione.h"

namespace brivanto {

namespace {

// recupera compares each note with this text and the next to set the tick, so notaOperatore must
// return them unchanged.
const QString notaNuovo = QStringLiteral("Anagrafica e contratto da inserire!");
const QString notaContratto = QStringLiteral("Contratto da inserire!");
const QString notaSenzaCodice = QStringLiteral("Codice fiscale mancante: operatore non importabile");

// Blanks inside the code go too, so a code written in groups gives the same key as one written
// whole.
QString codiceFiscale(const QString& testo) { return pulisciTesto(QString(testo).remove(u' ')); }

QString nominativo(const RisultatoSQL& rs) {
  return (rs.testo(QStringLiteral("cognome")) + u' ' + rs.testo(QStringLiteral("nome"))).trimmed();
}

QString telefono(const QString& testo) { return pulisciCodice(pulisciTesto(testo).left(15)); }

// The place of birth without the province that may follow it in brackets.
QString luogoNascita(const QString& testo) {
  // "Roma (RM)" gives "Roma": the text up to the first bracket, without the blank before it. A
  // place without brackets stays whole.
  return normalizzaApici(pulisciTesto(testo.section(u'(', 0, 0).trimmed()));
}

}  // namespace

OperatoriSportRick::OperatoriSportRick(const Contesto& contesto) : c_(contesto) {}

void OperatoriSportRick::azzera() {
  righe_.clear();
  daRecuperare_ = 0;
}

void OperatoriSportRick::spuntaTutti(bool spuntati) {
  for (RigaOperatore& r : righe_) r.spuntata = spuntati;
}

int OperatoriSportRick::spuntati() const {
  return int(std::count_if(righe_.begin(), righe_.end(), [](const RigaOperatore& r) { return r.spuntata; }));
}

// daRecuperare_ is counted at the load and does not follow the ticks: with 10 operators to
// retrieve and 3 unticked by the user, this says 10 and didascaliaImporta says 7.
QString OperatoriSportRick::totale() const { return QStringLiteral("Totale operatori da recuperare: %1").arg(daRecuperare_); }

QString OperatoriSportRick::didascaliaImporta() const {
  return QStringLiteral("Importa i collaboratori selezionati (%1)").arg(spuntati());
}

EsitoAzione<> OperatoriSportRick::recupera(const CentroSR* centro, int stagione, const BarraSR& barra) {
  if (!centro)
    return rifiutoDetto(c_.interazione, {QStringLiteral("Specificare un centro sportivo"), QStringLiteral("cIntestazioni"),
                                         titoloAttenzione, Icona::errore});
  // Without a season neither the contract check nor the dates of a new contract can be worked out.
  if (stagione <= 0)
    return rifiutoDetto(c_.interazione,
                        {QStringLiteral("Per integrare gli eventuali contratti mancanti è necessario seleziona la "
                                        "stagione sportiva."),
                         QStringLiteral("cStagioni"), titoloAttenzione, Icona::errore});
  const AttesaInterazione attesa(c_.interazione);
  righe_.clear();
  daRecuperare_ = 0;
  // Centre and season must be set before the rows are built, because notaOperatore reads them to
  // look for the contract.
  idCentro_ = centro->id;
  stagione_ = stagione;
  QUrlQuery q;
  q.addQueryItem(QStringLiteral("intestazioneid"), centro->idSR);
  for (const RichiestaSR* r : {&richiestaAttivita, &richiestaOperatori})
    if (const Esito<int> e = caricaSportRick(c_, *r, q, barra); !e)
      return rifiutoDetto(c_.interazione, {e.motivo(), {}, titoloAttenzione, Icona::errore});
  QuerySlot slot(c_.db, QStringLiteral("operatoriSportRick"));
  if (!slot.esegui(QStringLiteral("select id, cognome, nome, codicefiscale from SR_operatori order by ordine")))
    return Rifiuto{};
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) {
    RigaOperatore r{rs.testo(QStringLiteral("id")).trimmed(), rs.testo(QStringLiteral("cognome")).trimmed(),
                    rs.testo(QStringLiteral("nome")).trimmed(), rs.testo(QStringLiteral("codicefiscale")).trimmed(),
                    {}, false};
    r.note = notaOperatore(r.codiceFiscale, r.idSR);
    // Ticked only when there is something importa can add; an operator without a tax code, or one
    // who lacks nothing, starts unticked.
    r.spuntata = r.note == notaNuovo || r.note == notaContratto;
    if (r.spuntata) ++daRecuperare_;
    righe_ << r;
  }
  // Compares surnames only; operators with the same surname keep the order of the query.
  std::stable_sort(righe_.begin(), righe_.end(), [](const RigaOperatore& a, const RigaOperatore& b) {
    return a.cognome.compare(b.cognome, Qt::CaseInsensitive) < 0;
  });
  return Fatto{};
}

// What the operator still lacks; a collaborator with his contract gets the
// operator's link when he has none.
QString OperatoriSportRick::notaOperatore(const QString& codice, const QString& idSR) {
  if (codice.isEmpty()) return notaSenzaCodice;
  const qint64 idDip = Ricerche(c_.db, c_.impostazioni).idDipDaCodFiscale(codice);
  if (idDip <= 0) return notaNuovo;
  QuerySlot slot(c_.db, QStringLiteral("contrattoSportRick"));
  // Looks at the chosen centre only, from 1 September on: for season 2025, a contract that starts
  // on 1 September 2025 or later will do, one from August will not.
  if (!slot.esegui(QStringLiteral("select id from contratti where deleted = 0 and idDip = ? and idCentro = ? and "
                                  "inizio >= ?"),
                   {idDip, idCentro_, valoreData(QDate(stagione_, 9, 1))}) ||
      slot.rs().fine())
    return notaContratto;
  // Listing thus writes too: the compensations import finds collaborators through idSportRick, so
  // one who needs no import must get his link here. An id already present is left alone.
  c_.db.strSQL3.esegui(QStringLiteral("update dipendenti set idSportRick = ? where id = ? and (idSportRick is null or "
                                      "trim(idSportRick) = '')"),
                       {idSR, idDip});
  return {};
}

ImportazioneOperatori OperatoriSportRick::importa() {
  ImportazioneOperatori fatto;
  // Set before the loop, so it holds also when no operator gets imported.
  c_.sessione.aggiornaLista = true;
  {
    const AttesaInterazione attesa(c_.interazione);
    QuerySlot slot(c_.db, QStringLiteral("importaOperatori"));
    for (const RigaOperatore& r : std::as_const(righe_)) {
      if (!r.spuntata || !slot.esegui(QStringLiteral("select * from SR_operatori where id = ? order by ordine"), {r.idSR}))
        continue;
      // Every row stored under the id is tried, and each one left out adds its own line with the
      // reason.
      for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti())
        if (const auto motivo = importaOperatore(rs, fatto)) fatto.scartati << nominativo(rs) + QStringLiteral(": ") + *motivo;
    }
  }
  // Unticks the operators left out as well, so a new attempt needs their ticks set again.
  spuntaTutti(false);
  if (fatto.scartati.isEmpty())
    c_.interazione.messaggio(QStringLiteral("I collaboratori selezionati sono stati importati correttamente!"),
                             QStringLiteral("SportRick -> Brivanto"), Icona::informazione);
  else
    c_.interazione.messaggio(QStringLiteral("Questi operatori non sono stati importati:\r\n") +
                                 fatto.scartati.join(QStringLiteral("\r\n")),
                             QStringLiteral("SportRick -> Brivanto"), Icona::avviso);
  return fatto;
}

// One operator in one write; the reason when he was left out.
std::optional<QString> OperatoriSportRick::importaOperatore(const RisultatoSQL& rs, ImportazioneOperatori& fatto) {
  const QString codice = codiceFiscale(rs.testo(QStringLiteral("codicefiscale")));
  if (codice.isEmpty()) return QStringLiteral("codice fiscale mancante");
  // Ten characters hold a full date, so a time written after it is cut off.
  const QString testoNascita = pulisciTesto(rs.testo(QStringLiteral("datanascita"))).left(10);
  const QDate nascita = leggiDataTesto(testoNascita);
  // An empty date of birth is accepted and leaves nascita invalid; only a text that cannot be read
  // as a date leaves the operator out.
  if (!testoNascita.isEmpty() && !nascita.isValid())
    return QStringLiteral("data di nascita non valida (") + testoNascita + u')';
  // From here each early return leaves t unconfirmed, so master data, place of residence and
  // contract are confirmed together or not at all. The checks above need no database and come
  // first.
  Transazione t(c_.db);
  if (!t.attiva()) return QStringLiteral("database occupato");
  qint64 idDip = Ricerche(c_.db, c_.impostazioni).idDipDaCodFiscale(codice);
  const bool nuovo = idDip <= 0;
  // The insert runs only for an unknown tax code and sets idDip for the steps below; the data of a
  // collaborator already in the archive is not overwritten from the service.
  if (nuovo && (idDip = inserisciCollaboratore(rs, codice, nascita)) <= 0) return QStringLiteral("anagrafica non salvata");
  const std::optional<ComuniAllineati> comuni = allineaComuniCollaboratori(c_.db, idDip);
  if (!comuni) return QStringLiteral("comune di residenza non salvato");
  // Asked again at import time, at any centre, so an operator listed as lacking a contract at this
  // centre gets none if he has one for the season elsewhere.
  const bool contratto = !haContrattoStagione(idDip);
  if (contratto && !inserisciContratto(idDip)) return QStringLiteral("contratto non salvato");
  if (!t.conferma()) return QStringLiteral("dati non salvati");
  // Counted only after the commit, so an operator who was left out does not show in the totals.
  fatto.collaboratori += nuovo ? 1 : 0;
  fatto.contratti += contratto ? 1 : 0;
  // Place names that were not recognised do not stop the import; they are told once the data is
  // confirmed.
  for (const QString& m : comuni->nonRiconosciuti) c_.interazione.messaggio(m, titoloAttenzione, Icona::errore);
  return std::nullopt;
}

qint64 OperatoriSportRick::inserisciCollaboratore(const RisultatoSQL& rs, const QString& codice, const QDate& nascita) {
  // Reads a column by name and cleans its text; the fields with a rule of their own, such as the
  // postcode cut to five characters, are read directly below.
  const auto campo = [&rs](const char* nome) { return pulisciTesto(rs.testo(QLatin1String(nome))); };
  // idSportRick is filled at once, so the compensations import can find the new collaborator
  // without another pass. A failed insert gives 0, which importaOperatore takes as a reason to
  // leave him out.
  if (!c_.db.strSQL3.esegui(
          QStringLiteral("insert into dipendenti (nome, cognome, indirizzo, citta, cap, codFiscale, dnascita, lnascita, "
                         "sesso, telCell, telCasa, email, noteagg, PagamPref, idUtente, idSportRick) "
                         "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'A', ?, ?)"),
          {campo("nome"), campo("cognome"), campo("indirizzo"), normalizzaApici(campo("comune")),
           rs.testo(QStringLiteral("cap")).trimmed().left(5), codice, valoreData(nascita),
           luogoNascita(rs.testo(QStringLiteral("luogonascita"))), rs.testo(QStringLiteral("sesso")),
           telefono(rs.testo(QStringLiteral("cellulare"))), telefono(rs.testo(QStringLiteral("telefono"))),
           campo("email"), campo("noteAgg"), c_.sessione.idUtenteCorrente, campo("id")}))
    return 0;
  return c_.db.ultimoID(QStringLiteral("dipendenti"));
}

// A live contract of the collaborator, at any centre, from the season's
// first year to the next.
bool OperatoriSportRick::haContrattoStagione(qint64 idDip) {
  QuerySlot slot(c_.db, QStringLiteral("stagioneSportRick"));
  // For season 2025 the start must fall in 2025 and the end in 2026: 10 January 2025 to 31 January
  // 2026 counts, 1 October to 31 December 2025 does not.
  return slot.esegui(QStringLiteral("select id from contratti where deleted = 0 and idDip = ? and inizio between ? and ? "
                                    "and fine between ? and ?"),
                     {idDip, valoreData(QDate(stagione_, 1, 1)), valoreData(QDate(stagione_, 12, 31)),
                      valoreData(QDate(stagione_ + 1, 1, 1)), valoreData(QDate(stagione_ + 1, 12, 31))}) &&
         !slot.rs().fine();
}

bool OperatoriSportRick::inserisciContratto(qint64 idDip) {
  // Season 2025 gives 15 September 2025 to 31 July 2026. These dates satisfy both
  // haContrattoStagione and the check in notaOperatore, so the next recupera no longer asks for
  // this contract.
  const QVariant inizio = valoreData(QDate(stagione_, 9, 15)), fine = valoreData(QDate(stagione_ + 1, 7, 31));
  // The start also serves as the contract date, and the end fills all three end dates; changing
  // one of them means looking at the others.
  if (!c_.db.strSQL3.esegui(QStringLiteral("insert into contratti (idDip, idCentro, dataContratto, IDtipoContratto, "
                                           "IDmodello, inizio, fine, idUMCompenso, compLordo, totQualifiche, "
                                           "dataFineEFF, dataPrecFINE, idUtente) "
                                           "values (?, ?, ?, 1, 0, ?, ?, 1, 1, 1, ?, ?, ?)"),
                            {idDip, idCentro_, inizio, inizio, fine, fine, fine, c_.sessione.idUtenteCorrente}))
    return false;
  // The qualification row needs the id of the contract just added, and starts with a compensation
  // of 1 euro. If it fails, importaOperatore gives up the transaction, so no contract is confirmed
  // without its qualification.
  const qint64 idContratto = c_.db.ultimoID(QStringLiteral("contratti"));
  return idContratto > 0 &&
         c_.db.strSQL3.esegui(QStringLiteral("insert into qualContr (idContratto, idQualifica, idDisciplina, compenso, "
                                             "percentuale, idCcosti, prevBudget, idUMcompenso) "
                                             "values (?, 1, 1, ?, 0, 1, 1, 1)"),
                              {idContratto, Money::daEuro(1).valoreSQL()});
}

}  // namespace brivanto
