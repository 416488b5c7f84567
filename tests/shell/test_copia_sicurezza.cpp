#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <fcntl.h>
#include <sys/stat.h>
#include <ctime>
#include <gtest/gtest.h>

#include "cartella_sola_lettura.h"
#include "contesto_di_prova.h"
#include "archivio_zip.h"
#include "copia_sicurezza.h"
#include "file_in_sostituzione.h"
#include "finestra_registrata.h"
#include "istantanea_database.h"
#include "opzioni.h"
#include "momenti_prova.h"

using namespace brivanto;

namespace {

using test::lunediMattina;

// A database open in a data folder, last backed up on the 1st.
struct Dati : test::DatiAperti {
  Dati() : test::DatiAperti(lunediMattina) {
    QDir().mkpath(cartella.filePath("Bak"));
    c.impostazioni.opzCliente = "ASD01";
    c.impostazioni.lastBak = "2026-12-01";
    esegui("INSERT INTO setup (chiave, valore) VALUES ('LASTBAK', '2026-12-01')");
  }
  void esegui(const QString& sql) {
    QSqlQuery q(c.db.connessione());
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << q.lastError().text().toStdString();
  }
  EsitoBackup backup(bool forzato = false) { return CopiaSicurezza(c.contesto(), finestra).eseguiBackup(forzato, false); }
  QString archivio() const { return cartella.filePath("Bak/ASD01_2026-12-14.zip"); }

  test::FinestraRegistrata finestra;
};

QString nomeVoce(const AmbienteDati& db) {
  return db.motore() == dialetto::Motore::sqlite ? "dbApp.db" : db.configurazione().nomeDatabase + ".sql";
}

// Puts the database copy of the archive back in place of the live data.
void ripristina(Dati& d) {
  const QString copia = d.cartella.filePath("ripristino");
  ASSERT_TRUE(d.c.zip.estrai(d.archivio(), nomeVoce(d.c.db), copia));
  if (d.c.db.motore() == dialetto::Motore::sqlite) {
    ASSERT_TRUE(d.c.db.apri(copia));
    return;
  }
  QSqlQuery q(d.c.db.connessione());
  ASSERT_TRUE(q.exec("SELECT current_schema()") && q.next());
  d.esegui("DROP SCHEMA " + q.value(0).toString() + " CASCADE");
  QProcess psql;
  psql.start("psql", {"-v", "ON_ERROR_STOP=1", "-q", "-f", copia, d.cartella.specifica()});
  ASSERT_TRUE(psql.waitForFinished(60000));
  ASSERT_EQ(psql.exitCode(), 0) << psql.readAllStandardError().toStdString();
  ASSERT_TRUE(d.c.db.apri(d.cartella.configurazione()));
}

}  // namespace

TEST(CopiaSicurezza, DovutaDopoIGiorniImpostati) {
  const QDate oggi(2026, 12, 14);
  const struct {
    const char* lastBak;
    int giorni;
    bool dovuto;
  } casi[] = {{"2026-12-11", 3, true}, {"2026-12-12", 3, false}, {"2026-12-14", 0, true}, {"2026-12-14", 1, false},
              {"2000/01/01", 3, true}, {"", 3, true},             {"mai", 3, true}};
  for (const auto& c : casi) EXPECT_EQ(backupDovuto(c.lastBak, c.giorni, oggi), c.dovuto) << c.lastBak << " " << c.giorni;
}

// The day's archive holds one entry, the database under its own name, and
// reads back as the same data, text with apostrophes and accents included;
// an archive of the same day is replaced, never added to.
TEST(CopiaSicurezza, LArchivioSiRiapreConGliStessiDati) {
  Dati d;
  d.esegui("INSERT INTO sedi (sigla, indirizzo) VALUES ('Palestra dell''Òlmo', 'via Roma 1')");
  {
    QFile vecchio(d.archivio());
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("archivio di stamattina");
  }
  const QString sedi = d.righe("select sigla || '|' || indirizzo from sedi order by id");
  ASSERT_TRUE(sedi.contains("Palestra dell'Òlmo|via Roma 1"));

  ASSERT_EQ(d.backup(), EsitoBackup::riuscito);
  const auto voci = d.c.zip.verifica(d.archivio());
  ASSERT_TRUE(voci) << voci.motivo().toStdString();
  ASSERT_EQ(voci->size(), 1);
  EXPECT_EQ(voci->first().nome, nomeVoce(d.c.db));
  EXPECT_EQ(QDir(d.cartella.filePath("Bak")).entryList(QDir::Files), QStringList{"ASD01_2026-12-14.zip"});
  EXPECT_EQ(d.righe("select valore from setup where chiave = 'LASTBAK'"), "2026-12-14");
  EXPECT_EQ(d.c.impostazioni.lastBak, "2026-12-14");
  EXPECT_FALSE(QFile::exists(percorsoIstantanea(d.c.db, d.cartella.path())));
  EXPECT_EQ(d.finestra.avanzamenti, QStringList{"Esecuzione backup, attendere... "});
  EXPECT_TRUE(d.c.interazione.voci.isEmpty());

  d.esegui("DELETE FROM sedi");
  ripristina(d);
  EXPECT_EQ(d.righe("select sigla || '|' || indirizzo from sedi order by id"), sedi);
  // Not due again on the same day.
  EXPECT_EQ(d.backup(), EsitoBackup::nonDovuto);
}

// The archive holds the whole database: one the user made private stays
// private at the next backup; one made read-only is refused, saying so,
// and stays.
TEST(CopiaSicurezza, LArchivioTieneIPermessiDelPrecedente) {
  Dati d;
  ASSERT_EQ(d.backup(true), EsitoBackup::riuscito);
  ASSERT_TRUE(QFile::setPermissions(d.archivio(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
  ASSERT_EQ(d.backup(true), EsitoBackup::riuscito);
  EXPECT_EQ(QFile::permissions(d.archivio()), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                                  QFileDevice::WriteUser);
  ASSERT_TRUE(QFile::setPermissions(d.archivio(), QFileDevice::ReadOwner | QFileDevice::ReadUser));
  const QByteArray prima = [&] {
    QFile f(d.archivio());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  EXPECT_EQ(d.backup(true), EsitoBackup::fallito);
  ASSERT_EQ(d.c.interazione.voci.size(), 1);
  EXPECT_TRUE(d.c.interazione.voci[0].testo.endsWith(d.archivio() + ": sola lettura"))
      << d.c.interazione.voci[0].testo.toStdString();
  QFile dopo(d.archivio());
  ASSERT_TRUE(dopo.open(QIODevice::ReadOnly));
  EXPECT_EQ(dopo.readAll(), prima);
  EXPECT_EQ(QDir(d.cartella.filePath("Bak")).entryList(QDir::Files | QDir::Hidden), QStringList{"ASD01_2026-12-14.zip"});
}

namespace {

// The real archives, noting as each begins to be written the permissions of
// its temporary and of the database copy it packs.
struct ZipCheGuarda final : ArchivioZip {
  explicit ZipCheGuarda(ArchivioZip& vero) : vero(vero) {}
  EsitoSemplice crea(FileInSostituzione& archivio, const QString& file, const QString& nomeVoce) override {
    struct stat provvisorio {}, copia {};
    ::fstat(archivio.descrittore(), &provvisorio);
    ::stat(QFile::encodeName(file).constData(), &copia);
    permessi << QStringLiteral("%1 %2").arg(provvisorio.st_mode & 0777, 0, 8).arg(copia.st_mode & 0777, 0, 8);
    return vero.crea(archivio, file, nomeVoce);
  }
  Esito<QList<VoceZip>> verifica(const QString& a) override { return vero.verifica(a); }
  Esito<QList<VoceArchivio>> elenca(const QString& a) override { return vero.elenca(a); }
  EsitoSemplice estrai(const QString& a, const QString& n, const QString& d) override { return vero.estrai(a, n, d); }

  ArchivioZip& vero;
  QStringList permessi;  // of the temporary and of the copy, in octal
};

// The mask of permissions the usual desktop gives, for a test's span.
struct Maschera022 {
  Maschera022() : prima(::umask(022)) {}
  ~Maschera022() { ::umask(prima); }
  mode_t prima;
};

QString permessiDi(const QString& file) {
  struct stat s {};
  return ::stat(QFile::encodeName(file).constData(), &s) == 0 ? QString::number(s.st_mode & 0777, 8) : QString();
}

}  // namespace

// The archive and the database copy it is made from hold every
// collaborator's tax code, IBAN and pay: under the usual mask of 022 they
// are its owner's alone (0600) from their first byte, in the Bak folder and
// in the extra one, whether an archive was there before (one of the release
// before, readable by all, or the user's private one) or not.
TEST(CopiaSicurezza, LArchivioEPrivatoDalPrimoByte) {
  const Maschera022 maschera;
  const struct {
    const char* nome;
    int prima;  // the archive there before, -1 none
  } casi[] = {{"nessuno prima", -1}, {"uno leggibile da tutti prima", 0644}, {"uno privato prima", 0600}};
  for (const auto& k : casi) {
    Dati d;
    QTemporaryDir extra;
    d.c.impostazioni.opzDirBak = extra.path() + u'/';
    const QStringList archivi = {d.archivio(), extra.filePath("ASD01_2026-12-14.zip")};
    if (k.prima >= 0)
      for (const QString& a : archivi) {
        QFile vecchio(a);
        ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
        vecchio.write("archivio di stamattina");
        vecchio.close();
        ASSERT_EQ(::chmod(QFile::encodeName(a).constData(), mode_t(k.prima)), 0);
      }
    ZipCheGuarda zip(d.c.zip);
    test::ContestoDiProva& c = d.c;
    const Contesto contesto{c.sessione, c.db,   c.impostazioni, c.interazione, c.azioni, c.orologio,
                            c.traccia,  c.postazione, c.http, c.clientiHttp,  zip,      c.posta};
    ASSERT_EQ(CopiaSicurezza(contesto, d.finestra).eseguiBackup(true, false), EsitoBackup::riuscito) << k.nome;
    EXPECT_EQ(zip.permessi, QStringList({"600 600", "600 600"})) << k.nome;
    for (const QString& a : archivi) EXPECT_EQ(permessiDi(a), "600") << k.nome << " " << a.toStdString();
  }
}

// A forced backup leaves LASTBAK, and writes the second archive into the
// options' extra folder; an extra folder that does not exist is reported and
// is no failure.
TEST(CopiaSicurezza, ForzatoConCartellaAggiuntiva) {
  Dati d;
  const QString extra = d.cartella.filePath("chiavetta");
  ASSERT_TRUE(QDir().mkpath(extra));
  d.c.impostazioni.opzDirBak = extra + "/";
  ASSERT_EQ(d.backup(true), EsitoBackup::riuscito);
  EXPECT_TRUE(d.c.zip.verifica(extra + "/ASD01_2026-12-14.zip"));
  EXPECT_TRUE(d.c.zip.verifica(d.archivio()));
  EXPECT_EQ(d.righe("select valore from setup where chiave = 'LASTBAK'"), "2026-12-01");

  d.c.impostazioni.opzDirBak = d.cartella.filePath("non_esiste");
  ASSERT_EQ(d.backup(true), EsitoBackup::riuscito);
  ASSERT_EQ(d.c.interazione.voci.size(), 1);
  EXPECT_EQ(d.c.interazione.voci[0].testo,
            "La cartella " + d.cartella.filePath("non_esiste") + " non esiste! Verificare le impostazioni di backup.");
}

// "Esegui ora!" of the options: the user reads where every archive went;
// without an installation code the archive still has a readable name.
TEST(CopiaSicurezza, EseguiOraDiceDoveEIlBackup) {
  Dati d;
  const QString extra = d.cartella.filePath("chiavetta");
  ASSERT_TRUE(QDir().mkpath(extra));
  d.c.impostazioni.opzDirBak = extra + "/";
  d.c.impostazioni.opzCliente = "";
  ASSERT_EQ(Opzioni(d.c.contesto()).eseguiBackup(d.finestra), EsitoBackup::riuscito);
  const QString bak = d.cartella.filePath("Bak/Brivanto_2026-12-14.zip"), copia = extra + "/Brivanto_2026-12-14.zip";
  EXPECT_TRUE(d.c.zip.verifica(bak));
  EXPECT_TRUE(d.c.zip.verifica(copia));
  ASSERT_EQ(d.c.interazione.voci.size(), 1);
  EXPECT_EQ(d.c.interazione.voci[0].testo, "Backup eseguito correttamente.\r\n\r\nArchivio salvato in:\r\n" +
                                               QDir::toNativeSeparators(bak) + "\r\n" +
                                               QDir::toNativeSeparators(QDir::cleanPath(copia)));
  EXPECT_EQ(d.c.interazione.voci[0].titolo, "Brivanto");
  EXPECT_EQ(d.c.interazione.voci[0].icona, Icona::informazione);
  EXPECT_EQ(nomeArchivio(" ", QDate(2026, 1, 2)), "Brivanto_2026-01-02.zip");
  EXPECT_EQ(nomeArchivio("ASD01", QDate(2026, 1, 2)), "ASD01_2026-01-02.zip");
}

// An archive that cannot be written keeps the day's earlier archive and
// LASTBAK; the user is told, and dbApp.err keeps the reason.
TEST(CopiaSicurezza, UnaScritturaFallitaTieneLArchivioPrecedenteELastbak) {
  Dati d;
  {
    QFile vecchio(d.archivio());
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("archivio di stamattina");
  }
  {
    test::CartellaSolaLettura solaLettura(d.cartella.filePath("Bak"));
    EXPECT_EQ(d.backup(), EsitoBackup::fallito);
  }
  QFile vecchio(d.archivio());
  ASSERT_TRUE(vecchio.open(QIODevice::ReadOnly));
  EXPECT_EQ(vecchio.readAll(), "archivio di stamattina");
  EXPECT_EQ(QDir(d.cartella.filePath("Bak")).entryList(QDir::Files), QStringList{"ASD01_2026-12-14.zip"});
  EXPECT_EQ(d.righe("select valore from setup where chiave = 'LASTBAK'"), "2026-12-01");
  ASSERT_EQ(d.c.interazione.voci.size(), 1);
  EXPECT_TRUE(d.c.interazione.voci[0].testo.startsWith("Non è stato possibile effettuare il backup automatico nella "
                                                       "cartella " + d.cartella.filePath("Bak")));
  EXPECT_EQ(d.c.interazione.voci[0].icona, Icona::errore);
  QFile errori(d.cartella.filePath("dbApp.err"));
  ASSERT_TRUE(errori.open(QIODevice::ReadOnly));
  EXPECT_EQ(errori.readAll(), "\n2026-12-14 08:00:00 - " + d.archivio().toUtf8() + ": permesso negato\n");
  EXPECT_FALSE(QFile::exists(percorsoIstantanea(d.c.db, d.cartella.path())));
  // No second scheduled backup in this run; the next start tries again.
  EXPECT_EQ(d.backup(), EsitoBackup::nonDovuto);
}

namespace {

// A temporary of a backup's archive in `cartella`, as a backup stopped half
// way leaves it (nobody holds its lock), last written `secondiFa` ago.
void copiaInterrotta(const QString& cartella, const char* cifre, int secondiFa) {
  const QString nome = QDir(cartella).filePath(QStringLiteral("ASD01_2026-12-11.zip.~brivanto.") + cifre);
  QFile file(nome);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(64 * 1024, 'z'));
  file.close();
  const timespec quando[2] = {{::time(nullptr) - secondiFa, 0}, {::time(nullptr) - secondiFa, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(nome).constData(), quando, 0), 0);
}

}  // namespace

// What backups stopped half way (the program killed, the PC switched off)
// left in Bak and in the extra folder, temporaries as large as the
// database, goes at the next start, a backup due or not; only once
// untouched for ten minutes, so that another PC's backup at work in a shared
// extra folder keeps its own.
TEST(CopiaSicurezza, LAvvioTogliCioCheLeCopieInterrotteHannoLasciato) {
  Dati d;
  QTemporaryDir extra;
  d.c.impostazioni.opzDirBak = extra.path();
  d.c.impostazioni.lastBak = "2026-12-14";
  const QString bak = d.cartella.filePath("Bak");
  copiaInterrotta(bak, "00000000000000a1", 3600);
  copiaInterrotta(bak, "00000000000000a2", 2 * 86400);
  copiaInterrotta(extra.path(), "00000000000000b1", 3600);
  copiaInterrotta(extra.path(), "00000000000000b2", 5);
  EXPECT_EQ(d.backup(), EsitoBackup::nonDovuto);
  EXPECT_EQ(QDir(bak).entryList(QDir::Files | QDir::Hidden), QStringList());
  EXPECT_EQ(QDir(extra.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList{"ASD01_2026-12-11.zip.~brivanto.00000000000000b2"});
  EXPECT_TRUE(d.c.interazione.voci.isEmpty());
}

// The installation's code is in the archives' names: the longest the
// options take (in bytes of UTF-8, an accented letter two) makes them; a
// longer one, as an earlier release stored it, fails the backup before any
// work, saying why and what to do, not blaming the disk or the rights, and
// dbApp.err keeps it.
TEST(CopiaSicurezza, UnCodiceTroppoLungoPerINomiSiDiceSubito) {
  Dati d;
  const QString massimo = QString(codiceInstallazioneMassimo - 4, u'C') + QStringLiteral("àà");
  d.c.impostazioni.opzCliente = massimo;
  ASSERT_EQ(d.backup(true), EsitoBackup::riuscito);
  const QString archivio = d.cartella.filePath("Bak/" + massimo + "_2026-12-14.zip");
  EXPECT_TRUE(d.c.zip.verifica(archivio));

  d.c.impostazioni.opzCliente = QString(300, u'C');
  EXPECT_EQ(d.backup(true), EsitoBackup::fallito);
  const QString motivo =
      "Il codice dell'installazione (OPZ_CLIENTE) è troppo lungo per il nome delle copie di sicurezza: al massimo " +
      QString::number(codiceInstallazioneMassimo) +
      " caratteri, le lettere accentate contano per due. Accorciarlo con il comando: brivanto --opzioni "
      "OPZ_CLIENTE=...";
  ASSERT_EQ(d.c.interazione.voci.size(), 1);
  EXPECT_EQ(d.c.interazione.voci[0].testo,
            "Non è stato possibile effettuare il backup automatico del database.\r\n\r\n" + motivo);
  EXPECT_EQ(d.c.interazione.voci[0].icona, Icona::errore);
  QFile errori(d.cartella.filePath("dbApp.err"));
  ASSERT_TRUE(errori.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(errori.readAll()), "\n2026-12-14 08:00:00 - " + motivo + "\n");
  EXPECT_EQ(d.righe("select valore from setup where chiave = 'LASTBAK'"), "2026-12-01");
  EXPECT_EQ(QDir(d.cartella.filePath("Bak")).entryList(QDir::Files | QDir::Hidden),
            QStringList{massimo + "_2026-12-14.zip"});
}
