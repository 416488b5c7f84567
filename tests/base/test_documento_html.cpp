// What the documents share: escaped values read back, numbered names.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "documento_html.h"
#include "file_testo.h"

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

// A name held, by a file or by a writer at work, goes to the next number;
// a folder that lets no file be created says why.
TEST(DocumentoHtml, UnNomeLibero) {
  QTemporaryDir cartella;
  FileTesto primo, secondo, terzo;
  EXPECT_EQ(*primo.apriLibero(cartella.path(), "a.html"), cartella.filePath("a.html"));
  EXPECT_EQ(*secondo.apriLibero(cartella.path(), "a.html"), cartella.filePath("a_2.html"));
  ASSERT_TRUE(primo.chiudi());
  secondo.abbandona();
  EXPECT_EQ(*terzo.apriLibero(cartella.path(), "a.html"), cartella.filePath("a_2.html"));
  const QString manca = cartella.filePath("manca");
  EXPECT_EQ(FileTesto().apriLibero(manca, "a.html").motivo(), manca + "/a.html: il percorso non esiste");
}
