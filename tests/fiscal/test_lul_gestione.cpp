// The Libro Unico's management without a window: the filters, the rows of
// a month by document type with the threshold mark, and the operations on
// the ticked rows, each refused with its message when none is ticked.
#include <gtest/gtest.h>

#include "lul_gestione.h"
#include "lul_prova.h"
#include "money.h"

using namespace brivanto;

namespace {

// March 2026 with the receipts of D'Angelo (400) and Rossi (100) under
// profile "Nord"; the exemption threshold at 300 euro.
struct LibroDelMese : test::DatiLUL {
  LibroDelMese() : gestione(contesto()) {
    c.sessione.sogliaEsenzione = Money::daEuro(300);
    idProfilo = profilo(50);
    ricevuta(1, 3, QDate(2026, 3, 31), 400);
    ricevuta(2, 3, QDate(2026, 3, 31), 100);
    gestione.idProfilo = idProfilo;
    gestione.idCentro = 1;
    gestione.anno = 2026;
    gestione.mese = 3;
  }
  QString elencate() {
    QStringList s;
    for (const RigaLUL& r : gestione.righe())
      s << r.collaboratore + u'|' + r.lordo + u'|' + r.tipoDocumento + u'|' + r.numeroLUL + (r.soglia ? "|soglia" : "");
    return s.join(u',');
  }
  QString ultimoMessaggio() const { return c.interazione.voci.last().testo; }
  qint64 idProfilo = 0;
  GestioneLUL gestione;
};

}  // namespace

TEST(GestioneLUL, FiltriERigheDelMese) {
  LibroDelMese l;
  const Elenco profili = l.gestione.profili();
  ASSERT_EQ(profili.voci.size(), 1);
  EXPECT_EQ(profili.voci[0].testo, "Nord");
  EXPECT_TRUE(l.gestione.centri(0).voci.isEmpty()) << "no centre without a profile";
  ASSERT_EQ(l.gestione.centri(l.idProfilo).voci.size(), 1);
  EXPECT_EQ(l.gestione.centri(l.idProfilo).voci[0].dato, 1);

  ASSERT_TRUE(l.gestione.elenca());
  EXPECT_EQ(l.elencate(), "D'ANGELO Anna|400,00|Ricevute semplici||soglia,ROSSI Marco|100,00|Ricevute semplici|");
  l.gestione.mese = 4;
  ASSERT_TRUE(l.gestione.elenca());
  EXPECT_EQ(l.elencate(), "") << "another month";

  const PulsantiLUL r = GestioneLUL::pulsanti(u'R'), t = GestioneLUL::pulsanti(u'T');
  EXPECT_TRUE(r.creaBozze && r.stampa && r.selezione && !r.convalida);
  EXPECT_FALSE(t.creaBozze || t.stampa || t.selezione || t.eliminaBozze || t.annullaVidimazione);
}

// A page of a name stored with a backtick, as the web service and older
// data store the apostrophe, is listed with the apostrophe.
TEST(GestioneLUL, LaPaginaDiUnNomeConLApostrofo) {
  LibroDelMese l;
  ASSERT_TRUE(l.gestione.elenca());
  l.gestione.spunta(0, true);
  l.c.interazione.risposte = {true};
  ASSERT_TRUE(l.gestione.creaBozze());
  l.gestione.tipoDocumento = u'C';
  ASSERT_TRUE(l.gestione.elenca());
  EXPECT_EQ(l.elencate(), "D'ANGELO ANNA|400,00|Da Vidimare|");
}

TEST(GestioneLUL, OperazioniSulleRigheSpuntate) {
  LibroDelMese l;
  ASSERT_TRUE(l.gestione.elenca());
  EXPECT_FALSE(l.gestione.creaBozze());
  EXPECT_EQ(l.ultimoMessaggio(),
            "Per poter procedere alla creazione delle bozze dei cedolini è necessario selezionare almeno una ricevuta");
  l.gestione.spunta(1, true);
  EXPECT_EQ(l.gestione.numSelezionati(), 1);
  EXPECT_FALSE(l.gestione.creaBozze()) << "a No";
  EXPECT_EQ(l.colonna("select count(*) from LibroUnico"), "0");
  l.c.interazione.risposte = {true};
  EXPECT_TRUE(l.gestione.creaBozze());
  EXPECT_EQ(l.colonna("select count(*) from LibroUnico where stato = 'C'"), "1");

  l.gestione.tipoDocumento = u'C';
  ASSERT_TRUE(l.gestione.elenca());
  ASSERT_EQ(l.gestione.righe().size(), 1);
  EXPECT_EQ(l.elencate(), "ROSSI MARCO|100,00|Da Vidimare|") << "the page names as it was drawn up";
  EXPECT_FALSE(l.gestione.puoConvalidare());
  l.gestione.spuntaTutte(true);
  EXPECT_TRUE(l.gestione.puoConvalidare());
  EXPECT_EQ(l.gestione.pagineSpuntate(), QList<qint64>{l.gestione.righe()[0].idLUL});
  l.c.interazione.risposte = {true};
  EXPECT_TRUE(l.gestione.eliminaBozze());
  EXPECT_EQ(l.colonna("select count(*) from LibroUnico"), "0");
  l.gestione.tipoDocumento = u'R';
  ASSERT_TRUE(l.gestione.elenca());
  EXPECT_EQ(l.gestione.righe().size(), 2) << "Rossi's receipt without its page again";
}
