#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <deque>
#include <gtest/gtest.h>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>

#include "file_in_sostituzione.h"
#include "file_testo.h"

using namespace brivanto;

namespace {

QByteArray letto(const QString& percorso) {
  QFile f(percorso);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool scriviFile(const QString& percorso, const QByteArray& byte) {
  QFile f(percorso);
  return f.open(QIODevice::WriteOnly) && f.write(byte) == byte.size();
}

mode_t permessi(const QString& percorso) {
  struct stat s {};
  return ::stat(QFile::encodeName(percorso).constData(), &s) == 0 ? s.st_mode & 07777 : 0;
}

// Writes "nuovo" over `percorso` as a writer of the program does: "testo"
// the text writer, "pdf" one that writes into the temporary (the PDF
// writers), "zip" one that makes its file by a temporary of its own and a
// rename (the zip library). The reason when it could not.
QString scriviCome(std::string_view scrittore, const QString& percorso) {
  if (scrittore == "testo") {
    FileTesto f;
    if (!f.apri(percorso)) return f.errore();
    f.scrivi("nuovo");
    return f.chiudi() ? QString() : f.errore();
  }
  FileInSostituzione f(percorso);
  if (!f.creato()) return f.creato().motivo();
  if (scrittore == "pdf" && !scriviFile(f.provvisorio(), "nuovo")) return "non scritto";
  if (scrittore == "zip") {
    const QString suo = f.scrittoAParte() + ".aB3xY9";
    if (!scriviFile(suo, "nuovo") || !QFile::rename(suo, f.scrittoAParte())) return "non scritto";
  }
  return f.sostituisci().motivo();
}

constexpr const char* scrittori[] = {"testo", "pdf", "zip"};

// A computer of its own for a writer: its host name, and whether the writer
// is the first process there (number 1) or a later one.
struct Pc {
  QString nome;
  bool primoProcesso = true;
};

// Writers of the helper program, killed, left running or resumed, and the
// folder they write into.
class CartellaDiScrittori {
 public:
  QString filePath(const QString& nome) const { return cartella_.filePath(nome); }

  QStringList nomi() const { return QDir(cartella_.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

  // Starts a writer of `nome` ("pdf" or "testo", as the helper takes them),
  // on a computer of its own when `pc` is given, and leaves it half way:
  // the name of what it put in the folder.
  QString avvia(QProcess& scrittore, const char* modo, const QString& nome, const std::optional<Pc>& pc = {}) {
    const QStringList prima = nomi();
    const QStringList argomenti{QString::fromLatin1(modo), filePath(nome)};
    // Set as the system keeps it: the hostname command refuses "_".
    const QString nomina = "printf %s \"$0\" > /proc/sys/kernel/hostname";
    if (pc)
      scrittore.start("unshare", QStringList{"--uts", "--pid", "--fork", "--kill-child", "sh", "-c",
                                             pc->primoProcesso ? nomina + " && exec \"$@\"" : nomina + " && \"$@\"; exit",
                                             pc->nome, SCRITTORE_INTERROTTO} +
                                     argomenti);
    else
      scrittore.start(SCRITTORE_INTERROTTO, argomenti);
    if (!scrittore.waitForReadyRead(30000) || scrittore.readAllStandardOutput().trimmed() != "pronto") return {};
    QStringList nuovi = nomi();
    for (const QString& n : prima) nuovi.removeOne(n);
    return nuovi.size() == 1 ? nuovi.first() : QString();
  }

  // Lets a writer left half way end its file: what it says.
  static QString continua(QProcess& scrittore) {
    scrittore.write("continua\n");
    if (!scrittore.waitForFinished(30000)) return "non finito";
    return QString::fromUtf8(scrittore.readAllStandardOutput().trimmed());
  }

  // What a writer killed (SIGKILL) half way left.
  QString uccidi(const char* modo, const QString& nome) {
    QProcess scrittore;
    const QString lasciato = avvia(scrittore, modo, nome);
    scrittore.kill();
    return scrittore.waitForFinished(30000) ? lasciato : QString();
  }

  bool crea(const QString& nome) { return scriviFile(filePath(nome), "dell'utente"); }

  bool invecchia(const QString& nome, int minuti) {
    QFile f(filePath(nome));
    return f.open(QIODevice::Append) &&
           f.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minuti), QFileDevice::FileModificationTime);
  }

 private:
  QTemporaryDir cartella_;
};

}  // namespace

// A file its writer creates by path takes the old one's place only when it
// is moved there; one that is not is removed and the old file stays.
TEST(FileInSostituzione, IlVecchioFileRestaFinoAlloSpostamento) {
  QTemporaryDir cartella;
  const QString percorso = cartella.filePath("F24.pdf");
  ASSERT_TRUE(scriviFile(percorso, "vecchio"));
  {
    FileInSostituzione nuovo(percorso);
    EXPECT_EQ(nuovo.percorso(), percorso);
    EXPECT_EQ(QFileInfo(nuovo.provvisorio()).dir(), QFileInfo(percorso).dir());
    ASSERT_TRUE(scriviFile(nuovo.provvisorio(), "interrotto"));
  }
  EXPECT_EQ(letto(percorso), "vecchio");
  EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), QStringList{"F24.pdf"});
  {
    FileInSostituzione nuovo(percorso);
    ASSERT_TRUE(scriviFile(nuovo.provvisorio(), "nuovo"));
    EXPECT_TRUE(nuovo.sostituisci());
  }
  EXPECT_EQ(letto(percorso), "nuovo");
  EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), QStringList{"F24.pdf"});

  FileInSostituzione tolto(percorso);
  ASSERT_TRUE(QFile::remove(tolto.provvisorio()));
  const EsitoSemplice mancato = tolto.sostituisci();
  EXPECT_EQ(mancato.motivo(), percorso + ": il percorso non esiste");
  EXPECT_EQ(letto(percorso), "nuovo");
}

// Files of the user whose names look like a writer's temporaries, beside
// what writers killed half way really left, all twenty minutes old: the
// next write into the folder removes the killed writers' leftovers and
// nothing else.
TEST(FileInSostituzione, LaScritturaSeguenteTogliSoloCioCheScrittoriUccisiHannoLasciato) {
  CartellaDiScrittori c;
  const QStringList dellUtente{"Bilancio.2024.nuovo", "verbale.2025.nuovo.backup", "listino.12.nuovo.copia1",
                               "CU.tel", "CU.tel.backup", "CU.tel.Copia1", "F24_2025_03.tel.backup",
                               "Ricevute [03].pdf", "Ricevute [03].pdf.Qw12er"};
  for (const QString& nome : dellUtente) ASSERT_TRUE(c.crea(nome)) << nome.toStdString();
  const QStringList lasciati{c.uccidi("pdf", "Ricevute [03].pdf"), c.uccidi("testo", "CU.tel")};
  for (const QString& nome : lasciati) EXPECT_FALSE(nome.isEmpty()) << "a killed writer leaves its temporary";
  for (const QString& nome : c.nomi()) ASSERT_TRUE(c.invecchia(nome, 20)) << nome.toStdString();

  FileInSostituzione seguente(c.filePath("Ricevute [04].pdf"));
  ASSERT_TRUE(c.crea(QFileInfo(seguente.provvisorio()).fileName()));
  ASSERT_TRUE(seguente.sostituisci());
  QStringList attesi = dellUtente + QStringList{"Ricevute [04].pdf"};
  attesi.sort();
  EXPECT_EQ(c.nomi(), attesi);
}

// What the sweep leaves: a temporary whose writer is at work, however old,
// with what its writer made beside it; one touched within ten minutes; and
// names of any other shape. What a dead writer made beside its temporary
// goes with it. A folder is read once every ten minutes.
TEST(FileInSostituzione, NonSiTolgonoIProvvisoriDiChiPuoAncoraScrivere) {
  CartellaDiScrittori c;
  const QString percorso = c.filePath("Ricevute [03].pdf");
  const QString morto = c.uccidi("pdf", "Ricevute [03].pdf");
  const QString giovane = c.uccidi("testo", "elenco.csv");
  QProcess vivo;
  const QString delVivo = c.avvia(vivo, "pdf", "Ricevute [04].pdf");
  ASSERT_FALSE(morto.isEmpty() || giovane.isEmpty() || delVivo.isEmpty());
  const QStringList accantoAlMorto{morto + ".z", morto + ".z.aB3xY9"};
  const QStringList forme{"Ricevute [03].pdf.4194998.nuovo", "Ricevute [03].pdf.aB3xY9", morto + ".txt",
                          morto + ".aB3xY9", morto.chopped(1), ".~brivanto.0123456789abcdef"};
  const QStringList accantoAlVivo{delVivo + ".z", delVivo + ".z.aB3xY9"};
  for (const QString& nome : accantoAlMorto + accantoAlVivo + forme) ASSERT_TRUE(c.crea(nome)) << nome.toStdString();
  for (const QString& nome : c.nomi()) ASSERT_TRUE(c.invecchia(nome, nome == giovane ? 5 : 20)) << nome.toStdString();

  { FileInSostituzione dopo(percorso); }
  QStringList attesi = QStringList{giovane, delVivo} + accantoAlVivo + forme;
  attesi.sort();
  EXPECT_EQ(c.nomi(), attesi);

  vivo.kill();
  ASSERT_TRUE(vivo.waitForFinished(30000));
  ASSERT_TRUE(c.invecchia(giovane, 20));
  { FileInSostituzione ancora(percorso); }
  EXPECT_EQ(c.nomi(), attesi) << "the folder is read once every ten minutes";
}

// Two PCs on one shared folder, cloned from one image or whose names
// differ only where a file name could not tell them apart or past their
// first 31 characters, with the same process number or not: each exports the same file while the other
// is at work, the first one's temporary twenty minutes old (a PC asleep, a
// clock ahead). Neither touches the other's temporary: both end well, and
// the last to end leaves its file.
TEST(FileInSostituzione, DuePcSuUnaCartellaNonToccanoIlProvvisorioLUnoDellAltro) {
  if (QProcess::execute("unshare", {"--uts", "--pid", "--fork", "--kill-child", "true"}) != 0)
    GTEST_SKIP() << "no namespaces of their own for the PCs";
  struct Caso {
    Pc primo, secondo;
  };
  const Caso casi[] = {{{"segreteria"}, {"segreteria"}},
                       {{"segreteria.nord"}, {"segreteria-nord"}},
                       {{"ufficio_1", false}, {"ufficio-1"}},
                       {{"segreteria-amministrativa-centro", false}, {"segreteria-amministrativa-centrale"}}};
  for (const Caso& caso : casi)
    for (const char* modo : {"testo", "pdf"}) {
      SCOPED_TRACE(caso.primo.nome.toStdString() + " " + modo);
      CartellaDiScrittori c;
      QProcess primo, secondo;
      const QString delPrimo = c.avvia(primo, modo, "CU.tel", caso.primo);
      ASSERT_FALSE(delPrimo.isEmpty());
      ASSERT_TRUE(c.invecchia(delPrimo, 20));
      c.avvia(secondo, modo, "CU.tel", caso.secondo);
      EXPECT_EQ(c.continua(secondo), "fatto");
      EXPECT_EQ(c.continua(primo), "fatto");
      EXPECT_TRUE(letto(c.filePath("CU.tel")).endsWith("fine di " + caso.primo.nome.left(31).toUtf8() + "\r\n"));
      EXPECT_EQ(c.nomi(), QStringList{"CU.tel"});
    }
}

// Any name the file system takes is written, by every writer, whatever
// the characters it is made of.
TEST(FileInSostituzione, OgniNomeCheIlDiscoAccettaSiScrive) {
  const QString nomi[] = {QString(251, u'x') + ".pdf", QString(125, QChar(0xE8)) + ".csv",
                          QString(83, QChar(0x20AC)) + ".tel"};
  for (const char* scrittore : scrittori)
    for (const QString& nome : nomi) {
      SCOPED_TRACE(std::string(scrittore) + " " + std::to_string(QFile::encodeName(nome).size()));
      QTemporaryDir cartella;
      const QString percorso = cartella.filePath(nome);
      EXPECT_EQ(scriviCome(scrittore, percorso), "");
      EXPECT_EQ(letto(percorso), "nuovo");
      EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden), QStringList{nome});
    }
}

// Every writer gives the new file the old one's permissions (a private
// archive stays private, a shared document stays shared), and refuses,
// saying why, a read-only old file or a folder in its place, which stay.
TEST(FileInSostituzione, OgniScrittoreTieneIPermessiERifiutaSolaLetturaECartelle) {
  const mode_t maschera = ::umask(022);
  for (const char* scrittore : scrittori) {
    SCOPED_TRACE(scrittore);
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath("documento");
    for (const mode_t modo : {0600, 0664, 0604}) {
      ASSERT_TRUE(scriviFile(percorso, "vecchio"));
      ASSERT_EQ(::chmod(QFile::encodeName(percorso).constData(), modo), 0);
      EXPECT_EQ(scriviCome(scrittore, percorso), "");
      EXPECT_EQ(letto(percorso), "nuovo");
      EXPECT_EQ(permessi(percorso), modo);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(percorso).constData(), 0444), 0);
    EXPECT_EQ(scriviCome(scrittore, percorso), percorso + ": sola lettura");
    EXPECT_EQ(permessi(percorso), 0444u);
    const QString sottocartella = cartella.filePath("cartella");
    ASSERT_TRUE(QDir().mkdir(sottocartella));
    EXPECT_EQ(scriviCome(scrittore, sottocartella), sottocartella + ": è una cartella");
    EXPECT_TRUE(QFileInfo(sottocartella).isDir());
    EXPECT_EQ(letto(percorso), "nuovo");
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"documento"});
  }
  ::umask(maschera);
}

// A print of one document per collaborator puts them in place together,
// their temporaries open all at once, beyond the usual limit of open files.
TEST(FileInSostituzione, CentinaiaDiDocumentiSiSostituisconoInsieme) {
  struct rlimit limite {};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limite), 0);
  if (limite.rlim_max < 1024) GTEST_SKIP() << "the system lets few files be open";
  const struct Ripristino {
    rlimit prima;
    ~Ripristino() { ::setrlimit(RLIMIT_NOFILE, &prima); }
  } ripristino{limite};
  limite.rlim_cur = 256;
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limite), 0);
  QTemporaryDir cartella;
  {
    std::deque<FileInSostituzione> documenti;
    for (int i = 0; i < 300; ++i)
      ASSERT_TRUE(documenti.emplace_back(cartella.filePath(QString::number(i))).creato()) << i;
    for (FileInSostituzione& f : documenti) ASSERT_TRUE(f.sostituisci()) << f.percorso().toStdString();
  }
  EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden).size(), 300);
}

// A share reports a write-back error only at the sync: the write fails
// with its reason and the old file stays. A disk that cannot sync is no
// failure.
TEST(FileInSostituzione, UnaSyncFallitaLasciaIlVecchioFile) {
  struct Caso {
    int errore;
    const char* motivo;  // none: written
  };
  const Caso casi[] = {{EIO, "errore di lettura o scrittura del disco"},
                       {ENOSPC, "il disco è pieno"},
                       {EDQUOT, "lo spazio concesso sul disco è esaurito"},
                       {EINVAL, nullptr}};
  for (const Caso& caso : casi)
    for (const char* modo : {"testo", "pdf"}) {
      SCOPED_TRACE(std::to_string(caso.errore) + " " + modo);
      CartellaDiScrittori c;
      const QString percorso = c.filePath("F24.tel");
      ASSERT_TRUE(scriviFile(percorso, "vecchio"));
      QProcess scrittore;
      QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
      ambiente.insert("LD_PRELOAD", SYNC_FALLITA);
      ambiente.insert("SYNC_FALLITA", QString::number(caso.errore));
      scrittore.setProcessEnvironment(ambiente);
      ASSERT_FALSE(c.avvia(scrittore, modo, "F24.tel").isEmpty());
      const QString detto = c.continua(scrittore);
      if (caso.motivo) {
        EXPECT_EQ(detto, percorso + ": non è stato possibile scriverlo sul disco (" + caso.motivo + ")");
        EXPECT_EQ(letto(percorso), "vecchio");
      } else {
        EXPECT_EQ(detto, "fatto");
        EXPECT_TRUE(letto(percorso).endsWith("fine di " + QSysInfo::machineHostName().left(31).toUtf8() + "\r\n"));
      }
      EXPECT_EQ(c.nomi(), QStringList{"F24.tel"});
    }
}
