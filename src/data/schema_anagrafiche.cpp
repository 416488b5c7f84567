/*
 * Describes, as text, the 25 tables for territorial catalogues, user-kept archives, and
 * collaborators with their contracts; no statement is run here. Each entry pairs a table name with
 * its column list and, where reads need them, the statements that make its indexes. The column
 * lists are put together by two helpers and two shared fragments, and three private functions
 * group the tables for the one function visible outside. Links between tables are plain integer
 * columns without foreign keys, so the engine accepts an id that has no row. Each NOT NULL column
 * has a default, which lets it be added to a table that already holds rows.
 */
#include "dialetto.h"
#include "schema_tabelle.h"

namespace brivanto {

namespace {

// A text column whose values compare without case (names and codes).
QString nome(const char* colonna) {
  // The dialect's fragment follows the type, so nome("sigla") gives "sigla TEXT " and then that
  // fragment. Use this for a column that is searched or sorted without regard to case, and a plain
  // "x TEXT" part where case has to count. The column gets neither NOT NULL nor a default, so a
  // row stored without it holds null, not an empty string. The name goes into the SQL as it is,
  // unquoted, and must be a valid bare identifier.
  return QString::fromLatin1(colonna) + QStringLiteral(" TEXT ") + dialetto::senzaMaiuscole();
}

// Puts the id column first and joins the parts after it with ", ", so every table built through
// here starts with the same key column and no part has to mention it. A part may hold one
// definition or several with their own commas between them, but must not be empty or begin or end
// with a comma: the doubled comma would make the statement invalid. For example,
// colonne({nome("nome"), vivo}) gives the id definition, then "nome TEXT ...", then "deleted
// INTEGER NOT NULL DEFAULT 0".
QString colonne(std::initializer_list<QString> parti) {
  QStringList l{dialetto::colonnaId()};
  for (const QString& p : parti) l << p;
  return l.join(QStringLiteral(", "));
}

// A row stored without naming this column starts at 0, and NOT NULL keeps a test such as deleted =
// 0 from missing rows through a null. Four tables go without it: codstati, listacomuni,
// rimborsiViaggio and TS_Compensi; a query that filters on deleted fails on those. This constant
// and the next are built at program start, so the lists must not be asked for by the initialiser
// of a global in another source file, which may run before them.
const QString vivo = QStringLiteral("deleted INTEGER NOT NULL DEFAULT 0");
// Five definitions in one part, taken by dipendenti and contratti. A table that uses it must not
// declare idUtente or versione again, since a repeated column name makes the engine refuse the
// table; those needing only one of them, such as ccosti or qualContr, spell it out themselves.
// Only idUtente has a default, and the version and the three dates stay null until written.
const QString timbri = QStringLiteral("idUtente INTEGER NOT NULL DEFAULT 0, versione TEXT, dataINS TEXT, dataMOD TEXT, dataDEL TEXT");

// Territorial catalogues, shipped with a new database.
QList<Tabella> cataloghi() {
  // A region or district link left out is stored as 0, not null. The type of a code decides what
  // survives storing: esteri.codice is an integer, so "012" would come back as 12, while
  // codstati.codice is text and keeps its leading zero. The index on cities takes over the
  // column's case-blind comparison, which is why it can serve a search by name typed in any case;
  // were the column made plain text, both the search and the index would tell "Roma" from "ROMA".
  return {
      {QStringLiteral("regions"), colonne({nome("nome"), QStringLiteral("codiceTer TEXT"), vivo})},
      {QStringLiteral("districts"),
       colonne({nome("nome"), nome("carAbbreviation"), QStringLiteral("regionID INTEGER NOT NULL DEFAULT 0"), vivo})},
      {QStringLiteral("cities"),
       colonne({nome("nome"), nome("codice_catastale"), QStringLiteral("DistrictID INTEGER NOT NULL DEFAULT 0"),
                QStringLiteral("RegionID INTEGER NOT NULL DEFAULT 0"), vivo}),
       // A comune of birth is found by its name, once for every recipient
       // of the CU.
       {QStringLiteral("CREATE INDEX IF NOT EXISTS cities_nome ON cities (nome)")}},
      {QStringLiteral("esteri"),
       colonne({nome("nome"), nome("codiceTer"), QStringLiteral("codice INTEGER"), nome("sigla"),
                QStringLiteral("istat INTEGER"), vivo})},
      {QStringLiteral("codstati"),
       colonne({nome("denominazione"), QStringLiteral("codice TEXT"), nome("sigla"), QStringLiteral("istat TEXT")})},
      {QStringLiteral("listacomuni"), colonne({nome("comune"), nome("codFisco"), nome("provincia")})},
      {QStringLiteral("tipiContratto"), colonne({nome("descrizione"), vivo})},
      {QStringLiteral("UMcompensi"),
       colonne({nome("descrizione"), nome("sigla"), nome("siglaWEB"), QStringLiteral("idTipocontratto TEXT"), vivo})},
  };
}

// Master tables kept by the user.
QList<Tabella> archivi() {
  // The value for "not set" differs by table, so a test for it cannot be copied from one to
  // another: region, province and comune default to 0 in centriSportivi but to -1 in sedi, and
  // idDirettore defaults to -1. idPresenze is text with default '0' here, while dipendenti and
  // qualContr keep theirs as an integer. Templates and their texts start with attivo at 1, so a
  // row is active unless stored otherwise. Columns such as tipoinvio, pElenco or dimFont have no
  // default and can be null, which readers must allow for.
  return {
      {QStringLiteral("centriSportivi"),
       colonne({nome("NomeCentro"), nome("Sigla"), nome("ragionesociale"), nome("piva"), nome("codfiscale"),
                QStringLiteral("formaGiuridica TEXT, ateco TEXT, indirizzo TEXT, cap TEXT"),
                QStringLiteral("IDregione INTEGER NOT NULL DEFAULT 0, IDprovincia INTEGER NOT NULL DEFAULT 0, "
                               "IDcomune INTEGER NOT NULL DEFAULT 0"),
                QStringLiteral("citta TEXT, prov TEXT, federazioni TEXT, entiProm TEXT, disciplina TEXT, coni TEXT, "
                               "telefono TEXT, email TEXT, emailPEC TEXT"),
                QStringLiteral("Rappr_nome TEXT, Rappr_cognome TEXT, cfRappresentante TEXT, Rappr_nome2 TEXT, "
                               "Rappr_cognome2 TEXT, cfRappresentante2 TEXT, rappLegale TEXT, rappLegale2 TEXT"),
                QStringLiteral("idDirettore INTEGER NOT NULL DEFAULT -1, idPresenze TEXT DEFAULT '0'"),
                nome("idSportRick"),
                QStringLiteral("tipoinvio INTEGER, cfIntermediario TEXT, dataImpegno TEXT"), vivo})},
      {QStringLiteral("contiCorrenti"),
       colonne({QStringLiteral("idCentro INTEGER NOT NULL DEFAULT 0"), nome("Sigla"),
                QStringLiteral("Banca TEXT, agenzia TEXT, ABIbanca TEXT, indirizzo TEXT, cap TEXT, citta TEXT, prov TEXT"),
                QStringLiteral("iban TEXT, causale TEXT, mittente TEXT, codCUC TEXT, contoDEF INTEGER NOT NULL DEFAULT 0"),
                vivo})},
      {QStringLiteral("disciplineCONI"),
       colonne({nome("codice"), nome("sport"), nome("disciplina"), vivo})},
      {QStringLiteral("sedi"),
       colonne({nome("sigla"), QStringLiteral("indirizzo TEXT, cap TEXT"),
                QStringLiteral("IDregione INTEGER NOT NULL DEFAULT -1, IDprovincia INTEGER NOT NULL DEFAULT -1, "
                               "IDcomune INTEGER NOT NULL DEFAULT -1"),
                vivo})},
      {QStringLiteral("ccosti"),
       colonne({nome("descrizione"),
                QStringLiteral("LunVen INTEGER NOT NULL DEFAULT 0, Sabato INTEGER NOT NULL DEFAULT 0, "
                               "Domenica INTEGER NOT NULL DEFAULT 0, idUtente INTEGER NOT NULL DEFAULT 0"),
                vivo})},
      {QStringLiteral("qualifiche"),
       colonne({QStringLiteral("idTipoContratto INTEGER NOT NULL DEFAULT 0"), nome("descrizione"),
                QStringLiteral("descrCompleta TEXT, standard INTEGER NOT NULL DEFAULT 0"), vivo})},
      {QStringLiteral("discipline"),
       colonne({nome("descrizione"),
                QStringLiteral("idCONI INTEGER NOT NULL DEFAULT 0, descrCONI TEXT, idUtente INTEGER NOT NULL DEFAULT 0"),
                vivo})},
      {QStringLiteral("modelliContratti"),
       colonne({nome("descrizione"),
                QStringLiteral("idTipoContratto INTEGER NOT NULL DEFAULT 0, titoloBreve TEXT, titolo TEXT, "
                               "sottotitolo TEXT, attivo INTEGER NOT NULL DEFAULT 1, pElenco INTEGER, aElenco INTEGER, "
                               "dimFont INTEGER, piepagina TEXT, firma2 INTEGER NOT NULL DEFAULT 0, "
                               "idUtente INTEGER NOT NULL DEFAULT 0"),
                vivo})},
      // The premises ("P") and articles ("A") of a contract template, in
      // the order of `ordine` within their template and kind.
      {QStringLiteral("testiModelli"),
       colonne({QStringLiteral("idModello INTEGER NOT NULL DEFAULT 0, tipo TEXT, ordine INTEGER NOT NULL DEFAULT 0, "
                               "testo TEXT, attivo INTEGER NOT NULL DEFAULT 1, bloccato INTEGER NOT NULL DEFAULT 0, "
                               "sottoElenco INTEGER NOT NULL DEFAULT 0"),
                vivo})},
  };
}

// The collaborator and his contracts.
QList<Tabella> registro() {
  // The rows hang together from the bottom up: TS_Compensi points to qualContr by idQualContr,
  // that to contratti by idContratto, and that to dipendenti by idDip. Some links default to 1 and
  // not 0 (idCDC and idDisciplina in bustePaga; idSede, idDisciplina and idCcosti in qualContr),
  // so a row stored without them refers to id 1. A receipt not yet set is 0 in rimborsiViaggio but
  // null in TS_Compensi, where a test for 0 would find nothing. The indexes are not unique:
  // namesakes, or two figures for one collaborator and year, are accepted.
  return {
      {QStringLiteral("dipendenti"),
       colonne({nome("nome"), nome("cognome"), nome("sesso"), QStringLiteral("dnascita TEXT"), nome("rnascita"),
                nome("lnascita"), nome("codFiscale"), QStringLiteral("pIva TEXT, federazione TEXT, ScadTessera TEXT"),
                QStringLiteral("iban TEXT, PagamPref TEXT, intestatarioIBAN TEXT, escludiCU INTEGER NOT NULL DEFAULT 0"),
                QStringLiteral("email TEXT, telCell TEXT, telCasa TEXT, indirizzo TEXT, cap TEXT"),
                QStringLiteral("IDregione INTEGER NOT NULL DEFAULT 0, IDprovincia INTEGER NOT NULL DEFAULT 0, "
                               "IDcomune INTEGER NOT NULL DEFAULT 0"),
                QStringLiteral("citta TEXT, prov TEXT, estero INTEGER NOT NULL DEFAULT 0"),
                QStringLiteral("irpefperson TEXT, addREG TEXT, addCOM TEXT, noteagg TEXT, settore TEXT"),
                QStringLiteral("ExtraXtuttiCS INTEGER, G2codiceconto TEXT"),
                QStringLiteral("OkWeb INTEGER NOT NULL DEFAULT 0, idPresenze INTEGER NOT NULL DEFAULT 0"),
                QStringLiteral("tipoBusta INTEGER NOT NULL DEFAULT 0, lordoFisso INTEGER NOT NULL DEFAULT 0, "
                               "NettoMensile INTEGER NOT NULL DEFAULT 0, pagaGiornaliera INTEGER NOT NULL DEFAULT 0, "
                               "costoOrario INTEGER NOT NULL DEFAULT 0, CostoStraordinario INTEGER NOT NULL DEFAULT 0"),
                QStringLiteral("totCompensoRIC INTEGER NOT NULL DEFAULT 0, lastSMS TEXT, lastEMAIL TEXT"),
                nome("idSportRick"), QStringLiteral("bloccato INTEGER NOT NULL DEFAULT 0"), timbri, vivo}),
       // The main window's list reads the collaborators in this order, and
       // their contracts and rows through the next two: no sort of
       // thousands of rows at every fill.
       {QStringLiteral("CREATE INDEX IF NOT EXISTS dipendenti_nome ON dipendenti (cognome, nome)")}},
      // What a collaborator received from other payers in a year, by the day
      // the figure became known.
      {QStringLiteral("compensiExtra"),
       colonne({QStringLiteral("idDip INTEGER NOT NULL DEFAULT 0, anno INTEGER NOT NULL DEFAULT 0"),
                QStringLiteral("compenso INTEGER NOT NULL DEFAULT 0, lastUPD TEXT"), vivo}),
       // Read for every receipt stored, with the collaborator's yearly total.
       {QStringLiteral("CREATE INDEX IF NOT EXISTS compensiExtra_collaboratore ON compensiExtra (idDip, anno)")}},
      // One payslip, daily pay or invoice of a month, centre, cost centre
      // and discipline; hours are quantities, the rest amounts.
      {QStringLiteral("bustePaga"),
       colonne({QStringLiteral("idDip INTEGER NOT NULL DEFAULT 0, idCentro INTEGER NOT NULL DEFAULT 0"),
                QStringLiteral("numMese INTEGER NOT NULL DEFAULT 0, meseRif TEXT, anno INTEGER NOT NULL DEFAULT 0"),
                QStringLiteral("idCDC INTEGER NOT NULL DEFAULT 1, idDisciplina INTEGER NOT NULL DEFAULT 1"),
                QStringLiteral("nettoB INTEGER NOT NULL DEFAULT 0, giorni INTEGER NOT NULL DEFAULT 0, "
                               "ore REAL NOT NULL DEFAULT 0, oreExtra REAL NOT NULL DEFAULT 0, "
                               "giorniExtra INTEGER NOT NULL DEFAULT 0, orePermesso REAL NOT NULL DEFAULT 0, "
                               "giorniFerie INTEGER NOT NULL DEFAULT 0"),
                QStringLiteral("acconti INTEGER NOT NULL DEFAULT 0, importiExtra INTEGER NOT NULL DEFAULT 0, "
                               "differenza INTEGER NOT NULL DEFAULT 0, AssegniFam INTEGER NOT NULL DEFAULT 0, "
                               "decretoTolmo INTEGER NOT NULL DEFAULT 0"),
                QStringLiteral("Lordo INTEGER NOT NULL DEFAULT 0, nettoA INTEGER NOT NULL DEFAULT 0, "
                               "IRPEF INTEGER NOT NULL DEFAULT 0, addREG INTEGER NOT NULL DEFAULT 0, "
                               "addCOM INTEGER NOT NULL DEFAULT 0"),
                QStringLiteral("ContrDip INTEGER NOT NULL DEFAULT 0, ContrAzienda INTEGER NOT NULL DEFAULT 0, "
                               "FondiDip INTEGER NOT NULL DEFAULT 0, FondiAzienda INTEGER NOT NULL DEFAULT 0, "
                               "INAIL INTEGER NOT NULL DEFAULT 0, TFR INTEGER NOT NULL DEFAULT 0"),
                QStringLiteral("IVA TEXT, fatturaNETTO INTEGER NOT NULL DEFAULT 0, "
                               "fatturaLORDO INTEGER NOT NULL DEFAULT 0"),
                vivo})},
      // The travel-expense sheet of a receipt; km is a quantity, the rest
      // amounts. idRicevuta is set when the receipt is stored.
      {QStringLiteral("rimborsiViaggio"),
       colonne({QStringLiteral("idRicevuta INTEGER NOT NULL DEFAULT 0, percorso TEXT, modello TEXT, targa TEXT"),
                QStringLiteral("km REAL NOT NULL DEFAULT 0, aci INTEGER NOT NULL DEFAULT 0, "
                               "giorni INTEGER NOT NULL DEFAULT 0"),
                QStringLiteral("pedaggi INTEGER NOT NULL DEFAULT 0, biglietti INTEGER NOT NULL DEFAULT 0, "
                               "vittoalloggio INTEGER NOT NULL DEFAULT 0, TotRicevute INTEGER NOT NULL DEFAULT 0"),
                QStringLiteral("TestoAltro TEXT, altro INTEGER NOT NULL DEFAULT 0, "
                               "totRimborso INTEGER NOT NULL DEFAULT 0")})},
      {QStringLiteral("contratti"),
       colonne({QStringLiteral("idDip INTEGER NOT NULL DEFAULT 0, idCentro INTEGER NOT NULL DEFAULT 0"),
                QStringLiteral("IDtipoContratto INTEGER NOT NULL DEFAULT 0, IDmodello INTEGER NOT NULL DEFAULT 0"),
                QStringLiteral("dataContratto TEXT, inizio TEXT, fine TEXT, dataFineEFF TEXT"),
                QStringLiteral("dataContrProl TEXT, dataFineProl TEXT, dataContrCess TEXT, dataCessazione TEXT, "
                               "dataPrecFINE TEXT"),
                QStringLiteral("compLordo INTEGER NOT NULL DEFAULT 0, NoTratt INTEGER NOT NULL DEFAULT 0, "
                               "idContiC INTEGER NOT NULL DEFAULT 0, CompTOTALE INTEGER NOT NULL DEFAULT 0, "
                               "SportRick INTEGER NOT NULL DEFAULT 0"),
                QStringLiteral("modContratto TEXT, totQualifiche INTEGER NOT NULL DEFAULT 0"),
                // The contract this one renews for the next year (0 none).
                QStringLiteral("idContrattoRinnovato INTEGER NOT NULL DEFAULT 0"),
                QStringLiteral("compenso INTEGER NOT NULL DEFAULT 0, compNetto INTEGER NOT NULL DEFAULT 0, "
                               "codFiscale TEXT, percentuale REAL NOT NULL DEFAULT 0, qualificaPers TEXT, "
                               "idQualifica INTEGER NOT NULL DEFAULT 0, idUMCompenso INTEGER NOT NULL DEFAULT 0"),
                timbri, vivo}),
       // A collaborator's contracts, and through them his receipts of the
       // year, are read at every receipt.
       {QStringLiteral("CREATE INDEX IF NOT EXISTS contratti_collaboratore ON contratti (idDip)")}},
      {QStringLiteral("qualContr"),
       colonne({QStringLiteral("idContratto INTEGER NOT NULL DEFAULT 0, idSede INTEGER NOT NULL DEFAULT 1"),
                QStringLiteral("idQualifica INTEGER NOT NULL DEFAULT 0, idDisciplina INTEGER NOT NULL DEFAULT 1, "
                               "idCcosti INTEGER NOT NULL DEFAULT 1, idUMcompenso INTEGER NOT NULL DEFAULT 0"),
                QStringLiteral("compenso INTEGER NOT NULL DEFAULT 0, percentuale REAL NOT NULL DEFAULT 0, "
                               "prevBudget INTEGER NOT NULL DEFAULT 1, stampaQual INTEGER NOT NULL DEFAULT 1"),
                QStringLiteral("versione TEXT, idPresenze INTEGER NOT NULL DEFAULT 0, okWeb INTEGER NOT NULL DEFAULT 0, "
                               "idResponsabile INTEGER NOT NULL DEFAULT 0"),
                vivo}),
       // A contract's rows.
       {QStringLiteral("CREATE INDEX IF NOT EXISTS qualContr_contratto ON qualContr (idContratto)")}},
      {QStringLiteral("scadContratti"),
       colonne({QStringLiteral("idContratto INTEGER NOT NULL DEFAULT 0, tipoOperazione TEXT"),
                QStringLiteral("dataContratto TEXT, nuovaScadenza TEXT, comando TEXT DEFAULT ''"),
                QStringLiteral("temporaneo INTEGER NOT NULL DEFAULT 1, idUtente INTEGER NOT NULL DEFAULT 0"), vivo})},
      {QStringLiteral("TS_Compensi"),
       colonne({QStringLiteral("anno INTEGER, mese INTEGER, idQualContr INTEGER NOT NULL DEFAULT 0"),
                QStringLiteral("importoUnitario INTEGER NOT NULL DEFAULT 0, totOre REAL NOT NULL DEFAULT 0, "
                               "totCompenso INTEGER NOT NULL DEFAULT 0, idRicevuta INTEGER")})},
  };
}

}  // namespace

// The lists are built anew at each call and joined in this order, from regions to TS_Compensi. A
// new table reaches the caller only once it stands in one of the three, and its name must not
// already be in another. Without foreign keys the order carries no dependency, but an index
// statement needs its own table to exist first, which is why it is kept in that table's entry. A
// column added to an older database lands after the existing ones, whatever its place here, so
// queries should name their columns and not count on position.
QList<Tabella> tabelleAnagrafiche() { return cataloghi() + archivi() + registro(); }

}  // namespace brivanto
