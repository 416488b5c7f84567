// A whole update against an update server on 127.0.0.1: what is installed,
// what is refused with nothing changed, and what is undone.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <zip.h>

#include "ambiente_dati.h"
#include "archivio_zip_libzip.h"
#include "blocco_aggiornamento.h"
#include "blocco_file.h"
#include "cartella_dati.h"
#include "cartella_sola_lettura.h"
#include "cliente_http_curl.h"
#include "dialetto.h"
#include "impianto_prova.h"

namespace brivanto::test {
namespace {

const QString cartellaRilascio = QStringLiteral("/LiveUpdate/brivanto/linux/");

QString testi(const QList<RegistroInterazione::Voce>& voci) {
  QStringList t;
  for (const auto& v : voci) t << v.testo;
  return t.join(u'\n');
}

// Nothing of the installation changed and nothing of it is left to undo.
// The program that ended for the run is started again, unless another copy
// still holds the installation or the run never began.
void nienteCambiato(const ImpiantoProva& p, bool riparte = true) {
  EXPECT_EQ(fileInstallati(p.cartellaProgramma()), installazioneVecchia());
  EXPECT_FALSE(QFile::exists(p.cartellaProgramma() + QStringLiteral("/LIVEbak/giornale.txt")));
  if (riparte)
    EXPECT_EQ(p.programmiAvviati, QStringList{p.cartellaProgramma() + u'/' + fileProgramma});
  else
    EXPECT_TRUE(p.programmiAvviati.isEmpty());
}

TEST(LiveUpdate, LoScriptDelRilascioPortaIlDatabaseAllaNuovaVersione) {
  ImpiantoProva p;
  p.conScript();
  ASSERT_EQ(p.esegui(), 0) << testi(p.interazione.voci).toStdString() << p.testoLog().toStdString();
  const StatoDatabase s = p.statoDatabase();
  EXPECT_EQ(s.versione, QStringLiteral("9.00.000"));
  EXPECT_TRUE(s.tabelle.contains(QStringLiteral("provarilascio")));
  EXPECT_EQ(s.integrita, QStringLiteral("ok"));
  const QString log = p.testoLog();
  for (const char* riga : {"Struttura del database allineata", "Script di aggiornamento dalla versione 3.00.000",
                           "Script di aggiornamento eseguito", "ARC aggiornato", "Database aggiornato"})
    EXPECT_TRUE(log.contains(QLatin1String(riga))) << riga;
  EXPECT_EQ(log.contains(QStringLiteral("Database compattato")), !provaSuPostgreSQL()) << log.toStdString();
  EXPECT_FALSE(QFile::exists(QDir(p.dati.path()).filePath(QStringLiteral("tmpKVB3.tmp"))));
  EXPECT_TRUE(QDir(p.cartellaProgramma() + QStringLiteral("/TEMP")).isEmpty());
}

// The third statement of the script fails: nothing of the database step
// stays (on SQLite not one byte of the file changes), nor of the program.
TEST(LiveUpdate, UnoScriptCheFallisceLasciaIlDatabaseComEra) {
  ImpiantoProva p;
  p.conScript(true);
  const QByteArray prima = p.fileDatabase();
  const StatoDatabase statoPrima = p.statoDatabase();
  p.interazione.risposte = {true};
  EXPECT_EQ(p.esegui(), 1);
  nienteCambiato(p);
  const StatoDatabase s = p.statoDatabase();
  EXPECT_EQ(s.versione, QStringLiteral("3.00.000"));
  EXPECT_EQ(s.tabelle, statoPrima.tabelle);
  if (!provaSuPostgreSQL()) {
    EXPECT_TRUE(p.fileDatabase() == prima) << "il file del database è cambiato";
  }
  EXPECT_TRUE(testi(p.interazione.voci).contains(QStringLiteral("updACCESS.txt, riga"))) << testi(p.interazione.voci).toStdString();
  const QString log = p.testoLog();
  EXPECT_TRUE(log.contains(QStringLiteral("*** Script di aggiornamento del database non riuscito: updACCESS.txt, riga")))
      << log.toStdString();
  EXPECT_FALSE(log.contains(QStringLiteral("ARC aggiornato")));
}

// A data folder without its database file: nothing to back up nor to
// align; the program makes it at its first start.
TEST(LiveUpdate, SenzaDatabaseSiAggiornaSoloIlProgramma) {
  if (provaSuPostgreSQL()) GTEST_SKIP() << "solo su SQLite";
  ImpiantoProva p;
  ASSERT_TRUE(QFile::remove(QDir(p.dati.path()).filePath(QStringLiteral("dbApp.db"))));
  ASSERT_EQ(p.esegui(), 0) << p.testoLog().toStdString();
  EXPECT_EQ(fileInstallati(p.cartellaProgramma()), installazioneNuova(p.rilascio));
  EXPECT_TRUE(p.testoLog().contains(QStringLiteral("*** ARC -> nessun database da aggiornare")));
  EXPECT_FALSE(QFile::exists(QDir(p.dati.path()).filePath(QStringLiteral("dbApp.db"))));
}

TEST(LiveUpdate, InstallaIlRilascioFirmatoERiavviaIlProgramma) {
  ImpiantoProva p;
  ASSERT_EQ(p.esegui(), 0) << testi(p.interazione.voci).toStdString() << p.testoLog().toStdString();

  EXPECT_EQ(fileInstallati(p.cartellaProgramma()), installazioneNuova(p.rilascio));
  EXPECT_TRUE(QFileInfo(p.cartellaProgramma() + u'/' + fileProgramma).isExecutable());
  EXPECT_FALSE(QFileInfo(p.cartellaProgramma() + QStringLiteral("/TIPOFDAY.TXT")).isExecutable());
  EXPECT_EQ(p.programmiAvviati, QStringList{p.cartellaProgramma() + u'/' + fileProgramma});
  ASSERT_FALSE(p.interazione.voci.isEmpty());
  EXPECT_EQ(p.interazione.voci.last().testo, QStringLiteral("Aggiornamento BRIVANTO eseguito"));
  EXPECT_EQ(p.interazione.voci.last().titolo, QStringLiteral("Live update"));

  // The run's backups: the files it replaced, the database read back
  // whole, and the journal of what it did.
  const QDir backup(p.cartellaProgramma() + QStringLiteral("/LIVEbak/20200305_101502"));
  EXPECT_EQ(fileInstallati(backup.path()).value(fileProgramma), "vecchio programma");
  EXPECT_EQ(fileInstallati(backup.path()).value(QStringLiteral("TIPOFDAY.TXT")), "vecchi suggerimenti");
  EXPECT_TRUE(backup.exists(QStringLiteral("giornale.txt")));
  const QStringList copie = backup.entryList({QStringLiteral("*.zip")});
  ASSERT_EQ(copie.size(), 1);
  EXPECT_TRUE(ArchivioZipLibzip().verifica(backup.filePath(copie.first())));
  // It holds the whole database: its owner's alone, in a program folder
  // others may read.
  EXPECT_EQ(QFile::permissions(backup.filePath(copie.first())),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
  EXPECT_FALSE(QFile::exists(p.cartellaProgramma() + QStringLiteral("/LIVEbak/giornale.txt")));
  EXPECT_TRUE(QDir(p.cartellaProgramma() + QStringLiteral("/TEMP")).isEmpty());

  const QString log = p.testoLog();
  for (const char* riga : {"[START]", "Creata copia di backup",
                           "ARC.ZIP decompattato", "Struttura del database allineata", "ARC aggiornato",
                           "EXE.ZIP decompattato", "Installato brivanto", "EXE aggiornato",
                           "*** OCX.ZIP -> ESCLUSO: non previsto su Linux", "Files temporanei eliminati",
                           "Database aggiornato", "Restart applicazione", "[STOP]"})
    EXPECT_TRUE(log.contains(QLatin1String(riga))) << riga;
  EXPECT_TRUE(log.startsWith(QStringLiteral("05 03 2020 - 10:15:02  [START]\r\n")));
  EXPECT_TRUE(log.endsWith(QStringLiteral("  [STOP]\r\n05 03 2020 - 10:15:02  \r\n05 03 2020 - 10:15:02  \r\n")));

  EXPECT_EQ(p.finestra.passi.last(), QStringLiteral("LblUPD: [ v ] Aggiornamento files"));
  for (const char* passo : {"labServer: [ v ] Server: SERVER-K", "LblINF: [ v ] Lettura informazioni",
                            "LblDLD: [ x ] Download OCX (3/3)", "LblDLD: [ v ] Download files",
                            "LblUPD: [ . ] Aggiornamento EXE (2/3)", "LblUPD: [ x ] Aggiornamento OCX (3/3)"})
    EXPECT_TRUE(p.finestra.passi.contains(QLatin1String(passo))) << passo;
  EXPECT_EQ(p.finestra.didascalie.last(), QStringLiteral("LiveUpdate BRIVANTO [V.3.00.000]"));
}

// The program the release puts in place, under the name the build gives
// it, is started for real once the update is over (here a script that
// leaves a mark in the data folder).
TEST(LiveUpdate, IlProgrammaInstallatoRiparteDavvero) {
  ImpiantoProva p;
  const QString segno = QDir(p.dati.path()).filePath(QStringLiteral("avviato"));
  p.rilascio.programmi.first().dati = "#!/bin/sh\necho avviato > '" + QFile::encodeName(segno) + "'\nexit 0\n# " +
                                      casuali(1'400'000, 1).toBase64() + '\n';
  p.pubblica();
  p.avvioReale = true;
  ASSERT_EQ(p.esegui(), 0) << testi(p.interazione.voci).toStdString() << p.testoLog().toStdString();
  for (int i = 0; i < 100 && !QFile::exists(segno); ++i) QThread::msleep(100);
  EXPECT_TRUE(QFile::exists(segno)) << "il programma installato non è partito";
  EXPECT_TRUE(p.testoLog().contains(QStringLiteral("  Restart applicazione\r\n")));
}

// A program that does not start is not logged as restarted: the log keeps
// why, and the user is told to start it by hand. (The old installation's
// program is no executable here; nothing newer is published.)
TEST(LiveUpdate, UnProgrammaCheNonParteNonRisultaRiavviato) {
  ImpiantoProva p;
  p.rilascio.versione = QStringLiteral("3.00.000");
  p.pubblica();
  p.avvioReale = true;
  EXPECT_EQ(p.esegui(), 0);
  const QString log = p.testoLog();
  EXPECT_FALSE(log.contains(QStringLiteral("  Restart applicazione\r\n"))) << log.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("*** Restart applicazione non riuscito: il file ")));
  EXPECT_TRUE(log.contains(QStringLiteral("non è un programma eseguibile"))) << log.toStdString();
  ASSERT_FALSE(p.interazione.voci.isEmpty());
  EXPECT_TRUE(p.interazione.voci.last().testo.startsWith(QStringLiteral("Brivanto non è stato riavviato: il file ")))
      << p.interazione.voci.last().testo.toStdString();
}

// What a release can be wrong in. Each is refused before anything of the
// installation changes.
struct Rifiuto {
  const char* nome;
  std::function<void(ImpiantoProva&)> prepara;
  const char* motivo;  // in the log
};

void ripubblicaConProgrammi(ImpiantoProva& p, const QList<VoceProva>& voci) {
  p.rilascio.programmi += voci;
  p.pubblica();
}

const Rifiuto rifiuti[] = {
    {"pacchetto alterato",
     [](ImpiantoProva& p) {
       QByteArray& exe = p.server.file[cartellaRilascio + QStringLiteral("EXE.ZIP")];
       exe[exe.size() / 2] = char(exe[exe.size() / 2] ^ 1);
     },
     "non corrisponde all'impronta del manifesto"},
    {"pacchetto più lungo del manifesto",
     [](ImpiantoProva& p) { p.server.file[cartellaRilascio + QStringLiteral("EXE.ZIP")] += "x"; },
     "supera la dimensione attesa"},
    {"firma di un altro manifesto",
     [](ImpiantoProva& p) {
       p.server.file[cartellaRilascio + QStringLiteral("manifest.txt.minisig")] = firmaProva("prodotto altro\n");
     },
     "il manifesto non è quello firmato"},
    {"firma minisign alterata",
     [](ImpiantoProva& p) {
       QByteArray& firma = p.server.file[cartellaRilascio + QStringLiteral("manifest.txt.minisig")];
       firma.replace("trusted comment: ", "trusted comment: x");
     },
     "il commento della firma è stato alterato"},
    {"manifesto senza firma",
     [](ImpiantoProva& p) { p.server.file.remove(cartellaRilascio + QStringLiteral("manifest.txt.minisig")); },
     "Impossibile scaricare manifest.txt.minisig"},
    {"manifesto di un altro prodotto",
     [](ImpiantoProva& p) {
       p.rilascio.prodotto = QStringLiteral("brivanto/windows");
       p.pubblica();
     },
     "è di un altro prodotto"},
    {"versione diversa da quella annunciata",
     [](ImpiantoProva& p) {
       p.pubblica();
       p.server.file[cartellaRilascio + QStringLiteral("lastver.txt")] = "9.01.000";
     },
     "ma il server annuncia la 9.01.000"},
    {"voce che esce dalla cartella",
     [](ImpiantoProva& p) { ripubblicaConProgrammi(p, {{QStringLiteral("../x"), "fuori"}}); },
     "esce dalla cartella del pacchetto"},
    {"percorso assoluto",
     [](ImpiantoProva& p) { ripubblicaConProgrammi(p, {{QStringLiteral("/tmp/x"), "fuori"}}); },
     "ha un percorso assoluto"},
    {"collegamento simbolico",
     [](ImpiantoProva& p) {
       ripubblicaConProgrammi(p, {{QStringLiteral("modello.pdf"), "/etc/passwd", true}});
     },
     "è un collegamento simbolico"},
    {"nome ripetuto",
     [](ImpiantoProva& p) { ripubblicaConProgrammi(p, {{QStringLiteral("bin/") + fileProgramma, "doppio"}}); },
     "compare due volte"},
    {"file non elencato nel manifesto",
     [](ImpiantoProva& p) {
       const QByteArray m = p.rilascio.manifesto(p.server.file[cartellaRilascio + QStringLiteral("ARC.ZIP")],
                                                 p.server.file[cartellaRilascio + QStringLiteral("EXE.ZIP")],
                                                 {fileProgramma, fileAggiornatore, QStringLiteral("TIPOFDAY.TXT")});
       p.server.file[cartellaRilascio + QStringLiteral("manifest.txt")] = m;
       p.server.file[cartellaRilascio + QStringLiteral("manifest.txt.minisig")] = firmaProva(m);
     },
     "\"cu2020.dat\" non è elencato nel manifesto"},
    {"pacchetto senza il programma",
     [](ImpiantoProva& p) {
       p.rilascio.programmi.first().nome = QStringLiteral("Brivanto.exe");
       p.pubblica();
     },
     "non contiene il programma brivanto"},
    {"download interrotto a metà",
     [](ImpiantoProva& p) { p.server.troncati << cartellaRilascio + QStringLiteral("EXE.ZIP"); },
     "Download di EXE.ZIP non riuscito"},
};

TEST(LiveUpdate, UnRilascioSbagliatoERifiutatoSenzaCambiareNulla) {
  for (const Rifiuto& r : rifiuti) {
    SCOPED_TRACE(r.nome);
    ImpiantoProva p;
    r.prepara(p);
    EXPECT_EQ(p.esegui(), 1);
    nienteCambiato(p);
    EXPECT_TRUE(p.testoLog().contains(QString::fromUtf8(r.motivo))) << p.testoLog().toStdString();
    EXPECT_TRUE(QDir(p.cartellaProgramma() + QStringLiteral("/TEMP")).isEmpty());
  }
}

TEST(LiveUpdate, UnaZipCifrataERifiutata) {
  if (!zip_encryption_method_supported(ZIP_EM_AES_256, 1)) GTEST_SKIP() << "libzip senza cifratura";
  ImpiantoProva p;
  ripubblicaConProgrammi(p, {{QStringLiteral("modello.pdf"), "segreto", false, true}});
  EXPECT_EQ(p.esegui(), 1);
  nienteCambiato(p);
  EXPECT_TRUE(p.testoLog().contains(QStringLiteral("è cifrata"))) << p.testoLog().toStdString();
}

TEST(LiveUpdate, UnaVersioneNonPiuRecenteNonSiInstalla) {
  for (const char* versione : {"2.99.000", "3.00.000"}) {
    ImpiantoProva p;
    p.rilascio.versione = QLatin1String(versione);
    p.pubblica();
    EXPECT_EQ(p.esegui(), 0);
    nienteCambiato(p);
    EXPECT_TRUE(testi(p.interazione.voci).contains(QStringLiteral("Brivanto è già aggiornato"))) << versione;
    EXPECT_FALSE(p.server.richieste.contains(cartellaRilascio + QStringLiteral("EXE.ZIP")));
  }
}

TEST(LiveUpdate, UnBrivantoInFunzioneTieneFuoriLAggiornamento) {
  ImpiantoProva p;
  BloccoFile brivanto(QDir(p.dati.path()).filePath(nomeFileBlocco));
  ASSERT_TRUE(*brivanto.prendi(BloccoFile::Modo::condiviso));
  EXPECT_EQ(p.esegui(), 1);
  nienteCambiato(p, false);
  EXPECT_EQ(p.interazione.voci.last().testo, QStringLiteral("Prima di effettuare l'aggiornamento chiudere l'applicazione."));
  // A second after the information and the download steps, then five for
  // the program that started the update to end.
  EXPECT_EQ(p.finestra.secondiPausa, 2 + 5);
  // The packages came while the program ran; the install waits for it.
  EXPECT_TRUE(p.server.richieste.contains(cartellaRilascio + QStringLiteral("EXE.ZIP")));
  EXPECT_TRUE(QDir(p.cartellaProgramma() + QStringLiteral("/TEMP")).isEmpty());
  // Once it has ended, the update runs.
  brivanto.rilascia();
  EXPECT_EQ(p.esegui(), 0) << p.testoLog().toStdString();
}

TEST(LiveUpdate, UnAltroPCCollegatoAlServerTieneFuoriLAggiornamento) {
  if (!provaSuPostgreSQL()) GTEST_SKIP() << "solo su PostgreSQL";
  ImpiantoProva p;
  AmbienteDati altro(p.interazione, p.azioni);
  ASSERT_TRUE(altro.apri(p.dati.configurazione()));
  QSqlQuery q(altro.connessione());
  ASSERT_TRUE(q.exec("insert into utentiOnline (user_hd, nomePC, idUtente, data_ora) "
                     "values (77, 'SEGRETERIA', 1, '2020-03-05 09:00:00')"));
  EXPECT_EQ(p.esegui(), 1);
  nienteCambiato(p, false);
  EXPECT_TRUE(p.interazione.voci.last().testo.contains(QStringLiteral("SEGRETERIA")));

  // With the PC gone from the table, its running program still holds the
  // server's lock.
  ASSERT_TRUE(q.exec("delete from utentiOnline"));
  ASSERT_TRUE(*bloccoServer(altro, false));
  EXPECT_EQ(p.esegui(), 1);
  nienteCambiato(p, false);
  altro.chiudi();
  EXPECT_EQ(p.esegui(), 0);
}

// The server choice: the announcement and the download probe, in order.
TEST(LiveUpdate, IlServerSceltoEIlPrimoCheRispondeConLaProvaGiusta) {
  ImpiantoProva p;
  p.configuraServer({QStringLiteral("/LiveUpdate/"), QStringLiteral("/altro/"), QStringLiteral("/_LiveUpdate/")});
  p.server.file[cartellaRilascio + QStringLiteral("testFTP-EXE.zip")] = casuali(1'000'000, 4);
  p.rilascio.pubblica(p.server, QStringLiteral("/altro/"));
  p.server.file[QStringLiteral("/altro/brivanto/linux/lastver.txt")] = "<b>HTTP Error 404</b> 9.00.000";
  p.rilascio.pubblica(p.server, QStringLiteral("/_LiveUpdate/"));
  ASSERT_EQ(p.esegui(), 0) << p.testoLog().toStdString();
  const QStringList attesi = {QStringLiteral("labServer: [   ] Server: SERVER-K"),
                              QStringLiteral("labServer: [   ] Server: SERVER-P"),
                              QStringLiteral("labServer: [   ] Server: SERVER-R"),
                              QStringLiteral("labServer: [ v ] Server: SERVER-R")};
  QStringList server;
  for (const QString& passo : p.finestra.passi)
    if (passo.startsWith(QLatin1String("labServer: ")) && passo.contains(QLatin1String("SERVER-"))) server << passo;
  EXPECT_EQ(server, attesi);
  EXPECT_TRUE(p.server.richieste.contains(QStringLiteral("/_LiveUpdate/brivanto/linux/EXE.ZIP")));
}

// Over HTTPS the server's certificate must be one the system trusts.
TEST(LiveUpdate, SuHTTPSIlCertificatoDelServerEVerificato) {
  ImpiantoProva p(true);
  EXPECT_EQ(p.esegui(), 1);
  nienteCambiato(p);
  EXPECT_TRUE(p.testoLog().contains(QStringLiteral("*** SERVER-K: "))) << p.testoLog().toStdString();
  EXPECT_EQ(p.interazione.voci.last().titolo, QStringLiteral("Attenzione!"));

  // A new run, without the connections of the last, trusting the server's
  // certificate.
  p.http = std::make_unique<ClienteHttpCurl>(10, p.server.certificato());
  EXPECT_EQ(p.esegui(), 0) << p.testoLog().toStdString();
  EXPECT_EQ(fileInstallati(p.cartellaProgramma()), installazioneNuova(p.rilascio));
}

TEST(LiveUpdate, SenzaServerLUtenteSaCheCosaVerificare) {
  ImpiantoProva p;
  p.configuraServer({{}, {}, {}});
  EXPECT_EQ(p.esegui(), 1);
  nienteCambiato(p);
  EXPECT_EQ(p.finestra.segnali, 1);
  EXPECT_EQ(p.interazione.voci.last().titolo, QStringLiteral("Attenzione!"));
  EXPECT_TRUE(p.interazione.voci.last().testo.startsWith(
      QStringLiteral("Non è stato possibile collegarsi a nessuno dei nostri server per effettuare l'aggiornamento.")));
  EXPECT_TRUE(p.testoLog().startsWith(QStringLiteral("05 03 2020 - 10:15:02  [START]")));
}

TEST(LiveUpdate, UnPacchettoCortoSiChiedeConIlNomeMinuscolo) {
  ImpiantoProva p;
  const QByteArray arc = p.server.file.take(cartellaRilascio + QStringLiteral("ARC.ZIP"));
  p.server.file[cartellaRilascio + QStringLiteral("arc.zip")] = arc;
  p.server.file[cartellaRilascio + QStringLiteral("ARC.ZIP")] = casuali(499'999, 5);
  const QByteArray exe = p.server.file.take(cartellaRilascio + QStringLiteral("EXE.ZIP"));
  p.server.file[cartellaRilascio + QStringLiteral("exe.zip")] = exe;
  ASSERT_EQ(p.esegui(), 0) << p.testoLog().toStdString();
  const qsizetype grande = p.server.richieste.indexOf(cartellaRilascio + QStringLiteral("ARC.ZIP"));
  EXPECT_EQ(p.server.richieste.value(grande + 1), cartellaRilascio + QStringLiteral("arc.zip"));
  EXPECT_EQ(fileInstallati(p.cartellaProgramma()), installazioneNuova(p.rilascio));
}

TEST(LiveUpdate, UnPacchettoTroppoCortoFermaLAggiornamento) {
  ImpiantoProva p;
  p.server.file[cartellaRilascio + QStringLiteral("ARC.ZIP")] = casuali(499'999, 5);
  EXPECT_EQ(p.esegui(), 1);
  nienteCambiato(p);
  EXPECT_TRUE(p.interazione.voci.last().testo.startsWith(
      QStringLiteral("Non è stato possibile scaricare il file ARC.ZIP (Dimensione 0,50 Mbyte).")));
}

TEST(LiveUpdate, SenzaMessaggioFinaleIlProgrammaNonRiparte) {
  ImpiantoProva p;
  ASSERT_EQ(p.esegui(QStringLiteral("AUTO /nomsg")), 0);
  EXPECT_TRUE(p.programmiAvviati.isEmpty());
  EXPECT_TRUE(p.interazione.voci.isEmpty()) << "il riquadro di AUTO vale solo per AUTO da solo";
  EXPECT_TRUE(p.testoLog().endsWith(
      QStringLiteral("  *** Messaggio fine aggiornamento -> ESCLUSO DA RIGA DI COMANDO /NOMSG\r\n"
                     "05 03 2020 - 10:15:02  [STOP]\r\n05 03 2020 - 10:15:02  \r\n05 03 2020 - 10:15:02  \r\n")));
  EXPECT_EQ(fileInstallati(p.cartellaProgramma()), installazioneNuova(p.rilascio));
}

TEST(LiveUpdate, LaCartellaLogsMancanteNonCostaIFileDelProgramma) {
  ImpiantoProva p;
  for (const char* nome : {"vecchio.log", "lavoro.tmp"}) {
    QFile f(QDir(p.cartellaProgramma()).filePath(QLatin1String(nome)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  ASSERT_FALSE(QDir(p.dati.path()).exists(QStringLiteral("logs")));
  ASSERT_EQ(p.esegui(), 0);
  EXPECT_TRUE(QFile::exists(QDir(p.cartellaProgramma()).filePath(QStringLiteral("vecchio.log"))));
  EXPECT_TRUE(QFile::exists(QDir(p.cartellaProgramma()).filePath(QStringLiteral("lavoro.tmp"))));
  EXPECT_TRUE(p.testoLog().contains(QStringLiteral("[START]")));
}

TEST(LiveUpdate, UnaCartellaDelProgrammaNonScrivibileNonSiAggiorna) {
  ImpiantoProva p;
  {
    CartellaSolaLettura sola(p.cartellaProgramma());
    EXPECT_EQ(p.esegui(), -1);
  }
  nienteCambiato(p, false);
  EXPECT_TRUE(p.interazione.voci.last().testo.startsWith(
      QStringLiteral("Brivanto non può essere aggiornato da questo utente: nella cartella del programma")));
  EXPECT_TRUE(p.server.richieste.isEmpty());
}

// A zip adapter whose archives cannot be written: the backup fails.
class ZipSenzaScrittura final : public ArchivioZip {
 public:
  EsitoSemplice crea(FileInSostituzione&, const QString&, const QString&) override {
    return EsitoSemplice::fallito(QStringLiteral("disco pieno"));
  }
  Esito<QList<VoceZip>> verifica(const QString& a) override { return vero_.verifica(a); }
  Esito<QList<VoceArchivio>> elenca(const QString& a) override { return vero_.elenca(a); }
  EsitoSemplice estrai(const QString& a, const QString& v, const QString& d) override { return vero_.estrai(a, v, d); }

 private:
  ArchivioZipLibzip vero_;
};

TEST(LiveUpdate, SenzaCopiaDelDatabaseNonSiCambiaNulla) {
  ImpiantoProva p;
  p.zip = std::make_unique<ZipSenzaScrittura>();
  EXPECT_EQ(p.esegui(), 1);
  nienteCambiato(p);
  EXPECT_TRUE(p.testoLog().contains(QStringLiteral("Non è stato possibile fare la copia di sicurezza del database")));
}

// A server that sends a byte every 100 ms never trips the time-out of a
// silent connection: the package's deadline, from its size in the manifest,
// ends the download. All the while Brivanto can start: the lock is not
// taken until everything is downloaded.
TEST(LiveUpdate, UnDownloadCheNonFiniscePiuScadeSenzaTenereFuoriBrivanto) {
  ImpiantoProva p;
  p.scadenzaMinima = 1;
  p.byteAlSecondo = 1'000'000'000;  // the deadline: 2 s
  p.server.lenti << cartellaRilascio + QStringLiteral("EXE.ZIP");
  std::optional<bool> bloccoLibero;
  p.server.inizioLento = [&](const QString&) {
    BloccoFile brivanto(QDir(p.dati.path()).filePath(nomeFileBlocco));
    const Esito<bool> preso = brivanto.prendi(BloccoFile::Modo::condiviso);
    bloccoLibero = preso && *preso;
  };
  p.interazione.risposte = {true};
  EXPECT_EQ(p.esegui(), 1);
  nienteCambiato(p);
  EXPECT_EQ(bloccoLibero, std::optional<bool>(true));
  const QString log = p.testoLog();
  EXPECT_TRUE(log.contains(QStringLiteral("Download di EXE.ZIP non riuscito: il download non si è concluso entro 2 secondi")))
      << log.toStdString();
  EXPECT_FALSE(log.contains(QStringLiteral("Creata copia di backup")));
  EXPECT_EQ(QDir(p.cartellaProgramma() + QStringLiteral("/LIVEbak")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
            QStringList{});
  // The lock is free when the run is over.
  BloccoFile dopo(QDir(p.dati.path()).filePath(nomeFileBlocco));
  EXPECT_TRUE(*dopo.prendi(BloccoFile::Modo::esclusivo));
}

// A server that trickles its download probe is given up within the time
// of a short download, not of the probe's largest allowance.
TEST(LiveUpdate, UnaProvaDiDownloadCheNonFiniscePiuScadePresto) {
  ImpiantoProva p;
  p.configuraServer({QStringLiteral("/LiveUpdate/"), {}, {}});
  p.scadenzaMinima = 1;
  p.byteAlSecondo = 2'000'000;  // the deadline: 3 s
  p.server.lenti << cartellaRilascio + QStringLiteral("testFTP-EXE.zip");
  EXPECT_EQ(p.esegui(), 1);
  nienteCambiato(p);
  const QString log = p.testoLog();
  EXPECT_TRUE(log.contains(QStringLiteral("*** SERVER-K: il download non si è concluso entro 3 secondi"))) << log.toStdString();
}

TEST(LiveUpdate, LaScadenzaDiUnDownloadVieneDallaSuaDimensione) {
  EXPECT_EQ(scadenzaDownload(0), 60);
  EXPECT_EQ(scadenzaDownload(14'023'456), 60 + 281);  // 14 MB at 50 kB/s, rounded up
  EXPECT_EQ(scadenzaDownload(50'000), 61);
  EXPECT_EQ(scadenzaDownload(50'001), 62);
}

// The user closes the window while a package still downloads and confirms:
// the run stops there, nothing locked nor changed. Once the install has
// begun, closing is not offered.
TEST(LiveUpdate, LUtentePuoFermareLAggiornamentoDuranteIlDownload) {
  ImpiantoProva p;
  p.server.lenti << cartellaRilascio + QStringLiteral("ARC.ZIP");
  const std::unique_ptr<LiveUpdate> live = p.aggiornatore();
  ASSERT_TRUE(live->avvia());
  p.server.inizioLento = [&](const QString&) {
    QTimer::singleShot(300, [&] {
      p.interazione.risposte = {true};
      EXPECT_TRUE(live->chiediInterruzione());
    });
  };
  EXPECT_EQ(live->CmdAGGIORNA_Click(), 1);
  nienteCambiato(p);
  ASSERT_FALSE(p.interazione.voci.isEmpty());
  EXPECT_EQ(p.interazione.voci.first().testo,
            QStringLiteral("Vuoi interrompere l'aggiornamento? Brivanto non è ancora stato modificato."));
  EXPECT_TRUE(p.interazione.voci.first().noPredefinito);
  EXPECT_EQ(p.interazione.voci.last().testo, QStringLiteral("Aggiornamento interrotto: Brivanto non è stato modificato."));
  EXPECT_EQ(p.interazione.voci.size(), 2) << testi(p.interazione.voci).toStdString();
  EXPECT_TRUE(p.testoLog().contains(QStringLiteral("*** Aggiornamento interrotto dall'utente durante il download")));
  EXPECT_FALSE(p.server.richieste.contains(cartellaRilascio + QStringLiteral("EXE.ZIP")));
  EXPECT_TRUE(QDir(p.cartellaProgramma() + QStringLiteral("/TEMP")).isEmpty());
  EXPECT_FALSE(live->chiediInterruzione()) << "a run that is over is not stopped again";
}

// Declined, the download goes on and the release is installed; asked
// during the install (here: while the database is backed up), nothing is
// asked and the run ends installed.
TEST(LiveUpdate, UnInterruzioneRifiutataONonPiuPossibileLasciaFinireLAggiornamento) {
  ImpiantoProva p;
  const std::unique_ptr<LiveUpdate> live = p.aggiornatore();
  ASSERT_TRUE(live->avvia());
  int chiesteDuranteInstallazione = 0;
  bool chiestaDuranteDownload = false;
  EXPECT_FALSE(live->chiediInterruzione()) << "prima del run non c'è nulla da interrompere";
  p.finestra.mentrePausa = [&] {
    // The pauses come in the download step and the install step alike.
    if (p.testoLog().contains(QStringLiteral("Creata copia di backup"))) {
      ++chiesteDuranteInstallazione;
      EXPECT_FALSE(live->chiediInterruzione());
    } else if (!chiestaDuranteDownload) {
      chiestaDuranteDownload = true;
      p.interazione.risposte = {false};
      EXPECT_FALSE(live->chiediInterruzione());
    }
  };
  ASSERT_EQ(live->CmdAGGIORNA_Click(), 0) << p.testoLog().toStdString();
  EXPECT_TRUE(chiestaDuranteDownload);
  EXPECT_GT(chiesteDuranteInstallazione, 0);
  EXPECT_EQ(fileInstallati(p.cartellaProgramma()), installazioneNuova(p.rilascio));
  int domande = 0;
  for (const auto& v : p.interazione.voci) domande += v.domanda;
  EXPECT_EQ(domande, 1) << "solo durante il download";
}

// A file of the release cannot take its place after others have: they all
// go back, the user hears of it and the old program starts again.
TEST(LiveUpdate, UnErroreDopoLaPrimaSostituzioneRiportaLaVersionePrecedente) {
  ImpiantoProva p;
  p.conScript();
  ASSERT_TRUE(QDir(p.cartellaProgramma()).mkpath(QStringLiteral("cu2020.dat/occupata")));
  p.interazione.risposte = {true};
  EXPECT_EQ(p.esegui(), 1);
  EXPECT_EQ(fileInstallati(p.cartellaProgramma()), installazioneVecchia());
  EXPECT_TRUE(QFileInfo(p.cartellaProgramma() + QStringLiteral("/cu2020.dat")).isDir());
  EXPECT_EQ(p.programmiAvviati, QStringList{p.cartellaProgramma() + u'/' + fileProgramma});
  const QString messaggi = testi(p.interazione.voci);
  EXPECT_TRUE(messaggi.contains(QStringLiteral("Si è verificato un errore, desideri visualizzare il messaggio")));
  EXPECT_TRUE(messaggi.contains(QStringLiteral("Impossibile conservare"))) << messaggi.toStdString();
  EXPECT_TRUE(messaggi.contains(QStringLiteral("Brivanto è stato riportato alla versione installata prima")));
  const QString log = p.testoLog();
  EXPECT_TRUE(log.contains(QStringLiteral("Installato brivanto")));
  EXPECT_TRUE(log.contains(QStringLiteral("Ripristinata la versione installata prima")));
  EXPECT_FALSE(log.contains(QStringLiteral("[STOP]")));
  EXPECT_TRUE(QFile::exists(p.cartellaProgramma() + QStringLiteral("/LIVEbak/20200305_101502/giornale.annullato")));
  // The database step had run: it goes back with the files.
  EXPECT_TRUE(log.contains(QStringLiteral("ARC aggiornato")));
  EXPECT_EQ(p.statoDatabase().versione, QStringLiteral("3.00.000"));
  EXPECT_FALSE(p.statoDatabase().tabelle.contains(QStringLiteral("provarilascio")));
}

}  // namespace
}  // namespace brivanto::test
