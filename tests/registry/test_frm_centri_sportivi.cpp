// The sports centres' window: what its fields let a user type.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "contesto_di_prova.h"
#include "controlli_prova.h"
#include "frm_centri_sportivi.h"
#include "frm_conti_correnti.h"
#include "vista_elenco.h"

using namespace brivanto;

// The phone field takes a phone number as people write it, and nothing else.
TEST(FinestraCentri, IlTelefonoPrendeUnNumero) {
  test::DatiAperti f(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
  const Contesto contesto = f.c.contesto();
  frmCentri centri(contesto);
  auto* telefono = centri.findChild<QLineEdit*>("tTelefono");
  ASSERT_NE(telefono, nullptr);
  QTest::keyClicks(telefono, "+39 (06) 123-45.67/8");
  EXPECT_EQ(telefono->text(), "+39 (06) 123-45.67/8");
  telefono->clear();
  QTest::keyClicks(telefono, "tel. 06x1");
  EXPECT_EQ(telefono->text(), ". 061");
}

// At the desktop's font and at 11 points, a stored centre's window grows
// to what its fields and labels need: none cut, no code scrolled.
TEST(FinestraCentri, OgniTestoInteroAncheConUnCarattereGrande) {
  for (const int punti : {QApplication::font().pointSize(), 11}) {
    SCOPED_TRACE(punti);
    const test::CarattereDesktop carattere(punti);
    test::DatiAperti f(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    const QStringList milano =
        f.righe("select id || ',' || DistrictID || ',' || RegionID from cities where codice_catastale = 'F205'").split(',');
    ASSERT_EQ(milano.size(), 3);
    f.esegui("insert into centriSportivi (id, sigla, nomeCentro, ragioneSociale, formaGiuridica, codFiscale, ateco, "
             "indirizzo, cap, IDregione, IDprovincia, IDcomune) values (1, 'NORD', 'PN Nord', 'Polisportiva Nord ASD', "
             "'ASD', '91234567898', '93.12.00', 'Via dello Sport 1', '20121', ?, ?, ?)",
             {milano[2], milano[1], milano[0]});
    f.esegui("insert into dipendenti (id, nome, cognome) values (3, 'Giovanni', 'Colombo')");
    const Contesto contesto = f.c.contesto();  // the window keeps a reference to it
    frmCentri centri(contesto);
    centri.mostraCentro(1);
    centri.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&centri));
    centri.grab();  // laid out as it is drawn
    EXPECT_EQ(test::campiSchiacciati(centri), QStringList());
    EXPECT_EQ(test::testiTagliati(centri), QStringList());
  }
}

// A centre just inserted stays on screen, so its bank accounts can be
// entered at once; the account's confirmation speaks of the account.
TEST(FinestraCentri, IlCentroInseritoRestaMostrato) {
  test::DatiAperti f(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
  f.c.impostazioni.opzNoHelp = 1;
  const Contesto contesto = f.c.contesto();  // the forms keep it by reference
  frmCentri centri(contesto);
  const auto testo = [&](const char* nome, const QString& t) { centri.findChild<QLineEdit*>(nome)->setText(t); };
  const auto scegli = [&](const char* nome, const QString& t) {
    auto* c = centri.findChild<QComboBox*>(nome);
    c->setCurrentIndex(c->findText(t, Qt::MatchStartsWith));
    ASSERT_GE(c->currentIndex(), 0) << nome << " " << t.toStdString() << " " << c->count() << " "
                                    << c->itemText(0).toStdString();
  };
  testo("tNome", "Polisportiva Nord");
  testo("tSigla", "NORD");
  scegli("cForma", "ASD");
  testo("tDescr", "Polisportiva Nord ASD");
  testo("tCodFiscale", "97123450158");
  scegli("cRegioni", "Lazio");
  // The place lists as choosing the region and the province fills them.
  const int roma = f.righe("select id from cities where codice_catastale = 'H501'").toInt();
  mostraElenco(centri.findChild<QComboBox*>("cProvince"), Elenco{{{"Roma", 81}}, 0});
  mostraElenco(centri.findChild<QComboBox*>("cComuni"), Elenco{{{"Roma", roma}}, 0});
  scegli("cProvince", "Roma");
  scegli("cComuni", "Roma");
  testo("tEmail", "segreteria@polisportivanord.it");
  testo("tRappLegale", "Anna");
  testo("tRapprCognome", "Verdi");
  f.c.interazione.risposte = {true};
  centri.findChild<QPushButton*>("cmdInsCentro")->click();
  ASSERT_EQ(f.righe("select count(*) from centriSportivi where deleted = 0"), "1");
  const QString id = f.righe("select id from centriSportivi");
  EXPECT_EQ(centri.findChild<QComboBox*>("cCentri")->currentText(), "Polisportiva Nord");
  EXPECT_EQ(centri.findChild<QLineEdit*>("tNome")->text(), "Polisportiva Nord");
  EXPECT_EQ(centri.findChild<QPushButton*>("cmdInsCentro")->text(), "Modifica");
  EXPECT_TRUE(centri.findChild<QPushButton*>("cmdConti")->isEnabled()) << "its bank accounts can follow";
  EXPECT_EQ(f.righe("select idPresenze from centriSportivi"), "0") << "a new centre has no web id";
  // The centre shown again and saved: its web id, which the window keeps in
  // no field, stays as the service gave it.
  f.esegui("update centriSportivi set idPresenze = '77'");
  centri.findChild<QComboBox*>("cCentri")->activated(centri.findChild<QComboBox*>("cCentri")->currentIndex());
  f.c.interazione.risposte = {true};
  centri.findChild<QPushButton*>("cmdInsCentro")->click();
  EXPECT_EQ(f.righe("select idPresenze from centriSportivi"), "77");

  EXPECT_EQ(centri.findChild<QPushButton*>("cmdAnnulla")->text(), "Chiudi");

  frmContiCorrenti conti(contesto, id.toLongLong(), "Polisportiva Nord");
  const auto campo = [&](const char* nome, const QString& t) { conti.findChild<QLineEdit*>(nome)->setText(t); };
  campo("txtSigla", "BPM");
  campo("txtBanca", "Banco BPM");
  campo("txtConto", "IT60X0542811101000000123456");
  campo("tMittente", "Polisportiva Nord");
  conti.findChild<QComboBox*>("cCausale")->setCurrentIndex(0);
  conti.findChild<QPushButton*>("cmdAddConto")->click();
  ASSERT_EQ(f.righe("select count(*) from contiCorrenti"), "1");
  EXPECT_EQ(f.c.interazione.voci.last().titolo, "Inserimento conto corrente");
}

// Filling the form leaves the place combos quiet; a region the user then
// chooses offers its provinces, a province its comuni.
TEST(FinestraCentri, LaRegioneSceltaOffreLeSueProvince) {
  test::DatiAperti f(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
  const Contesto contesto = f.c.contesto();
  frmCentri centri(contesto);
  auto* regioni = centri.findChild<QComboBox*>("cRegioni");
  auto* province = centri.findChild<QComboBox*>("cProvince");
  auto* comuni = centri.findChild<QComboBox*>("cComuni");
  EXPECT_EQ(regioni->currentIndex(), -1);
  EXPECT_FALSE(province->isEnabled());
  regioni->setCurrentIndex(regioni->findText("Lazio"));
  EXPECT_TRUE(province->isEnabled());
  EXPECT_GE(province->findText("Roma"), 0);
  EXPECT_FALSE(comuni->isEnabled());
  province->setCurrentIndex(province->findText("Roma"));
  EXPECT_TRUE(comuni->isEnabled());
  EXPECT_GE(comuni->findText("Roma", Qt::MatchFixedString), 0);
}

// "Chiudi" closes the window with one press, with a centre on screen or
// not; the list's blank entry goes back to a new centre, with nothing of
// the one shown left enabled.
TEST(FinestraCentri, UnSoloChiudiChiudeLaFinestra) {
  test::DatiAperti f(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
  f.esegui("insert into centriSportivi (id, NomeCentro, Sigla) values (1, 'Polisportiva Nord', 'NORD')");
  const Contesto contesto = f.c.contesto();
  for (const bool conCentro : {false, true}) {
    SCOPED_TRACE(conCentro);
    frmCentri centri(contesto);
    auto* elenco = centri.findChild<QComboBox*>("cCentri");
    auto* chiudi = centri.findChild<QPushButton*>("cmdAnnulla");
    if (conCentro) {
      elenco->setCurrentIndex(elenco->findText("Polisportiva Nord"));
      emit elenco->activated(elenco->currentIndex());
      ASSERT_EQ(centri.findChild<QLineEdit*>("tNome")->text(), "Polisportiva Nord");
      ASSERT_TRUE(centri.findChild<QPushButton*>("cmdConti")->isEnabled());
      // The blank entry: a new centre, its accounts not reachable.
      int vuota = -1;
      for (int i = 0; i < elenco->count() && vuota < 0; ++i)
        if (elenco->itemData(i).toInt() <= 0) vuota = i;
      ASSERT_GE(vuota, 0);
      elenco->setCurrentIndex(vuota);
      emit elenco->activated(vuota);
      EXPECT_TRUE(centri.findChild<QLineEdit*>("tNome")->text().isEmpty());
      EXPECT_EQ(centri.findChild<QPushButton*>("cmdInsCentro")->text(), "Inserisci");
      EXPECT_FALSE(centri.findChild<QPushButton*>("cmdConti")->isEnabled());
      EXPECT_FALSE(centri.findChild<QPushButton*>("cmdElimina")->isEnabled());
      // Back on the centre.
      elenco->setCurrentIndex(elenco->findText("Polisportiva Nord"));
      emit elenco->activated(elenco->currentIndex());
    }
    EXPECT_EQ(chiudi->text(), "Chiudi");
    int chiusure = 0;
    QTimer::singleShot(0, &centri, [&] {
      ++chiusure;
      chiudi->click();
    });
    QTimer::singleShot(3000, &centri, [&] { centri.reject(); });  // never left waiting
    centri.exec();
    EXPECT_EQ(chiusure, 1);
    EXPECT_EQ(centri.result(), QDialog::Rejected);
    EXPECT_FALSE(centri.isVisible());
  }
}

// Opened on a centre to complete (as the year end does), the window shows
// it ready for modification; the tax codes typed are kept without blanks
// and in capitals as soon as the field is left.
TEST(FinestraCentri, SiApreSulCentroDaCompletare) {
  test::DatiAperti f(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
  f.esegui("insert into centriSportivi (id, NomeCentro, Sigla, ragionesociale, codfiscale) values "
           "(1, 'Uno', 'UNO', 'Uno ASD', '91234567898'), (2, 'Due', 'DUE', 'Due ASD', '97123450158')");
  const Contesto contesto = f.c.contesto();
  frmCentri centri(contesto);
  centri.mostraCentro(99);
  EXPECT_EQ(centri.findChild<QPushButton*>("cmdInsCentro")->text(), "Inserisci") << "no such centre";
  centri.mostraCentro(2);
  EXPECT_EQ(centri.findChild<QComboBox*>("cCentri")->currentText(), "Due");
  EXPECT_EQ(centri.findChild<QLineEdit*>("tDescr")->text(), "Due ASD");
  EXPECT_EQ(centri.findChild<QPushButton*>("cmdInsCentro")->text(), "Modifica");
  for (const char* nome : {"cProvince", "et_cProvince", "cComuni", "et_cComuni"})
    EXPECT_TRUE(centri.findChild<QWidget*>(nome)->isEnabled()) << nome << ": the place fields with their captions";
  const struct {
    const char *campo, *scritto, *tenuto;
  } codici[] = {{"tCodFiscale", "9123 456789", "9123456789"},
                {"tCFrappresentante", "nrenna80a41h501t", "NRENNA80A41H501T"},
                {"tCFrappresentante2", " nre nna80a41h5", "NRENNA80A41H5"}};
  for (const auto& k : codici) {
    auto* campo = centri.findChild<QLineEdit*>(k.campo);
    campo->setText(k.scritto);
    QTest::keyClick(campo, Qt::Key_Return);
    EXPECT_EQ(campo->text(), k.tenuto) << k.campo;
  }
}
