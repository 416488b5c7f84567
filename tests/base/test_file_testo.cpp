#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "cp1252.h"
#include "file_testo.h"
#include "limite_grandezza_file.h"
#include "registri.h"

using namespace brivanto;

namespace {

QByteArray contenuto(const QString& percorso) {
  QFile f(percorso);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(Cp1252, TabellaDeiCodiciAlti) {
  const QString testo = QString::fromUtf8("€’àèéìòù“”–—œ°");
  EXPECT_EQ(aCp1252(testo), QByteArray("\x80\x92\xE0\xE8\xE9\xEC\xF2\xF9\x93\x94\x96\x97\x9C\xB0"));
  EXPECT_EQ(daCp1252(aCp1252(testo)), testo);
  EXPECT_EQ(aCp1252(QString::fromUtf8("Ω漢")), "??");
  QByteArray tutti;
  for (int i = 0; i < 256; ++i) tutti.append(char(i));
  EXPECT_EQ(aCp1252(daCp1252(tutti)), tutti);
  for (const char* c : {"?", "€", "È", "ÿ", "Ÿ", "a"}) EXPECT_TRUE(inCp1252(QString::fromUtf8(c)[0])) << c;
  for (const char* c : {"Ω", "Μ", "漢"}) EXPECT_FALSE(inCp1252(QString::fromUtf8(c)[0])) << c;
}

// What becomes of a character the code page lacks: "?" for each UTF-16
// unit, a numeric reference or the UTF-8 bytes of the whole character.
TEST(Cp1252, CaratteriFuoriDalCodice) {
  const struct {
    const char* testo;
    QByteArray interrogativo, html, utf8;
  } casi[] = {
      {"Łukasz Wiśniewski", "?ukasz Wi?niewski", "&#321;ukasz Wi&#347;niewski", "\xC5\x81ukasz Wi\xC5\x9Bniewski"},
      {"Perè € 😀", "Per\xE8 \x80 ??", "Per\xE8 \x80 &#128512;", "Per\xE8 \x80 \xF0\x9F\x98\x80"},
  };
  for (const auto& c : casi) {
    const QString testo = QString::fromUtf8(c.testo);
    EXPECT_EQ(aCp1252(testo), c.interrogativo) << c.testo;
    EXPECT_EQ(aCp1252(testo, FuoriCodice::riferimentoHtml), c.html) << c.testo;
    EXPECT_EQ(aCp1252(testo, FuoriCodice::utf8), c.utf8) << c.testo;
  }
  // Half of a pair alone is no character.
  EXPECT_EQ(aCp1252(QString(QChar(0xD83D)) + "x", FuoriCodice::riferimentoHtml), "&#65533;x");
}

// An HTML document (".doc" ones too) names the characters the code page
// lacks; any other file keeps "?" and its length in bytes.
TEST(FileTesto, NeiDocumentiHtmlICaratteriFuoriCodiceSonoRiferimenti) {
  QTemporaryDir cartella;
  const QString nome = QString::fromUtf8("Łukasz Wiśniewski €");
  const struct {
    const char* file;
    QByteArray atteso;
  } casi[] = {
      {"contratto.html", "&#321;ukasz Wi&#347;niewski \x80\r\n"},
      {"lettera.HTML", "&#321;ukasz Wi&#347;niewski \x80\r\n"},
      {"informativa.htm", "&#321;ukasz Wi&#347;niewski \x80\r\n"},
      {"contratto.doc", "&#321;ukasz Wi&#347;niewski \x80\r\n"},
      {"esporta.csv", "?ukasz Wi?niewski \x80\r\n"},
      {"tracciato.txt", "?ukasz Wi?niewski \x80\r\n"},
  };
  for (const auto& c : casi) {
    const QString percorso = cartella.filePath(c.file);
    FileTesto file;
    ASSERT_TRUE(file.apri(percorso));
    file.scriviRiga(nome);
    ASSERT_TRUE(file.chiudi());
    EXPECT_EQ(contenuto(percorso), c.atteso) << c.file;
  }
}

// An HTML document says which character set its bytes are in, once, right
// after its first <html> tag; its text stays in the code page. Other files
// are left as written.
TEST(FileTesto, IDocumentiHtmlDichiaranoIlLoroCharset) {
  QTemporaryDir cartella;
  const QByteArray meta = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">";
  const struct {
    const char* file;
    const char* righe[2];
    QByteArray atteso;
  } casi[] = {
      {"contratto.html", {"<html><title>Contratto</title>", "<HTML lang=it>Però 10 €"},
       "<html>" + meta + "<title>Contratto</title>\r\n<HTML lang=it>Per\xF2 10 \x80\r\n"},
      {"ricevute.doc", {"<!-- testa -->", "<HTML>€"}, "<!-- testa -->\r\n<HTML>" + meta + "\x80\r\n"},
      {"elenco.csv", {"<html>", "€"}, "<html>\r\n\x80\r\n"},
  };
  for (const auto& c : casi) {
    const QString percorso = cartella.filePath(c.file);
    FileTesto file;
    ASSERT_TRUE(file.apri(percorso));
    for (const char* r : c.righe) file.scriviRiga(QString::fromUtf8(r));
    ASSERT_TRUE(file.chiudi());
    EXPECT_EQ(contenuto(percorso), c.atteso) << c.file;
  }
  FileTesto utf8(FileTesto::Codifica::utf8);
  ASSERT_TRUE(utf8.apri(cartella.filePath("pagina.html")));
  utf8.scrivi("<html>");
  ASSERT_TRUE(utf8.chiudi());
  EXPECT_EQ(contenuto(cartella.filePath("pagina.html")),
            "<html><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">");
}

// A name whose accent arrives as a combining mark, as text pasted from some
// documents and web pages comes, is written byte for byte as the name typed
// whole, in every kind of document.
TEST(FileTesto, UnAccentoCombinatoSiScriveComeLaLetteraAccentata) {
  QTemporaryDir cartella;
  const auto scritto = [&cartella](const char* nome, FileTesto::Codifica codifica, const char* testo) {
    const QString percorso = cartella.filePath(QString::fromLatin1(nome));
    FileTesto file(codifica);
    EXPECT_TRUE(file.apri(percorso));
    file.scriviRiga(QString::fromUtf8(testo));
    EXPECT_TRUE(file.chiudi());
    return contenuto(percorso);
  };
  for (const char* nome : {"elenco.csv", "lettera.html"})
    for (const auto codifica : {FileTesto::Codifica::windows1252, FileTesto::Codifica::utf8})
      EXPECT_EQ(scritto(nome, codifica, "Nicolo\u0300 di Forli\u0300"), scritto(nome, codifica, "Nicolò di Forlì"))
          << nome;
  EXPECT_EQ(scritto("elenco.csv", FileTesto::Codifica::windows1252, "Nicolo\u0300"), "Nicol\xF2\r\n");
}

TEST(FileTesto, ScriveWindows1252ConCrLfESenzaBom) {
  QTemporaryDir cartella;
  test::RegistroInterazione interazione;
  const QString percorso = cartella.filePath("ricevuta.html");
  FileTesto file;
  ASSERT_TRUE(apriFile(file, percorso, interazione));
  file.scriviRiga(QString::fromUtf8("Però 10 €"));
  file.scrivi("fine");
  ASSERT_TRUE(file.chiudi());
  EXPECT_EQ(contenuto(percorso), QByteArray("Per\xF2 10 \x80\r\nfine"));

  FileTesto xml(FileTesto::Codifica::utf8);
  ASSERT_TRUE(apriFile(xml, percorso, interazione));
  xml.scriviRiga(QString::fromUtf8("<a>è</a>"));
  ASSERT_TRUE(xml.chiudi());
  EXPECT_EQ(contenuto(percorso), QByteArray("<a>\xC3\xA8</a>\r\n"));
  EXPECT_TRUE(interazione.voci.isEmpty());
}

// A file that cannot be written is told by the reason the system gave,
// right after its path; the advice about a protected folder or a document
// open elsewhere follows where it may be the cause, or where no reason is
// known.
TEST(FileTesto, UnFileCheNonSiCreaDaIlMessaggioENonToccaIlVecchio) {
  QTemporaryDir cartella;
  const QString consiglio = QString::fromUtf8(
      "Verificare che la cartella non sia protetta da scrittura oppure che il documento sia già aperto da un altro "
      "programma.\r\n\r\n");
  const QString fine = QString::fromUtf8("Effettuare le opportune verifiche e riprovare.");
  const QString protetto = cartella.filePath("protetto.csv"), grande = cartella.filePath("F24.tel");
  ASSERT_TRUE(QFile(protetto).open(QIODevice::WriteOnly));
  ASSERT_TRUE(QFile::setPermissions(protetto, QFileDevice::ReadOwner));
  const struct {
    QString percorso, motivo;
    bool consigliato;
  } casi[] = {{cartella.filePath("manca/doc.html"), "il percorso non esiste", false},
              {protetto, "sola lettura", true},
              {grande, "il file supera la grandezza che il disco consente", false}};
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.percorso.toStdString());
    test::RegistroInterazione interazione;
    FileTesto file;
    {
      test::LimiteGrandezzaFile limite(1000);
      if (apriFile(file, caso.percorso, interazione)) {
        file.scrivi(QString(5000, u'x'));
        if (!file.chiudi()) segnalaFileNonCreato(caso.percorso, file.errore(), interazione);
      }
    }
    ASSERT_EQ(interazione.voci.size(), 1);
    EXPECT_EQ(interazione.voci[0].titolo, "Attenzione!");
    EXPECT_EQ(interazione.voci[0].icona, Icona::errore);
    EXPECT_EQ(interazione.voci[0].testo, QString::fromUtf8("Non è stato possibile creare il file \r\n") +
                                             caso.percorso + ": " + caso.motivo + ".\r\n\r\n" +
                                             (caso.consigliato ? consiglio : QString()) + fine);
  }
  EXPECT_EQ(messaggioFileNonCreato(grande, {}),
            QString::fromUtf8("Non è stato possibile creare il file \r\n") + grande + ".\r\n\r\n" + consiglio + fine);

  // A run that stops half-way leaves the previous file whole.
  const QString vecchio = cartella.filePath("vecchio.csv");
  {
    FileTesto primo;
    ASSERT_TRUE(primo.apri(vecchio));
    primo.scriviRiga("intero");
    ASSERT_TRUE(primo.chiudi());
  }
  {
    FileTesto interrotto;
    ASSERT_TRUE(interrotto.apri(vecchio));
    interrotto.scriviRiga("mez");
  }
  EXPECT_EQ(contenuto(vecchio), "intero\r\n");
  EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden),
            (QStringList{"protetto.csv", "vecchio.csv"}));
}

// A disk that refuses what is written (here beyond the greatest file the
// system allows, as a memory stick formatted FAT takes none of 4 GB) fails
// the file, says why in Italian and leaves the old file.
TEST(FileTesto, UnaScritturaRifiutataDiceIlMotivoELasciaIlVecchio) {
  QTemporaryDir cartella;
  const QString percorso = cartella.filePath("F24.tel");
  {
    QFile vecchio(percorso);
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly) && vecchio.write("vecchio") == 7);
  }
  FileTesto file;
  bool aperto = false, chiuso = false;
  {
    test::LimiteGrandezzaFile limite(1000);
    aperto = file.apri(percorso);
    file.scrivi(QString(5000, u'x'));
    chiuso = file.chiudi();
  }
  ASSERT_TRUE(aperto);
  EXPECT_FALSE(chiuso);
  EXPECT_EQ(file.errore(), percorso + QString::fromUtf8(": il file supera la grandezza che il disco consente"));
  EXPECT_EQ(contenuto(percorso), "vecchio");
  EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"F24.tel"});
}
