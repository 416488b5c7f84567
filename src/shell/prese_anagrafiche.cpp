// Takeovers of collaborators' personal and bank details from staging
// tables, and the centre of a company name.
#include "allinea_comuni.h"
#include "ambiente_dati.h"
#include "date.h"
#include "funzioni_testo.h"
#include "prese_in_carico.h"
#include "sessione.h"
#include "valori_appoggio.h"

namespace brivanto {

namespace {

// Whether the staged collaborator is known: by tax code, or by surname and
// name when he has none.
std::optional<bool> conosciuto(QuerySlot& q, const QString& codice, const QString& cognome, const QString& nome) {
  // The result has three states: empty when the query failed, otherwise found or not found. Rows
  // marked deleted are not filtered out, so they count as known too.
  const bool ok = codice.isEmpty()
                      ? q.esegui(QStringLiteral("select id from dipendenti where cognome = ? and nome = ?"), {cognome, nome})
                      : q.esegui(QStringLiteral("select id from dipendenti where codFiscale = ?"), {codice});
  if (!ok) return std::nullopt;
  const bool trovato = !q.rs().fine();
  q.rs().chiudi();
  return trovato;
}

}  // namespace

// Returns 0 for a blank name, a failed query or no match, so the caller cannot tell these apart.
// When several centres share the name, the lowest id wins.
qint64 idCentroDaRagioneSociale(AmbienteDati& db, const QString& ragioneSociale) {
  QuerySlot& q = db.strSQLget;
  if (ragioneSociale.trimmed().isEmpty() ||
      !q.esegui(QStringLiteral("select id from centriSportivi where ragionesociale = ? order by id"), {ragioneSociale.trimmed()}) ||
      q.rs().fine())
    return 0;
  const qint64 id = q.rs().intero(QStringLiteral("id"));
  q.rs().chiudi();
  return id;
}

// Adds the staged collaborators not yet known and returns how many. The staging rows and the
// lookup have slots of their own, so the reading position survives the other queries. The lookup
// sees rows added earlier in the same run, so a tax code staged twice is inserted once.
std::optional<int> importaCollaboratoriPV(const Contesto& c) {
  AmbienteDati& db = c.db;
  Transazione t(db);
  QuerySlot righe(db, QStringLiteral("importaCollaboratoriPV"));
  QuerySlot cerca(db, QStringLiteral("importaCollaboratoriPV.cerca"));
  if (!t.attiva() || !righe.esegui(QStringLiteral("select * from collPV order by id"))) return std::nullopt;
  int aggiunti = 0;
  for (RisultatoSQL& rs = righe.rs(); !rs.fine(); rs.avanti()) {
    const auto campo = [&rs](const char* nome) { return pulisciTesto(rs.testo(QLatin1String(nome))); };
    // The code is brought to the form in which it is stored, without spaces and in upper case, or
    // the lookup would miss it.
    const QString codice = senzaSpazi(campo("codicefiscale")).toUpper();
    const QString cognome = campo("cognome"), nome = campo("nome");
    const std::optional<bool> noto = conosciuto(cerca, codice, cognome, nome);
    if (!noto) return std::nullopt;
    if (*noto) continue;
    const QString iban = senzaSpazi(campo("iban")).toUpper();
    if (!db.strSQL3.esegui(
            QStringLiteral("insert into dipendenti (nome, cognome, indirizzo, citta, cap, prov, telCell, email, codFiscale, "
                           "dnascita, lnascita, noteagg, iban, intestatarioIBAN, PagamPref, idUtente) "
                           "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {nome, cognome, campo("indirizzo"), campo("comune"), capAppoggio(campo("cap")), campo("prov").left(2), campo("cellulare"),
             campo("email"), codice, valoreDataAppoggio(campo("datanascita")), campo("luogonascita"), campo("notepersonali"), iban,
             campo("intestatarioIBAN"), iban.isEmpty() ? QStringLiteral("A") : QStringLiteral("B"),
             c.sessione.idUtenteCorrente}))
      return std::nullopt;
    ++aggiunti;
  }
  // The alignment runs once after the loop and before conferma, so its failure leaves the import
  // unconfirmed.
  if (!allineaComuniCollaboratori(db, 0) || !t.conferma()) return std::nullopt;
  return aggiunti;
}

// Writes the staged IBANs onto the collaborators with the same tax code. An empty IBAN is written
// too: it clears the stored one and sets PagamPref to "A".
std::optional<int> importaIban(const Contesto& c) {
  AmbienteDati& db = c.db;
  Transazione t(db);
  QuerySlot righe(db, QStringLiteral("importaIban"));
  if (!t.attiva() || !righe.esegui(QStringLiteral("select cf, ibn from ibkqz order by id"))) return std::nullopt;
  int lette = 0;
  // The count goes up in the loop header, so rows skipped for lack of a tax code are included: ten
  // rows with two blank codes give 10 after eight updates.
  for (RisultatoSQL& rs = righe.rs(); !rs.fine(); rs.avanti(), ++lette) {
    const QString codice = senzaSpazi(rs.testo(QStringLiteral("cf"))).toUpper();
    const QString iban = senzaSpazi(rs.testo(QStringLiteral("ibn"))).toUpper();
    if (codice.isEmpty()) continue;
    if (!db.strSQL3.esegui(QStringLiteral("update dipendenti set PagamPref = ?, iban = ? where codFiscale = ?"),
                           {iban.isEmpty() ? QStringLiteral("A") : QStringLiteral("B"), iban, codice}))
      return std::nullopt;
  }
  if (!t.conferma()) return std::nullopt;
  return lette;
}

}  // namespace brivanto
