#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "cp1252.h"
#include "file_testo.h"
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

TEST(FileTesto, UnFileCheNonSiCreaDaIlMessaggioENonToccaIlVecchio) {
  QTemporaryDir cartella;
  test::RegistroInterazione interazione;
  FileTesto file;
  const QString percorso = cartella.filePath("manca/doc.html");
  EXPECT_FALSE(apriFile(file, percorso, interazione));
  ASSERT_EQ(interazione.voci.size(), 1);
  EXPECT_EQ(interazione.voci[0].titolo, "Attenzione!");
  EXPECT_EQ(interazione.voci[0].icona, Icona::errore);
  EXPECT_EQ(interazione.voci[0].testo,
            QString::fromUtf8("Non è stato possibile creare il file \r\n") + percorso.toUpper() +
                QString::fromUtf8(".\r\n\r\nVerificare che la cartella non sia protetta da scrittura oppure che il "
                                  "documento sia già aperto da un altro programma.\r\n\r\nEffettuare le opportune "
                                  "verifiche e riprovare."));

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
}

// A file its writer creates by path takes the old one's place only when it
// is moved there; one that is not is removed and the old file stays.
TEST(FileInSostituzione, IlVecchioFileRestaFinoAlloSpostamento) {
  QTemporaryDir cartella;
  const QString percorso = cartella.filePath("F24.pdf");
  const auto scrivi = [](const QString& p, const QByteArray& byte) {
    QFile f(p);
    return f.open(QIODevice::WriteOnly) && f.write(byte) == byte.size();
  };
  ASSERT_TRUE(scrivi(percorso, "vecchio"));
  {
    FileInSostituzione nuovo(percorso);
    EXPECT_EQ(nuovo.percorso(), percorso);
    EXPECT_EQ(QFileInfo(nuovo.provvisorio()).dir(), QFileInfo(percorso).dir());
    ASSERT_TRUE(scrivi(nuovo.provvisorio(), "interrotto"));
  }
  EXPECT_EQ(contenuto(percorso), "vecchio");
  EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), QStringList{"F24.pdf"});
  {
    FileInSostituzione nuovo(percorso);
    ASSERT_TRUE(scrivi(nuovo.provvisorio(), "nuovo"));
    EXPECT_TRUE(nuovo.sostituisci());
  }
  EXPECT_EQ(contenuto(percorso), "nuovo");
  EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), QStringList{"F24.pdf"});

  FileInSostituzione senzaFile(percorso);
  const EsitoSemplice mancato = senzaFile.sostituisci();
  EXPECT_TRUE(mancato.motivo().startsWith(percorso + ": ")) << mancato.motivo().toStdString();
  EXPECT_EQ(contenuto(percorso), "nuovo");
}

// A writer killed half way leaves its temporary beside the file: the next
// writer in the folder removes it once it is old and its process is gone,
// with the zip archive's temporaries and those of other files of the
// folder; never one whose writer still runs, one too young, nor any other
// file. The text writer's temporary goes only where a writer of that file
// asks for it.
TEST(FileInSostituzione, IlProvvisorioDiUnoScrittoreUccisoSiTogliePrimaDiScrivere) {
  QTemporaryDir cartella;
  const QString percorso = cartella.filePath("Ricevute [03].pdf");
  const auto crea = [&cartella](const QString& nome, bool vecchio) {
    QFile f(cartella.filePath(nome));
    return f.open(QIODevice::Append) &&
           (!vecchio || f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
  };
  QProcess scrittore;
  scrittore.start(SCRITTORE_INTERROTTO, {percorso});
  ASSERT_TRUE(scrittore.waitForReadyRead(30000));
  ASSERT_EQ(scrittore.readAllStandardOutput().trimmed(), "pronto");
  const QString suo = QStringLiteral("Ricevute [03].pdf.%1.nuovo").arg(scrittore.processId());
  ASSERT_TRUE(crea(suo, true));
  rimuoviProvvisoriAbbandonati(percorso);
  EXPECT_TRUE(QFile::exists(cartella.filePath(suo))) << "its writer still runs";
  scrittore.kill();
  ASSERT_TRUE(scrittore.waitForFinished(30000));

  // Process numbers above the system's highest never run.
  const QStringList tolti{suo, "Ricevute [03].pdf.4194999.nuovo.aB3xY9", "Ricevute 2.pdf.4194996.nuovo"};
  const QStringList restano{"Ricevute [03].pdf.4194998.nuovo", "Ricevute [03].pdf.Qw12er", "Ricevute [03].pdf.bak",
                            "Ricevute [03].pdf.12.nuovo.txt", "Ricevute [03].pdf.1234567", "nuovo", ".4194995.nuovo"};
  for (const QString& nome : tolti + restano) ASSERT_TRUE(crea(nome, nome != restano.first())) << nome.toStdString();
  { FileInSostituzione dopo(percorso); }
  QStringList attesi = restano;
  attesi.sort();
  EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), attesi);

  ASSERT_TRUE(crea("Ricevute [03].pdf.4194997.nuovo", true));
  { FileInSostituzione ancora(percorso); }
  EXPECT_TRUE(QFile::exists(cartella.filePath("Ricevute [03].pdf.4194997.nuovo")))
      << "the folder is read once every ten minutes";
  rimuoviProvvisoriAbbandonati(percorso);
  attesi.removeOne("Ricevute [03].pdf.Qw12er");
  EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), attesi);
}
