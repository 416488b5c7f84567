// What the documents share: escaped values read back, numbered names.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "documento_html.h"

using namespace brivanto;

TEST(DocumentoHtml, TestoDaHtmlRendeIlValore) {
  for (const char* valore : {"D`Angelo & <Figli> \"ASD\"", "&lt; non è un'entità", "senza segni", ""})
    EXPECT_EQ(testoDaHtml(html(QString::fromUtf8(valore))), QString::fromUtf8(valore)) << valore;
  EXPECT_EQ(testoDaHtml("&amp;lt; &nbsp; & &amp"), "&lt; &nbsp; & &amp") << "only what html() writes is read back";
}

TEST(DocumentoHtml, NomeNumerato) {
  EXPECT_EQ(nomeNumerato("2025-03-COMPENSI.PDF", 1), "2025-03-COMPENSI.PDF");
  EXPECT_EQ(nomeNumerato("2025-03-COMPENSI.PDF", 2), "2025-03-COMPENSI_2.PDF");
  EXPECT_EQ(nomeNumerato("elenco", 3), "elenco_3");
}

// A name held goes to the next number; a folder that lets no file be
// created says why.
TEST(DocumentoHtml, RiservaNomeLibero) {
  QTemporaryDir cartella;
  EXPECT_EQ(riservaNomeLibero(cartella.path(), "a.html").motivo(), "");
  EXPECT_EQ(*riservaNomeLibero(cartella.path(), "a.html"), cartella.filePath("a_2.html"));
  const QString manca = cartella.filePath("manca");
  EXPECT_EQ(riservaNomeLibero(manca, "a.html").motivo(), manca + "/a.html: il percorso non esiste");
}
