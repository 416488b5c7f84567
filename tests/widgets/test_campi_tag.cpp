#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QDropEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "campi_tag.h"
#include "filtro_tasti.h"
#include "tasti_prova.h"
#include "legame_tag.h"
#include "registri.h"
#include "riempitori.h"
#include "schema.h"
#include "vista_elenco.h"

using namespace brivanto;

namespace {

// A small collaborator card bound to `dipendenti` through group 1, with one
// field of group 2 that must never be touched.
struct Scheda {
  explicit Scheda(AmbienteDati& db) {
    form.setObjectName("frmDip");
    cognome = campo("tCognome", "1Tcognome");
    nome = campo("tNome", "1Tnome");
    sesso = new QComboBox(&form);
    sesso->setProperty(proprietaTag, "1+sesso");
    mostraElenco(sesso, Elenco{{{"M", 'M'}, {"F", 'F'}}, -1, true});
    nascita = campo("tDnascita", "1Ddnascita");
    luogo = new QComboBox(&form);
    luogo->setEditable(true);
    luogo->setProperty(proprietaTag, "1Tlnascita");
    regione = new QComboBox(&form);
    regione->setProperty(proprietaTag, "1*IDregione");
    caricaCombo(db, regione, 0, "regions", "", "id", "nome");
    estero = new QCheckBox(&form);
    estero->setProperty(proprietaTag, "1Bestero");
    lordo = campo("tLordoFisso", "1SlordoFisso");
    netto = campo("tNettoMensile", "1VNettoMensile");
    contratto = campo("tDataContratto", "2DdataContratto");
    form.show();
  }
  QLineEdit* campo(const char* nomeCampo, const char* tag) {
    auto* e = new QLineEdit(&form);
    e->setObjectName(nomeCampo);
    e->setProperty(proprietaTag, tag);
    return e;
  }
  QWidget form;
  QLineEdit *cognome, *nome, *nascita, *lordo, *netto, *contratto;
  QComboBox *sesso, *luogo, *regione;
  QCheckBox* estero;
};

// A new database with its catalogues, ready before the card fills its lists.
struct DatabasePronto : test::DatabaseDiProva {
  DatabasePronto() {
    if (const EsitoSemplice schema = preparaSchema(*db, "3.00.000"); !schema) ADD_FAILURE() << schema.motivo().toStdString();
  }
};

struct CampiTag : ::testing::Test {
  // Reads the row into the card as the card does: clear, then load.
  void carica(qint64 id) {
    ASSERT_TRUE(p.db->strSQL.esegui("select * from dipendenti where id = ?", {id}));
    pulisciCampi(&scheda.form, u'1');
    caricaCampi(p.db->strSQL.rs(), &scheda.form, u'1');
  }
  qint64 salvaNuovo() {
    const auto i = creaInsert(&scheda.form, u'1', p.db->connessione(), "dipendenti", p.interazione,
                              {{"dataINS", QString("2024-05-01 09:00:00")}});
    EXPECT_TRUE(i && !i->sql.isEmpty());
    EXPECT_TRUE(p.db->strSQL.esegui(i->sql, i->valori));
    return p.db->ultimoID("dipendenti");
  }
  DatabasePronto p;
  Scheda scheda{*p.db};
};

}  // namespace

TEST_F(CampiTag, CaricaModificaESalvaUnaScheda) {
  scheda.cognome->setText(" D'Amico ");
  scheda.nome->setText("Anna");
  selezionaElemento(scheda.sesso, 'F');
  scheda.nascita->setText("1/2/2020");
  scheda.luogo->setEditText("Roma");
  selezionaIndice(scheda.regione, 7);
  scheda.estero->setChecked(true);
  scheda.lordo->setText("1234,5");
  scheda.netto->setText("1.234,50");
  scheda.contratto->setText("non una data");  // another group: not read
  const qint64 id = salvaNuovo();

  const QString riga = p.valore("select cognome || '|' || sesso || '|' || dnascita || '|' || lnascita || '|' || "
                                "IDregione || '|' || estero || '|' || lordoFisso || '|' || NettoMensile || '|' || dataINS "
                                "from dipendenti where id = ?",
                                {id})
                           .toString();
  EXPECT_EQ(riga, QString("D`Amico|F|2020-02-01|Roma|%1|1|12345000|12345000|2024-05-01 09:00:00")
                      .arg(datoVoce(scheda.regione, 7)));

  // The stored backtick is shown as the apostrophe it stands for.
  carica(id);
  EXPECT_EQ(scheda.cognome->text(), "D'Amico");
  EXPECT_EQ(scheda.nascita->text(), "01/02/2020");
  EXPECT_EQ(idSelezionato(scheda.sesso), 'F');
  EXPECT_EQ(scheda.regione->currentIndex(), 7);
  EXPECT_TRUE(scheda.estero->isChecked());
  EXPECT_EQ(scheda.lordo->text(), "1234,50");
  EXPECT_EQ(scheda.netto->text(), "1.234,50");
  EXPECT_EQ(scheda.contratto->text(), "non una data");

  // A pasted value is one bound value: it cannot reach another column.
  scheda.cognome->setText("Rossi', deleted=1, nome='X");
  scheda.nascita->clear();
  const auto u = creaUpdate(&scheda.form, u'1', p.db->connessione(), "dipendenti", id, p.interazione,
                            {{"dataMOD", QString("2024-05-02 10:00:00")}});
  ASSERT_TRUE(u);
  ASSERT_TRUE(p.db->strSQL.esegui(u->sql, u->valori));
  EXPECT_EQ(p.valore("select cognome from dipendenti where id = ?", {id}).toString(), "Rossi`, deleted=1, nome=`X");
  EXPECT_EQ(p.valore("select deleted || nome from dipendenti where id = ?", {id}).toString(), "0Anna");
  EXPECT_TRUE(p.valore("select dnascita is null from dipendenti where id = ?", {id}).toBool());
}

TEST_F(CampiTag, UnaDataNonValidaFermaIlSalvataggio) {
  scheda.nascita->setText("31/02/2020");
  scheda.cognome->setFocus();
  EXPECT_FALSE(creaInsert(&scheda.form, u'1', p.db->connessione(), "dipendenti", p.interazione));
  EXPECT_FALSE(creaUpdate(&scheda.form, u'1', p.db->connessione(), "dipendenti", 1, p.interazione));
  ASSERT_EQ(p.interazione.voci.size(), 2);
  EXPECT_TRUE(p.interazione.voci[0].testo.startsWith("La data indicata non è valida!"));
  EXPECT_TRUE(p.interazione.voci[0].testo.contains("15/03/1990"));
  EXPECT_EQ(p.interazione.voci[0].titolo, "Attenzione!");
  EXPECT_EQ(p.interazione.voci[0].icona, Icona::errore);
  EXPECT_EQ(scheda.form.focusWidget(), scheda.nascita);
  EXPECT_EQ(p.valore("select count(*) from dipendenti").toInt(), 0);
}

TEST_F(CampiTag, ElenchiSenzaSelezioneEGruppiVuoti) {
  const auto campi = campiGruppo(&scheda.form, u'1', p.interazione);
  ASSERT_TRUE(campi);
  QMap<QString, QVariant> valori;
  for (const auto& c : *campi) valori[c.colonna] = c.valore;
  EXPECT_EQ(valori["IDregione"].toInt(), -1);
  EXPECT_EQ(valori["sesso"].toString(), "");
  EXPECT_TRUE(valori["dnascita"].isNull());
  EXPECT_EQ(valori["NettoMensile"].toLongLong(), 0);
  // Control order is column order.
  EXPECT_EQ(campi->first().colonna, "cognome");

  const auto nessuno = creaInsert(&scheda.form, u'7', p.db->connessione(), "dipendenti", p.interazione);
  ASSERT_TRUE(nessuno);
  EXPECT_TRUE(nessuno->sql.isEmpty());
  EXPECT_TRUE(creaUpdate(&scheda.form, u'7', p.db->connessione(), "dipendenti", 1, p.interazione)->sql.isEmpty());
}

TEST_F(CampiTag, UnValoreNulloLasciaIlCampoComEra) {
  p.esegui("insert into dipendenti (id, cognome, nome) values (5, 'Verdi', null)");
  scheda.nome->setText("resto");
  ASSERT_TRUE(p.db->strSQL.esegui("select * from dipendenti where id = 5"));
  caricaCampi(p.db->strSQL.rs(), &scheda.form, u'1');
  EXPECT_EQ(scheda.cognome->text(), "Verdi");
  EXPECT_EQ(scheda.nome->text(), "resto");
  carica(5);
  EXPECT_EQ(scheda.nome->text(), "");
}

TEST_F(CampiTag, FiltroDeiTastiSuiCampi) {
  installaFiltroTasti(scheda.lordo, u'S');
  installaFiltroTasti(scheda.cognome, u'C');
  installaFiltroTasti(scheda.nascita, u'D');
  // Every key gets in as typed and a text that is no number is refused: a
  // second point is not dropped to make "12.5" of "12..5", nor a letter to
  // make 1.250 of "12m50".
  scheda.lordo->setFocus();
  QTest::keyClicks(scheda.lordo, "12..5,x");
  EXPECT_EQ(scheda.lordo->text(), "12..5,x");
  EXPECT_FALSE(valoreDaTesto(u'S', scheda.lordo->text()));
  scheda.lordo->clear();
  QTest::keyClicks(scheda.lordo, "12m50");
  EXPECT_EQ(scheda.lordo->text(), "12m50");
  EXPECT_EQ(test::avviso(), "Il campo «tLordoFisso» non riconosce «12m50» come un numero: «m» non fa parte di un numero.");
  scheda.lordo->setText("12..5,");
  QTest::keyClicks(scheda.cognome, "D'Amic");
  QTest::sendKeyEvent(QTest::Click, scheda.cognome, Qt::Key_unknown, QString("ò"), Qt::NoModifier);
  EXPECT_EQ(scheda.cognome->text(), "D`Amicò");
  QTest::sendKeyEvent(QTest::Click, scheda.lordo, Qt::Key_unknown, QString("ò"), Qt::NoModifier);
  EXPECT_EQ(scheda.lordo->text(), "12..5,ò");
  QTest::keyClicks(scheda.nascita, "1a/2b/2020");
  QTest::keyClick(scheda.nascita, Qt::Key_Backspace);
  EXPECT_EQ(scheda.nascita->text(), "1/2/202");
}

// A field of a number whose text its own kind refuses is not saved, even
// where the binding's kind alone would take it (a minus in an amount that
// is never below nought): the message names the field and why, the focus
// goes to it; mended, it saves.
TEST_F(CampiTag, UnNumeroRifiutatoNonSiSalva) {
  installaFiltroTasti(scheda.lordo, u'S');
  scheda.form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&scheda.form));
  scheda.cognome->setText("Rossi");
  scheda.lordo->setFocus();
  QTest::keyClicks(scheda.lordo, "-4");
  EXPECT_EQ(scheda.lordo->text(), "-4");
  EXPECT_EQ(test::avviso(), "Il campo «tLordoFisso» non accetta valori negativi.");
  scheda.cognome->setFocus();
  EXPECT_EQ(test::avviso(), "") << "the word goes with the focus";
  p.interazione.voci.clear();
  EXPECT_FALSE(creaInsert(&scheda.form, u'1', p.db->connessione(), "dipendenti", p.interazione));
  ASSERT_EQ(p.interazione.voci.size(), 1);
  EXPECT_EQ(p.interazione.voci[0].testo, "Il campo «tLordoFisso» non accetta valori negativi.");
  EXPECT_EQ(QApplication::focusWidget(), scheda.lordo);
  EXPECT_EQ(test::avviso(), "Il campo «tLordoFisso» non accetta valori negativi.") << "and back with it";
  QTest::keyClick(scheda.lordo, Qt::Key_Home);
  QTest::keyClick(scheda.lordo, Qt::Key_Delete);
  EXPECT_EQ(test::avviso(), "");
  const qint64 id = salvaNuovo();
  EXPECT_EQ(p.valore("select lordoFisso from dipendenti where id = ?", {id}).toLongLong(), 40000);
}

// A text dropped on a quantity goes through the rule of its keys as a
// paste does: the first cell of several; a sign it does not take refused
// in words naming the field, the field left as it was.
TEST_F(CampiTag, UnTestoLasciatoCadereValeComeIncollato) {
  QWidget form;
  auto* etichetta = new QLabel("Q.tà", &form);
  auto* quantita = new QLineEdit(&form);
  etichetta->setBuddy(quantita);
  installaFiltroTasti(quantita, GenereNumero::quantita);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const auto lascia = [quantita](const QString& testo) {
    QMimeData dati;
    dati.setText(testo);
    QDragEnterEvent entra(QPoint(2, 2), Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(quantita, &entra);
    QDropEvent caduta(QPointF(2, 2), Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(quantita, &caduta);
  };
  lascia("-4");
  EXPECT_EQ(quantita->text(), "");
  EXPECT_EQ(test::avviso(), "Il campo «Q.tà» non accetta valori negativi.");
  lascia("4\t25,00");
  EXPECT_EQ(quantita->text(), "4");
  EXPECT_EQ(valoreDigitato(GenereNumero::quantita, quantita->text()), Money::daEuro(4));
}

TEST_F(CampiTag, ComboDiCodiciLettiDalTesto) {
  QWidget form;
  auto* pagamento = new QComboBox(&form);
  pagamento->setProperty(proprietaTag, "11PagamPref");
  mostraElenco(pagamento, Elenco{{{"B - Bonifico", 'B'}, {"C - Contanti", 'C'}}, -1, true});
  p.esegui("insert into dipendenti (id, PagamPref) values (1, 'C')");
  ASSERT_TRUE(p.db->strSQL.esegui("select * from dipendenti where id = 1"));
  caricaCampi(p.db->strSQL.rs(), &form, u'1');
  EXPECT_EQ(pagamento->currentIndex(), 1);
  pagamento->setCurrentIndex(0);
  const auto u = creaUpdate(&form, u'1', p.db->connessione(), "dipendenti", 1, p.interazione);
  ASSERT_TRUE(u);
  ASSERT_TRUE(p.db->strSQL.esegui(u->sql, u->valori));
  EXPECT_EQ(p.valore("select PagamPref from dipendenti where id = 1").toString(), "B");

  // At the end of the rows nothing is loaded.
  ASSERT_TRUE(p.db->strSQL.esegui("select * from dipendenti where id = 99"));
  caricaCampi(p.db->strSQL.rs(), &form, u'1');
  EXPECT_EQ(pagamento->currentIndex(), 0);
}

// Amounts are stored as ten-thousandths, but rates and quantities of kind S
// live in columns of real numbers: they are shown and written as numbers.
TEST_F(CampiTag, DecimaliInColonneDiNumeriReali) {
  QWidget form;
  auto* quantita = new QLineEdit(&form);
  quantita->setProperty(proprietaTag, "3SqtaPrestazioni");
  auto* totale = new QLineEdit(&form);
  totale->setProperty(proprietaTag, "3VtotCompenso");
  quantita->setText("10,5");
  totale->setText("1.234,50");
  const auto i = creaInsert(&form, u'3', p.db->connessione(), "ricevute", p.interazione);
  ASSERT_TRUE(i);
  ASSERT_TRUE(p.db->strSQL.esegui(i->sql, i->valori));
  const qint64 id = p.db->ultimoID("ricevute");
  EXPECT_DOUBLE_EQ(p.valore("select qtaPrestazioni from ricevute where id = ?", {id}).toDouble(), 10.5);
  EXPECT_EQ(p.valore("select totCompenso from ricevute where id = ?", {id}).toLongLong(), 12345000);

  p.esegui("update ricevute set qtaPrestazioni = 2.25 where id = ?", {id});
  ASSERT_TRUE(p.db->strSQL.esegui("select * from ricevute where id = ?", {id}));
  caricaCampi(p.db->strSQL.rs(), &form, u'3');
  EXPECT_EQ(quantita->text(), "2,25");
  EXPECT_EQ(totale->text(), "1.234,50");

  quantita->setText("3");
  const auto u = creaUpdate(&form, u'3', p.db->connessione(), "ricevute", id, p.interazione);
  ASSERT_TRUE(u);
  ASSERT_TRUE(p.db->strSQL.esegui(u->sql, u->valori));
  EXPECT_DOUBLE_EQ(p.valore("select qtaPrestazioni from ricevute where id = ?", {id}).toDouble(), 3.0);

  // The rate form shows the year's IRPEF rate.
  p.esegui("insert into aliquote (anno, irpef, irpef2) values (2024, 23, 23)");
  auto* imposta = new QLineEdit(&form);
  imposta->setProperty(proprietaTag, "1Sirpef");
  ASSERT_TRUE(p.db->strSQL.esegui("select * from aliquote where anno = 2024"));
  caricaCampi(p.db->strSQL.rs(), &form, u'1');
  EXPECT_EQ(imposta->text(), "23,00");
}
