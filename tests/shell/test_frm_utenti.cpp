// The users dialog on screen: a user's rights, centres and sites shown from
// its logic, a click on the grid saved, a refusal told with nothing saved,
// and the built-in administrator left as it is.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "controlli_prova.h"
#include "frm_utenti.h"
#include "permessi.h"
#include "utenze_prova.h"

using namespace brivanto;
using test::attesa;
using test::controllo;
using test::Utenze;

namespace {

struct UtentiAFinestra : Utenze {
  UtentiAFinestra() {
    esegui("insert into centriSportivi (id, Sigla, deleted) values (3, 'PALAZZETTO', 0), (4, 'STADIO', 0)");
    esegui("insert into sedi (id, sigla, deleted) values (2, 'PALESTRA', 0)");
    admin = aggiungi("Admin", "a", attesa("Admin", "111111111111111"));
    mario = aggiungi("mario", "m", attesa("mario", "100000000000000"));
    c.sessione.idUtenteCorrente = int(admin);
  }
  // Which rows of the grid are marked in a column: "x" per row.
  static QString colonna(QTableWidget* g, int c) {
    QString s;
    for (int r = 0; r < 4; ++r) s += g->item(r, c)->text().isEmpty() ? u'.' : u'x';
    return s;
  }
  qint64 admin = 0, mario = 0;
};

void scegli(QComboBox* elenco, const QString& nome) { elenco->setCurrentIndex(elenco->findText(nome)); }

}  // namespace

TEST(FinestraUtenti, IDirittiDellUtenteSiVedonoESiSalvano) {
  UtentiAFinestra u;
  frmUtenti f(u.c.contesto());
  f.show();
  auto* griglia = controllo<QTableWidget>(f, "grPermessi");
  auto* centri = controllo<QListWidget>(f, "listCentri");
  auto* salva = controllo<QPushButton>(f, "cmdSalva");
  scegli(controllo<QComboBox>(f, "cUtenti"), "mario");
  EXPECT_EQ(UtentiAFinestra::colonna(griglia, 3), "x...");
  EXPECT_EQ(UtentiAFinestra::colonna(griglia, 2), ".xxx");
  ASSERT_EQ(centri->count(), 2);
  ASSERT_EQ(centri->selectedItems().size(), 1) << "mario may work on centres 0, 3, 7";
  EXPECT_EQ(centri->selectedItems().first()->text(), "PALAZZETTO");
  EXPECT_EQ(centri->item(1)->text(), "STADIO");

  griglia->cellClicked(1, 3);
  EXPECT_EQ(UtentiAFinestra::colonna(griglia, 3), "xx..");
  EXPECT_TRUE(salva->isEnabled());
  centri->clearSelection();
  salva->click();
  EXPECT_EQ(u.ultimoMessaggio(), "Specificare almeno un centro sportivo!");
  EXPECT_EQ(u.righe("select funzioni from utenti where utente = 'mario'"), attesa("mario", "100000000000000"));

  centri->item(1)->setSelected(true);
  salva->click();
  EXPECT_FALSE(salva->isEnabled());
  EXPECT_EQ(u.righe("select funzioni || '|' || centriAUTH from utenti where utente = 'mario'"),
            attesa("mario", "110000000000000") + "|0, 4");
}

TEST(FinestraUtenti, LAmministratoreNonSiModificaEIlLoginSiConferma) {
  UtentiAFinestra u;
  frmUtenti f(u.c.contesto());
  scegli(controllo<QComboBox>(f, "cUtenti"), "Admin");
  EXPECT_FALSE(controllo<QPushButton>(f, "cmdSalva")->isEnabled());
  EXPECT_FALSE(controllo<QPushButton>(f, "cmdElimina")->isEnabled());
  EXPECT_FALSE(controllo<QTableWidget>(f, "grPermessi")->isEnabled());
  EXPECT_TRUE(controllo<QPushButton>(f, "cmdPassword")->isEnabled());

  auto* login = controllo<QCheckBox>(f, "ckLogin");
  EXPECT_FALSE(login->isChecked());
  login->click();  // declined
  EXPECT_TRUE(u.c.interazione.voci.last().domanda);
  EXPECT_FALSE(login->isChecked()) << "declined, the box goes back";
  EXPECT_FALSE(u.c.impostazioni.loginRichiesto);
}

// Ticked, the login is asked from the next start, as the message says: the
// dialog opened again shows it ticked, and the running session keeps the
// rights it started with.
TEST(FinestraUtenti, IlLoginAttivatoValeDalProssimoAvvio) {
  UtentiAFinestra u;
  {
    frmUtenti f(u.c.contesto());
    u.c.interazione.risposte = {true};
    controllo<QCheckBox>(f, "ckLogin")->click();
    EXPECT_EQ(u.ultimoMessaggio(), "Le modifiche saranno attive al prossimo avvio di Brivanto.");
  }
  EXPECT_TRUE(abilitato(dirittoReports, u.c.impostazioni, u.c.sessione));
  frmUtenti f(u.c.contesto());
  EXPECT_TRUE(controllo<QCheckBox>(f, "ckLogin")->isChecked());
}

// At the desktop's font and at 11 points, every right's name and the
// grid's headings read whole.
TEST(FinestraUtenti, IDirittiSiLeggonoInteriAncheConUnCarattereGrande) {
  for (const int punti : {QApplication::font().pointSize(), 11}) {
    SCOPED_TRACE(punti);
    const test::CarattereDesktop carattere(punti);
    UtentiAFinestra u;
    frmUtenti f(u.c.contesto());
    scegli(controllo<QComboBox>(f, "cUtenti"), "mario");
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.grab();  // laid out as it is drawn
    EXPECT_EQ(test::testiTagliati(f), QStringList());
    EXPECT_EQ(test::celleTagliate(f), QStringList());
  }
}
