// The real program in a child process, as a user starts it: how it ends
// when it cannot start, when its database is damaged, when the system asks
// it to end.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QAbstractProxyModel>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QProcess>
#include <QSettings>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTreeView>
#include <gtest/gtest.h>
#include <unistd.h>

#include "avvio.h"
#include "contesto_di_prova.h"
#include "finestra_file.h"
#include "finestra_registrata.h"
#include "privacy.h"
#include "programma.h"
#include "registri.h"

using namespace brivanto;

namespace {

struct Uscita {
  int codice = -1;
  QString uscita;
  QString errore;
};

QProcessEnvironment ambiente(const QString& cartella) {
  QProcessEnvironment a = QProcessEnvironment::systemEnvironment();
  a.remove("BRIVANTO_DB");
  a.insert("BRIVANTO_DIR", cartella);
  a.insert("QT_QPA_PLATFORM", "offscreen");
  return a;
}

// With `unite`, the error output and the messages come in one stream, in
// the order the program wrote them.
Uscita esegui(const QProcessEnvironment& a, const QStringList& prima = {}, bool unite = false) {
  QProcess p;
  p.setProcessEnvironment(a);
  if (unite) p.setProcessChannelMode(QProcess::MergedChannels);
  if (prima.isEmpty())
    p.start(BRIVANTO_DI_PROVA, {});
  else
    p.start(prima.first(), prima.mid(1) + QStringList{BRIVANTO_DI_PROVA});
  if (!p.waitForFinished(60000)) {
    p.kill();
    p.waitForFinished();
    return {};
  }
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
          QString::fromUtf8(p.readAllStandardError())};
}

// A data folder with its database made and closed by a first run, whose
// user accepted the privacy declarations.
void primoAvvio(test::CartellaDiProva& cartella) {
  test::ContestoDiProva c(cartella.path(), 1, "PC", QDateTime::currentDateTime());
  StatoFinestraPrincipale stato;
  test::FinestraRegistrata finestra;
  Avvio avvio(c.contesto(), stato, finestra);
  ASSERT_TRUE(avvio.avvia());
  ASSERT_EQ(AccettazionePrivacy(c.contesto()).accetta(true, true), EsitoAccettazione::accettata);
  avvio.chiudi();
}

QByteArray contenuto(const QString& percorso) {
  QFile f(percorso);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(Programma, IPulsantiDiQtParlanoItaliano) {
  ASSERT_TRUE(installaTraduzioniQt());
  QMessageBox box(QMessageBox::Question, "t", "t", QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove('&'), "Sì");
  EXPECT_EQ(box.button(QMessageBox::No)->text().remove('&'), "No");
}

// The program's file dialog names its columns, the types of the files and
// folders and their dates of change in Italian, whatever the system's
// locale (Qt writes the dates in the system's language, "17 Dec 2026", and
// names a folder "Folder" in every language); its size, type and date
// columns and their headings read whole, beside the name at its width.
TEST(Programma, LaFinestraDeiFileParlaItaliano) {
  ASSERT_TRUE(installaTraduzioniQt());
  QTemporaryDir cartella;
  QFile testo(cartella.filePath("nota.txt"));
  ASSERT_TRUE(testo.open(QIODevice::WriteOnly));
  testo.write(QByteArray(385560, 'x'));
  testo.close();
  ASSERT_TRUE(QDir(cartella.path()).mkdir("Ricevute 2026"));
  // Qt keeps the columns of its file dialogs (QtProject.conf, shared by
  // every Qt program of the user): here a dialog that is not the program's
  // left them narrow.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, cartella.filePath("config"));
  {
    QFileDialog altra(nullptr, "Scegli", cartella.path());
    altra.setOption(QFileDialog::DontUseNativeDialog);
    altra.show();
    for (const int colonna : {1, 2, 3}) altra.findChild<QTreeView*>("treeView")->header()->resizeSection(colonna, 20);
    altra.reject();
  }
  QFileDialog finestra(nullptr, "Scegli", cartella.path());
  preparaFinestraFile(finestra);
  finestra.show();
  auto* modello = finestra.findChild<QFileSystemModel*>();
  ASSERT_TRUE(modello);
  const auto voce = [&](const QString& nome) { return modello->index(cartella.filePath(nome)); };
  const auto mostrata = [&](const QString& nome, int colonna) {
    return finestra.proxyModel()->mapFromSource(voce(nome).siblingAtColumn(colonna)).data().toString();
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return !mostrata("nota.txt", 2).isEmpty() && !mostrata("Ricevute 2026", 2).isEmpty(); },
                              20000));
  EXPECT_EQ(modello->headerData(1, Qt::Horizontal).toString(), "Dimensione");
  EXPECT_EQ(modello->headerData(2, Qt::Horizontal).toString(), "Tipo");
  EXPECT_EQ(mostrata("nota.txt", 2), "Documento in testo semplice");
  EXPECT_EQ(mostrata("Ricevute 2026", 2), "Cartella");
  EXPECT_EQ(mostrata("nota.txt", 1), "376,52 KiB");
  const QDateTime modificato = QFileInfo(testo.fileName()).lastModified();
  EXPECT_EQ(mostrata("nota.txt", 3), modificato.toString("dd/MM/yy HH:mm"));

  auto* dettagli = finestra.findChild<QTreeView*>("treeView");
  ASSERT_TRUE(dettagli);
  const QHeaderView* testa = dettagli->header();
  const QAbstractItemView* celle = dettagli;
  // Every column within the dialog, or the dialog as wide as the screen.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return testa->length() <= dettagli->viewport()->width() ||
               finestra.frameGeometry().width() >= finestra.screen()->availableGeometry().width();
      },
      20000))
      << testa->length() << " > " << dettagli->viewport()->width();
  EXPECT_GE(testa->sectionSize(0), finestra.fontMetrics().horizontalAdvance(QString(26, 'w')) * 9 / 10) << "the name";
  for (const int colonna : {1, 2, 3}) {
    EXPECT_GE(testa->sectionSize(colonna), testa->sectionSizeHint(colonna)) << "heading " << colonna;
    EXPECT_GE(testa->sectionSize(colonna), celle->sizeHintForColumn(colonna)) << "column " << colonna;
  }
  finestra.reject();
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                     QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

TEST(Programma, UnAvvioImpossibileTerminaConUnCodiceEIlMotivo) {
  test::CartellaDiProva cartella;
  QFile file(cartella.filePath("file"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  QProcessEnvironment senzaCasa = ambiente({});
  senzaCasa.remove("BRIVANTO_DIR");
  senzaCasa.remove("HOME");
  QProcessEnvironment indirizzoSbagliato = ambiente(cartella.filePath("dati"));
  indirizzoSbagliato.insert("BRIVANTO_DB", "postgres://");
  const struct {
    const char* nome;
    QProcessEnvironment ambiente;
    QString motivo;
  } casi[] = {
      {"senza HOME", senzaCasa, "La variabile d'ambiente HOME non è impostata"},
      {"la cartella è un file", ambiente(cartella.filePath("file")),
       "Impossibile usare la cartella dei dati " + cartella.filePath("file") + ": è un file, non una cartella."},
      {"BRIVANTO_DB sbagliata", indirizzoSbagliato,
       "Variabile d'ambiente BRIVANTO_DB: L'indirizzo del database non è valido"},
  };
  for (const auto& c : casi) {
    const Uscita u = esegui(c.ambiente);
    EXPECT_EQ(u.codice, 1) << c.nome;
    EXPECT_TRUE(u.errore.contains("Brivanto: " + c.motivo)) << c.nome << ": " << u.errore.toStdString();
    EXPECT_TRUE(u.uscita.startsWith("MESSAGGIO " + c.motivo)) << c.nome << ": " << u.uscita.toStdString();
    EXPECT_FALSE(u.errore.contains("database.conf")) << c.nome;
    // The reason is written before the box waits for the user.
    const QString insieme = esegui(c.ambiente, {}, true).uscita;
    const qsizetype riga = insieme.indexOf("Brivanto: " + c.motivo), box = insieme.indexOf("MESSAGGIO " + c.motivo);
    EXPECT_GE(box, 0) << c.nome;
    EXPECT_TRUE(riga >= 0 && riga < box) << c.nome << ": " << insieme.toStdString();
  }
  // Where the folder could be written, the trace keeps the reason too.
  const QStringList tracce = QDir(cartella.filePath("dati/logs")).entryList({"DEBUG_*.log"});
  ASSERT_EQ(tracce.size(), 1);
  EXPECT_TRUE(contenuto(cartella.filePath("dati/logs/" + tracce[0])).contains("Avvio interrotto: Variabile d'ambiente BRIVANTO_DB"));
}

// A database file the program may not write is refused at once, before
// anything is read, and leaves no WAL files behind.
TEST(Programma, UnDatabaseDiSolaLetturaVieneRifiutatoSubito) {
  if (test::provaSuPostgreSQL()) GTEST_SKIP() << "un file SQLite";
  test::CartellaDiProva cartella;
  primoAvvio(cartella);
  const QString db = cartella.filePath("dbApp.db");
  ASSERT_TRUE(QFile::exists(db));
  ASSERT_FALSE(QFile::exists(db + "-wal"));
  ASSERT_TRUE(QFile::setPermissions(db, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
  // Root may write any file: the program then runs as nobody.
  QStringList come;
  if (::geteuid() == 0) {
    for (const QString& c : {cartella.path(), cartella.filePath("logs"), cartella.filePath("Bak")})
      QFile::setPermissions(c, QFileDevice::Permissions(0x7777));
    come = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  }
  const Uscita u = esegui(ambiente(cartella.path()), come);
  EXPECT_EQ(u.codice, 1) << u.uscita.toStdString() << u.errore.toStdString();
  EXPECT_TRUE(u.errore.contains("il file è di sola lettura")) << u.errore.toStdString();
  EXPECT_FALSE(QFile::exists(db + "-wal"));
  EXPECT_FALSE(QFile::exists(db + "-shm"));
}

// One damaged page in a table the start-up reads: the user is told plainly,
// with the latest backup, nothing more is written and the program stops.
TEST(Programma, UnDatabaseDanneggiatoFermaIlProgrammaSenzaScrivere) {
  if (test::provaSuPostgreSQL()) GTEST_SKIP() << "un file SQLite";
  test::CartellaDiProva cartella;
  primoAvvio(cartella);
  QFile copia(cartella.filePath("Bak/dbApp_2026-12-01.zip"));
  ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
  copia.close();
  const QString db = cartella.filePath("dbApp.db");
  qint64 pagina = 0, dimensione = 0;
  {
    test::RegistroInterazione i;
    test::AzioniRegistrate a;
    AmbienteDati lettura(i, a);
    ASSERT_TRUE(lettura.apri(db));
    QSqlQuery q(lettura.connessione());
    ASSERT_TRUE(q.exec("select rootpage from sqlite_master where name = 'setup'") && q.next());
    pagina = q.value(0).toLongLong();
    ASSERT_TRUE(q.exec("pragma page_size") && q.next());
    dimensione = q.value(0).toLongLong();
  }
  {
    QFile f(db);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek((pagina - 1) * dimensione));
    f.write(QByteArray(int(dimensione), '\x5a'));
  }
  const QByteArray prima = contenuto(db);
  const Uscita u = esegui(ambiente(cartella.path()));
  EXPECT_EQ(u.codice, 1);
  EXPECT_TRUE(u.uscita.contains("MESSAGGIO Il database " + db + " è danneggiato")) << u.uscita.toStdString();
  EXPECT_TRUE(u.uscita.contains("L'ultima copia di sicurezza è " + copia.fileName())) << u.uscita.toStdString();
  EXPECT_EQ(u.uscita.count("MESSAGGIO"), 1) << u.uscita.toStdString();
  EXPECT_TRUE(u.errore.contains("è danneggiato")) << u.errore.toStdString();
  EXPECT_EQ(contenuto(db), prima);
  const QString insieme = esegui(ambiente(cartella.path()), {}, true).uscita;
  const qsizetype riga = insieme.indexOf("Brivanto: Il database"), box = insieme.indexOf("MESSAGGIO Il database");
  EXPECT_TRUE(riga >= 0 && riga < box) << "the reason comes before the box: " << insieme.toStdString();
  EXPECT_EQ(insieme.count("Brivanto: Il database"), 1) << insieme.toStdString();
  EXPECT_EQ(QFileInfo(db + "-wal").size(), 0);
}

// SIGTERM (log-out, shutdown) ends the program through its closing steps:
// this PC leaves the online-users table.
TEST(Programma, SigtermEsegueLaChiusura) {
  test::CartellaDiProva cartella;
  primoAvvio(cartella);
  ASSERT_TRUE(QDir(cartella.filePath("logs")).removeRecursively());
  QProcess p;
  p.setProcessEnvironment(ambiente(cartella.path()));
  p.start(BRIVANTO_DI_PROVA, {});
  ASSERT_TRUE(p.waitForStarted());
  const QString tracce = cartella.filePath("logs");
  auto traccia = [&] {
    QByteArray tutto;
    for (const QString& f : QDir(tracce).entryList({"DEBUG_*.log"})) tutto += contenuto(tracce + "/" + f);
    return tutto;
  };
  for (int i = 0; i < 300 && !traccia().contains("Fine load Form MAIN"); ++i) QThread::msleep(100);
  ASSERT_TRUE(traccia().contains("Fine load Form MAIN")) << p.readAllStandardOutput().toStdString();
  test::RegistroInterazione i;
  test::AzioniRegistrate a;
  AmbienteDati db(i, a);
  ASSERT_TRUE(db.apri(cartella.configurazione()));
  EXPECT_EQ(test::elenco(db.connessione(), "select count(*) from utentiOnline"), "1");
  p.terminate();
  ASSERT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p.exitCode(), 0);
  EXPECT_EQ(test::elenco(db.connessione(), "select count(*) from utentiOnline"), "0");
  EXPECT_TRUE(traccia().contains("*** CHIUSURA APPLICAZIONE ***"));
}

// With login required the program starts into the login form; cancelling
// it ends the program at once, without an error and without this PC
// registered.
TEST(Programma, ConLoginRichiestoSiApreIlLoginEAnnullaTermina) {
  test::CartellaDiProva cartella;
  primoAvvio(cartella);
  {
    test::RegistroInterazione i;
    test::AzioniRegistrate a;
    AmbienteDati db(i, a);
    ASSERT_TRUE(db.apri(cartella.configurazione()));
    QSqlQuery q(db.connessione());
    ASSERT_TRUE(q.exec("insert into setup (chiave, valore) values ('OPZ_LOGIN', '" + marcatoreLoginAttivo + "')"));
    ASSERT_TRUE(q.exec("insert into utenti (utente, pwd, funzioni, deleted) values ('mario', '', '', 0)"));
  }
  ASSERT_TRUE(QDir(cartella.filePath("logs")).removeRecursively());
  const Uscita u = esegui(ambiente(cartella.path()));
  EXPECT_EQ(u.codice, 0) << u.errore.toStdString();
  EXPECT_EQ(u.uscita.trimmed(), "FINESTRA Login Brivanto");
  QByteArray traccia;
  for (const QString& f : QDir(cartella.filePath("logs")).entryList({"DEBUG_*.log"}))
    traccia += contenuto(cartella.filePath("logs/" + f));
  EXPECT_TRUE(traccia.contains("Richiesta login di accesso"));
  EXPECT_TRUE(traccia.contains("Accesso annullato"));
  EXPECT_FALSE(traccia.contains("Fine load Form MAIN"));
  test::RegistroInterazione i;
  test::AzioniRegistrate a;
  AmbienteDati db(i, a);
  ASSERT_TRUE(db.apri(cartella.configurazione()));
  EXPECT_EQ(test::elenco(db.connessione(), "select count(*) from utentiOnline"), "0");
}
