/*
 * Converts contracts and receipts to qualification rows and receipt lines, in a fixed chain of
 * phases that stops at the first failure. The order matters: the flat-rate id is found first
 * because the contract rows use it, the contract rows must exist before the receipt lines join to
 * them, and the budget forecast averages those lines. The entry point wraps the chain in one
 * transaction and saves the setting that marks the move as done before confirming.
 */
#include "allinea_versione2.h"

#include <QStringList>

#include "allineamenti.h"
#include "ambiente_dati.h"
#include "colonne_tabella.h"
#include "impostazioni.h"

namespace brivanto {

namespace {

// Free-text qualifications of contracts made from user templates, mended
// where the whole text is a known misspelling (case ignored, first match).
struct Correzione {
  // Spellings are compared after the text has been tidied, so they must be written with "/" and
  // single spaces or they can't match.
  std::initializer_list<const char*> errate;
  const char* corretta;
};
// The match is on the whole text, so short entries such as "ASS" do not touch longer words that
// contain them.
const Correzione correzioni[] = {
    {{"ALLENATOR/ISTRUTTORE", "ALLENATORE / ISTRUTTORE"}, "Allenatore/istruttore"},
    {{"ALLENATORE/", "ALLENATORI/", "ALLENATORI"}, "Allenatore"},
    {{"ISTRUTTORE/", "ISTRUTTORI/", "ISTRUTTORI", "ISRTUTTORI", "ISRTUTTORE"}, "Istruttore"},
    {{"ASSITENTE", "ASSIST", "ASS"}, "Assistente"},
    {{"COLLABORATORE/", "COLLABORATORI/", "COLLABORATORI"}, "Collaboratore"},
    {{"ACCOUT"}, "Account"},
    {{"ISTR", "IST"}, "Istruttore"},
    {{"Prestat. d`Opera Sportiva", "Prestatopre d`opera sportiva", "Prestatore d`oera sportiva",
      "Prestatore d`opera sporiva", "Prestatore d`Opera Sportiv", "Prestatore d`opera sportivo",
      "Prestatore d`opera sportva", "Prestatore d`opera spostiva", "Prestazione d`opera sportiva",
      "Prestazioni d`opera sportiva"},
     "Prestatore d`Opera Sportiva"},
};

QString qualificaCorretta(const QString& testo) {
  QString t = testo.trimmed();
  t.replace(u'\\', u'/').replace(u'|', u'/');
  while (t.contains(QLatin1String("  "))) t.replace(QLatin1String("  "), QLatin1String(" "));
  for (const Correzione& c : correzioni)
    for (const char* errata : c.errate)
      if (t.compare(QLatin1String(errata), Qt::CaseInsensitive) == 0) return QString::fromLatin1(c.corretta);
  // Text that is not listed comes back tidied but otherwise as written; blank text comes back
  // empty.
  return t;
}

// Runs the phases over one database. It keeps references to the database and to the progress
// callbacks, so it must not outlive either. The phases that loop over rows open a slot of their
// own, because lettura_ is reused by each id lookup made along the way.
class Spostamento {
 public:
  Spostamento(AmbienteDati& db, const AvanzamentoVersione2& a) : db_(db), a_(a), lettura_(db, QStringLiteral("versione2")) {}

  bool esegui() {
    // The cost centre step comes last because the contract rows may be written with idCcosti 0,
    // which it then replaces.
    return qualificaForfait() && qualifichePersonalizzate() && reports() && righeContratti() && righeRicevute() &&
           aliquoteRicevute() && residenzaRicevute() && previsioneBudget() && fineEffettiva() &&
           allineaCcostiNonDefinito(db_).has_value();
  }

 private:
  bool scrivi(const QString& sql, const QVariantList& valori = {}) { return db_.strSQL3.esegui(sql, valori); }

  // The one id a query finds; 0 when it finds none, none when it failed.
  std::optional<qint64> id(const QString& sql, const QVariantList& valori) {
    // Callers rely on the difference between 0, which leads them to insert the row, and no value,
    // which makes them stop.
    if (!lettura_.esegui(sql, valori)) return std::nullopt;
    const qint64 trovato = lettura_.rs().fine() ? 0 : lettura_.rs().intero(QStringLiteral("id"));
    lettura_.rs().chiudi();
    return trovato;
  }

  // The flat-rate qualification (the id of the row found or inserted, never
  // an assumed one) for flat-rate contracts, and four reserved rows.
  bool qualificaForfait() {
    // Ordering by id makes the oldest row win when several carry the same description.
    std::optional<qint64> forfait =
        id(QStringLiteral("select id from qualifiche where idTipoContratto = 3 and descrizione = 'Forfait' order by id"), {});
    if (forfait && *forfait == 0) {
      if (!scrivi(QStringLiteral("insert into qualifiche (idTipoContratto, descrizione, standard, deleted) values (3, 'Forfait', 1, 0)")))
        return false;
      forfait = db_.ultimoID(QStringLiteral("qualifiche"));
    }
    if (!forfait) return false;
    forfait_ = *forfait;
    // Only flat-rate contracts still at qualification 0 are changed; one chosen earlier stays.
    if (!scrivi(QStringLiteral("update contratti set idQualifica = ? where IDtipoContratto = 3 and idQualifica = 0"), {forfait_}) ||
        !lettura_.esegui(QStringLiteral("select count(*) as n from qualifiche where descrizione = 'riservato' and deleted = 1")))
      return false;
    // The count tops the reserved rows up to four: with three present one is added, and on a
    // second run none.
    for (qint64 n = lettura_.rs().intero(QStringLiteral("n")); n < 4; ++n)
      if (!scrivi(QStringLiteral("insert into qualifiche (descrizione, deleted) values ('riservato', 1)"))) return false;
    return true;
  }

  bool qualifichePersonalizzate() {
    a_.fase(QStringLiteral("Aggiornamento qualifiche personalizzate..."));
    // Each distinct pair of text and contract type is handled once, however many contracts share
    // it.
    QuerySlot testi(db_, QStringLiteral("versione2.qualifiche"));
    if (!testi.esegui(QStringLiteral("select distinct qualificaPers, IDtipoContratto from contratti where IDmodello > 0 "
                                     "and deleted = 0 and qualificaPers is not null")))
      return false;
    const int n = testi.rs().numeroRighe();
    int fatte = 0;
    for (RisultatoSQL& rs = testi.rs(); !rs.fine(); rs.avanti()) {
      a_.righe(++fatte, n);
      // The raw spelling is kept beside the corrected one: the lookup uses the corrected text, but
      // the update must find the contracts by what they actually store.
      const QString comeScritto = rs.testo(QStringLiteral("qualificaPers"));
      const qint64 tipo = rs.intero(QStringLiteral("IDtipoContratto"));
      const QString testo = qualificaCorretta(comeScritto);
      if (testo.isEmpty()) continue;
      // The text is also sought with its spaces turned into either slash, so "Istruttore nuoto"
      // finds an existing "Istruttore/nuoto" instead of adding a second row.
      std::optional<qint64> qualifica =
          id(QStringLiteral("select id from qualifiche where idTipoContratto = ? and (descrizione = ? or descrizione = ? "
                            "or descrizione = ?) order by id"),
             {tipo, testo, QString(testo).replace(u' ', u'/'), QString(testo).replace(u' ', u'\\')});
      if (qualifica && *qualifica == 0) {
        if (!scrivi(QStringLiteral("insert into qualifiche (idTipoContratto, descrizione, deleted) values (?, ?, 0)"), {tipo, testo}))
          return false;
        qualifica = db_.ultimoID(QStringLiteral("qualifiche"));
      }
      // The update has no filter on deleted, so deleted contracts with the same type and text take
      // the qualification too.
      if (!qualifica || !scrivi(QStringLiteral("update contratti set idQualifica = ? where IDtipoContratto = ? and "
                                               "qualificaPers = ? and IDmodello > 0"),
                                {*qualifica, tipo, comeScritto}))
        return false;
    }
    return true;
  }

  bool reports() {
    a_.fase(QStringLiteral("Aggiornamento reports..."));
    return true;
  }

  // One qualification row for each live contract that has none yet.
  bool righeContratti() {
    a_.fase(QStringLiteral("Aggiornamento qualifiche e discipline..."));
    QuerySlot contratti(db_, QStringLiteral("versione2.contratti"));
    // Contracts that already have a qualification row are left out, which keeps a repeated run
    // from adding a second one.
    if (!contratti.esegui(QStringLiteral("select * from contratti where deleted = 0 and not exists (select 1 from qualContr q "
                                         "where q.idContratto = contratti.id) order by dataContratto desc, id")))
      return false;
    RisultatoSQL& rs = contratti.rs();
    // The select takes all columns because idCcosti may be absent from contratti; a negative index
    // means it is, and 0 is written instead.
    const bool conCcosti = rs.indice(QStringLiteral("idCcosti")) >= 0;
    const int n = rs.numeroRighe();
    int fatte = 0;
    for (; !rs.fine(); rs.avanti()) {
      a_.righe(++fatte, n);
      // Flat-rate contracts take the shared qualification with zero amount and percentage,
      // whatever the contract itself holds.
      const bool forfait = rs.intero(QStringLiteral("IDtipoContratto")) == 3;
      const qint64 ccosti = conCcosti ? rs.intero(QStringLiteral("idCcosti")) : 0;
      if (!scrivi(QStringLiteral("insert into qualContr (idContratto, idQualifica, compenso, percentuale, idCcosti, deleted) "
                                 "values (?, ?, ?, ?, ?, 0)"),
                  {rs.intero(QStringLiteral("id")), forfait ? forfait_ : rs.intero(QStringLiteral("idQualifica")),
                   forfait ? 0 : rs.intero(QStringLiteral("compenso")),
                   forfait ? 0.0 : rs.campo(QStringLiteral("percentuale")).toDouble(), ccosti}))
        return false;
    }
    return true;
  }

  // One line for each live receipt without lines and each qualification
  // row of its contract; the quantity is the total over the unit amount.
  bool righeRicevute() {
    a_.fase(QStringLiteral("Aggiornamento importi..."));
    QuerySlot righe(db_, QStringLiteral("versione2.ricevute"));
    // Needs the rows written by righeContratti: a receipt whose contract has no qualification row
    // drops out of the join and gets no line.
    if (!righe.esegui(QStringLiteral(
            "select q.id as idQualContr, r.id as idRicevuta, r.compUnitario, r.percentuale, r.incasso, "
            "q.idQualifica, r.totCompenso from ricevute r join qualContr q on r.idContratto = q.idContratto "
            "where r.deleted = 0 and not exists (select 1 from qualRic l where l.idRicevuta = r.id) order by r.id, q.id")))
      return false;
    RisultatoSQL& rs = righe.rs();
    const int n = rs.numeroRighe();
    int fatte = 0;
    for (; !rs.fine(); rs.avanti()) {
      // Progress is shown every fiftieth row only, so 120 rows report at 50 and 100.
      if (++fatte % 50 == 0) a_.righe(fatte, n);
      const qint64 unitario = rs.intero(QStringLiteral("compUnitario")), totale = rs.intero(QStringLiteral("totCompenso"));
      // A total of 5000 over a unit amount of 2000 gives 2.5; the casts keep the fraction. A zero
      // unit amount would divide by zero, so the quantity is then 1.
      const double quantita = unitario == 0 ? 1.0 : double(totale) / double(unitario);
      if (!scrivi(QStringLiteral("insert into qualRic (idRicevuta, idQualContr, compUnitario, qtaPrestazioni, percentuale, "
                                 "incasso, idQualifica, totCompenso, deleted) values (?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                  {rs.intero(QStringLiteral("idRicevuta")), rs.intero(QStringLiteral("idQualContr")), unitario, quantita,
                   rs.campo(QStringLiteral("percentuale")).toDouble(), rs.intero(QStringLiteral("incasso")),
                   rs.intero(QStringLiteral("idQualifica")), totale}))
        return false;
    }
    return true;
  }

  // The rates of old receipts derived from their amounts.
  bool aliquoteRicevute() {
    a_.fase(QStringLiteral("Verifica delle ritenute fiscali..."));
    // The filter on a positive imponibile avoids a division by zero, and 100.0 keeps the decimals:
    // 80 on 10000 gives 0.8. Only the two additional rates are computed; aliqIRPEF is set to a
    // fixed 23.
    return scrivi(QStringLiteral("update ricevute set aliqIRPEF = 23, aliqAddCOM = addcom * 100.0 / imponibile where imponibile > 0")) &&
           scrivi(QStringLiteral("update ricevute set aliqAddREG = addreg * 100.0 / imponibile where imponibile > 0"));
  }

  bool residenzaRicevute() {
    a_.fase(QStringLiteral("Aggiornamento aliquote fiscali..."));
    // Coalesce turns a missing comune or region into 0, while the final condition leaves receipts
    // whose collaborator no longer exists as they are.
    return scrivi(QStringLiteral("update ricevute set idComune = coalesce((select d.IDcomune from dipendenti d where d.id = "
                                 "ricevute.idDip), 0), idRegione = coalesce((select d.IDregione from dipendenti d where "
                                 "d.id = ricevute.idDip), 0) where idDip in (select id from dipendenti)"));
  }

  bool previsioneBudget() {
    a_.fase(QStringLiteral("Calcolo previsione di budget..."));
    // Id 0 takes in the contracts of every collaborator.
    return allineaPrevBudget(db_, 0);
  }

  // The later of a prolongation and a cessation decides; neither: the
  // planned end.
  bool fineEffettiva() {
    // The three updates must keep this order. Equal dates go to the prolongation, a cessation in
    // May beats a prolongation in March, and the last update fills whatever is still null with the
    // planned end.
    return scrivi(QStringLiteral("update contratti set dataFineEFF = dataFineProl where dataContrProl >= dataContrCess or "
                                 "dataContrCess is null")) &&
           scrivi(QStringLiteral("update contratti set dataFineEFF = dataCessazione where dataContrCess > dataContrProl or "
                                 "dataContrProl is null")) &&
           scrivi(QStringLiteral("update contratti set dataFineEFF = fine where dataFineEFF is null"));
  }

  AmbienteDati& db_;
  const AvanzamentoVersione2& a_;
  QuerySlot lettura_;
  // Set by qualificaForfait and read by righeContratti; it is 0 until then.
  qint64 forfait_ = 0;
};

}  // namespace

bool modelloVersione1(AmbienteDati& db) {
  // All three columns must be present; a single missing one means the old model is gone.
  for (const char* colonna : {"compUnitario", "percentuale", "incasso"})
    if (colonnaReale(db.connessione(), QStringLiteral("ricevute"), QLatin1String(colonna)).isEmpty()) return false;
  return true;
}

bool allineaVersione2(AmbienteDati& db, ArchivioImpostazioni& archivio, const AvanzamentoVersione2& avanzamento) {
  Transazione t(db);
  // The marker is saved only after every phase succeeded and inside the same transaction. Two of
  // the steps open a Transazione of their own while this one is active, so nesting has to keep
  // working.
  return t.attiva() && Spostamento(db, avanzamento).esegui() &&
         archivio.salva(QStringLiteral("OPZ_SETV2"), QStringLiteral("1")) && t.conferma();
}

}  // namespace brivanto
