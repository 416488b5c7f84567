#include <gtest/gtest.h>

#include "contratto_da_modello.h"
#include "cp1252.h"
#include "dati_contratti.h"
#include "impostazioni.h"
#include "scelta_contratto.h"

using namespace brivanto;

namespace {

const QString nome = QStringLiteral("contrCOMPENSO_000001.HTML");

// The lines of the document written from template 1 for contract 1.
QStringList righe(test::DatiContratti& d, bool anteprima = false) {
  ContestoDocumento x = d.conModello();
  if (anteprima) x.idContratto = 0;
  EXPECT_EQ(stampaContrattoDaModello(d.c(), x, anteprima, anteprima ? ".html" : ".HTML"), EsitoStampa::scritto);
  const QString file = anteprima ? QStringLiteral("contrCOMPENSO_000000.html") : nome;
  return daCp1252(test::contenuto(QDir(d.cartella()).filePath(file))).split(QStringLiteral("\r\n"));
}

// From the header to the footer's second signature, every kind of merge
// field and list; the card's choice of model leads here for a contract
// with a template.
TEST(ContrattoDaModello, IlDocumentoAtteso) {
  test::DatiContratti d;
  d.modello();
  EXPECT_EQ(stampaContratto(d.c(), d.conModello(), ".HTML", nullptr, [] { return SceltaContratto::orda; }),
            EsitoStampa::scritto);
  EXPECT_TRUE(test::comeAtteso(QDir(d.cartella()).filePath(nome), nome));
}

// Items 0, 1, 1, 0 of the sub-list in a numbered section nest the middle
// two; a section that ends inside its sub-list closes both lists.
TEST(ContrattoDaModello, SottoElenchi) {
  test::DatiContratti d;
  d.modello();
  d.esegui("delete from testiModelli");
  for (int i = 1; i <= 4; ++i) d.voce("P", i, QStringLiteral("uno due tre quattro").split(u' ')[i - 1], i == 2 || i == 3);
  d.voce("A", 1, "alfa");
  d.voce("A", 2, "beta", 1);
  d.esegui("update modelliContratti set aElenco = 2");
  const QStringList r = righe(d);
  const qsizetype p = r.indexOf("<ol type=1>");
  EXPECT_EQ(r.mid(p, 8), (QStringList{"<ol type=1>", "<li>uno</li>", "<ol type=1>", "<li>due</li>", "<li>tre</li>",
                                       "</ol>", "<li>quattro</li>", "</ol>"}));
  const qsizetype a = r.indexOf("<OL TYPE=a>");
  EXPECT_EQ(r.mid(a, 6), (QStringList{"<OL TYPE=a>", "<li>alfa</li>", "<OL TYPE=a>", "<li>beta</li>", "</OL>", "</OL>"}));
}

TEST(ContrattoDaModello, NettoLordoEMaiuscoleDeiCampi) {
  for (const auto& [lordo, atteso] : {std::pair{1, "<li><b> lordo </b></li>"}, std::pair{0, "<li><b> netto </b></li>"},
                                      std::pair{2, R"(<li>\\NETTO-LORDO\\</li>)"}}) {
    SCOPED_TRACE(lordo);
    test::DatiContratti d;
    d.modello();
    d.esegui("delete from testiModelli");
    d.esegui("update contratti set compLordo = ? where id = 1", {lordo});
    d.voce("A", 1, R"(\\NETTO-LORDO\\)");
    d.voce("A", 2, R"(\\compenso\\ \\Iban\\)");
    const QStringList r = righe(d);
    // One line for the three qualifications: they give the same text.
    EXPECT_EQ(r.count(QString::fromUtf8(atteso)), 1);
    EXPECT_TRUE(r.contains(R"(<li>\\compenso\\ \\Iban\\</li>)"));
  }
}

// Equal consecutive articles are written once, equal premises each time;
// the memory of the articles starts from the last premise.
TEST(ContrattoDaModello, RigheUgualiConsecutive) {
  test::DatiContratti d;
  d.modello();
  d.esegui("delete from testiModelli");
  d.esegui("update modelliContratti set pElenco = 0, aElenco = 0");
  for (int i = 1; i <= 2; ++i) d.voce("P", i, "uguale");
  for (int i = 1; i <= 3; ++i) d.voce("A", i, i == 3 ? "diversa" : "uguale");
  EXPECT_EQ(righe(d).count("<li>uguale</li>"), 2);
}

TEST(ContrattoDaModello, PiePaginaVuotoEStileSenzaElenco) {
  test::DatiContratti d;
  d.modello();
  d.esegui("update modelliContratti set piepagina = ' ', firma2 = 1, pElenco = 4");
  const QStringList r = righe(d);
  EXPECT_EQ(r.filter("Firma<br>La Società").size(), 0);
  EXPECT_FALSE(r.join(u'\n').contains("approva"));
  const qsizetype p = r.indexOf("<p align=center><b>Premesso che</b></p>");
  EXPECT_EQ(r[p + 1], QString());
  EXPECT_EQ(r[p + 2], "<p>L’associazione è affiliata a <b>FIN</b> e a <b>Uisp</b>.</p>");
  EXPECT_TRUE(r.contains("<p></p>"));
}

// In a batch: an empty first line, no title element, the style block only
// for the batch's first document.
TEST(ContrattoDaModello, InUnaStampaInCoda) {
  test::DatiContratti d;
  d.modello();
  const QString percorso = QDir(d.cartella()).filePath("insieme.html");
  StampaInCoda coda(d.c());
  ASSERT_TRUE(coda.apri(percorso, true));
  EXPECT_EQ(stampaContrattoDaModello(d.c(), d.conModello(), false, ".HTML", &coda), EsitoStampa::scritto);
  coda.primoDocumento = false;
  coda.separa();
  EXPECT_EQ(stampaContrattoDaModello(d.c(), d.conModello(), false, ".HTML", &coda), EsitoStampa::scritto);
  ASSERT_TRUE(coda.chiudi());
  const QStringList r = daCp1252(test::contenuto(percorso)).split(QStringLiteral("\r\n"));
  EXPECT_EQ(r[2], QString());
  EXPECT_TRUE(r[3].startsWith("  <style>   <!--       body         { font-family: Arial; font-size: 10pt }"));
  EXPECT_EQ(r.filter("<style>").size(), 2);
  EXPECT_EQ(r.filter("<title>").size(), 0);
  EXPECT_EQ(r.filter("<center><h3>ACCORDO SPORTIVO</h3>").size(), 2);
}

// The preview: the first centre, the newest contract, sample data for a
// collaborator who is not there, and every field but the bank's left in
// sight.
TEST(ContrattoDaModello, Anteprima) {
  test::DatiContratti d;
  d.modello();
  d.esegui("update centriSportivi set deleted = 1");
  d.esegui("insert into centriSportivi (id, ragionesociale, formaGiuridica) values (7, 'Secondo Centro', 'SSD')");
  const QStringList r = righe(d, true);
  EXPECT_TRUE(r.filter("<p>Tra <b>Secondo Centro</b>").size() == 1);
  EXPECT_EQ(r.filter("il/la sig./sig.ra <b>VERDI Anna</b>").size(), 1);
  test::DatiContratti senza;
  senza.modello();
  senza.dati.c.sessione.idDipCorrente = -1;
  ContestoDocumento x{-1, 0, 0, 0, 0, 1};
  ASSERT_EQ(stampaContrattoDaModello(senza.c(), x, true, ".html"), EsitoStampa::scritto);
  const QString t = daCp1252(test::contenuto(QDir(senza.cartella()).filePath("contrCOMPENSO_000000.html")));
  EXPECT_EQ(t.count("il/la sig./sig.ra <b>COGNOME NOME</b>"), 1);
  EXPECT_TRUE(t.contains(" per <b>la stagione 2016/2017</b><title>NOME COGNOME (CODICE FISCALE)</title></p>"));
  EXPECT_TRUE(t.contains(R"(<li>\\NOME-COGNOME\\ opera come \\QUALIFICA\\ presso)"));
  EXPECT_TRUE(t.contains(R"(<li>Disciplina: \\SETTORE\\</li>)"));
  EXPECT_TRUE(t.contains("Pagamento sul conto <b>IT60X0542811101000000123456</b> intestato a <b>ROSSI MARIO</b>."));
  EXPECT_FALSE(t.contains("<ol type=1>\r\n<li>Durata"));
}

// A qualification whose site is gone is still printed, without the site.
TEST(ContrattoDaModello, QualificaSenzaSede) {
  test::DatiContratti d;
  d.modello();
  d.esegui("delete from sedi where id = 2");
  const QStringList r = righe(d);
  EXPECT_EQ(r.filter("opera come <b>Istruttore Senior</b> presso <b></b> di <b></b> (<b></b>), <b></b> <b></b>.").size(),
            1);
  EXPECT_EQ(r.filter("il compenso è di <b>25,00 Euro</b>").size(), 1);
}

TEST(ContrattoDaModello, ValoriProtettiEModelloMancante) {
  test::DatiContratti d;
  d.modello();
  d.esegui("update dipendenti set iban = '<IT&60>'");
  d.esegui("delete from modelliContratti");
  const QString t = righe(d).join(u'\n');
  EXPECT_TRUE(t.contains("<b>&lt;IT&amp;60&gt;</b>"));
  EXPECT_FALSE(t.contains("<style>"));
  EXPECT_FALSE(t.contains("<h3>"));
  EXPECT_TRUE(t.contains("<ul>\n<li>L’associazione"));
  EXPECT_FALSE(t.contains("La Società<br>"));
}

}  // namespace
