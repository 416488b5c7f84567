// Credentials by SMS and e-mail against the fake service: who is listed
// (each collaborator once), marking, sending with and without credit, and the
// SMS purchase with the relay message.
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "acquisto_sms.h"
#include "club_web.h"
#include "credenziali_sms_email.h"
#include "frm_acquista_sms.h"
#include "frm_registro_presenze.h"
#include "frm_sms_email.h"
#include "presenze_web.h"
#include "risposta_dialogo.h"

using namespace brivanto;
using test::controllo;

namespace {

// Rossi published with web user 50; Bianchi (51) and Verdi (52) enabled
// with no row published; Verdi also fits the centre's filter.
struct Credenziali : test::ClubWEB {
  // Members are built before this body runs, so logica exists before these rows and settings are
  // in place. That works because the tests call filtra afterwards, which picks up the updated
  // rows.
  Credenziali() {
    pubblicaRossi(50, 900, 901);
    esegui("update dipendenti set idPresenze = 51, okWeb = 1 where id = 2");
    esegui("update dipendenti set idPresenze = 52, okWeb = 1, email = 'luca@verdi.it', telCell = '0039 3471112233' "
           "where id = 3");
    c.impostazioni.opzCliente = "CLUB01";
    c.impostazioni.opzUrlSMS = servizio.base();
  }
  // Must stay declared above logica, which is constructed with it: members are initialised in
  // declaration order.
  PresenzeWEB web{c.http, c.interazione, {servizio.base(), servizio.base(), "kiave", "CLUB01"}};
  CredenzialiSmsEmail logica{c.contesto(), web};
  // Keeps the order of the rows, so comparing with a QStringList checks the order as well as who
  // is listed.
  QStringList nomi() const {
    QStringList n;
    for (const auto& r : logica.righe()) n << r.collaboratore;
    return n;
  }
};

}  // namespace

TEST(CredenzialiSmsEmail, IlPrefissoInternazionaleSiToglie) {
  // Both spellings of the prefix, + and 00, come off; a number without one and an empty text pass
  // through unchanged.
  const std::pair<const char*, const char*> casi[] = {
      {"+393331234567", "3331234567"}, {"00393331234567", "3331234567"}, {"3331234567", "3331234567"}, {"", ""}};
  for (const auto& [numero, atteso] : casi) EXPECT_EQ(senzaPrefisso(numero), atteso) << numero;
}

TEST(CredenzialiSmsEmail, OgniUtenteWebUnaVoltaEINonPubblicatiInCoda) {
  Credenziali f;
  ASSERT_TRUE(f.logica.filtra(1, -1, -1, -1));
  EXPECT_EQ(f.nomi(), QStringList({"BIANCHI Anna", "ROSSI Mario", "VERDI Luca"}));
  EXPECT_EQ(f.logica.righe()[1].cellulare, "3331234567");
  // Stored as "0039 3471112233": the space after the prefix goes as well.
  EXPECT_EQ(f.logica.righe()[2].cellulare, "3471112233");
  // A sector manager's filter leaves Verdi out of the first list, not of
  // the second.
  ASSERT_TRUE(f.logica.filtra(1, 3, -1, -1));
  // The names are not sorted as a whole: the second list is appended to the first, so Bianchi,
  // first a moment ago, now follows Rossi.
  EXPECT_EQ(f.nomi(), QStringList({"ROSSI Mario", "BIANCHI Anna", "VERDI Luca"}));
  // Marking all three rows counts 2, because Bianchi has no mobile number to send to.
  f.logica.segnaTuttiSMS(true);
  EXPECT_EQ(f.logica.didascaliaSMS(), "Cellulari (SMS da inviare: 2)");
  // Row 1 is Bianchi in the new order; she has no e-mail address, so the click leaves no mark and
  // the counter stays at 0.
  f.logica.cliccaEmail(1);
  EXPECT_EQ(f.logica.righe()[1].invioEmail, "");
  EXPECT_EQ(f.logica.didascaliaEmail(), "Email (messaggi da inviare: 0)");
  // Listing again does not carry the marks over: the counter falls from 2 to 0, and with nothing
  // marked invia refuses.
  ASSERT_TRUE(f.logica.filtra(2, -1, -1, -1));
  EXPECT_EQ(f.logica.didascaliaSMS(), "Cellulari (SMS da inviare: 0)");
  f.c.interazione.voci.clear();
  EXPECT_FALSE(f.logica.invia());
  EXPECT_EQ(f.c.interazione.voci.last().testo, "Selezionare almeno un collaboratore");
}

// Collaborators enabled for the web but without a web id yet are one row
// each, and a sending that worked dates only the collaborator it was for.
TEST(CredenzialiSmsEmail, SenzaIdWebUnaRigaPerCollaboratore) {
  Credenziali f;
  // Bianchi, Verdi and, with the next update, Neri share web id 0. Telling rows apart by that id
  // alone would merge the three into one.
  f.esegui("update dipendenti set idPresenze = 0 where id in (2, 3)");
  f.esegui("update dipendenti set idPresenze = 0, okWeb = 1, email = 'carla@neri.it' where id = 4");
  ASSERT_TRUE(f.logica.filtra(1, -1, -1, -1));
  EXPECT_EQ(f.nomi(), QStringList({"BIANCHI Anna", "ROSSI Mario", "VERDI Luca", "NERI Carla"}));
  f.logica.cliccaEmail(2);
  ASSERT_EQ(f.logica.righe()[2].invioEmail, "Si");
  ASSERT_TRUE(f.logica.invia());
  // Dates in order of id: only Verdi, id 3, has one. Dating by web id 0 would also have marked ids
  // 2 and 4.
  EXPECT_EQ(f.righe("select coalesce(lastEMAIL, '') from dipendenti order by id"), ",,14/03/2026,");
}

TEST(CredenzialiSmsEmail, InvioConESenzaCredito) {
  Credenziali f;
  f.servizio.creditoSMS = 1;
  // The credit has to be read again after the service's figure changes; invia compares the marked
  // SMS with it.
  f.logica.leggiCredito();
  ASSERT_TRUE(f.logica.filtra(1, -1, -1, -1));
  f.logica.segnaTuttiSMS(true);
  f.logica.segnaTutteEmail(true);
  // Lack of credit does not fail the run: the SMS are held back, the e-mails still go out and
  // invia returns true.
  ASSERT_TRUE(f.logica.invia());
  EXPECT_TRUE(f.c.interazione.voci[f.c.interazione.voci.size() - 2].testo.startsWith(
      "Il credito SMS non è sufficiente per inviare 2 messaggi"));
  // The SMS go all or none: with credit for 1 and 2 marked, not even the first is sent.
  EXPECT_FALSE(f.pagine().contains("sendSMS_Credenziali.php"));
  EXPECT_EQ(f.pagine().count("sendEMAIL_Credenziali.php"), 2);
  EXPECT_EQ(f.logica.righe()[1].invioEmail, "OK");
  EXPECT_EQ(f.logica.righe()[1].esitoEmail, EsitoCella::riuscito);
  EXPECT_EQ(f.righe("select coalesce(lastEMAIL, '') from dipendenti order by id"), "14/03/2026,,14/03/2026,");
  // The SMS the credit did not cover stay marked: a second run checks them
  // against the credit again, and the counter counts them.
  f.c.interazione.voci.clear();
  ASSERT_TRUE(f.logica.invia());
  EXPECT_TRUE(f.c.interazione.voci[0].testo.startsWith("Il credito SMS non è sufficiente per inviare 2 messaggi"));
  EXPECT_FALSE(f.pagine().contains("sendSMS_Credenziali.php"));
  // A click on a marked row takes the mark off, so the count goes from 2 to 1.
  f.logica.cliccaSMS(1);
  EXPECT_EQ(f.logica.didascaliaSMS(), "Cellulari (SMS da inviare: 1)");

  f.servizio.creditoSMS = 5;
  f.logica.leggiCredito();
  // Listing again also drops Verdi's leftover mark, so the click below leaves Rossi's SMS as the
  // only one to send and the credit goes from 5 to 4.
  ASSERT_TRUE(f.logica.filtra(1, -1, -1, -1));
  f.logica.cliccaSMS(1);
  ASSERT_TRUE(f.logica.invia());
  EXPECT_EQ(f.logica.righe()[1].invioSMS, "OK");
  EXPECT_EQ(f.righe("select coalesce(lastSMS, '') from dipendenti where id = 1"), "14/03/2026");
  EXPECT_EQ(f.logica.credito(), 4);
  EXPECT_EQ(f.c.interazione.voci.last().testo, "Operazione completata. Verificare l'esito di invio di ogni collaboratore");
}

TEST(AcquistoSMS, PacchettiImportoCausaleEPagamento) {
  Credenziali f;
  AcquistoSMS a(f.c.contesto());
  ASSERT_EQ(a.pacchetti().size(), 5);
  EXPECT_EQ(a.pacchetti()[0].voce, "    50 SMS -  6,00 € + iva");
  EXPECT_EQ(a.pacchetti()[4].voce, "  1000 SMS - 80,00 € + iva");
  // The first package is chosen from the start, and the amount includes 22% VAT: 6,00 × 1,22 =
  // 7,32. The last one gives 80,00 × 1,22 = 97,60.
  EXPECT_EQ(a.importo(), "7,32 €");
  EXPECT_EQ(a.causale(), "Acquisto 50 SMS CLUB01");
  a.scegli(4);
  EXPECT_EQ(a.importo(), "97,60 €");
  f.c.impostazioni.opzPayPalAccount = "conto&co@brivanto.it";
  // The account's & must be escaped or it would end the business parameter early. The amount takes
  // a decimal point here, not the comma shown on screen.
  EXPECT_EQ(a.pagamento().toString(QUrl::FullyEncoded),
            "https://www.paypal.com/it/cgi-bin/webscr?cmd=_xclick&business=conto%26co%40brivanto.it&"
            "item_name=Acquisto%201000%20SMS%20CLUB01&currency_code=EUR&amount=97.60");
  a.pagaConCarta();
  EXPECT_TRUE(f.c.azioni.eventi.last().endsWith("amount=97.60"));
  // Entries whose count or price is not a number are dropped one by one; only 10:1,00 is kept.
  EXPECT_EQ(pacchettiSMS("10:1,00;x:2;20:abc").size(), 1);
}

TEST(AcquistoSMS, IlMessaggioInoltratoArrivaInteroEIlFallimentoSiDice) {
  Credenziali f;
  // The &, % and spaces would break the request if sent unescaped, so the text received is
  // compared whole.
  EXPECT_TRUE(f.web.inviaSmsNotifica("Assistenza: Rossi & figli, 50% urgente"));
  EXPECT_EQ(f.servizio.smsInoltrati.last(), "Assistenza: Rossi & figli, 50% urgente");
  // An error page is still a reply, unlike the dropped connection below; both must come back as
  // false.
  f.servizio.guasto = test::ServizioPresenzeFinto::Guasto::pagina404;
  EXPECT_FALSE(f.web.inviaSmsNotifica("x"));
  f.servizio.guasto = test::ServizioPresenzeFinto::Guasto::connessioneCaduta;
  EXPECT_FALSE(f.web.inviaSmsNotifica("x"));
}

TEST(FinestreCredenziali, GrigliaSpunteEAcquisto) {
  Credenziali f;
  // The window gets only the context, so its rows and marks are separate from those of f.logica.
  frmSMS_EMAIL finestra(f.c.contesto());
  EXPECT_EQ(controllo<QLabel>(finestra, "infoCreditoSMS")->text(), "5");
  controllo<QPushButton>(finestra, "cmdFiltra")->click();
  auto* griglia = controllo<QTableView>(finestra, "gridPresenze");
  ASSERT_EQ(griglia->model()->rowCount(), 3);
  // Emits the view's signal directly instead of simulating the mouse; column 3 holds the SMS mark.
  emit griglia->clicked(griglia->model()->index(0, 3));
  EXPECT_EQ(griglia->model()->index(0, 3).data().toString(), "") << "Bianchi has no mobile number";
  emit griglia->clicked(griglia->model()->index(1, 3));
  EXPECT_EQ(griglia->model()->index(1, 3).data().toString(), "Si");
  EXPECT_EQ(controllo<QGroupBox>(finestra, "FrameSMS")->title(), "Cellulari (SMS da inviare: 1)");
  controllo<QPushButton>(finestra, "cmdInvia")->click();
  EXPECT_EQ(griglia->model()->index(1, 3).data().toString(), "OK");
  EXPECT_EQ(griglia->model()->index(1, 3).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 200, 0));

  frmAcquistaSMS acquisto(f.c.contesto());
  EXPECT_EQ(controllo<QLabel>(acquisto, "lImporto")->text(), "7,32 €");
  EXPECT_EQ(controllo<QLabel>(acquisto, "lCausale")->text(), "Acquisto 50 SMS CLUB01");
  // Selecting a row is enough to update the amount, with no button to press.
  controllo<QListWidget>(acquisto, "cPacchettiSMS")->setCurrentRow(4);
  EXPECT_EQ(controllo<QLabel>(acquisto, "lImporto")->text(), "97,60 €");

  f.c.impostazioni.loginRichiesto = true;
  f.c.sessione.funzioniUtente = "000000000000000";
  apriSMS_EMAIL(f.c.contesto(), nullptr);
  EXPECT_TRUE(f.c.interazione.voci.last().testo.startsWith("L'utente non è autorizzato ad utilizzare la funzionalità"));
}

TEST(FinestreCredenziali, IlRegistroApreLeCredenzialiDaPassword) {
  Credenziali f;
  frmPresenze registro(f.c.contesto());
  // Set up before the click so that it is ready when the dialog opens; Escape then closes it, and
  // the count proves it opened exactly once.
  test::RispostaDialogo credenziali("frmSMS_EMAIL", [](QWidget& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  controllo<QPushButton>(registro, "cmdPassword")->click();
  EXPECT_EQ(credenziali.volte(), 1);
}
