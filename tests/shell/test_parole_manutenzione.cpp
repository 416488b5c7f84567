#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "cartella_sola_lettura.h"
#include "contesto_di_prova.h"
#include "finestra_registrata.h"
#include "parole_manutenzione.h"
#include "permessi.h"

using namespace brivanto;

namespace {

// A club that uses every integration: web attendance ids, Libro Unico pages,
// INAIL profiles, SportRick data, the staging table of an import.
struct Club : test::DatiAperti {
  Club() : test::DatiAperti(QDateTime(QDate(2026, 12, 14), QTime(8, 0))) {
    esegui("INSERT INTO presenze (idDip) VALUES (1)", "INSERT INTO presenze (idDip) VALUES (2)");
    esegui("INSERT INTO compensiExtra (idDip) VALUES (1)", "INSERT INTO compensiExtra (idDip) VALUES (2)");
    esegui("INSERT INTO bustePaga (idDip) VALUES (1)", "INSERT INTO bustePaga (idDip) VALUES (2)");
    esegui("INSERT INTO SR_attivita (idSR, nome) VALUES ('1', 'Nuoto')", "UPDATE SR_attivita SET codice = 'N1'");
    esegui("INSERT INTO LibroUnico_voci (idLUL) VALUES (1)", "INSERT INTO LibroUnico_voci (idLUL) VALUES (2)");
    esegui("INSERT INTO compensiWEB (idDip) VALUES (1)", "INSERT INTO SR_Compensi (idDip) VALUES (1)");
    esegui("CREATE TABLE imp_ferzio (id INTEGER, importOK INTEGER, logImport TEXT)",
           "INSERT INTO imp_ferzio VALUES (1, 1, 'importato')");
    esegui("INSERT INTO centriSportivi (NomeCentro, Sigla, idPresenze, idDirettore) VALUES ('Centro', 'C1', '5', 3)",
           "INSERT INTO sedi (sigla) VALUES ('Palestra')");
    esegui("INSERT INTO dipendenti (cognome, idPresenze, OkWeb) VALUES ('Rossi', 7, 1)",
           "INSERT INTO contratti (idDip) VALUES (1)");
    esegui("INSERT INTO qualContr (idContratto, idPresenze, okWeb, idResponsabile) VALUES (1, 9, 1, 2)",
           "INSERT INTO ricevute (idContratto, idLUL) VALUES (1, 4)");
    esegui("INSERT INTO qualRic (idRicevuta) VALUES (1)", "INSERT INTO libroUnico (idRicevuta) VALUES (1)");
    esegui("INSERT INTO INAILprofili (nome) VALUES ('Istruttori')",
           "INSERT INTO INAILprofiliCentri (idProfilo, idCentro) VALUES (1, 1)");
    esegui("INSERT INTO logOperazioni (descrizione) VALUES ('Inserimento')",
           "INSERT INTO setup (chiave, valore) VALUES ('LASTBAK', '2026-12-13')");
  }
  void esegui(const QString& a, const QString& b) {
    for (const QString& sql : {a, b}) {
      QSqlQuery q(c.db.connessione());
      EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << q.lastError().text().toStdString();
    }
  }
  // Types the text on the button, one key at a time.
  bool digita(const QString& controllo, const QString& testo) {
    bool ricarica = false;
    for (const QChar ch : testo) ricarica = parole.tasto(controllo, QString(ch), false);
    return ricarica;
  }
  int conta(const QString& tabella) { return righe("select count(*) from " + tabella).toInt(); }
  bool copiaFatta() const { return QFile::exists(cartella.filePath("Bak/Brivanto_2026-12-14.zip")); }
  QString presenzeWeb() {
    return righe("select idPresenze || '/' || idDirettore from centriSportivi") + " " +
           righe("select idPresenze || '/' || OkWeb from dipendenti") + " " +
           righe("select idPresenze || '/' || okWeb || '/' || idResponsabile from qualContr");
  }

  test::FinestraRegistrata finestra;
  ParoleManutenzione parole{c.contesto(), finestra};
};

}  // namespace

// Other keys typed first keep the word from counting until Esc; then the
// web attendance link is reset, after a backup, and nothing else is touched.
TEST(ParoleManutenzione, PresenzeAzzeraIlCollegamentoWeb) {
  Club club;
  EXPECT_FALSE(club.digita("Command9", "xpulqa4z"));
  EXPECT_TRUE(club.c.interazione.voci.isEmpty());
  club.parole.tasto("Command9", {}, true);
  club.c.interazione.risposte = {true};
  EXPECT_FALSE(club.digita("Command9", "pulqa4z"));
  ASSERT_EQ(club.c.interazione.voci.size(), 2);
  EXPECT_EQ(club.c.interazione.voci[0].testo, "Confermi il reset di tutte le impostazioni delle presenze?");
  EXPECT_TRUE(club.c.interazione.voci[0].noPredefinito);
  EXPECT_EQ(club.c.interazione.voci[1].testo, "Presenze resettate!");
  EXPECT_EQ(club.presenzeWeb(), "0/0 0/0 0/0/0");
  EXPECT_EQ(club.conta("presenze") + club.conta("compensiWEB"), 0);
  EXPECT_EQ(club.conta("SR_attivita") + club.conta("libroUnico") + club.conta("dipendenti"), 3);
  EXPECT_TRUE(club.copiaFatta());
  EXPECT_EQ(club.righe("select valore from setup where chiave = 'LASTBAK'"), "2026-12-13");
  EXPECT_TRUE(club.parole.tastiDigitati().isEmpty());
}

// The pages go and the receipts lose their page; the INAIL profiles go only
// when the user says so.
TEST(ParoleManutenzione, LibroUnicoConESenzaProfiliINAIL) {
  for (const bool profili : {false, true}) {
    Club club;
    club.c.interazione.risposte = {true, profili};
    club.digita("cmdLibroUnico", "zelmoniqud");
    ASSERT_EQ(club.c.interazione.voci.size(), 3);
    EXPECT_EQ(club.c.interazione.voci[1].testo, "Vuoi eliminare anche i profili INAIL?");
    // Enter deletes nothing.
    EXPECT_TRUE(club.c.interazione.voci[0].noPredefinito);
    EXPECT_TRUE(club.c.interazione.voci[1].noPredefinito);
    EXPECT_EQ(club.c.interazione.voci[2].titolo, "Gestione LUL!");
    EXPECT_EQ(club.conta("libroUnico") + club.conta("LibroUnico_voci"), 0);
    EXPECT_EQ(club.righe("select idLUL from ricevute"), "0");
    EXPECT_EQ(club.conta("INAILprofili") + club.conta("INAILprofiliCentri"), profili ? 0 : 2);
    EXPECT_TRUE(club.copiaFatta());
  }
}

// SportRick's data and everything made from it goes; the master tables,
// users and settings stay. Answered No, nothing happens.
TEST(ParoleManutenzione, SportRickSvuotaIDatiImportati) {
  Club no;
  EXPECT_FALSE(no.digita("cmdSportRick", "wipkaxo"));
  EXPECT_EQ(no.conta("dipendenti"), 1);
  EXPECT_FALSE(no.copiaFatta());

  Club si;
  si.c.interazione.risposte = {true};
  EXPECT_TRUE(si.digita("cmdSportRick", "wipkaxo"));
  EXPECT_TRUE(si.c.interazione.voci.first().noPredefinito) << "Enter deletes nothing";
  EXPECT_EQ(si.c.interazione.voci.last().testo, "SportRick resettato!");
  for (const char* tabella : {"centriSportivi", "dipendenti", "contratti", "qualContr", "ricevute", "qualRic",
                              "presenze", "compensiExtra", "bustePaga", "SR_attivita", "SR_Compensi", "logOperazioni"})
    EXPECT_EQ(si.conta(tabella), 0) << tabella;
  EXPECT_EQ(si.righe("select importOK || '/' || logImport from imp_ferzio"), "0/");
  EXPECT_EQ(si.righe("select sigla from sedi where sigla = 'Palestra'"), "Palestra");
  EXPECT_EQ(si.righe("select count(*) from setup where chiave = 'LASTBAK'"), "1");
  EXPECT_TRUE(si.copiaFatta());
}

// A reset refused changes nothing: a user without the administration right,
// a backup that failed, a word no longer the one in the settings.
TEST(ParoleManutenzione, RifiutiCheNonToccanoNulla) {
  {
    Club club;
    club.c.impostazioni.loginRichiesto = true;
    club.c.sessione.funzioniUtente = "111111111011111";
    club.c.interazione.risposte = {true};
    club.digita("Command9", "pulqa4z");
    ASSERT_EQ(club.c.interazione.voci.size(), 1);
    EXPECT_EQ(club.c.interazione.voci[0].testo, testoNonAutorizzatoModifiche);
    EXPECT_EQ(club.presenzeWeb(), "5/3 7/1 9/1/2");
  }
  {
    Club club;
    club.c.interazione.risposte = {true};
    QDir().mkpath(club.cartella.filePath("Bak"));
    {
      test::CartellaSolaLettura solaLettura(club.cartella.filePath("Bak"));
      EXPECT_FALSE(club.digita("cmdSportRick", "wipkaxo"));
    }
    EXPECT_EQ(club.c.interazione.voci.last().testo,
              "Il reset non è stato eseguito: il backup del database non è riuscito.");
    EXPECT_EQ(club.conta("dipendenti"), 1);
  }
  {
    Club club;
    club.c.impostazioni.opzParolaPresenze = "altra";
    club.c.interazione.risposte = {true};
    club.digita("Command9", "pulqa4z");
    EXPECT_TRUE(club.c.interazione.voci.isEmpty());
    club.parole.tasto("Command9", {}, true);
    club.digita("Command9", "altra");
    EXPECT_EQ(club.presenzeWeb(), "0/0 0/0 0/0/0");
  }
}
