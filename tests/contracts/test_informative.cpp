#include <gtest/gtest.h>

#include "cp1252.h"
#include "dati_contratti.h"
#include "impostazioni.h"
#include "informative.h"

using namespace brivanto;

namespace {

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
  const std::pair<Documento, const char*> casi[] = {
      {stampaInformativaPrivacy, "PrivacyXB_VRDNNA90E57L219X.HTML"},
      {stampaInformativaGDPR, "PrivacyGDPR_XB_VRDNNA90E57L219X.HTML"},
      {stampaLetteraIncarico, "IncaricoXB_VRDNNA90E57L219X.HTML"},
  };
  for (const auto& [documento, file] : casi) {
    SCOPED_TRACE(file);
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
  const QString nome = QStringLiteral("PrivacyGDPR_XB_VRDNNA90E57L219X.HTML");
  EXPECT_TRUE(test::comeAtteso(QDir(d.cartella()).filePath(nome), QStringLiteral("breve_") + nome));
}

TEST(Informative, LaDataDelContrattoSceglieLInformativa) {
  for (const auto& [data, file] : {std::pair{"2018-05-24", "PrivacyXB_VRDNNA90E57L219X.HTML"},
                                   std::pair{"", "PrivacyXB_VRDNNA90E57L219X.HTML"},
                                   std::pair{"2018-05-25", "PrivacyGDPR_XB_VRDNNA90E57L219X.HTML"}}) {
    test::DatiContratti d;
    d.esegui("update contratti set dataContratto = ? where id = 1", {QString::fromLatin1(data)});
    EXPECT_EQ(stampaInformativaPrivacyXB(d.c(), d.sportivo()), EsitoStampa::scritto);
    EXPECT_EQ(d.documenti(), QStringList{QLatin1String(file)}) << data;
  }
}

// Without a certified address the notice says nothing on how to exercise
// the rights; without the collaborator a blank line stands for the name; a
// tax code that is the VAT number shows once.
TEST(Informative, CasiDelTitolareEDelSottoscritto) {
  test::DatiContratti d;
  d.esegui("update centriSportivi set email = 'a@b.it', emailPEC = ' ', codfiscale = '00000000123'");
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
  const auto orda = [] { return SceltaContratto::orda; };
  EXPECT_EQ(stampaIncaricoContrattoPrivacyXB(d.c(), d.sportivo(), ".HTML", orda), EsitoStampa::scritto);
  EXPECT_EQ(stampaContrattoPrivacyYD(d.c(), d.sportivo(), ".HTML", orda), EsitoStampa::scritto);
  EXPECT_EQ(d.documenti(), (QStringList{"ContrPrivacyYD_VRDNNA90E57L219X.HTML", "IncContrPrivacyXB_VRDNNA90E57L219X.HTML"}));
  const QString xb = daCp1252(test::contenuto(QDir(d.cartella()).filePath(d.documenti()[1])));
  EXPECT_EQ(xb.count("<style>"), 1);
  EXPECT_TRUE(xb.contains("font-family: Times New Roman; font-size: 8pt"));
  EXPECT_EQ(xb.count("<div class='page'>&nbsp;</div>"), 2);
  EXPECT_TRUE(xb.contains("MOD. B201611</font>"));
  EXPECT_TRUE(xb.contains("Informativa ai sensi dell'art. 13 del D.lgs 196/03"));
  const QString yd = daCp1252(test::contenuto(QDir(d.cartella()).filePath(d.documenti()[0])));
  EXPECT_EQ(yd.count("<style>"), 1);
  EXPECT_TRUE(yd.contains("font-family: Arial; font-size: 8pt"));
  EXPECT_EQ(yd.count("<div class='page'>&nbsp;</div>"), 1);
  EXPECT_TRUE(yd.contains("Informativa art. 13 GDPR 2016/679"));
  EXPECT_TRUE(yd.endsWith("</table>\r\n</body></html>\r\n"));
}

}  // namespace
