/*
 * Prints the letters that end, prolong or renew a contract and checks the files they leave in the
 * fixture's folder. vitaContratti() first gives the two contracts a history, one ceased and one
 * prolonged, from which the letters take their dates. Complete letters are compared with expected
 * files; the other tests take one thing away, change the type or print into a batch, and then
 * search the decoded text. Changes to rows and settings come after vitaContratti(), which would
 * otherwise overwrite them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "cp1252.h"
#include "dati_contratti.h"
#include "impostazioni.h"
#include "lettere_contratto.h"

using namespace brivanto;

namespace {

// Contract 1 ceased on 31/03/2017 by an act of 01/03/2017; contract 2
// prolonged twice, last to 31/12/2017 by an act of 15/06/2017.
void vitaContratti(test::DatiContratti& d) {
  // dataFineEFF is kept in step with the event: it equals dataCessazione here and dataFineProl for
  // contract 2 below.
  d.esegui("update contratti set dataCessazione = '2017-03-31', dataContrCess = '2017-03-01', "
           "dataFineEFF = '2017-03-31' where id = 1");
  // The amount is bound as a parameter in the form Money gives for SQL, so the test does not
  // depend on how amounts are stored.
  d.esegui("update contratti set dataFineProl = '2017-12-31', dataContrProl = '2017-06-15', dataFineEFF = "
           "'2017-12-31', compTotale = ? where id = 2",
           {Money::daEuro(9000).valoreSQL()});
  // Two valid extensions, to 31/08/2017 and then to 31/12/2017. The third row is marked deleted,
  // and its date lies between the other two, so it could not be mistaken for either if a letter
  // printed it.
  d.esegui("insert into scadContratti (idContratto, nuovaScadenza, deleted) values (2, '2017-08-31', 0), "
           "(2, '2017-12-31', 0), (2, '2017-10-31', 1)");
  d.dati.c.impostazioni.opzDisciplineProroga = QStringLiteral("nuoto e fitness");
}

using Lettera = std::function<EsitoStampa(Contesto, const ContestoDocumento&)>;

TEST(LettereContratto, OgniLetteraScriveIlDocumentoAtteso) {
  // Letters that take a further argument are wrapped in a lambda to fit the common signature.
  // sportivo chooses the fixture's sports contract or the administrative one.
  const struct {
    const char* file;
    bool sportivo;
    Lettera lettera;
  } casi[] = {
      {"contrRECESSO_VRDNNA90E57L219X.HTML", true, stampaLetteraRecesso},
      {"contrTERMINE_VRDNNA90E57L219X.HTML", true,
       [](Contesto c, const ContestoDocumento& x) { return stampaLetteraFineContratto(c, x); }},
      {"contrCESS-COMPENSI_VRDNNA90E57L219X.HTML", true,
       [](Contesto c, const ContestoDocumento& x) { return stampaLetteraDimissioni(c, x, 1); }},
      {"contrPROL-COCOCO_VRDNNA90E57L219X.HTML", false,
       [](Contesto c, const ContestoDocumento& x) { return stampaLetteraProlungamento(c, x, 2); }},
      {"contrPROROGA_ISTR_JQ_VRDNNA90E57L219X.HTML", false, stampaProrogaIstruttore},
      {"contrPROROGA_AMM_JQ_VRDNNA90E57L219X.HTML", false, stampaProrogaAmministrativo},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.file);
    // Every letter gets its own fixture and folder, so it cannot find a file or a row left by
    // another.
    test::DatiContratti d;
    vitaContratti(d);
    EXPECT_EQ(caso.lettera(d.c(), caso.sportivo ? d.sportivo() : d.amministrativo()), EsitoStampa::scritto);
    EXPECT_TRUE(test::comeAtteso(QDir(d.cartella()).filePath(QLatin1String(caso.file)), QLatin1String(caso.file)));
  }
}

// Only sports contracts ("Compensi [Sportivi]", type 1) get the COMPENSI
// names; administrative ones the CO.CO.CO. ones, with their own wording.
TEST(LettereContratto, NomiETitoliPerTipo) {
  test::DatiContratti d;
  vitaContratti(d);
  // The pairs are the opposite of those in the table above: here the administrative contract
  // ceases and the sports one is prolonged, so both names of both letters get covered.
  EXPECT_EQ(stampaLetteraDimissioni(d.c(), d.amministrativo(), 2), EsitoStampa::scritto);
  EXPECT_EQ(stampaLetteraProlungamento(d.c(), d.sportivo(), 1), EsitoStampa::scritto);
  EXPECT_EQ(d.documenti(), (QStringList{"contrCESS-COCOCO_VRDNNA90E57L219X.HTML", "contrPROL-COMPENSI_VRDNNA90E57L219X.HTML"}));
  const QString cess = daCp1252(test::contenuto(QDir(d.cartella()).filePath(d.documenti()[0])));
  EXPECT_TRUE(cess.startsWith("<html><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
      "<title>Stampa lettera cessazione contratto CO.CO.CO. [VRDNNA90E57L219X]</title>"));
  // The two blanks before "dal" belong to the expected wording.
  EXPECT_TRUE(cess.contains("a carattere Amministrativo - Gestionale instaurato con Voi  dal giorno 01/09/2016."));
  const QString prol = daCp1252(test::contenuto(QDir(d.cartella()).filePath(d.documenti()[1])));
  // No extension rows in the contract's period: the agreed end.
  EXPECT_TRUE(prol.contains("per prestazioni sportive dilettantistiche (ai sensi"));
  // vitaContratti() gives contract 1 no extension, so the old end is the agreed 30/06/2017 and the
  // new one a line of ten underscores.
  EXPECT_TRUE(prol.contains("già in essere fino alla data del 30/06/2017, viene prorogato fino al <u><b>__________</b></u>."))
      << "never prolonged: a line to write the new end in";
  EXPECT_TRUE(prol.contains("&nbsp;Milano<BR><BR><BR><BR>")) << "no act of prolongation: the town alone";
}

// A date, a setting or an address the letter lacks leaves neither a blank
// before punctuation nor an empty clause: the sentence goes without it, or
// a date it cannot do without gets a line to write it in.
TEST(LettereContratto, UnaParteMancanteNonLasciaVuoti) {
  // Each letter has its own pieces of text that must appear; the traces of an empty value looked
  // for further down are the same for the three.
  const struct {
    const char* file;
    bool sportivo;
    Lettera lettera;
    std::vector<const char*> attesi;
  } casi[] = {
      {"contrRECESSO_VRDNNA90E57L219X.HTML", true, stampaLetteraRecesso,
       {"la società Nuoto &amp; Benessere &lt;Blu&gt;\r\n"}},
      {"contrCESS-COMPENSI_VRDNNA90E57L219X.HTML", true,
       [](Contesto c, const ContestoDocumento& x) { return stampaLetteraDimissioni(c, x, 1); },
       {"<br><br>Data, 01/03/2017<BR>", "considerare il __________ come mio ultimo giorno"}},
      {"contrPROROGA_ISTR_JQ_VRDNNA90E57L219X.HTML", false, stampaProrogaIstruttore,
       {"nei corsi organizzati dalla scrivente;", "per la qualifica di istruttore, nei tempi",
        "<br>15/06/2017<BR><BR>"}},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.file);
    test::DatiContratti d;
    vitaContratti(d);
    // Cleared after vitaContratti(), which sets it. The renewal letter must then end the clause at
    // "dalla scrivente;" without naming a discipline.
    d.dati.c.impostazioni.opzDisciplineProroga.clear();
    // The centre without street, postcode nor comune; contract 1 ceased by
    // an act whose last day is missing.
    d.esegui("update centriSportivi set indirizzo = '', cap = '', IDcomune = 0");
    // Just the last day is removed; the act of 01/03/2017 stays. The letter therefore keeps its
    // own date and draws a line where the last day belongs.
    d.esegui("update contratti set dataCessazione = null where id = 1");
    EXPECT_EQ(caso.lettera(d.c(), caso.sportivo ? d.sportivo() : d.amministrativo()), EsitoStampa::scritto);
    const QString t = daCp1252(test::contenuto(QDir(d.cartella()).filePath(QLatin1String(caso.file))));
    // The pieces are UTF-8 literals and the letter has been decoded to Unicode. A failure prints
    // the whole letter, which shows what was written in place of the piece.
    for (const char* atteso : caso.attesi) EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
    // The last two traces are a "lì," with no date after it, before a tag or at the end of a line.
    for (const char* vuoto : {" ,", " .", "con sede in ,", "<b></b>", " lì, <", " lì, \r"})
      EXPECT_FALSE(t.contains(QLatin1String(vuoto))) << vuoto;
  }
}

// In a batch, past its first document: no first line, no style, no end.
TEST(LettereContratto, FineContrattoInCodaERisoluzione) {
  test::DatiContratti d;
  // This setting turns the letter into a termination: it changes the subject line and adds the
  // closing words on the CONI rules, both checked below.
  d.dati.c.impostazioni.opzLetteraRisoluzione = 1;
  d.esegui("update centriSportivi set IDcomune = 0");
  const QString percorso = QDir(d.cartella()).filePath("fine.html");
  StampaInCoda coda(d.c());
  ASSERT_TRUE(coda.apri(percorso, true));
  // Makes the letter believe that another document precedes it, though the batch is still empty.
  // What belongs to the start of a file must then come from the batch or not at all.
  coda.primoDocumento = false;
  EXPECT_EQ(stampaLetteraFineContratto(d.c(), d.sportivo(), &coda), EsitoStampa::scritto);
  // The batch has to be closed before the file is read: closing completes it, and the letter
  // itself writes no end of page.
  ASSERT_TRUE(coda.chiudi());
  // Split into lines, because filter() finds the lines containing a text, while contains() on the
  // list wants a whole line equal to it.
  const QStringList r = daCp1252(test::contenuto(percorso)).split(QStringLiteral("\r\n"));
  // The one style block and the one end of page are the batch's own; a count of 2 would mean that
  // the letter had added its own.
  EXPECT_EQ(r.filter("<style>").size(), 1);
  EXPECT_EQ(r.filter("<title>").size(), 0);
  EXPECT_EQ(r.filter("</body></html>").size(), 1);
  // Without a comune the line holds the date alone, with no town before it.
  EXPECT_TRUE(r.contains("<p align=right>10/03/2026</p>"));
  EXPECT_EQ(r.filter("<b>OGGETTO: Risoluzione contratto</b>").size(), 1);
  EXPECT_EQ(r.filter("<b>terminerà in data 30/06/2017</b> alla luce della nuova normativa CONI e informativa GDPR.").size(),
            1);
  // The batch file is the only one in the folder: a letter printed into a batch makes no file
  // under its own name.
  EXPECT_EQ(d.documenti(), QStringList{"fine.html"});
}

TEST(LettereContratto, ProrogaSoloPerAmministrativiEIstruttori) {
  test::DatiContratti d;
  ContestoDocumento x = d.sportivo();
  // Only the type in the copied context changes; the contract is still the sports one, so the
  // refusal depends on the type alone.
  x.tipoContratto = 3;
  EXPECT_EQ(stampaProrogaPerTipo(d.c(), x), EsitoStampa::nessunDocumento);
  // ASSERT, since the next line reads the first message and must not do so on an empty list.
  ASSERT_EQ(d.dati.c.interazione.voci.size(), 1);
  EXPECT_EQ(d.dati.c.interazione.voci[0].testo, "La lettera è disponibile solamente per i contratti amministrativi e istruttori");
  x.tipoContratto = 1;
  EXPECT_EQ(stampaProrogaPerTipo(d.c(), x), EsitoStampa::scritto);
  // A single file after two calls: the refused one wrote nothing.
  EXPECT_EQ(d.documenti(), QStringList{"contrPROROGA_ISTR_JQ_VRDNNA90E57L219X.HTML"});
}

}  // namespace
