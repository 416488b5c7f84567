/*
 * Prints the contract models from a small database and checks the resulting pages. Each model is
 * first compared whole with its expected file; the later tests change a few rows or settings,
 * print again through scritto(), which returns the decoded text, and search it for the words that
 * should change. Warnings shown during printing are collected by the fixture and read through
 * messaggi(). Since each print reads rows and settings anew, one fixture can serve several prints,
 * provided that the change comes before the print it is meant for.
 */
#include <gtest/gtest.h>

#include "dati_contratti.h"
#include "impostazioni.h"
#include "cp1252.h"
#include "modelli_contratto.h"

using namespace brivanto;

namespace {

using Modello = EsitoStampa (*)(Contesto, const ContestoDocumento&, const QString&, StampaInCoda*);

// sportivo picks the contract to print: true for contract 1, the sports one, false for contract 2,
// the administrative one. The number returns in the file name, padded to six digits, as in
// contrA201611_000002.HTML.
struct CasoModello {
  const char* nome;
  Modello modello;
  bool sportivo;
  const char* file;
};

// One contract of each model, written whole and compared byte for byte
// with the reviewed document.
TEST(ModelliContratto, OgniModelloScriveIlDocumentoAtteso) {
  const CasoModello casi[] = {
      {"A201611", stampaContrattoA201611, false, "contrA201611_000002.HTML"},
      {"B201611", stampaContrattoB201611, true, "contrB201611_000001.HTML"},
      {"A201611A", stampaContrattoA201611A, false, "contrA201611A_CLUB_000002.HTML"},
      {"B201611A", stampaContrattoB201611A, true, "contrB201611A_CLUB_000001.HTML"},
      {"A201404PTEV", stampaContrattoA201404PTEV, false, "contrA201404_PTEV_000002.HTML"},
      {"B201402PTEV", stampaContrattoB201402PTEV, true, "contrB201402_PTEV_000001.HTML"},
      {"A201808QRU", stampaContrattoA201808QRU, false, "contrA201808QRU_CLUB_000002.HTML"},
      {"B201808QRU", stampaContrattoB201808QRU, true, "contrB201808QRU_CLUB_000001.HTML"},
      {"A201910qx", stampaContrattoA201910qx, false, "contrA201910QX_CLUB_000002.HTML"},
      {"I201910qx", stampaContrattoI201910qx, true, "contrI201910qx_CLUB_000001.HTML"},
      {"C201910qx", stampaContrattoC201910qx, true, "contrC201910qx_CLUB_000001.HTML"},
  };
  for (const CasoModello& caso : casi) {
    SCOPED_TRACE(caso.nome);
    // A new fixture per model keeps the recorded actions to those of one print, which the
    // comparison of the whole event list below needs.
    test::DatiContratti d;
    const ContestoDocumento x = caso.sportivo ? d.sportivo() : d.amministrativo();
    EXPECT_EQ(caso.modello(d.c(), x, QStringLiteral(".HTML"), nullptr), EsitoStampa::scritto);
    const QString percorso = QDir(d.cartella()).filePath(QString::fromLatin1(caso.file));
    EXPECT_TRUE(test::comeAtteso(percorso, QString::fromLatin1(caso.file)));
    // Printing outside a batch also opens the document: exactly one action is expected, "apri "
    // followed by the file's URL.
    EXPECT_EQ(d.dati.c.azioni.eventi, QStringList{QStringLiteral("apri ") + QUrl::fromLocalFile(percorso).toString()});
  }
}

}  // namespace

namespace {

// The text of the document a model writes for the fixture.
QString scritto(test::DatiContratti& d, Modello modello, const ContestoDocumento& x) {
  // Called again for the same model and contract, a print replaces the file of the same name and
  // the number of files stays the same. That is why the check below is "not fewer" and not "one
  // more".
  const qsizetype prima = d.documenti().size();
  EXPECT_EQ(modello(d.c(), x, QStringLiteral(".HTML"), nullptr), EsitoStampa::scritto);
  // The document is found through the last open action and not by its name, so callers need not
  // know how a model names its file. value() returns an empty string if nothing was opened, where
  // an index would be out of range.
  const QString ultimo = d.dati.c.azioni.eventi.value(d.dati.c.azioni.eventi.size() - 1);
  EXPECT_GE(d.documenti().size(), prima);
  // mid(5) drops the five characters of "apri " and leaves the URL.
  return daCp1252(test::contenuto(QUrl(ultimo.mid(5)).toLocalFile()));
}

// The messages pile up over the life of the fixture; a test that prints twice clears them in
// between to see those of the second print alone.
QStringList messaggi(test::DatiContratti& d) {
  QStringList m;
  for (const auto& v : d.dati.c.interazione.voci) m << v.testo;
  return m;
}

TEST(ModelliContratto, FormaGiuridicaENumeriDelCentro) {
  struct Caso {
    const char* forma;
    const char* piva;
    const char* soggetto;
    // The three cases: ASD is an association; " ssd ", with blanks around it and in small letters,
    // is a company; an empty form is treated as a company too.
    const char* preposizione;
  } casi[] = {{"ASD", "123", "L'Associazione", "dall'associazione"},
              {" ssd ", "", "La Società", "dalla società"},
              {"", "12345678901", "La Società", "dalla società"}};
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.forma);
    test::DatiContratti d;
    // The centre's tax code and its second representative are emptied as well, so that the wording
    // for a missing code and for a single signer can be checked in the same text.
    d.esegui("update centriSportivi set formaGiuridica = ?, piva = ?, codfiscale = '', rappLegale2 = ''",
             {caso.forma, caso.piva});
    const QString t = scritto(d, stampaContrattoA201611, d.amministrativo());
    EXPECT_TRUE(t.contains(QStringLiteral("<ul><li>") + QString::fromUtf8(caso.soggetto) + " svolge"));
    EXPECT_TRUE(t.contains(QStringLiteral("designato ") + QString::fromUtf8(caso.preposizione) + ".</li>"));
    const QString piva = QString::fromLatin1(caso.piva);
    // The VAT number and its label come and go together: the second case has no number, so ", P.I.
    // " must not appear.
    EXPECT_EQ(t.contains(", P.I. "), !piva.isEmpty());
    if (!piva.isEmpty()) {
      // A short number is padded with zeros to eleven digits: "123" is printed as 00000000123,
      // while 12345678901 stays as it is.
      EXPECT_TRUE(t.contains(", P.I. " + piva.rightJustified(11, u'0') + ", nella persona"));
    }
    // The representative's tax code is still printed, so looking for ", C.F. " alone would always
    // find it. A person's code begins with a letter, hence the digit in the search.
    EXPECT_FALSE(t.contains(", C.F. 9"));
    EXPECT_TRUE(t.contains(", nella persona del legale rappresentante Mario Bianchi, C.F. BNCMRA70A01F205X</p>"));
    // With one representative the signature is in the singular; with two, other tests expect "I
    // Committenti".
    EXPECT_TRUE(t.contains("Firma<br>Il Committente<br><br><br><br><hr size=1></td></tr></table>"));
  }
}

// Values from the database cannot change the page: the collaborator's and
// the qualification's names are escaped wherever they are printed.
TEST(ModelliContratto, IValoriDelDatabaseSonoProtetti) {
  test::DatiContratti d;
  // The surname is printed in capitals, and this has to happen before the escaping: "D<b>Amico &
  // C" becomes "D<B>AMICO & C" and then "D&lt;B&gt;AMICO &amp; C". The other way round, the
  // entities themselves would be turned into capitals.
  d.esegui("update dipendenti set cognome = 'D<b>Amico & C', lnascita = '<script>'");
  d.esegui("update qualifiche set descrizione = 'Istruttore <i>' where id = 2");
  const QString t = scritto(d, stampaContrattoB201611A, d.sportivo());
  EXPECT_TRUE(t.contains("<title>D&lt;B&gt;AMICO &amp; C Anna (VRDNNA90E57L219X)</title>"));
  EXPECT_TRUE(t.contains("<b>D&lt;B&gt;AMICO &amp; C Anna</b> nato/a a"));
  EXPECT_TRUE(t.contains("nato/a a &lt;script&gt; il"));
  // The names of the qualifications are joined with a comma and put in capitals, with the same
  // order of steps as the surname.
  EXPECT_TRUE(t.contains("IN QUALITA' DI ISTRUTTORE SENIOR, ISTRUTTORE &lt;I&gt;</h3>"));
  EXPECT_FALSE(t.contains("<script>"));
  EXPECT_FALSE(t.contains("<i>'"));
}

TEST(ModelliContratto, SenzaCentroNeCollaboratoreIlContrattoSiScriveLostesso) {
  test::DatiContratti d;
  // Neither the centre nor the collaborator numbered 99 exists. scritto() still expects the
  // document to be written; the parts about them are left out and the signature block remains.
  const QString t = scritto(d, stampaContrattoA201611A, {99, 99, 2, 0, 2, 0});
  EXPECT_FALSE(t.contains("<title>"));
  EXPECT_FALSE(t.contains("il/la sig./ra"));
  EXPECT_FALSE(t.contains("<table border=0 width='90%'"));
  EXPECT_FALSE(t.contains("</td></tr></table>\r\n<table"));
  EXPECT_TRUE(t.contains("Firma<br>Il Committente<br>"));
}

// A201611: no printable row shows a message and lists no duty; a centre
// without promotion bodies or federations shortens its premises, with the
// list item closed.
TEST(ModelliContratto, A201611SenzaQualificheNeEntiNeFederazioni) {
  test::DatiContratti d;
  // Takes every qualification of the contract out of the print, though the rows themselves remain.
  d.esegui("update qualContr set stampaQual = 0 where idContratto = 2");
  // One field holds a blank and the other nothing: both count as missing, and the sentence ends
  // after the generic words on the promotion bodies.
  d.esegui("update centriSportivi set entiProm = ' ', federazioni = ''");
  const QString t = scritto(d, stampaContrattoA201611, d.amministrativo());
  // The message is a warning and not a refusal, as the document is written all the same, with an
  // empty bold where the duties would be.
  EXPECT_EQ(messaggi(d), QStringList{"Nessuna qualifica trovata per il contratto selezionato. Verificare che sia stato "
                                     "attivato almeno su una qualifica il campo 'Stampa nel contrato'."});
  EXPECT_TRUE(t.contains("con particolare riferimento a: <b></b>.</li>"));
  EXPECT_TRUE(t.contains("iscritta agli Enti di promozione sportiva.</li>\r\n"));
  EXPECT_TRUE(t.contains("(Finanziaria 2003)</li></ul></p>"));
  EXPECT_FALSE(t.contains("Per l'attività di"));
}

TEST(ModelliContratto, DurataInMesiEClausolaArbitrale) {
  test::DatiContratti d;
  d.dati.c.impostazioni.opzArbitrato = 1;
  // From 15/09/2019 nine whole months lead to 15/06/2020; the fifteen days left until 30/06/2020
  // do not make a tenth.
  d.esegui("update contratti set inizio = '2019-09-15', fine = '2020-06-30' where id = 2");
  const QString t = scritto(d, stampaContrattoA201611, d.amministrativo());
  EXPECT_TRUE(t.contains("durata di <b>9</b> mesi a decorrere <b>dal 15/09/2019 e fino al 30/06/2020</b>"));
  // The arbitration clause asks for an approval of its own, placed after the first signatures and
  // followed by a second signature table. This is why the signature is counted twice below.
  EXPECT_TRUE(t.contains("</table>\r\n<br><br><br>Si approva espressamente la clausola n. 11 (controversie – collegio "
                         "arbitrale)<br><br><br>\r\n<table width='100%' border=0>"));
  EXPECT_EQ(t.count("Firma<br>I Committenti"), 2);
}

// The qualifications as the subject: "L'" and "dall'" before a vowel,
// "Il " and "dal " otherwise; one discipline is singular.
TEST(ModelliContratto, B201611AArticoliDellaQualificaEDisciplinaSingolare) {
  test::DatiContratti d;
  // Only the first name of the joined list decides the article: "Preparatore, Istruttore" takes
  // "Il" and "dal", although the second name begins with a vowel.
  d.esegui("update qualifiche set descrizione = 'Preparatore' where id = 1");
  // Puts this row on discipline 2, which leaves one discipline in the contract: the name is
  // printed once and the words around it turn singular.
  d.esegui("update qualContr set idDisciplina = 2 where id = 2");
  const QString t = scritto(d, stampaContrattoB201611A, d.sportivo());
  EXPECT_TRUE(t.contains("<li>Il Preparatore, Istruttore è in possesso"));
  EXPECT_TRUE(t.contains("svolte dal Preparatore, Istruttore nell'esercizio"));
  EXPECT_TRUE(t.contains("per la disciplina <b>NUOTO</b>"));
  EXPECT_TRUE(t.contains("della disciplina di <b>NUOTO</b>"));
}

// The per-installation options of the family: the short heading, and the
// club colours (colours and uniform, anti-doping, the period without
// months, the generic affiliation when the centre has none).
TEST(ModelliContratto, Opzioni201611A) {
  test::DatiContratti d;
  d.esegui("update centriSportivi set federazioni = '', entiProm = ''");
  // Printed before the options are switched on: without club colours and without affiliations this
  // model drops the sentence, whereas the administrative one falls back on the generic wording.
  const QString semplice = scritto(d, stampaContrattoB201611A, d.sportivo());
  EXPECT_FALSE(semplice.contains("affiliata"));
  EXPECT_TRUE(scritto(d, stampaContrattoA201611A, d.amministrativo())
                  .contains("è regolarmente affiliata a Federazioni o Enti di Promozione Sportiva</li>"));
  // From here on both options hold for the prints that follow on the same fixture, so the plain
  // texts had to be taken above.
  d.dati.c.impostazioni.opzIntestazioneBreve = 1;
  d.dati.c.impostazioni.opzColoriSociali = 1;
  const QString a = scritto(d, stampaContrattoA201611A, d.amministrativo());
  // In the short heading the qualification closes the title, with nothing between it and the end
  // tag.
  EXPECT_TRUE(a.contains("ALL'AMMINISTRAZIONE</h3>"));
  EXPECT_TRUE(a.contains(" e adottando colori e divisa dell'associazione Sportiva.</li>"));
  // The period has no count of months: "durata" is followed directly by the starting date.
  EXPECT_TRUE(a.contains("<li>Il presente accordo avrà durata a decorrere <b>dal 01/09/2016</b> fino al <b>30/06/2017</b>."));
  const QString b = scritto(d, stampaContrattoB201611A, d.sportivo());
  EXPECT_TRUE(b.contains("è regolarmente affiliata a Federazioni o Enti di Promozione Sportiva</li>"));
  EXPECT_TRUE(b.contains("nel pieno rispetto delle norme anti-doping."));
  EXPECT_TRUE(b.contains("<li>Il presente accordo ha la durata a decorrere dal <b>01/09/2016</b>"));
}

// Blank fields of the cards are reported and printed as lines to fill in.
TEST(ModelliContratto, PTEVCampiVuoti) {
  test::DatiContratti d;
  d.esegui("update centriSportivi set federazioni = ' ', entiProm = '', disciplina = ''");
  const QString a = scritto(d, stampaContrattoA201404PTEV, d.amministrativo());
  // The order of the messages is checked as well as their text, down to the blank that ends the
  // last one.
  EXPECT_EQ(messaggi(d), (QStringList{"Il campo 'Federazioni Sportive Nazionali' nella scheda della Società è vuoto.",
                                      "Il campo 'Enti di promozione sportiva' nella scheda della Società è vuoto.",
                                      "Il campo 'Disciplina' nella scheda della Società è vuoto. "}));
  EXPECT_TRUE(a.contains("promozione sportiva <b>" + QString(20, u'_') + "</b></li>"));
  // Without this the three messages of the administrative print would still be in the list
  // compared below.
  d.dati.c.interazione.voci.clear();
  // No discipline has the number 77, so the row points to nothing and the field counts as blank.
  d.esegui("update qualContr set idDisciplina = 77 where idContratto = 1");
  const QString b = scritto(d, stampaContrattoB201402PTEV, d.sportivo());
  // The sports model reports two fields: it complains neither of the missing promotion bodies nor
  // of the centre's empty discipline.
  EXPECT_EQ(messaggi(d), (QStringList{"Il campo 'Settore/Disciplina' nella scheda del collaboratore è vuoto.",
                                      "Il campo 'Federazioni Sportive Nazionali' nella scheda della Società è vuoto."}));
  EXPECT_TRUE(b.contains("per la disciplina <b>" + QString(20, u'_') + "</b>"));
  // The line to fill in has a length of its own in each place: 26 underscores for the affiliation,
  // 20 for the discipline.
  EXPECT_TRUE(b.contains("ed è affiliata a " + QString(26, u'_') + "</li>"));
  EXPECT_TRUE(b.contains("IN QUALITA' DI </b>"));
}

TEST(ModelliContratto, PTEVCompensoSoloPercentualeEIncentivoSempre) {
  test::DatiContratti d;
  const QString b = scritto(d, stampaContrattoB201402PTEV, d.sportivo());
  // A share is printed with two decimals and the Italian comma: 10 becomes "10,00 %".
  EXPECT_TRUE(b.contains("<li> La Società erogherà al collaboratore un importo nella misura del <b>10,00 %</b>"));
  EXPECT_TRUE(b.contains("Anche tale importo sarà assoggettato alla disciplina fiscale"));
  const QString a = scritto(d, stampaContrattoA201404PTEV, d.amministrativo());
  EXPECT_EQ(a.count("Tale importo sarà incrementato di un compenso di natura incentivante"), 2);
}

}  // namespace

namespace {

// The instructor's and coordinator's agreements word the tax treatment by
// the contract's gross or net amounts, as the administrative one does.
TEST(ModelliContratto, QxSportiviSeguonoLordoENetto) {
  for (const auto& [lordo, frase] : {std::pair{1, "Tale importo sarà assoggettato alla disciplina fiscale"},
                                     std::pair{0, "Tale importo sarà al netto delle ritenute fiscali"}}) {
    test::DatiContratti d;
    d.esegui("update contratti set compLordo = ? where id = 1", {lordo});
    // The sentence must occur three times in each of the two agreements. Counting catches a single
    // place that keeps the other wording, which a search for one occurrence would miss.
    for (Modello m : {stampaContrattoI201910qx, stampaContrattoC201910qx})
      EXPECT_EQ(scritto(d, m, d.sportivo()).count(QString::fromUtf8(frase)), 3) << lordo;
  }
}

// QRU: rows with neither amount give an empty item in B; A names only the
// unit and the amount. qx A: an amount of 0 with a share gives only the
// incentive; no affiliation at all gives a line to fill in.
TEST(ModelliContratto, QruEQxCasiDeiCompensi) {
  test::DatiContratti d;
  // The row stays in the list although it has nothing to say, so its item is printed empty.
  d.esegui("update qualContr set compenso = 0, percentuale = 0 where id = 3");
  EXPECT_TRUE(scritto(d, stampaContrattoB201808QRU, d.sportivo()).contains("\r\n<li></li>\r\n</ul></li>"));
  // Changes an administrative row, since the next two models print contract 2: no amount, but a
  // share of 10.
  d.esegui("update qualContr set compenso = 0, percentuale = 10 where id = 7");
  d.esegui("update centriSportivi set federazioni = '', entiProm = ''");
  const QString a = scritto(d, stampaContrattoA201910qx, d.amministrativo());
  EXPECT_TRUE(a.contains("erogherà al Collaboratore un compenso di natura incentivante di importo variabile non "
                         "superiore a <b>10,00 %</b> correlato all'andamento degli incassi nel mese di riferimento. </li>"));
  EXPECT_TRUE(a.contains("ed è affiliata a <b>" + QString(27, u'_') + "</b>"));
  const QString q = scritto(d, stampaContrattoA201808QRU, d.amministrativo());
  // The same row in the QRU model: the amount is printed even when it is zero, as "euro 0,00",
  // where the qx one above left it out in favour of the share.
  EXPECT_TRUE(q.contains("<li>compenso mensile quantificato in euro 0,00 da corrispondersi"));
  EXPECT_EQ(q.count("Firma<br>prestatore"), 2);
}

}  // namespace
