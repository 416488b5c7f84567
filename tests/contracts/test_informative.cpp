/*
 * Prints the privacy notices and the engagement letter for contracts of a fresh fixture and reads
 * the files back from its folder. Complete documents are compared with expected files; the
 * variants, such as missing settings, dates around the change of law and joined prints, are
 * checked by searching the text for what must and must not be there. Settings and rows are changed
 * before printing, since the documents take their values from them. The files are in Windows-1252
 * and are decoded before any search for accented text.
 */
#include <gtest/gtest.h>

#include <functional>

#include "cp1252.h"
#include "dati_contratti.h"
#include "impostazioni.h"
#include "informative.h"

using namespace brivanto;

namespace {

// Fills in the settings in memory and the centre's two e-mail addresses in the database. It has to
// run before the document is printed; tests about missing values leave it out and set just what
// they need.
void impostazioniPrivacy(test::DatiContratti& d) {
  Impostazioni& imp = d.dati.c.impostazioni;
  imp.opzConsulenteNome = QStringLiteral("Studio Paghe & Conti");
  imp.opzConsulentePIva = QStringLiteral("01234567890");
  imp.opzTitolareNome = QStringLiteral("Nuoto Benessere ASD");
  imp.opzTitolareIndirizzo = QStringLiteral("Via Roma 1, Milano");
  imp.opzTitolareRappresentante = QStringLiteral("Mario Bianchi");
  imp.opzTitolareEmail = QStringLiteral("info@esempio.it");
  imp.opzTitolareFax = QStringLiteral("02 1234567");
  imp.opzTitolareCitta = QStringLiteral("Milano");
  d.esegui("update centriSportivi set email = 'info@esempio.it', emailPEC = 'nb@pec.esempio.it'");
}

using Documento = EsitoStampa (*)(Contesto, const ContestoDocumento&, StampaInCoda*);

TEST(Informative, OgniDocumentoScriveQuelloAtteso) {
  // The documents share one signature, so a table of function pointers can run them. The file
  // names end with the collaborator's tax code.
  const std::pair<Documento, const char*> casi[] = {
      {stampaInformativaPrivacy, "PrivacyXB_VRDNNA90E57L219X.HTML"},
      {stampaInformativaGDPR, "PrivacyGDPR_XB_VRDNNA90E57L219X.HTML"},
      {stampaLetteraIncarico, "IncaricoXB_VRDNNA90E57L219X.HTML"},
  };
  for (const auto& [documento, file] : casi) {
    SCOPED_TRACE(file);
    // A new fixture for each document, so that a file or a setting of one case cannot help the
    // next one pass.
    test::DatiContratti d;
    impostazioniPrivacy(d);
    EXPECT_EQ(documento(d.c(), d.sportivo(), nullptr), EsitoStampa::scritto);
    EXPECT_TRUE(test::comeAtteso(QDir(d.cartella()).filePath(QLatin1String(file)), QLatin1String(file)));
  }
}

// The short notice on its own (its one caller puts it after a contract).
TEST(Informative, InformativaBreve) {
  test::DatiContratti d;
  impostazioniPrivacy(d);
  EXPECT_EQ(stampaPrivacyBreve(d.c(), d.sportivo()), EsitoStampa::scritto);
  // The short notice takes the same file name as the full GDPR one; the expected copy is told
  // apart by the prefix "breve_".
  const QString nome = QStringLiteral("PrivacyGDPR_XB_VRDNNA90E57L219X.HTML");
  EXPECT_TRUE(test::comeAtteso(QDir(d.cartella()).filePath(nome), QStringLiteral("breve_") + nome));
}

// The settings that name the data controller and the payroll office, or
// the centre's address, missing in part or whole: the sentence names what
// there is, with no blank before a comma and no empty parentheses.
TEST(Informative, ImpostazioniMancantiNonLascianoVuoti) {
  // One combination of settings: imposta fills in those that nome lists, the others stay as the
  // fixture has them, and atteso is a piece of the resulting sentence.
  struct Caso {
    const char* nome;
    std::function<void(Impostazioni&)> imposta;
    const char* atteso;
  };
  for (const Caso& k : {
           // With no setting at all the sentence about the controller disappears and the one on
           // the rights begins the item with a capital. With name and fax, the fax goes in
           // parentheses after the name; with an address but no name, "è" is followed directly by
           // "con sede in".
           Caso{"nessuna", [](Impostazioni&) {},
                "<li><p align='left'>I diritti degli artt. 15-21 del GDPR 2016/679 si esercitano via email, via fax o "
                "presso la sede.</li></ol>"},
           Caso{"nome e fax",
                [](Impostazioni& i) {
                  i.opzTitolareNome = QStringLiteral("Nuoto Benessere ASD");
                  i.opzTitolareFax = QStringLiteral("02 1234567");
                },
                "Il titolare del trattamento dei dati è Nuoto Benessere ASD (fax 02 1234567); i diritti"},
           Caso{"sede e rappresentante",
                [](Impostazioni& i) {
                  i.opzTitolareIndirizzo = QStringLiteral("Via Roma 1");
                  i.opzTitolareRappresentante = QStringLiteral("Mario Bianchi");
                  i.opzTitolareCitta = QStringLiteral("Milano");
                },
                "Il titolare del trattamento dei dati è con sede in Via Roma 1, in persona del legale rappresentante "
                "Mario Bianchi; i diritti"}}) {
    SCOPED_TRACE(k.nome);
    test::DatiContratti d;
    k.imposta(d.dati.c.impostazioni);
    ASSERT_EQ(stampaPrivacyBreve(d.c(), d.sportivo()), EsitoStampa::scritto);
    const QString t = daCp1252(test::contenuto(QDir(d.cartella()).filePath("PrivacyGDPR_XB_VRDNNA90E57L219X.HTML")));
    EXPECT_TRUE(t.contains(QString::fromUtf8(k.atteso))) << t.toStdString();
    // The town brings its own ", lì " along: with Milano the line reads "Milano, lì 25/08/2016",
    // without a town it begins with the date.
    EXPECT_TRUE(t.contains(d.dati.c.impostazioni.opzTitolareCitta.isEmpty() ? "<p align='left'>25/08/2016<br>"
                                                                            : "<p align='left'>Milano, lì 25/08/2016<br>"));
    // Marks that fixed words leave around an empty value, for instance "( " from a missing fax or
    // "lì <" from a missing date.
    for (const char* vuoto : {" ,", "( ", " )", "()", " ;", "lì <"}) EXPECT_FALSE(t.contains(QLatin1String(vuoto))) << vuoto;
  }
  // The 2003 notice without the payroll office's settings, and the GDPR one
  // of a centre without an address nor a tax code.
  test::DatiContratti d;
  // IDcomune = 0 matches no town, so together with the empty street and postcode nothing of the
  // address is left to print.
  d.esegui("update centriSportivi set indirizzo = '', cap = '', IDcomune = 0, codfiscale = ''");
  ASSERT_EQ(stampaInformativaPrivacy(d.c(), d.sportivo()), EsitoStampa::scritto);
  ASSERT_EQ(stampaInformativaGDPR(d.c(), d.sportivo()), EsitoStampa::scritto);
  const QString vecchia = daCp1252(test::contenuto(QDir(d.cartella()).filePath("PrivacyXB_VRDNNA90E57L219X.HTML")));
  // Without the office's name the sentence goes straight from "è" to the generic description of
  // the office.
  EXPECT_TRUE(vecchia.contains("retribuzione è lo studio incaricato dei servizi")) << vecchia.toStdString();
  // The centre's name contains & and angle brackets, so the same check covers their escaping.
  EXPECT_TRUE(vecchia.contains("all'Azienda Nuoto &amp; Benessere &lt;Blu&gt;, C/A del Responsabile"));
  const QString gdpr = daCp1252(test::contenuto(QDir(d.cartella()).filePath("PrivacyGDPR_XB_VRDNNA90E57L219X.HTML")));
  EXPECT_TRUE(gdpr.contains("<b>Il titolare del trattamento dei dati</b> è Nuoto &amp; Benessere &lt;Blu&gt;</p>"))
      << gdpr.toStdString();
}

TEST(Informative, LaDataDelContrattoSceglieLInformativa) {
  // The two dates are the days on either side of the change: 24/05/2018 still gets the 2003
  // notice, 25/05/2018, when the GDPR began to apply, the new one. A contract without a date falls
  // on the older side.
  for (const auto& [data, file] : {std::pair{"2018-05-24", "PrivacyXB_VRDNNA90E57L219X.HTML"},
                                   std::pair{"", "PrivacyXB_VRDNNA90E57L219X.HTML"},
                                   std::pair{"2018-05-25", "PrivacyGDPR_XB_VRDNNA90E57L219X.HTML"}}) {
    test::DatiContratti d;
    d.esegui("update contratti set dataContratto = ? where id = 1", {QString::fromLatin1(data)});
    EXPECT_EQ(stampaInformativaPrivacyXB(d.c(), d.sportivo()), EsitoStampa::scritto);
    // The whole list is compared, so a second notice written beside the right one would fail too.
    EXPECT_EQ(d.documenti(), QStringList{QLatin1String(file)}) << data;
  }
}

// Without a certified address the notice says nothing on how to exercise
// the rights; without the collaborator a blank line stands for the name; a
// tax code that is the VAT number shows once.
TEST(Informative, CasiDelTitolareEDelSottoscritto) {
  test::DatiContratti d;
  // A certified address made of one blank counts as missing, just like an empty one.
  d.esegui("update centriSportivi set email = 'a@b.it', emailPEC = ' ', codfiscale = '00000000123'");
  // 99 is a collaborator the fixture does not have. The printing still succeeds, and the missing
  // tax code leaves the file name ending in "XB_".
  EXPECT_EQ(stampaInformativaGDPR(d.c(), {99, 1, 1, 0, 1, 0}), EsitoStampa::scritto);
  const QString t = daCp1252(test::contenuto(QDir(d.cartella()).filePath("PrivacyGDPR_XB_.HTML")));
  EXPECT_TRUE(t.contains("(MI), email a@b.it</p>"));
  EXPECT_FALSE(t.contains("Per esercitare"));
  EXPECT_TRUE(t.contains("Il/la sottoscritto/a " + QString(45, u'_') + ", acquisite"));
  EXPECT_TRUE(t.contains("<br>Codice fiscale 00000000123<br></center></h2>"));
  EXPECT_FALSE(t.contains("Partita IVA"));
}

// The engagement letter's 8 pt Times New Roman governs the joined XB file;
// the YD file uses its own 8 pt Arial.
TEST(Informative, StampeUnite) {
  test::DatiContratti d;
  impostazioniPrivacy(d);
  // Stands in for the question on which contract to print, so no dialog opens during the test.
  const auto orda = [] { return SceltaContratto::orda; };
  EXPECT_EQ(stampaIncaricoContrattoPrivacyXB(d.c(), d.sportivo(), ".HTML", orda), EsitoStampa::scritto);
  EXPECT_EQ(stampaContrattoPrivacyYD(d.c(), d.sportivo(), ".HTML", orda), EsitoStampa::scritto);
  // The list is in order of name and not of printing: the YD file, written second, is at index 0
  // and the XB one at index 1. The indexes below rely on this.
  EXPECT_EQ(d.documenti(), (QStringList{"ContrPrivacyYD_VRDNNA90E57L219X.HTML", "IncContrPrivacyXB_VRDNNA90E57L219X.HTML"}));
  const QString xb = daCp1252(test::contenuto(QDir(d.cartella()).filePath(d.documenti()[1])));
  // Joined documents share one style block. A second one would restyle the pages before it as
  // well, because a style rule applies to the whole HTML page.
  EXPECT_EQ(xb.count("<style>"), 1);
  EXPECT_TRUE(xb.contains("font-family: Times New Roman; font-size: 8pt"));
  // Breaks stand between documents: letter, contract and notice make two, while the contract and
  // notice of the YD file make one.
  EXPECT_EQ(xb.count("<div class='page'>&nbsp;</div>"), 2);
  EXPECT_TRUE(xb.contains("MOD. B201611</font>"));
  EXPECT_TRUE(xb.contains("Informativa ai sensi dell'art. 13 del D.lgs 196/03"));
  const QString yd = daCp1252(test::contenuto(QDir(d.cartella()).filePath(d.documenti()[0])));
  EXPECT_EQ(yd.count("<style>"), 1);
  EXPECT_TRUE(yd.contains("font-family: Arial; font-size: 8pt"));
  EXPECT_EQ(yd.count("<div class='page'>&nbsp;</div>"), 1);
  // The same contract gets the 2003 notice in the XB file and the GDPR one here.
  EXPECT_TRUE(yd.contains("Informativa art. 13 GDPR 2016/679"));
  EXPECT_TRUE(yd.endsWith("</table>\r\n</body></html>\r\n"));
}

}  // namespace
