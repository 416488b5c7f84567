// The main window as a user first sees it: at its smallest size and on a
// common office screen, every caption of the command band, every filter
// label and every legend and counter shows whole, and each command has its
// picture.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>
#include <utility>
#include <gtest/gtest.h>

#include "comandi_principali.h"
#include "dati_demo.h"
#include "esecuzione_di_prova.h"
#include "risposta_dialogo.h"

using namespace brivanto;

namespace {

// The window's own labels that say something (the hover descriptions wrap,
// the busy overlay is hidden; the first-use help is a window of its own).
bool daLeggere(const QLabel& l, const QWidget& finestra) {
  return l.window() == &finestra && l.isVisible() && !l.text().isEmpty() && !l.wordWrap() &&
         l.objectName() != QLatin1String("infoAllinea");
}

// Calls its action each time the watched window is shown.
class AllaComparsa final : public QObject {
 public:
  AllaComparsa(QObject* genitore, std::function<void()> azione) : QObject(genitore), azione_(std::move(azione)) {}
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    if (evento->type() == QEvent::Show) azione_();
    return QObject::eventFilter(oggetto, evento);
  }

 private:
  std::function<void()> azione_;
};

}  // namespace

TEST(FinestraPrincipale, OgniDidascaliaIntera) {
  test::FinestraDiProva f;
  ASSERT_TRUE(f.finestra.avvia());
  for (const QSize dimensione : {f.finestra.minimumSize(), QSize(1366, 768)}) {
    SCOPED_TRACE(dimensione.width());
    f.finestra.showNormal();
    f.finestra.resize(dimensione);
    QApplication::processEvents();
    ASSERT_EQ(f.finestra.width(), dimensione.width());
    int pulsanti = 0;
    for (const QToolButton* b : f.finestra.findChildren<QToolButton*>()) {
      if (b->window() != &f.finestra || !b->isVisible() || b->toolButtonStyle() != Qt::ToolButtonTextUnderIcon) continue;
      ++pulsanti;
      EXPECT_FALSE(b->icon().isNull()) << b->text().toStdString();
      EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text())) << b->text().toStdString();
      EXPECT_LE(b->geometry().right(), f.finestra.centralWidget()->width()) << b->text().toStdString();
    }
    EXPECT_GE(pulsanti, 16);
    for (const QLabel* l : f.finestra.findChildren<QLabel*>())
      if (daLeggere(*l, f.finestra)) {
        EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
      }
  }
  f.finestra.close();
}

// The legend under the list shows whole at the window's smallest width on
// the demo data, whose threshold has five digits, also with the larger
// font of many desktops.
TEST(FinestraPrincipale, LaLegendaInteraAllaLarghezzaMinima) {
  QTemporaryDir cartella;
  ASSERT_TRUE(demo::generaDatiDemo(cartella.path(), demo::Dimensioni{40, 120}, test::lunediMattina.date()));
  struct Carattere {
    QFont prima = QApplication::font();
    ~Carattere() { QApplication::setFont(prima); }
  } carattere;
  QFont grande = carattere.prima;
  grande.setPointSize(11);
  QApplication::setFont(grande);
  test::ContestoDiProva c(cartella.path(), 1234567, "pc", test::lunediMattina);
  frmMainNEW finestra(c.contesto());
  ASSERT_TRUE(finestra.avvia());
  finestra.showNormal();
  finestra.resize(finestra.minimumSize());
  QApplication::processEvents();
  ASSERT_EQ(finestra.width(), finestra.minimumWidth());
  EXPECT_EQ(finestra.findChild<QLabel*>("labFooter_10")->text(), " Superati i 10000€");
  for (const QLabel* l : finestra.findChildren<QLabel*>(QRegularExpression("^labFooter_")))
    EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
  finestra.close();
}

// The legend's threshold, the count of the users online and the contract
// list's headings read whole in the window as it opens, with the desktop's
// font at 9 points and at 11: from a dialog of the start-up (the window
// shown, the count not yet known, the list not yet filled) to the end of
// it. No label or heading shows half its text ("Superati i", "Utenti
// online:", "entro Sportiv") in the meantime.
TEST(FinestraPrincipale, LaSogliaEGliUtentiInteriAllApertura) {
  QTemporaryDir cartella;
  ASSERT_TRUE(demo::generaDatiDemo(cartella.path(), demo::Dimensioni{40, 120}, test::lunediMattina.date()));
  // The tip of the day, a dialog of the start-up before the count is known.
  QFile suggerimenti(QDir(cartella.path()).filePath("TIPOFDAY.TXT"));
  ASSERT_TRUE(suggerimenti.open(QIODevice::WriteOnly));
  suggerimenti.write("Ricevute|Con il pulsante Ricevute crei le ricevute del mese.\r\n");
  suggerimenti.close();
  struct Carattere {
    QFont prima = QApplication::font();
    ~Carattere() { QApplication::setFont(prima); }
  } carattere;
  const auto intere = [](const frmMainNEW& finestra, bool finita) {
    const QLabel* soglia = finestra.findChild<QLabel*>("labFooter_10");
    EXPECT_TRUE(soglia->isVisible());
    EXPECT_EQ(soglia->text(), QString::fromUtf8(" Superati i 10000€"));
    EXPECT_GE(soglia->width(), soglia->sizeHint().width());
    const auto* lista = finestra.findChild<QTableView*>("listContratti");
    for (int colonna = 0; colonna < lista->horizontalHeader()->count(); ++colonna)
      if (!lista->isColumnHidden(colonna))
        EXPECT_GE(lista->columnWidth(colonna), lista->horizontalHeader()->sectionSizeHint(colonna))
            << lista->model()->headerData(colonna, Qt::Horizontal).toString().toStdString();
    const QLabel* online = finestra.findChild<QLabel*>("lUserOnline");
    EXPECT_EQ(online->isVisible(), finita);
    if (!online->isVisible()) return;
    EXPECT_EQ(online->text(), "Utenti online: 1");
    EXPECT_GE(online->width(), online->sizeHint().width());
  };
  for (const int punti : {9, 11}) {
    SCOPED_TRACE(punti);
    QFont f = carattere.prima;
    f.setPointSize(punti);
    QApplication::setFont(f);
    test::ContestoDiProva c(cartella.path(), 1234567, "pc", test::lunediMattina);
    frmMainNEW finestra(c.contesto());
    const test::RispostaDialogo suggerimento("frmTip", [&](QWidget& dialogo) {
      EXPECT_TRUE(finestra.isVisible());
      intere(finestra, false);
      static_cast<QDialog&>(dialogo).reject();
    });
    ASSERT_TRUE(finestra.avvia());
    EXPECT_EQ(suggerimento.volte(), 1);
    QApplication::processEvents();
    intere(finestra, true);
    finestra.close();
  }
}

// The band is laid out for the settings before the window first shows: the
// commands an installation lacks never appear on screen.
TEST(FinestraPrincipale, LaBandaNasceGiaDisposta) {
  for (const bool sportRick : {false, true}) {
    test::FinestraDiProva f;
    f.c.impostazioni.opzSportRick = sportRick;
    f.c.impostazioni.opzG2Zucchetti = 0;
    QStringList vistiAllaPrimaComparsa;
    bool mostrata = false;
    f.finestra.installEventFilter(new AllaComparsa(&f.finestra, [&] {
      if (std::exchange(mostrata, true)) return;
      for (const char* nome : {"cmdSportRick", "cmdG2Zucchetti", "cTIPS", "Command2"})
        if (!f.finestra.findChild<QWidget*>(nome)->isHidden()) vistiAllaPrimaComparsa << nome;
    }));
    f.finestra.mostra();
    EXPECT_TRUE(mostrata);
    EXPECT_EQ(vistiAllaPrimaComparsa,
              sportRick ? QStringList({"cmdSportRick", "Command2"}) : QStringList({"Command2"}));
    f.finestra.close();
  }
}

// The description a command or the list shows under the band, as the
// pointer enters it, fits in its place: the list below never moves under
// the pointer (it used to move down, and the pointer left it, and it moved
// back up).
TEST(FinestraPrincipale, LaDescrizioneNonSpostaLElenco) {
  test::FinestraDiProva f;
  ASSERT_TRUE(f.finestra.avvia());
  auto* lista = f.finestra.findChild<QTableView*>("listContratti");
  auto* descrizione = f.finestra.findChild<QLabel*>("labDescr");
  for (const QSize dimensione : {f.finestra.minimumSize(), QSize(1366, 768)}) {
    SCOPED_TRACE(dimensione.width());
    f.finestra.showNormal();
    f.finestra.resize(dimensione);
    QApplication::processEvents();
    const QRect dove(lista->mapTo(&f.finestra, QPoint()), lista->size());
    for (const DescrizioneComando& d : descrizioniComandi()) {
      QWidget* w = f.finestra.findChild<QWidget*>(d.controllo);
      if (!w || !w->isVisible()) continue;
      QEvent entra(QEvent::Enter);
      QApplication::sendEvent(w, &entra);
      QApplication::processEvents();
      ASSERT_EQ(descrizione->text(), d.descrizione);
      EXPECT_EQ(QRect(lista->mapTo(&f.finestra, QPoint()), lista->size()), dove) << d.controllo.toStdString();
      EXPECT_LE(descrizione->heightForWidth(descrizione->width()), descrizione->height())
          << "shown whole: " << d.controllo.toStdString();
      QEvent esce(QEvent::Leave);
      QApplication::sendEvent(w, &esce);
    }
  }
  f.finestra.close();
}

// The support button's description as the pointer shows it, spelled right.
TEST(FinestraPrincipale, LaDescrizioneDelSupporto) {
  test::FinestraDiProva f;
  ASSERT_TRUE(f.finestra.avvia());
  f.finestra.show();
  QEvent entra(QEvent::Enter);
  QApplication::sendEvent(f.finestra.findChild<QWidget*>("cmdSupporto"), &entra);
  EXPECT_EQ(f.finestra.findChild<QLabel*>("labDescr")->text(),
            "Scegli come metterti in contatto con noi per avere maggiori informazioni o risolvere un problema.");
  f.finestra.close();
}

// The question about contracts ending soon comes with the list of the
// start only: contracts entered later that end soon do not bring it up when
// the list is filled again.
TEST(FinestraPrincipale, LaDomandaSulleScadenzeSoloAllAvvio) {
  test::FinestraDiProva f;
  ASSERT_TRUE(f.finestra.avvia());
  for (const char* sql :
       {"insert into centriSportivi (id, sigla) values (1, 'NORD')",
        "insert into dipendenti (id, nome, cognome) values (4, 'Anna', 'Neri')",
        "insert into contratti (id, idDip, idCentro, IDtipoContratto, inizio, fine, dataFineEFF) values "
        "(1, 4, 1, 1, '2026-09-01', '2026-12-31', '2026-12-31')",
        "insert into sedi (id, sigla) values (901, 'PISCINA')",
        "insert into ccosti (id, descrizione) values (901, 'generico')",
        "insert into discipline (id, descrizione) values (901, 'nuoto')",
        "insert into qualifiche (id, idTipoContratto, descrizione) values (901, 1, 'Istruttore')",
        "insert into qualContr (idContratto, idSede, idCcosti, idDisciplina, idQualifica) values (1, 901, 901, 901, 901)"})
    ASSERT_TRUE(f.c.db.strSQL3.esegui(QString::fromLatin1(sql)));
  f.c.interazione.voci.clear();
  f.c.interazione.risposte = {true};
  f.finestra.cmdTrova_Click();
  const QAbstractItemModel* elenco = f.finestra.findChild<QTableView*>("listContratti")->model();
  ASSERT_EQ(elenco->rowCount(), 1);
  EXPECT_NE(elenco->index(0, 1).data().toString(), "-") << "the contract listed";
  for (const auto& v : f.c.interazione.voci) EXPECT_FALSE(v.domanda) << v.testo.toStdString();
  f.finestra.close();
}
