/*
 * Brings a month's compensations into SR_Compensi in two steps. recupera loads activities and
 * compensations, joins them with the live collaborators and fills righe_, keeping the year and
 * month. importa then reads each ticked row again by id from the temporary tables, so these must
 * still hold the load that filled the list. All its writes share one transaction, and a row ends
 * up stored, kept because it is paid, discarded for a bad number, or named as lacking its master
 * data. sostituiti_ lasts for one import and has each collaborator's period cleared only once.
 */
#include "sr_compensi.h"

#include <QRegularExpression>
#include <algorithm>
#include <utility>

#include "ambiente_dati.h"
#include "date.h"
#include "funzioni_testo.h"
#include "interazione.h"
#include "sessione.h"

namespace brivanto {

namespace {

const QString titoloImport = QStringLiteral("SportRick -> Brivanto");

// A quantity as the service writes it; none when it is not a number.
std::optional<double> quantita(const QString& testo) {
  // A blank quantity counts as 0, so a compensation without minutes or shifts can still be
  // imported; "abc" gives none, and importaCompenso then discards the whole row.
  if (testo.trimmed().isEmpty()) return 0.0;
  bool ok = false;
  const double v = testo.trimmed().toDouble(&ok);
  return ok ? std::optional(v) : std::nullopt;
}

// The whole number the text begins with ("90.5" shows as 90).
QString interoIniziale(const QString& testo) {
  // A text that does not begin with a number shows as 0. Passing through a number also drops
  // leading zeros: "007" shows as 7.
  static const QRegularExpression cifre(QStringLiteral("^\\s*(-?\\d+)"));
  const QRegularExpressionMatch m = cifre.match(testo);
  return m.hasMatch() ? QString::number(m.captured(1).toLongLong()) : QStringLiteral("0");
}

// The amount stays the raw text of the service, since it may be the very value that could not be
// read; voceMemorizzata can format its own because it comes from the stored money.
QString descrizione(const RisultatoSQL& rs) {
  return rs.testo(QStringLiteral("cognome")) + u' ' + rs.testo(QStringLiteral("nome")) + QStringLiteral(" - ") +
         rs.testo(QStringLiteral("nomeAttivita")) + QStringLiteral(": ") + rs.testo(QStringLiteral("importo"));
}

// A stored compensation as the user reads it in a message.
QString voceMemorizzata(const RisultatoSQL& rs) {
  return rs.testo(QStringLiteral("cognome")) + u' ' + rs.testo(QStringLiteral("nome")) + QStringLiteral(" - ") +
         rs.testo(QStringLiteral("attivita")) + QStringLiteral(": ") + formatEuro(rs.importo(QStringLiteral("importo")));
}

// Reads one compensation with all that importaCompenso needs. The inner joins give no row when the
// collaborator or the centre is no longer live, and importa takes that empty result as missing
// master data. When several collaborators or centres share a SportRick id, the order decides which
// one is used, because only the first row is read.
const QString letturaCompenso = QStringLiteral(
    "select c.id, c.importo, c.minuti, c.turni, c.criterio, d.id as idDip, d.cognome, d.nome, a.ID as idAttivita, "
    "a.nome as nomeAttivita, a.codice, s.id as idCentro, s.ragioneSociale from SR_Compensi_TEMP c "
    "join dipendenti d on d.idSportRick = c.idOperatore and d.deleted = 0 "
    "join SR_Attivita_TEMP a on a.ID = c.idAttivita "
    "join centriSportivi s on s.idSportRick = c.idIntestazione and s.deleted = 0 "
    "where c.id = ? order by d.cognome, d.nome, d.id, s.id");

}  // namespace

std::optional<Money> importoSportRick(const QString& testo) {
  // One to four decimals after a dot, and no plus sign or thousands separator: "12.5" and "-3"
  // pass, "12,5", "12." and "1.23456" give none.
  static const QRegularExpression numero(QStringLiteral("^-?\\d+(\\.\\d{1,4})?$"));
  const QString t = testo.trimmed();
  if (!numero.match(t).hasMatch()) return std::nullopt;
  // Money::leggi is handed a decimal comma, so "12.5" goes in as "12,5"; the pattern has already
  // ruled out a second separator.
  return Money::leggi(QString(t).replace(u'.', u','));
}

CompensiSportRick::CompensiSportRick(const Contesto& contesto) : c_(contesto) {}

QList<int> CompensiSportRick::anni(const QDate& oggi) {
  QList<int> anni;
  // In November 2025 the list runs from 2017 to 2025; in December 2025 it also has 2026.
  for (int a = oggi.year() - 8; a <= oggi.year(); ++a) anni << a;
  if (oggi.month() == 12) anni << oggi.year() + 1;
  return anni;
}

// anno_ and mese_ keep their values, but without rows nothing uses them until recupera sets them
// again.
void CompensiSportRick::azzera() { righe_.clear(); }

void CompensiSportRick::spuntaTutti(bool spuntati) {
  for (RigaCompensoSR& r : righe_) r.spuntata = spuntati;
}

int CompensiSportRick::spuntati() const {
  return int(std::count_if(righe_.begin(), righe_.end(), [](const RigaCompensoSR& r) { return r.spuntata; }));
}

QString CompensiSportRick::totale() const { return QStringLiteral("Totale compensi recuperati: %1").arg(righe_.size()); }

QString CompensiSportRick::didascaliaImporta() const {
  return QStringLiteral("Importa i compensi selezionati (%1)").arg(spuntati());
}

EsitoAzione<> CompensiSportRick::recupera(const CentroSR* centro, int anno, int mese, const BarraSR& barra) {
  if (!centro)
    return rifiutoDetto(c_.interazione, {QStringLiteral("Specificare un centro sportivo"), QStringLiteral("cIntestazioni"),
                                         titoloAttenzione, Icona::errore});
  const AttesaInterazione attesa(c_.interazione);
  // From here the list belongs to the new period. Rows of the former one must not survive, because
  // importa stores each row under anno_ and mese_, whatever period it was listed for.
  righe_.clear();
  anno_ = anno;
  mese_ = mese;
  QUrlQuery attivita, compensi;
  attivita.addQueryItem(QStringLiteral("intestazioneid"), centro->idSR);
  // Copied before the year and month are added: the activities are asked for by centre alone, the
  // compensations by centre and period.
  compensi = attivita;
  compensi.addQueryItem(QStringLiteral("anno"), QString::number(anno));
  compensi.addQueryItem(QStringLiteral("mese"), QString::number(mese));
  // Both loads must succeed, since the select below joins their tables; the first failure ends the
  // method with no rows listed.
  for (const auto& [richiesta, parametri] : {std::pair{&richiestaAttivita, attivita}, std::pair{&richiestaCompensi, compensi}})
    if (const Esito<int> e = caricaSportRick(c_, *richiesta, parametri, barra); !e)
      return rifiutoDetto(c_.interazione, {e.motivo(), {}, titoloAttenzione, Icona::errore});
  QuerySlot slot(c_.db, QStringLiteral("compensiSportRick"));
  if (!slot.esegui(QStringLiteral("select c.id, c.importo, c.minuti, c.turni, d.cognome, d.nome, a.nome as attivita "
                                  "from SR_Compensi_TEMP c join dipendenti d on d.idSportRick = c.idOperatore and "
                                  "d.deleted = 0 join SR_Attivita_TEMP a on a.ID = c.idAttivita "
                                  "order by d.cognome, d.nome, c.ordine")))
    return Rifiuto{};
  QSet<QString> elencati;
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) {
    const QString id = rs.testo(QStringLiteral("id")).trimmed();
    // The join repeats a compensation when two live collaborators carry the same operator id. Only
    // the first by name is listed, so ids stay unique in righe_, as importa needs to look rows up
    // by them.
    if (elencati.contains(id)) continue;
    elencati << id;
    const std::optional<Money> importo = importoSportRick(rs.testo(QStringLiteral("importo")));
    // An unreadable amount is shown as it came and starts unticked, like zero and negative ones.
    // The user can still tick it: importa then stores the zero or negative one and puts the
    // unreadable one among the discarded.
    righe_ << RigaCompensoSR{id,
                           rs.testo(QStringLiteral("cognome")) + u' ' + rs.testo(QStringLiteral("nome")),
                           rs.testo(QStringLiteral("attivita")),
                           importo ? formatEuro(*importo) : rs.testo(QStringLiteral("importo")),
                           interoIniziale(rs.testo(QStringLiteral("minuti"))),
                           interoIniziale(rs.testo(QStringLiteral("turni"))),
                           importo && *importo > Money()};
  }
  // Orders names without regard to case, whatever the database's own ordering does. Being stable,
  // it leaves the rows of one collaborator in the order of the query.
  std::stable_sort(righe_.begin(), righe_.end(), [](const RigaCompensoSR& a, const RigaCompensoSR& b) {
    return a.collaboratore.compare(b.collaboratore, Qt::CaseInsensitive) < 0;
  });
  return Fatto{};
}

ImportazioneCompensi CompensiSportRick::importa(bool sostituisci) {
  ImportazioneCompensi fatto;
  // Emptied at each import, so a later one with `sostituisci` clears the periods afresh.
  sostituiti_.clear();
  bool scritto = false;
  {
    const AttesaInterazione attesa(c_.interazione);
    Transazione t(c_.db);
    QuerySlot slot(c_.db, QStringLiteral("importaCompensi"));
    // ok carries the first failure, a transaction that did not start included: the loop then stops
    // and t.conferma() is not reached, so no part of the import is confirmed.
    bool ok = t.attiva();
    for (const RigaCompensoSR& r : std::as_const(righe_)) {
      if (!ok) break;
      if (!r.spuntata) continue;
      ok = slot.esegui(letturaCompenso, {r.idSR});
      // No row is not a failure: the compensation is named from the list's own texts and the loop
      // goes on with the next.
      if (ok && slot.rs().fine())
        fatto.senzaAnagrafica << r.collaboratore + QStringLiteral(" - ") + r.attivita + QStringLiteral(": ") + r.importo;
      else if (ok)
        ok = importaCompenso(slot.rs(), sostituisci, fatto);
    }
    scritto = ok && t.conferma();
  }
  // Done after a failure too, so a new attempt needs the ticks set again.
  spuntaTutti(false);
  if (!scritto) {
    c_.interazione.messaggio(QStringLiteral("Nessun compenso è stato importato."), titoloAttenzione, Icona::errore);
    // What fatto gathered describes rows that were not stored, so the caller gets an empty result
    // instead.
    return ImportazioneCompensi{};
  }
  c_.interazione.messaggio(QStringLiteral("I compensi sono stati acquisiti correttamente!"), titoloImport,
                           Icona::informazione);
  if (!fatto.conservati.isEmpty())
    c_.interazione.messaggio(QStringLiteral("Questi compensi sono già stati pagati con una ricevuta: sono stati "
                                            "conservati come erano e non verranno pagati di nuovo.\r\n") +
                                 fatto.conservati.join(QStringLiteral("\r\n")),
                             titoloImport, Icona::informazione);
  if (!fatto.scartati.isEmpty())
    c_.interazione.messaggio(QStringLiteral("Questi compensi non sono stati importati perché importo, minuti o turni "
                                            "non sono numeri:\r\n") +
                                 fatto.scartati.join(QStringLiteral("\r\n")),
                             titoloImport, Icona::avviso);
  if (!fatto.senzaAnagrafica.isEmpty())
    c_.interazione.messaggio(QStringLiteral("Questi compensi non sono stati importati perché il collaboratore o il "
                                            "centro sportivo non sono più in archivio:\r\n") +
                                 fatto.senzaAnagrafica.join(QStringLiteral("\r\n")),
                             titoloImport, Icona::avviso);
  return fatto;
}

// One compensation; false when a write failed (the write slot told why).
bool CompensiSportRick::importaCompenso(const RisultatoSQL& rs, bool sostituisci, ImportazioneCompensi& fatto) {
  const std::optional<Money> importo = importoSportRick(rs.testo(QStringLiteral("importo")));
  const std::optional<double> minuti = quantita(rs.testo(QStringLiteral("minuti")));
  const std::optional<double> turni = quantita(rs.testo(QStringLiteral("turni")));
  // Checked before any delete, so an unreadable row does not cost the user its earlier copy. True
  // lets the import go on with the other rows.
  if (!importo || !minuti || !turni) {
    fatto.scartati << descrizione(rs);
    return true;
  }
  const QString idSR = rs.testo(QStringLiteral("id")).trimmed();
  const qint64 idDip = rs.intero(QStringLiteral("idDip")), idCentro = rs.intero(QStringLiteral("idCentro"));
  const qint64 attivita = idAttivita(rs);
  // Without a local activity the compensation cannot be stored, and false gives up the whole
  // import.
  if (attivita <= 0) return false;
  // The period must be cleared before the collaborator's first insert and not again. With two rows
  // of collaborator 7, the first clears the period and is stored; the second finds 7 in
  // sostituiti_ and is only stored. A second clearing would delete the first row.
  if (sostituisci && !sostituiti_.contains(idDip) && !sostituisciPeriodo(idDip, idCentro, fatto)) return false;
  // Must come before the delete and the insert: the delete spares paid rows, so going on would
  // store a second, unpaid copy beside the paid one.
  if (pagato(idSR, fatto)) return true;
  // Goes by SportRick id alone, so the earlier copy is replaced also without `sostituisci`, or
  // when it was stored under another period.
  if (!c_.db.strSQL3.esegui(QStringLiteral("delete from SR_Compensi where idSR = ? and (idRicevuta = 0 or idRicevuta "
                                           "is null)"),
                            {idSR}))
    return false;
  // Counted ahead of the insert; if that fails, importa returns an empty result and this count is
  // dropped.
  ++fatto.importati;
  // idRicevuta starts at 0, the unpaid state that lets a later import replace the row.
  return c_.db.strSQL3.esegui(
      QStringLiteral("insert into SR_Compensi (idSR, idDip, idAttivitaSR, idCentro, importo, minuti, turni, criterio, "
                     "anno, numMese, nomeCentro, attivita, idRicevuta) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
      {idSR, idDip, attivita, idCentro, importo->valoreSQL(), *minuti, *turni,
       rs.testo(QStringLiteral("criterio")).trimmed(), anno_, mese_, rs.testo(QStringLiteral("ragioneSociale")),
       rs.testo(QStringLiteral("nomeAttivita"))});
}

// The local row of the compensation's activity, added the first time.
qint64 CompensiSportRick::idAttivita(const RisultatoSQL& rs) {
  const QString idSR = rs.testo(QStringLiteral("idAttivita")).trimmed();
  QuerySlot slot(c_.db, QStringLiteral("attivitaSportRick"));
  // When several local rows carry the same SportRick id, the one with the lowest id is used.
  if (slot.esegui(QStringLiteral("select id from SR_Attivita where idSR = ? order by id"), {idSR}) && !slot.rs().fine())
    return slot.rs().intero(QStringLiteral("id"));
  // Part of the import's transaction. The next compensation of the same activity finds this row by
  // idSR and adds no other.
  if (!c_.db.strSQL3.esegui(QStringLiteral("insert into SR_Attivita (idSR, nome, codice, idUtente) values (?, ?, ?, ?)"),
                            {idSR, rs.testo(QStringLiteral("nomeAttivita")), rs.testo(QStringLiteral("codice")),
                             c_.sessione.idUtenteCorrente}))
    return 0;
  return c_.db.ultimoID(QStringLiteral("SR_Attivita"));
}

// The collaborator's unpaid compensations of the centre and period go; the
// paid ones stay, and are named.
bool CompensiSportRick::sostituisciPeriodo(qint64 idDip, qint64 idCentro, ImportazioneCompensi& fatto) {
  // Marked before the outcome is known, which does no harm: a failed delete ends the import.
  sostituiti_ << idDip;
  // Serves both statements, so their placeholders must keep this order: collaborator, centre,
  // year, month.
  const QVariantList chiave{idDip, idCentro, anno_, mese_};
  QuerySlot slot(c_.db, QStringLiteral("pagatiSportRick"));
  if (slot.esegui(QStringLiteral("select s.attivita, s.importo, d.cognome, d.nome from SR_Compensi s join dipendenti d "
                                 "on d.id = s.idDip where s.idDip = ? and s.idCentro = ? and s.anno = ? and "
                                 "s.numMese = ? and s.idRicevuta > 0 order by s.id"),
                  chiave))
    for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) fatto.conservati << voceMemorizzata(rs);
  // The condition on idRicevuta is what keeps the paid rows; a null counts as unpaid, like 0.
  return c_.db.strSQL3.esegui(QStringLiteral("delete from SR_Compensi where idDip = ? and idCentro = ? and anno = ? "
                                             "and numMese = ? and (idRicevuta = 0 or idRicevuta is null)"),
                              chiave);
}

// Whether a receipt has paid the compensation; it is then named, once.
bool CompensiSportRick::pagato(const QString& idSR, ImportazioneCompensi& fatto) {
  QuerySlot slot(c_.db, QStringLiteral("pagatoSportRick"));
  if (!slot.esegui(QStringLiteral("select s.attivita, s.importo, d.cognome, d.nome from SR_Compensi s join dipendenti "
                                  "d on d.id = s.idDip where s.idSR = ? and s.idRicevuta > 0"),
                   {idSR}) ||
      slot.rs().fine())
    return false;
  const QString pagata = voceMemorizzata(slot.rs());
  // sostituisciPeriodo may have named the same payment already, and voceMemorizzata words it alike
  // both times, so the text is enough to find it.
  if (!fatto.conservati.contains(pagata)) fatto.conservati << pagata;
  return true;
}

}  // namespace brivanto
