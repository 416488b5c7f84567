/*
 * Checks when the privacy declaration is asked for, what accepting it stores and what a refusal
 * does. The rule is tried first on bare settings, then through the start sequence with a scripted
 * window, and last with the real dialog on screen. What links them is the setup table: acceptance
 * writes two dates and a user id there, and the next start on the same folder reads them back.
 */
#include <QAbstractButton>
#include <QFrame>
#include <gtest/gtest.h>

#include "esecuzione_di_prova.h"
#include "impostazioni.h"
#include "privacy.h"

using namespace brivanto;

namespace {

// The stored privacy settings as key=value pairs in key order. An empty string means that nothing
// was saved.
QString setup(AmbienteDati& db) {
  return test::elenco(db.connessione(), "select chiave || '=' || valore from setup where chiave like 'OPZ_%GDPR%' "
                                        "order by chiave");
}

}  // namespace

TEST(Privacy, RichiestaFinoAQuandoEntrambeLeDateSonoDate) {
  // A date counts only if it can be read as one: 'ieri' and 31 February are treated like an empty
  // value, so the declaration is asked for again.
  const struct {
    const char* gdpr1;
    const char* gdpr2;
    bool richiesta;
  } casi[] = {
      {"", "", true},
      {"2024-05-02 10:11:12", "", true},
      {"", "2024-05-02 10:11:12", true},
      {"ieri", "2024-05-02 10:11:12", true},
      {"2024-05-02 10:11:12", "31/02/2024 10:11:12", true},
      {"2024-05-02 10:11:12", "2024-05-02 10:11:12", false},
      // The form older databases hold.
      {"02/05/2024 10:11:12", "02/05/2024 10:11:12", false},
  };
  for (const auto& c : casi) {
    Impostazioni imp;
    imp.opzGDPR1 = c.gdpr1;
    imp.opzGDPR2 = c.gdpr2;
    EXPECT_EQ(privacyRichiesta(imp), c.richiesta) << c.gdpr1 << " / " << c.gdpr2;
  }
}

// Accepted, who and when are stored together; the next start reads them
// and asks no more.
TEST(Privacy, UnaCasellaVuotaNonSalvaNullaEntrambeValgonoPerIlDatabase) {
  // Declared outside the block because both runs share it: the first is destroyed at the closing
  // brace, and the second then opens the same data.
  test::CartellaDiProva cartella;
  {
    test::Esecuzione e(cartella.path());
    e.finestra.privacyAccettata = false;
    EXPECT_FALSE(e.avvio.avvia()) << "refused, the program ends";
    EXPECT_EQ(e.avvio.eseguiti().last(), "Privacy");
    EXPECT_TRUE(e.avvio.errore().isEmpty()) << "the user's choice, no failure";
    EXPECT_EQ(e.finestra.privacyChiesta, 1);

    AccettazionePrivacy accettazione(e.contesto());
    for (const auto& [prima, seconda] : {std::pair{true, false}, {false, true}, {false, false}}) {
      // Without clearing, messages of earlier rounds would spoil the count of one per refusal.
      e.interazione.voci.clear();
      EXPECT_EQ(accettazione.accetta(prima, seconda), EsitoAccettazione::dichiarazioneMancante);
      ASSERT_EQ(e.interazione.voci.size(), 1);
      EXPECT_EQ(e.interazione.voci[0].testo,
                "Per poter continuare ad utilizzare Brivanto è necessario accettare l'informativa sulla privacy");
      EXPECT_EQ(e.interazione.voci[0].titolo, "Attenzione!");
      EXPECT_EQ(setup(e.db), "");
    }
    // Set just before accepting so that OPZ_UIDGDPR shows whose session it was.
    e.sessione.idUtenteCorrente = 3;
    EXPECT_EQ(accettazione.accetta(true, true), EsitoAccettazione::accettata);
    EXPECT_EQ(setup(e.db), "OPZ_GDPR1=2026-12-14 08:00:00,OPZ_GDPR2=2026-12-14 08:00:00,OPZ_UIDGDPR=3");
  }
  test::Esecuzione dopo(cartella.path());
  EXPECT_TRUE(dopo.avvio.avvia());
  EXPECT_EQ(dopo.finestra.privacyChiesta, 0);
}

TEST(FrmPrivacy, LaFinestraVeraMostraIRiquadriPoiAccetta) {
  test::FinestraDiProva f([](QWidget& d) {
    d.findChild<QAbstractButton*>("ckPrivacy_0")->setChecked(true);
    d.findChild<QAbstractButton*>("cmdChiudi")->click();
    EXPECT_TRUE(d.isVisible()) << "a declaration is missing: the dialog stays";
    // Both frames turn red, even the one whose box is already ticked.
    for (const char* riquadro : {"quad1", "quad2"})
      EXPECT_TRUE(d.findChild<QFrame*>(riquadro)->styleSheet().contains("rgb(255,0,0)")) << riquadro;
    test::accettaPrivacy(d);
  });
  ASSERT_TRUE(f.finestra.avvia());
  EXPECT_EQ(f.privacy.volte(), 1);
  // The single message comes from the first click, with one box ticked; the acceptance that
  // follows adds none.
  EXPECT_EQ(f.c.interazione.voci.size(), 1);
  EXPECT_EQ(setup(f.c.db).count("2026-12-14 08:00:00"), 2);
  f.finestra.close();
}

TEST(FrmPrivacy, NonAccettoTerminaSenzaSalvare) {
  test::FinestraDiProva f([](QWidget& d) {
    // Both boxes are ticked, so it is the exit button alone that keeps the dates from being
    // stored.
    d.findChild<QAbstractButton*>("ckPrivacy_0")->setChecked(true);
    d.findChild<QAbstractButton*>("ckPrivacy_1")->setChecked(true);
    d.findChild<QAbstractButton*>("cmdEsci")->click();
  });
  EXPECT_FALSE(f.finestra.avvia());
  EXPECT_EQ(setup(f.c.db), "");
}
