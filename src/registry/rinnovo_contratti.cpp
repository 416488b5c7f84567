/*
 * Lists contracts by filter and copies the chosen ones for the following year. visContrattiZIP
 * builds one query from the filters, reads its whole result and turns each row into the cells and
 * marks of a grid line. rinnova takes contract ids with the collaborators' names, asks twice, and
 * then works through them one at a time: giaRinnovato picks out those that already have a live
 * renewal, and OperazioniContratto copies the others. Each contract ends in exactly one of three
 * counts, which feed the progress, the final message and the result.
 */
#include "rinnovo_contratti.h"

#include "ambiente_dati.h"
#include "date.h"
#include "elenchi.h"
#include "nominativo.h"
#include "impostazioni.h"
#include "interazione.h"
#include "operazioni_contratto.h"
#include "orologio.h"
#include "ricerche.h"
#include "sessione.h"

namespace brivanto {

namespace {

// Written this way, dates sort correctly as plain text: 14/12/2026 gives 20261214. An invalid date
// gives an empty text, which sorts before all others.
QString ordine(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString(); }

}  // namespace

QList<RigaRinnovo> RinnovoContratti::visContrattiZIP(const FiltriRinnovo& f, const QString& colonna) {
  QString sql = QStringLiteral(
      "select contratti.id as idContratto, dipendenti.id as idDip, centriSportivi.id as idCentro, "
      "contratti.dataFineEFF, contratti.dataPrecFINE, dipendenti.nome, dipendenti.cognome, centriSportivi.sigla, "
      "contratti.inizio, contratti.fine, contratti.IDtipoContratto, dipendenti.IDregione, dipendenti.IDcomune, "
      "dipendenti.totCompensoRIC, contratti.IDmodello, contratti.totQualifiche from contratti "
      "join dipendenti on dipendenti.id = contratti.idDip join centriSportivi on centriSportivi.id = contratti.idCentro "
      "where contratti.deleted <> 1 and dipendenti.deleted <> 1");
  QVariantList valori;
  // A condition and its values are added in one call because the placeholders are matched by
  // position; adding them apart could bind a value to the wrong one.
  const auto aggiungi = [&](const QString& condizione, const QVariantList& v) {
    sql += QStringLiteral(" and ") + condizione;
    valori += v;
  };
  // The limit to the centres of centriAuth comes on top of the user's own choice of centre; when
  // filtroIdIn returns no condition, nothing is added.
  if (const Filtro a = filtroIdIn(QStringLiteral("centriSportivi.id"), c_.impostazioni.centriAuth); !a.sql.isEmpty())
    aggiungi(a.sql, a.valori);
  // The upper limit is the first day of the next year, left out: for 2026 the range runs from 1
  // January 2026 up to, but without, 1 January 2027, so an end on 31 December counts even with a
  // time of day.
  if (f.anno > 0)
    aggiungi(QStringLiteral("contratti.dataFineEFF >= ? and contratti.dataFineEFF < ?"),
             {valoreData(QDate(f.anno, 1, 1)), valoreData(QDate(f.anno + 1, 1, 1))});
  // A contract whose effective end is today still counts as active and is left out.
  if (f.escludiAttivi) aggiungi(QStringLiteral("contratti.dataFineEFF < ?"), {valoreData(c_.orologio.oggi())});
  if (f.idCentro > 0) aggiungi(QStringLiteral("contratti.idCentro = ?"), {f.idCentro});
  if (f.idTipo > 0) aggiungi(QStringLiteral("contratti.IDtipoContratto = ?"), {f.idTipo});
  // Unlike centre and type, 0 is a real choice here: it finds the contracts without a template.
  // Only a negative value means no filter.
  if (f.idModello >= 0) aggiungi(QStringLiteral("contratti.IDmodello = ?"), {f.idModello});
  // The caption only selects one of four fixed orders and never enters the SQL itself. The id at
  // the end of each keeps rows with equal values in a steady order.
  const QString c = colonna.trimmed().toUpper();
  sql += c == QLatin1String("INIZIO")            ? QStringLiteral(" order by contratti.inizio, contratti.id")
         : c == QLatin1String("FINE")            ? QStringLiteral(" order by contratti.dataFineEFF, contratti.id")
         : c == QLatin1String("CENTRO SPORTIVO") ? QStringLiteral(" order by centriSportivi.sigla, contratti.id")
                                                 : QStringLiteral(" order by dipendenti.cognome, dipendenti.nome, "
                                                                  "contratti.fine desc, contratti.id");
  QList<RigaRinnovo> righe;
  QuerySlot& slot = c_.db.strSQL;
  if (!slot.esegui(sql, valori)) return righe;
  // The result is copied and the shared slot closed before the loop, because Ricerche works on the
  // same database while the rows are being read.
  const RisultatoSQL tutte = slot.rs();
  slot.rs().chiudi();
  Ricerche r(c_.db, c_.impostazioni);
  const QDate oggi = c_.orologio.oggi();
  for (RisultatoSQL rs = tutte; !rs.fine(); rs.avanti()) {
    RigaRinnovo riga;
    riga.idContratto = rs.intero(QStringLiteral("idContratto"));
    // Collaborator 12, centre 3 and contract 450 give "12-3-450".
    riga.chiave = QStringLiteral("%1-%2-%3")
                      .arg(rs.intero(QStringLiteral("idDip")))
                      .arg(rs.intero(QStringLiteral("idCentro")))
                      .arg(riga.idContratto);
    const qint64 modello = rs.intero(QStringLiteral("IDmodello"));
    const QDate inizio = leggiData(rs.campo(QStringLiteral("inizio")));
    const QDate fine = leggiData(rs.campo(QStringLiteral("dataFineEFF")));
    // The last two cells repeat start and end in sortable form, so their places must stay in step
    // with the two visible dates. In the third cell, contract 450 with two qualifications begins
    // "#450 M-", followed by its template's description or, with template 0, that of its type.
    riga.celle = {cognomeNome(rs.testo(QStringLiteral("cognome")), rs.testo(QStringLiteral("nome"))),
                  rs.testo(QStringLiteral("sigla")),
                  QStringLiteral("#%1 ").arg(riga.idContratto) +
                      (rs.intero(QStringLiteral("totQualifiche")) > 1 ? QStringLiteral("M-") : QString()) +
                      (modello != 0 ? r.descrizioneModello(modello)
                                    : descrizioneTipoContratto(rs.intero(QStringLiteral("IDtipoContratto")))),
                  dataBreve(inizio),
                  segnoFine(fine, leggiData(rs.campo(QStringLiteral("fine"))),
                        leggiData(rs.campo(QStringLiteral("dataPrecFINE")))) +
                      dataBreve(fine),
                  ordine(inizio),
                  ordine(fine)};
    riga.senzaResidenza = rs.intero(QStringLiteral("IDregione")) == 0 || rs.intero(QStringLiteral("IDcomune")) == 0;
    riga.stato = statoPerFine(fine, oggi);
    // Only an amount above the threshold is marked; one exactly equal to it is not.
    riga.sopraSoglia = rs.importo(QStringLiteral("totCompensoRIC")) > c_.sessione.sogliaEsenzione;
    righe << riga;
  }
  return righe;
}

// Looks for a contract that points back to this one and is not deleted, so deleting the copy makes
// the original renewable again.
bool RinnovoContratti::giaRinnovato(qint64 idContratto) {
  QuerySlot& slot = c_.db.strSQLget;
  const bool trovato =
      slot.esegui(QStringLiteral("select id from contratti where idContrattoRinnovato = ? and deleted = 0"),
                  {idContratto}) &&
      !slot.rs().fine();
  slot.rs().chiudi();
  return trovato;
}

std::optional<RiepilogoRinnovo> RinnovoContratti::rinnova(const QList<std::pair<qint64, QString>>& contratti,
                                                          const std::function<void(int)>& avanzamento) {
  // The second question appears only after a yes to the first, and a no to either returns none
  // before anything has been copied.
  if (!c_.interazione.domanda(QStringLiteral("Verranno creati dei contratti identici per l'anno successivo a quello "
                                             "originale.\r\n\r\nSei sicuro di voler rinnovare tutti i contratti "
                                             "selezionati?"),
                              titoloAttenzione, Icona::domanda, true) ||
      !c_.interazione.domanda(QStringLiteral("Non sarà possibile interrompere questa operazione. Vuoi procedere con il "
                                             "rinnovo?"),
                              titoloAttenzione, Icona::domanda, true))
    return std::nullopt;
  c_.interazione.cursoreAttesa(true);
  RiepilogoRinnovo e;
  OperazioniContratto operazioni(c_, web_);
  // A failed copy is counted and the loop goes on, so one contract cannot hold up those after it.
  for (const auto& [id, nome] : contratti) {
    if (giaRinnovato(id))
      ++e.giaRinnovati;
    else if (operazioni.duplicaContratto(id, nome))
      ++e.rinnovati;
    else
      ++e.falliti;
    // The sum grows by one per contract whatever its outcome: after 3 renewed, 1 already renewed
    // and 1 failed it is 5. Without a callback the step is skipped.
    if (avanzamento) avanzamento(e.rinnovati + e.giaRinnovati + e.falliti);
  }
  c_.interazione.cursoreAttesa(false);
  QString testo = QStringLiteral("Il rinnovo dei contratti selezionati è stato effettuato!");
  if (e.giaRinnovati > 0)
    testo += QStringLiteral("\r\n\r\n%1 contratti erano già stati rinnovati per l'anno successivo e non sono stati "
                            "duplicati di nuovo.")
                 .arg(e.giaRinnovati);
  if (e.falliti > 0)
    testo += QStringLiteral("\r\n\r\n%1 contratti non sono stati rinnovati per un errore del database.").arg(e.falliti);
  c_.interazione.messaggio(testo, titoloProgramma, e.falliti > 0 ? Icona::avviso : Icona::informazione);
  return e;
}

}  // namespace brivanto
