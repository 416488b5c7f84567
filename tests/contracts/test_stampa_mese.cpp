#include <QRegularExpression>
#include <gtest/gtest.h>

#include "cp1252.h"
#include "dati_contratti.h"
#include "impostazioni.h"
#include "stampa_mese.h"

using namespace brivanto;

namespace {

// Besides the fixture's contracts 1 and 2 (centre 1, signed 25/08/2016),
// contract 3 of Luca Bianchi (centre 1, signed 10/08/2016, ending in June
// 2017) and contracts that must not print: another centre's, a deleted
// one, a flat-rate one and one of a deleted collaborator.
struct Mese : ::testing::Test {
  Mese() {
    d.esegui("insert into dipendenti (id, cognome, nome, codFiscale, deleted) values (2, 'Bianchi', 'Luca', "
             "'BNCLCU80A01F205Y', 0), (3, 'Zeta', 'Ex', 'ZTEXXX80A01F205Y', 1)");
    d.esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, dataContratto, inizio, fine, dataFineEFF, "
             "compLordo, deleted) values "
             "(3, 2, 1, 1, '2016-08-10', '2016-09-01', '2017-06-30', '2017-06-30', 1, 0), "
             "(4, 2, 2, 1, '2016-08-11', '2016-09-01', '2017-06-30', '2017-06-30', 1, 0), "
             "(5, 2, 1, 1, '2016-08-12', '2016-09-01', '2017-06-30', '2017-06-30', 1, 1), "
             "(6, 2, 1, 3, '2016-08-13', '2016-09-01', '2017-06-30', '2017-06-30', 1, 0), "
             "(7, 3, 1, 1, '2016-08-14', '2016-09-01', '2017-06-30', '2017-06-30', 1, 0)");
    d.esegui("insert into qualContr (id, idContratto, idQualifica, idDisciplina, idSede, stampaQual, deleted) values "
             "(30, 3, 1, 2, 2, 1, 0), (70, 7, 1, 2, 1, 1, 0)");
    d.esegui("insert into sedi (id, sigla) values (2, 'PISCINA')");
  }
  FiltriStampaMese agosto() const {
    FiltriStampaMese f;
    f.idCentro = 1;
    f.mese = 8;
    f.nomeMese = QStringLiteral("Agosto");
    f.anno = 2016;
    return f;
  }
  QString testo(const QString& file) { return daCp1252(test::contenuto(QDir(d.cartella()).filePath(file))); }
  test::DatiContratti d;
  ChiediSceltaContratto orda = [] { return SceltaContratto::orda; };
};

// Three documents, two separators, in surname order; the centre is in the
// file's name, so another centre's month does not replace it.
TEST_F(Mese, ContrattiDelMeseInUnFile) {
  ASSERT_EQ(stampaContrattiMese(d.c(), agosto(), orda), EsitoStampa::scritto);
  const QString nome = QStringLiteral("Contratti_1_Agosto2016.HTML");
  EXPECT_EQ(d.documenti(), QStringList{nome});
  const QString t = testo(nome);
  EXPECT_EQ(t.count("<div class='page'>&nbsp;</div>"), 2);
  EXPECT_EQ(t.count("<style>"), 2);
  EXPECT_EQ(t.count("<title>"), 0);
  QStringList ordine;
  for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("MOD\\. ([AB])201611|<b>(BIANCHI|VERDI) "))
                                              .globalMatch(t))
    ordine << m.captured(1) + m.captured(2);
  EXPECT_EQ(ordine, (QStringList{"B", "BIANCHI", "BIANCHI", "B", "VERDI", "VERDI", "A", "VERDI"}));
  EXPECT_EQ(d.dati.c.azioni.eventi.size(), 1);
  FiltriStampaMese altro = agosto();
  altro.idCentro = 2;
  ASSERT_EQ(stampaContrattiMese(d.c(), altro, orda), EsitoStampa::scritto);
  EXPECT_EQ(d.documenti().size(), 2);
}

TEST_F(Mese, FiltriDiTipoESede) {
  FiltriStampaMese f = agosto();
  f.idTipoContratto = 2;
  ASSERT_EQ(stampaContrattiMese(d.c(), f, orda), EsitoStampa::scritto);
  EXPECT_EQ(testo(d.documenti()[0]).count("MOD. A201611"), 1);
  EXPECT_EQ(testo(d.documenti()[0]).count("<div class='page'>"), 0);
  f.idTipoContratto = 3;
  EXPECT_EQ(stampaContrattiMese(d.c(), f, orda), EsitoStampa::nessunDocumento);
  EXPECT_EQ(d.dati.c.interazione.voci.last().testo, "Non ci sono contratti con i criteri selezionati.");
  f.idTipoContratto = -1;
  f.idSede = 2;
  d.dati.c.impostazioni.opzExtC = QStringLiteral("DOC");
  ASSERT_EQ(stampaContrattiMese(d.c(), f, orda), EsitoStampa::scritto);
  EXPECT_TRUE(d.documenti().contains("Contratti_1_Agosto2016.DOC"));
  EXPECT_EQ(testo("Contratti_1_Agosto2016.DOC").count("BIANCHI"), 2);
  d.dati.c.impostazioni.sediAuth = QStringLiteral("5, 6");
  f.idSede = -1;
  EXPECT_EQ(stampaContrattiMese(d.c(), f, orda), EsitoStampa::nessunDocumento);
}

// A contract with no printable row does not take the previous contract's
// qualification: in the qx family it gets no model and is counted.
TEST_F(Mese, OgniContrattoLaSuaQualifica) {
  d.dati.c.impostazioni.opzFamigliaContratti = QStringLiteral("QX");
  d.esegui("update qualContr set stampaQual = 0 where idContratto = 1");
  FiltriStampaMese f = agosto();
  f.idTipoContratto = 1;
  ASSERT_EQ(stampaContrattiMese(d.c(), f, orda), EsitoStampa::scritto);
  const QString t = testo(d.documenti()[0]);
  EXPECT_EQ(t.count("MOD. I201910qx"), 1);
  EXPECT_EQ(t.count("MOD. C201910qx"), 0);
  // The one contract printed: no separator, so no blank page where the
  // other one would have been; its own style block is there.
  EXPECT_EQ(t.count("<div class='page'>"), 0);
  EXPECT_EQ(t.count("<style>"), 2);
  EXPECT_EQ(d.dati.c.interazione.voci.last().testo,
            "1 contratto non è stato stampato: per i contratti sportivi sono previsti i modelli per le qualifiche di "
            "istruttore e di coordinatore sportivo.");
}

// A month whose contracts have no model leaves no file and opens nothing.
TEST_F(Mese, SenzaModelliNessunFile) {
  d.dati.c.impostazioni.opzFamigliaContratti = QStringLiteral("QX");
  d.esegui("update qualContr set stampaQual = 0");
  FiltriStampaMese f = agosto();
  f.idTipoContratto = 1;
  EXPECT_EQ(stampaContrattiMese(d.c(), f, orda), EsitoStampa::senzaModello);
  EXPECT_TRUE(d.documenti().isEmpty());
  EXPECT_TRUE(d.dati.c.azioni.eventi.isEmpty());
}

// End letters by the effective end, of live collaborators only.
TEST_F(Mese, LettereDiFineContratto) {
  FiltriStampaMese f = agosto();
  f.mese = 6;
  f.nomeMese = QStringLiteral("Giugno");
  f.anno = 2017;
  d.esegui("update contratti set dataFineEFF = '2017-07-31' where id = 2");
  ASSERT_EQ(stampaFineContrattiMese(d.c(), f), EsitoStampa::scritto);
  const QString t = testo(QStringLiteral("FINEContratti_1_Giugno2017.HTML"));
  EXPECT_EQ(t.count("OGGETTO: Comunicazione di fine contratto"), 2);
  EXPECT_EQ(t.count("<div class='page'>&nbsp;</div>"), 1);
  EXPECT_FALSE(t.contains("ZETA"));
  EXPECT_EQ(t.count("<style>"), 2);
}

// A batch that cannot read a contract's rows halfway leaves no joined file,
// opens nothing and says so.
TEST_F(Mese, UnaLetturaFallitaNonLasciaIlFile) {
  d.esegui("drop table qualContr");
  EXPECT_EQ(stampaContrattiMese(d.c(), agosto(), orda), EsitoStampa::fallito);
  EXPECT_TRUE(d.documenti().isEmpty());
  EXPECT_TRUE(d.dati.c.azioni.eventi.isEmpty());
  EXPECT_EQ(d.dati.c.interazione.voci.last().testo, "Non è stato possibile leggere i contratti del mese.");
}

}  // namespace
