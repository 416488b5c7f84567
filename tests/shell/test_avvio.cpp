#include <QSqlQuery>
#include <gtest/gtest.h>

#include "avvio.h"
#include "finestra_principale.h"
#include "frm_main_new.h"
#include "impostazioni.h"
#include "registri.h"
#include "sessione.h"
#include "traccia.h"
#include "versione_programma.h"

using namespace brivanto;

namespace {

class FinestraRegistrata final : public FinestraPrincipale {
 public:
  void abilita(bool a) override { abilitata = a; }
  void cursoreAttesa(bool a) override { attesa = a; }
  void centra() override {}
  void creaIconaNotifica() override { icona = true; }
  void rimuoviIconaNotifica() override { icona = false; }
  void mostra() override { visibile = true; }
  void massimizza() override { massimizzata = true; }
  void mostraAvanzamento(const QString& t) override { avanzamento = t; }
  void nascondiAvanzamento() override { avanzamento.clear(); }
  void cedi() override {}
  bool abilitata = true, attesa = false, visibile = false, massimizzata = false, icona = false;
  QString avanzamento;
};

// One run of the program on a data folder.
struct Esecuzione {
  explicit Esecuzione(const QString& cartella) {
    sessione.cartellaProgramma = cartella;
    sessione.cartellaProfilo = cartella + "/profilo";
  }
  Contesto contesto() { return {sessione, db, impostazioni, interazione, azioni, orologio, traccia}; }

  Sessione sessione;
  test::RegistroInterazione interazione;
  test::AzioniRegistrate azioni;
  test::OrologioFisso orologio{QDateTime(QDate(2026, 12, 14), QTime(8, 0))};
  Traccia traccia{sessione, orologio, "PC UFFICIO"};
  AmbienteDati db{interazione, azioni};
  Impostazioni impostazioni;
  StatoFinestraPrincipale stato;
  FinestraRegistrata finestra;
  Avvio avvio{contesto(), stato, finestra};
};

QStringList istantanea(AmbienteDati& db) {
  QStringList righe = db.connessione().tables();
  righe.sort();
  QSqlQuery q(db.connessione());
  q.exec("select chiave, valore from setup order by chiave");
  while (q.next()) righe << q.value(0).toString() + "=" + q.value(1).toString();
  q.exec("select num from ver");
  while (q.next()) righe << "ver=" + q.value(0).toString();
  return righe;
}

}  // namespace

TEST(Avvio, IPassiNellOrdineFisso) {
  QTemporaryDir cartella;
  Esecuzione e(cartella.path());
  QStringList nomi;
  for (const Passo& p : e.avvio.passiAvvio()) nomi << p.nome;
  const QStringList attesi = {
      "Cartella del programma", "Traccia di apertura", "Icona nella barra di sistema", "Finestra in attesa",
      "Connessione al database", "Legenda dei colori", "checkDIR", "Lettura Setup", "Verifica versione A",
      "Allineamento bancadati", "fixGenerali e fixPersonalizzati", "Verifica versione B", "Allineamento aliquote",
      "Allineamento codici catastali", "Allineamento versione 2.0", "Allineamento numerazione",
      "Compattazione database", "Preparazione layout", "Aggiornamento utenti collegati", "Dimensioni finestra",
      "Login", "Filtri", "Pulsanti documenti", "Verifica presenza nuova versione", "Archiviazione log precedenti",
      "Suggerimento del giorno", "Prima ricerca", "Guida al primo utilizzo", "Registrazione utente collegato",
      "Pulsante SportRick", "Ambiente presenze web", "Disattivazione vecchie qualifiche in cloud", "Legenda soglia",
      "Pulsante Zucchetti G2", "Privacy", "Fine load Form MAIN"};
  EXPECT_EQ(nomi, attesi);
  ASSERT_TRUE(e.avvio.avvia());
  EXPECT_EQ(e.avvio.eseguiti(), attesi);
}

TEST(Avvio, IlPrimoAvvioPreparaIlDatabaseEIlSecondoNonCambiaNulla) {
  QTemporaryDir cartella;
  const QString dati = cartella.filePath("Brivanto");
  QStringList dopoIlPrimo;
  {
    Esecuzione e(dati);
    ASSERT_TRUE(e.avvio.avvia());
    EXPECT_TRUE(e.interazione.voci.isEmpty());
    EXPECT_TRUE(e.finestra.abilitata);
    EXPECT_TRUE(e.finestra.massimizzata);
    EXPECT_FALSE(e.finestra.attesa);
    EXPECT_FALSE(e.stato.listaBloccata);
    EXPECT_EQ(e.stato.colonnaOrdinamento, "Collaboratore");
    EXPECT_EQ(e.sessione.idUtenteCorrente, 1);
    EXPECT_EQ(e.sessione.nomeUtente, "ADMIN");
    EXPECT_EQ(e.sessione.cartellaExportUtente, dati + "/Exports");
    EXPECT_TRUE(e.finestra.icona);
    EXPECT_TRUE(QFileInfo(dati + "/Exports/BonificiSEPA/2026").isDir());
    QFile traccia(dati + "/logs/DEBUG_2026-12-14_PCUFFICIO.log");
    ASSERT_TRUE(traccia.open(QIODevice::ReadOnly));
    const QByteArray righe = traccia.readAll();
    EXPECT_TRUE(righe.startsWith("14 12 2026 - 08:00:00 [" + versioneProgramma().toLatin1() + "] \r\n"));
    EXPECT_TRUE(righe.contains("] *** APERTURA APPLICAZIONE ***\r\n"));
    EXPECT_TRUE(righe.endsWith("] Fine load Form MAIN\r\n"));
    dopoIlPrimo = istantanea(e.db);
  }
  EXPECT_TRUE(dopoIlPrimo.contains("RELEASE=" + versioneProgramma()));
  EXPECT_TRUE(dopoIlPrimo.contains("LASTBAK=2000/01/01"));
  EXPECT_TRUE(dopoIlPrimo.contains("ver=" + versioneProgramma()));
  Esecuzione seconda(dati);
  ASSERT_TRUE(seconda.avvio.avvia());
  EXPECT_EQ(istantanea(seconda.db), dopoIlPrimo);
}

TEST(Avvio, AvvisaSoloQuandoIlDatabaseEPiuVecchio) {
  struct Caso {
    const char* database;
    const char* programma;
    bool avviso;
  };
  const Caso casi[] = {
      {"2.09.005", "2.10.001", false}, {"2.10.001", "2.11.000", true}, {"2.12.000", "2.11.000", false},
      {"2.11.000", "2.11.000", false}, {"", "2.11.000", true},
  };
  for (const Caso& c : casi) EXPECT_EQ(databaseDaAggiornare(c.database, c.programma), c.avviso) << c.database;

  QTemporaryDir cartella;
  { Esecuzione e(cartella.path()); ASSERT_TRUE(e.avvio.avvia()); }
  Esecuzione e(cartella.path());
  ASSERT_TRUE(e.db.apri(cartella.filePath("dbApp.db")));
  QSqlQuery(e.db.connessione()).exec("update ver set num = '1.0.000'");
  ASSERT_TRUE(e.avvio.avvia());
  ASSERT_EQ(e.interazione.voci.size(), 1);
  EXPECT_EQ(e.interazione.voci[0].testo,
            "La versione del database non è allineata alla versione del software. Effettuare il LiveUpdate per "
            "risolvere il problema!");
  EXPECT_EQ(e.interazione.voci[0].titolo, "Attenzione!");
}

TEST(Avvio, ConLoginRichiestoENessunUtenteIlProgrammaTermina) {
  QTemporaryDir cartella;
  { Esecuzione e(cartella.path()); ASSERT_TRUE(e.avvio.avvia()); }
  Esecuzione e(cartella.path());
  ASSERT_TRUE(e.db.apri(cartella.filePath("dbApp.db")));
  QSqlQuery(e.db.connessione()).exec("insert into setup (chiave, valore) values ('OPZ_LOGIN', '" + marcatoreLoginAttivo + "')");
  EXPECT_FALSE(e.avvio.avvia());
  EXPECT_EQ(e.avvio.eseguiti().last(), "Login");
  EXPECT_FALSE(e.finestra.abilitata);
}

TEST(Avvio, UnDatabaseCheNonSiApreFermaIlProgrammaConUnMessaggio) {
  QTemporaryDir cartella;
  QFile occupato(cartella.filePath("file"));
  ASSERT_TRUE(occupato.open(QIODevice::WriteOnly));
  Esecuzione e(cartella.filePath("file/sotto"));
  EXPECT_FALSE(e.avvio.avvia());
  EXPECT_EQ(e.avvio.eseguiti().last(), "Connessione al database");
  ASSERT_EQ(e.interazione.voci.size(), 1);
  EXPECT_TRUE(e.interazione.voci[0].testo.startsWith("Impossibile aprire il database"));
}

TEST(FinestraPrincipale, TitoloEAbilitataSoloAllaFine) {
  QTemporaryDir cartella;
  Sessione sessione;
  sessione.cartellaProgramma = cartella.path();
  test::RegistroInterazione interazione;
  test::AzioniRegistrate azioni;
  test::OrologioFisso orologio{QDateTime::currentDateTime()};
  Traccia traccia(sessione, orologio, "pc");
  AmbienteDati db(interazione, azioni);
  Impostazioni impostazioni;
  frmMainNEW finestra({sessione, db, impostazioni, interazione, azioni, orologio, traccia});
  EXPECT_FALSE(finestra.isEnabled());
  EXPECT_EQ(finestra.windowTitle(), "Brivanto [gestione contratti e compensi sportivi A.S.D./S.S.D.]");
  ASSERT_TRUE(finestra.avvia());
  EXPECT_TRUE(finestra.isEnabled());
  EXPECT_TRUE(finestra.isVisible());
  finestra.close();
  EXPECT_EQ(finestra.avvio().eseguiti().last(), "Traccia di chiusura");
}
