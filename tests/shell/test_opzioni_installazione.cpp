// `brivanto --opzioni`, the installation's options set from a terminal: the
// real program in a child process, on the data folder's database of the
// engine under test.
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include "ambiente_dati.h"
#include "dialetto.h"
#include "impostazioni.h"
#include "opzioni_installazione.h"
#include "registri.h"
#include "schema.h"
#include "versione_programma.h"

using namespace brivanto;

namespace {

struct Comando {
  int codice = -1;
  QString uscita;
  QString errori;
};

// The data folder of an installation: its database made by the program's
// first start.
struct OpzioniDaTerminale : ::testing::Test {
  OpzioniDaTerminale() { lette(); }
  // The command run on the data folder `dati` (the installation's when
  // none), with the database `database` in BRIVANTO_DB when given.
  Comando brivanto(const QStringList& parole, const QString& dati = {}, const QString& database = {}) {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("BRIVANTO_DB"));
    if (!database.isEmpty()) ambiente.insert(QStringLiteral("BRIVANTO_DB"), database);
    ambiente.insert(QStringLiteral("BRIVANTO_DIR"), dati.isEmpty() ? cartella.path() : dati);
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.start(BRIVANTO_PROGRAMMA, QStringList{QStringLiteral("--opzioni")} + parole);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
  }
  // The settings as the program reads them at its start.
  Impostazioni lette() {
    AmbienteDati db(interazione, azioni);
    EXPECT_TRUE(db.apri(cartella.configurazione()));
    EXPECT_TRUE(preparaSchema(db, versioneProgramma()));
    Impostazioni imp;
    EXPECT_TRUE(ArchivioImpostazioni(db, imp).leggiSetup(QString(), QDate(2026, 12, 14)));
    return imp;
  }

  test::CartellaDiProva cartella{versioneProgramma()};
  test::RegistroInterazione interazione;
  test::AzioniRegistrate azioni;
};

}  // namespace

// The payslips of the card and the import of "Archivi", which nobody could
// turn on, are set with the command with the other options of the
// installation; the keys are read in any case, and the program reads the
// values at its next start. The list shows every option with its value.
TEST_F(OpzioniDaTerminale, LeOpzioniSiImpostanoESiElencano) {
  const Comando fatto = brivanto({"OPZ_BUSTEPAGA=1", "opz_importanag=1", "OPZ_FAMCONTRATTI=ptev",
                                  "OPZ_CLIENTE=Circolo Nuoto Sud", "sepaSempreInExport=1"});
  ASSERT_EQ(fatto.codice, 0) << fatto.errori.toStdString();
  EXPECT_TRUE(fatto.uscita.contains("Opzioni salvate nel database")) << fatto.uscita.toStdString();
  EXPECT_TRUE(fatto.uscita.contains("Valgono dal prossimo avvio di Brivanto")) << fatto.uscita.toStdString();
  const Impostazioni imp = lette();
  EXPECT_EQ(imp.opzBustePaga, 1);
  EXPECT_EQ(imp.opzImportAnagrafiche, 1);
  EXPECT_EQ(imp.opzFamigliaContratti, "PTEV");
  EXPECT_EQ(imp.opzCliente, "Circolo Nuoto Sud");
  EXPECT_EQ(imp.sepaSempreInExport, 1);

  const Comando elenco = brivanto({});
  ASSERT_EQ(elenco.codice, 0) << elenco.errori.toStdString();
  for (const OpzioneInstallazione& o : opzioniInstallazione())
    EXPECT_TRUE(elenco.uscita.contains('\n' + o.chiave + '=')) << o.chiave.toStdString();
  for (const char* valore : {"\nOPZ_BUSTEPAGA=1\n", "\nOPZ_IMPORTANAG=1\n", "\nOPZ_LISTACOMP=0\n",
                             "\nOPZ_FAMCONTRATTI=PTEV\n", "\nOPZ_CUBPOINTAZIENDA=\n"})
    EXPECT_TRUE(elenco.uscita.contains(valore)) << valore << elenco.uscita.toStdString();
}

// A word the command does not take is told in Italian, with the values an
// option takes, and nothing is stored: not even the right words beside it.
TEST_F(OpzioniDaTerminale, UnaParolaSbagliataNonCambiaNulla) {
  const struct {
    QStringList parole;
    const char* detto;
  } casi[] = {
      {{"OPZ_IMPORTANAG=1", "OPZ_BUSTEPAGA=si"},
       "Valore non valido per OPZ_BUSTEPAGA: \"si\" (valori ammessi: 0 o 1)."},
      {{"OPZ_IMPORTANAG=1", "OPZ_BUSTAPAGA=1"},
       "Opzione sconosciuta: \"OPZ_BUSTAPAGA\" (brivanto --opzioni le elenca tutte)."},
      {{"OPZ_IMPORTANAG=1", "OPZ_BUSTEPAGA"}, "Manca il valore di OPZ_BUSTEPAGA: scrivere OPZ_BUSTEPAGA=VALORE"},
      {{"OPZ_IMPORTANAG=1", "OPZ_FAMCONTRATTI=ABC"}, "(valori ammessi: vuoto, 201611A, PTEV, QRU o QX)."},
      {{"OPZ_IMPORTANAG=1", "OPZ_CUBPOINTAZIENDA=1234567"}, "(valori ammessi: fino a sei cifre, o vuoto)."},
      // The installation's code is part of the backups' file names: a
      // folder's bar in it would make every automatic backup fail.
      {{"OPZ_IMPORTANAG=1", "OPZ_CLIENTE=Nuoto/Sud"},
       "Valore non valido per OPZ_CLIENTE: \"Nuoto/Sud\" (valori ammessi: un testo che può stare nel nome di un "
       "file, di al massimo 204 caratteri (le lettere accentate contano per due), senza \\ / : * ? \" < > |, o "
       "vuoto)."},
      // Nor a code longer than the backups' names can hold: 204 bytes, with
      // the day, ".zip" and their temporaries' ending, fill a file's name.
      {{"OPZ_IMPORTANAG=1", "OPZ_CLIENTE=" + QString(300, u'C')}, "(valori ammessi: un testo che può stare nel nome di un file, di al massimo 204 caratteri"},
      {{"OPZ_IMPORTANAG=1", "OPZ_CLIENTE=" + QString(205, u'C')}, "di al massimo 204 caratteri"},
      {{"OPZ_IMPORTANAG=1", "OPZ_CLIENTE=" + QString(102, u'C') + QString(52, u'à')}, "di al massimo 204 caratteri"},
      // Given twice, one of the two values would be lost without a word.
      {{"OPZ_IMPORTANAG=1", "OPZ_BUSTEPAGA=1", "opz_bustepaga=0"},
       "OPZ_BUSTEPAGA è indicata due volte: indicarla una volta sola, con il valore voluto."},
  };
  for (const auto& caso : casi) {
    const Comando rifiutato = brivanto(caso.parole);
    EXPECT_EQ(rifiutato.codice, 64) << caso.detto;
    EXPECT_TRUE(rifiutato.errori.contains(QString::fromUtf8(caso.detto))) << rifiutato.errori.toStdString();
    EXPECT_TRUE(rifiutato.errori.contains("Nessuna opzione è stata cambiata.")) << rifiutato.errori.toStdString();
    EXPECT_EQ(lette().opzImportAnagrafiche, 0) << caso.detto;
  }
}

// The longest code the backups' names hold is taken, as it is.
TEST_F(OpzioniDaTerminale, IlCodicePiuLungoCheINomiTengonoSiPrende) {
  const QString codice = QString(100, u'C') + QString(52, u'à');
  const Comando fatto = brivanto({"OPZ_CLIENTE=" + codice});
  ASSERT_EQ(fatto.codice, 0) << fatto.errori.toStdString();
  EXPECT_EQ(lette().opzCliente, codice);
}

// Where the program never made its database there is no installation: a
// mistyped data folder, or a database without the program's tables (a
// server's new one, named in BRIVANTO_DB), is said so, in Italian with exit
// code 64, listing or setting, and nothing is created there: no folder, no
// database file, no table.
TEST_F(OpzioniDaTerminale, SenzaInstallazioneNonSiCreaNulla) {
  const QString sbagliata = cartella.filePath("Brivantoo");
  test::CartellaDiProva vuota;
  for (const QStringList& parole : {QStringList{"OPZ_BUSTEPAGA=1"}, QStringList{}}) {
    const Comando senzaCartella = brivanto(parole, sbagliata);
    EXPECT_EQ(senzaCartella.codice, 64) << senzaCartella.errori.toStdString();
    EXPECT_TRUE(senzaCartella.errori.startsWith(
        "Nella cartella dei dati " + sbagliata + " non c'è un'installazione di Brivanto: il database " + sbagliata +
        "/dbApp.db non esiste.\nControllare la cartella dei dati (BRIVANTO_DIR) e l'indirizzo del database "
        "(BRIVANTO_DB o il file database.conf della cartella), oppure avviare Brivanto una volta per creare il "
        "database.\n"))
        << senzaCartella.errori.toStdString();
    EXPECT_EQ(senzaCartella.errori.contains("Nessuna opzione è stata cambiata."), !parole.isEmpty());
    EXPECT_TRUE(senzaCartella.uscita.isEmpty()) << senzaCartella.uscita.toStdString();
    EXPECT_FALSE(QFileInfo::exists(sbagliata));

    const Comando senzaTabelle =
        brivanto(parole, vuota.path(), test::provaSuPostgreSQL() ? vuota.specifica() : QString());
    EXPECT_EQ(senzaTabelle.codice, 64) << senzaTabelle.errori.toStdString();
    EXPECT_TRUE(senzaTabelle.errori.contains(test::provaSuPostgreSQL() ? "non è quello di un'installazione di Brivanto: non "
                                                                   "contiene le sue tabelle."
                                                                 : "non c'è un'installazione di Brivanto"))
        << senzaTabelle.errori.toStdString();
    if (test::provaSuPostgreSQL()) {
      AmbienteDati db(interazione, azioni);
      ASSERT_TRUE(db.apri(vuota.configurazione()));
      EXPECT_EQ(dialetto::tabelle(db.connessione()), QStringList());
    } else {
      EXPECT_FALSE(QFileInfo::exists(vuota.specifica()));
    }
  }
  EXPECT_EQ(lette().opzBustePaga, 0);
}
