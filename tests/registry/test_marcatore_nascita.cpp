#include <QComboBox>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

#include "campi_tag.h"
#include "marcatore_nascita.h"
#include "registri.h"
#include "schema.h"

using namespace brivanto;

namespace {

// The card's birthplace and its label, bound to `dipendenti` through group 1.
struct MarcatoreNascitaProva : ::testing::Test {
  MarcatoreNascitaProva() {
    if (const EsitoSemplice schema = preparaSchema(*p.db, "3.00.000"); !schema) ADD_FAILURE() << schema.motivo().toStdString();
    luogo = new QComboBox(&form);
    luogo->setEditable(true);
    luogo->setProperty(proprietaTag, "1Tlnascita");
    avviso = new QLabel(&form);
    avviso->setObjectName("infoLNASCITA");
    avviso->hide();
    form.show();
  }
  // Reads the row into the card as the card does: clear, then load with
  // or without its birthplace marker.
  void carica(qint64 id, bool conMarcatore = true) {
    ASSERT_TRUE(p.db->strSQL.esegui("select * from dipendenti where id = ?", {id}));
    pulisciCampi(&form, u'1');
    MarcatoreNascita marcatore(avviso, p.interazione);
    caricaCampi(p.db->strSQL.rs(), &form, u'1', conMarcatore ? &marcatore : nullptr);
  }
  test::DatabaseDiProva p{"3.00.000"};
  QWidget form;
  QComboBox* luogo;
  QLabel* avviso;
};

}  // namespace

TEST_F(MarcatoreNascitaProva, LuogoDiNascitaNonTrovatoSullaScheda) {
  p.esegui("insert into dipendenti (id, lnascita, noteagg) values (1, '***Atlantide', '***nota'), (2, 'Roma', null)");
  carica(1);
  ASSERT_EQ(p.interazione.voci.size(), 1);
  EXPECT_TRUE(p.interazione.voci[0].testo.startsWith("Il nome del comune o stato estero indicato (Atlantide) per il "
                                                     "collaboratore non è stato trovato."));
  EXPECT_TRUE(p.interazione.voci[0].testo.endsWith("\r\n\r\nN.B.: Nel caso di nascita fuori dall'Italia è necessario "
                                                   "indicare la nazione invece della città"));
  EXPECT_EQ(luogo->currentText(), "");
  EXPECT_TRUE(avviso->isVisible());
  EXPECT_EQ(avviso->text(), "Verificare: Atlantide");
  carica(2);
  EXPECT_EQ(luogo->currentText(), "Roma");
  EXPECT_FALSE(avviso->isVisible());

  // Forms without the marker load the marked text as it is.
  carica(1, false);
  EXPECT_EQ(luogo->currentText(), "***Atlantide");
  EXPECT_EQ(p.interazione.voci.size(), 1);
}
