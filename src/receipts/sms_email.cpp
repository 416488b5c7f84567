/*
 * Lists the collaborators who can receive their web credentials, lets the user mark them for SMS,
 * e-mail or both, and sends what is marked. filtra fills righe_, the click and mark-all methods
 * write "Si" into a row's cells, and invia turns each mark it acts on into the service's answer.
 * The same cell is thus first a request and then a result, and the counts and captions are worked
 * out from it. credito_ is shared by the purchase texts and by invia, which compares the marked
 * SMS with it. Filtering comes before marking, since filtra discards the rows together with their
 * marks.
 */
#include "sms_email.h"

#include <QSet>
#include <algorithm>

#include "acquista_sms.h"
#include "ambiente_dati.h"
#include "date.h"
#include "impostazioni.h"
#include "interazione.h"
#include "nominativo.h"
#include "orologio.h"
#include "presenze_web.h"
#include "query_slot.h"

namespace brivanto {

namespace {

// Both values land in the same cell: "Si" waits to be sent, "OK" is the one answer taken as
// success. Any other text the service returns stays in the cell as the failure to show.
const QString si = QStringLiteral("Si");
const QString ok = QStringLiteral("OK");

// Shared by the two queries of filtra, because leggiRighe reads both results by these column
// names. A column dropped here must also go from leggiRighe.
const QString colonneUtente = QStringLiteral(
    "dipendenti.id, dipendenti.idPresenze, dipendenti.nome, dipendenti.cognome, dipendenti.telCell, dipendenti.email, "
    "dipendenti.lastSMS, dipendenti.lastEMAIL");

QString didascalia(const char* testo, int numero) { return QString::fromUtf8(testo).arg(numero); }

}  // namespace

// "+39 333 111" loses three characters and becomes "333 111"; "0039333111" loses four and becomes
// "333111". A number with neither start is only trimmed, and a bare "+39" becomes empty.
QString senzaPrefisso(const QString& cellulare) {
  const QString c = cellulare.trimmed();
  if (c.startsWith(u'+')) return c.mid(3).trimmed();
  if (c.startsWith(QLatin1String("00"))) return c.mid(4).trimmed();
  return c;
}

CredenzialiSmsEmail::CredenzialiSmsEmail(const Contesto& contesto, PresenzeWEB& web)
    : c_(contesto),
      web_(web),
      didascaliaSMS_(didascalia("Cellulari (SMS da inviare: %1)", 0)),
      didascaliaEmail_(didascalia("Email (messaggi da inviare: %1)", 0)) {}

Elenco CredenzialiSmsEmail::centri() {
  Elenco e = elencoCentriUtente(c_.db, c_.impostazioni.centriAuth);
  // The first centre is preselected because filtra has no "all centres" case: its query always
  // binds one idCentro.
  if (!e.voci.isEmpty()) e.selezionata = 0;
  return e;
}

Elenco CredenzialiSmsEmail::responsabili() {
  QuerySlot s(c_.db, QStringLiteral("responsabiliCredenziali"));
  // Only people named as responsible on a contract line that is not deleted are offered, so no
  // choice here is unknown to qualContr.
  Elenco e = nomiMostrati(elencoQuery(s, QStringLiteral("select id, upper(cognome) || ' ' || lower(nome) as nominativo "
                                                        "from dipendenti where id in (select distinct idResponsabile "
                                                        "from qualContr where deleted = 0) order by cognome, nome")));
  // The blank entry comes first with id -1, and filtra adds a condition only for ids above 0, so
  // choosing it means no filter. The two lists below do the same.
  e.voci.prepend(VoceElenco{QString(), -1});
  return e;
}

Elenco CredenzialiSmsEmail::qualifiche() {
  QuerySlot s(c_.db, QStringLiteral("qualificheCredenziali"));
  // Compared in lower case, so "Forfait" and "FORFAIT" are left out as well.
  Elenco e = elencoQuery(s, QStringLiteral("select id, descrizione from qualifiche where deleted = 0 and "
                                           "lower(descrizione) <> 'forfait' order by descrizione"));
  e.voci.prepend(VoceElenco{QString(), -1});
  return e;
}

Elenco CredenzialiSmsEmail::discipline() {
  QuerySlot s(c_.db, QStringLiteral("disciplineCredenziali"));
  Elenco e = elencoQuery(s, QStringLiteral("select id, descrizione from discipline where deleted = 0 order by "
                                           "descrizione"));
  e.voci.prepend(VoceElenco{QString(), -1});
  return e;
}

// Replaces the earlier value either way: with the number, or with the reason it is unknown, which
// invia shows through motivo().
void CredenzialiSmsEmail::leggiCredito() { credito_ = web_.creditoResiduoSMS(); }

QString CredenzialiSmsEmail::testoCredito() const {
  return credito_ ? QString::number(*credito_) : QStringLiteral("non disponibile");
}

bool CredenzialiSmsEmail::acquistoOfferto() const { return credito_ && AcquistoSMS(c_).offerto(); }

QString CredenzialiSmsEmail::attesaAcquisto() const {
  if (credito_) return {};
  return QStringLiteral("Il credito SMS non è noto: l'acquisto sarà possibile quando il gateway SMS lo indicherà.");
}

bool CredenzialiSmsEmail::filtra(qint64 idCentro, qint64 idResponsabile, qint64 idQualifica, qint64 idDisciplina) {
  // The marks go with the rows, so the captions return to 0 here; they are stored texts and would
  // otherwise keep the old count, or the plain titles invia leaves.
  righe_.clear();
  didascaliaSMS_ = didascalia("Cellulari (SMS da inviare: %1)", 0);
  didascaliaEmail_ = didascalia("Email (messaggi da inviare: %1)", 0);
  // distinct is needed because a collaborator with several matching contract lines comes out of
  // the joins once per line.
  QString sql = QStringLiteral("select distinct ") + colonneUtente +
                QStringLiteral(" from dipendenti inner join contratti on contratti.idDip = dipendenti.id inner join "
                               "qualContr on qualContr.idContratto = contratti.id inner join discipline on "
                               "discipline.id = qualContr.idDisciplina inner join qualifiche on qualifiche.id = "
                               "qualContr.idQualifica where contratti.idTipoContratto <> 3 and qualContr.deleted = 0 "
                               "and contratti.deleted = 0 and dipendenti.deleted = 0 and dipendenti.OkWeb = 1 and "
                               "contratti.idCentro = ?");
  // The values must follow the order of the question marks; the centre is the first one in the
  // text.
  QVariantList valori{idCentro};
  const std::pair<const char*, qint64> filtri[] = {{"qualContr.idResponsabile", idResponsabile},
                                                   {"qualContr.idQualifica", idQualifica},
                                                   {"qualContr.idDisciplina", idDisciplina}};
  // With centre 2, responsible 7, qualification -1 and discipline 4, two conditions are added and
  // the values are 2, 7, 4. Column names come from the fixed table above, while the ids are bound.
  for (const auto& [colonna, id] : filtri)
    if (id > 0) {
      sql += QStringLiteral(" and %1 = ?").arg(QLatin1String(colonna));
      valori << id;
    }
  // The second query ignores the centre and the filters, and its rows follow the first ones. It
  // does not run when the first fails; if it fails itself, the rows already read stay in righe_
  // and the result is false.
  const bool letti = leggiRighe(sql + QStringLiteral(" order by dipendenti.cognome, dipendenti.nome"), valori) &&
                     leggiRighe(QStringLiteral("select ") + colonneUtente +
                                    QStringLiteral(" from dipendenti where dipendenti.OkWeb = 1 and dipendenti.id not "
                                                   "in (select contratti.idDip from contratti inner join qualContr on "
                                                   "qualContr.idContratto = contratti.id where qualContr.okWeb = 1) "
                                                   "order by dipendenti.cognome, dipendenti.nome"),
                                {});
  // Said only after a good read, so that a failed query is not presented as an empty result.
  if (letti && righe_.isEmpty())
    c_.interazione.messaggio(QStringLiteral("Con i filtri impostati non sono stati trovati collaboratori abilitati "
                                            "alla piattaforma web."),
                             titoloAttenzione, Icona::informazione);
  return letti;
}

// A collaborator already listed is not listed again: he would receive his
// credentials twice. Rows are told apart by the collaborator's own id, as
// those not yet given a web user share the empty one.
bool CredenzialiSmsEmail::leggiRighe(const QString& sql, const QVariantList& valori) {
  QuerySlot s(c_.db, QStringLiteral("utentiCredenziali"));
  if (!s.esegui(sql, valori)) return false;
  QSet<qint64> elencati;
  // Starting from the rows already present lets the second call of filtra skip whoever the first
  // one listed.
  for (const RigaCredenziali& r : righe_) elencati << r.idDip;
  for (RisultatoSQL& rs = s.rs(); !rs.fine(); rs.avanti()) {
    RigaCredenziali r;
    r.idDip = rs.intero(QStringLiteral("id"));
    if (elencati.contains(r.idDip)) continue;
    elencati << r.idDip;
    r.idWeb = rs.intero(QStringLiteral("idPresenze"));
    r.collaboratore = cognomeNome(rs.testo(QStringLiteral("cognome")), rs.testo(QStringLiteral("nome")));
    // The shortened number is what the marking methods test for emptiness, so a cell holding only
    // a prefix cannot be marked. Sending goes by idWeb and does not use this text.
    r.cellulare = senzaPrefisso(rs.testo(QStringLiteral("telCell")));
    r.ultimoSMS = rs.testo(QStringLiteral("lastSMS"));
    r.indirizzo = rs.testo(QStringLiteral("email")).trimmed();
    r.ultimaEmail = rs.testo(QStringLiteral("lastEMAIL"));
    righe_ << r;
  }
  return true;
}

// A row outside the list or without a number is ignored. After a run the cell holds "OK" or an
// error instead of "Si", so a click marks the row for another sending and clears the old outcome.
void CredenzialiSmsEmail::cliccaSMS(int riga) {
  if (riga < 0 || riga >= righe_.size() || righe_[riga].cellulare.isEmpty()) return;
  RigaCredenziali& r = righe_[riga];
  const bool segnata = r.invioSMS == si;
  r.invioSMS = segnata ? QString() : si;
  r.esitoSMS = EsitoCella::nessuno;
  didascaliaSMS_ = didascalia("Cellulari (SMS da inviare: %1)", numSMS());
}

// Same rule as cliccaSMS, applied to the address; the two marks of a row are independent.
void CredenzialiSmsEmail::cliccaEmail(int riga) {
  if (riga < 0 || riga >= righe_.size() || righe_[riga].indirizzo.isEmpty()) return;
  RigaCredenziali& r = righe_[riga];
  const bool segnata = r.invioEmail == si;
  r.invioEmail = segnata ? QString() : si;
  r.esitoEmail = EsitoCella::nessuno;
  didascaliaEmail_ = didascalia("Email (messaggi da inviare: %1)", numEmail());
}

// Overwrites every cell, results of an earlier run included: rows without a number end up empty
// even when segnati is true.
void CredenzialiSmsEmail::segnaTuttiSMS(bool segnati) {
  for (RigaCredenziali& r : righe_) {
    r.invioSMS = segnati && !r.cellulare.isEmpty() ? si : QString();
    r.esitoSMS = EsitoCella::nessuno;
  }
  didascaliaSMS_ = didascalia("Cellulari (SMS da inviare: %1)", numSMS());
}

void CredenzialiSmsEmail::segnaTutteEmail(bool segnate) {
  for (RigaCredenziali& r : righe_) {
    r.invioEmail = segnate && !r.indirizzo.isEmpty() ? si : QString();
    r.esitoEmail = EsitoCella::nessuno;
  }
  didascaliaEmail_ = didascalia("Email (messaggi da inviare: %1)", numEmail());
}

// The marks are counted from the rows, so a mark left by a run (an SMS the
// credit did not cover) still counts, and is checked against the credit.
int CredenzialiSmsEmail::numSMS() const {
  return int(std::count_if(righe_.cbegin(), righe_.cend(), [](const RigaCredenziali& r) { return r.invioSMS == si; }));
}

int CredenzialiSmsEmail::numEmail() const {
  return int(std::count_if(righe_.cbegin(), righe_.cend(), [](const RigaCredenziali& r) { return r.invioEmail == si; }));
}

QString CredenzialiSmsEmail::didascaliaSMS() const { return didascaliaSMS_; }

QString CredenzialiSmsEmail::didascaliaEmail() const { return didascaliaEmail_; }

bool CredenzialiSmsEmail::invia(const std::function<void(int, int)>& avanzamento) {
  // Counted before the loop, which replaces the marks as it goes.
  const int quantiSMS = numSMS();
  // A credit unknown since the window opened is asked again; still unknown,
  // no SMS goes, and the user hears why.
  if (quantiSMS > 0 && !credito_) leggiCredito();
  // All or nothing: with 5 marked and a credit of 3 no SMS leaves, and the 5 marks stay. The
  // credit is dereferenced only after the test that it is known.
  const bool creditoSufficiente = quantiSMS == 0 || (credito_ && quantiSMS <= *credito_);
  const QString soloEmail =
      QStringLiteral("verranno inviate solamente le comunicazioni via email (se selezionate).");
  // Neither message ends the run, because the marked e-mails do not depend on the credit.
  if (quantiSMS > 0 && !credito_)
    c_.interazione.messaggio(credito_.motivo() + QStringLiteral("\r\nIl credito SMS non è noto, pertanto ") + soloEmail,
                             titoloAttenzione, Icona::errore);
  else if (!creditoSufficiente)
    c_.interazione.messaggio(
        QStringLiteral("Il credito SMS non è sufficiente per inviare %1 messaggi, pertanto ").arg(quantiSMS) + soloEmail,
        titoloAttenzione, Icona::errore);
  if (righe_.isEmpty() || (quantiSMS == 0 && numEmail() == 0)) {
    c_.interazione.messaggio(QStringLiteral("Selezionare almeno un collaboratore"), titoloAttenzione, Icona::errore);
    return false;
  }
  // Lives until the function returns, so it spans all the sendings and the credit reading after
  // them.
  const PresenzeWEB::Serie serie(web_);
  for (int i = 0; i < righe_.size(); ++i) {
    RigaCredenziali& r = righe_[i];
    if (r.invioSMS == si && creditoSufficiente) {
      // Writing the answer over the mark keeps a second invia from sending to this row again
      // unless the user marks it anew.
      r.invioSMS = web_.inviaSmsCredenziali(r.idWeb);
      r.esitoSMS = r.invioSMS == ok ? EsitoCella::riuscito : EsitoCella::fallito;
      // Only an "OK" is dated, so a failed attempt leaves the date of the last good one in the
      // database.
      if (r.invioSMS == ok) datato("lastSMS", r.idDip);
    }
    if (r.invioEmail == si) {
      r.invioEmail = web_.inviaEmailCredenziali(r.idWeb);
      r.esitoEmail = r.invioEmail == ok ? EsitoCella::riuscito : EsitoCella::fallito;
      if (r.invioEmail == ok) datato("lastEMAIL", r.idDip);
    }
    // Rows with nothing to send count too: three rows report 1, 2 and 3 of 3. The test covers the
    // default argument, since calling an empty std::function throws.
    if (avanzamento) avanzamento(i + 1, int(righe_.size()));
  }
  // Plain titles, as the cells now show results; the count comes back with the next click,
  // mark-all or filter.
  didascaliaSMS_ = QStringLiteral("SMS");
  didascaliaEmail_ = QStringLiteral("Email");
  // Read again so that the next run is compared with the credit left after this one.
  leggiCredito();
  c_.interazione.messaggio(QStringLiteral("Operazione completata. Verificare l'esito di invio di ogni collaboratore"),
                           QStringLiteral("SMS & Email"), Icona::informazione);
  return true;
}

// The collaborator the sending was for, and only him: collaborators
// without a web user share the empty one.
void CredenzialiSmsEmail::datato(const char* colonna, qint64 idDip) {
  // A placeholder cannot stand for a column name, so colonna is put into the text; the callers
  // pass only the two literals in invia.
  c_.db.strSQL3.esegui(QStringLiteral("update dipendenti set %1 = ? where id = ?").arg(QLatin1String(colonna)),
                       {testoData(c_.orologio.oggi()), idDip});
}

}  // namespace brivanto
