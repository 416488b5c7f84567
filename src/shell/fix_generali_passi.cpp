// Steps 1 to 22 of the data upgrade: contracts, their history, users,
// catalogue names and the month numbers of receipts.
#include <QDate>
#include <QStringList>

#include "allinea_comuni.h"
#include "allineamenti.h"
#include "ambiente_dati.h"
#include "date.h"
#include "fix_generali.h"
#include "impostazioni.h"
#include "interazione.h"
#include "md5.h"
#include "permessi.h"
#include "traccia.h"

namespace brivanto {

namespace {

using Lavoro = LavoroAggiornamento;

// Step 1: single-row contracts of 2014 whose lines lack the amount.
bool lineeDel2014(Lavoro& l) {
  // A contract with one row has one line to a receipt, so the line takes the whole gross: a
  // receipt of 500 with its line at 0 gives 500. The second statement must follow, as it derives
  // the quantity from that amount: at a unit price of 20 it becomes 25. It covers lines of other
  // years too, and the factor 1.0 keeps the division from being one of integers.
  return l.scrivi(QStringLiteral(
             "update qualRic set totCompenso = (select r.totCompenso from ricevute r where r.id = qualRic.idRicevuta) "
             "where (totCompenso = 0 or totCompenso is null) and idRicevuta in (select id from ricevute where "
             "idContratto in (select id from contratti where totQualifiche = 1) and totCompenso > 0 and "
             "annoRif = 2014)")) &&
         l.scrivi(QStringLiteral("update qualRic set qtaPrestazioni = totCompenso * 1.0 / compUnitario "
                                 "where qtaPrestazioni = 0 and compUnitario > 0"));
}

// Step 2: the collaborator's former free-text sector becomes a discipline
// of his contract rows and of their receipt lines. A sector already in the
// list of disciplines is not added again.
bool disciplineDaiSettori(Lavoro& l) {
  // Two slots, because the search for a discipline runs while the rows of the first query are
  // still being read.
  QuerySlot settori(l.c.db, QStringLiteral("settori"));
  QuerySlot disciplina(l.c.db, QStringLiteral("disciplina"));
  if (!settori.esegui(QStringLiteral("select id, settore from dipendenti where settore is not null and "
                                     "trim(settore) <> '' order by id")))
    return false;
  for (RisultatoSQL& rs = settori.rs(); !rs.fine(); rs.avanti()) {
    // Trimmed and in upper case, "Nuoto " and "NUOTO" lead to one discipline instead of two.
    const QString settore = rs.testo(QStringLiteral("settore")).trimmed().toUpper();
    const QString cerca = QStringLiteral("select id from discipline where descrizione = ? order by id");
    if (!disciplina.esegui(cerca, {settore})) return false;
    // The insert does not give the new id, so the same search runs again to read it; finding no
    // row even then fails the step.
    if (disciplina.rs().fine() &&
        (!l.scrivi(QStringLiteral("insert into discipline (descrizione) values (?)"), {settore}) ||
         !disciplina.esegui(cerca, {settore}) || disciplina.rs().fine()))
      return false;
    const qint64 id = disciplina.rs().intero(QStringLiteral("id"));
    // Only contract rows still at discipline 1 are changed, so a row with another discipline keeps
    // it. A sector whose own id is 1 needs no update.
    if (id > 1 && !l.scrivi(QStringLiteral("update qualContr set idDisciplina = ? where idDisciplina = 1 and "
                                           "idContratto in (select id from contratti where idDip = ?)"),
                            {id, rs.intero(QStringLiteral("id"))}))
      return false;
  }
  // Runs after the loop because it copies what the loop wrote: a receipt line takes the discipline
  // of its contract row when that is above 1, whatever the line held before.
  return l.scrivi(QStringLiteral(
      "update qualRic set idDisciplina = (select q.idDisciplina from qualContr q where q.id = qualRic.idQualContr) "
      "where idQualContr in (select id from qualContr where idDisciplina > 1)"));
}

// Steps 3 and 5 share this statement. It touches blank codes only, so running it twice does not
// alter a code already filled: "Palestra Comunale" gives "Palestra C".
QString siglaDaNome() {
  return QStringLiteral("update centriSportivi set Sigla = substr(NomeCentro, 1, 10) "
                        "where Sigla is null or trim(Sigla) = ''");
}

// Step 3, first part: the prolongation and cessation of a contract, kept
// once in its own columns, become its history. A contract that has a
// history already keeps it as it is.
bool storiaContratti(Lavoro& l) {
  QuerySlot contratti(l.c.db, QStringLiteral("storia contratti"));
  // A history row marked as deleted also counts as history here, since the inner select does not
  // test the mark.
  if (!contratti.esegui(QStringLiteral(
          "select id, dataContrProl, dataFineProl, dataContrCess, dataCessazione from contratti where "
          "(dataContrProl is not null or dataContrCess is not null) and id not in (select idContratto from "
          "scadContratti) order by id")))
    return false;
  const QString atto = QStringLiteral("insert into scadContratti (idContratto, tipoOperazione, dataContratto, "
                                      "nuovaScadenza, temporaneo, deleted) values (?, ?, ?, ?, 0, 0)");
  for (RisultatoSQL& rs = contratti.rs(); !rs.fine(); rs.avanti()) {
    const qint64 id = rs.intero(QStringLiteral("id"));
    const QDate prol = leggiData(rs.campo(QStringLiteral("dataContrProl")));
    const QDate fineProl = leggiData(rs.campo(QStringLiteral("dataFineProl")));
    const QDate cess = leggiData(rs.campo(QStringLiteral("dataContrCess")));
    const QDate fineCess = leggiData(rs.campo(QStringLiteral("dataCessazione")));
    // An act is recorded only with both its date and the end it sets; if either is missing or
    // unreadable, no row is added for it and the step goes on.
    if (prol.isValid() && fineProl.isValid() &&
        !l.scrivi(atto, {id, QStringLiteral("P"), valoreData(prol), valoreData(fineProl)}))
      return false;
    if (cess.isValid() && fineCess.isValid() &&
        !l.scrivi(atto, {id, QStringLiteral("C"), valoreData(cess), valoreData(fineCess)}))
      return false;
    if (!prol.isValid() || !cess.isValid()) continue;
    // The later act decides the effective end, and on equal dates the prolongation does. Prolonged
    // on 1 March to 31 December and ended on 1 June as of 30 June, the contract gets 30 June; had
    // the cessation been dated 1 February, it would get 31 December. If the chosen act has no
    // valid end, the other's is used, and with neither the column stays as it is.
    const QDate fine = cess > prol && fineCess.isValid() ? fineCess : fineProl.isValid() ? fineProl : fineCess;
    if (fine.isValid() &&
        !l.scrivi(QStringLiteral("update contratti set dataFineEFF = ? where id = ?"), {valoreData(fine), id}))
      return false;
  }
  return true;
}

// Step 3, last part: the administrator of the login, when there is none.
bool amministratore(Lavoro& l) {
  QuerySlot utenti(l.c.db, QStringLiteral("amministratore"));
  // An Admin marked as deleted does not count, so a new one is added beside it.
  if (!utenti.esegui(QStringLiteral("select id from utenti where utente = 'Admin' and deleted = 0"))) return false;
  if (!utenti.rs().fine()) return true;
  const QString password = l.c.impostazioni.opzPasswordAdmin;
  if (!l.scrivi(QStringLiteral("insert into utenti (utente, pwd, funzioni, centriAUTH, deleted) "
                               "values ('Admin', ?, ?, '', 0)"),
                {MD5(password), stringaDirittiAmministratore()}))
    return false;
  Interazione& interazione = l.c.interazione;
  // Queued rather than shown, so the credentials are announced only once the user is stored. The
  // password is captured by value because this function has returned by the time the message
  // appears; the table holds only its MD5 digest, from which the text could not be read back.
  l.dopo << [&interazione, password] {
    interazione.messaggio(
        QStringLiteral("Per utilizzare la nuova funzionalità di accesso tramite utente e password è stato già creato "
                       "un utente AMMINISTRATORE.\r\n\r\nLe credenziali d'accesso sono le seguenti\r\n\r\n"
                       "Nome utente: Admin\r\nPassword: ") +
            password + QStringLiteral("\r\n\r\nPer attivarla cliccare sul nuovo pulsante 'Log & Utenti'"),
        titoloProgramma, Icona::informazione);
  };
  return true;
}

// Step 6: receipts with a travel sheet take its total.
bool totaliRimborsiViaggio(Lavoro& l) {
  // The receipts are picked through their travel sheet: one receipt at 0 is enough for all those
  // of the same sheet to take its total. The last condition leaves out receipts whose sheet is not
  // in the table, which would otherwise get null.
  return l.scrivi(QStringLiteral(
      "update ricevute set totRimborsoViaggio = (select v.totRimborso from rimborsiViaggio v where "
      "v.id = ricevute.idRimborsoViaggio) where idRimborsoViaggio in (select idRimborsoViaggio from ricevute where "
      "idRimborsoViaggio > 0 and totRimborsoViaggio = 0) and idRimborsoViaggio in (select id from rimborsiViaggio)"));
}

// Steps 7 and 10: a month name the program does not know is left as it
// is and noted in the trace.
bool numeriDeiMesi(Lavoro& l) {
  const auto sconosciuti = allineaNumMeseRif(l.c.db);
  // No result means the alignment failed, and the step with it; an empty list means there was
  // nothing to report. Unknown names do not fail the step, or a single one would stop the upgrade
  // at every start.
  if (!sconosciuti) return false;
  if (sconosciuti->isEmpty()) return true;
  QStringList id;
  for (qint64 i : *sconosciuti) id << QString::number(i);
  l.c.traccia.scriviDebug(QStringLiteral("Ricevute con il mese di riferimento non riconosciuto (id): ") +
                          id.join(QStringLiteral(", ")));
  return true;
}

// Step 8: the lines of single-row contracts, and the end before the last
// prolongation of every contract, from its history.
bool fineePrecedenti(Lavoro& l) {
  // Used for both the unit price and the total, so that with quantity 1 the line agrees with its
  // receipt: 1 x 300 = 300. Lines with a quantity above 1 are left alone.
  const QString lordo = QStringLiteral("(select r.totCompenso from ricevute r where r.id = qualRic.idRicevuta)");
  if (!l.scrivi(QStringLiteral("update qualRic set qtaPrestazioni = 1, compUnitario = %1, totCompenso = %1 where "
                               "qtaPrestazioni <= 1 and idRicevuta in (select id from ricevute where idContratto in "
                               "(select id from contratti where deleted = 0 and totQualifiche = 1))")
                    .arg(lordo)) ||
      !l.scrivi(QStringLiteral("update contratti set dataPrecFINE = fine")))
    return false;
  QuerySlot storia(l.c.db, QStringLiteral("storia"));
  if (!storia.esegui(QStringLiteral("select idContratto, nuovaScadenza from scadContratti where deleted = 0 "
                                    "order by dataContratto, id")))
    return false;
  // dataPrecFINE starts from the contract's own end, and each act in date order overwrites it
  // unless it sets the effective end. With an end of 30 June, prolonged to 30 September and then
  // to 31 December, which is the effective end, it goes from 30 June to 30 September and stays
  // there. Reading the acts in another order could leave an older end.
  for (RisultatoSQL& rs = storia.rs(); !rs.fine(); rs.avanti()) {
    const QVariant scadenza = valoreData(leggiData(rs.campo(QStringLiteral("nuovaScadenza"))));
    if (!l.scrivi(QStringLiteral("update contratti set dataPrecFINE = ? where id = ? and "
                                 "(dataFineEFF is null or dataFineEFF <> ?)"),
                  {scadenza, rs.intero(QStringLiteral("idContratto")), scadenza}))
      return false;
  }
  return true;
}

// Step 9: the foreign states take their codes from the tax agency's list.
bool codiciStatiEsteri(Lavoro& l) {
  QuerySlot stati(l.c.db, QStringLiteral("codici stati"));
  if (!stati.esegui(QStringLiteral("select denominazione, codice, istat, sigla from codstati"))) return false;
  // Blanks are read as zeros, so "1 2" gives 102. Text that is no number, an empty one included,
  // gives null, and the coalesce in the update then keeps the code the state already has. The
  // sigla has no such fallback and is always replaced.
  const auto numero = [](const QString& testo) {
    bool ok = false;
    const qint64 n = QString(testo).replace(QLatin1Char(' '), QLatin1Char('0')).toLongLong(&ok);
    return ok ? QVariant(n) : QVariant();
  };
  for (RisultatoSQL& rs = stati.rs(); !rs.fine(); rs.avanti())
    if (!l.scrivi(QStringLiteral("update esteri set codice = coalesce(?, codice), istat = coalesce(?, istat), "
                                 "sigla = ? where nome = ?"),
                  {numero(rs.testo(QStringLiteral("codice"))), numero(rs.testo(QStringLiteral("istat"))),
                   rs.testo(QStringLiteral("sigla")), rs.testo(QStringLiteral("denominazione"))}))
      return false;
  return true;
}

// Step 10, second part: the fixed cost centre and discipline.
bool righeFisse(Lavoro& l) {
  QuerySlot slot(l.c.db, QStringLiteral("righe fisse"));
  // Each row is looked up by its description and added only when missing, so repeating the step
  // makes no duplicates. The id is left to the database.
  for (const auto& [tabella, descrizione] : {std::pair{"ccosti", "non definito"}, {"discipline", "generica"}}) {
    if (!slot.esegui(QStringLiteral("select id from %1 where descrizione = ?").arg(QLatin1String(tabella)),
                     {QString::fromLatin1(descrizione)}))
      return false;
    if (slot.rs().fine() &&
        !l.scrivi(QStringLiteral("insert into %1 (descrizione) values (?)").arg(QLatin1String(tabella)),
                  {QString::fromLatin1(descrizione)}))
      return false;
  }
  return true;
}

// Step 12: single-row contracts' lines carry the whole withholding.
bool ritenuteDelleLinee(Lavoro& l) {
  // The receipt keeps each tax in two columns and the line in one, so the line takes their sum:
  // 200 and 30 become 230. The net comes second because it reads the columns just written, for
  // instance 1000 - 230 - 17 - 8 = 745, and it is recomputed for every line not deleted, not just
  // those of single-row contracts.
  const auto somma = [](const char* a, const char* b) {
    return QStringLiteral("(select r.%1 + r.%2 from ricevute r where r.id = qualRic.idRicevuta)")
        .arg(QLatin1String(a), QLatin1String(b));
  };
  return l.scrivi(QStringLiteral("update qualRic set irpef = %1, addREG = %2, addCOM = %3 where deleted = 0 and "
                                 "idRicevuta in (select r.id from ricevute r join contratti c on c.id = r.idContratto "
                                 "where r.deleted = 0 and c.deleted = 0 and c.totQualifiche = 1)")
                      .arg(somma("irpef", "irpef2"), somma("addreg", "addreg2"), somma("addcom", "addcom2"))) &&
         l.scrivi(QStringLiteral("update qualRic set totNETTO = totCompenso - irpef - addREG - addCOM "
                                 "where deleted = 0"));
}

// Step 14: taxed receipts without a comune take their collaborator's.
bool residenzaDelleRicevute(Lavoro& l) {
  // Region and comune are copied together so that they belong to the same residence. The last
  // condition skips receipts whose collaborator has no row, as both columns would become null.
  return l.scrivi(QStringLiteral(
      "update ricevute set idRegione = (select d.IDregione from dipendenti d where d.id = ricevute.idDip), "
      "idComune = (select d.IDcomune from dipendenti d where d.id = ricevute.idDip) "
      "where imponibile > 0 and idComune = 0 and idDip in (select id from dipendenti)"));
}

// Step 15: a birthplace that is neither a comune nor a state is marked.
bool luoghiDiNascitaSconosciuti(Lavoro& l) {
  // The inner selects leave out null names because a single null in the list would keep "not in"
  // from ever being true, and no place would be marked. Step 57 looks for this same "***" to clean
  // the places up. A second run would add the mark again, so the step relies on the counter being
  // stored with it.
  return l.scrivi(QStringLiteral(
      "update dipendenti set lnascita = '***' || lnascita where lnascita is not null and "
      "upper(lnascita) not in (select upper(nome) from cities where nome is not null) and "
      "upper(lnascita) not in (select upper(nome) from esteri where nome is not null)"));
}

// Step 17: one spelling of apostrophes in catalogue names.
bool apostrofiDeiCataloghi(Lavoro& l) {
  // In SQL the four quotes stand for one apostrophe, so "Sant'Angelo" becomes "Sant`Angelo", the
  // spelling step 16 also writes.
  for (const char* tabella : {"cities", "esteri"})
    if (!l.scrivi(QStringLiteral("update %1 set nome = replace(nome, '''', '`') where nome like '%''%'")
                      .arg(QLatin1String(tabella))))
      return false;
  return true;
}

// Step 18: captions of the report fields; "2a fascia" only where there is
// no "1a fascia".
bool campiDeiReport(Lavoro& l) {
  // The order matters: a caption with both bands is skipped here and then loses only its "1a
  // fascia". With the statements swapped, it would no longer contain "1a fascia" and its "2a
  // fascia" would be replaced too.
  return l.scrivi(QStringLiteral("update campiReport set nome = replace(nome, '2a fascia', 'acconto') where "
                                 "nome like '%2a fascia%' and nome not like '%1a fascia%'")) &&
         l.scrivi(QStringLiteral("update campiReport set nome = replace(nome, '1a fascia', 'imposta') where "
                                 "nome like '%1a fascia%'"));
}

// Step 19: users made before centres could be allowed one by one may see
// every centre there is; a user whose centres are set keeps them.
bool centriDegliUtenti(Lavoro& l) {
  QuerySlot centri(l.c.db, QStringLiteral("centri"));
  if (!centri.esegui(QStringLiteral("select id from centriSportivi order by id"))) return false;
  // The list starts with 0, so it has an entry even when there are no centres; centres 1 and 4
  // give "0,1,4". Only null is filled: the empty text step 3 stores for Admin is left as it is.
  QStringList id{QStringLiteral("0")};
  for (RisultatoSQL& rs = centri.rs(); !rs.fine(); rs.avanti()) id << rs.testo(QStringLiteral("id"));
  return l.scrivi(QStringLiteral("update utenti set centriAUTH = ? where centriAUTH is null"),
                  {id.join(QLatin1Char(','))});
}

}  // namespace

// The numbers are compared with the counter kept in each database, so a step added at or below a
// database's counter would not run there. A step made of several parts joins them with &&, and the
// first that fails fails the whole step.
QList<PassoAggiornamento> passiGenerali() {
  return {
      {1, lineeDel2014},
      {2, disciplineDaiSettori},
      {3, [](Lavoro& l) { return storiaContratti(l) && l.scrivi(siglaDaNome()) && amministratore(l); }},
      {5, [](Lavoro& l) { return l.scrivi(siglaDaNome()); }},
      {6, totaliRimborsiViaggio},
      {7, numeriDeiMesi},
      {8, fineePrecedenti},
      {9, codiciStatiEsteri},
      {10, [](Lavoro& l) { return numeriDeiMesi(l) && righeFisse(l); }},
      {11, [](Lavoro& l) {
         // When the two taxable amounts together exceed the gross, the first is taken to include
         // the second: with a gross of 1000 and amounts of 1000 and 400, the first becomes 600 and
         // the sum is 1000 again. Receipts whose sum is within the gross are not touched.
         return l.scrivi(QStringLiteral("update ricevute set imponibile = imponibile - imponibile2 "
                                        "where totCompenso < imponibile + imponibile2"));
       }},
      {12, ritenuteDelleLinee},
      {13, [](Lavoro& l) {
         // Both columns must be 0: a row that has a qualification keeps its cost centre at 0.
         return l.scrivi(QStringLiteral("update qualContr set idCcosti = 1 where idCcosti = 0 and idQualifica = 0"));
       }},
      {14, residenzaDelleRicevute},
      {15, luoghiDiNascitaSconosciuti},
      {16, [](Lavoro& l) {
         // The comune is found by its cadastral code, so it is renamed however it was spelled
         // before; with no apostrophe left in it, step 17 passes it over.
         return l.scrivi(QStringLiteral("update cities set nome = 'L`Aquila' where codice_catastale = 'A345'"));
       }},
      {17, apostrofiDeiCataloghi},
      {18, campiDeiReport},
      {19, centriDegliUtenti},
      {20, [](Lavoro& l) {
         return l.scrivi(QStringLiteral("update qualContr set idQualifica = 6 where idContratto in "
                                        "(select id from contratti where IDtipoContratto = 3)"));
       }},
      {21, [](Lavoro& l) { return l.scrivi(QStringLiteral("update contratti set idContiC = 0 where idContiC <= 0")); }},
      {22, [](Lavoro& l) {
         // Only a footer that is exactly "0" becomes a blank; one that merely contains a zero
         // stays.
         return l.scrivi(QStringLiteral("update modelliContratti set piepagina = ' ' where piepagina = '0'"));
       }},
  };
}

}  // namespace brivanto
