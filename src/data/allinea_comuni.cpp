/*
 * Matches the city text of residences against the cities catalogue, and completes that catalogue
 * from the staging table listacomuni. Residence alignment loads the whole catalogue into memory,
 * then updates the pending rows one by one inside a transaction. The two catalogue routines also
 * work in a transaction and empty listacomuni as their last write before confirming. New comuni
 * take their ids from the same list of referring tables that serves to find unused ones, so a new
 * table pointing at a comune must be added there.
 */
#include "allinea_comuni.h"

#include <QList>

#include "ambiente_dati.h"
#include "dialetto.h"

namespace brivanto {

namespace {

struct Comune {
  qint64 id = 0;
  qint64 idRegione = 0;
  qint64 idProvincia = 0;
  QString chiave;     // the name as compared
  QString provincia;  // the province's letters, in capitals
};

// Both sides of a comparison must pass through here: " L'Aquila" and "L`Aquila" both become
// "L`AQUILA".
QString chiave(const QString& nome) { return nomeCatalogo(nome.trimmed()).toUpper(); }

// The whole catalogue at once: a few thousand rows, compared here so that
// accents and case compare alike on every engine.
std::optional<QList<Comune>> leggiCatalogo(AmbienteDati& db) {
  QuerySlot slot(db, QStringLiteral("catalogo comuni"));
  // Live comuni sort before deleted ones, then by id, so a search that takes the first match
  // prefers a live row. The left join keeps comuni without a district; their province is then
  // empty.
  if (!slot.esegui(QStringLiteral("select c.id, c.nome, c.regionID, c.districtID, d.carAbbreviation from cities c "
                                  "left join districts d on d.id = c.districtID order by c.deleted, c.id")))
    return std::nullopt;
  QList<Comune> comuni;
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti())
    comuni << Comune{rs.intero(QStringLiteral("id")), rs.intero(QStringLiteral("regionID")),
                     rs.intero(QStringLiteral("districtID")), chiave(rs.testo(QStringLiteral("nome"))),
                     rs.testo(QStringLiteral("carAbbreviation")).trimmed().toUpper()};
  return comuni;
}

// The comune of the city: by its whole name within the province (with no
// province, only a name no other comune has); else the first of the
// province whose name begins with it.
const Comune* riconosci(const QList<Comune>& catalogo, const QString& citta, const QString& prov) {
  // The result points into the catalogue list, which must outlive it and stay unchanged.
  const QString nome = chiave(citta);
  const QString provincia = prov.trimmed().toUpper();
  QList<const Comune*> omonimi;
  for (const Comune& c : catalogo)
    if (c.chiave == nome && (provincia.isEmpty() || c.provincia == provincia)) omonimi << &c;
  // With a province given, several rows of the same name are acceptable and the first wins.
  // Without one, two rows of that name are ambiguous and give no match.
  if (omonimi.size() == 1 || (!omonimi.isEmpty() && !provincia.isEmpty())) return omonimi.first();
  // A prefix is tried only within a province. The name must not be empty here, since every key
  // begins with an empty string; the caller skips blank cities for this reason.
  if (provincia.isEmpty()) return nullptr;
  for (const Comune& c : catalogo)
    if (c.provincia == provincia && c.chiave.startsWith(nome)) return &c;
  return nullptr;
}

// Both strings are spliced into the SQL text, so they must be fixed names from the code and not
// data.
struct Residenze {
  QString tabella;
  QString nominativo;  // the columns that name a row in a message; "" for none
};

std::optional<ComuniAllineati> allinea(AmbienteDati& db, const Residenze& r, qint64 id) {
  const std::optional<QList<Comune>> catalogo = leggiCatalogo(db);
  if (!catalogo) return std::nullopt;
  QuerySlot slot(db, QStringLiteral("residenze"));
  // A positive id narrows the work to one row; zero or less takes every pending row. The
  // placeholder and its value are added under the same test, so their counts agree.
  const QString filtro = id > 0 ? QStringLiteral(" and id = ?") : QString();
  const QVariantList valori = id > 0 ? QVariantList{id} : QVariantList{};
  Transazione t(db);
  const QString colonne = r.nominativo.isEmpty() ? QString() : QStringLiteral(", ") + r.nominativo;
  // A region of 0 or null marks a row as pending. Writing a real region takes it out of later
  // runs, while unrecognised rows come up again.
  if (!t.attiva() || !slot.esegui(QStringLiteral("select id, citta, prov%1 from %2 where (IDregione = 0 or IDregione "
                                                 "is null)%3 order by id")
                                      .arg(colonne, r.tabella, filtro),
                                  valori))
    return std::nullopt;
  ComuniAllineati esito;
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) {
    const QString citta = rs.testo(QStringLiteral("citta"));
    // Rows with a blank city are neither counted nor reported.
    if (citta.trimmed().isEmpty()) continue;
    ++esito.esaminati;
    const Comune* c = riconosci(*catalogo, citta, rs.testo(QStringLiteral("prov")));
    if (c && !db.strSQL3.esegui(
                 QStringLiteral("update %1 set IDregione = ?, IDprovincia = ?, IDcomune = ? where id = ?").arg(r.tabella),
                 {c->idRegione, c->idProvincia, c->id, rs.intero(QStringLiteral("id"))}))
      return std::nullopt;
    // An unrecognised row does not stop the run. The message reads cognome and nome, so a table
    // that sets nominativo has to select those two columns.
    if (!c && !r.nominativo.isEmpty())
      esito.nonRiconosciuti << QStringLiteral(
                                   "Per il collaboratore %1 %2 non è stato possibile riconoscere la città '%3'.\r\nSarà "
                                   "necessario correggere a mano il dato nella scheda anagrafica.")
                                   .arg(rs.testo(QStringLiteral("cognome")), rs.testo(QStringLiteral("nome")), citta);
  }
  if (!t.conferma()) return std::nullopt;
  return esito;
}

}  // namespace

// The replacement works on a copy, because QString::replace changes the string it is called on.
QString nomeCatalogo(const QString& nome) { return QString(nome).replace(QLatin1Char('\''), QLatin1Char('`')); }

std::optional<ComuniAllineati> allineaComuniCollaboratori(AmbienteDati& db, qint64 idDip) {
  return allinea(db, {QStringLiteral("dipendenti"), QStringLiteral("cognome, nome")}, idDip);
}

std::optional<ComuniAllineati> allineaComuniCentri(AmbienteDati& db) {
  return allinea(db, {QStringLiteral("centriSportivi"), QString()}, 0);
}

bool allineaCodiciCatastali(AmbienteDati& db) {
  Transazione t(db);
  QuerySlot slot(db, QStringLiteral("codici catastali"));
  if (!t.attiva() || !slot.esegui(QStringLiteral("select comune, codFisco from listacomuni"))) return false;
  // Only rows still holding "-" change, so codes already assigned are kept. The name is tried as
  // listed and in catalogue spelling.
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti())
    if (!db.strSQL3.esegui(QStringLiteral("update cities set codice_catastale = ? where (nome = ? or nome = ?) and "
                                          "codice_catastale = '-'"),
                           {rs.testo(QStringLiteral("codFisco")), rs.testo(QStringLiteral("comune")),
                            nomeCatalogo(rs.testo(QStringLiteral("comune")))}))
      return false;
  // The list is emptied in the same transaction as the updates, so a failure before the
  // confirmation does not consume it.
  return db.strSQL3.esegui(QStringLiteral("delete from listacomuni")) && t.conferma();
}

QList<std::pair<QString, QString>> riferimentiComune(AmbienteDati& db) {
  const QStringList esistenti = dialetto::tabelle(db.connessione());
  QList<std::pair<QString, QString>> riferimenti;
  for (const auto& [tabella, colonna] : {std::pair{"dipendenti", "IDcomune"}, {"centriSportivi", "IDcomune"},
                                         {"sedi", "IDcomune"}, {"ricevute", "idComune"}, {"addCOM", "idCOM"},
                                         {"esenzioniCOM", "idCOM"}})
    if (esistenti.contains(QString::fromLatin1(tabella).toLower()))
      riferimenti << std::pair{QString::fromLatin1(tabella), QString::fromLatin1(colonna)};
  return riferimenti;
}

// The conditions are joined with "and", one for each referring table found. When there is none the
// result is an empty string, which a caller cannot place after its own "and".
QString comuneNonUsato(AmbienteDati& db, const QString& colonnaId) {
  QStringList condizioni;
  // The null filter is essential: in SQL, "not in" over a set containing a null is never true, so
  // one row without a comune would make every id look used.
  for (const auto& [tabella, colonna] : riferimentiComune(db))
    condizioni << QStringLiteral("%1 not in (select %2 from %3 where %2 is not null)").arg(colonnaId, colonna, tabella);
  return condizioni.join(QStringLiteral(" and "));
}

std::optional<qint64> ultimoIdComune(AmbienteDati& db) {
  QuerySlot slot(db, QStringLiteral("ultimo comune"));
  // Each table contributes its own maximum and the outer query takes the largest. With cities up
  // to 8000 and a receipt pointing at 8100 the answer is 8100, so the next id is 8101.
  QStringList massimi{QStringLiteral("select max(id) as m from cities")};
  for (const auto& [tabella, colonna] : riferimentiComune(db))
    massimi << QStringLiteral("select max(%1) as m from %2").arg(colonna, tabella);
  if (!slot.esegui(QStringLiteral("select max(m) as ultimo from (%1) t").arg(massimi.join(QStringLiteral(" union all ")))))
    return std::nullopt;
  return slot.rs().fine() ? 0 : slot.rs().intero(QStringLiteral("ultimo"));
}

bool aggiungiNuoviComuni(AmbienteDati& db) {
  Transazione t(db);
  QuerySlot slot(db, QStringLiteral("nuovi comuni"));
  // Codes held by live comuni leave the list first, so the select that follows returns only new
  // ones. A code found only on a deleted comune does not block the insert.
  if (!t.attiva() ||
      !db.strSQL3.esegui(QStringLiteral("delete from listacomuni where codFisco in (select codice_catastale from cities "
                                        "where deleted = 0 and codice_catastale is not null)")) ||
      !slot.esegui(QStringLiteral("select l.comune, l.codFisco, d.id as idProvincia, d.regionID from listacomuni l "
                                  "join districts d on upper(d.carAbbreviation) = upper(l.provincia) "
                                  "order by l.codFisco, l.id")))
    return false;
  // The highest id is looked up only when there are rows to insert; otherwise 0 stands in and the
  // loop does not run.
  const std::optional<qint64> ultimo = slot.rs().numeroRighe() > 0 ? ultimoIdComune(db) : 0;
  if (!ultimo) return false;
  qint64 prossimo = *ultimo + 1;
  QString precedente;
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) {
    const QString codice = rs.testo(QStringLiteral("codFisco"));
    // Sorting by code puts duplicates next to each other, so comparing with the previous one is
    // enough, and the lowest list id wins. The comparison starts from an empty string, so rows
    // with an empty code are skipped too.
    if (codice == precedente) continue;
    precedente = codice;
    if (!db.strSQL3.esegui(QStringLiteral("insert into cities (id, regionID, districtID, nome, codice_catastale, "
                                          "deleted) values (?, ?, ?, ?, ?, 0)"),
                           {prossimo++, rs.intero(QStringLiteral("regionID")), rs.intero(QStringLiteral("idProvincia")),
                            nomeCatalogo(rs.testo(QStringLiteral("comune"))), codice}))
      return false;
  }
  // The inserts set their ids explicitly, so the engine's own counter may need to be brought up to
  // date afterwards. An empty text means there is no statement to run.
  const QString contatore = dialetto::allineaContatore(db.motore(), QStringLiteral("cities"));
  if (!contatore.isEmpty() && !db.strSQL3.esegui(contatore)) return false;
  return db.strSQL3.esegui(QStringLiteral("delete from listacomuni")) && t.conferma();
}

}  // namespace brivanto
