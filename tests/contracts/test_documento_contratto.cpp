/*
 * Prints contracts, the end-of-contract letter and the privacy notice into the fixture's contracts
 * folder, then checks the files, the messages shown and the recorded open events. A test builds
 * its own data, breaks or alters it by SQL where needed, and prints either one document per file
 * or through a StampaInCoda handed to the print call. A batch has a fixed order: apri, the first
 * document, primoDocumento cleared, separa, the next document, chiudi. Without chiudi no joined
 * file is left.
 */
#include <gtest/gtest.h>

#include "dati_contratti.h"
#include "impostazioni.h"
#include "informative.h"
#include "lettere_contratto.h"
#include "modelli_contratto.h"

using namespace brivanto;

namespace {

TEST(StileCSS, UnaRigaConLeDimensioniDiOgniSelettore) {
  const QString verdana = stileCSS(10, QStringLiteral("Verdana"));
  // The exact length covers the middle of the line, padding included, which the checks of its
  // start and end do not reach.
  EXPECT_EQ(verdana.size(), 1012);
  EXPECT_FALSE(verdana.contains(u'\n'));
  EXPECT_TRUE(verdana.startsWith(QStringLiteral("  <style>   <!--       body         { font-family: Verdana; "
                                                "font-size: 10pt }        p            {")));
  EXPECT_TRUE(verdana.endsWith(QStringLiteral("; font-weight: bold }       div.Page     { page-break-after: always; "
                                              "page-break-inside: avoid; }    --></style>")));
  const QString arial = stileCSS(8, QStringLiteral("Arial"));
  // A second base size shows that the sizes follow the argument: with 8, h2 and h3 become 12pt, h4
  // 10pt and th stays at 8pt.
  for (const char* regola : {"h2           { font-family: Arial; font-size: 12pt;",
                             "h3           { font-family: Arial; font-size: 12pt;",
                             "h4           { font-family: Arial; font-size: 10pt;",
                             "th           { font-family: Arial; font-size: 8pt;"})
    EXPECT_TRUE(arial.contains(QLatin1String(regola))) << regola;
}

TEST(DocumentoContratto, NomiESeparatori) {
  EXPECT_EQ(idSeiCifre(42), QStringLiteral("000042"));
  // Six digits is a minimum width: 42 is padded with zeros, while a seven-digit id is kept whole,
  // since cutting it could give two contracts the same file name.
  EXPECT_EQ(idSeiCifre(1234567), QStringLiteral("1234567"));
  EXPECT_EQ(separatorePagina(QStringLiteral("DOC")),
            QStringLiteral("<br clear=all style='page-break-before:always;page-break-inside: avoid;'>"));
  // The format is matched with its case: lower-case "doc" and an empty format get the div, as HTML
  // does.
  for (const char* altro : {"HTML", "doc", ""})
    EXPECT_EQ(separatorePagina(QLatin1String(altro)), QStringLiteral("<div class='page'>&nbsp;</div>")) << altro;
}

// Printed again, a contract replaces its file; under ".doc" it is a second
// file with the same bytes.
TEST(DocumentoContratto, LoStessoContrattoInDueFormatiHaGliStessiByte) {
  test::DatiContratti d;
  // HTML comes twice on purpose: three prints must end in two files.
  for (const char* formato : {".HTML", ".HTML", ".doc"})
    EXPECT_EQ(stampaContrattoA201611(d.c(), d.amministrativo(), QLatin1String(formato)), EsitoStampa::scritto);
  EXPECT_EQ(d.documenti(), (QStringList{"contrA201611_000002.HTML", "contrA201611_000002.doc"}));
  const QDir cartella(d.cartella());
  EXPECT_EQ(test::contenuto(cartella.filePath("contrA201611_000002.HTML")),
            test::contenuto(cartella.filePath("contrA201611_000002.doc")));
}

// A statement that fails while the document is written (here the
// qualification rows, read after the parties' paragraphs) leaves no file,
// not even half of one, keeps the earlier print and says so.
TEST(DocumentoContratto, UnaLetturaFallitaAMetaNonLasciaIlFile) {
  test::DatiContratti d;
  // This good print is the earlier file that the failed one must leave untouched, byte for byte.
  ASSERT_EQ(stampaContrattoB201611(d.c(), d.sportivo(), ".HTML"), EsitoStampa::scritto);
  const QString percorso = QDir(d.cartella()).filePath("contrB201611_000001.HTML");
  const QByteArray prima = test::contenuto(percorso);
  // Forgets what the good print recorded, so the empty list checked at the end speaks for the two
  // failed prints alone.
  d.dati.c.azioni.eventi.clear();
  d.esegui("drop table qualContr");
  EXPECT_EQ(stampaContrattoB201611(d.c(), d.sportivo(), ".HTML"), EsitoStampa::fallito);
  EXPECT_EQ(test::contenuto(percorso), prima);
  // Contract 2 has no earlier print, so here the failure must not add a file name at all; above,
  // it had to preserve one.
  EXPECT_EQ(stampaContrattoA201611(d.c(), d.amministrativo(), ".HTML"), EsitoStampa::fallito);
  EXPECT_EQ(d.documenti(), QStringList{"contrB201611_000001.HTML"});
  EXPECT_TRUE(d.dati.c.azioni.eventi.isEmpty());
  // Stops the test here if no message came, because last() on an empty list is not valid.
  ASSERT_FALSE(d.dati.c.interazione.voci.isEmpty());
  EXPECT_TRUE(d.dati.c.interazione.voci.last().testo.startsWith(
      QStringLiteral("Non è stato possibile leggere i dati del documento")));
}

TEST(DocumentoContratto, UnaCartellaCheNonSiPuoScrivereLoDiceENonApreNulla) {
  test::DatiContratti d;
  // Points the session at a subfolder that this test does not create, so the document cannot be
  // opened for writing.
  d.dati.c.sessione.cartellaContratti = QDir(d.cartella()).filePath("manca");
  EXPECT_EQ(stampaContrattoA201611(d.c(), d.amministrativo(), ".HTML"), EsitoStampa::fallito);
  ASSERT_EQ(d.dati.c.interazione.voci.size(), 1);
  EXPECT_EQ(d.dati.c.interazione.voci[0].titolo, QStringLiteral("Attenzione!"));
  // Case is ignored because the name is spelled CONTRA here and contrA in the folder listings.
  EXPECT_TRUE(d.dati.c.interazione.voci[0].testo.contains(QStringLiteral("manca/CONTRA201611_000002.HTML"), Qt::CaseInsensitive));
  EXPECT_TRUE(d.dati.c.azioni.eventi.isEmpty());
}

// A name outside Windows-1252 reaches the contract, the letter and the
// notice as itself: numeric references, in either format.
TEST(DocumentoContratto, UnNomeFuoriWindows1252ArrivaAlDocumentoComeRiferimenti) {
  test::DatiContratti d;
  d.esegui("update dipendenti set nome = ?, cognome = ? where id = 1",
           {QString::fromUtf8("Łukasz"), QString::fromUtf8("Wiśniewski")});
  for (const char* formato : {".HTML", ".doc"})
    EXPECT_EQ(stampaContrattoA201611(d.c(), d.amministrativo(), QLatin1String(formato)), EsitoStampa::scritto);
  EXPECT_EQ(stampaLetteraFineContratto(d.c(), d.amministrativo()), EsitoStampa::scritto);
  EXPECT_EQ(stampaInformativaPrivacy(d.c(), d.amministrativo()), EsitoStampa::scritto);
  const QStringList documenti = d.documenti();
  // Two formats of the contract, the letter and the notice make four; a missing document would
  // otherwise slip through the loop unchecked.
  ASSERT_EQ(documenti.size(), 4) << documenti.join(' ').toStdString();
  for (const QString& nome : documenti) {
    const QByteArray testo = test::contenuto(QDir(d.cartella()).filePath(nome));
    // The name may be printed as typed or in capitals. The capital Ł is 321 in both spellings,
    // while ś is 347 and its capital Ś is 346, so the surname needs two different references.
    EXPECT_TRUE(testo.contains("&#321;ukasz") || testo.contains("&#321;UKASZ")) << nome.toStdString();
    EXPECT_TRUE(testo.contains("Wi&#347;niewski") || testo.contains("WI&#346;NIEWSKI")) << nome.toStdString();
    // A question mark is the usual substitute for a character the encoding lacks. The check covers
    // the whole file, so a literal question mark added to these texts would fail it too.
    EXPECT_FALSE(testo.contains('?')) << nome.toStdString();
  }
}

// The apostrophe a user typed is stored as a backtick; the collaborator
// reads it as the apostrophe in the contract, the letter and the notice,
// in a file of their own or in a batch.
TEST(DocumentoContratto, IlBacktickSalvatoSiStampaComeApostrofo) {
  test::DatiContratti d;
  d.esegui("update dipendenti set cognome = 'D`Amico' where id = 1");
  d.esegui("update centriSportivi set ragioneSociale = 'Nuoto dell`Adda ASD'");
  EXPECT_EQ(stampaContrattoA201611(d.c(), d.amministrativo(), ".HTML"), EsitoStampa::scritto);
  EXPECT_EQ(stampaLetteraFineContratto(d.c(), d.amministrativo()), EsitoStampa::scritto);
  EXPECT_EQ(stampaInformativaPrivacy(d.c(), d.amministrativo()), EsitoStampa::scritto);
  {
    // The block ends the batch object's life before the folder is listed and its joined file is
    // read.
    StampaInCoda coda(d.c());
    ASSERT_TRUE(coda.apri(QDir(d.cartella()).filePath("insieme.html"), true));
    EXPECT_EQ(stampaContrattoB201611(d.c(), d.sportivo(), ".HTML", &coda), EsitoStampa::scritto);
    ASSERT_TRUE(coda.chiudi());
  }
  const QStringList documenti = d.documenti();
  ASSERT_EQ(documenti.size(), 4) << documenti.join(' ').toStdString();
  for (const QString& nome : documenti) {
    const QByteArray testo = test::contenuto(QDir(d.cartella()).filePath(nome));
    EXPECT_TRUE(testo.contains("D'AMICO Anna") || testo.contains("D'Amico Anna")) << nome.toStdString();
    EXPECT_TRUE(testo.contains("Nuoto dell'Adda ASD")) << nome.toStdString();
    EXPECT_FALSE(testo.contains('`')) << nome.toStdString();
  }
  // The backtick is turned into an apostrophe on the way to the document; printing must leave the
  // row as it was.
  EXPECT_EQ(d.dati.righe("select cognome from dipendenti where id = 1"), "D`Amico") << "stored as before";
}

// The batch protocol: one joined file, the style block of the first
// document only, no title elements, the separator of the format between
// documents.
TEST(StampaInCoda, DueDocumentiInUnFileConIlSeparatoreDelFormato) {
  for (const char* formato : {"HTML", "DOC"}) {
    SCOPED_TRACE(formato);
    test::DatiContratti d;
    // The separator follows this setting, not the format passed to the print calls, which is .HTML
    // in both rounds.
    d.dati.c.impostazioni.opzExtC = QLatin1String(formato);
    const QString percorso = QDir(d.cartella()).filePath("insieme.html");
    StampaInCoda coda(d.c());
    ASSERT_TRUE(coda.apri(percorso, true));
    EXPECT_EQ(stampaContrattoB201611(d.c(), d.sportivo(), ".HTML", &coda), EsitoStampa::scritto);
    // Must come before the second document, or that one would write its style block as well and
    // the count of two below would become three.
    coda.primoDocumento = false;
    coda.separa();
    EXPECT_EQ(stampaContrattoA201611A(d.c(), d.amministrativo(), ".HTML", &coda), EsitoStampa::scritto);
    // Documents printed into a batch do not ask to be opened one by one; the single open event,
    // for the joined file, appears after chiudi.
    EXPECT_TRUE(d.dati.c.azioni.eventi.isEmpty());
    ASSERT_TRUE(coda.chiudi());
    EXPECT_EQ(d.documenti(), QStringList{"insieme.html"});
    const QList<QByteArray> righe = test::contenuto(percorso).split('\n');
    EXPECT_TRUE(righe[0].startsWith("<html><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
        "<body topmargin=0 leftmargin=10><!-- Brivanto v"));
    // The batch's own style block, holding the page rule alone. Lines are split at the line feed,
    // so the carriage return is still at their end.
    EXPECT_EQ(righe[1], "  <style>   <!--       div.Page     { page-break-after: always; page-break-inside: avoid; }    "
                        "--></style>\r");
    EXPECT_TRUE(righe[2].startsWith("  <style>   <!--       body         { font-family: Verdana; font-size: 10pt }"));
    const QByteArray tutto = test::contenuto(percorso);
    // One block from the batch and one from its first document.
    EXPECT_EQ(tutto.count("<style>"), 2);
    EXPECT_EQ(tutto.count("<title>"), 0);
    // Two documents need one separator: it goes between them, not after the last.
    EXPECT_EQ(tutto.count(separatorePagina(QLatin1String(formato)).toLatin1() + "\r\n"), 1);
    EXPECT_TRUE(tutto.endsWith("</table>\r\n</body></html>\r\n"));
    EXPECT_EQ(d.dati.c.azioni.eventi, QStringList{QStringLiteral("apri ") + QUrl::fromLocalFile(percorso).toString()});
  }
}

// A batch that ends halfway (a document that could not read its data)
// leaves no joined file.
TEST(StampaInCoda, SenzaChiusuraNonRestaNessunFile) {
  test::DatiContratti d;
  const QString percorso = QDir(d.cartella()).filePath("insieme.html");
  {
    StampaInCoda coda(d.c());
    ASSERT_TRUE(coda.apri(percorso, true));
    EXPECT_EQ(stampaContrattoB201611(d.c(), d.sportivo(), ".HTML", &coda), EsitoStampa::scritto);
    // The first document is already in the batch when the table goes, so the second fails with the
    // joined file half made.
    d.esegui("drop table contratti");
    EXPECT_EQ(stampaContrattoA201611(d.c(), d.amministrativo(), ".HTML", &coda), EsitoStampa::fallito);
  }
  // The batch object has been destroyed without chiudi by now, and even the document that
  // succeeded must not remain.
  EXPECT_TRUE(d.documenti().isEmpty());
}

}  // namespace
