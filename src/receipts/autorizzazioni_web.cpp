#include "autorizzazioni_web.h"

#include <QScopedValueRollback>

#include "abilitazione_web.h"
#include "ambiente_dati.h"
#include "date.h"
#include "impostazioni.h"
#include "interazione.h"
#include "log_operazioni.h"
#include "orologio.h"
#include "record_documenti.h"
#include "ricerche.h"
#include "sessione.h"
#include "voci_presenze.h"

namespace brivanto {

namespace {

constexpr qsizetype larghezzaEtichetta = 110;

// "qualifica (disciplina / centro di costo dd/mm/yyyy)", with its site in
// front and its supervisor after it.
QString etichetta(const RisultatoSQL& rs, const QString& responsabile) {
  QString testo = prefissoSede(rs.testo(QStringLiteral("sede"))) + rs.testo(QStringLiteral("qualifica")) +
                  QStringLiteral(" (") + rs.testo(QStringLiteral("disciplina")) + QStringLiteral(" / ") +
                  rs.testo(QStringLiteral("cdc")) + u' ' + testoData(leggiData(rs.campo(QStringLiteral("dataFineEFF")))) +
                  u')';
  if (responsabile.isEmpty()) return testo;
  testo = testo.size() > larghezzaEtichetta - 10 ? testo + QString(10, u' ') : testo.leftJustified(larghezzaEtichetta);
  return testo + QStringLiteral("(Resp.: ") + responsabile + u')';
}

}  // namespace

// One row of the listing, as read.
struct AutorizzazioniWEB::Riga {
  qint64 idDip;
  QString collaboratore;
  qint64 idPresenzeDip;
  bool okWebC;
  qint64 idQualContr;
  qint64 idPresenzeQual;
  bool okWebQ;
  QString etichetta;
};

AutorizzazioniWEB::AutorizzazioniWEB(const Contesto& contesto)
    : c_(contesto), web_(contesto.http, contesto.interazione, indirizziWEB(contesto)) {}

Elenco AutorizzazioniWEB::elencoAutorizzati() {
  Elenco e = vociFisse({{"Si", 1}, {"No", 0}, {"Tutti", 2}});
  e.selezionata = 2;
  return e;
}

// The live qualification rows of live contracts (no flat-rate refunds) of
// live collaborators, within the user's centres and sites and the filters.
QList<AutorizzazioniWEB::Riga> AutorizzazioniWEB::righe(const FiltriAutorizzazioni& f) {
  CondizioniSQL k = autorizzazioniUtente(c_.impostazioni, "contratti.idCentro", "sedi.id");
  k.seScelto("sedi.id", f.idSede);
  k.seScelto("contratti.idCentro", f.idCentro);
  k.seScelto("qualContr.idDisciplina", f.idDisciplina);
  k.seScelto("qualContr.idQualifica", f.idQualifica);
  k.seScelto("qualContr.idResponsabile", f.idResponsabile);
  k.seScelto("dipendenti.id", f.idCollaboratore);
  k.seScelto("ccosti.id", f.idCdc);
  k.soloInVigore(f.soloAttivi, c_.orologio.oggi());
  QuerySlot slot(c_.db, QStringLiteral("autorizzazioniWEB"));
  QList<Riga> righe;
  if (!slot.esegui(QStringLiteral("select dipendenti.id as idDip, dipendenti.nome, dipendenti.cognome, "
                                  "dipendenti.idPresenze as idPresenzeDip, dipendenti.okWeb as okWebC, "
                                  "qualContr.id as idQualContr, "
                                  "qualContr.idPresenze as idPresenzeQual, qualContr.okWeb as okWebQ, "
                                  "qualContr.idResponsabile, qualifiche.descrizione as qualifica, "
                                  "discipline.descrizione as disciplina, ccosti.descrizione as cdc, sedi.sigla as sede, "
                                  "contratti.dataFineEFF from dipendenti "
                                  "join contratti on contratti.idDip = dipendenti.id "
                                  "join qualContr on qualContr.idContratto = contratti.id ") +
                       joinCataloghiPresenze +
                       QStringLiteral("where contratti.idTipoContratto <> ? and qualContr.deleted = 0 and "
                                      "contratti.deleted = 0 and dipendenti.deleted = 0") +
                       k.sql +
                       QStringLiteral(" order by dipendenti.cognome, dipendenti.nome, dipendenti.id, "
                                      "qualifiche.descrizione, discipline.descrizione, qualContr.id"),
                   QVariantList{tipoForfettario} + k.valori))
    return righe;
  Ricerche ricerche(c_.db, c_.impostazioni);
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) {
    const qint64 responsabile = rs.intero(QStringLiteral("idResponsabile"));
    righe << Riga{rs.intero(QStringLiteral("idDip")),
                  nominativoWEB(rs.testo(QStringLiteral("cognome")), rs.testo(QStringLiteral("nome"))),
                  rs.intero(QStringLiteral("idPresenzeDip")),
                  rs.intero(QStringLiteral("okWebC")) == 1,
                  rs.intero(QStringLiteral("idQualContr")),
                  rs.intero(QStringLiteral("idPresenzeQual")),
                  rs.intero(QStringLiteral("okWebQ")) == 1,
                  etichetta(rs, responsabile > 0 ? ricerche.nominativoDip(responsabile, true, true) : QString())};
  }
  return righe;
}

void AutorizzazioniWEB::verifica(const FiltriAutorizzazioni& filtri, const QString& testoCentro,
                                 const AvanzamentoWEB& avanzamento) {
  readWebOK(filtri, avanzamento);
  QString log = QStringLiteral("Verifica online delle abilitazioni dei collaboratori per il centro ") + testoCentro;
  LogOperazioni(c_.db, c_.sessione, c_.orologio, c_.traccia).scriviLog(sezionePresenze, log, QStringLiteral("-"));
}

void AutorizzazioniWEB::chiediStop() {
  if (inCorso_ && c_.interazione.domanda(QStringLiteral("Sei sicuro di voler interrompere la verifica?"),
                                         titoloAttenzione, Icona::domanda, true))
    stop_ = true;
}

// Each row's qualification asked of the service, node by node as the
// answers come.
void AutorizzazioniWEB::readWebOK(const FiltriAutorizzazioni& filtri, const AvanzamentoWEB& avanzamento) {
  if (occupata()) return;
  const QScopedValueRollback<bool> inCorso(inCorso_, true);
  const PresenzeWEB::Serie serie(web_);
  stop_ = false;
  albero_.clear();
  avanzamento(0, 0);
  const QList<Riga> elenco = righe(filtri);
  if (elenco.isEmpty())
    c_.interazione.messaggio(QStringLiteral("Non ci sono collaboratori con queste caratteristiche!"), titoloAttenzione,
                             Icona::informazione);
  for (qsizetype i = 0; i < elenco.size() && !stop_; ++i) {
    const Riga& r = elenco[i];
    if (albero_.isEmpty() || idNodo(albero_.last().collaboratore.chiave) != r.idDip) {
      QString testo = r.collaboratore;
      if (r.idPresenzeDip > 0) testo += QStringLiteral(" [ID presenza: %1]").arg(r.idPresenzeDip);
      albero_ << RamoWEB{{u'C' + QString::number(r.idDip), testo, true, ColoreNodo::normale, r.okWebC}, {}};
    }
    if (!aggiungiQualifica(r, filtri.autorizzati)) break;
    avanzamento(int(i + 1), int(elenco.size()));
  }
  salvaPossibile_ = false;
}

bool AutorizzazioniWEB::aggiungiQualifica(const Riga& r, int autorizzati) {
  const QString chiave = u'Q' + QString::number(r.idQualContr);
  QList<NodoWEB>& nodi = albero_.last().qualifiche;
  const NodoWEB rosso{chiave, r.etichetta, false, ColoreNodo::rosso, false};
  const QString stato = r.idPresenzeQual > 0 ? web_.checkContrattoWEB(r.idPresenzeQual) : QString();
  if (stato.isEmpty() || stato.toLower() == QLatin1String("contratto non trovato")) {
    nodi << rosso;
    return true;
  }
  const QStringList campi = stato.split(u'|');
  if (campi.value(0) == QLatin1String("KO")) {
    c_.interazione.messaggio(QStringLiteral("Errore riscontrato: ") + campi.value(2), QString(), Icona::nessuna);
    return false;
  }
  if (campi.value(1) == QLatin1String("A") && autorizzati != 0)
    nodi << (r.okWebQ ? NodoWEB{chiave, r.etichetta, false, ColoreNodo::verde, true} : rosso);
  else if (campi.value(1) == QLatin1String("D") && autorizzati != 1)
    nodi << rosso;
  return true;
}

void AutorizzazioniWEB::spunta(const QString& chiave, bool spuntato) {
  for (RamoWEB& ramo : albero_) {
    if (ramo.collaboratore.chiave == chiave) {
      ramo.collaboratore.spuntato = spuntato;
      for (NodoWEB& q : ramo.qualifiche) q.spuntato = spuntato;
    }
    for (NodoWEB& q : ramo.qualifiche) {
      if (q.chiave != chiave) continue;
      q.spuntato = spuntato;
      if (spuntato) ramo.collaboratore.spuntato = true;
    }
  }
  salvaPossibile_ = true;
}

void AutorizzazioniWEB::spuntaTutti(bool spuntato) {
  for (RamoWEB& ramo : albero_) {
    ramo.collaboratore.spuntato = spuntato;
    for (NodoWEB& q : ramo.qualifiche) q.spuntato = spuntato;
  }
  salvaPossibile_ = true;
}

void AutorizzazioniWEB::salva(const FiltriAutorizzazioni& filtri, const AvanzamentoWEB& avanzamento) {
  if (inCorso_) return;
  const PresenzeWEB::Serie serie(web_);
  AbilitazioneWEB abilitazione(c_.db, web_, c_.interazione);
  abilitazione.abilitaCentroWEB(filtri.idCentro);
  int totale = 0;
  for (const RamoWEB& ramo : albero_) totale += 1 + int(ramo.qualifiche.size());
  avanzamento(0, totale);
  int fatti = 0;
  QStringList senzaRisposta;
  Ricerche ricerche(c_.db, c_.impostazioni);
  for (const RamoWEB& ramo : AlberoWEB(albero_)) {
    if (!salvaCollaboratore(abilitazione, ramo.collaboratore))
      senzaRisposta << ricerche.nominativoDip(idNodo(ramo.collaboratore.chiave), true, false);
    avanzamento(++fatti, totale);
    for (const NodoWEB& q : ramo.qualifiche) {
      salvaQualifica(abilitazione, q);
      avanzamento(++fatti, totale);
    }
  }
  salvaPossibile_ = false;
  readWebOK(filtri, avanzamento);
  if (!senzaRisposta.isEmpty())
    c_.interazione.messaggio(QStringLiteral("Il servizio delle presenze online non ha risposto per questi "
                                            "collaboratori, la cui abilitazione non è stata modificata:\r\n\r\n") +
                                 senzaRisposta.join(QStringLiteral("\r\n")) +
                                 QStringLiteral("\r\n\r\nRiprovare più tardi."),
                             titoloAttenzione, Icona::avviso);
  mostraCredenziali();
}

// A collaborator's link changes only by the service's answer: his web id
// with his tick, or none when the service refused him or knows him by
// another id. False when the service did not answer.
bool AutorizzazioniWEB::salvaCollaboratore(AbilitazioneWEB& abilitazione, const NodoWEB& nodo) {
  const qint64 id = idNodo(nodo.chiave);
  const auto idWeb = abilitazione.verificaCollaboratoreWEB(id);
  if (!idWeb) return false;
  c_.db.strSQL3.esegui(QStringLiteral("update dipendenti set okWeb = ?, idPresenze = ? where id = ?"),
                       {*idWeb > 0 && nodo.spuntato ? 1 : 0, *idWeb, id});
  return true;
}

// A qualification row is published and its state set on the service; its
// tick is stored only when the service took the change.
void AutorizzazioniWEB::salvaQualifica(AbilitazioneWEB& abilitazione, const NodoWEB& nodo) {
  const qint64 id = idNodo(nodo.chiave);
  const qint64 idWeb = abilitazione.abilitaQualContrWEB(id);
  if (idWeb <= 0) return;
  const QString esito =
      web_.setContrattoWEB(idWeb, nodo.spuntato ? QStringLiteral("A") : QStringLiteral("D"), QStringLiteral("N"))
          .section(u'|', 1, 1);
  if (esito == QLatin1String("OK") || esito == QLatin1String("NN"))
    c_.db.strSQL3.esegui(QStringLiteral("update qualContr set okWeb = ? where id = ?"), {nodo.spuntato ? 1 : 0, id});
}

void AutorizzazioniWEB::mostraCredenziali() {
  c_.interazione.messaggio(QStringLiteral("I collaboratori abilitati potranno collegarsi all'indirizzo ") +
                               c_.sessione.urlPresenzeWeb +
                               QStringLiteral(" e utilizzare delle credenziali d'accesso personali.\r\n\r\n"
                                              "CREDENZIALI D'ACCESSO PER I NUOVI COLLABORATORI\r\n"
                                              "Nome utente: <<il proprio codice fiscale>>\r\nPassword: ") +
                               c_.impostazioni.opzPasswordWEB,
                           QStringLiteral("Abilitazione presenze online"), Icona::informazione);
}

}  // namespace brivanto
