// The full takeovers of single installations: a registry exported from the
// system a club used before, staged in tables of its database, replaces the
// collaborators and contracts the program holds. Each deletes the current
// rows physically, so each runs only as its set's step, after a verified
// backup, and all of it in the step's one transaction: a staging table
// that is missing or empty, a write that fails or a question declined
// leaves every row as it was. The installation's own values (centres'
// registry data, site and activity names, per-column cost centres and
// amounts) are the step's parameters.
#include <QJsonArray>
#include <QJsonObject>

#include "allinea_comuni.h"
#include "ambiente_dati.h"
#include "calcolo_ritenute.h"
#include "colonne_tabella.h"
#include "copia_sicurezza.h"
#include "date.h"
#include "finestra_principale.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "passi_fix.h"
#include "ricerca_lordo.h"
#include "ricevute.h"
#include "sessione.h"
#include "valori_appoggio.h"

namespace brivanto {

namespace {

const QString titoloFix = QStringLiteral("Brivanto FIX");

// A staging table and the columns a takeover reads from it.
struct Appoggio {
  const char* tabella;
  // An initializer_list does not own its elements. These lists live as long as the call to
  // preparaPresa that spells them out, so an Appoggio must not be stored for later use.
  std::initializer_list<const char*> colonne;
};

// Before anything is deleted: every staging table there, with its columns
// and at least one row, then a backup of the database read back whole.
// Otherwise the user is told why and the step waits, nothing changed.
std::optional<EsitoPasso> preparaPresa(LavoroFix& l, const QString& nome, std::initializer_list<Appoggio> tabelle) {
  // Puts message and outcome together: each check below just returns what ferma returns. pendente,
  // unlike fallito, goes with the message's promise that the import will be resumed at the next
  // start.
  const auto ferma = [&l, &nome](const QString& motivo) {
    l.c.interazione.messaggio(QStringLiteral("L'importazione dei dati (%1) non è stata eseguita: %2\r\nNessun dato è "
                                             "stato modificato; l'importazione sarà ripresa al prossimo avvio.")
                                  .arg(nome, motivo),
                              titoloFix, Icona::avviso);
    return EsitoPasso::pendente;
  };
  const QSqlDatabase& db = l.c.db.connessione();
  for (const Appoggio& a : tabelle) {
    // tabellaReale gives the table's name for the queries below, and an empty result means that
    // the table is not there. This name, not the one asked for, is used in the column check and in
    // the count.
    const QString tabella = tabellaReale(db, QLatin1String(a.tabella));
    if (tabella.isEmpty())
      return ferma(QStringLiteral("la tabella di appoggio %1 non c'è nel database.").arg(QLatin1String(a.tabella)));
    for (const char* colonna : a.colonne)
      if (colonnaReale(db, tabella, QLatin1String(colonna)).isEmpty())
        return ferma(QStringLiteral("alla tabella di appoggio %1 manca la colonna %2.")
                         .arg(QLatin1String(a.tabella), QLatin1String(colonna)));
    QuerySlot q(l.c.db, QStringLiteral("preparaPresa"));
    if (!q.esegui(QStringLiteral("select count(*) as n from %1").arg(tabella))) return EsitoPasso::fallito;
    // count(*) gives one row even for an empty table, so n can be read without testing for the end
    // first.
    if (q.rs().intero(QStringLiteral("n")) == 0)
      return ferma(QStringLiteral("la tabella di appoggio %1 è vuota.").arg(QLatin1String(a.tabella)));
  }
  // The backup comes last, once the staging tables have passed, so none is made for an import that
  // could not run anyway.
  if (CopiaSicurezza(l.c, l.finestra).eseguiBackup(true, false) != EsitoBackup::riuscito)
    return ferma(QStringLiteral("il backup del database non è riuscito."));
  // An empty result lets the step go on to its import function.
  return std::nullopt;
}

// The staging row's value of a column as a cleaned text.
QString campo(const RisultatoSQL& rs, const char* colonna) { return pulisciTesto(rs.testo(QLatin1String(colonna))); }

// One collaborator in the form in which Presa::collaboratore writes him. Each takeover fills in
// the fields its export has and leaves the others empty. dnascita is a QVariant because it is
// bound to the query just as the date conversion returned it.
struct CollaboratorePreso {
  QString nome, cognome, indirizzo, citta, cap, prov, codFiscale, lnascita, sesso, iban, intestatarioIBAN, telCell,
      telCasa, email;
  QVariant dnascita;
  // The takeovers below do not set it, so their collaborators are written with "B".
  QString pagamPref = QStringLiteral("B");
};

// The callers fill this by position in braces, and six of its fields are plain integers, so a
// changed order would still compile and write wrong values. For example {idDip, centro, 1, 0, 1,
// 2, from, to} means contract type 1, model 0, idUMcompenso 1 and totQualifiche 2, followed by the
// two dates.
struct ContrattoPreso {
  qint64 idDip = 0, idCentro = 0, idTipoContratto = 1, idModello = 0, idUMcompenso = 0, totQualifiche = 1;
  QDate inizio, fine;
};

// Also filled by position: qualification, discipline, cost centre, amount, percentage. A row
// normally carries either an amount or a percentage, and the one not used stays at zero.
struct RigaContrattoPresa {
  qint64 idQualifica = 0, idDisciplina = 0, idCcosti = 1;
  Money compenso;
  double percentuale = 0;
};

// The writes every takeover shares, through the write slot.
class Presa {
 public:
  explicit Presa(LavoroFix& l) : l_(l), db_(l.c.db) {}

  // Removes the complete contents of the named tables, with no condition, in the order given, and
  // stops at the first failure. The names are joined to the SQL text, so they must be literals
  // from the code.
  bool elimina(std::initializer_list<const char*> tabelle) {
    for (const char* t : tabelle)
      if (!l_.scrivi(QStringLiteral("delete from ") + QLatin1String(t))) return false;
    return true;
  }

  // The new collaborator's id, his region, province and comune aligned
  // to his city when `allinea`; 0 when a write failed.
  qint64 collaboratore(const CollaboratorePreso& k, bool allinea, qint64 idUtente) {
    if (!l_.scrivi(QStringLiteral("insert into dipendenti (nome, cognome, indirizzo, citta, cap, prov, codFiscale, "
                                  "dnascita, lnascita, sesso, iban, intestatarioIBAN, telCell, telCasa, email, PagamPref, "
                                  "idUtente, deleted) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                   {k.nome, k.cognome, k.indirizzo, k.citta, k.cap, k.prov, k.codFiscale, k.dnascita, k.lnascita, k.sesso,
                    k.iban, k.intestatarioIBAN, k.telCell, k.telCasa, k.email, k.pagamPref, idUtente}))
      return 0;
    // The id is read straight after the insert, before the alignment or any other insert can run.
    const qint64 id = db_.ultimoID(QStringLiteral("dipendenti"));
    // A takeover that aligns everyone together at its end passes false here and avoids one
    // alignment for each person.
    if (allinea && !allineaComuniCollaboratori(db_, id)) return 0;
    return id;
  }

  // Inserts a contract and returns its id, or 0 when the write fails. Two dates fill five columns:
  // the start serves as dataContratto and inizio, the end as fine, dataFineEFF and dataPrecFINE.
  // compLordo is fixed at 1, while idUtente and deleted are fixed at 0.
  qint64 contratto(const ContrattoPreso& k) {
    const QVariant inizio = valoreData(k.inizio), fine = valoreData(k.fine);
    if (!l_.scrivi(QStringLiteral("insert into contratti (idDip, idCentro, dataContratto, IDtipoContratto, IDmodello, "
                                  "inizio, fine, idUMCompenso, compLordo, totQualifiche, dataFineEFF, dataPrecFINE, "
                                  "idUtente, deleted) values (?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, 0, 0)"),
                   {k.idDip, k.idCentro, inizio, k.idTipoContratto, k.idModello, inizio, fine, k.idUMcompenso,
                    k.totQualifiche, fine, fine}))
      return 0;
    return db_.ultimoID(QStringLiteral("contratti"));
  }

  // Adds one row to a contract already written and returns its id, or 0 when the write fails. The
  // contract's totQualifiche is not touched here, so the caller must keep it in step with the rows
  // it adds.
  qint64 riga(qint64 idContratto, const RigaContrattoPresa& r) {
    if (!l_.scrivi(QStringLiteral("insert into qualContr (idContratto, idQualifica, idDisciplina, compenso, percentuale, "
                                  "idCcosti, prevBudget, deleted) values (?, ?, ?, ?, ?, ?, 1, 0)"),
                   {idContratto, r.idQualifica, r.idDisciplina, r.compenso.valoreSQL(), r.percentuale, r.idCcosti}))
      return 0;
    return db_.ultimoID(QStringLiteral("qualContr"));
  }

  // Shown at once, as the takeover goes on.
  void avviso(const QString& testo) { l_.c.interazione.messaggio(testo, titoloAttenzione, Icona::avviso); }

 private:
  LavoroFix& l_;
  AmbienteDati& db_;
};

// The receipts of the collaborators (those of the condition, a fixed text)
// take the region and comune of their collaborator.
bool comuniRicevute(LavoroFix& l, const QString& condizione = {}) {
  // The condition on dipendenti keeps out receipts whose collaborator no longer exists: for them
  // the subqueries would give null and wipe the region and comune they hold. The extra condition
  // is added after an existing where, so it must begin with " and".
  return l.scrivi(QStringLiteral("update ricevute set idRegione = (select d.IDregione from dipendenti d where d.id = "
                                 "ricevute.idDip), idComune = (select d.IDcomune from dipendenti d where d.id = "
                                 "ricevute.idDip) where idDip in (select id from dipendenti)") +
                  condizione);
}


// ---------------------------------------------------------------- TESSIVO

// The four month columns, the day each was paid and the month it pays.
struct MeseTessivo {
  const char* colonna;
  QDate pagamento;
  int mese;
};
// The rows are in order of payment, and importaTESSIVO follows them as they stand: the receipt of
// one month is saved before the withholdings of the next are calculated. Each colonna must also be
// among the columns that domandaTessivo checks.
const MeseTessivo mesiTessivo[] = {{"dicembre", QDate(2015, 1, 9), 12},
                                   {"gennaio", QDate(2015, 2, 9), 1},
                                   {"febbraio", QDate(2015, 3, 9), 2},
                                   {"marzo", QDate(2015, 4, 9), 3}};

// Qualification, discipline and contract type of an activity.
struct Attivita {
  // Qualification 1, discipline 2 and type 1 are the defaults. A braced list gives the three
  // values in this order, as do the arrays in the "attivita" parameter.
  qint64 qualifica = 1, disciplina = 2, tipo = 1;
};

// The columns named here are the ones importaTESSIVO reads. A new read there needs its column
// here, or its absence would come to light only after the old rows have been deleted.
std::optional<EsitoPasso> domandaTessivo(LavoroFix& l) {
  return preparaPresa(l, QStringLiteral("importaTESSIVO"),
                      {{"TEScollab", {"nr", "cf", "nome", "cognome", "domicilio", "cap", "nascita", "luogo", "b1", "b2",
                                      "b3", "b4", "b5", "b6"}},
                       {"tescompensi", {"nr", "attivita", "inizio", "fine", "dicembre", "gennaio", "febbraio", "marzo"}}});
}

// "attivita": the installation's activities beside DANZA and SEGRETERIA,
// each name with its [qualification, discipline, contract type].
QHash<QString, Attivita> attivitaTessivo(const LavoroFix& l) {
  // The two fixed activities go in first, so an entry of the same name in the parameters replaces
  // them. Names are trimmed and put in upper case, as importaTESSIVO does with the staged ones: "
  // Yoga" is stored as "YOGA" and matches "yoga" in the table.
  QHash<QString, Attivita> elenco{{QStringLiteral("DANZA"), {1, 4, 1}}, {QStringLiteral("SEGRETERIA"), {2, 5, 2}}};
  const QJsonObject proprie = l.parametri.value(QStringLiteral("attivita")).toObject();
  for (auto it = proprie.begin(); it != proprie.end(); ++it) {
    const QJsonArray a = it.value().toArray();
    if (a.size() != 3) throw ParametroMancante{QStringLiteral("attivita.") + it.key()};
    elenco.insert(it.key().trimmed().toUpper(),
                  {qint64(a[0].toDouble()), qint64(a[1].toDouble()), qint64(a[2].toDouble())});
  }
  return elenco;
}

// For each staged person it writes the collaborator, then one contract with one row, then a
// receipt for each month column that holds a positive amount. The ids pass down this chain: the
// contract needs idDip, the receipt needs the contract, and the receipt's line needs the contract
// row.
EsitoPasso importaTESSIVO(LavoroFix& l) {
  const Contesto& c = l.c;
  AmbienteDati& db = c.db;
  Presa presa(l);
  // The activities are read before anything is deleted, so a badly formed parameter throws while
  // the old rows are still there.
  const QHash<QString, Attivita> attivita = attivitaTessivo(l);
  if (!presa.elimina({"dipendenti", "contratti", "qualContr", "qualRic"})) return EsitoPasso::fallito;
  CalcoloRitenute calcolo(db, c.impostazioni, c.orologio);
  ArchivioRicevute archivio(c);
  // The outer list stays open while the compensations and descriptions are queried, so each of the
  // three has its own named slot. Running an inner query on the outer slot would lose the place in
  // the list.
  QuerySlot collaboratori(db, QStringLiteral("importaTESSIVO"));
  QuerySlot compensi(db, QStringLiteral("importaTESSIVO.compensi"));
  QuerySlot lettura(db, QStringLiteral("importaTESSIVO.lettura"));
  if (!collaboratori.esegui(QStringLiteral("select * from TEScollab"))) return EsitoPasso::fallito;
  qint64 tipoPrecedente = 1;
  for (RisultatoSQL& rs = collaboratori.rs(); !rs.fine(); rs.avanti()) {
    l.finestra.cedi();
    // This column holds postcode and city in one text. From "20100 Milano" the first five
    // characters give "20100" and the rest, trimmed, gives "Milano".
    const QString capCitta = rs.testo(QStringLiteral("cap"));
    CollaboratorePreso k;
    k.nome = campo(rs, "nome");
    k.cognome = campo(rs, "cognome");
    k.indirizzo = campo(rs, "domicilio");
    k.citta = pulisciTesto(capCitta.mid(5)).trimmed();
    k.cap = capAppoggio(capCitta.left(5));
    k.codFiscale = senzaSpazi(campo(rs, "cf")).toUpper();
    k.dnascita = valoreDataAppoggio(rs.campo(QStringLiteral("nascita")));
    k.lnascita = campo(rs, "luogo");
    k.sesso = sessoDaCodiceFiscale(k.codFiscale);
    // The IBAN is spread over six columns and is put together in this order. Spaces are removed
    // after joining, so blanks inside or around the pieces do not matter.
    for (const char* pezzo : {"b1", "b2", "b3", "b4", "b5", "b6"}) k.iban += rs.testo(QLatin1String(pezzo));
    k.iban = senzaSpazi(k.iban).toUpper();
    const qint64 idDip = presa.collaboratore(k, true, c.sessione.idUtenteCorrente);
    if (idDip == 0) return EsitoPasso::fallito;

    if (!compensi.esegui(QStringLiteral("select * from tescompensi where nr = ?"), {rs.campo(QStringLiteral("nr"))}))
      return EsitoPasso::fallito;
    // Someone without a compensation row stays as a collaborator with no contract and no receipts.
    if (compensi.rs().fine()) continue;
    const RisultatoSQL& cp = compensi.rs();
    const QString nomeAttivita = cp.testo(QStringLiteral("attivita")).trimmed().toUpper();
    // The fallback for an activity not in the list: qualification 1, discipline 2 and the contract
    // type of the last person who had a contract written. After a SEGRETERIA, which is type 2, an
    // unknown activity gives {1, 2, 2}, and the user is told of it.
    Attivita a{1, 2, tipoPrecedente};
    if (const auto trovata = attivita.constFind(nomeAttivita); trovata != attivita.constEnd())
      a = *trovata;
    else
      c.interazione.messaggio(QStringLiteral("attivita non gestita!"), titoloAttenzione, Icona::errore);
    tipoPrecedente = a.tipo;
    // By position: centre 1, the activity's type, model 0, idUMcompenso 3 and one qualification,
    // then the two staged dates.
    const qint64 idContratto = presa.contratto({idDip, 1, a.tipo, 0, 3, 1, dataAppoggio(cp.campo(QStringLiteral("inizio"))),
                                                dataAppoggio(cp.campo(QStringLiteral("fine")))});
    // The contract row carries a nominal amount of 1 euro; the sums really paid are on the
    // receipts. When the contract failed the row is not tried and idRiga is 0, so the check below
    // covers both writes.
    const qint64 idRiga = idContratto ? presa.riga(idContratto, {a.qualifica, a.disciplina, 1, Money::daEuro(1), 0}) : 0;
    if (idRiga == 0) return EsitoPasso::fallito;
    // Stays empty when the qualification has no row in qualifiche, and the receipt is then saved
    // without a description.
    QString descrizione;
    if (!lettura.esegui(QStringLiteral("select descrizione from qualifiche where id = ?"), {a.qualifica}))
      return EsitoPasso::fallito;
    if (!lettura.rs().fine()) descrizione = lettura.rs().testo(QStringLiteral("descrizione"));

    for (const MeseTessivo& m : mesiTessivo) {
      // A cell that cannot be read becomes zero, and zero or negative amounts produce no receipt,
      // so an empty month is simply passed over.
      const std::optional<Money> letto = importoAppoggio(cp.campo(QLatin1String(m.colonna)));
      const Money importo = letto ? alCentesimo(*letto) : Money();
      if (importo <= Money()) continue;
      Ritenute w = calcolo.calcolaRitenute(idDip, QStringLiteral("2015"), m.pagamento, Money(), importo, {1, 0},
                                           impostaSoglie(2015));
      // Declined: nothing of the takeover is kept, and it is asked again
      // at the next start.
      if (!aliquoteConfermate(c.interazione, calcolo, w, 2015, c.impostazioni.opzSiCom != 0)) {
        c.interazione.messaggio(QStringLiteral("L'importazione dei dati (importaTESSIVO) è stata interrotta: nessun "
                                               "dato è stato modificato. Inserire le aliquote mancanti: l'importazione "
                                               "sarà ripresa al prossimo avvio."),
                                titoloFix, Icona::avviso);
        return EsitoPasso::interrotto;
      }
      // The withholdings are brought to the cent one by one before they are added up, so the net
      // amount and the line's totals are sums of the same figures that the receipt stores.
      // Rounding the sums instead could leave them a cent apart from their parts.
      for (Money* x : {&w.irpef, &w.irpef2, &w.addreg, &w.addreg2, &w.addcom, &w.addcom2, &w.imponibileTotale,
                       &w.imponibile2})
        *x = alCentesimo(*x);
      NuovaRicevuta r;
      r.ritenute = w;
      r.idContratto = idContratto;
      r.idDip = idDip;
      r.descrContratto = descrizione;
      r.nominativo = k.cognome + u' ' + k.nome;
      r.dataPag = m.pagamento;
      r.annoRif = 2015;
      r.numMeseRif = m.mese;
      r.pagamento = QStringLiteral("B");
      r.idContiC = 1;
      r.qtaPrestazioni = 1;
      r.totCompenso = importo;
      // What is left after the six withholdings. With 500.00 due and withholdings of 100.00, 6.00
      // and 4.00 in all, netto is 390.00.
      r.netto = importo - (w.irpef + w.irpef2 + w.addreg + w.addreg2 + w.addcom + w.addcom2);
      // calcolo serves the whole import, so the rate and the residence are copied to the receipt
      // in the same pass as its calculation, before the next month or person is worked out.
      r.aliqIRPEF = calcolo.aliquote().aliquotaIRPEF;
      r.idRegione = calcolo.residenza().idRegioneAdd;
      r.idComune = calcolo.residenza().idComuneAdd;
      r.frmSource = QStringLiteral("X");
      // The receipt has a single line, so the line repeats its total and its net amount. The
      // receipt keeps the two parts of each withholding apart, while the line stores their sum.
      RigaRicevuta riga;
      riga.idQualContr = idRiga;
      riga.idQualifica = a.qualifica;
      riga.idDisciplina = a.disciplina;
      riga.compUnitario = riga.totCompenso = importo;
      riga.qtaPrestazioni = 1;
      riga.irpef = w.irpef + w.irpef2;
      riga.addREG = w.addreg + w.addreg2;
      riga.addCOM = w.addcom + w.addcom2;
      riga.totNETTO = r.netto;
      r.righe << riga;
      if (!archivio.salva(r)) return EsitoPasso::fallito;
    }
  }
  return EsitoPasso::eseguito;
}


// ---------------------------------------------------------------- NEROLLA

std::optional<EsitoPasso> domandaNerolla(LavoroFix& l) {
  return preparaPresa(l, QStringLiteral("importaNEROLLA"),
                      {{"nr_ruoli", {"chiave", "valore"}},
                       {"nr_discipline", {"chiave", "valore"}},
                       {"nr_conto", {"conto", "ruolo_id", "disciplina_id"}},
                       {"nr_soggetti", {"identificativo", "nome", "cognome", "indirizzo_residenza", "luogo_residenza",
                                        "cap_residenza", "provincia", "telefono", "cellulare", "codice_fiscale",
                                        "data_nascita", "luogo_nascita", "sesso"}},
                       {"nr_compensi", {"soggetto_id", "circolo_id", "disciplina_id", "ruolo_id", "compenso",
                                        "data_ricevuta", "periodo_dal", "compenso_da_a", "compenso_oltre",
                                        "ritenuta_imposta", "add_reg_imposta", "ritenuta_acconto", "add_reg_acconto"}}});
}

// The columns of a centre that the set's data may give.
const char* const colonneCentro[] = {"NomeCentro", "Sigla", "ragionesociale", "piva", "codfiscale", "indirizzo",
                                     "cap", "citta", "prov", "IDregione", "IDprovincia", "IDcomune", "Rappr_nome",
                                     "Rappr_cognome", "cfRappresentante", "telefono", "email"};

// "centri": the club's centres, each an object with its "id" (the centre
// the export's compensations name) and its registry columns.
bool inserisciCentri(LavoroFix& l) {
  // The centres must be in the parameters because importaNEROLLA has just deleted the existing
  // ones. An empty list throws instead of leaving the contracts with no centre to point to.
  const QJsonArray centri = l.parametri.value(QStringLiteral("centri")).toArray();
  if (centri.isEmpty()) throw ParametroMancante{QStringLiteral("centri")};
  for (const QJsonValue& v : centri) {
    const QJsonObject o = v.toObject();
    // The id is required because the contracts later use the export's circolo_id directly as the
    // centre's id. Letting the database number the centres would break that link.
    if (!o.value(QStringLiteral("id")).isDouble() || !o.value(QStringLiteral("NomeCentro")).isString())
      throw ParametroMancante{QStringLiteral("centri.id")};
    QStringList colonne{QStringLiteral("id")};
    QVariantList valori{o.value(QStringLiteral("id")).toInteger()};
    // The loop goes over the fixed list, not over the object's keys, so a key outside the list is
    // ignored and the column names in the SQL come from the code. A column that the object lacks
    // is left out of the insert and gets the table's default.
    for (const char* colonna : colonneCentro) {
      const QJsonValue x = o.value(QLatin1String(colonna));
      if (x.isUndefined()) continue;
      colonne << QLatin1String(colonna);
      // Numbers are written as integers and the rest as text, with the apostrophe changed to a
      // backtick: "L'Aquila" becomes "L`Aquila".
      valori << (x.isDouble() ? QVariant(x.toInteger()) : QVariant(x.toString().replace(u'\'', u'`')));
    }
    colonne << QStringLiteral("deleted");
    valori << 0;
    // There are as many question marks as values. With id, NomeCentro, citta and deleted the
    // statement has four columns and "?,?,?,?". A column added above must therefore bring its
    // value with it.
    if (!l.scrivi(QStringLiteral("insert into centriSportivi (%1) values (%2)")
                      .arg(colonne.join(QStringLiteral(", ")), QStringList(valori.size(), QStringLiteral("?")).join(u',')),
                  valori))
      return false;
  }
  return true;
}

// The lookups of the takeover: the program's ids of the export's roles,
// disciplines and cost centres, read once.
struct CodiciNerolla {
  // The keys are trimmed texts, and the lookups in importaNEROLLA trim theirs too. A key that is
  // not there yields 0 from QHash::value, not an error.
  QHash<QString, qint64> qualifiche, discipline;  // by the export's key
  QHash<qint64, qint64> tipoQualifica;            // contract type by qualification
  QHash<QString, qint64> ccosti;                  // by "role|discipline"
};

// Matches the export's descriptions with those in the program's tables, so it must run after
// cataloghiNerolla has added them. Returns nothing if any of the three queries fails.
std::optional<CodiciNerolla> codiciNerolla(AmbienteDati& db) {
  CodiciNerolla k;
  QuerySlot q(db, QStringLiteral("importaNEROLLA.codici"));
  // Runs a query and hands each row to the function given. The three calls below share the slot q,
  // one after the other, and the && chain stops at the first that fails.
  const auto leggi = [&q](const QString& sql, auto&& riga) {
    if (!q.esegui(sql)) return false;
    for (RisultatoSQL& rs = q.rs(); !rs.fine(); rs.avanti()) riga(rs);
    return true;
  };
  const bool letti =
      leggi(QStringLiteral("select r.chiave, q.id, q.idTipoContratto from nr_ruoli r, qualifiche q where q.descrizione = "
                           "r.valore order by q.id desc"),
            [&k](const RisultatoSQL& rs) {
              // The rows come with the highest id first and insert replaces an earlier entry, so
              // the lowest id wins when descriptions repeat. With the same description at ids 9
              // and 4, 9 goes in first and 4 takes its place. The discipline and cost centre
              // queries rely on the same order.
              k.qualifiche.insert(rs.testo(QStringLiteral("chiave")).trimmed(), rs.intero(QStringLiteral("id")));
              k.tipoQualifica.insert(rs.intero(QStringLiteral("id")), rs.intero(QStringLiteral("idTipoContratto")));
            }) &&
      leggi(QStringLiteral("select r.chiave, d.id from nr_discipline r, discipline d where d.descrizione = r.valore "
                           "order by d.id desc"),
            [&k](const RisultatoSQL& rs) {
              k.discipline.insert(rs.testo(QStringLiteral("chiave")).trimmed(), rs.intero(QStringLiteral("id")));
            }) &&
      leggi(QStringLiteral("select n.ruolo_id, n.disciplina_id, c.id from nr_conto n, ccosti c where c.descrizione = "
                           "n.conto order by c.id desc"),
            [&k](const RisultatoSQL& rs) {
              k.ccosti.insert(rs.testo(QStringLiteral("ruolo_id")).trimmed() + u'|' +
                                  rs.testo(QStringLiteral("disciplina_id")).trimmed(),
                              rs.intero(QStringLiteral("id")));
            });
  if (!letti) return std::nullopt;
  return k;
}

// Roles become qualifications, disciplines disciplines, the accounts
// cost centres.
bool cataloghiNerolla(LavoroFix& l) {
  // Copies the three staged lists into the program's own tables. One slot serves them in turn,
  // which works because each loop ends before the next query begins.
  QuerySlot q(l.c.db, QStringLiteral("importaNEROLLA.cataloghi"));
  if (!q.esegui(QStringLiteral("select valore from nr_ruoli"))) return false;
  for (RisultatoSQL& rs = q.rs(); !rs.fine(); rs.avanti()) {
    const QString valore = rs.testo(QStringLiteral("valore")).trimmed();
    // A role whose name contains "AMMINI", in any case, gets contract type 2, and the others type
    // 1: "Amministrativo" gives 2, "Istruttore" gives 1. importaNEROLLA later reads this type back
    // to choose the kind of contract.
    if (!l.scrivi(QStringLiteral("insert into qualifiche (idTipoContratto, descrizione, deleted) values (?, ?, 0)"),
                  {valore.toUpper().contains(QStringLiteral("AMMINI")) ? 2 : 1, valore}))
      return false;
  }
  if (!q.esegui(QStringLiteral("select valore from nr_discipline"))) return false;
  for (RisultatoSQL& rs = q.rs(); !rs.fine(); rs.avanti())
    if (!l.scrivi(QStringLiteral("insert into discipline (descrizione, deleted) values (?, 0)"),
                  {rs.testo(QStringLiteral("valore")).trimmed()}))
      return false;
  // An account appears once for each pair of role and discipline it serves, so distinct keeps it
  // from becoming several cost centres of the same name.
  if (!q.esegui(QStringLiteral("select distinct conto from nr_conto"))) return false;
  for (RisultatoSQL& rs = q.rs(); !rs.fine(); rs.avanti())
    if (!l.scrivi(QStringLiteral("insert into ccosti (descrizione, deleted) values (?, 0)"),
                  {rs.testo(QStringLiteral("conto")).trimmed()}))
      return false;
  return true;
}

// Adds a contract model that serves just to give the imported contracts something to refer to, and
// returns its id, or 0 when the write fails. importaNEROLLA makes one for each of the two contract
// types.
qint64 modelloSegnaposto(LavoroFix& l, const QString& descrizione, int tipo) {
  if (!l.scrivi(QStringLiteral("insert into modelliContratti (descrizione, titolo, sottotitolo, idTipoContratto, attivo, "
                               "deleted) values (?, 'CONTRATTO VIRTUALE', '(Generato in automatico dal sistema di "
                               "importazione)', ?, 1, 0)"),
                {descrizione, tipo}))
    return 0;
  return l.c.db.ultimoID(QStringLiteral("modelliContratti"));
}

// The order of the preparation matters: the old rows go, then come the centres, the two models,
// the catalogues and last the codes looked up from those catalogues. After that each person is
// written with his contracts and receipts, and the closing statements remove contracts without
// rows and align regions and comuni.
EsitoPasso importaNEROLLA(LavoroFix& l) {
  const Contesto& c = l.c;
  AmbienteDati& db = c.db;
  Presa presa(l);
  // The disciplines are cleared apart from 'generica', and the club's centres go in after the old
  // ones are gone, so their fixed ids are free.
  if (!presa.elimina({"centriSportivi", "dipendenti", "contratti", "qualContr", "qualRic"}) ||
      !l.scrivi(QStringLiteral("delete from discipline where descrizione <> 'generica'")) || !inserisciCentri(l))
    return EsitoPasso::fallito;
  const qint64 modelloCompensi = modelloSegnaposto(l, QStringLiteral("FIX COMPENSI"), 1);
  const qint64 modelloCococo = modelloSegnaposto(l, QStringLiteral("FIX COCOCO"), 2);
  if (!modelloCompensi || !modelloCococo || !cataloghiNerolla(l)) return EsitoPasso::fallito;
  const std::optional<CodiciNerolla> codici = codiciNerolla(db);
  if (!codici) return EsitoPasso::fallito;

  ArchivioRicevute archivio(c);
  QuerySlot soggetti(db, QStringLiteral("importaNEROLLA"));
  QuerySlot compensi(db, QStringLiteral("importaNEROLLA.compensi"));
  QuerySlot ultimo(db, QStringLiteral("importaNEROLLA.ultimo"));
  if (!soggetti.esegui(QStringLiteral("select * from nr_soggetti"))) return EsitoPasso::fallito;
  for (RisultatoSQL& rs = soggetti.rs(); !rs.fine(); rs.avanti()) {
    l.finestra.cedi();
    CollaboratorePreso k;
    k.nome = campo(rs, "nome");
    k.cognome = campo(rs, "cognome");
    k.indirizzo = campo(rs, "indirizzo_residenza");
    k.citta = campo(rs, "luogo_residenza");
    k.cap = capAppoggio(campo(rs, "cap_residenza"));
    k.prov = campo(rs, "provincia");
    k.telCasa = campo(rs, "telefono");
    k.telCell = campo(rs, "cellulare");
    k.codFiscale = senzaSpazi(campo(rs, "codice_fiscale")).toUpper();
    k.dnascita = valoreDataAppoggio(rs.campo(QStringLiteral("data_nascita")));
    k.lnascita = campo(rs, "luogo_nascita");
    k.sesso = campo(rs, "sesso").toUpper();
    // The export's own value has precedence, and the tax code is used only when that value is
    // blank.
    if (k.sesso.isEmpty()) k.sesso = sessoDaCodiceFiscale(k.codFiscale);
    // No alignment here: it is done for everybody after the loop, and then the imported receipts
    // copy the result from their collaborators.
    const qint64 idDip = presa.collaboratore(k, false, c.sessione.idUtenteCorrente);
    if (idDip == 0) return EsitoPasso::fallito;
    const QVariant soggetto = rs.campo(QStringLiteral("identificativo"));
    // Rows without a role or a discipline are left out. The order brings together the rows of the
    // same centre, discipline and role, and the grouping below depends on it: in another order the
    // same group would come up again and open a second contract.
    if (!compensi.esegui(QStringLiteral("select * from nr_compensi where soggetto_id = ? and ruolo_id is not null and "
                                        "disciplina_id is not null order by circolo_id, disciplina_id, ruolo_id, "
                                        "data_ricevuta"),
                         {soggetto}))
      return EsitoPasso::fallito;
    QString gruppo;
    qint64 idContratto = 0;
    RigaRicevuta riga;
    for (RisultatoSQL& cp = compensi.rs(); !cp.fine(); cp.avanti()) {
      const QString centro = cp.testo(QStringLiteral("circolo_id")).trimmed();
      const QString ruolo = cp.testo(QStringLiteral("ruolo_id")).trimmed();
      const QString disciplina = cp.testo(QStringLiteral("disciplina_id")).trimmed();
      // A new contract begins whenever the key changes. Centre 3, discipline 12 and role 5 give
      // "3|12|5". gruppo starts empty and a key has at least its two bars, so the person's first
      // row always opens a contract.
      if (const QString questo = centro + u'|' + disciplina + u'|' + ruolo; questo != gruppo) {
        gruppo = questo;
        // The contract's amount: the latest compensation of the person in
        // that role and discipline.
        if (!ultimo.esegui(QStringLiteral("select compenso from nr_compensi where soggetto_id = ? and ruolo_id = ? and "
                                          "disciplina_id = ? order by data_ricevuta desc"),
                           {soggetto, cp.campo(QStringLiteral("ruolo_id")), cp.campo(QStringLiteral("disciplina_id"))}))
          return EsitoPasso::fallito;
        // One euro stands in when there is no row or its amount cannot be read.
        const Money compenso = ultimo.rs().fine() ? Money::daEuro(1)
                                                  : importoAppoggio(ultimo.rs().campo(QStringLiteral("compenso")))
                                                        .value_or(Money::daEuro(1));
        ultimo.rs().chiudi();
        // A role that was not matched gives qualification 0, for which no type is found either, so
        // its contract is of type 1.
        const qint64 qualifica = codici->qualifiche.value(ruolo);
        const bool cococo = codici->tipoQualifica.value(qualifica) == 2;
        // The contracts of this takeover share one fixed period, from 1 October 2013 to 30
        // September 2015, whatever the dates of their receipts. Type and model are chosen
        // together, so a type 2 contract always has the model made for type 2.
        idContratto = presa.contratto({idDip, centro.toLongLong(), cococo ? 2 : 1, cococo ? modelloCococo : modelloCompensi,
                                       3, 1, QDate(2013, 10, 1), QDate(2015, 9, 30)});
        // Starts afresh for the new contract and is then kept as the pattern for the lines of its
        // receipts, which differ only in their amounts.
        riga = RigaRicevuta();
        riga.idQualifica = qualifica;
        riga.idDisciplina = codici->discipline.value(disciplina);
        riga.idQualContr =
            idContratto ? presa.riga(idContratto, {qualifica, riga.idDisciplina,
                                                   codici->ccosti.value(ruolo + u'|' + disciplina), compenso, 0})
                        : 0;
        if (riga.idQualContr == 0) return EsitoPasso::fallito;
      }
      // The receipt as the other system computed it.
      const auto importo = [&cp](const char* colonna) {
        // Unlike the contract's amount, a missing or unreadable figure counts as zero here.
        return alCentesimo(importoAppoggio(cp.campo(QLatin1String(colonna))).value_or(Money()));
      };
      const QDate periodo = dataAppoggio(cp.campo(QStringLiteral("periodo_dal")));
      NuovaRicevuta r;
      Ritenute& w = r.ritenute;
      w.imponibile2 = importo("compenso_oltre");
      // The total is the part within the band plus the part beyond it, so imponibile2 must be set
      // first. With compenso_da_a 2500 and compenso_oltre 300, imponibile2 is 300 and the total
      // 2800.
      w.imponibileTotale = importo("compenso_da_a") + w.imponibile2;
      w.irpef = importo("ritenuta_imposta");
      w.addreg = importo("add_reg_imposta");
      w.irpef2 = importo("ritenuta_acconto");
      w.addreg2 = importo("add_reg_acconto");
      r.idContratto = idContratto;
      r.idDip = idDip;
      r.descrContratto = QStringLiteral("FIX");
      r.nominativo = k.nome + u' ' + k.cognome;
      r.dataPag = dataAppoggio(cp.campo(QStringLiteral("data_ricevuta")));
      // The month comes from the start of the period, or from the payment date when the period
      // cannot be read.
      r.numMeseRif = periodo.isValid() ? periodo.month() : r.dataPag.month();
      // December's compensations are of the year before.
      r.annoRif = r.numMeseRif == 12 ? 2013 : 2014;
      r.totCompenso = importo("compenso");
      r.netto = r.totCompenso - (w.irpef + w.addreg + w.irpef2 + w.addreg2);
      r.qtaPrestazioni = 1;
      // This mark, along with the "FIX" description, is how the closing update of the import
      // recognises the receipts it has to align.
      r.frmSource = QStringLiteral("X");
      // A copy, so that the amounts of this receipt do not stay in the pattern for the next one.
      RigaRicevuta linea = riga;
      linea.compUnitario = linea.totCompenso = r.totCompenso;
      linea.qtaPrestazioni = 1;
      r.righe << linea;
      // Tested before saving, so a compensation without a readable date is reported and passed
      // over while the import goes on. Its contract has already been written and remains.
      if (!r.dataPag.isValid()) {
        presa.avviso(QStringLiteral("Il compenso di %1 %2 non ha una data di pagamento leggibile (\"%3\"): non è stato "
                                    "importato.")
                         .arg(k.cognome, k.nome, cp.testo(QStringLiteral("data_ricevuta"))));
        continue;
      }
      const Esito<RicevutaSalvata> salvata = archivio.salva(r);
      // The rate is not among the values set on r, so it is written afterwards on the row just
      // saved, found by the id that salva returns.
      if (!salvata || !l.scrivi(QStringLiteral("update ricevute set aliqAddREG = 1.23 where id = ?"), {salvata->id}))
        return EsitoPasso::fallito;
    }
  }
  // The contracts of an administrative role are of the second type, and
  // the receipts take the region and comune of their collaborator.
  return esito(l.scrivi(QStringLiteral("delete from contratti where id not in (select idContratto from qualContr)")) &&
               allineaComuniCollaboratori(db, 0).has_value() &&
               comuniRicevute(l, QStringLiteral(" and frmSource = 'X' and descrContratto = 'FIX'")));
}

// ---------------------------------------------------------------- MURENTA

std::optional<EsitoPasso> domandaMurenta(LavoroFix& l) {
  return preparaPresa(l, QStringLiteral("importaMURENTA"),
                      {{"amministrativi", {"nomeCentro", "codfiscale", "nominativo", "indirizzo", "citta", "nascita",
                                           "luogo", "iban", "telefono", "email", "qualifica", "contratto", "importo"}},
                       {"istruttori", {"nomeCentro", "codfiscale", "nominativo", "indirizzo", "citta", "nascita", "luogo",
                                       "iban", "telefono", "email", "contratto", "fitness", "pesi", "personal",
                                       "fitness2", "power"}}});
}

// The period of a staging row: "start-end", or the end alone from the
// first of September 2014.
std::pair<QDate, QDate> periodoMurenta(const QString& testo) {
  // The first hyphen divides the two dates, so the dates themselves must not contain one.
  // "01/10/2014-30/06/2015" splits into its two halves, while "30/06/2015" alone is taken as the
  // end of a period that starts on 1 September 2014.
  const qsizetype trattino = testo.indexOf(u'-');
  if (trattino < 0) return {QDate(2014, 9, 1), leggiDataTesto(testo.trimmed())};
  return {leggiDataTesto(testo.left(trattino).trimmed()), leggiDataTesto(testo.mid(trattino + 1).trimmed())};
}

// The discipline of an administrative task.
std::optional<qint64> disciplinaAmministrativa(const QString& qualifica) {
  // The table is built once, on the first call. The whole text must match after trimming and
  // upper-casing: "volantini" gives 3, but a longer phrase containing the word gives nothing, and
  // the caller then warns the user.
  static const QHash<QString, qint64> elenco = [] {
    QHash<QString, qint64> e;
    for (const char* t : {"AMMINISTRATIVO", "AMMINISTRATORE", "AMMINISTRAZIONE", "AMMINISTRATIVO CONSULENTE",
                          "AMMINISTRATIVO-CONSULENTE", "CONSULENTE AMMINISTRATIVO"})
      e.insert(QLatin1String(t), 1);
    e.insert(QStringLiteral("AMMINISTRATIVO FISIOTERAPISTA"), 2);
    for (const char* t : {"AMMINISTRATIVO VOLANTINI", "VOLANTINAGGIO", "VOLANTINO", "VOLANTINI"}) e.insert(QLatin1String(t), 3);
    e.insert(QStringLiteral("MANUTENTORE"), 4);
    for (const char* t : {"NUTRIZIONISTA", "AMMINISTRATIVO NUTRIZIONISTA"}) e.insert(QLatin1String(t), 5);
    e.insert(QStringLiteral("PULIZIE"), 6);
    return e;
  }();
  const auto trovata = elenco.constFind(qualifica.trimmed().toUpper());
  if (trovata == elenco.constEnd()) return std::nullopt;
  return *trovata;
}

// An amount cell: a percentage ("50%"), an amount ("12,50", "?" ignored),
// or nothing readable.
struct ValoreCella {
  std::optional<double> percentuale;
  std::optional<Money> importo;
};
ValoreCella leggiCella(const QString& testo) {
  // At most one of the two fields is filled. "50%" gives percentuale 50 and "12,5 %" gives 12.5,
  // while "12,50 ?" is read as an amount. A text with "%" but no valid number leaves both empty,
  // even if an amount could be made out, and the caller must handle that case.
  ValoreCella v;
  if (testo.contains(u'%')) {
    bool numero = false;
    const double p = QString(testo).remove(u'%').trimmed().replace(u',', u'.').toDouble(&numero);
    if (numero) v.percentuale = p;
    return v;
  }
  v.importo = importoAppoggio(QString(testo).remove(u'?').trimmed());
  return v;
}

// "centri": the five site names of the installation, in the order of the
// centres 1 to 5.
QHash<QString, qint64> centriMurenta(const LavoroFix& l) {
  const QJsonArray nomi = l.parametri.value(QStringLiteral("centri")).toArray();
  if (nomi.isEmpty()) throw ParametroMancante{QStringLiteral("centri")};
  QHash<QString, qint64> centri;
  // The position in the list decides the id: the first name is centre 1, the third is centre 3.
  // Changing the order in the parameter therefore moves contracts to other centres. Names are
  // stored in upper case, as importaMURENTA looks them up.
  for (qsizetype i = 0; i < nomi.size(); ++i) centri.insert(nomi[i].toString().trimmed().toUpper(), i + 1);
  return centri;
}

// Builds a collaborator from a row of either staging table, since both have the columns read here.
// The code is passed in already cleaned, because the caller has used it to compare rows.
CollaboratorePreso collaboratoreMurenta(const RisultatoSQL& rs, const QString& codice) {
  const QString nominativo = campo(rs, "nominativo").trimmed();
  // The export has one field for the full name. Its first word becomes the surname and the rest
  // the name: "A B C" gives cognome "A" and nome "B C". Without a space it all goes to cognome.
  const qsizetype spazio = nominativo.indexOf(u' ');
  CollaboratorePreso k;
  k.cognome = spazio < 0 ? nominativo : nominativo.left(spazio);
  k.nome = spazio < 0 ? QString() : nominativo.mid(spazio + 1).trimmed();
  k.indirizzo = campo(rs, "indirizzo");
  k.citta = campo(rs, "citta");
  // The staging tables have no postcode column, so a fixed one is written.
  k.cap = QStringLiteral("00000");
  k.codFiscale = codice;
  k.dnascita = valoreDataAppoggio(rs.campo(QStringLiteral("nascita")));
  k.lnascita = campo(rs, "luogo");
  k.sesso = sessoDaCodiceFiscale(codice);
  k.iban = senzaSpazi(campo(rs, "iban")).toUpper();
  k.telCell = campo(rs, "telefono");
  k.email = campo(rs, "email");
  return k;
}

// Two passes over two staging tables, the administrative staff first and the instructors after.
// The order matters because the second pass looks in dipendenti for people the first has already
// added, so that one person in both tables stays one collaborator with contracts of both types.
EsitoPasso importaMURENTA(LavoroFix& l) {
  const Contesto& c = l.c;
  AmbienteDati& db = c.db;
  Presa presa(l);
  // Read before the deletion, so a missing list of centres throws with the old rows still in
  // place.
  const QHash<QString, qint64> centri = centriMurenta(l);
  if (!presa.elimina({"dipendenti", "contratti", "qualContr"})) return EsitoPasso::fallito;
  QuerySlot righe(db, QStringLiteral("importaMURENTA"));
  QuerySlot cerca(db, QStringLiteral("importaMURENTA.cerca"));

  // The administrative staff: a collaborator at each new tax code, a
  // contract of the second type for each row with a period.
  if (!righe.esegui(QStringLiteral("select * from amministrativi order by codfiscale"))) return EsitoPasso::fallito;
  QString codicePrecedente;
  qint64 idDip = 0, qualifica = 5;
  for (RisultatoSQL& rs = righe.rs(); !rs.fine(); rs.avanti()) {
    const QString codice = senzaSpazi(campo(rs, "codfiscale")).toUpper();
    // The rows are sorted by tax code, so those of one person follow each other and he is inserted
    // once, however many contracts he has. The test on idDip makes the first row open a
    // collaborator even if its code is empty, like the initial codicePrecedente.
    if (idDip == 0 || codice != codicePrecedente) {
      idDip = presa.collaboratore(collaboratoreMurenta(rs, codice), true, c.sessione.idUtenteCorrente);
      if (idDip == 0) return EsitoPasso::fallito;
      codicePrecedente = codice;
    }
    const QString periodo = rs.testo(QStringLiteral("contratto")).trimmed();
    // A row without a period still brings in its collaborator, just no contract.
    if (periodo.isEmpty()) continue;
    const QString testoQualifica = campo(rs, "qualifica");
    qint64 disciplina = 1;
    if (const std::optional<qint64> d = disciplinaAmministrativa(testoQualifica)) {
      disciplina = *d;
      qualifica = 5;
    } else {
      presa.avviso(QStringLiteral("Qualifica non gestita: \"%1\" (%2). Sarà importata con la disciplina 1.")
                       .arg(testoQualifica, codice));
    }
    const QString testoImporto = rs.testo(QStringLiteral("importo")).trimmed();
    // The amount starts at 1 euro and stays so when the cell is empty or, after a warning, when it
    // cannot be read. A percentage puts the amount at zero, so the two are not both in force.
    RigaContrattoPresa riga{qualifica, disciplina, 1, Money::daEuro(1), 0};
    if (!testoImporto.isEmpty()) {
      const ValoreCella v = leggiCella(testoImporto);
      if (v.percentuale) {
        riga.percentuale = *v.percentuale;
        riga.compenso = Money();
      } else if (v.importo) {
        riga.compenso = *v.importo;
      } else {
        presa.avviso(QStringLiteral("Importo non riconosciuto: \"%1\" (%2). Sarà importato come 1,00.")
                         .arg(testoImporto, codice));
      }
    }
    const auto [inizio, fine] = periodoMurenta(periodo);
    const qint64 idContratto = presa.contratto(
        {idDip, centri.value(campo(rs, "nomeCentro").trimmed().toUpper()), 2, 1, 1, 1, inizio, fine});
    if (idContratto == 0 || presa.riga(idContratto, riga) == 0) return EsitoPasso::fallito;
  }

  // The instructors: known collaborators found by tax code, a contract of
  // the first type with a row for each activity.
  const std::pair<const char*, qint64> attivita[] = {
      {"fitness", 7}, {"pesi", 8}, {"personal", 9}, {"fitness2", 7}, {"power", 10}};
  if (!righe.esegui(QStringLiteral("select * from istruttori order by codfiscale"))) return EsitoPasso::fallito;
  codicePrecedente.clear();
  // Forgets the last person of the first pass, so that the first instructor is looked up by his
  // own code and does not inherit that id.
  idDip = 0;
  for (RisultatoSQL& rs = righe.rs(); !rs.fine(); rs.avanti()) {
    const QString codice = senzaSpazi(campo(rs, "codfiscale")).toUpper();
    if (idDip == 0 || codice != codicePrecedente) {
      codicePrecedente = codice;
      if (!cerca.esegui(QStringLiteral("select id from dipendenti where codFiscale = ? order by id"), {codice}))
        return EsitoPasso::fallito;
      // The lowest id is taken when several rows share the code; 0 means not found, and the line
      // below then inserts the person.
      idDip = cerca.rs().fine() ? 0 : cerca.rs().intero(QStringLiteral("id"));
      cerca.rs().chiudi();
      if (idDip == 0) idDip = presa.collaboratore(collaboratoreMurenta(rs, codice), true, c.sessione.idUtenteCorrente);
      if (idDip == 0) return EsitoPasso::fallito;
    }
    const QString periodo = rs.testo(QStringLiteral("contratto")).trimmed();
    if (periodo.isEmpty()) continue;
    const auto [inizio, fine] = periodoMurenta(periodo);
    const qint64 idContratto = presa.contratto(
        {idDip, centri.value(campo(rs, "nomeCentro").trimmed().toUpper()), 1, 2, 1, 1, inizio, fine});
    if (idContratto == 0) return EsitoPasso::fallito;
    // Counts the cells with an amount, not those with a percentage. With fitness "12,50", pesi
    // "50%" and power "15" the contract gets three rows and importi is 2. The contract was written
    // with totQualifiche 1, so the update after the loop is needed only above that.
    int importi = 0;
    for (const auto& [colonna, disciplina] : attivita) {
      const QString testo = rs.testo(QLatin1String(colonna)).trimmed();
      if (testo.isEmpty()) continue;
      const ValoreCella v = leggiCella(testo);
      // Only this cell is skipped: the contract and its other activities are still written.
      if (!v.percentuale && !v.importo) {
        presa.avviso(QStringLiteral("Importo non riconosciuto nella colonna %1: \"%2\" (%3). La riga non è stata "
                                    "importata.")
                         .arg(QLatin1String(colonna), testo, codice));
        continue;
      }
      if (v.importo) ++importi;
      // The field that the cell did not fill goes in as zero. fitness and fitness2 share
      // discipline 7, so one contract can have two rows of that discipline.
      if (presa.riga(idContratto, {1, disciplina, 1, v.importo.value_or(Money()), v.percentuale.value_or(0)}) == 0)
        return EsitoPasso::fallito;
    }
    if (importi > 1 && !l.scrivi(QStringLiteral("update contratti set totQualifiche = ? where id = ?"), {importi, idContratto}))
      return EsitoPasso::fallito;
  }
  return EsitoPasso::eseguito;
}

// With no extra condition it covers every receipt whose collaborator exists, not just those of a
// takeover.
EsitoPasso allineaComuniRicevute(LavoroFix& l) { return esito(comuniRicevute(l)); }

// ---------------------------------------------------------------- Drobel

// The activity columns of the export, in order: the discipline of each is
// 7 + its position.
const char* const attivitaDrobel[] = {"Energy", "tonif", "speciali", "stage", "bagnanti", "aquagym", "AccNascita",
                                      "acquatico", "Kids", "adulti", "PrivateAB", "private", "fitness"};

std::optional<EsitoPasso> domandaDrobel(LavoroFix& l) {
  // The activity columns listed here are the same as in attivitaDrobel, which the import reads one
  // by one. A column added to one list must be added to the other.
  return preparaPresa(l, QStringLiteral("importaDrobel"),
                      {{"anagDROBEL", {"codfiscale", "sesso", "cognome", "nome", "via", "citta", "cap", "nascita", "luogo",
                                       "iban", "nomeIBAN", "cognomeIBAN", "cellulare", "mail", "Energy", "tonif",
                                       "speciali", "stage", "bagnanti", "aquagym", "AccNascita", "acquatico", "Kids",
                                       "adulti", "PrivateAB", "private", "fitness"}}});
}

// How a column becomes a contract row, from the set's "colonne": its cost
// centre ("ccosto"), and a percentage ("percentuale"), or the cell's own
// amount ("valoreProprio", "*" standing for "importo"), or its fixed
// amount ("importo").
struct ColonnaDrobel {
  qint64 ccosto = 1;
  std::optional<double> percentuale;
  std::optional<Money> importo;
  // When true the cell's own amount is used; importo is then the value for a cell holding "*".
  bool valoreProprio = false;
};

// Reads the settings of one activity column and throws, naming the missing entry, when they could
// not yield a row. The cost centre is required, and so is at least one of percentage, fixed amount
// or own value.
ColonnaDrobel colonnaDrobel(const LavoroFix& l, const char* nome) {
  const QJsonObject o = l.parametri.value(QStringLiteral("colonne")).toObject().value(QLatin1String(nome)).toObject();
  const QString parametro = QStringLiteral("colonne.") + QLatin1String(nome);
  if (!o.value(QStringLiteral("ccosto")).isDouble()) throw ParametroMancante{parametro + QStringLiteral(".ccosto")};
  ColonnaDrobel c;
  c.ccosto = o.value(QStringLiteral("ccosto")).toInteger();
  if (o.value(QStringLiteral("percentuale")).isDouble()) c.percentuale = o.value(QStringLiteral("percentuale")).toDouble();
  if (const QJsonValue importo = o.value(QStringLiteral("importo")); !importo.isUndefined()) {
    // A fixed amount that is present but unreadable is an error, not the same as one left out.
    c.importo = importoAppoggio(importo.toVariant());
    if (!c.importo) throw ParametroMancante{parametro + QStringLiteral(".importo")};
  }
  c.valoreProprio = o.value(QStringLiteral("valoreProprio")).toBool();
  if (!c.percentuale && !c.importo && !c.valoreProprio) throw ParametroMancante{parametro + QStringLiteral(".importo")};
  return c;
}

// Settings first, deletion next, then one pass over the export. Each row gives a collaborator,
// unless it has the same tax code as the row before, then a list of contract rows built once, then
// a contract holding that list at each centre.
EsitoPasso importaDrobel(LavoroFix& l) {
  const Contesto& c = l.c;
  AmbienteDati& db = c.db;
  Presa presa(l);
  QList<qint64> centri;
  // Without a "centri" list the contracts are made at centres 1, 2 and 3.
  for (const QJsonValue& v : l.parametri.value(QStringLiteral("centri")).toArray({1, 2, 3})) centri << v.toInteger();
  QHash<QString, ColonnaDrobel> colonne;
  // Only the columns that the parameters describe are read here. One left out does no harm as long
  // as its cells are empty; the first cell with a value in it throws further down.
  for (const char* nome : attivitaDrobel)
    if (l.parametri.value(QStringLiteral("colonne")).toObject().contains(QLatin1String(nome)))
      colonne.insert(QLatin1String(nome), colonnaDrobel(l, nome));
  if (!presa.elimina({"dipendenti", "contratti", "qualContr"})) return EsitoPasso::fallito;
  QuerySlot righe(db, QStringLiteral("importaDrobel"));
  if (!righe.esegui(QStringLiteral("select * from anagDROBEL order by codfiscale"))) return EsitoPasso::fallito;
  QString codicePrecedente;
  qint64 idDip = 0;
  for (RisultatoSQL& rs = righe.rs(); !rs.fine(); rs.avanti()) {
    l.finestra.cedi();
    const QString codice = senzaSpazi(campo(rs, "codfiscale")).toUpper();
    // Works on the order by codfiscale: rows with the same code are consecutive and share one
    // collaborator. The test on idDip covers the first row.
    if (idDip == 0 || codice != codicePrecedente) {
      codicePrecedente = codice;
      CollaboratorePreso k;
      k.nome = campo(rs, "nome");
      k.cognome = campo(rs, "cognome");
      k.indirizzo = campo(rs, "via");
      k.citta = campo(rs, "citta");
      k.cap = campo(rs, "cap").left(5);
      k.codFiscale = codice;
      k.dnascita = valoreDataAppoggio(rs.campo(QStringLiteral("nascita")));
      k.lnascita = campo(rs, "luogo");
      k.sesso = campo(rs, "sesso").toUpper();
      if (k.sesso.isEmpty()) k.sesso = sessoDaCodiceFiscale(codice);
      k.iban = senzaSpazi(campo(rs, "iban")).toUpper();
      // Joined with a space and then trimmed, so a single name leaves no stray blank and two empty
      // ones give an empty text.
      k.intestatarioIBAN = (campo(rs, "nomeIBAN") + u' ' + campo(rs, "cognomeIBAN")).trimmed();
      k.telCell = campo(rs, "cellulare");
      k.email = campo(rs, "mail");
      idDip = presa.collaboratore(k, true, 0);
      if (idDip == 0) return EsitoPasso::fallito;
    }
    // The row's contract rows, the same at every centre.
    QList<RigaContrattoPresa> righeContratto;
    // The index sets the discipline: Energy, at 0, gets 8 and fitness, at 12, gets 20. Reordering
    // attivitaDrobel would therefore change the discipline of the imported rows.
    for (int i = 0; i < int(std::size(attivitaDrobel)); ++i) {
      const QString valore = rs.testo(QLatin1String(attivitaDrobel[i])).trimmed();
      if (valore.isEmpty()) continue;
      const auto config = colonne.constFind(QLatin1String(attivitaDrobel[i]));
      if (config == colonne.constEnd())
        throw ParametroMancante{QStringLiteral("colonne.") + QLatin1String(attivitaDrobel[i])};
      RigaContrattoPresa r{1, 8 + i, config->ccosto, Money(), 0};
      // The percentage comes first, and then the cell just has to be filled, whatever it says.
      // Next is the cell's own amount, and last the fixed one. With valoreProprio and importo 10,
      // a cell "15" gives 15 and a cell "*" gives 10; a "*" with no importo set throws.
      if (config->percentuale) {
        r.percentuale = *config->percentuale;
      } else if (config->valoreProprio && valore != QLatin1String("*")) {
        const std::optional<Money> proprio = importoAppoggio(valore);
        // An unreadable amount drops this activity, with a warning, and it is then missing at all
        // the centres because the list is shared.
        if (!proprio) {
          presa.avviso(QStringLiteral("Importo non riconosciuto nella colonna %1: \"%2\" (%3). La riga non è stata "
                                      "importata.")
                           .arg(QLatin1String(attivitaDrobel[i]), valore, codice));
          continue;
        }
        r.compenso = *proprio;
      } else if (config->importo) {
        r.compenso = *config->importo;
      } else {
        throw ParametroMancante{QStringLiteral("colonne.") + QLatin1String(attivitaDrobel[i]) + QStringLiteral(".importo")};
      }
      righeContratto << r;
    }
    for (const qint64 centro : centri) {
      // One contract for each centre, with the same dates and the same rows: two activities at
      // three centres make three contracts and six rows. The contract is written even if the list
      // is empty, and totQualifiche is always 2, whatever the number of rows.
      const qint64 idContratto = presa.contratto({idDip, centro, 1, 0, 1, 2, QDate(2016, 9, 1), QDate(2017, 8, 31)});
      if (idContratto == 0) return EsitoPasso::fallito;
      for (const RigaContrattoPresa& r : righeContratto)
        if (presa.riga(idContratto, r) == 0) return EsitoPasso::fallito;
    }
  }
  return EsitoPasso::eseguito;
}

}  // namespace

// Pairs each takeover with its check, which has to give an empty result before the rows are
// replaced. A takeover listed without its check would delete with neither the staging tables
// verified nor a backup made. allineaComuniRicevute has none because it deletes nothing and reads
// no staging table.
QHash<QString, TipoPasso> passiPreseComplete() {
  return {
      {QStringLiteral("importaTESSIVO"), {importaTESSIVO, domandaTessivo}},
      {QStringLiteral("importaNEROLLA"), {importaNEROLLA, domandaNerolla}},
      {QStringLiteral("importaMURENTA"), {importaMURENTA, domandaMurenta}},
      {QStringLiteral("allineaComuniRicevute"), {allineaComuniRicevute}},
      {QStringLiteral("importaDrobel"), {importaDrobel, domandaDrobel}},
  };
}

}  // namespace brivanto
