/*
 * Keeps the rows of one chosen manager and the rows without a manager in two lists in memory, and
 * lets the caller move rows between them before one save. scegliResponsabile comes first: it fixes
 * the manager and loads both lists through leggi. The moves go through sposta and touch only the
 * lists. salva then compares the manager each row had when read, responsabileLetto, with the list
 * it now stands in, and writes just the differences in one transaction with the log line.
 */
#include "responsabili_web.h"

#include <algorithm>

#include "ambiente_dati.h"
#include "date.h"
#include "impostazioni.h"
#include "interazione.h"
#include "log_operazioni.h"
#include "orologio.h"
#include "sessione.h"
#include "voci_presenze.h"

namespace brivanto {

ResponsabiliWEB::ResponsabiliWEB(const Contesto& contesto) : c_(contesto) {}

// The live rows of live contracts within the user's centres and sites that
// meet the condition, by name.
QList<RigaResponsabile> ResponsabiliWEB::leggi(const CondizioniSQL& condizioni) {
  // The user's permissions come first and the caller's condition is appended to them. Text and
  // values must be joined in the same order, because each ? takes its value by position.
  CondizioniSQL k = autorizzazioniUtente(c_.impostazioni, "contratti.idCentro", "sedi.id");
  k.sql += condizioni.sql;
  k.valori += condizioni.valori;
  QuerySlot slot(c_.db, QStringLiteral("responsabiliWEB"));
  QList<RigaResponsabile> righe;
  // A query that fails gives an empty list, which callers cannot tell from one that matched
  // nothing.
  if (!slot.esegui(QStringLiteral("select dipendenti.nome, dipendenti.cognome, qualContr.id as idQualContr, "
                                  "qualContr.idResponsabile, qualifiche.descrizione as qualifica, "
                                  "discipline.descrizione as disciplina, ccosti.descrizione as cdc, sedi.sigla as sede, "
                                  "centriSportivi.sigla as centro, contratti.dataFineEFF from qualContr "
                                  "join contratti on contratti.id = qualContr.idContratto "
                                  "join dipendenti on dipendenti.id = contratti.idDip "
                                  "left join centriSportivi on centriSportivi.id = contratti.idCentro ") +
                       joinCataloghiPresenze +
                       QStringLiteral("where qualContr.deleted = 0 and contratti.deleted = 0") + k.sql +
                       QStringLiteral(" order by dipendenti.cognome, dipendenti.nome, qualContr.id"),
                   k.valori))
    return righe;
  const QDate oggi = c_.orologio.oggi();
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) {
    const QDate fine = leggiData(rs.campo(QStringLiteral("dataFineEFF")));
    const QString sede = prefissoSede(rs.testo(QStringLiteral("sede"))).trimmed();
    // The cells follow the column order given at RigaResponsabile. Centre and site share one cell,
    // and the space between them is added only when there is a site.
    righe << RigaResponsabile{rs.intero(QStringLiteral("idQualContr")),
                              {nominativoWEB(rs.testo(QStringLiteral("cognome")), rs.testo(QStringLiteral("nome"))),
                               rs.testo(QStringLiteral("centro")) + (sede.isEmpty() ? QString() : u' ' + sede),
                               rs.testo(QStringLiteral("qualifica")), rs.testo(QStringLiteral("disciplina")),
                               rs.testo(QStringLiteral("cdc")), testoData(fine)},
                              fine <= oggi,
                              rs.intero(QStringLiteral("idResponsabile"))};
  }
  return righe;
}

// The manager is stored before listCollaboratoriFREE runs, as that method reads responsabile_ to
// leave out his own rows. The assigned list follows soloAttivi, while the free list follows the
// flag inside filtri. Both lists are fresh at the end, so there is nothing left to save.
void ResponsabiliWEB::scegliResponsabile(qint64 idResponsabile, const QString& testo, bool soloAttivi,
                                         const FiltriSenzaResponsabile& filtri) {
  responsabile_ = idResponsabile;
  testoResponsabile_ = testo;
  aggiungiTutti_ = eliminaTutte_ = true;
  CondizioniSQL k;
  k.aggiungi(QStringLiteral("qualContr.idResponsabile = ?"), {idResponsabile});
  k.soloInVigore(soloAttivi, c_.orologio.oggi());
  assegnate_ = leggi(k);
  listCollaboratoriFREE(filtri);
  salvaPossibile_ = false;
}

// The manager's own rows are never offered to him.
void ResponsabiliWEB::listCollaboratoriFREE(const FiltriSenzaResponsabile& f) {
  // Only the free list is replaced; moves already made into assegnate_ stay, and so does
  // salvaPossibile_. A row assigned but not yet saved still has no manager in the database, so it
  // can come back here and stand in both lists until sposta or salva settles it.
  CondizioniSQL k;
  // Both 0 and null mean that a row has no manager; salva writes 0.
  k.aggiungi(QStringLiteral("(qualContr.idResponsabile = 0 or qualContr.idResponsabile is null) and dipendenti.id <> ?"),
             {responsabile_});
  k.seScelto("sedi.id", f.idSede);
  k.seScelto("contratti.idCentro", f.idCentro);
  k.seScelto("qualContr.idDisciplina", f.idDisciplina);
  k.seScelto("qualContr.idQualifica", f.idQualifica);
  k.seScelto("ccosti.id", f.idCdc);
  k.soloInVigore(f.soloAttivi, c_.orologio.oggi());
  libere_ = leggi(k);
  aggiungiTutti_ = true;
}

// Gives nothing when a manager is chosen. Otherwise it shows the warning and returns the refusal,
// which assegna and assegnaTutti hand on before moving a row.
std::optional<Rifiuto> ResponsabiliWEB::senzaResponsabile() {
  if (responsabile_ >= 0) return std::nullopt;
  return rifiutoDetto(c_.interazione, {QStringLiteral("Selezionare prima un Responsabile di settore dal menu a tendina!"),
                                       QStringLiteral("cCollaboratori2"), titoloAttenzione});
}

// A row already in the other list (read again from the database after the
// row was moved) takes the place of that copy: the moved row knows the
// manager the database holds since the last save, so the save writes it.
void ResponsabiliWEB::sposta(QList<RigaResponsabile>& da, QList<RigaResponsabile>& a, qint64 idQualContr) {
  // The two lists must be different ones, and an id that is not in the first changes nothing. The
  // row is erased last because riga points into that list and is still being copied from until
  // then.
  const auto stessa = [idQualContr](const RigaResponsabile& r) { return r.idQualContr == idQualContr; };
  const auto riga = std::find_if(da.begin(), da.end(), stessa);
  if (riga == da.end()) return;
  if (const auto copia = std::find_if(a.begin(), a.end(), stessa); copia != a.end())
    *copia = *riga;
  else
    a << *riga;
  da.erase(riga);
}

// salvaPossibile_ says that a move was asked for, not that something differs from the database;
// salva finds that out row by row.
EsitoAzione<> ResponsabiliWEB::assegna(qint64 idQualContr) {
  if (std::optional<Rifiuto> rifiuto = senzaResponsabile()) return *rifiuto;
  sposta(libere_, assegnate_, idQualContr);
  salvaPossibile_ = true;
  return Fatto{};
}

// Each turn takes the first free row and sposta erases it, so the loop ends. Going through sposta
// also merges copies: with 5 and 7 free and 7 already assigned, 5 is appended, then the free 7
// replaces the assigned one, leaving 7 and 5.
EsitoAzione<> ResponsabiliWEB::assegnaTutti() {
  if (std::optional<Rifiuto> rifiuto = senzaResponsabile()) return *rifiuto;
  while (!libere_.isEmpty()) sposta(libere_, assegnate_, libere_.first().idQualContr);
  // Stays off until listCollaboratoriFREE loads the free rows again.
  aggiungiTutti_ = false;
  salvaPossibile_ = true;
  return Fatto{};
}

// Needs no check for a manager, since an id missing from the assigned list is ignored by sposta.
void ResponsabiliWEB::togli(qint64 idQualContr) {
  sposta(assegnate_, libere_, idQualContr);
  salvaPossibile_ = true;
}

// Empties the assigned list in memory only; the database keeps the assignments until salva, as the
// message tells the user.
void ResponsabiliWEB::togliTutte() {
  while (!assegnate_.isEmpty()) sposta(assegnate_, libere_, assegnate_.first().idQualContr);
  eliminaTutte_ = false;
  salvaPossibile_ = true;
  c_.interazione.messaggio(QStringLiteral("Tutte le assegnazioni al responsabile ") + testoResponsabile_ +
                               QStringLiteral(" sono state annullate. Per rendere effettivo il cambiamento è necessario "
                                              "salvare le modifiche!"),
                           titoloAttenzione, Icona::informazione);
}

// Counts rows, so a collaborator with two qualification rows under this manager counts twice.
QString ResponsabiliWEB::totale() const {
  return QStringLiteral("Totale collaboratori: %1").arg(assegnate_.size());
}

// Only rows that moved are written: a row takes the manager of its list
// and loses its web enablement, which must be given again with the new
// manager. Rows left where they were keep everything.
EsitoResponsabili ResponsabiliWEB::salva() {
  // After the first failure fatto stays false, so the remaining updates are skipped and conferma
  // is not reached.
  Transazione t(c_.db);
  bool fatto = t.attiva();
  // A row taken off and put back still has the manager it was read with, so it is skipped and
  // keeps okWeb. The condition in the statement protects in the same way a row that got this
  // manager in the meantime; null is tested apart because <> is not true for it in SQL.
  for (const RigaResponsabile& r : assegnate_)
    if (fatto && r.responsabileLetto != responsabile_)
      fatto = c_.db.strSQL3.esegui(QStringLiteral("update qualContr set okWeb = 0, idResponsabile = ? where id = ? and "
                                                  "(idResponsabile <> ? or idResponsabile is null)"),
                                   {responsabile_, r.idQualContr, responsabile_});
  // A row read with manager 12 and now free is written with 0. The free copy of a row just
  // assigned was read with 0, so it is skipped here and does not undo the assignment.
  for (const RigaResponsabile& r : libere_)
    if (fatto && r.responsabileLetto != 0)
      fatto = c_.db.strSQL3.esegui(QStringLiteral("update qualContr set okWeb = 0, idResponsabile = 0 where id = ?"),
                                   {r.idQualContr});
  QString log = QStringLiteral("Modificato elenco collaboratori assegnati al responsabile %1 [id: %2]")
                    .arg(testoResponsabile_)
                    .arg(responsabile_);
  // The log line is written before the commit, so changes and log are stored together or not at
  // all.
  fatto = fatto &&
          LogOperazioni(c_.db, c_.sessione, c_.orologio, c_.traccia).scriviLog(sezionePresenze, log, QStringLiteral("+")) &&
          t.conferma();
  // Lists and read managers are untouched after a failure, so the same save can be tried again.
  if (!fatto) return {};
  // A row of both lists now has the manager: it leaves the free list.
  libere_.removeIf([this](const RigaResponsabile& l) {
    return std::any_of(assegnate_.cbegin(), assegnate_.cend(),
                       [&l](const RigaResponsabile& r) { return r.idQualContr == l.idQualContr; });
  });
  // From here the read managers match what was stored, so a second save without moves finds no row
  // to update.
  for (RigaResponsabile& r : assegnate_) r.responsabileLetto = responsabile_;
  for (RigaResponsabile& r : libere_) r.responsabileLetto = 0;
  salvaPossibile_ = false;
  // Asked after the commit, so the transaction does not wait for the user's answer.
  return {true, c_.interazione.domanda(QStringLiteral("Se sono state apportate delle modifiche è necessario effettuare "
                                                      "un aggiornamento dell'abilitazione alla piattaforma web.\r\n\r\n"
                                                      "Vuoi effettuarlo ora?"),
                                       titoloAttenzione, Icona::errore)};
}

}  // namespace brivanto
