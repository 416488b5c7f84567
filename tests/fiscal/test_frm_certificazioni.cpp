#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "cu_dati_prova.h"
#include "cu_esportazioni.h"
#include "controlli_prova.h"
#include "frm_certificazioni.h"

using namespace brivanto;
using namespace brivanto::test;

namespace {

using test::controllo;

void scegli(QComboBox* c, int dato) { c->setCurrentIndex(c->findData(dato)); }

}  // namespace

TEST(FrmCertificazioni, AnniAgentiEFormatiDellAnno) {
  ClubCU club;
  frmCertificazioni f(club.d.c.contesto(), club.schede);
  auto* anni = controllo<QComboBox>(f, "cAnni");
  EXPECT_EQ(anni->count(), 8);
  EXPECT_EQ(anni->currentText(), QStringLiteral("2019"));
  auto* centri = controllo<QComboBox>(f, "cCentri");
  ASSERT_EQ(centri->count(), 1);
  EXPECT_EQ(centri->currentText(), QStringLiteral("C.F.: 01234567897 - AUR; ARC"));
  EXPECT_TRUE(controllo<QPushButton>(f, "cmdStringaTelematica")->isEnabled());
  EXPECT_TRUE(controllo<QComboBox>(f, "cCampo6")->isVisibleTo(&f));
  EXPECT_EQ(controllo<QComboBox>(f, "cCampo6")->currentText().left(1), QStringLiteral("7"));
  auto* formati = controllo<QComboBox>(f, "listSoftware");
  EXPECT_EQ(formati->currentIndex(), -1);
  EXPECT_NE(formati->findData(formatoCU::telematico), -1);
  scegli(anni, 2017);
  EXPECT_FALSE(controllo<QComboBox>(f, "cCampo6")->isVisibleTo(&f));
  EXPECT_EQ(formati->findData(formatoCU::telematico), -1);
  EXPECT_EQ(controllo<QLineEdit>(f, "tDataLettera")->text(), QStringLiteral("10/03/2020"));
}

// The telematic file offers the sender the centres remember, its tax code
// kept as every tax code is (without blanks, in capitals), as is the one
// the user types.
TEST(FrmCertificazioni, IlMittenteRicordatoDalCentro) {
  ClubCU club;
  club.d.esegui("update centriSportivi set tipoinvio = 10, cfIntermediario = 'rssmra80a01h501u ', dataImpegno = "
                "'15/03/2020'");
  frmCertificazioni f(club.d.c.contesto(), club.schede);
  auto* invio = controllo<QGroupBox>(f, "frmInvio");
  EXPECT_FALSE(invio->isEnabled());
  scegli(controllo<QComboBox>(f, "listSoftware"), formatoCU::telematico);
  EXPECT_TRUE(invio->isEnabled());
  EXPECT_TRUE(controllo<QRadioButton>(f, "ckInvio1")->isChecked());
  EXPECT_EQ(controllo<QLineEdit>(f, "tDimpegno")->text(), QStringLiteral("15/03/2020"));
  auto* cf = controllo<QLineEdit>(f, "tCFintermediario");
  EXPECT_EQ(cf->text(), QStringLiteral("RSSMRA80A01H501U"));
  cf->setText(QStringLiteral("bncnna70a41h501p"));
  emit cf->editingFinished();  // the user leaves the field
  EXPECT_EQ(cf->text(), QStringLiteral("BNCNNA70A41H501P"));
  EXPECT_FALSE(controllo<QLineEdit>(f, "tDtrasmissione")->isEnabled());
  controllo<QRadioButton>(f, "ckInvio0")->setChecked(true);
  EXPECT_TRUE(controllo<QLineEdit>(f, "tDtrasmissione")->isEnabled());
  EXPECT_FALSE(controllo<QLineEdit>(f, "tCFintermediario")->isEnabled());
}

// A refusal puts the focus on its control; an export unticks the
// acknowledgement.
TEST(FrmCertificazioni, EsportaEChiedeUnaNuovaPresaVisione) {
  ClubCU club;
  const qint64 id = club.collaboratore(QStringLiteral("Maria"), QStringLiteral("Verdi"), QStringLiteral("VRDMRA80A41H501U"));
  club.ricevuta(id, "100", "100", "20");
  frmCertificazioni f(club.d.c.contesto(), club.schede);
  f.show();
  auto* crea = controllo<QPushButton>(f, "cmdStringaTelematica");
  controllo<QCheckBox>(f, "ckConferma")->setChecked(true);
  crea->click();
  EXPECT_EQ(club.d.c.interazione.voci.last().testo, QStringLiteral("Specificare un formato di compatibilità del file!"));
  EXPECT_EQ(f.focusWidget(), controllo<QComboBox>(f, "listSoftware"));
  scegli(controllo<QComboBox>(f, "listSoftware"), formatoCU::generico);
  crea->click();
  EXPECT_TRUE(club.d.c.interazione.voci.last().testo.startsWith(QStringLiteral("Esportazione effettuata con successo!")));
  EXPECT_EQ(club.file(), QStringList{QStringLiteral("Export2019_CSV_cf01234567897.csv")});
  EXPECT_FALSE(controllo<QCheckBox>(f, "ckConferma")->isChecked());
}

// The CU PDF waits for a chosen file and reads it; the letters check the
// date and put the focus on it.
TEST(FrmCertificazioni, PdfDellaCUELettereDalleLoroAzioni) {
  ClubCU club;
  frmCertificazioni f(club.d.c.contesto(), club.schede);
  f.show();
  auto* stampa = controllo<QPushButton>(f, "cmdStampaCU");
  EXPECT_FALSE(stampa->isEnabled());
  f.fileTelematicoScelto(QStringLiteral(" /nessuna/2020_cf01234567897.tel "));
  ASSERT_TRUE(stampa->isEnabled());
  stampa->click();
  EXPECT_TRUE(club.d.c.interazione.voci.last().testo.startsWith(
      QStringLiteral("Non è stato possibile leggere il file /nessuna/2020_cf01234567897.tel.")));
  EXPECT_TRUE(stampa->isEnabled());
  controllo<QCheckBox>(f, "ckConferma")->setChecked(true);
  controllo<QLineEdit>(f, "tDataLettera")->setText(QStringLiteral("31/02/2020"));
  controllo<QPushButton>(f, "cmdCertif")->click();
  EXPECT_EQ(club.d.c.interazione.voci.last().testo, QStringLiteral("La data della lettera non è valida!"));
  EXPECT_EQ(f.focusWidget(), controllo<QLineEdit>(f, "tDataLettera"));
}

// At the desktop's font and at 11 points, the window opened on a year
// without the "campo 6" row grows to show it whole when 2019 is picked,
// with the sender's fields of the telematic file below it.
TEST(FrmCertificazioni, OgniTestoInteroSceltoLAnnoDelCampo6) {
  for (const int punti : {QApplication::font().pointSize(), 11}) {
    SCOPED_TRACE(punti);
    const test::CarattereDesktop carattere(punti);
    ClubCU club;
    club.d.c.orologio.imposta(QDateTime(QDate(2022, 3, 10), QTime(9, 30)));
    frmCertificazioni f(club.d.c.contesto(), club.schede);
    ASSERT_FALSE(controllo<QComboBox>(f, "cCampo6")->isVisibleTo(&f));
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    scegli(controllo<QComboBox>(f, "cAnni"), 2019);
    scegli(controllo<QComboBox>(f, "listSoftware"), formatoCU::telematico);
    ASSERT_TRUE(controllo<QComboBox>(f, "cCampo6")->isVisible());
    f.grab();  // laid out as it is drawn
    EXPECT_EQ(test::campiSchiacciati(f), QStringList());
    EXPECT_EQ(test::testiTagliati(f), QStringList());
  }
}
