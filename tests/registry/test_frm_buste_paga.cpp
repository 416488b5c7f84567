// The payslips tab inside the collaborator card and the travel-expense
// sheet, on a real database: what the payslip type lays out, the figures
// worked out as they are typed, a payslip stored from the tab, a sheet
// saved or left unchanged.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "controlli_prova.h"
#include "contesto_di_prova.h"
#include "frm_rimborsi_viaggio.h"
#include "frm_scheda_collaboratore.h"
#include "tasti_prova.h"

using namespace brivanto;

namespace {

struct SchedaBustePaga : test::DatiAperti {
  SchedaBustePaga() : test::DatiAperti(QDateTime(QDate(2026, 3, 14), QTime(9, 0))) {
    c.sessione.idUtenteCorrente = 1;
    c.sessione.idPostazione = 7;
    c.impostazioni.opzNoHelp = 1;
    c.impostazioni.opzBustePaga = 1;
    esegui("insert into dipendenti (id, nome, cognome, tipoBusta, lordoFisso, NettoMensile) values "
           "(1, 'Mario', 'Rossi', 2, 10000000, 13000000)");
    esegui("insert into centriSportivi (id, sigla) values (1, 'NORD')");
    c.sessione.idDipCorrente = 1;
  }
  void esegui(const QString& sql) { EXPECT_TRUE(c.db.strSQL3.esegui(sql)) << sql.toStdString(); }
};

QString testo(QWidget& w, const char* nome) {
  if (auto* e = w.findChild<QLineEdit*>(QLatin1String(nome))) return e->text();
  return test::controllo<QLabel>(w, nome)->text();
}

void scrivi(QWidget& w, const char* nome, const QString& t) { test::controllo<QLineEdit>(w, nome)->setText(t); }

void scegli(QWidget& w, const char* nome, int indice) { test::controllo<QComboBox>(w, nome)->setCurrentIndex(indice); }

}  // namespace

TEST(FinestraBuste, IlTipoDisponeLeSchedeEICalcoli) {
  SchedaBustePaga f;
  frmDip scheda(f.c.contesto(), false);
  EXPECT_FALSE(test::controllo<QPushButton>(scheda, "cmdTAB4")->isHidden());
  // Type 2: gross, monthly net and overtime cost; management and
  // administration frames.
  EXPECT_FALSE(test::controllo<QLineEdit>(scheda, "tNettoMensile")->isHidden());
  EXPECT_TRUE(test::controllo<QLineEdit>(scheda, "tPagaGiornaliera")->isHidden());
  EXPECT_TRUE(test::controllo<QLabel>(scheda, "et_tPagaGiornaliera")->isHidden());
  EXPECT_TRUE(test::controllo<QGroupBox>(scheda, "frameGestione")->isEnabled());
  EXPECT_FALSE(test::controllo<QGroupBox>(scheda, "frameFatture")->isEnabled());
  // The fixed gross is the payslip's, its net worked out at load.
  EXPECT_EQ(testo(scheda, "tCompLordoB"), "1000,00");
  EXPECT_EQ(testo(scheda, "tContrDip"), "91,90");
  EXPECT_EQ(testo(scheda, "tNettoA"), "906,10");
  scrivi(scheda, "tIRPEFB", "150");
  EXPECT_EQ(testo(scheda, "tNettoA"), "756,10");
  // The monthly net gives the pay; holidays cost a day's pay each.
  scrivi(scheda, "tNettoB", "1.300");
  EXPECT_EQ(testo(scheda, "lPagaGG"), "50,00");
  EXPECT_EQ(testo(scheda, "lPagaHH"), "6,25");
  EXPECT_EQ(testo(scheda, "tSaldoFinale"), "543,90");
  scrivi(scheda, "tGGferie", "2");
  EXPECT_EQ(testo(scheda, "tSaldoFinale"), "443,90");
  // Type 4: the invoice frame alone.
  scegli(scheda, "cFissiPaghe", 3);
  for (const char* frame : {"frameGestione", "frameAmministrazione"})
    EXPECT_FALSE(test::controllo<QGroupBox>(scheda, frame)->isEnabled()) << frame;
  EXPECT_TRUE(test::controllo<QGroupBox>(scheda, "frameFatture")->isEnabled());
  EXPECT_TRUE(test::controllo<QLineEdit>(scheda, "tLordoFisso")->isHidden());
  scrivi(scheda, "tFatturaNETTO", "100");
  EXPECT_EQ(testo(scheda, "tFatturaLORDO"), "122");
  scegli(scheda, "cIVA", 1);
  EXPECT_EQ(testo(scheda, "tFatturaLORDO"), "100");
}

// Overtime and leave are hours, typed key by key with the keypad's point:
// "1.250" is one hour and a quarter, shown so under the field and so used
// by the balance and stored; a text that is no number of hours gives no
// balance and is not stored, the message naming the field. Type 2, monthly
// net 1.300,00 over 26 days of 8 hours (6,25 an hour), overtime at 15,00.
TEST(FinestraBuste, LeOreSiLeggonoComeOre) {
  SchedaBustePaga f;
  f.esegui("update dipendenti set CostoStraordinario = 150000");
  frmDip scheda(f.c.contesto(), false);
  scheda.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&scheda));
  test::controllo<QPushButton>(scheda, "cmdTAB4")->click();
  scegli(scheda, "cCentriD", 0);
  scegli(scheda, "cDiscipline1", 0);
  scegli(scheda, "cCdC1", 0);
  scrivi(scheda, "tNettoB", "1.300");
  ASSERT_EQ(testo(scheda, "lPagaHH"), "6,25");
  ASSERT_EQ(testo(scheda, "lPagaHHextra"), "15,00");
  ASSERT_EQ(testo(scheda, "tSaldoFinale"), "393,90");
  const auto digita = [&](const char* nome, const char* tasti) {
    auto* campo = test::controllo<QLineEdit>(scheda, nome);
    campo->setFocus();
    QApplication::processEvents();
    campo->selectAll();  // typed over, as when the field takes the focus
    test::tastierino(tasti);
  };
  digita("tHHextra", "1.250");
  EXPECT_EQ(test::avviso(), "Letto come 1,25");
  EXPECT_EQ(testo(scheda, "tSaldoFinale"), "412,65") << "393,90 + 1,25 × 15,00";
  digita("tHHpermesso", "1,000.50");
  EXPECT_EQ(test::avviso(), "Il campo «Ore permesso» non riconosce «1,000.50» come un numero: la virgola separa i "
                            "decimali, i punti prima di essa le migliaia.");
  EXPECT_EQ(testo(scheda, "tSaldoFinale"), "");
  test::controllo<QPushButton>(scheda, "cmdInsBustaPaga")->click();
  EXPECT_EQ(f.c.interazione.voci.last().testo, "Il campo «Ore permesso» non riconosce «1,000.50» come un numero: la "
                                               "virgola separa i decimali, i punti prima di essa le migliaia.");
  EXPECT_EQ(f.righe("select count(*) from bustePaga"), "0");
  digita("tHHpermesso", "-2");
  EXPECT_EQ(test::avviso(), "Il campo «Ore permesso» non accetta valori negativi.");
  digita("tHHpermesso", "2");
  EXPECT_EQ(test::avviso(), "");
  EXPECT_EQ(testo(scheda, "tSaldoFinale"), "400,15") << "less 2 × 6,25";
  test::controllo<QPushButton>(scheda, "cmdInsBustaPaga")->click();
  EXPECT_EQ(f.righe("select cast(round(oreExtra * 100) as integer) || '|' || cast(round(orePermesso * 100) as "
                    "integer) || '|' || differenza from bustePaga"),
            "125|200|4001500");
}

TEST(FinestraBuste, BustaInseritaDallaScheda) {
  SchedaBustePaga f;
  frmDip scheda(f.c.contesto(), false);
  scegli(scheda, "cCentriD", 0);
  scegli(scheda, "cDiscipline1", 0);
  scrivi(scheda, "tHHextra", "2,5");
  test::controllo<QPushButton>(scheda, "cmdInsBustaPaga")->click();
  EXPECT_EQ(f.c.interazione.voci.last().testo, "Indicare il centro di costo!");
  scegli(scheda, "cCdC1", 0);
  test::controllo<QPushButton>(scheda, "cmdInsBustaPaga")->click();
  EXPECT_EQ(f.righe("select idCentro || '|' || numMese || '|' || meseRif || '|' || anno || '|' || Lordo || '|' || "
                    "nettoA || '|' || nettoB || '|' || giorni || '|' || IVA from bustePaga"),
            "1|3|Marzo|2026|10000000|9061000|13000000|26|22");
  EXPECT_EQ(f.righe("select oreExtra from bustePaga"), "2.5");
  auto* lista = test::controllo<QTreeWidget>(scheda, "listBustePaga");
  ASSERT_EQ(lista->topLevelItemCount(), 1);
  EXPECT_EQ(lista->topLevelItem(0)->text(1), "2026 Marzo");
  // A new payslip is ready: emptied, 26 days of 8 hours.
  EXPECT_EQ(testo(scheda, "tCompLordoB"), "");
  EXPECT_EQ(testo(scheda, "tGGmensili"), "26");
  EXPECT_EQ(testo(scheda, "tHHgiorno"), "8");
  EXPECT_EQ(test::controllo<QComboBox>(scheda, "cCentriD")->currentIndex(), -1);

  // Opened again from the list: modified in place. The stored figures load
  // as they are, worked out again only as the user types.
  f.esegui("update bustePaga set ContrDip = 1234500");
  f.c.interazione.risposte = {true};
  emit lista->itemDoubleClicked(lista->topLevelItem(0), 0);
  EXPECT_EQ(test::controllo<QPushButton>(scheda, "cmdInsBustaPaga")->text(), "Modifica");
  EXPECT_FALSE(lista->isEnabled());
  EXPECT_EQ(testo(scheda, "tNettoB"), "1300,00");
  EXPECT_EQ(testo(scheda, "tContrDip"), "123,45");
  scrivi(scheda, "tCompLordoB", "1.100");
  EXPECT_EQ(testo(scheda, "tContrDip"), "101,09");
  test::controllo<QPushButton>(scheda, "cmdInsBustaPaga")->click();
  EXPECT_EQ(f.righe("select count(*) || '|' || max(Lordo) from bustePaga"), "1|11000000");
  EXPECT_TRUE(lista->isEnabled());
}

TEST(FinestraRimborsi, NuovaSchedaSalvata) {
  SchedaBustePaga f;
  RimborsiViaggio rimborso(f.c.contesto());
  frmRimborsiAuto sheet(f.c.contesto(), rimborso);
  EXPECT_TRUE(f.c.interazione.voci.isEmpty()) << "no earlier sheet to offer";
  for (const auto& [nome, valore] : {std::pair{"tKM", "100"}, {"tACI", "0,35"}, {"tGG", "4"}, {"tPedaggi", "12,50"},
                                     {"tBiglietti", ","}}) {
    scrivi(sheet, nome, valore);
    emit test::controllo<QLineEdit>(sheet, nome)->editingFinished();
  }
  EXPECT_EQ(testo(sheet, "totKM"), "140,00");
  EXPECT_EQ(testo(sheet, "tTotale"), "152,50");
  EXPECT_EQ(testo(sheet, "tBiglietti"), "") << "a lone comma is emptied";
  test::controllo<QPushButton>(sheet, "Command2")->click();
  EXPECT_EQ(sheet.result(), QDialog::Accepted);
  EXPECT_GT(rimborso.idRimborsoCorrente, 0);
  EXPECT_EQ(rimborso.totaleRimborso.formato(), "152,50");
  EXPECT_EQ(f.righe("select totRimborso || '|' || pedaggi || '|' || giorni from rimborsiViaggio"), "1525000|125000|4");
}

// Reopened, a sheet shows its figures again; leaving it with "Annulla le
// modifiche" after typing keeps the sheet and the total as they were.
TEST(FinestraRimborsi, AnnullaNonCambiaNulla) {
  SchedaBustePaga f;
  f.esegui("insert into rimborsiViaggio (id, percorso, km, aci, giorni, totRimborso) values "
           "(4, 'Roma-Latina', 100, 3500, 4, 1400000)");
  RimborsiViaggio rimborso(f.c.contesto());
  rimborso.idRimborsoCorrente = 4;
  rimborso.totaleRimborso = Money::daEuro(140);
  frmRimborsiAuto sheet(f.c.contesto(), rimborso);
  EXPECT_EQ(testo(sheet, "tPercorso"), "Roma-Latina");
  EXPECT_EQ(testo(sheet, "totKM"), "140,00");
  scrivi(sheet, "tPedaggi", "99");
  emit test::controllo<QLineEdit>(sheet, "tPedaggi")->editingFinished();
  EXPECT_EQ(testo(sheet, "tTotale"), "239,00");
  test::controllo<QPushButton>(sheet, "Command1")->click();
  EXPECT_EQ(sheet.result(), QDialog::Rejected);
  EXPECT_EQ(rimborso.idRimborsoCorrente, 4);
  EXPECT_EQ(rimborso.totaleRimborso.formato(), "140,00");
  EXPECT_EQ(f.righe("select pedaggi || '|' || totRimborso from rimborsiViaggio"), "0|1400000");
}

// With the desktop's font at 11 points, the payslips tab of a card at its
// smallest size gives every field its whole height, so an amount reads
// with its comma ("2,00": cut at the bottom, the comma looked a point), in
// an Italian and an English system alike.
TEST(FinestraBuste, ICampiInteriConUnCarattereGrande) {
  const test::CarattereDesktop grande(11);
  SchedaBustePaga f;
  frmDip scheda(f.c.contesto(), false);
  scheda.show();
  scheda.resize(scheda.minimumSize());
  test::controllo<QPushButton>(scheda, "cmdTAB4")->click();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&scheda));
  scheda.grab();  // laid out as it is drawn
  EXPECT_EQ(testo(scheda, "tFondoDip"), "2,00");
  EXPECT_EQ(testo(scheda, "tFondoAziendaB"), "10,00");
  EXPECT_EQ(testo(scheda, "tCompLordoB"), "1000,00");
  EXPECT_EQ(test::campiSchiacciati(*test::controllo<QWidget>(scheda, "SchedaBuste")), QStringList());
  f.c.interazione.risposte = {true};
}
