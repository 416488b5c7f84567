#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

#include "registri.h"
#include "riempitori.h"
#include "schema.h"
#include "vista_elenco.h"

using namespace brivanto;

namespace {

struct Riempitori : ::testing::Test {
  void SetUp() override {
    const EsitoSemplice schema = preparaSchema(*p.db, "3.00.000");
    ASSERT_TRUE(schema) << schema.motivo().toStdString();
    p.esegui("create table pagamenti (id text, descrizione text, deleted integer default 0)");
    // The tests' own qualifications in place of the built-in ones.
    p.esegui("delete from qualifiche");
  }
  QStringList testi(const QWidget* l) {
    QStringList t;
    for (int i = 0; i < numeroVoci(l); ++i) t << testoVoce(l, i);
    return t;
  }
  test::DatabaseDiProva p{"3.00.000"};
  QComboBox combo;
  QListWidget lista;
};

}  // namespace

TEST_F(Riempitori, OpzioneTuttiSuTabellaVuotaDaSoloLaVoceBianca) {
  ASSERT_TRUE(caricaCombo(*p.db, &combo, 0, "qualifiche", opzioneTutti, "id", "descrizione"));
  EXPECT_EQ(testi(&combo), QStringList{" "});
  EXPECT_EQ(datoVoce(&combo, 0), -1);
}

TEST_F(Riempitori, UnaSolaRigaSenzaOpzioneVieneSelezionata) {
  p.esegui("insert into qualifiche (id, idTipoContratto, descrizione) values (7, 1, 'Istruttore')");
  ASSERT_TRUE(caricaCombo(*p.db, &lista, 0, "qualifiche", "", "id", "descrizione"));
  EXPECT_EQ(idSelezionato(&lista), 7);

  p.esegui("insert into qualifiche (id, idTipoContratto, descrizione) values (9, 1, 'Allenatore')");
  ASSERT_TRUE(caricaCombo(*p.db, &lista, 0, "qualifiche", "", "id", "descrizione"));
  EXPECT_EQ(idSelezionato(&lista), -1);
  ASSERT_TRUE(caricaCombo(*p.db, &lista, 9, "qualifiche", "", "id", "descrizione"));
  EXPECT_EQ(idSelezionato(&lista), 9);
}

TEST_F(Riempitori, LaPreselezioneScegliePerIdAncheConTestiUguali) {
  p.esegui("insert into qualifiche (id, idTipoContratto, descrizione) values (3, 1, 'Istruttore'), (5, 2, 'Istruttore')");
  ASSERT_TRUE(caricaCombo(*p.db, &combo, 5, "qualifiche", "", "id", "descrizione"));
  EXPECT_EQ(idSelezionato(&combo), 5);
}

TEST_F(Riempitori, OpzioneNumericaAggiungeLaVoceBiancaSoloSuTabellePiccole) {
  p.esegui("insert into ccosti (descrizione) values ('Piscina'), ('Palestra')");  // 3 rows with "non definito"
  struct {
    const char* opzione;
    bool bianca;
  } casi[] = {{"3", true}, {"2", false}, {"Tutti", true}, {"", false}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.opzione);
    ASSERT_TRUE(caricaCombo(*p.db, &combo, 0, "ccosti", c.opzione, "id", "descrizione"));
    EXPECT_EQ(testi(&combo).last() == " ", c.bianca);
  }
}

TEST_F(Riempitori, ChiaviDiUnaLetteraETestiComposti) {
  p.esegui("insert into pagamenti (id, descrizione) values ('B', 'Bonifico'), ('A', 'Assegno'), ('C', 'Contanti')");
  ASSERT_TRUE(caricaCombo(*p.db, &combo, 'C', "pagamenti", "", "id", "descrizione"));
  EXPECT_EQ(testi(&combo), (QStringList{"A - Assegno", "B - Bonifico", "C - Contanti"}));
  EXPECT_EQ(datoVoce(&combo, 0), 65);
  EXPECT_EQ(idSelezionato(&combo), 'C');

  // The collaborator as the documents name him: the given name as typed.
  p.esegui("insert into dipendenti (cognome, nome) values ('Rossi', 'Anna')");
  ASSERT_TRUE(caricaCombo(*p.db, &combo, 0, "dipendenti", "", "id", "cognome", "nome"));
  EXPECT_EQ(testi(&combo), QStringList{"ROSSI Anna"});
}

TEST_F(Riempitori, NomiSconosciutiNonArrivanoAllSQL) {
  EXPECT_FALSE(caricaCombo(*p.db, &combo, 0, "qualifiche; drop table setup", "", "id", "descrizione"));
  EXPECT_FALSE(caricaCombo(*p.db, &combo, 0, "qualifiche", "", "id", "descrizione, (select 1)"));
  EXPECT_TRUE(p.interazione.voci.isEmpty());
}

TEST_F(Riempitori, IlFiltroPortaValoriLegati) {
  ASSERT_TRUE(caricaCombo(*p.db, &combo, 0, "cities", "", "id", "nome", "", {"codice_catastale = ?", {"H501"}}));
  EXPECT_EQ(testi(&combo), QStringList{"Roma"});
}

TEST_F(Riempitori, SelezioneLetturaERimozionePerId) {
  mostraElenco(&lista, Elenco{{{"uno", 1}, {"due", 2}, {" ", -1}}, -1, true});
  EXPECT_EQ(idSelezionato(&lista), -1);
  selezionaElemento(&lista, 2);
  EXPECT_EQ(idSelezionato(&lista), 2);
  selezionaElemento(&lista, 99);
  EXPECT_EQ(idSelezionato(&lista), 2);
  selezionaElemento(&lista, -1);
  EXPECT_EQ(idSelezionato(&lista), -1);  // the blank entry
  rimuoviDaLista(&lista, 1);
  EXPECT_EQ(testi(&lista), (QStringList{"due", " "}));

  QLineEdit campo("Rossi");
  selezionaTesto(&campo);
  EXPECT_EQ(campo.selectedText(), "Rossi");
}

// The filled list raises no signal of its own: its form's handlers see only
// the user's changes.
TEST_F(Riempitori, ProvinceEComuniSenzaSegnaliDellaLista) {
  const qint64 lazio = p.valore("select id from regions where nome = 'Lazio'").toLongLong();
  int segnali = 0;
  QObject::connect(&combo, &QComboBox::currentIndexChanged, [&] { ++segnali; });
  ASSERT_TRUE(caricaProvince(*p.db, &combo, lazio));
  EXPECT_EQ(testi(&combo), (QStringList{"Frosinone", "Latina", "Rieti", "Roma", "Viterbo", " "}));
  EXPECT_EQ(segnali, 0);
  combo.setCurrentIndex(3);
  EXPECT_EQ(segnali, 1);
  QComboBox comuni;
  ASSERT_TRUE(caricaComuni(*p.db, &comuni, datoVoce(&combo, 3)));
  EXPECT_GT(comuni.count(), 100);
  EXPECT_NE(comuni.itemText(comuni.count() - 1), " ");
}

TEST_F(Riempitori, QualificheDelContratto) {
  p.esegui("insert into qualifiche (id, idTipoContratto, descrizione, standard) values "
           "(1, 1, 'Istruttore', 1), (4, 1, 'Riservata', 1), (8, 1, 'Mia', 0), (9, 2, 'Segreteria', 1)");
  ASSERT_TRUE(caricaQualificheContratto(*p.db, &combo, 1, false, true, false));
  EXPECT_EQ(testi(&combo), (QStringList{"Istruttore", "Mia", " "}));
  ASSERT_TRUE(caricaQualificheContratto(*p.db, &combo, 1, false, true, true));
  EXPECT_EQ(testi(&combo), (QStringList{"Istruttore", "Riservata", "Mia", " "}));
  ASSERT_TRUE(caricaQualificheContratto(*p.db, &combo, 1, true, false, false));
  EXPECT_EQ(testi(&combo), (QStringList{"Istruttore", "Riservata", " "}));
  ASSERT_TRUE(caricaQualifiche(*p.db, &combo, 2));
  EXPECT_EQ(testi(&combo), (QStringList{"Segreteria", " "}));
}

TEST_F(Riempitori, ModelliDiContratto) {
  ASSERT_TRUE(caricaModelliContratto(*p.db, &combo, 2, true));
  EXPECT_EQ(testi(&combo), (QStringList{" STANDARD", " "}));
  EXPECT_EQ(idSelezionato(&combo), 0);
  p.esegui("insert into modelliContratti (descrizione, idTipoContratto) values ('Sportivo', 1), ('Ufficio', 2)");
  ASSERT_TRUE(caricaModelliContratto(*p.db, &combo, 0, false));
  EXPECT_EQ(testi(&combo), (QStringList{" STANDARD", "Sportivo", "Ufficio"}));
  EXPECT_EQ(idSelezionato(&combo), 0);
}

TEST_F(Riempitori, PeriodiDiRiferimento) {
  p.esegui("insert into ricevute (periodoRif, deleted) values (' Gennaio 2024 ', 0), ('', 0), ('Vecchio', 1)");
  ASSERT_TRUE(caricaPeriodiRif(*p.db, &lista));
  EXPECT_EQ(testi(&lista), (QStringList{"", "Gennaio 2024"}));
}

TEST_F(Riempitori, CentriSenzaProfiloINAILNelMese) {
  p.esegui("insert into centriSportivi (id, Sigla) values (1, 'NORD'), (2, 'SUD'), (3, 'EST'), (4, 'OVEST')");
  p.esegui("insert into INAILprofiliCentri (idProfilo, idCentro, inizio, fine) values "
           "(10, 1, '2024-01-01', null), (11, 2, '2023-01-01', '2024-02-29'), (12, 3, '2024-04-01', null)");
  const QDate marzo(2024, 3, 15);
  ASSERT_TRUE(caricaCentriSenzaProfilo(*p.db, &lista, "", marzo, 0));
  EXPECT_EQ(testi(&lista), (QStringList{"EST", "OVEST", "SUD"}));
  ASSERT_TRUE(caricaCentriSenzaProfilo(*p.db, &lista, "0,1,4", marzo, 10));
  EXPECT_EQ(testi(&lista), (QStringList{"NORD", "OVEST"}));
}

// Places and collaborators are listed as typed, the apostrophe where the
// stored backtick stands for it; a user's name is listed as stored (the
// login gives it back to the program).
TEST_F(Riempitori, LuoghiECollaboratoriConLApostrofo) {
  p.esegui("delete from regions");
  p.esegui("delete from districts");
  p.esegui("delete from cities");
  p.esegui("insert into regions (id, nome) values (20, 'Valle d`Aosta')");
  p.esegui("insert into districts (id, nome, regionID) values (7, 'Valle d`Aosta', 20)");
  p.esegui("insert into cities (id, nome, DistrictID) values (1, 'Sant`Oyen', 7)");
  p.esegui("insert into dipendenti (id, cognome, nome) values (3, 'D`Amico', 'Anna')");
  p.esegui("insert into utenti (id, utente) values (5, 'dell`ufficio')");
  ASSERT_TRUE(caricaCombo(*p.db, &combo, 0, "regions", "", "id", "nome"));
  EXPECT_EQ(testi(&combo), QStringList{"Valle d'Aosta"});
  ASSERT_TRUE(caricaProvince(*p.db, &combo, 20));
  EXPECT_EQ(testi(&combo), (QStringList{"Valle d'Aosta", " "}));
  ASSERT_TRUE(caricaComuni(*p.db, &combo, 7));
  EXPECT_EQ(testi(&combo), QStringList{"Sant'Oyen"});
  ASSERT_TRUE(caricaCombo(*p.db, &combo, 0, "dipendenti", "", "id", "cognome", "nome"));
  EXPECT_EQ(testi(&combo), QStringList{"D'AMICO Anna"});
  ASSERT_TRUE(caricaCombo(*p.db, &combo, 0, "utenti", "", "id", "utente"));
  EXPECT_EQ(testi(&combo), QStringList{"dell`ufficio"});
}
