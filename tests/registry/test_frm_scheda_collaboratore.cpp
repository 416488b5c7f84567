// The collaborator card's window on a real database: what it loads comes
// back unchanged when saved, and a new collaborator is stored as typed.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

#include "contesto_di_prova.h"
#include "controlli_prova.h"
#include "date.h"
#include "frm_atti_contratto.h"
#include "frm_scheda_collaboratore.h"
#include "help.h"
#include "calcolo_ritenute.h"
#include "risposta_dialogo.h"
#include "tasti_prova.h"

using namespace brivanto;

namespace {

struct Card : test::DatiAperti {
  Card() : test::DatiAperti(QDateTime(QDate(2026, 12, 14), QTime(9, 0))) {
    c.sessione.idUtenteCorrente = 1;
    c.sessione.idPostazione = 7;
    c.impostazioni.opzNoHelp = 1;
    roma = righe("select id || ',' || DistrictID || ',' || RegionID from cities where codice_catastale = 'H501'").split(',');
  }
  QString riga(qint64 id) {
    return righe(QString("select nome || '|' || cognome || '|' || sesso || '|' || dnascita || '|' || rnascita || '|' || "
                         "lnascita || '|' || codFiscale || '|' || iban || '|' || PagamPref || '|' || indirizzo || '|' || "
                         "cap || '|' || IDregione || '|' || IDprovincia || '|' || IDcomune || '|' || estero || '|' || "
                         "coalesce(noteagg, '') || '|' || OkWeb || '|' || idPresenze from dipendenti where id = %1")
                     .arg(id));
  }
  // Contract 10 of collaborator 3 at centre 1, one row of the built-in
  // instructor.
  void contrattoSportivo() {
    esegui("insert into centriSportivi (id, sigla, ragioneSociale) values (1, 'NORD', 'Polisportiva Nord')");
    esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, IDmodello, idUMCompenso, dataContratto, "
           "inizio, fine, dataFineEFF, totQualifiche, compLordo) values (10, 3, 1, 1, 0, 1, '2026-09-01', "
           "'2026-09-01', '2027-06-30', '2027-06-30', 1, 1)");
    esegui("insert into qualContr (idContratto, idSede, idQualifica, idDisciplina, idUMcompenso, compenso) values "
           "(10, 1, 1, 1, 1, 250000)");
  }
  // Collaborator 3, Mario Rossi, without contracts, is the card's; centre 1
  // is there to choose.
  void rossiSenzaContratti() {
    esegui("insert into dipendenti (id, nome, cognome, IDregione, IDcomune) values (3, 'Mario', 'Rossi', 1, 1)");
    esegui("insert into centriSportivi (id, sigla) values (1, 'NORD')");
    c.sessione.idDipCorrente = 3;
  }
  // Collaborator 3, Mario Rossi, with contract 10, is the card's.
  void rossiConContratto() {
    esegui("insert into dipendenti (id, nome, cognome, IDregione, IDcomune) values (3, 'Mario', 'Rossi', 1, 1)");
    contrattoSportivo();
    c.sessione.idDipCorrente = 3;
  }
  // Collaborator 3, complete, paid by transfer to `iban`.
  bool marioDAmico(const QString& iban) {
    return c.db.strSQL3.esegui(
        "insert into dipendenti (id, nome, cognome, sesso, dnascita, rnascita, lnascita, codFiscale, iban, PagamPref, "
        "indirizzo, cap, IDregione, IDprovincia, IDcomune, noteagg, OkWeb, idPresenze) values (3, 'Mario', 'D`Amico', "
        "'M', '1980-01-01', 'Sicilia', 'Aci Sant`Antonio', 'DMCMRA80A01A029A', ?, 'B', 'Via Roma 1', '00100', ?, ?, ?, "
        "'Note di prova', 0, 0)",
        {iban, roma.value(2), roma.value(1), roma.value(0)});
  }
  // The receipts tab with the one contract chosen.
  void contrattoDellaRicevuta(frmDip& scheda) {
    scheda.findChild<QPushButton*>("cmdTAB3")->click();
    auto* contratti = scheda.findChild<QComboBox*>("cContrattiRIF");
    EXPECT_EQ(contratti->count(), 1);
    contratti->setCurrentIndex(0);
    emit contratti->activated(0);
  }
  // The receipts tab with the contract chosen and a gross of 250 typed
  // over the amount shown, before anything is computed.
  QLineEdit* lordoDigitato(frmDip& scheda) {
    contrattoDellaRicevuta(scheda);
    auto* lordo = scheda.findChild<QLineEdit*>("tCompLordo");
    lordo->setFocus();
    QTest::keyClick(lordo, Qt::Key_End);
    QTest::keyClick(lordo, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClicks(lordo, "250");
    return lordo;
  }
  // A way of closing the card asks `domanda` once, No (Enter) being the
  // default; on that answer the card stays open and locked.
  void chiudendoChiede(frmDip& scheda, const std::function<void()>& chiudi, const QString& domanda) {
    const qsizetype prima = c.interazione.voci.size();
    c.interazione.risposte = {false};
    chiudi();
    ASSERT_EQ(c.interazione.voci.size(), prima + 1);
    EXPECT_EQ(c.interazione.voci.last().testo, domanda);
    EXPECT_TRUE(c.interazione.voci.last().noPredefinito);
    EXPECT_TRUE(scheda.isVisible());
    EXPECT_EQ(righe("select bloccato from dipendenti where id = 3"), "7") << "the card is still open";
  }
  // Yes: the card closes and releases its lock.
  void siChiude(frmDip& scheda) {
    c.interazione.risposte = {true};
    scheda.close();
    EXPECT_FALSE(scheda.isVisible());
    EXPECT_EQ(righe("select bloccato from dipendenti where id = 3"), "0");
  }
  QStringList roma;
};

}  // namespace

// Names stored with a backtick for the apostrophe show the apostrophe, and
// go back stored as they were.
TEST(FinestraScheda, QuelloCheCaricaTornaUgualeAlSalvataggio) {
  Card f;
  ASSERT_EQ(f.roma.size(), 3);
  ASSERT_TRUE(f.marioDAmico("IT60X0542811101000000123456"));
  const QString prima = f.riga(3);
  f.c.sessione.idDipCorrente = 3;
  frmDip scheda(f.c.contesto(), false);
  EXPECT_EQ(scheda.windowTitle(), "D'AMICO Mario");
  EXPECT_EQ(scheda.findChild<QLineEdit*>("tCognome")->text(), "D'Amico");
  EXPECT_EQ(scheda.findChild<QComboBox*>("cRegNascita")->currentText(), "Sicilia");
  EXPECT_EQ(scheda.findChild<QComboBox*>("cComNascita")->currentText(), "Aci Sant'Antonio");
  EXPECT_EQ(scheda.findChild<QComboBox*>("cPagamPref")->currentText(), "Bonifico bancario");
  EXPECT_EQ(f.righe("select bloccato from dipendenti where id = 3"), "7");
  scheda.findChild<QPushButton*>("cmdSalva")->click();
  EXPECT_EQ(f.c.interazione.voci.last().testo, "Modifiche effettuate!");
  EXPECT_EQ(f.riga(3), prima);
  scheda.close();
  EXPECT_EQ(f.righe("select bloccato from dipendenti where id = 3"), "0");
}

// A collaborator living abroad loads with the foreign layout and without
// the notice on the surcharges, which the user's own tick brings.
TEST(FinestraScheda, LEsteroCaricatoNonAvvisa) {
  Card f;
  f.esegui("insert into dipendenti (id, nome, cognome, IDregione, IDcomune, estero, citta) values "
           "(3, 'Mario', 'Rossi', 1, 1, 1, 'Francia')");
  f.c.sessione.idDipCorrente = 3;
  frmDip scheda(f.c.contesto(), false);
  EXPECT_TRUE(f.c.interazione.voci.isEmpty());
  EXPECT_EQ(scheda.findChild<QLabel*>("et_tcitta")->text(), "Stato estero");
  EXPECT_FALSE(scheda.findChild<QComboBox*>("cRegioni")->isEnabled());
  auto* estero = scheda.findChild<QCheckBox*>("ckEstero");
  estero->setChecked(false);
  EXPECT_EQ(scheda.findChild<QLabel*>("et_tcitta")->text(), "Frazione");
  estero->setChecked(true);
  ASSERT_EQ(f.c.interazione.voci.size(), 1);
  EXPECT_EQ(f.c.interazione.voci[0].titolo, "Gestione aliquote per residenti all'estero");
}

TEST(FinestraScheda, NuovoCollaboratore) {
  Card f;
  f.c.sessione.idDipCorrente = 0;
  frmDip scheda(f.c.contesto(), false);
  const auto testo = [&](const char* nome, const QString& t) { scheda.findChild<QLineEdit*>(nome)->setText(t); };
  const auto scegli = [&](const char* nome, const QString& t) {
    auto* c = scheda.findChild<QComboBox*>(nome);
    c->setCurrentIndex(c->findText(t));
  };
  const auto scegliDato = [&](const char* nome, const QString& dato) {
    auto* c = scheda.findChild<QComboBox*>(nome);
    c->setCurrentIndex(c->findData(dato.toInt()));
  };
  testo("tNome", "Anna");
  testo("tCognome", "Verdi");
  testo("tDnascita", "05/12/1990");
  scegli("cSesso", "F");
  scegli("cRegNascita", "Lazio");
  scegli("cComNascita", "Roma");
  scegliDato("cRegioni", f.roma[2]);
  scegliDato("cProvince", f.roma[1]);
  scegliDato("cComuni", f.roma[0]);
  // Pasted from a document whose accents are combining marks: stored as
  // the accented letter typed.
  auto* indirizzo = scheda.findChild<QLineEdit*>("tIndirizzo");
  QApplication::clipboard()->setText(QString::fromUtf8("Via Forli\u0300 2"));
  indirizzo->setFocus();
  QTest::keyClick(indirizzo, Qt::Key_V, Qt::ControlModifier);
  testo("tCAP", "00179");
  testo("tCodFiscale", "VRDNNA90T45H501U");
  scegli("cPagamPref", "Contanti");
  f.c.interazione.risposte = {false};
  scheda.findChild<QPushButton*>("cmdSalva")->click();
  const QString id = f.righe("select id from dipendenti");
  ASSERT_FALSE(id.isEmpty()) << f.c.interazione.voci.last().testo.toStdString();
  EXPECT_EQ(f.riga(id.toLongLong()),
            QString::fromUtf8("Anna|Verdi|F|1990-12-05|Lazio|Roma|VRDNNA90T45H501U||C|Via Forlì 2|00179|") +
                f.roma[2] + "|" + f.roma[1] + "|" + f.roma[0] + "|0||0|0");
  EXPECT_EQ(f.c.interazione.voci.last().testo,
            "L'anagrafica è stata registrata correttamente!\r\n\r\nVuoi inserire un contratto di collaborazione?");
  EXPECT_EQ(scheda.windowTitle(), "VERDI Anna");
  EXPECT_EQ(f.c.sessione.idDipCorrente, id.toLongLong());
  EXPECT_TRUE(f.c.sessione.aggiornaLista);
}

// The help pages of the card send the user to its section buttons where
// they are: at the top left, under the collaborator's name.
TEST(FinestraScheda, LaGuidaDiceDoveSonoIPulsantiDelleSezioni) {
  Card f;
  frmDip scheda(f.c.contesto(), false);
  scheda.resize(1300, 720);
  scheda.show();
  QApplication::processEvents();
  const auto* nome = scheda.findChild<QLabel*>(QStringLiteral("labForm"));
  ASSERT_TRUE(nome);
  for (const char* sezione : {"cmdTAB0", "cmdTAB1", "cmdTAB2", "cmdTAB3"}) {
    const auto* pulsante = scheda.findChild<QPushButton*>(QLatin1String(sezione));
    ASSERT_TRUE(pulsante) << sezione;
    const QRect dove(pulsante->mapTo(&scheda, QPoint()), pulsante->size());
    EXPECT_LT(dove.right(), scheda.width() / 2) << sezione;
    EXPECT_LT(dove.bottom(), scheda.height() / 5) << sezione;
    EXPECT_GE(dove.top(), nome->mapTo(&scheda, QPoint()).y() + nome->height() - 1) << sezione;
  }
  EXPECT_EQ(scheda.findChild<QPushButton*>(QStringLiteral("cmdTAB1"))->text(), QStringLiteral("Contratti"));
  for (int passo : {3, 4, 7}) {
    const QString testo = paginaGuida(passo, QStringLiteral("Anna"), QStringLiteral("Verdi"))->testo;
    EXPECT_TRUE(testo.contains(QStringLiteral("in alto a sinistra, sotto il nome del collaboratore"))) << passo;
    EXPECT_FALSE(testo.contains(QStringLiteral("destra"))) << passo;
  }
  EXPECT_TRUE(paginaGuida(3)->testo.contains(QStringLiteral("il pulsante 'Contratti'")));
}

// The IBAN typed in the card as a bank prints it, in groups of four and in
// any case, is stored whole, without blanks, in capitals; one the bank
// would refuse (check digits that do not add up, or 00, 01 and 99, never
// issued, or a letter in their place that the sum lets through) stops the
// save and leaves the stored one.
TEST(FinestraScheda, LIbanSiControllaESiSalvaComeLoScriveLaBanca) {
  Card f;
  ASSERT_TRUE(f.marioDAmico("DE89370400440532013000"));
  f.c.sessione.idDipCorrente = 3;
  frmDip scheda(f.c.contesto(), false);
  scheda.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&scheda));
  auto* iban = scheda.findChild<QLineEdit*>("tIBAN");
  // Entering the field selects its text: what is typed takes its place.
  const auto digita = [&](const QString& testo) {
    iban->setFocus();
    QCoreApplication::processEvents();
    for (QChar ch : testo) {
      QTest::keyClick(iban, ch.toLatin1());
      QCoreApplication::processEvents();
    }
    QTest::keyClick(iban, Qt::Key_Tab);
    scheda.findChild<QPushButton*>("cmdSalva")->click();
  };
  const QString stored = "select iban from dipendenti where id = 3";
  for (const char* rifiutato : {"IT61 X054 2811 1010 0000 0123 456", "IT00X0542811101000000000085",
                                "IT01X0542811101000000000067", "IT99X0542811101000000000049",
                                "ita6 x054 2811 1010 0000 0123 456"}) {
    f.c.interazione.voci.clear();
    digita(rifiutato);
    ASSERT_FALSE(f.c.interazione.voci.isEmpty()) << rifiutato;
    EXPECT_EQ(f.c.interazione.voci.last().testo,
              "Campo IBAN non valido: il paese, la lunghezza o le cifre di controllo non corrispondono!")
        << rifiutato;
    EXPECT_EQ(f.righe(stored), "DE89370400440532013000") << rifiutato;
  }
  digita("it60 x054 2811 1010 0000 0123 456");
  EXPECT_EQ(iban->text(), "IT60X0542811101000000123456");
  EXPECT_EQ(f.c.interazione.voci.last().testo, "Modifiche effettuate!");
  EXPECT_EQ(f.righe(stored), "IT60X0542811101000000123456");
}

// A personal rate typed key by key reads as a percentage, the point its
// decimal comma, as the tax engine reads it: what shows under the field is
// what is stored and what the withholding uses. A rate beyond 100, or no
// number, is refused with the field's name, and nothing changes. A gross of
// 12.000,00 in 2026 taxes 2.000,00.
TEST(FinestraScheda, LAliquotaPersonaleELaStessaPerLaSchedaEPerLeRitenute) {
  Card f;
  ASSERT_TRUE(f.marioDAmico("IT60X0542811101000000123456"));
  f.esegui("insert into aliquote (anno, irpef, irpef2) values (2026, 23, 43)");
  f.esegui("update dipendenti set IRPEFperson = '1.250' where id = 3");  // an earlier release's text
  f.c.sessione.idDipCorrente = 3;
  frmDip scheda(f.c.contesto(), false);
  scheda.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&scheda));
  auto* irpef = scheda.findChild<QLineEdit*>("tIRPEF1");
  EXPECT_EQ(irpef->text(), "1,25") << "shown as the engine read it";
  const auto ritenuta = [&f] {
    CalcoloRitenute calcolo(f.c.db, f.c.impostazioni, f.c.orologio);
    return calcolo.calcolaRitenute(3, "2026", QDate(2026, 12, 10), {}, Money::daEuro(12000), {0, 0},
                                   impostaSoglie(2026))
        .irpef;
  };
  const auto digita = [&](const char* tasti) {
    irpef->setFocus();
    QApplication::processEvents();
    irpef->selectAll();  // typed over, as when the field takes the focus
    test::tastierino(tasti);
  };
  const struct {
    const char* tasti;
    const char* avviso;
    const char* salvata;
    Money ritenuta;
  } casi[] = {
      {"12.500", "Letto come 12,50", "12,5", Money::daEuro(250)},
      {"1.250", "Letto come 1,25", "1,25", Money::daEuro(25)},
      {"0.9", "", "0,9", Money::daEuro(18)},
      {"23", "", "23", Money::daEuro(460)},
  };
  for (const auto& k : casi) {
    SCOPED_TRACE(k.tasti);
    digita(k.tasti);
    EXPECT_EQ(test::avviso(), QString::fromUtf8(k.avviso));
    scheda.findChild<QPushButton*>("cmdSalva")->click();
    EXPECT_EQ(f.c.interazione.voci.last().testo, "Modifiche effettuate!");
    EXPECT_EQ(f.righe("select IRPEFperson from dipendenti where id = 3"), k.salvata);
    EXPECT_EQ(ritenuta(), k.ritenuta);
  }
  for (const char* rifiutato : {"150", "1,000.50", "1.2.3", "-1"}) {
    SCOPED_TRACE(rifiutato);
    digita(rifiutato);
    EXPECT_TRUE(test::avviso().startsWith("Il campo «IRPEF» ")) << test::avviso().toStdString();
    scheda.findChild<QPushButton*>("cmdSalva")->click();
    EXPECT_EQ(f.c.interazione.voci.last().testo, test::avviso());
    EXPECT_EQ(f.righe("select IRPEFperson from dipendenti where id = 3"), "23");
  }
  digita("150");
  EXPECT_EQ(test::avviso(), "Il campo «IRPEF» accetta solo una percentuale da 0 a 100.");
}

// A collaborator paid 11.936,00 in 2026 over three centres, whose setting
// of summing every centre is null (as the demo's rows, and rows brought
// from elsewhere, leave it), 0 or 1. The card shows the box as the
// withholding reads the setting, and saved untouched it keeps the setting
// in effect: his next receipt of 210,00 at the third centre withholds what
// it did (every centre: 210,00 taxed, IRPEF 48,30 and 1,58 % regional;
// one centre: 3.146,00 in the year, nothing).
TEST(FinestraScheda, LaSommaDiTuttiICentriSalvataIntattaNonCambiaLeRitenute) {
  const struct {
    const char* nome;
    QVariant memorizzata;
    bool spuntata;
    const char* salvata;
    const char* ritenute;  // the eight amounts of the next receipt
  } casi[] = {
      {"nulla", QVariant(), true, "1", "48,3-0-3,318-0-0-0-210-0"},
      {"0", 0, false, "0", "0-0-0-0-0-0-0-0"},
      {"1", 1, true, "1", "48,3-0-3,318-0-0-0-210-0"},
  };
  for (const auto& k : casi) {
    SCOPED_TRACE(k.nome);
    Card f;
    ASSERT_TRUE(f.marioDAmico("IT60X0542811101000000123456"));
    f.esegui("update dipendenti set ExtraXtuttiCS = ? where id = 3", {k.memorizzata});
    f.esegui("insert into aliquote (anno, irpef, irpef2) values (2026, 23, 43)");
    f.esegui("insert into addREG (anno, idREG, minimo, massimo, aliquota) values (2026, ?, 0, ?, 1.58)",
             {f.roma.value(2), Money::daEuro(15000).valoreSQL()});
    f.esegui("insert into centriSportivi (id, sigla) values (1, 'NORD'), (2, 'SUD'), (3, 'EST')");
    f.esegui("insert into contratti (id, idDip, idCentro) values (10, 3, 1), (11, 3, 2), (12, 3, 3)");
    f.esegui("insert into ricevute (idContratto, idDip, dataPag, annoRif, totCompenso) values "
             "(10, 3, '2026-06-10', 2026, ?), (11, 3, '2026-09-10', 2026, ?), (12, 3, '2026-11-10', 2026, ?)",
             {Money::daEuro(5000).valoreSQL(), Money::daEuro(4000).valoreSQL(), Money::daEuro(2936).valoreSQL()});
    const auto prossima = [&f] {
      CalcoloRitenute calcolo(f.c.db, f.c.impostazioni, f.c.orologio);
      return calcolo.calcolaRitenute(3, "2026", QDate(2026, 12, 10), {}, Money::daEuro(210), {3, 0},
                                     impostaSoglie(2026))
          .testo();
    };
    ASSERT_EQ(prossima(), k.ritenute);
    f.c.sessione.idDipCorrente = 3;
    frmDip scheda(f.c.contesto(), false);
    EXPECT_EQ(scheda.findChild<QCheckBox*>("ckExtraXtuttiCS")->isChecked(), k.spuntata);
    scheda.findChild<QPushButton*>("cmdSalva")->click();
    EXPECT_EQ(f.c.interazione.voci.last().testo, "Modifiche effettuate!");
    EXPECT_EQ(f.righe("select ExtraXtuttiCS from dipendenti where id = 3"), k.salvata);
    EXPECT_EQ(prossima(), k.ritenute);
    scheda.close();
  }
}

// An Italian IBAN, 27 characters, is read whole in its field at the card's
// size: no end of it scrolled out of sight.
TEST(FinestraScheda, LIbanItalianoSiLeggeIntero) {
  Card f;
  frmDip scheda(f.c.contesto(), false);
  scheda.resize(1300, 720);
  scheda.show();
  QApplication::processEvents();
  auto* iban = scheda.findChild<QLineEdit*>(QStringLiteral("tIBAN"));
  ASSERT_TRUE(iban);
  const QString testo = QStringLiteral("IT60X0542811101000000123456");
  iban->setText(testo);
  // The line edit's own frame and its two-pixel margin on each side.
  const int cornice = 2 * iban->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, iban) + 4;
  EXPECT_GE(iban->width(), iban->fontMetrics().horizontalAdvance(testo) + cornice) << iban->width();
}

// The contracts tab as a user fills it: a centre, a type, two rows of the
// built-in qualifications, the dates; the contract is stored with both rows
// and listed; a double click loads it back with its rows.
TEST(FinestraScheda, UnContrattoConDueRigheDallaScheda) {
  Card f;
  ASSERT_TRUE(f.c.db.strSQL3.esegui("insert into dipendenti (id, nome, cognome, IDregione, IDcomune) values "
                                    "(3, 'Mario', 'Rossi', 1, 1)"));
  ASSERT_TRUE(f.c.db.strSQL3.esegui("insert into centriSportivi (id, sigla) values (1, 'NORD')"));
  f.c.sessione.idDipCorrente = 3;
  frmDip scheda(f.c.contesto(), false);
  const auto scegli = [&](const char* nome, const QString& testo) {
    auto* c = scheda.findChild<QComboBox*>(nome);
    c->setCurrentIndex(c->findText(testo));
    ASSERT_GE(c->currentIndex(), 0) << nome << " " << testo.toStdString();
  };
  const auto testo = [&](const char* nome, const QString& t) { scheda.findChild<QLineEdit*>(nome)->setText(t); };
  scegli("cCentri", "NORD");
  scegli("cTipiContratto", "Compensi [Sportivi]");
  for (const auto& [qualifica, importo] : {std::pair{"Istruttore", "25"}, {"Allenatore", "30,50"}}) {
    scegli("cQualifiche", qualifica);
    scegli("cDiscipline0", "generica");
    testo("tCompenso", importo);
    scheda.findChild<QPushButton*>("cmdInsQual")->click();
  }
  EXPECT_EQ(scheda.findChild<QTreeWidget*>("listQualifiche")->topLevelItemCount(), 2);
  testo("tDataContratto", "01/09/2026");
  testo("tInizio", "01/09/2026");
  testo("tFine", "30/06/2027");
  auto* crea = scheda.findChild<QPushButton*>("cmdInsContratto");
  ASSERT_TRUE(crea->isEnabled());
  f.c.interazione.risposte = {false};
  crea->click();
  EXPECT_EQ(f.righe("select inizio || '|' || fine || '|' || dataFineEFF || '|' || totQualifiche from contratti"),
            "2026-09-01|2027-06-30|2027-06-30|2");
  EXPECT_EQ(f.righe("select idQualifica || ':' || compenso from qualContr order by id"), "1:250000,2:305000");
  auto* elenco = scheda.findChild<QTreeWidget*>("listContratti");
  ASSERT_EQ(elenco->topLevelItemCount(), 2);
  elenco->setCurrentItem(elenco->topLevelItem(0));
  f.c.interazione.risposte = {true};
  emit elenco->itemDoubleClicked(elenco->topLevelItem(0), 0);
  EXPECT_EQ(crea->text(), "Modifica contratto");
  EXPECT_EQ(scheda.findChild<QTreeWidget*>("listQualifiche")->topLevelItemCount(), 2);
  EXPECT_EQ(scheda.findChild<QLineEdit*>("tFine")->text(), "30/06/2027");
  EXPECT_FALSE(scheda.findChild<QPushButton*>("cmdTAB0")->isEnabled()) << "the other tabs wait for the edit";
}

// The contract card offers every live qualification of the type: the
// built-in ones, "Assistente" included, and those the club added.
TEST(FinestraScheda, LeQualificheDelTipoSonoTutteOfferte) {
  Card f;
  f.esegui("insert into dipendenti (id, nome, cognome) values (3, 'Mario', 'Rossi')");
  f.esegui("insert into centriSportivi (id, sigla) values (1, 'NORD')");
  f.esegui("insert into qualifiche (idTipoContratto, descrizione, descrCompleta, standard, deleted) values "
           "(1, 'Preparatore atletico', '', 0, 0), (1, 'Massaggiatore', '', 0, 1), (2, 'Segreteria', '', 0, 0)");
  f.c.sessione.idDipCorrente = 3;
  frmDip scheda(f.c.contesto(), false);
  auto* tipi = scheda.findChild<QComboBox*>("cTipiContratto");
  tipi->setCurrentIndex(tipi->findText("Compensi [Sportivi]"));
  QStringList offerte;
  auto* qualifiche = scheda.findChild<QComboBox*>("cQualifiche");
  for (int i = 0; i < qualifiche->count(); ++i)
    if (!qualifiche->itemText(i).trimmed().isEmpty()) offerte << qualifiche->itemText(i);
  EXPECT_EQ(offerte, (QStringList{"Istruttore", "Allenatore", "Coordinatore sportivo", "Assistente",
                                  "Preparatore atletico"}));
}

// The contract menu's prolongation through its dialog: a confirmed act is
// stored with the contract, with the end it replaced; a dialog closed
// without an act cancels the edit and writes nothing.
TEST(FinestraScheda, ProlungamentoDalMenuDelContratto) {
  Card f;
  f.rossiConContratto();
  frmDip scheda(f.c.contesto(), false);
  auto* elenco = scheda.findChild<QTreeWidget*>("listContratti");
  ASSERT_EQ(elenco->topLevelItemCount(), 1);
  auto* menu = scheda.findChild<QMenu*>("mnuContratti");
  const auto voce = [&](const char* nome) { return menu->findChild<QAction*>(nome); };

  elenco->setCurrentItem(elenco->topLevelItem(0));
  {
    test::RispostaDialogo chiusa("frmScadContratti", [](QWidget& d) { d.findChild<QPushButton*>("cmdChiudi")->click(); });
    voce("mnuProlungamento")->trigger();
    EXPECT_EQ(chiusa.volte(), 1);
  }
  EXPECT_EQ(scheda.findChild<QPushButton*>("cmdInsContratto")->text(), "Crea contratto") << "the edit was cancelled";
  EXPECT_EQ(f.righe("select coalesce(dataPrecFINE, '-') || '|' || dataFineEFF from contratti"), "-|2027-06-30");

  elenco->setCurrentItem(elenco->topLevelItem(0));
  f.c.interazione.risposte = {true};
  test::RispostaDialogo prolunga("frmScadContratti", [](QWidget& d) {
    d.findChild<QLineEdit*>("tdataScadenza")->setText("31/07/2027");
    d.findChild<QPushButton*>("cmdOperazione")->click();
  });
  voce("mnuProlungamento")->trigger();
  EXPECT_EQ(prolunga.volte(), 1);
  EXPECT_EQ(f.righe("select dataPrecFINE || '|' || dataFineEFF || '|' || dataFineProl from contratti"),
            "2027-06-30|2027-07-31|2027-07-31");
  EXPECT_EQ(f.righe("select tipoOperazione || comando || temporaneo from scadContratti"), "P0");

  ASSERT_EQ(elenco->topLevelItemCount(), 1);
  EXPECT_TRUE(elenco->topLevelItem(0)->text(6).startsWith('+'));
  emit elenco->itemClicked(elenco->topLevelItem(0), 0);
  EXPECT_TRUE(voce("mnuStampaProl")->isEnabled());
  EXPECT_FALSE(voce("mnuStampaCess")->isEnabled());
}

// Esc rejects the card without a close event: its unload runs all the same,
// releasing the lock and undoing the acts of the contract under edit that
// were not confirmed (a new one goes, a deleted one comes back).
TEST(FinestraScheda, EscScaricaLaScheda) {
  Card f;
  f.esegui("insert into dipendenti (id, nome, cognome, IDregione, IDcomune) values (3, 'Mario', 'Rossi', 1, 1)");
  f.contrattoSportivo();
  f.esegui("insert into scadContratti (idContratto, tipoOperazione, dataContratto, nuovaScadenza, comando, temporaneo, "
           "deleted) values (10, 'P', '2027-06-01', '2027-07-31', 'E', 1, 1), "
           "(10, 'C', '2027-06-10', '2027-07-15', 'I', 1, 0)");
  f.c.sessione.idDipCorrente = 3;
  frmDip scheda(f.c.contesto(), false);
  ASSERT_EQ(f.righe("select bloccato from dipendenti where id = 3"), "7");
  auto* elenco = scheda.findChild<QTreeWidget*>("listContratti");
  ASSERT_EQ(elenco->topLevelItemCount(), 1);
  elenco->setCurrentItem(elenco->topLevelItem(0));
  f.c.interazione.risposte = {true};
  emit elenco->itemDoubleClicked(elenco->topLevelItem(0), 0);
  ASSERT_EQ(scheda.findChild<QPushButton*>("cmdInsContratto")->text(), "Modifica contratto");
  scheda.show();
  QTest::keyClick(scheda.focusWidget() ? scheda.focusWidget() : &scheda, Qt::Key_Escape);
  EXPECT_FALSE(scheda.isVisible());
  EXPECT_EQ(f.righe("select bloccato from dipendenti where id = 3"), "0");
  EXPECT_EQ(f.righe("select tipoOperazione || comando || temporaneo || deleted from scadContratti"), "PE00");
}

// A receipt computed on the card and not inserted is not lost to a close
// or to Esc: the card asks, Enter keeps it open; Yes closes it unstored.
TEST(FinestraScheda, LaRicevutaCalcolataNonSiPerdeChiudendo) {
  Card f;
  f.esegui("insert into dipendenti (id, nome, cognome, IDregione, IDcomune) values (3, 'Mario', 'Rossi', 1, 1)");
  f.esegui("insert into aliquote (anno, irpef, irpef2) values (2026, 23, 43)");
  f.contrattoSportivo();
  f.c.sessione.idDipCorrente = 3;
  frmDip scheda(f.c.contesto(), false);
  scheda.show();
  f.lordoDigitato(scheda);
  scheda.findChild<QLineEdit*>("tDataPag")->setText("10/12/2026");
  f.c.interazione.risposte.clear();
  f.c.interazione.voci.clear();
  scheda.findChild<QPushButton*>("cmdCalcola")->click();
  ASSERT_TRUE(scheda.findChild<QPushButton*>("cmdInsRicevuta")->isEnabled())
      << (f.c.interazione.voci.isEmpty() ? "" : f.c.interazione.voci.last().testo.toStdString());
  const QString domanda =
      QString::fromUtf8("La ricevuta calcolata e non ancora inserita andrà persa. Vuoi chiudere la scheda?");
  f.chiudendoChiede(
      scheda, [&] { QTest::keyClick(scheda.focusWidget() ? scheda.focusWidget() : &scheda, Qt::Key_Escape); },
      domanda);
  f.chiudendoChiede(scheda, [&] { scheda.close(); }, domanda);
  f.siChiude(scheda);
  EXPECT_EQ(f.righe("select count(*) from ricevute"), "0");
}

// A new contract begun in the contracts tab is not lost to Esc or a close:
// the card asks, naming it; Enter keeps the card open with what was typed,
// Yes closes it and nothing is stored.
TEST(FinestraScheda, IlContrattoIniziatoNonSiPerdeChiudendo) {
  Card f;
  f.rossiSenzaContratti();
  frmDip scheda(f.c.contesto(), false);
  scheda.show();
  scheda.findChild<QPushButton*>("cmdTAB1")->click();
  auto* fine = scheda.findChild<QLineEdit*>("tFine");
  fine->setFocus();
  QTest::keyClicks(fine, "30/06/2027");
  f.chiudendoChiede(scheda, [&] { QTest::keyClick(fine, Qt::Key_Escape); },
                    QString::fromUtf8("I dati del contratto inseriti e non ancora memorizzati andranno persi. Vuoi "
                                      "chiudere la scheda?"));
  EXPECT_EQ(fine->text(), "30/06/2027");
  f.siChiude(scheda);
  EXPECT_EQ(f.righe("select count(*) from contratti"), "0");
}

// Amounts typed in the receipts tab before the receipt is computed are not
// lost to Esc or a close either; with a new contract begun as well, the one
// question names both. Enter keeps the card open, Yes closes it unstored.
TEST(FinestraScheda, GliImportiDellaRicevutaNonSiPerdonoChiudendo) {
  Card f;
  f.rossiConContratto();
  frmDip scheda(f.c.contesto(), false);
  scheda.show();
  QLineEdit* lordo = f.lordoDigitato(scheda);
  ASSERT_FALSE(scheda.findChild<QPushButton*>("cmdInsRicevuta")->isEnabled()) << "not computed";
  const QString importi =
      QString::fromUtf8("Gli importi della ricevuta inseriti e non ancora memorizzati andranno persi.");
  f.chiudendoChiede(scheda, [&] { QTest::keyClick(lordo, Qt::Key_Escape); },
                    importi + " Vuoi chiudere la scheda?");
  EXPECT_EQ(lordo->text(), "250");

  scheda.findChild<QPushButton*>("cmdTAB1")->click();
  auto* fine = scheda.findChild<QLineEdit*>("tFine");
  fine->setFocus();
  QTest::keyClicks(fine, "30/06/2027");
  f.chiudendoChiede(scheda, [&] { scheda.close(); },
                    QString::fromUtf8("I dati del contratto inseriti e non ancora memorizzati andranno persi. ") +
                        importi + " Vuoi chiudere la scheda?");
  f.siChiude(scheda);
  EXPECT_EQ(f.righe("select count(*) from ricevute"), "0");
  EXPECT_EQ(f.righe("select count(*) from contratti"), "1");
}

// Personal data changed and not saved are not lost to Esc or a close: the
// card asks, Enter keeps it open with the text typed, Yes closes it and the
// stored row is untouched. A card only looked at, with its dates and IBAN
// shown as the card writes them, or saved, closes without a word.
TEST(FinestraScheda, LAnagraficaModificataNonSiPerdeChiudendo) {
  Card f;
  ASSERT_TRUE(f.marioDAmico("IT60 X054 2811 1010 0000 0123 456"));
  const QString prima = f.riga(3);
  f.c.sessione.idDipCorrente = 3;
  {
    frmDip scheda(f.c.contesto(), false);
    scheda.show();
    const qsizetype voci = f.c.interazione.voci.size();
    scheda.close();
    EXPECT_EQ(f.c.interazione.voci.size(), voci) << "nothing changed, nothing asked";
    EXPECT_FALSE(scheda.isVisible());
  }
  frmDip scheda(f.c.contesto(), false);
  scheda.show();
  auto* indirizzo = scheda.findChild<QLineEdit*>("tIndirizzo");
  indirizzo->setFocus();
  QTest::keyClick(indirizzo, Qt::Key_End);
  QTest::keyClick(indirizzo, Qt::Key_Left, Qt::ShiftModifier);
  QTest::keyClicks(indirizzo, "5");
  const QString domanda = QString::fromUtf8(
      "I dati anagrafici modificati e non ancora salvati andranno persi. Vuoi chiudere la scheda?");
  f.chiudendoChiede(scheda, [&] { QTest::keyClick(indirizzo, Qt::Key_Escape); }, domanda);
  f.chiudendoChiede(scheda, [&] { scheda.close(); }, domanda);
  EXPECT_EQ(indirizzo->text(), "Via Roma 5");
  f.siChiude(scheda);
  EXPECT_EQ(f.riga(3), prima);

  frmDip salvata(f.c.contesto(), false);
  salvata.show();
  auto* cap = salvata.findChild<QLineEdit*>("tCAP");
  cap->setFocus();
  QTest::keyClick(cap, Qt::Key_Backspace);
  QTest::keyClicks(cap, "9");
  salvata.findChild<QPushButton*>("cmdSalva")->click();
  const qsizetype voci = f.c.interazione.voci.size();
  salvata.close();
  EXPECT_EQ(f.c.interazione.voci.size(), voci);
  EXPECT_EQ(f.righe("select cap || bloccato from dipendenti where id = 3"), "001090");
}

// A new collaborator's card closed as it opened asks nothing.
TEST(FinestraScheda, LaSchedaNuovaVuotaSiChiudeSenzaDomande) {
  Card f;
  f.c.sessione.idDipCorrente = 0;
  frmDip scheda(f.c.contesto(), false);
  scheda.show();
  const qsizetype voci = f.c.interazione.voci.size();
  QTest::keyClick(scheda.focusWidget() ? scheda.focusWidget() : &scheda, Qt::Key_Escape);
  EXPECT_EQ(f.c.interazione.voci.size(), voci);
  EXPECT_FALSE(scheda.isVisible());
}

// The receipt being typed is not emptied by its tab's button clicked again,
// another month or another year: the card asks, Enter keeps the amounts and the month
// and year shown; Yes starts the receipt again for the month chosen.
TEST(FinestraScheda, LaRicevutaDigitataNonSiPerdeCambiandoMese) {
  Card f;
  f.rossiConContratto();
  frmDip scheda(f.c.contesto(), false);
  scheda.show();
  QLineEdit* lordo = f.lordoDigitato(scheda);
  auto* mesi = scheda.findChild<QComboBox*>("cMesi");
  auto* anni = scheda.findChild<QComboBox*>("cAnno");
  const int mese = mesi->currentIndex(), anno = anni->currentIndex();
  const QString domanda = QString::fromUtf8(
      "Gli importi della ricevuta inseriti e non ancora memorizzati andranno persi. Vuoi continuare?");
  const auto chiede = [&](const std::function<void()>& cambia) {
    const qsizetype prima = f.c.interazione.voci.size();
    f.c.interazione.risposte = {false};
    cambia();
    ASSERT_EQ(f.c.interazione.voci.size(), prima + 1);
    EXPECT_EQ(f.c.interazione.voci.last().testo, domanda);
    EXPECT_TRUE(f.c.interazione.voci.last().noPredefinito);
    EXPECT_EQ(lordo->text(), "250");
    EXPECT_EQ(mesi->currentIndex(), mese);
    EXPECT_EQ(anni->currentIndex(), anno);
    EXPECT_EQ(scheda.findChild<QComboBox*>("cContrattiRIF")->currentIndex(), 0);
  };
  chiede([&] { scheda.findChild<QPushButton*>("cmdTAB3")->click(); });
  mesi->setFocus();
  chiede([&] { QTest::keyClick(mesi, Qt::Key_Up); });
  anni->setFocus();
  chiede([&] { QTest::keyClick(anni, Qt::Key_Up); });
  mesi->setFocus();
  f.c.interazione.risposte = {true};
  QTest::keyClick(mesi, Qt::Key_Up);
  EXPECT_EQ(mesi->currentIndex(), mese - 1);
  EXPECT_EQ(scheda.findChild<QComboBox*>("cContrattiRIF")->currentIndex(), -1);
  const qsizetype voci = f.c.interazione.voci.size();
  f.siChiude(scheda);
  EXPECT_EQ(f.c.interazione.voci.size(), voci) << "nothing typed is left to ask about";
  EXPECT_EQ(f.righe("select count(*) from ricevute"), "0");
}

// The menu's contract document: refused while the birthplace is missing,
// written and opened once it is there.
TEST(FinestraScheda, IlContrattoDalMenuVuoleIlLuogoDiNascita) {
  Card f;
  f.esegui("insert into dipendenti (id, nome, cognome, sesso, dnascita, rnascita, lnascita, codFiscale, IDregione, "
           "IDprovincia, IDcomune) values (3, 'Mario', 'Rossi', 'M', '1980-01-01', 'Lazio', NULL, "
           "'RSSMRA80A01H501U', ?, ?, ?)",
           {f.roma[2], f.roma[1], f.roma[0]});
  f.contrattoSportivo();
  f.c.sessione.cartellaContratti = f.cartella.path();
  const auto stampa = [&f] {
    f.c.sessione.idDipCorrente = 3;
    frmDip scheda(f.c.contesto(), false);
    auto* elenco = scheda.findChild<QTreeWidget*>("listContratti");
    elenco->setCurrentItem(elenco->topLevelItem(0));
    scheda.findChild<QMenu*>("mnuContratti")->findChild<QAction*>("mnuContrattoWord")->trigger();
    scheda.close();
  };
  stampa();
  EXPECT_EQ(f.c.interazione.voci.last().testo, "Per poter stampare il contratto è necessario indicare il comune o lo "
                                               "stato estero di nascita nella sezione ANAGRAFICA del collaboratore!");
  EXPECT_TRUE(f.c.azioni.eventi.isEmpty());

  f.esegui("update dipendenti set lnascita = 'Roma' where id = 3");
  stampa();
  ASSERT_EQ(f.c.azioni.eventi.size(), 1) << f.c.interazione.voci.last().testo.toStdString();
  EXPECT_TRUE(f.c.azioni.eventi[0].endsWith("/contrB201611_000010.doc")) << f.c.azioni.eventi[0].toStdString();
}

// Switching between prolongation and cessation after deleting an act keeps
// the deletion to be stored: the card does not cancel the edit.
TEST(FinestraScheda, CambiareOperazioneNonDimenticaLEliminazione) {
  Card f;
  f.esegui("insert into dipendenti (id, nome, cognome) values (3, 'Mario', 'Rossi')");
  f.contrattoSportivo();
  f.esegui("insert into scadContratti (idContratto, tipoOperazione, dataContratto, nuovaScadenza, comando, temporaneo) "
           "values (10, 'P', '2027-06-01', '2027-07-31', '', 0)");
  ModificaContratto modifica{{{2026, 9, 1}, {2027, 6, 30}, {2027, 7, 31}, {2027, 6, 1}, {2027, 7, 31}, {}, {}}, {}, false};
  frmScadContratti dialogo(f.c.contesto(), 10, u'P', modifica, "Compensi", "Mario Rossi");
  auto* elenco = dialogo.findChild<QTreeWidget*>("listaScadenze");
  ASSERT_EQ(elenco->topLevelItemCount(), 1);
  elenco->setCurrentItem(elenco->topLevelItem(0));
  f.c.interazione.risposte = {true};
  dialogo.findChild<QPushButton*>("cmdElimina")->setEnabled(true);
  dialogo.findChild<QPushButton*>("cmdElimina")->click();
  EXPECT_EQ(modifica.date.fineEffettiva, QDate(2027, 6, 30));
  dialogo.findChild<QRadioButton*>("oScadenza1")->click();
  EXPECT_TRUE(modifica.scadenzeModificate);
}

// A birth date typed without separators reads as day, month, year; one that
// cannot be read says which forms it takes.
TEST(FinestraScheda, DataDiNascitaSenzaSeparatori) {
  Card f;
  f.c.sessione.idDipCorrente = 0;
  frmDip scheda(f.c.contesto(), false);
  auto* nascita = scheda.findChild<QLineEdit*>("tDnascita");
  QTest::keyClicks(nascita, "15031990");
  QTest::keyClick(nascita, Qt::Key_Return);
  EXPECT_EQ(nascita->text(), "15/03/1990");
  EXPECT_TRUE(f.c.interazione.voci.isEmpty());
  nascita->clear();
  QTest::keyClicks(nascita, "31021990");
  QTest::keyClick(nascita, Qt::Key_Return);
  EXPECT_EQ(nascita->text(), "31021990");
  ASSERT_FALSE(f.c.interazione.voci.isEmpty());
  EXPECT_EQ(f.c.interazione.voci.last().testo, testoDataNonValida);
  EXPECT_EQ(f.c.interazione.voci.last().icona, Icona::errore);
}

// A qualification row typed in the row's fields of a stored contract open
// for modification, not added with "Aggiungi", is not lost to a close: the
// card asks, naming it; Enter keeps it, and once added and the contract
// stored the row is there.
TEST(FinestraScheda, LaQualificaNonAggiuntaNonSiPerdeChiudendo) {
  Card f;
  f.rossiConContratto();
  frmDip scheda(f.c.contesto(), false);
  scheda.show();
  scheda.findChild<QPushButton*>("cmdTAB1")->click();
  auto* elenco = scheda.findChild<QTreeWidget*>("listContratti");
  elenco->setCurrentItem(elenco->topLevelItem(0));
  f.c.interazione.risposte = {true};
  emit elenco->itemDoubleClicked(elenco->topLevelItem(0), 0);
  ASSERT_EQ(scheda.findChild<QPushButton*>("cmdInsContratto")->text(), "Modifica contratto");
  auto* qualifiche = scheda.findChild<QComboBox*>("cQualifiche");
  qualifiche->setFocus();
  QTest::keyClick(qualifiche, Qt::Key_Down);
  QTest::keyClick(qualifiche, Qt::Key_Down);
  ASSERT_GE(qualifiche->currentIndex(), 0);
  auto* discipline = scheda.findChild<QComboBox*>("cDiscipline0");
  discipline->setFocus();
  QTest::keyClick(discipline, Qt::Key_Down);
  auto* compenso = scheda.findChild<QLineEdit*>("tCompenso");
  compenso->setFocus();
  compenso->selectAll();
  for (const char* c = "30"; *c; ++c) QTest::keyClick(compenso, *c);
  const QString domanda = QString::fromUtf8(
      "La qualifica indicata e non ancora aggiunta al contratto con \"Aggiungi\" andrà persa. Vuoi chiudere la "
      "scheda?");
  f.chiudendoChiede(scheda, [&] { QTest::keyClick(compenso, Qt::Key_Escape); }, domanda);
  f.chiudendoChiede(scheda, [&] { scheda.close(); }, domanda);
  EXPECT_EQ(compenso->text(), "30");
  scheda.findChild<QPushButton*>("cmdInsQual")->click();
  f.c.interazione.risposte = {false};
  scheda.findChild<QPushButton*>("cmdInsContratto")->click();
  EXPECT_EQ(f.righe("select compenso from qualContr where idContratto = 10 and deleted = 0 order by id"),
            "250000,300000");
  const qsizetype voci = f.c.interazione.voci.size();
  scheda.close();
  EXPECT_EQ(f.c.interazione.voci.size(), voci) << "nothing left to lose";
}

// A new contract typed key by key with one row added, and a second row
// chosen and its amount typed but not added: "Crea contratto" names that
// row and asks; Enter keeps the card as it is and stores nothing. Once
// added, the contract is stored with both rows, and the card then closes
// without a word.
TEST(FinestraScheda, LaQualificaNonAggiuntaNonSiPerdeCreandoIlContratto) {
  Card f;
  f.rossiSenzaContratti();
  frmDip scheda(f.c.contesto(), false);
  scheda.show();
  scheda.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&scheda));
  const auto clic = [&](const char* nome) {
    auto* pulsante = scheda.findChild<QPushButton*>(nome);
    ASSERT_TRUE(pulsante->isEnabled()) << nome;
    QTest::mouseClick(pulsante, Qt::LeftButton);
  };
  const auto scegli = [&](const char* nome, const QString& testo) {
    auto* lista = scheda.findChild<QComboBox*>(nome);
    lista->setFocus();
    // A search typed into a list starts anew after a pause.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClicks(lista, testo);
    ASSERT_EQ(lista->currentText(), testo) << nome;
  };
  const auto scrivi = [&](const char* nome, const char* testo) {
    auto* campo = scheda.findChild<QLineEdit*>(nome);
    campo->setFocus();
    QApplication::processEvents();  // the whole text selected as the field takes the focus
    QTest::keyClicks(campo, testo);
  };
  const auto riga = [&](const QString& qualifica, const char* importo) {
    scegli("cQualifiche", qualifica);
    scegli("cDiscipline0", "generica");
    scrivi("tCompenso", importo);
  };
  clic("cmdTAB1");
  scegli("cCentri", "NORD");
  scegli("cTipiContratto", "Compensi [Sportivi]");
  scrivi("tFine", "30/06/2027");
  riga("Istruttore", "25");
  clic("cmdInsQual");
  riga("Allenatore", "30,50");
  auto* righe = scheda.findChild<QTreeWidget*>("listQualifiche");
  ASSERT_EQ(righe->topLevelItemCount(), 1);

  f.c.interazione.voci.clear();
  f.c.interazione.risposte.clear();  // Enter
  clic("cmdInsContratto");
  ASSERT_EQ(f.c.interazione.voci.size(), 1);
  EXPECT_EQ(f.c.interazione.voci[0].testo,
            "La qualifica indicata e non ancora aggiunta al contratto con \"Aggiungi\" andrà persa. Vuoi memorizzare "
            "il contratto senza di essa?");
  EXPECT_TRUE(f.c.interazione.voci[0].noPredefinito);
  EXPECT_EQ(f.righe("select count(*) from contratti"), "0");
  EXPECT_EQ(righe->topLevelItemCount(), 1);
  EXPECT_EQ(scheda.findChild<QComboBox*>("cQualifiche")->currentText(), "Allenatore");
  EXPECT_EQ(scheda.findChild<QLineEdit*>("tCompenso")->text(), "30,50");

  clic("cmdInsQual");
  f.c.interazione.risposte = {false};  // no print
  clic("cmdInsContratto");
  EXPECT_EQ(f.righe("select fine || '|' || totQualifiche from contratti where idDip = 3"), "2027-06-30|2");
  EXPECT_EQ(f.righe("select idQualifica || ':' || compenso from qualContr order by id"), "1:250000,2:305000");
  const qsizetype voci = f.c.interazione.voci.size();
  scheda.close();
  EXPECT_FALSE(scheda.isVisible());
  EXPECT_EQ(f.c.interazione.voci.size(), voci) << "nothing left to lose";
}

// With the desktop's font at 11 points, the contracts tab of a card at its
// smallest size gives every field its whole height: none shows its text cut
// in half.
TEST(FinestraScheda, ICampiDelContrattoInteriConUnCarattereGrande) {
  const test::CarattereDesktop grande(11);
  Card f;
  f.rossiConContratto();
  frmDip scheda(f.c.contesto(), false);
  scheda.show();
  scheda.resize(scheda.minimumSize());
  scheda.findChild<QPushButton*>("cmdTAB1")->click();
  auto* tab = scheda.findChild<QWidget*>("SchedaContratti");
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&scheda));
  scheda.grab();  // laid out as it is drawn
  ASSERT_TRUE(tab);
  EXPECT_EQ(test::campiSchiacciati(*tab), QStringList());
  f.c.interazione.risposte = {true};
}

// At the desktop's font and at 11 points, every tab of a card at its
// smallest size, with every frame an installation may show and a
// collaborator's data as a secretary types them, reads whole: no label,
// caption, field or list heading cut or squeezed.
TEST(FinestraScheda, OgniTestoInteroInOgniSchedaAncheConUnCarattereGrande) {
  for (const int punti : {QApplication::font().pointSize(), 11}) {
    const test::CarattereDesktop carattere(punti);
    Card f;
    f.c.impostazioni.opzBustePaga = 1;
    f.c.impostazioni.opzContoG2 = 1;
    ASSERT_TRUE(f.marioDAmico("IT60X0542811101000000123456"));
    f.esegui("update dipendenti set federazione = 'FIGC 1234567', ScadTessera = '2027-06-30', "
             "email = 'marco.martini@esempio.it', telCell = '3229413732', citta = 'San Zenone al Lambro', "
             "intestatarioIBAN = 'Giovanna Bianchi', idPresenze = 12 where id = 3");
    f.contrattoSportivo();
    f.esegui("insert into ricevute (idDip, idContratto, dataPag, NumMeseRif, annoRif, totCompenso) values "
             "(3, 10, '2026-10-10', 9, 2026, 7790000)");
    f.c.sessione.idDipCorrente = 3;
    frmDip scheda(f.c.contesto(), false);
    scheda.show();
    scheda.resize(scheda.minimumSize());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scheda));
    for (const char* tab : {"cmdTAB0", "cmdTAB1", "cmdTAB2", "cmdTAB3", "cmdTAB4"}) {
      SCOPED_TRACE(testing::Message() << punti << " punti, " << tab);
      scheda.findChild<QPushButton*>(tab)->click();
      QApplication::processEvents();
      scheda.grab();  // laid out as it is drawn
      EXPECT_EQ(test::campiSchiacciati(scheda), QStringList());
      EXPECT_EQ(test::testiTagliati(scheda), QStringList());
    }
    f.siChiude(scheda);
  }
}

// A contract of two rows shows both rows whole in the grid "Compensi divisi
// per qualifica", at the desktop's font and at 11 points, on the office
// screen, as the card opens and at its smallest size: at 11 points it
// showed one row and a half.
TEST(FinestraScheda, LaGrigliaDeiCompensiMostraDueRigheIntere) {
  for (const int punti : {QApplication::font().pointSize(), 11}) {
    const test::CarattereDesktop carattere(punti);
    Card f;
    f.rossiConContratto();
    f.esegui("insert into qualContr (idContratto, idSede, idQualifica, idDisciplina, idUMcompenso, compenso) values "
             "(10, 1, 2, 1, 1, 180000)");
    frmDip scheda(f.c.contesto(), false);
    scheda.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scheda));
    f.contrattoDellaRicevuta(scheda);
    auto* griglia = scheda.findChild<QTableView*>("gridCompensi");
    ASSERT_EQ(griglia->model()->rowCount(), 2);
    for (const bool minima : {false, true}) {
      SCOPED_TRACE(testing::Message() << punti << " punti" << (minima ? ", la scheda al minimo" : ""));
      if (minima) scheda.resize(scheda.minimumSize());
      QApplication::processEvents();
      scheda.grab();  // laid out as it is drawn
      EXPECT_LE(griglia->visualRect(griglia->model()->index(1, 0)).bottom(), griglia->viewport()->height() - 1)
          << "rows of " << griglia->rowHeight(1) << " in " << griglia->viewport()->height();
      EXPECT_LE(scheda.height(), scheda.screen()->availableGeometry().height());
    }
    f.siChiude(scheda);
  }
}

// The card as it opens, at the desktop's font and at 11 points, here and on
// a screen of 1280 × 800 pixels, common on laptops (the same test runs on
// both): it opens within the screen's free area, every tab whole across its
// width ("Crea contratto" and the tab's scroll bar inside the card), what
// its height does not hold scrolls, and the receipts list shows each
// receipt of the year and the total without scrolling within itself. (The
// card, never narrower than 1300 pixels, ran off such a screen, and at 11
// points its receipts list showed two rows.)
TEST(FinestraScheda, LaSchedaSiApreNelloSchermoELeRicevuteSiVedonoTutte) {
  for (const int punti : {QApplication::font().pointSize(), 11}) {
    SCOPED_TRACE(testing::Message() << punti << " punti");
    const test::CarattereDesktop carattere(punti);
    Card f;
    f.rossiConContratto();
    for (int mese = 1; mese <= 12; ++mese)
      f.esegui(QString("insert into ricevute (idDip, idContratto, dataPag, NumMeseRif, annoRif, totCompenso, netto, "
                       "deleted) values (3, 10, '2026-%1-10', %2, 2026, 7790000, 7790000, 0)")
                   .arg(mese, 2, 10, QChar('0'))
                   .arg(mese));
    frmDip scheda(f.c.contesto(), false);
    scheda.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scheda));
    const QRect area = scheda.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(scheda.frameGeometry()));
    for (const char* tab : {"cmdTAB0", "cmdTAB1", "cmdTAB2", "cmdTAB3"}) {
      scheda.findChild<QPushButton*>(tab)->click();
      QApplication::processEvents();
      scheda.grab();  // laid out as it is drawn
      for (const QScrollArea* parte : scheda.findChildren<QScrollArea*>())
        if (parte->isVisible()) {
          EXPECT_FALSE(parte->horizontalScrollBar()->isVisible()) << tab;
          EXPECT_LE(parte->mapTo(&scheda, QPoint(parte->width(), 0)).x(), scheda.width()) << tab;
        }
      if (QLatin1String(tab) == QLatin1String("cmdTAB1")) {
        const auto* crea = scheda.findChild<QPushButton*>("cmdInsContratto");
        EXPECT_EQ(crea->text(), "Crea contratto");
        EXPECT_TRUE(crea->isVisible());
        EXPECT_LE(crea->mapTo(&scheda, QPoint(crea->width(), 0)).x(), scheda.width());
      }
    }
    auto* elenco = scheda.findChild<QTreeWidget*>("listRicevute");
    ASSERT_EQ(elenco->topLevelItemCount(), 13);
    EXPECT_TRUE(elenco->topLevelItem(12)->text(0).startsWith("TOTALE 12 RICEVUTE"));
    EXPECT_FALSE(elenco->verticalScrollBar()->isVisible());
    EXPECT_LE(elenco->visualItemRect(elenco->topLevelItem(12)).bottom(), elenco->viewport()->height() - 1);
    f.siChiude(scheda);
  }
}

// A double click on a stored contract while a new one is typed names what
// would be lost; Enter keeps the new contract being typed.
TEST(FinestraScheda, IlContrattoIniziatoNonSiPerdeAprendoneUnAltro) {
  Card f;
  f.rossiConContratto();
  frmDip scheda(f.c.contesto(), false);
  scheda.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&scheda));
  scheda.findChild<QPushButton*>("cmdTAB1")->click();
  QApplication::processEvents();
  auto* fine = scheda.findChild<QLineEdit*>("tFine");
  fine->setFocus();
  for (const char* c = "30/06/2027"; *c; ++c) QTest::keyClick(fine, *c);
  auto* elenco = scheda.findChild<QTreeWidget*>("listContratti");
  elenco->setCurrentItem(elenco->topLevelItem(0));
  f.c.interazione.voci.clear();
  f.c.interazione.risposte = {false};
  const QRect riga = elenco->visualItemRect(elenco->topLevelItem(0));
  const auto doppioClic = [&] {
    QTest::mouseClick(elenco->viewport(), Qt::LeftButton, {}, riga.center());
    QTest::mouseDClick(elenco->viewport(), Qt::LeftButton, {}, riga.center());
  };
  doppioClic();
  ASSERT_EQ(f.c.interazione.voci.size(), 1);
  EXPECT_EQ(f.c.interazione.voci[0].testo,
            "I dati del contratto inseriti e non ancora memorizzati andranno persi. Vuoi modificare il contratto "
            "selezionato?");
  EXPECT_TRUE(f.c.interazione.voci[0].noPredefinito);
  EXPECT_EQ(fine->text(), "30/06/2027");
  EXPECT_EQ(scheda.findChild<QPushButton*>("cmdInsContratto")->text(), "Crea contratto");
  f.c.interazione.risposte = {true};
  doppioClic();
  EXPECT_EQ(scheda.findChild<QPushButton*>("cmdInsContratto")->text(), "Modifica contratto");
  f.siChiude(scheda);
}

// A card whose tax code and IBAN were stored in small letters and with
// blanks (as earlier releases stored them) closes without a word when the
// user only passed through its fields; the stored row stays as it was.
TEST(FinestraScheda, PassareNeiCampiNonEUnaModifica) {
  Card f;
  ASSERT_TRUE(f.marioDAmico("it60 x054 2811 1010 0000 0123 456"));
  f.esegui("update dipendenti set codFiscale = 'dmcmra80 a01a029a' where id = 3");
  const QString prima = f.riga(3);
  f.c.sessione.idDipCorrente = 3;
  frmDip scheda(f.c.contesto(), false);
  scheda.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&scheda));
  for (const char* nome : {"tNome", "tCognome", "tDnascita", "tCodFiscale", "tIBAN"}) {
    auto* campo = scheda.findChild<QLineEdit*>(nome);
    campo->setFocus();
    QApplication::processEvents();
    QTest::keyClick(campo, Qt::Key_Tab);
    QApplication::processEvents();
  }
  const qsizetype voci = f.c.interazione.voci.size();
  scheda.close();
  EXPECT_EQ(f.c.interazione.voci.size(), voci)
      << (f.c.interazione.voci.isEmpty() ? "" : f.c.interazione.voci.last().testo.toStdString());
  EXPECT_FALSE(scheda.isVisible());
  EXPECT_EQ(f.riga(3), prima);
}
