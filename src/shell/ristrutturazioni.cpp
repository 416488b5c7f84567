// Row copies, and the restructurings built on them: contracts copied to a
// new centre, contract rows spread over sites.
#include <algorithm>

#include "ambiente_dati.h"
#include "colonne_tabella.h"
#include "date.h"
#include "orologio.h"
#include "prese_in_carico.h"

namespace brivanto {

// Table and column names are looked up in the database before they enter the SQL text, because
// names cannot be bound as placeholders; the values are bound. An unknown table, an unknown
// overridden column, a missing source row or a failed insert gives no id.
std::optional<qint64> copiaRiga(AmbienteDati& db, const QString& tabella, qint64 id, const QVariantHash& sostituiti,
                                const QStringList& esclusi) {
  const QString reale = tabellaReale(db.connessione(), tabella);
  if (reale.isEmpty()) return std::nullopt;
  QuerySlot sorgente(db, QStringLiteral("copiaRiga"));
  if (!sorgente.esegui(QStringLiteral("select * from %1 where id = ?").arg(reale), {id}) || sorgente.rs().fine())
    return std::nullopt;
  QStringList colonne;
  QVariantList valori;
  // The overridden columns go in first, so the loop over the source row can recognise and skip
  // them. Their values are taken as given, even when null or empty, unlike the copied ones.
  for (auto it = sostituiti.cbegin(); it != sostituiti.cend(); ++it) {
    const QString colonna = colonnaReale(db.connessione(), reale, it.key());
    if (colonna.isEmpty()) return std::nullopt;
    colonne << colonna;
    valori << it.value();
  }
  const RisultatoSQL& rs = sorgente.rs();
  for (const QString& colonna : rs.colonne()) {
    // Names are compared without regard to case, so an override or exclusion applies however the
    // table spells the column; a mismatch would put the same column in the insert twice.
    const auto uguale = [&colonna](const QString& altra) { return altra.compare(colonna, Qt::CaseInsensitive) == 0; };
    if (uguale(QStringLiteral("id")) || std::any_of(colonne.cbegin(), colonne.cend(), uguale) ||
        std::any_of(esclusi.cbegin(), esclusi.cend(), uguale))
      continue;
    const QVariant v = rs.campo(colonna);
    // A column left out takes the table's default in the new row. A zero is not empty, since its
    // text is "0", and is copied.
    if (v.isNull() || v.toString().isEmpty()) continue;
    colonne << colonna;
    valori << v;
  }
  // One placeholder for each value: three values give "?, ?, ?".
  const QString segnaposti = QStringList(valori.size(), QStringLiteral("?")).join(QStringLiteral(", "));
  if (!db.strSQL3.esegui(QStringLiteral("insert into %1 (%2) values (%3)").arg(reale, colonne.join(QStringLiteral(", ")), segnaposti),
                         valori))
    return std::nullopt;
  return db.ultimoID(reale);
}

namespace {

// The live rows of a contract copied to another.
bool copiaRigheContratto(AmbienteDati& db, qint64 da, qint64 a) {
  QuerySlot righe(db, QStringLiteral("copiaRigheContratto"));
  // The rows are read by id, so the copies are inserted in the order of the originals.
  if (!righe.esegui(QStringLiteral("select id from qualContr where idContratto = ? and deleted = 0 order by id"), {da}))
    return false;
  for (RisultatoSQL& rs = righe.rs(); !rs.fine(); rs.avanti())
    if (!copiaRiga(db, QStringLiteral("qualContr"), rs.intero(QStringLiteral("id")), {{QStringLiteral("idContratto"), a}}))
      return false;
  return true;
}

// The bound day is included: with 1 March, a contract ending on 1 March is selected and one ending
// on the last day of February is not.
const QString contrattiInCorso = QStringLiteral("select id from contratti where dataFineEFF >= ? and deleted = 0 order by id");

// What the site copies leave behind: the web links belong to the row they
// were made for.
const QStringList legamiWeb{QStringLiteral("idPresenze"), QStringLiteral("okWeb"), QStringLiteral("idResponsabile")};

}  // namespace

bool duplicaContrattiCentro(const Contesto& c, const DuplicazioneCentro& d) {
  AmbienteDati& db = c.db;
  Transazione t(db);
  QuerySlot contratti(db, QStringLiteral("duplicaContrattiCentro"));
  if (!t.attiva() ||
      !contratti.esegui(QStringLiteral("select id from contratti where idCentro = ? and deleted = 0 order by id"), {d.daCentro}))
    return false;
  const QVariant inizio = valoreData(d.inizio), fine = valoreData(d.fine);
  for (RisultatoSQL& rs = contratti.rs(); !rs.fine(); rs.avanti()) {
    const qint64 id = rs.intero(QStringLiteral("id"));
    // The copy gets the new start as its contract date too, and the new end in all three end
    // columns, so nothing of the old period remains in them.
    const std::optional<qint64> copia = copiaRiga(
        db, QStringLiteral("contratti"), id,
        {{QStringLiteral("idCentro"), d.aCentro}, {QStringLiteral("inizio"), inizio}, {QStringLiteral("dataContratto"), inizio},
         {QStringLiteral("dataPrecFINE"), fine}, {QStringLiteral("dataFineEFF"), fine}, {QStringLiteral("fine"), fine}},
        legamiWeb);
    if (!copia || !copiaRigheContratto(db, id, *copia)) return false;
  }
  // With a start of 1 January the originals end on 31 December, so the old and new periods neither
  // overlap nor leave a gap.
  const QVariant vigilia = valoreData(d.inizio.addDays(-1));
  // The strict comparison spares the copies just made, which belong to the new centre. It also
  // means that the originals are closed only if the source centre's id is lower than the new
  // one's.
  return db.strSQL3.esegui(QStringLiteral("update contratti set dataFineEFF = ?, dataPrecFINE = ?, fine = ? where idCentro < ? "
                                          "and deleted = 0"),
                           {vigilia, vigilia, vigilia, d.aCentro}) &&
         t.conferma();
}

bool duplicaQualificheSedi(const Contesto& c, qint64 idDipEscluso, const QList<qint64>& sedi) {
  // The list is checked first because the code below takes its first element, which an empty list
  // does not have.
  if (sedi.isEmpty()) return false;
  AmbienteDati& db = c.db;
  Transazione t(db);
  QuerySlot righe(db, QStringLiteral("duplicaQualificheSedi"));
  const QString sql = QStringLiteral("select q.id from qualContr q join contratti k on k.id = q.idContratto "
                                     "where q.deleted = 0 and k.deleted = 0 and k.dataFineEFF >= ? and k.idDip <> ? order by q.id");
  if (!t.attiva() || !righe.esegui(sql, {valoreData(c.orologio.oggi()), idDipEscluso})) return false;
  for (RisultatoSQL& rs = righe.rs(); !rs.fine(); rs.avanti()) {
    const qint64 id = rs.intero(QStringLiteral("id"));
    if (!db.strSQL3.esegui(QStringLiteral("update qualContr set idSede = ? where id = ?"), {sedi.first(), id})) return false;
    // With sites 4, 7 and 9 the row itself moves to 4 and two copies go to 7 and 9. With one site
    // this loop does nothing and the row is merely moved.
    for (qint64 sede : sedi.mid(1))
      if (!copiaRiga(db, QStringLiteral("qualContr"), id,
                     {{QStringLiteral("idSede"), sede}, {QStringLiteral("versione"), QStringLiteral("FIX4")}}, legamiWeb))
        return false;
  }
  return t.conferma();
}

bool aggiungiDisciplinaSedi(const Contesto& c, qint64 idDisciplina, const QList<qint64>& sedi) {
  if (sedi.isEmpty()) return false;
  AmbienteDati& db = c.db;
  Transazione t(db);
  QuerySlot righe(db, QStringLiteral("aggiungiDisciplinaSedi"));
  // The grouping gives one model row per contract, the one with the lowest id: if rows 12 and 15
  // are on the first site, 12 is used.
  const QString sql = QStringLiteral("select min(q.id) as id from qualContr q join contratti k on k.id = q.idContratto "
                                     "where q.deleted = 0 and q.idSede = ? and k.deleted = 0 and k.dataFineEFF >= ? "
                                     "group by q.idContratto order by 1");
  if (!t.attiva() || !righe.esegui(sql, {sedi.first(), valoreData(c.orologio.oggi())})) return false;
  // The first site is included here, unlike in duplicaQualificheSedi, because the model row stays
  // unchanged with its own discipline. Three sites therefore mean three new rows per contract.
  for (RisultatoSQL& rs = righe.rs(); !rs.fine(); rs.avanti())
    for (qint64 sede : sedi)
      if (!copiaRiga(db, QStringLiteral("qualContr"), rs.intero(QStringLiteral("id")),
                     {{QStringLiteral("idSede"), sede}, {QStringLiteral("versione"), QStringLiteral("FIX4")},
                      {QStringLiteral("idDisciplina"), idDisciplina}},
                     legamiWeb))
        return false;
  return t.conferma();
}

std::optional<qint64> trasferisciContrattiCentro(const Contesto& c, const NuovoCentro& n, const QDate& dal) {
  AmbienteDati& db = c.db;
  Transazione t(db);
  // The centre is inserted first because the copied contracts need its id, and inside the
  // transaction, so it is confirmed together with them.
  if (!t.attiva() ||
      !db.strSQL3.esegui(QStringLiteral("insert into centriSportivi (NomeCentro, Sigla, ragionesociale, piva, codfiscale, "
                                        "IDregione, IDprovincia, IDcomune, deleted) values (?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                         {n.nomeCentro, n.sigla, n.ragioneSociale, n.piva, n.codFiscale, n.idRegione, n.idProvincia, n.idComune}))
    return std::nullopt;
  const qint64 centro = db.ultimoID(QStringLiteral("centriSportivi"));
  QuerySlot contratti(db, QStringLiteral("trasferisciContrattiCentro"));
  if (!contratti.esegui(contrattiInCorso, {valoreData(dal)})) return std::nullopt;
  const QVariant inizio = valoreData(dal), vigilia = valoreData(dal.addDays(-1));
  for (RisultatoSQL& rs = contratti.rs(); !rs.fine(); rs.avanti()) {
    const qint64 id = rs.intero(QStringLiteral("id"));
    // The end dates are not overridden, so the copy keeps those of the original, provided they are
    // not empty.
    const std::optional<qint64> copia =
        copiaRiga(db, QStringLiteral("contratti"), id,
                  {{QStringLiteral("idCentro"), centro}, {QStringLiteral("inizio"), inizio}, {QStringLiteral("dataContratto"), inizio}});
    // The original is closed after the copy, because copiaRiga reads the row as it stands: in the
    // opposite order the new contract would inherit the day before its own start as its end.
    if (!copia || !copiaRigheContratto(db, id, *copia) ||
        !db.strSQL3.esegui(QStringLiteral("update contratti set dataFineEFF = ?, fine = ? where id = ?"), {vigilia, vigilia, id}))
      return std::nullopt;
  }
  // The id is handed out only after the confirmation, so a caller never receives a centre whose
  // transfer was not confirmed.
  if (!t.conferma()) return std::nullopt;
  return centro;
}

}  // namespace brivanto
