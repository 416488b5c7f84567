// The kinds of step that correct single rows: months moved, rows restored
// or withdrawn, values reassigned, the yearly purge.
#include <QJsonArray>

#include "ambiente_dati.h"
#include "date.h"
#include "finestra_principale.h"
#include "fix_personalizzati.h"
#include "money.h"
#include "passi_fix.h"
#include "riparazioni_fix.h"

namespace brivanto {

namespace {

// The receipts of one reference month and year move to another; the
// payment date and the centre, when given, narrow them.
EsitoPasso spostaMeseRiferimento(LavoroFix& l) {
  // The source month and year pick the receipts and the target month and year are what they take.
  // Without "aAnno" the year stays as it is: with daMese 3, aMese 4 and anno 2015, March 2015
  // becomes April 2015. A move across the year's end must therefore give "aAnno" too.
  const qint64 daMese = l.intero("daMese"), aMese = l.intero("aMese"), anno = l.intero("anno");
  const qint64 aAnno = l.parametri.contains(QLatin1String("aAnno")) ? l.intero("aAnno") : anno;
  // A month number for which nomeMese has no name is refused here, before any SQL is built, so
  // meseRif is never written empty.
  if (nomeMese(int(daMese)).isEmpty()) throw ParametroMancante{QStringLiteral("daMese")};
  if (nomeMese(int(aMese)).isEmpty()) throw ParametroMancante{QStringLiteral("aMese")};
  // The month is stored twice, as a name and as a number, so both are set in the same statement
  // along with the year. Rows are picked by number, not by name.
  QString sql = QStringLiteral("update ricevute set meseRif = ?, numMeseRif = ?, annoRif = ? where numMeseRif = ? and annoRif = ?");
  QVariantList valori{nomeMese(int(aMese)), aMese, aAnno, daMese, anno};
  if (l.parametri.contains(QLatin1String("dataPag"))) {
    const QDate d = QDate::fromString(l.testo("dataPag"), Qt::ISODate);
    if (!d.isValid()) throw ParametroMancante{QStringLiteral("dataPag")};
    sql += QStringLiteral(" and dataPag = ?");
    // Each optional condition adds its text and its value together. The values are bound by
    // position, so a new condition must append both at the same point or the later ones shift.
    valori << valoreData(d);
  }
  // The centre is matched through the contract that the receipt points to, hence the subquery on
  // contratti.
  if (l.parametri.contains(QLatin1String("idCentro"))) {
    sql += QStringLiteral(" and idContratto in (select id from contratti where idCentro = ?)");
    valori << l.intero("idCentro");
  }
  return esito(l.scrivi(sql, valori));
}

// Every receipt of the year moves back one month: January to December of
// the year before, then February to November, in that order.
EsitoPasso scalaMesiIndietro(LavoroFix& l) {
  const qint64 anno = l.intero("anno");
  const QString sql = QStringLiteral("update ricevute set meseRif = ?, numMeseRif = ?, annoRif = ? where numMeseRif = ? and annoRif = ?");
  // January must go first and the others in rising order, so that each month moves into one
  // already emptied. With anno 2015, January becomes December 2014, then February becomes January
  // 2015. In falling order March would become February and then be moved again to January.
  if (!l.scrivi(sql, {nomeMese(12), 12, anno - 1, 1, anno})) return EsitoPasso::fallito;
  for (int mese = 2; mese <= 11; ++mese)
    if (!l.scrivi(sql, {nomeMese(mese - 1), mese - 1, anno, mese, anno})) return EsitoPasso::fallito;
  return EsitoPasso::eseguito;
}

// Turns a plain function on one id into a step that runs it on the list given in "id". The lambda
// holds its own copy of the function pointer, so it can be kept in the step table. The first id
// that fails ends the step as fallito and the ids after it are not tried; an empty list does
// nothing and counts as eseguito.
std::function<EsitoPasso(LavoroFix&)> suOgniId(bool (*operazione)(AmbienteDati&, qint64)) {
  return [operazione](LavoroFix& l) {
    for (qint64 id : l.elencoId("id"))
      if (!operazione(l.c.db, id)) return EsitoPasso::fallito;
    return EsitoPasso::eseguito;
  };
}

// The tables whose rows a set may flag, and the columns it may set, with
// whether the value is an amount.
struct Colonna {
  const char* tabella;
  const char* colonna;
  // Left out in the table below for the ordinary columns; true makes impostaColonna read the value
  // as Money instead of passing the JSON value on.
  bool importo = false;
};
// Table and column names cannot be bound as query values, so impostaColonna writes them into the
// SQL text, and it takes them from this list alone. Adding a pair here is what opens a column to
// the step; an amount column needs the third value true as well.
constexpr Colonna colonneImpostabili[] = {
    {"contratti", "deleted"},        {"contratti", "IDtipoContratto"}, {"contratti", "IDmodello"},
    {"contratti", "idUMCompenso"},   {"qualContr", "deleted"},         {"qualContr", "idQualifica"},
    {"qualContr", "idDisciplina"},   {"qualContr", "idSede"},          {"qualContr", "idCcosti"},
    {"qualContr", "idUMcompenso"},   {"qualContr", "stampaQual"},      {"qualContr", "idPresenze"},
    {"qualContr", "okWeb"},          {"qualContr", "idResponsabile"},  {"ricevute", "deleted"},
    {"ricevute", "descrContratto"},  {"qualRic", "deleted"},           {"qualRic", "idQualifica"},
    {"qualRic", "idDisciplina"},     {"qualRic", "idSede"},            {"qualRic", "idCDC"},
    {"qualRic", "qtaPrestazioni"},   {"qualRic", "compUnitario", true}, {"qualRic", "totCompenso", true},
    {"qualRic", "totNETTO", true},   {"centriSportivi", "deleted"},    {"centriSportivi", "idDirettore"},
    {"centriSportivi", "idPresenze"}, {"qualifiche", "idTipoContratto"},
};

// Finds the pair whatever its upper and lower case and returns the entry of the static list, so
// the reference stays valid after the call. A pair not listed throws, so the caller has no "not
// found" case to handle.
const Colonna& colonnaImpostabile(const QString& tabella, const QString& colonna) {
  for (const Colonna& c : colonneImpostabili)
    if (tabella.compare(QLatin1String(c.tabella), Qt::CaseInsensitive) == 0 &&
        colonna.compare(QLatin1String(c.colonna), Qt::CaseInsensitive) == 0)
      return c;
  throw ParametroMancante{QStringLiteral("colonna")};
}

// One column of listed rows takes a value: a flag, a reassignment, an amount
// ("12,50").
EsitoPasso impostaColonna(LavoroFix& l) {
  // From here on the names come from the list's entry, not from the parameters' own spelling.
  const Colonna& c = colonnaImpostabile(l.testo("tabella"), l.testo("colonna"));
  QVariant valore = l.parametri.value(QStringLiteral("valore")).toVariant();
  if (c.importo) {
    // An amount arrives as text and is bound as the integer that Money holds for it; text that
    // Money cannot read stops the step before a row is touched.
    const std::optional<Money> m = Money::leggi(l.testo("valore"));
    if (!m) throw ParametroMancante{QStringLiteral("valore")};
    valore = qlonglong(m->decimillesimi());
  }
  // A missing value and a JSON null are both refused, so this step cannot set a column to null. 0
  // and false are ordinary values and pass.
  if (!valore.isValid() || valore.isNull()) throw ParametroMancante{QStringLiteral("valore")};
  const QString sql = QStringLiteral("update %1 set %2 = ? where id = ?").arg(QLatin1String(c.tabella), QLatin1String(c.colonna));
  for (qint64 id : l.elencoId("id"))
    if (!l.scrivi(sql, {valore, id})) return EsitoPasso::fallito;
  return EsitoPasso::eseguito;
}

// A contract row and the receipt lines that pay it take another
// qualification.
EsitoPasso assegnaQualifica(LavoroFix& l) {
  // The receipt lines are reached through idQualContr, the contract row they pay, so both tables
  // end up with the same qualification. The second update is not attempted when the first one
  // fails.
  const qint64 riga = l.intero("idQualContr"), qualifica = l.intero("idQualifica");
  return esito(l.scrivi(QStringLiteral("update qualContr set idQualifica = ? where id = ?"), {qualifica, riga}) &&
               l.scrivi(QStringLiteral("update qualRic set idQualifica = ? where idQualContr = ?"), {qualifica, riga}));
}

// The withdrawn receipts of a contract for two months come back together,
// or none of them when there are not exactly two.
EsitoPasso ripristinaRicevuteMesi(LavoroFix& l) {
  const qint64 contratto = l.intero("idContratto"), anno = l.intero("anno");
  const QList<qint64> mesi = l.elencoId("mesi");
  // The query below has two places for the months, so the list must hold exactly two.
  if (mesi.size() != 2) throw ParametroMancante{QStringLiteral("mesi")};
  QuerySlot q(l.c.db, QStringLiteral("ripristinaRicevuteMesi"));
  if (!q.esegui(QStringLiteral("select id from ricevute where idContratto = ? and annoRif = ? and numMeseRif in (?, ?) "
                               "and deleted = 1"),
                {contratto, anno, mesi[0], mesi[1]}))
    return EsitoPasso::fallito;
  // The ids are gathered before anything is restored, because the query selects on deleted = 1 and
  // restoring changes the very rows being read.
  QList<qint64> ids;
  for (RisultatoSQL& rs = q.rs(); !rs.fine(); rs.avanti()) ids << rs.intero(QStringLiteral("id"));
  // Nothing is restored unless two receipts were found. None found ends quietly, while one, or
  // three and more, also shows the message. In these cases the outcome is still eseguito, not
  // fallito.
  if (ids.size() != 2) {
    if (!ids.isEmpty())
      l.avvisa(QStringLiteral("Non è stato possibile eseguire la bonifica automatica delle ricevute pertanto è "
                              "necessario rivolgersi nuovamente al supporto tecnico."),
               titoloAttenzione, Icona::errore);
    return EsitoPasso::eseguito;
  }
  for (qint64 id : ids)
    if (!ripristinaRicevuta(l.c.db, id)) return EsitoPasso::fallito;
  return EsitoPasso::eseguito;
}

// Reads "gruppi", a list of objects each with a centre and its collaborators, and passes the whole
// list to correggiQualificheCentri in one call. An empty or missing list is refused.
EsitoPasso correggiQualifiche(LavoroFix& l) {
  QList<CollaboratoriCentro> gruppi;
  const QJsonArray elenco = l.parametri.value(QStringLiteral("gruppi")).toArray();
  if (elenco.isEmpty()) throw ParametroMancante{QStringLiteral("gruppi")};
  for (const QJsonValue& g : elenco) {
    const QJsonObject o = g.toObject();
    // A temporary LavoroFix around the group's own object lets intero and elencoId read its fields
    // just as they read a step's parameters.
    LavoroFix gruppo{l.c, l.finestra, o, {}};
    gruppi << CollaboratoriCentro{gruppo.intero("idCentro"), gruppo.elencoId("collaboratori")};
  }
  return esito(correggiQualificheCentri(l.c, gruppi));
}

// A surcharge rate stored wrongly on receipts ("123" for 1.23) is
// corrected.
EsitoPasso correggiAliquotaRicevute(LavoroFix& l) {
  const QString colonna = l.testo("colonna");
  // The column name goes into the SQL text, so it must be one of these two before the statement is
  // built.
  if (colonna.compare(QLatin1String("aliqAddREG"), Qt::CaseInsensitive) != 0 &&
      colonna.compare(QLatin1String("aliqAddCOM"), Qt::CaseInsensitive) != 0)
    throw ParametroMancante{QStringLiteral("colonna")};
  const QJsonValue da = l.parametri.value(QStringLiteral("da")), a = l.parametri.value(QStringLiteral("a"));
  if (!da.isDouble() || !a.isDouble()) throw ParametroMancante{QStringLiteral("da")};
  // The same column is both set and compared, so just the receipts holding exactly the "da" value
  // change. With da 123 and a 1.23, a receipt at 1.23 or at any other rate is left alone, and a
  // second run finds no more rows at 123.
  return esito(l.scrivi(QStringLiteral("update ricevute set %1 = ? where %1 = ?").arg(colonna), {a.toDouble(), da.toDouble()}));
}

// After the user's OK, the receipts and the contracts of each year from the
// first down to the last are deleted for good; Cancel stops the set here.
std::optional<EsitoPasso> confermaEpurazione(LavoroFix& l) {
  // An empty result means "go on with the step"; interrotto is returned when the question is
  // declined. The year shown is daAnno, the most recent one to be deleted.
  if (l.c.interazione.domanda(QStringLiteral("Verrà eseguita la cancellazione di tutte le ricevute e i contratti fino al "
                                             "%1. L'operazione potrebbe durare alcuni minuti.\r\n\r\nPremere OK per procedere.")
                                  .arg(l.intero("daAnno")),
                              titoloAttenzione, Icona::domanda, true))
    return std::nullopt;
  return EsitoPasso::interrotto;
}

// Works from daAnno, the most recent year, back to aAnno, the oldest, so aAnno may equal daAnno
// but not exceed it. With daAnno 2012 and aAnno 2010, anni is 3, the years go 2012, 2011, 2010,
// and the bar shows 0, 1 and 2 of 3 before the closing 3 of 3.
EsitoPasso epurazioneAnnuale(LavoroFix& l) {
  const qint64 daAnno = l.intero("daAnno"), aAnno = l.intero("aAnno");
  if (aAnno > daAnno) throw ParametroMancante{QStringLiteral("aAnno")};
  const int anni = int(daAnno - aAnno + 1);
  for (qint64 anno = daAnno; anno >= aAnno; --anno) {
    l.finestra.mostraAvanzamento(QStringLiteral("Eliminazione anno %1").arg(anno));
    l.finestra.barraAvanzamento(int(daAnno - anno), anni);
    l.finestra.cedi();
    // The year is a half-open range, from its first of January up to but not including the next
    // one, so an end date on 31 December is inside even when it carries a time.
    const QVariantList limiti{valoreData(QDate(int(anno), 1, 1)), valoreData(QDate(int(anno) + 1, 1, 1))};
    // The lines go before the receipts and contracts they belong to, because the subqueries find
    // them through those parent rows. With the parents deleted first, the lines would match
    // nothing and stay behind. Receipts are chosen by annoRif and contracts by dataFineEFF.
    if (!l.scrivi(QStringLiteral("delete from qualRic where idRicevuta in (select id from ricevute where annoRif = ?)"), {anno}) ||
        !l.scrivi(QStringLiteral("delete from qualContr where idContratto in (select id from contratti where dataFineEFF >= ? "
                                 "and dataFineEFF < ?)"),
                  limiti) ||
        !l.scrivi(QStringLiteral("delete from ricevute where annoRif = ?"), {anno}) ||
        !l.scrivi(QStringLiteral("delete from contratti where dataFineEFF >= ? and dataFineEFF < ?"), limiti))
      return EsitoPasso::fallito;
  }
  l.finestra.barraAvanzamento(anni, anni);
  l.finestra.mostraAvanzamento(QStringLiteral("Allineamento bancadati in corso, attendere..."));
  l.avvisa(QStringLiteral("Eliminazione completata!"), QStringLiteral("Aggiornamento Database"), Icona::informazione);
  return EsitoPasso::eseguito;
}

}  // namespace

// Links the name of a step to the function that does it and, for the yearly purge, to the question
// asked first. suOgniId adapts the functions that take a single id. A key need not equal its
// function's name: "correggiQualificheCentri" runs correggiQualifiche.
QHash<QString, TipoPasso> passiRighe() {
  return {
      {QStringLiteral("spostaMeseRiferimento"), {spostaMeseRiferimento}},
      {QStringLiteral("scalaMesiIndietro"), {scalaMesiIndietro}},
      {QStringLiteral("ripristinaRicevuta"), {suOgniId(ripristinaRicevuta)}},
      {QStringLiteral("annullaRicevutaFix"), {suOgniId(annullaRicevutaFix)}},
      {QStringLiteral("ripristinaContratto"), {suOgniId(ripristinaContratto)}},
      {QStringLiteral("ripristinaContrattoRicevute"), {suOgniId(ripristinaContrattoRicevute)}},
      {QStringLiteral("ripristinaRicevuteMesi"), {ripristinaRicevuteMesi}},
      {QStringLiteral("impostaColonna"), {impostaColonna}},
      {QStringLiteral("assegnaQualifica"), {assegnaQualifica}},
      {QStringLiteral("correggiQualificheCentri"), {correggiQualifiche}},
      {QStringLiteral("correggiAliquotaRicevute"), {correggiAliquotaRicevute}},
      {QStringLiteral("epurazioneAnnuale"), {epurazioneAnnuale, confermaEpurazione}},
  };
}

}  // namespace brivanto
