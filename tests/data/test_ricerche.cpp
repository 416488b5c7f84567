/*
 * Runs the lookups of Ricerche on rows that the tests insert, and fixes the texts, ids and amounts
 * they return, with the answer for a missing row where it matters. In the fixture tests SetUp
 * prepares the schema, p writes the rows and r reads them back. Since r is built on imp, changing
 * an option there between two calls changes the next answer. The last test needs no database and
 * checks free functions that turn codes into texts.
 */
#include <gtest/gtest.h>

#include "impostazioni.h"
#include "registri.h"
#include "ricerche.h"
#include "schema.h"

using namespace brivanto;

namespace {

// Members are built in the order they are declared, so p and imp must stay above r, which takes
// both in its initializer.
struct RicercheProva : ::testing::Test {
  void SetUp() override {
    const EsitoSemplice schema = preparaSchema(*p.db, "3.00.000");
    ASSERT_TRUE(schema) << schema.motivo().toStdString();
  }
  test::DatabaseDiProva p{"3.00.000"};
  Impostazioni imp;
  Ricerche r{*p.db, imp};
};

}  // namespace

TEST_F(RicercheProva, RigheFisseCheDiventanoVuote) {
  EXPECT_EQ(r.descrizioneCDC(1, false), "");
  // Row 1 is the fixed "not defined" cost centre: its text appears only when the second argument
  // asks for it, otherwise the answer is empty.
  EXPECT_EQ(r.descrizioneCDC(1, true), "non definito");
  EXPECT_EQ(r.campoSede(1, "sigla"), "");
  p.esegui("insert into sedi (id, sigla, indirizzo) values (2, 'Centro', 'Via Roma 1')");
  // The column name is matched without regard to case; a text that names no column, as below,
  // gives an empty answer.
  EXPECT_EQ(r.campoSede(2, "SIGLA"), "Centro");
  EXPECT_EQ(r.campoSede(2, "indirizzo"), "Via Roma 1");
  EXPECT_EQ(r.campoSede(2, "sigla from sedi; --"), "");
  EXPECT_EQ(r.descrizioneUM(5), "a prestazione");
  EXPECT_EQ(r.descrizioneUM(99), "-");
}

TEST_F(RicercheProva, NumeroDelLibroUnicoSecondoLoStato) {
  // The sign carries the state: 'A' gives the number negated, 'V' the number itself and 'C' zero.
  // A missing row gives zero too, so 0 alone does not tell the two apart.
  p.esegui("insert into libroUnico (id, idRicevuta, stato, numeroLUL) values (1, 5, 'A', 12), (2, 6, 'C', 13), (3, 7, 'V', 14)");
  EXPECT_EQ(r.recuperaNumeroLUL(1), -12);
  EXPECT_EQ(r.recuperaNumeroLUL(2), 0);
  EXPECT_EQ(r.recuperaNumeroLUL(3), 14);
  EXPECT_EQ(r.recuperaNumeroLUL(99), 0);
  // The argument here is the receipt's id, not the id of the libroUnico row used above: receipt 7
  // has state 'V', receipt 5 has 'A'.
  EXPECT_TRUE(r.ricevutaConLULValidato(7));
  EXPECT_FALSE(r.ricevutaConLULValidato(5));
}

TEST_F(RicercheProva, StatiEsteriPerNomeInteroOParziale) {
  // Francia alone is given a numeric code, so that Germania can show the 0 returned when the state
  // is found but its code is not filled in.
  p.esegui("update esteri set codice = 215 where nome = 'Francia'");
  EXPECT_EQ(r.codiceStatoEstero(" francia "), 215);
  EXPECT_EQ(r.codiceTerStato("Germania"), "Z112");
  EXPECT_EQ(r.codiceTerStato("SAN MAR"), "Z130");  // one state contains it
  EXPECT_EQ(r.codiceTerStato("Guinea"), "Z319");   // exact name first, though others contain it
  EXPECT_EQ(r.codiceTerStato("REPUBBLICA"), "");   // several contain it
  EXPECT_EQ(r.codiceStatoEstero("Germania"), 0);    // code not filled in
  // The apostrophe is part of the name and must not end a quoted text in the statement.
  EXPECT_EQ(r.codiceTerStato("Costa d'Avorio"), "Z313");
  // SQLite's built-in lower() changes only ASCII letters, so a capital À is a case that plain
  // ASCII names would not cover.
  EXPECT_EQ(r.codiceTerStato("STATO DELLA CITTÀ DEL VATICANO"), "Z106");
  EXPECT_EQ(r.codiceTerStato("%"), "");
  EXPECT_EQ(r.codiceTerStato(""), "");
}

TEST_F(RicercheProva, CodiciTerritoriali) {
  // The ids are looked up from the cadastral code instead of being written here, so the test does
  // not depend on how the cities are numbered.
  const qint64 roma = p.valore("select id from cities where codice_catastale = 'H501'").toLongLong();
  const qint64 lazio = p.valore("select RegionID from cities where id = ?", {roma}).toLongLong();
  EXPECT_EQ(r.regioneConCodice(lazio), "Lazio (08)");
  EXPECT_EQ(r.comuneProvincia(roma, true), "Roma (RM)");
  EXPECT_EQ(r.comuneProvincia(roma, false), "Roma");
  EXPECT_EQ(r.codCatastaleComune(roma), "H501");
  // Blanks in front are ignored, and a backtick counts as an apostrophe.
  EXPECT_EQ(r.siglaProvinciaDaComune(" L'Aquila"), "AQ");
  EXPECT_EQ(r.siglaProvinciaDaComune("L`Aquila"), "AQ");
  EXPECT_EQ(r.siglaProvinciaDaComune("Atlantide"), "");
  // Calliano is a comune of Asti and one of Trento: no province, on either engine.
  EXPECT_EQ(r.siglaProvinciaDaComune("Calliano"), "");
  // An empty text alone would not prove the point: a scalar subquery that finds two rows is an
  // error on PostgreSQL, while SQLite takes the first. The query must therefore also end without
  // an error.
  EXPECT_FALSE(p.db->strSQLget.ultimoErrore().isValid());
}

TEST_F(RicercheProva, IndirizzoDiCollaboratoreECentro) {
  const qint64 roma = p.valore("select id from cities where codice_catastale = 'H501'").toLongLong();
  // Row 1 is abroad and keeps its own city, though its idComune points to Rome. Row 2 is in Italy,
  // so the comune replaces 'Frazione' and the postcode 187 is padded to 00187. Row 3 has no comune
  // and falls back on the city typed in.
  p.esegui("insert into dipendenti (id, indirizzo, cap, citta, estero, idComune) values "
           "(1, 'Rue Victor Hugo 3', '75001', 'Parigi', 1, ?), (2, 'Via Po 2', '187', 'Frazione', 0, ?), "
           "(3, 'Via Nuova 9', '10100', 'Torino', 0, 0)",
           {roma, roma});
  EXPECT_EQ(r.indirizzoStampa(1, Ricerche::Soggetto::collaboratore, {}), "Rue Victor Hugo 3 - 75001 Parigi");
  // With html and pdf both set the parts are split by a line break, not by the <br> that html
  // alone gives for the centre below.
  EXPECT_EQ(r.indirizzoStampa(2, Ricerche::Soggetto::collaboratore, {.html = true, .pdf = true}),
            "Via Po 2\r\n00187 Roma (RM)");
  // No province: no empty brackets, no blank at the end.
  EXPECT_EQ(r.indirizzoStampa(3, Ricerche::Soggetto::collaboratore, {}), "Via Nuova 9 - 10100 Torino");
  // Empty parts leave no separator behind them.
  p.esegui("insert into dipendenti (id, indirizzo, cap, citta, estero, idComune) values "
           "(4, 'Viale Olimpia 12', '', '', 0, 0), (5, '', '', 'Lione', 1, 0)");
  EXPECT_EQ(r.indirizzoStampa(4, Ricerche::Soggetto::collaboratore, {}), "Viale Olimpia 12");
  EXPECT_EQ(r.indirizzoStampa(5, Ricerche::Soggetto::collaboratore, {}), "Lione");
  p.esegui("insert into centriSportivi (id, ragionesociale, indirizzo, cap, prov, piva, codfiscale, idComune) values "
           "(1, 'ASD Nuoto', 'Via Mare 1', '00100', 'RM', '01234567890', '', 0)");
  // The tax code is asked for but empty, so no line appears for it; the centre has no comune
  // either, and the postcode is followed directly by the province.
  EXPECT_EQ(r.indirizzoStampa(1, Ricerche::Soggetto::centro,
                              {.html = true, .partitaIva = true, .codiceFiscale = true, .ragioneSociale = true}),
            "ASD Nuoto<br>Via Mare 1<br>00100 (RM)<br>P.IVA 01234567890");
  EXPECT_EQ(r.indirizzoStampa(99, Ricerche::Soggetto::centro, {}), "");
}

TEST_F(RicercheProva, RigheDellaRicevuta) {
  imp.opzPrintDisRic = 1;
  // Clears what the table already holds, so that ids 1 and 2 can be given to known names.
  p.esegui("delete from qualifiche");
  p.esegui("insert into qualifiche (id, descrizione) values (1, 'Istruttore'), (2, 'Allenatore')");
  p.esegui("insert into discipline (id, descrizione, idCONI) values (2, 'Nuoto', 31)");
  // Contract row 3 has stampaQual 0, so its 'Allenatore' must not show up on receipt 10.
  p.esegui("insert into qualContr (id, idContratto, idSede, idCcosti, stampaQual) values (1, 1, 1, 1, 1), "
           "(2, 1, 1, 1, 1), (3, 1, 1, 1, 0)");
  // Two lines alike name the qualification once; lines of a contract row
  // not to print are left out.
  p.esegui("insert into qualRic (idRicevuta, idQualContr, idQualifica, idDisciplina, totCompenso) values "
           "(10, 1, 1, 2, 5000), (10, 2, 1, 2, 7000), (10, 3, 2, 1, 0)");
  EXPECT_EQ(r.descrizioneRigheRicevuta(10, false), "Istruttore");
  // The second argument asks for the details. With it false the answer is the bare qualification.
  EXPECT_EQ(r.descrizioneRigheRicevuta(10, true), "Istruttore (Nuoto (ID CONI: 31))");
  // All printable lines at zero: listed all the same.
  p.esegui("insert into qualRic (idRicevuta, idQualContr, idQualifica, idDisciplina, totCompenso) values "
           "(11, 1, 2, 1, 0), (11, 2, 1, 1, 0)");
  // Allenatore is inserted first but listed second, so the order is not that of insertion.
  // Discipline 1 adds no brackets.
  EXPECT_EQ(r.descrizioneRigheRicevuta(11, true), "Istruttore, Allenatore");
  EXPECT_EQ(r.descrizioneRigheRicevuta(12, true), "");
  // One qualification in two disciplines is named once where the
  // discipline is not printed; printed, a site without a name of its own
  // (UNICA) and a cost centre not defined leave nothing behind.
  p.esegui("delete from sedi");
  p.esegui("delete from ccosti");
  p.esegui("insert into sedi (id, sigla) values (1, 'UNICA'), (2, 'PISCINA')");
  p.esegui("insert into ccosti (id, descrizione) values (1, 'non definito')");
  p.esegui("insert into discipline (id, descrizione, idCONI) values (3, 'Tennis', 0)");
  p.esegui("update qualContr set idSede = 2 where id = 2");
  p.esegui("insert into qualRic (idRicevuta, idQualContr, idQualifica, idDisciplina, totCompenso) values "
           "(13, 1, 1, 2, 100), (13, 2, 1, 3, 100)");
  EXPECT_EQ(r.descrizioneRigheRicevuta(13, false), "Istruttore");
  imp.opzPrintSedRic = 1;
  imp.opzPrintCDCRic = 1;
  // The first line loses UNICA and the undefined cost centre and keeps only its discipline. The
  // second has idCONI 0, so no CONI id is written, but its site has a name and is printed.
  EXPECT_EQ(r.descrizioneRigheRicevuta(13, true), "Istruttore (Nuoto (ID CONI: 31)), Istruttore (Tennis - Sede di PISCINA)");
  imp.opzPrintDisRic = 0;
  // Without the discipline the two lines still differ by site, so the qualification is named
  // twice, unlike the short form above.
  EXPECT_EQ(r.descrizioneRigheRicevuta(13, true), "Istruttore, Istruttore (Sede di PISCINA)");
}

TEST_F(RicercheProva, DescrizioneDellaDisciplina) {
  p.esegui("insert into discipline (id, descrizione, idCONI) values (2, 'Nuoto', 31), (3, 'Scherma', 0)");
  // The second argument governs the brackets: 0 leaves them out, -1 and 1 put them round the text.
  // With -1 the CONI id follows a dash instead of opening brackets of its own.
  EXPECT_EQ(r.descrizioneDisciplina(2, 0, false, true), "Nuoto (ID CONI: 31)");
  EXPECT_EQ(r.descrizioneDisciplina(2, -1, false, true), "(Nuoto - ID CONI: 31)");
  EXPECT_EQ(r.descrizioneDisciplina(2, 1, false, false), "(Nuoto)");
  EXPECT_EQ(r.descrizioneDisciplina(3, 1, false, true), "(Scherma)");
  // Discipline 1 is the generic one: it stays silent unless the third argument asks for it by
  // name.
  EXPECT_EQ(r.descrizioneDisciplina(1, 1, false, true), "");
  EXPECT_EQ(r.descrizioneDisciplina(1, 1, true, true), "(generica)");
  EXPECT_EQ(r.descrizioneDisciplina(99, 0, false, true), "\"");
  EXPECT_EQ(r.descrizioneDisciplina(99, 0, true, true), "generica");
  // This option overrides the last argument: at 0 the CONI id is left out even when the caller
  // wants it.
  imp.opzIdCONI = 0;
  EXPECT_EQ(r.descrizioneDisciplina(2, 0, false, true), "Nuoto");
}

TEST_F(RicercheProva, ContrattiEProroghe) {
  const QDate oggi(2024, 6, 1);
  // The answer is already 1 before this test stores a contract, so a 1 does not prove that one is
  // active.
  EXPECT_EQ(r.contrattiAttiviCentro(0, oggi), 1);
  p.esegui("insert into dipendenti (id, cognome, nome, deleted) values (1, 'Rossi', 'anna', 0), (2, 'Bianchi', 'Luca', 1)");
  p.esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, dataFineEFF) values "
           "(1, 1, 5, 1, '2024-12-31'), (2, 1, 5, 2, '2024-06-01'), (3, 1, 6, 1, '2024-12-31'), "
           "(4, 2, 6, 1, '2024-12-31'), (5, 1, 6, 3, '2024-12-31'), (6, 1, 6, 1, '2024-05-31')");
  EXPECT_EQ(r.contrattiAttiviCentro(0, oggi), 2);
  // Of the four contracts of centre 6 only the third counts: 4 belongs to a deleted collaborator,
  // 5 is of type 3 and 6 ended the day before. Centre 0 above takes in centres 5 and 6 together.
  EXPECT_EQ(r.contrattiAttiviCentro(6, oggi), 1);
  // The flags give the surname in capitals and the first name cut to its initial, itself made a
  // capital; with both off the names come as stored.
  EXPECT_EQ(r.nominativoDip(1, true, true), "ROSSI A.");
  EXPECT_EQ(r.nominativoDip(1, false, false), "Rossi anna");
  EXPECT_EQ(r.nominativoDip(2, false, false), "");

  p.esegui("insert into scadContratti (idContratto, tipoOperazione, nuovaScadenza, deleted) values "
           "(1, 'P', '2025-03-31', 0), (1, 'P', '2025-06-30', 0), (1, 'P', '2025-09-30', 1), (1, 'P', '2026-01-31', 0)");
  // The latest extension within the limit wins: 31/01/2026 lies past it and 30/09/2025 is deleted,
  // which leaves 30/06/2025. A contract with no extension, as 2 below, gets back the end date
  // passed in.
  EXPECT_EQ(r.ultimaProroga(1, QDate(2024, 12, 31), QDate(2026, 1, 1)), "30/06/2025");
  EXPECT_EQ(r.ultimaProroga(2, QDate(2024, 12, 31), QDate(2026, 1, 1)), "31/12/2024");

  p.esegui("insert into qualContr (id, idContratto, idQualifica, idDisciplina, compenso, deleted) values "
           "(7, 1, 1, 1, 999999, 1), (8, 1, 1, 2, 250000, 0), (9, 1, 2, 1, 10000, 0)");
  p.esegui("delete from qualifiche");
  p.esegui("insert into qualifiche (id, descrizione) values (1, 'Istruttore'), (2, 'Allenatore')");
  p.esegui("insert into discipline (id, descrizione) values (2, 'Nuoto')");
  // Row 7 is deleted, so the first live row is 8, with 250000 stored as 25,00; row 9 is not added
  // to it. The qualification below comes from the same row.
  EXPECT_EQ(r.compensoContrattoEuro(1), "25,00");
  EXPECT_EQ(r.compensoContrattoEuro(3), "0,00");
  EXPECT_EQ(r.qualificaContratto(1), "Istruttore (Nuoto)");
  EXPECT_EQ(r.qualificaContratto(3), "");
}

TEST_F(RicercheProva, ProfiliINAILDelCentro) {
  p.esegui("insert into INAILprofili (id, nome, tipo) values (1, 'Beta', 'X'), (2, 'Alfa', 'Y')");
  p.esegui("insert into INAILprofiliCentri (idProfilo, idCentro, inizio, fine) values "
           "(1, 4, '2024-01-01', null), (2, 4, '2023-01-01', '2023-12-31')");
  // Alfa comes first although Beta has the lower id, and a null end leaves out the "al" part. Each
  // entry closes with its own line break, the last included.
  EXPECT_EQ(r.elencoProfiliINAIL(4), "- Alfa dal 01/01/2023 al 31/12/2023\r\n- Beta dal 01/01/2024\r\n");
  EXPECT_EQ(r.tipoProfiloINAIL(2), "Y");
}

TEST_F(RicercheProva, ImportiDelMese) {
  // An idRicevuta of 0 and one of null both mean not yet on a receipt; April's row is on receipt
  // 77 and is treated as absent.
  p.esegui("insert into compensiWEB (anno, mese, idQualContr, importo, rimborso, idRicevuta) values "
           "(2024, 3, 8, 1234500, 0, 0), (2024, 3, 8, 990000, 0, null), (2024, 4, 8, 10000, 5000, 77)");
  // A zero refund on a row that was found is written "0", while no row at all gives "0,00" twice,
  // as in the next check.
  EXPECT_EQ(r.importiWebMese(2024, 3, 8), "123,45|0") << "the first unpaid row";
  EXPECT_EQ(r.importiWebMese(2024, 4, 8), "0,00|0,00");
  EXPECT_EQ(r.compensoWebMese(2024, 3, 8)->importo, Money::daCentesimi(12345));
  EXPECT_FALSE(r.compensoWebMese(2024, 4, 8));
  p.esegui("insert into TS_Compensi (anno, mese, idQualContr, importoUnitario, totOre, totCompenso, idRicevuta) "
           "values (2024, 3, 8, 125000, 10.5, 1312500, 0)");
  EXPECT_EQ(r.compensiTSMese(2024, 3, 8), "12,50|10,5|131,25");
  // Unlike importiWebMese, a month without a row gives an empty text, not zeros.
  EXPECT_EQ(r.compensiTSMese(2024, 4, 8), "");

  p.esegui("insert into presenze (giorno, totale, incassato, idQualContr, idRicevuta) values "
           "('2024-03-01', 2, 100000, 8, null), ('2024-03-02', 1.5, 50000, 8, 9), ('2024-04-01', 4, 1, 8, 0)");
  // The takings include the day already on receipt 9: 100000 and 50000 make 15 euros. The
  // attendance total below leaves that day out, so it is 2.0 and not 3.5.
  EXPECT_EQ(r.incassatoMese(2024, 3, 8), Money::daEuro(15));
  EXPECT_DOUBLE_EQ(r.totalePresenzeMese(2024, 3, 8), 2.0);
}

TEST_F(RicercheProva, DescrizioniEIdentificativi) {
  p.esegui("insert into dipendenti (id, codFiscale, deleted) values (1, 'rssnna80a41h501x', 0)");
  EXPECT_EQ(r.codFiscaleDip(1), "RSSNNA80A41H501X");
  EXPECT_EQ(r.idDipDaCodFiscale("RSSNNA80A41H501X"), 1);
  p.esegui("insert into dipendenti (id, codFiscale, deleted) values (2, ' vrdgpp80a01 f205x ', 0)");
  // The code is found although it is stored in small letters, with blanks around and inside it.
  EXPECT_EQ(r.idDipDaCodFiscale("VRDGPP80A01F205X"), 2);
  // The last argument is the answer when nothing is found. Here the match ignores case and gives
  // 1; an unknown description, or the table setup, gives back 7.
  EXPECT_EQ(r.idDaDescrizione("discipline", "GENERICA", 7), 1);
  EXPECT_EQ(r.idDaDescrizione("discipline", "Volo", 7), 7);
  EXPECT_EQ(r.idDaDescrizione("setup", "x", 7), 7);
  p.esegui("insert into ricevute (id, dataPRINT) values (1, '2024-03-05 10:15:00')");
  EXPECT_EQ(r.dataStampaRicevuta(1), "05/03/2024 alle ore 10:15:00");
}

TEST(TabelleDiCodici, UnitaETipiDiContratto) {
  // A code without a text has no common answer: siglaUM(8) and descrizioneTipoContratto(4) are
  // empty, while codiceUMWeb(0) gives two dashes.
  EXPECT_EQ(siglaUM(1, false), "H");
  EXPECT_EQ(siglaUM(7, true), "f");
  EXPECT_EQ(siglaUM(8, false), "");
  EXPECT_EQ(codiceUMWeb(3), "hh");
  EXPECT_EQ(codiceUMWeb(2), "gg");
  EXPECT_EQ(codiceUMWeb(5), "lz");
  EXPECT_EQ(codiceUMWeb(6), "pp");
  EXPECT_EQ(codiceUMWeb(0), "--");
  EXPECT_EQ(descrizioneTipoContratto(3), "Rimborsi Forfettari");
  EXPECT_EQ(descrizioneTipoContratto(4), "");
}
