#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <deque>
#include <gtest/gtest.h>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>

#include "file_in_sostituzione.h"
#include "file_testo.h"
#include "sostituzioni_insieme.h"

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
// the text writer, "pdf" one that writes into the temporary by its name
// (the PDF writers). The reason when it could not.
QString scriviCome(std::string_view scrittore, const QString& percorso) {
  if (scrittore == "testo") {
    FileTesto f;
    if (!f.apri(percorso)) return f.errore();
    f.scrivi("nuovo");
    return f.chiudi() ? QString() : f.errore();
  }
  FileInSostituzione f(percorso);
  if (!f.creato()) return f.creato().motivo();
  if (!scriviFile(f.provvisorio(), "nuovo")) return "non scritto";
  return f.sostituisci().motivo();
}

constexpr const char* scrittori[] = {"testo", "pdf"};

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
    const QStringList nuovi = parti(scrittore, {QString::fromLatin1(modo), filePath(nome)}, pc);
    return nuovi.size() == 1 ? nuovi.first() : QString();
  }

  // Starts a print of `documenti` documents named after `nome` and leaves
  // it before it puts them in place: the names of what it put in the folder.
  QStringList avviaStampa(QProcess& stampa, const QString& nome, int documenti) {
    return parti(stampa, {"insieme", filePath(nome), QString::number(documenti)}, {});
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
  // Starts the helper with `argomenti` and waits until it is ready: the
  // names it put in the folder, none when it did not get ready.
  QStringList parti(QProcess& scrittore, const QStringList& argomenti, const std::optional<Pc>& pc) {
    const QStringList prima = nomi();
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
    return nuovi;
  }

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

  // Another computer of a shared folder, which did not see the lock, took
  // the temporary away.
  FileInSostituzione tolto(percorso);
  ASSERT_TRUE(QFile::remove(tolto.provvisorio()));
  const EsitoSemplice mancato = tolto.sostituisci();
  EXPECT_EQ(mancato.motivo(), percorso + ": il file provvisorio " + QFileInfo(tolto.provvisorio()).fileName() +
                                  ", in cui era scritto, è stato tolto da un altro programma o da un altro computer "
                                  "prima che prendesse il suo posto");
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
// thousands of them under the usual limit of open files, each written by
// its writer opening its temporary by name. One not written whole is not
// put in place, and its temporary goes.
TEST(SostituzioniInsieme, MigliaiaDiDocumentiSottoIlLimiteDeiFileAperti) {
  struct rlimit limite {};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limite), 0);
  const struct Ripristino {
    rlimit prima;
    ~Ripristino() { ::setrlimit(RLIMIT_NOFILE, &prima); }
  } ripristino{limite};
  limite.rlim_cur = std::min<rlim_t>(limite.rlim_max, 64);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limite), 0);
  QTemporaryDir cartella;
  const QString vecchio = cartella.filePath("17");
  ASSERT_TRUE(scriviFile(vecchio, "vecchio"));
  SostituzioniInsieme documenti;
  for (int i = 0; i < 1200; ++i) {
    const FileInSostituzione& f = documenti.nuovo(cartella.filePath(QString::number(i)));
    ASSERT_TRUE(f.creato()) << i << " " << f.creato().motivo().toStdString();
    ASSERT_TRUE(scriviFile(f.provvisorio(), QByteArray::number(i))) << i;
    if (i != 17) documenti.scritto();
  }
  const DocumentiSostituiti fatto = documenti.sostituisci();
  ASSERT_TRUE(fatto) << fatto.errore.toStdString();
  EXPECT_EQ(fatto.percorsi.size(), 1199);
  EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden).size(), 1200);
  EXPECT_EQ(letto(cartella.filePath("1199")), "1199");
  EXPECT_EQ(letto(vecchio), "vecchio") << "the one not written whole";
}

// A temporary taken away before the end (another computer that does not
// see the locks): the print fails naming that document and saying what
// happened, and no document takes an old one's place.
TEST(SostituzioniInsieme, UnProvvisorioToltoFermaTuttiIDocumenti) {
  QTemporaryDir cartella;
  for (const char* nome : {"a.pdf", "b.pdf"}) ASSERT_TRUE(scriviFile(cartella.filePath(nome), "vecchio"));
  SostituzioniInsieme documenti;
  QString tolto;
  for (const char* nome : {"a.pdf", "b.pdf"}) {
    const FileInSostituzione& f = documenti.nuovo(cartella.filePath(nome));
    ASSERT_TRUE(scriviFile(f.provvisorio(), "nuovo"));
    documenti.scritto();
    tolto = f.provvisorio();
  }
  ASSERT_TRUE(QFile::remove(tolto));
  const DocumentiSostituiti fatto = documenti.sostituisci();
  EXPECT_TRUE(fatto.percorsi.isEmpty());
  EXPECT_EQ(fatto.errore, messaggioFileNonCreato(cartella.filePath("b.pdf"),
                                                   cartella.filePath("b.pdf") + ": il file provvisorio " +
                                                       QFileInfo(tolto).fileName() +
                                                       ", in cui era scritto, è stato tolto da un altro programma o "
                                                       "da un altro computer prima che prendesse il suo posto"));
  EXPECT_EQ(letto(cartella.filePath("a.pdf")), "vecchio");
  EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"a.pdf", "b.pdf"}));
}

// A print of many documents into a folder another computer writes into
// too. While it runs its documents wait, closed, and none is taken away
// whatever the clocks say, the other computer's eleven minutes ahead or
// this one asleep for twenty: the print ends whole. What a print killed
// half way left goes at the next sweep once old by the folder's clock, and
// not before, even for a computer whose clock runs ahead: that is how a
// folder that passes no lock between computers shows it a print at work on
// another.
struct StampaConUnAltroScrittore {
  enum Stampa { viva, addormentata, uccisa };
  const char* nome;
  Stampa stampa;
  int minutiDeiProvvisori;  // how long ago the print's temporaries were touched
  int minutiAvanti;         // of the other writer's clock
};

void stampaConUnAltroScrittore(const StampaConUnAltroScrittore& caso) {
  constexpr int documenti = 300;
  CartellaDiScrittori c;
  QStringList attesi{"CU2021.tel"};
  for (int i = 1; i <= documenti; ++i) {
    attesi << QStringLiteral("CU_%1.pdf").arg(i, 5, 10, QLatin1Char('0'));
    ASSERT_TRUE(c.crea(attesi.last()));
  }
  QProcess stampa;
  const QStringList provvisori = c.avviaStampa(stampa, "CU", documenti);
  ASSERT_GE(provvisori.size(), documenti);
  if (caso.stampa == StampaConUnAltroScrittore::uccisa) {
    stampa.kill();
    ASSERT_TRUE(stampa.waitForFinished(30000));
  }
  if (caso.stampa == StampaConUnAltroScrittore::addormentata) {
    ASSERT_EQ(::kill(pid_t(stampa.processId()), SIGSTOP), 0);
  }
  if (caso.minutiDeiProvvisori > 0) {
    for (const QString& nome : provvisori) ASSERT_TRUE(c.invecchia(nome, caso.minutiDeiProvvisori)) << nome.toStdString();
  }

  QProcess altro;
  if (caso.minutiAvanti > 0) {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("LD_PRELOAD", OROLOGIO_AVANTI);
    ambiente.insert("OROLOGIO_AVANTI", QString::number(caso.minutiAvanti * 60));
    altro.setProcessEnvironment(ambiente);
  }
  ASSERT_FALSE(c.avvia(altro, "testo", "CU2021.tel").isEmpty());
  EXPECT_EQ(c.continua(altro), "fatto");
  if (caso.stampa == StampaConUnAltroScrittore::addormentata) {
    ASSERT_EQ(::kill(pid_t(stampa.processId()), SIGCONT), 0);
  }
  const bool finita = caso.stampa != StampaConUnAltroScrittore::uccisa;
  if (finita) {
    EXPECT_EQ(c.continua(stampa), "fatto");
  }

  // Killed, its temporaries stay until they are old.
  if (!finita && caso.minutiDeiProvvisori < 10) attesi += provvisori;
  attesi.sort();
  EXPECT_EQ(c.nomi(), attesi);
  for (int i = 1; i <= documenti; ++i)
    ASSERT_EQ(letto(c.filePath(QStringLiteral("CU_%1.pdf").arg(i, 5, 10, QLatin1Char('0')))),
              finita ? "nuovo " + QByteArray::number(i) : QByteArray("dell'utente"))
        << i;
}

TEST(SostituzioniInsieme, IDocumentiDiUnaStampaInCorsoNonSiTolgono) {
  using S = StampaConUnAltroScrittore;
  for (const S& caso : {S{"l'altro con l'orologio avanti", S::viva, 0, 11},
                        S{"la stampa addormentata", S::addormentata, 20, 0},
                        S{"la stampa uccisa", S::uccisa, 20, 0},
                        S{"la stampa uccisa da poco, l'altro con l'orologio avanti", S::uccisa, 0, 11}}) {
    SCOPED_TRACE(caso.nome);
    stampaConUnAltroScrittore(caso);
  }
}

// A file under a name no one has (a SEPA file and its page): a writer
// killed half way leaves nothing under the name, and the name is free
// again once what it left is old; a writer at work holds the name.
TEST(FileTesto, UnNomeNuovoNonRestaVuotoSeLoScrittoreVieneUcciso) {
  CartellaDiScrittori c;
  const QString percorso = c.filePath("SepaBPM1-20261214-093000.xml");
  const QString lasciato = c.uccidi("nuovo", "SepaBPM1-20261214-093000.xml");
  ASSERT_FALSE(lasciato.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(percorso)) << "nothing under the final name";
  EXPECT_EQ(c.nomi(), QStringList{lasciato});

  QProcess vivo;
  ASSERT_EQ(c.avvia(vivo, "nuovo", "SepaBPM1-20261214-093001.xml").isEmpty(), false);
  {
    FileTesto altro;
    const Esito<bool> preso = altro.apriNuovo(c.filePath("SepaBPM1-20261214-093001.xml"));
    ASSERT_TRUE(preso) << preso.motivo().toStdString();
    EXPECT_FALSE(*preso) << "a writer at work holds the name";
  }
  EXPECT_EQ(c.continua(vivo), "fatto");

  ASSERT_TRUE(c.invecchia(lasciato, 20));
  FileTesto seguente;
  const Esito<bool> aperto = seguente.apriNuovo(percorso);
  ASSERT_TRUE(aperto && *aperto) << "the killed writer's name is free again";
  seguente.scriviRiga("<Document/>");
  ASSERT_TRUE(seguente.chiudi());
  QStringList attesi{"SepaBPM1-20261214-093000.xml", "SepaBPM1-20261214-093001.xml", lasciato};
  attesi.sort();
  EXPECT_EQ(c.nomi(), attesi) << "the leftover goes at the folder's next sweep";
}

// A caller that kept a writer's digits and knows it stopped (its process is
// gone) removes its temporary at once, however recent. Nothing else goes:
// not a temporary of the file with other digits, recent and unlocked (a
// writer at work on another computer of a share that passes no lock), not
// one of its digits whose writer is at work, not the temporaries of other
// files, nor names a user made like them; digits of another shape remove
// nothing.
TEST(FileInSostituzione, ILasciatiDiUnFileSiTolgonoSubitoNonQuelloAlLavoro) {
  CartellaDiScrittori c;
  const QString percorso = c.filePath("SepaBPM1-20261214-093000.xml");
  const QString lasciato = c.uccidi("nuovo", "SepaBPM1-20261214-093000.xml");
  const QString altro = c.uccidi("nuovo", "SepaBPM1-20261214-093000.HTML");
  ASSERT_FALSE(lasciato.isEmpty() || altro.isEmpty());
  const QString cifre = lasciato.right(16);
  const QString inizio = "SepaBPM1-20261214-093000.xml.~brivanto.";
  const QString altroPc = inizio + "0123456789abcdef";
  const QStringList dellUtente = {inizio + "0123", inizio + cifre + " (copia)", inizio + cifre.toUpper(),
                                  "SepaBPM1-20261214-093000 (copia).xml.~brivanto." + cifre};
  for (const QString& n : QStringList{altroPc} + dellUtente) ASSERT_TRUE(c.crea(n));
  const QString cifreAlLavoro = cifreProvvisorio();
  FileInSostituzione vivo(percorso, cifreAlLavoro);
  const QString alLavoro = QFileInfo(vivo.provvisorio()).fileName();
  EXPECT_EQ(alLavoro, inizio + cifreAlLavoro);

  QStringList trovati;
  for (const QString& p : provvisoriDi(percorso).value_or(QStringList{"illeggibile"}))
    trovati << QFileInfo(p).fileName();
  trovati.sort();
  QStringList attesi{lasciato, altroPc, alLavoro};
  attesi.sort();
  EXPECT_EQ(trovati, attesi);

  for (const QString& forma : {QString(), QString("../") + cifre.left(13), cifre.toUpper(), cifre + "0"})
    rimuoviProvvisoriLasciati(percorso, forma);
  rimuoviProvvisoriLasciati(percorso, cifreAlLavoro);
  EXPECT_TRUE(c.nomi().contains(lasciato));
  rimuoviProvvisoriLasciati(percorso, cifre);
  attesi = QStringList{altro, altroPc, alLavoro} + dellUtente;
  attesi.sort();
  EXPECT_EQ(c.nomi(), attesi);
}

// Temporaries a writer keeps (a SEPA file kept in the database, whose run
// was killed) stay through the sweep of any writer however old they are,
// and hold their file's name; their mark goes at the sweep only once they
// are gone, and their writer removes them when it is done. A folder that
// cannot be read has no known temporaries, not none.
TEST(FileInSostituzione, IProvvisoriConservatiResistonoAllaPulizia) {
  CartellaDiScrittori c;
  const QString cartella = QFileInfo(c.filePath("x")).absolutePath();
  const QString cifre = cifreProvvisorio(), altre = cifreProvvisorio();
  ASSERT_TRUE(conservaProvvisori(cartella, cifre));
  ASSERT_TRUE(conservaProvvisori(cartella, altre));
  const QString xml = "SepaBPM1-20261214-093000.xml", tenuto = xml + ".~brivanto." + cifre;
  const QString marchio = "documenti da completare.~brivanto." + cifre;
  const QString lasciato = c.uccidi("testo", "SepaBPM1-20261214-093000.HTML");
  ASSERT_FALSE(lasciato.isEmpty());
  ASSERT_TRUE(c.crea(tenuto));
  for (const QString& nome : c.nomi()) ASSERT_TRUE(c.invecchia(nome, 20)) << nome.toStdString();

  { FileInSostituzione dopo(c.filePath("SepaBCC-20261214-095000.xml")); }
  QStringList attesi{marchio, tenuto};
  attesi.sort();
  EXPECT_EQ(c.nomi(), attesi) << "the kept temporary and its mark stay; the others go, and so does a mark alone";
  FileTesto altro;
  const Esito<bool> preso = altro.apriNuovo(c.filePath(xml));
  ASSERT_TRUE(preso);
  EXPECT_FALSE(*preso) << "a kept temporary holds its name";
  EXPECT_EQ(provvisoriDi(c.filePath(xml)), QStringList{c.filePath(tenuto)});

  rimuoviProvvisoriLasciati(c.filePath(xml), cifre);
  liberaProvvisori(cartella, cifre);
  EXPECT_EQ(c.nomi(), QStringList());
  EXPECT_EQ(provvisoriDi(c.filePath("assente/" + xml)), std::nullopt);
}

// Marks whose writer no longer keeps their temporaries (their folder went
// away before it could take them) go with what they kept, once as old as
// the sweep wants; a mark still kept, or a young one, stays with its
// temporaries, and of a young one the writer is not even asked.
TEST(FileInSostituzione, IMarchiCheNessunoTienePiuSiTolgonoConIProvvisori) {
  CartellaDiScrittori c;
  const QString cartella = QFileInfo(c.filePath("x")).absolutePath();
  const QString tenute = cifreProvvisorio(), lasciate = cifreProvvisorio(), giovani = cifreProvvisorio();
  QStringList attesi;
  for (const QString& cifre : {tenute, lasciate, giovani}) {
    ASSERT_TRUE(conservaProvvisori(cartella, cifre));
    const QString marchio = "documenti da completare.~brivanto." + cifre;
    const QString provvisorio = "SepaBPM1-20261214-093000.xml.~brivanto." + cifre;
    ASSERT_TRUE(c.crea(provvisorio));
    for (const QString& nome : {marchio, provvisorio})
      if (cifre != giovani) ASSERT_TRUE(c.invecchia(nome, 20));
    if (cifre != lasciate) attesi << marchio << provvisorio;
  }
  QStringList chieste;
  rimuoviConservatiLasciati(cartella, [&](const QString& cifre) {
    chieste << cifre;
    return cifre == tenute;
  });
  attesi.sort();
  EXPECT_EQ(c.nomi(), attesi);
  chieste.sort();
  QStringList vecchie{tenute, lasciate};
  vecchie.sort();
  EXPECT_EQ(chieste, vecchie);
}

// A mark no writer keeps any more and its temporary, five minutes old by the
// folder's clock: a computer whose clock runs eleven minutes ahead of the
// folder's leaves them, as it leaves every temporary that young (another
// computer may be at work on them); twenty minutes old, they go.
TEST(FileInSostituzione, IMarchiLasciatiSiGiudicanoConLOrologioDellaCartella) {
  CartellaDiScrittori c;
  const QString cartella = QFileInfo(c.filePath("x")).absolutePath();
  const QString cifre = cifreProvvisorio();
  ASSERT_TRUE(conservaProvvisori(cartella, cifre));
  const QStringList lasciati{"SepaBPM1-20261214-093000.xml.~brivanto." + cifre,
                             "documenti da completare.~brivanto." + cifre};
  ASSERT_TRUE(c.crea(lasciati.first()));
  const auto pulizia = [&cartella] {
    QProcess avanti;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("LD_PRELOAD", OROLOGIO_AVANTI);
    ambiente.insert("OROLOGIO_AVANTI", QString::number(11 * 60));
    avanti.setProcessEnvironment(ambiente);
    avanti.start(SCRITTORE_INTERROTTO, {"marchi", cartella});
    return avanti.waitForFinished(30000) ? QString::fromUtf8(avanti.readAllStandardOutput().trimmed()) : QString();
  };
  for (const QString& nome : lasciati) ASSERT_TRUE(c.invecchia(nome, 5));
  EXPECT_EQ(pulizia(), "fatto");
  EXPECT_EQ(c.nomi(), lasciati);
  for (const QString& nome : lasciati) ASSERT_TRUE(c.invecchia(nome, 20));
  EXPECT_EQ(pulizia(), "fatto");
  EXPECT_EQ(c.nomi(), QStringList());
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
