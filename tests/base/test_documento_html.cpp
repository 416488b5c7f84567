// What the documents share: escaped values read back, numbered names.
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
