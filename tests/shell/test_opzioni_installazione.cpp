// `brivanto --opzioni`, the installation's options set from a terminal: the
// real program in a child process, on the data folder's database of the
// engine under test.
#include <QProcess>
#include <gtest/gtest.h>

#include "ambiente_dati.h"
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

struct OpzioniDaTerminale : ::testing::Test {
  Comando brivanto(const QStringList& parole) {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("BRIVANTO_DB"));
    ambiente.insert(QStringLiteral("BRIVANTO_DIR"), cartella.path());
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
       "file, senza \\ / : * ? \" < > |, o vuoto)."},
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
