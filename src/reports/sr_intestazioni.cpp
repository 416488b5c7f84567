/*
 * Turns SportRick headings into sports centres. recupera loads the headings, adds a note to those
 * already linked and counts the others in nuove_. After the user has set the ticks, importa checks
 * the right, has scriviCentri write the centres and a log entry in one transaction, and tells the
 * outcome. The link to a centre is looked up both for the list and again while writing, because
 * the archive can change in between.
 */
#include "sr_intestazioni.h"

#include <QStringList>
#include <algorithm>
#include <utility>

#include "ambiente_dati.h"
#include "impostazioni.h"
#include "interazione.h"
#include "log_operazioni.h"
#include "orologio.h"
#include "permessi.h"
#include "ricerche.h"
#include "sessione.h"
#include "traccia.h"

namespace brivanto {

namespace {

// The live centre that carries the heading; 0 when none.
qint64 centroCollegato(AmbienteDati& db, const QString& idSR) {
  QuerySlot slot(db, QStringLiteral("centroSportRick"));
  if (!slot.esegui(QStringLiteral("select id from centriSportivi where deleted = 0 and idSportRick = ?"), {idSR}) ||
      slot.rs().fine())
    return 0;
  return slot.rs().intero(QStringLiteral("id"));
}

}  // namespace

IntestazioniSportRick::IntestazioniSportRick(const Contesto& contesto) : c_(contesto) {}

QString IntestazioniSportRick::totale() const {
  return QStringLiteral("Totale intestazioni da recuperare: %1").arg(nuove_);
}

bool IntestazioniSportRick::recupera(const BarraSR& barra) {
  const AttesaInterazione attesa(c_.interazione);
  // Rows and count are reset before the load, so after a failure importabile() is false.
  righe_.clear();
  nuove_ = 0;
  const Esito<int> caricate = caricaSportRick(c_, richiestaIntestazioni, {}, barra);
  if (!caricate) {
    c_.interazione.messaggio(caricate.motivo(), titoloAttenzione, Icona::errore);
    return false;
  }
  QuerySlot slot(c_.db, QStringLiteral("intestazioniSportRick"));
  if (!slot.esegui(QStringLiteral("select id, nome from SR_intestazioni where deleted = '0' order by ordine")))
    return false;
  Ricerche ricerche(c_.db, c_.impostazioni);
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) {
    // Each heading starts ticked and loses the tick only if a centre is found.
    RigaIntestazione r{rs.testo(QStringLiteral("id")).trimmed(), rs.testo(QStringLiteral("nome")), {}, true};
    if (const QString centro = ricerche.ragioneSocialeSportRick(r.idSR); !centro.isEmpty()) {
      r.note = QStringLiteral("Centro Sportivo già inserito con ragione sociale ") + centro.toUpper();
      r.spuntata = false;
    } else {
      // Counts the headings without a centre, not the ticks: 5 headings of which 2 are linked give
      // 3, whatever the user ticks later.
      ++nuove_;
    }
    righe_ << r;
  }
  // Case is ignored, and headings with equal names keep the order of the query.
  std::stable_sort(righe_.begin(), righe_.end(), [](const RigaIntestazione& a, const RigaIntestazione& b) {
    return a.nome.compare(b.nome, Qt::CaseInsensitive) < 0;
  });
  return true;
}

// The ticked headings as centres, in one write: those imported and those
// already linked to a live centre. False when the database refused any
// step, and then nothing is written.
bool IntestazioniSportRick::scriviCentri(QStringList& importate, QStringList& presenti) {
  const AttesaInterazione attesa(c_.interazione);
  Transazione t(c_.db);
  if (!t.attiva()) return false;
  for (const RigaIntestazione& r : std::as_const(righe_)) {
    if (!r.spuntata) continue;
    // Asked inside the transaction, so it also finds a centre linked after the list was made, or
    // one this loop has just created. A heading the user ticked in spite of its note is caught
    // here too, if its centre is live.
    if (centroCollegato(c_.db, r.idSR) > 0) {
      presenti << r.nome;
      continue;
    }
    // The heading's name fills both names of the centre, and its first ten characters the sigla.
    if (!c_.db.strSQL3.esegui(QStringLiteral("insert into centriSportivi (ragioneSociale, nomeCentro, sigla, "
                                             "idSportRick, deleted) values (?, ?, ?, ?, 0)"),
                              {r.nome, r.nome, r.nome.left(10), r.idSR}))
      return false;
    importate << r.nome;
  }
  QString log = QStringLiteral("Importati da SportRick i centri sportivi ") + importate.join(QStringLiteral(", "));
  // No entry when no centre was created. A log that cannot be written gives up the centres as
  // well, because the method returns before t.conferma().
  if (!importate.isEmpty() &&
      !LogOperazioni(c_.db, c_.sessione, c_.orologio, c_.traccia).scriviLog(sezioneCentri, log, QStringLiteral("+")))
    return false;
  return t.conferma();
}

int IntestazioniSportRick::importa() {
  if (!abilitato(sezioneCentri, c_.impostazioni, c_.sessione)) {
    c_.interazione.messaggio(testoNonAutorizzatoModifiche, QString(), Icona::nessuna);
    return 0;
  }
  QStringList importate, presenti;
  if (!scriviCentri(importate, presenti)) {
    c_.interazione.messaggio(QStringLiteral("Nessuna intestazione è stata importata."), titoloAttenzione,
                             Icona::errore);
    return 0;
  }
  // Only after a successful write: importabile() turns false until recupera counts again, while a
  // failure leaves the count and the ticks for another attempt.
  nuove_ = 0;
  // Both messages can appear, when some headings were imported and others already had a centre.
  if (!presenti.isEmpty())
    c_.interazione.messaggio(QStringLiteral("Queste intestazioni sono già collegate a un centro sportivo e non sono "
                                            "state importate di nuovo:\r\n") +
                                 presenti.join(QStringLiteral("\r\n")),
                             titoloAttenzione, Icona::informazione);
  if (!importate.isEmpty())
    c_.interazione.messaggio(QStringLiteral("Importazione eseguita correttamente!"), QStringLiteral("SportRick"),
                             Icona::informazione);
  return int(importate.size());
}

}  // namespace brivanto
