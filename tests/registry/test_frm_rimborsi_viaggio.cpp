// The travel-expense sheet of a receipt: a new sheet offered the
// collaborator's last one as its template and stored as a sheet of its
// own; a stored sheet deleted from the window and taken off its receipt;
// the free item typed afresh.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "archivi_prova.h"
#include "controlli_prova.h"
#include "frm_rimborsi_viaggio.h"

using namespace brivanto;
using test::controllo;

namespace {

// Collaborator 1 with a live receipt and its sheet 4, Roma-Latina.
struct FinestraSchedaRimborso : test::Archivi {
  FinestraSchedaRimborso() {
    c.sessione.idDipCorrente = 1;
    esegui("insert into dipendenti (id, nome, cognome) values (1, 'Mario', 'Rossi')");
    esegui("insert into ricevute (id, idDip, idContratto, annoRif, NumMeseRif, idRimborsoViaggio, totRimborsoViaggio) "
           "values (50, 1, 10, 2026, 11, 4, 1400000)");
    esegui("insert into rimborsiViaggio (id, idRicevuta, percorso, km, aci, giorni, totRimborso) values "
           "(4, 50, 'Roma-Latina', 100, 3500, 4, 1400000)");
  }
  QString campo(QWidget& f, const char* nome) { return controllo<QLineEdit>(f, nome)->text(); }
};

}  // namespace

TEST_F(FinestraSchedaRimborso, LUltimaSchedaFaDaModello) {
  RimborsiViaggio rimborso(contesto);
  c.interazione.risposte = {true};
  frmRimborsiAuto f(contesto, rimborso);
  EXPECT_EQ(messaggi(), QStringList({"Vuoi recuperare i dati dell'ultimo rimborso registrato?"}));
  EXPECT_EQ(campo(f, "tPercorso"), "Roma-Latina");
  EXPECT_EQ(campo(f, "tKM"), "100,00");
  auto* giorni = controllo<QLineEdit>(f, "tGG");
  giorni->setText(QStringLiteral("2"));
  emit giorni->editingFinished();
  EXPECT_EQ(campo(f, "tTotale"), "70,00");
  controllo<QPushButton>(f, "Command2")->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_GT(rimborso.idRimborsoCorrente, 4) << "a sheet of its own";
  EXPECT_EQ(rimborso.totaleRimborso.formato(), "70,00");
  EXPECT_EQ(elenco("select percorso || '|' || giorni || '|' || totRimborso from rimborsiViaggio order by id"),
            "Roma-Latina|4|1400000,Roma-Latina|2|700000");
}

TEST_F(FinestraSchedaRimborso, SchedaCancellataDallaRicevuta) {
  RimborsiViaggio rimborso(contesto);
  rimborso.idRimborsoCorrente = 4;
  rimborso.totaleRimborso = Money::daEuro(140);
  frmRimborsiAuto f(contesto, rimborso);
  EXPECT_TRUE(messaggi().isEmpty()) << "its own sheet is shown without asking";
  EXPECT_EQ(campo(f, "tTotale"), "140,00");
  // The free item is typed afresh when ticked.
  controllo<QLineEdit>(f, "tAltro")->setText(QStringLiteral("5"));
  controllo<QCheckBox>(f, "ckAltro")->setChecked(true);
  EXPECT_TRUE(controllo<QLineEdit>(f, "tAltro")->isEnabled());
  EXPECT_EQ(campo(f, "tAltro"), "");
  // "No" keeps the sheet.
  c.interazione.risposte = {false};
  controllo<QPushButton>(f, "cmdCancella")->click();
  EXPECT_EQ(f.result(), QDialog::Rejected);
  EXPECT_EQ(elenco("select count(*) from rimborsiViaggio"), "1");
  c.interazione.risposte = {true};
  controllo<QPushButton>(f, "cmdCancella")->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(rimborso.idRimborsoCorrente, 0);
  EXPECT_EQ(elenco("select count(*) from rimborsiViaggio"), "0");
  EXPECT_EQ(elenco("select idRimborsoViaggio || '|' || totRimborsoViaggio from ricevute"), "0|1400000")
      << "the receipt's amount changes when the card stores it again";
}
