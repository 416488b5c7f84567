/*
 * Checks, stores and deletes the acts that move a contract's end date, and undoes the ones left
 * temporary when an edit is cancelled. A new act passes through controlla, which compares it with
 * the live rows and the card's dates and then asks the user, and only afterwards through registra,
 * which does not check it again. registra and elimina leave their scadContratti rows marked
 * temporaneo = 1, with comando 'I' for an insertion and 'E' for a deletion, and
 * annullaAttiTemporanei goes by those marks. The caller's DateContratto changes only once the
 * database has taken the write, so a failure leaves the card as it was.
 */
#include "atti_contratto.h"

#include "ambiente_dati.h"
#include "date.h"
#include "interazione.h"
#include "orologio.h"
#include "sessione.h"
#include "traccia.h"

namespace brivanto {

namespace {

struct Ultimi {
  QDate fine, data;
};

// The latest end and act date: the card's, then each act's in order.
Ultimi ultimi(const QList<Atto>& atti, const DateContratto& d) {
  // Without acts the card's dates stand. With acts the last one wins, not the largest date: ends
  // of 30/06 and then 31/03 give 31/03, because the later act is the one in force.
  Ultimi u{d.fineEffettiva, d.dataContratto};
  for (const Atto& a : atti) {
    u.fine = a.nuovaScadenza;
    u.data = a.data;
  }
  return u;
}

}  // namespace

// Both steps or neither: a new act gone while a deleted one stays deleted
// would leave the contract's acts matching no state the user saw.
bool annullaAttiTemporanei(const Contesto& c, qint64 idContratto) {
  // An id of 0 or below has no stored acts to undo, which counts as success.
  if (idContratto <= 0) return true;
  Transazione t(c.db);
  // The chain stops at the first step that fails, so conferma is reached only after both
  // statements have succeeded.
  return t.attiva() &&
         c.db.strSQL3.esegui(QStringLiteral("delete from scadContratti where idContratto = ? and temporaneo = 1 and "
                                            "comando = 'I'"),
                             {idContratto}) &&
         c.db.strSQL3.esegui(QStringLiteral("update scadContratti set temporaneo = 0, comando = 'E', deleted = 0 "
                                            "where idContratto = ? and temporaneo = 1 and comando = 'E'"),
                             {idContratto}) &&
         t.conferma();
}

// Closes strSQLget before returning, so controlla can use the same slot for its receipts query. A
// query that fails gives an empty list, just as a contract without acts does.
QList<Atto> AttiContratto::elenco() {
  QList<Atto> atti;
  QuerySlot& slot = c_.db.strSQLget;
  // The id settles the order of acts with the same date, which matters because callers take the
  // last element as the latest. The blank added to tipoOperazione gives [0] a character to read
  // even when the column is empty.
  if (slot.esegui(QStringLiteral("select id, tipoOperazione, dataContratto, nuovaScadenza from scadContratti where "
                                 "idContratto = ? and deleted = 0 order by dataContratto, id"),
                  {idContratto_}))
    for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti())
      atti << Atto{rs.intero(QStringLiteral("id")), (rs.testo(QStringLiteral("tipoOperazione")) + u' ')[0],
                   leggiData(rs.campo(QStringLiteral("dataContratto"))),
                   leggiData(rs.campo(QStringLiteral("nuovaScadenza")))};
  slot.rs().chiudi();
  return atti;
}

// Any tipo other than 'P' is treated as a cessation. The user is asked last, so he confirms only
// an act that has passed the checks.
std::optional<Rifiuto> AttiContratto::controlla(QChar tipo, const QString& testoData, const QString& testoScadenza,
                                                const DateContratto& d) {
  const auto no = [this](const char* testo, const char* focus) -> std::optional<Rifiuto> {
    return avvisa(c_, QString::fromUtf8(testo), QString::fromLatin1(focus));
  };
  const bool proroga = tipo == u'P';
  const QDate data = leggiDataTesto(testoData), scadenza = leggiDataTesto(testoScadenza);
  if (!data.isValid()) return no("La data del contratto non è valida!", "tDataContratto");
  if (!scadenza.isValid()) return no("La data di scadenza non è valida!", "tdataScadenza");
  // Equal dates pass: an act may take effect on the day it is dated.
  if (data > scadenza) return no("La data del documento non può essere successiva alla nuova data di scadenza.", "tDataContratto");
  const Ultimi u = ultimi(elenco(), d);
  // The new act must be dated after the last one, or after the contract itself when there is none.
  // This keeps the date order of elenco the same as the order of entry. After an act of 10/03,
  // another of 10/03 is refused and one of 11/03 passes.
  if (u.data.isValid() && data <= u.data)
    return no("E' già presente un contratto successivo o uguale alla data del contratto indicata", "tDataContratto");
  // A prolongation must move the end forward and a cessation must move it back, and an equal date
  // is refused both ways. With a last end of 30/06, 'P' needs 01/07 or later and 'C' needs 29/06
  // or earlier.
  if (proroga && u.fine.isValid() && scadenza <= u.fine)
    return no("E' già presente un contratto successivo o uguale alla data di scadenza indicata", "tdataScadenza");
  if (!proroga && u.fine.isValid() && scadenza >= u.fine)
    return no("E' già presente un contratto con data di scadenza precedente o uguale a quella nuova indicata", "tdataScadenza");
  if (proroga && scadenza <= d.fineEffettiva)
    return no("La nuova data di scadenza è uguale o inferiore a quella attuale!", "tdataScadenza");
  if (!proroga && scadenza >= d.fineEffettiva)
    return no("La nuova data di scadenza è uguale o successiva a quella attuale!", "tdataScadenza");
  // Only a cessation can leave receipts already issued beyond the new end, so a prolongation skips
  // this query.
  if (!proroga) {
    QuerySlot& slot = c_.db.strSQLget;
    if (slot.esegui(QStringLiteral("select annoRif, NumMeseRif from ricevute where idContratto = ? and deleted = 0 "
                                   "order by annoRif desc, NumMeseRif desc"),
                    {idContratto_}) &&
        !slot.rs().fine()) {
      const int anno = int(slot.rs().intero(QStringLiteral("annoRif"))),
                mese = int(slot.rs().intero(QStringLiteral("NumMeseRif")));
      slot.rs().chiudi();
      // Year and month become one number that compares in calendar order. A receipt for February
      // 2025 gives 202502: an end of 31/01/2025 gives 202501 and is refused, while an end on any
      // day of February passes.
      if (anno * 100 + mese > scadenza.year() * 100 + scadenza.month())
        return avvisa(c_,
                      QStringLiteral("La nuova data di scadenza non è valida perché sono state emesse delle ricevute "
                                     "con periodo di competenza (%1 %2) successive a questa data!")
                          .arg(nomeMese(mese))
                          .arg(anno),
                      QStringLiteral("tdataScadenza"));
    }
    slot.rs().chiudi();
  }
  if (!c_.interazione.domanda(proroga ? QStringLiteral("Confermi la nuova data di prolungamento del contratto?")
                                      : QStringLiteral("Confermi la nuova data di cessazione del contratto?"),
                              titoloAttenzione, Icona::domanda))
    return Rifiuto{};
  return std::nullopt;
}

std::optional<QDate> AttiContratto::registra(QChar tipo, const QDate& data, const QDate& scadenza, DateContratto& d,
                                             const QString& contratto, const QString& collaboratore) {
  // Read before the insert, since afterwards elenco would count the new act as well and the
  // earlier end would be lost.
  const QDate precedente = ultimi(elenco(), d).fine;
  const bool proroga = tipo == u'P';
  QString log = (proroga ? QStringLiteral("Prolungato contratto ") : QStringLiteral("Cessato contratto ")) +
                contratto + QStringLiteral(" al ") + testoData(scadenza) + QStringLiteral(" per ") + collaboratore +
                QStringLiteral(" [id: %1]").arg(idContratto_);
  Transazione t(c_.db);
  // The log line is written before conferma, so an act whose log line fails is not confirmed.
  const bool ok = t.attiva() &&
                  c_.db.strSQL3.esegui(QStringLiteral("insert into scadContratti (idContratto, tipoOperazione, "
                                                      "dataContratto, nuovaScadenza, comando, temporaneo, idUtente) "
                                                      "values (?, ?, ?, ?, 'I', 1, ?)"),
                                       {idContratto_, QString(tipo), valoreData(data), valoreData(scadenza),
                                        c_.sessione.idUtenteCorrente}) &&
                  scriviLog(c_, 4, log, QStringLiteral("+")) &&
                  t.conferma();
  if (!ok) return std::nullopt;
  // Reached only after the confirmation. An empty result therefore means that d was not touched.
  d.fineEffettiva = scadenza;
  (proroga ? d.dataContrProl : d.dataContrCess) = data;
  (proroga ? d.dataFineProl : d.dataCessazione) = scadenza;
  return precedente;
}

bool AttiContratto::elimina(const Atto& atto, DateContratto& d) {
  if (!c_.interazione.domanda(QStringLiteral("Sei sicuro di voler eliminare questa modifica al contratto?"),
                              titoloAttenzione, Icona::domanda, true))
    return false;
  // The row is retired, not removed, so that annullaAttiTemporanei can bring it back. The
  // condition on idContratto keeps an act of another contract out of reach.
  if (!c_.db.strSQL3.esegui(QStringLiteral("update scadContratti set comando = 'E', temporaneo = 1, deleted = 1 "
                                           "where id = ? and idContratto = ?"),
                            {atto.id, idContratto_}))
    return false;
  const bool proroga = atto.tipo == u'P';
  QDate& dataAtto = proroga ? d.dataContrProl : d.dataContrCess;
  QDate& scadenza = proroga ? d.dataFineProl : d.dataCessazione;
  // Cleared first, because the loop assigns nothing when no act of this kind is left. The fields
  // must then be invalid for the choice of the effective end below. Otherwise the last match in
  // date order stays.
  dataAtto = scadenza = QDate();
  for (const Atto& a : elenco())
    if (a.tipo == atto.tipo) {
      dataAtto = a.data;
      scadenza = a.nuovaScadenza;
    }
  // The end is looked for first in the deleted act's kind, then in the other kind, then in the
  // contract's own end. If the only prolongation goes and a cessation to 31/03 remains, the result
  // is 31/03; with neither left it is d.fine.
  const QDate primo = proroga ? d.dataFineProl : d.dataCessazione;
  const QDate secondo = proroga ? d.dataCessazione : d.dataFineProl;
  d.fineEffettiva = primo.isValid() ? primo : secondo.isValid() ? secondo : d.fine;
  return true;
}

}  // namespace brivanto
