/*
 * Checks how free-text towns become region, province and comune ids, and how rows waiting in
 * listacomuni update the cities catalogue. Each test starts from a newly prepared schema with its
 * shipped catalogue, adds its own rows, calls one of the alignment functions and reads the tables
 * back. The expected ids are therefore those of that catalogue.
 */
#include <gtest/gtest.h>

#include "allinea_comuni.h"
#include "registri.h"
#include "schema.h"

using namespace brivanto;

namespace {

// A new database: the shipped catalogue of comuni and provinces.
struct Comuni : ::testing::Test {
  // Uses EXPECT because gtest's ASSERT macros return from the function, which a constructor does
  // not allow.
  Comuni() {
    const EsitoSemplice schema = preparaSchema(*p.db, "2.11.000");
    EXPECT_TRUE(schema) << schema.motivo().toStdString();
  }
  // Gives the three ids as one text, such as "18/95/1082", so a single comparison covers them all.
  QString comune(const char* tabella, int id) {
    return test::elenco(p.db->connessione(),
                        QStringLiteral("select IDregione || '/' || IDprovincia || '/' || IDcomune from %1 where id = %2")
                            .arg(QLatin1String(tabella))
                            .arg(id));
  }
  test::DatabaseDiProva p;
};

}  // namespace

TEST_F(Comuni, LaCittaRiconosciutaNellaSuaProvinciaAncheTraOmonimi) {
  struct Caso {
    const char* citta;
    const char* prov;
    const char* atteso;  // region/province/comune; "0/0/0" unrecognised
  };
  const Caso casi[] = {
      {"Calliano", "TN", "18/95/1082"},            // homonyms: the one of the province
      {"Calliano", "", "0/0/0"},                   // homonyms and no province: none
      {" forlì ", "fc", "6/35/2817"},              // case, accents and blanks aside
      {"L'Aquila", "AQ", "1/42/3352"},             // an apostrophe as the catalogue's backtick
      {"Sesto San Giov", "MI", "10/55/6704"},      // the beginning of a name, in the province
      {"Sesto San Giov", "", "0/0/0"},             // a beginning needs the province
      {"Atlantide", "RM", "0/0/0"},
  };
  // Ids start at 1, so casi[i] is row i + 1. The id is also the first name, which lets a message
  // tell the rows apart: "ROSSI 7" is Atlantide.
  int id = 1;
  for (const Caso& c : casi) {
    const int n = id++;
    p.esegui("insert into dipendenti (id, cognome, nome, citta, prov) values (?, 'ROSSI', ?, ?, ?)",
             {n, QString::number(n), c.citta, c.prov});
  }
  // Row 50 already has its ids and must keep 7/8/9 although its town is Roma; row 51 has a blank
  // town. Neither counts as examined.
  p.esegui("insert into dipendenti (id, cognome, citta, prov, IDregione, IDprovincia, IDcomune) "
           "values (50, 'GIA', 'Roma', 'RM', 7, 8, 9)");
  p.esegui("insert into dipendenti (id, cognome, citta) values (51, 'SENZA', ' ')");
  const auto esito = allineaComuniCollaboratori(*p.db, 0);
  ASSERT_TRUE(esito);
  for (int i = 0; i < int(std::size(casi)); ++i) EXPECT_EQ(comune("dipendenti", i + 1), casi[i].atteso) << casi[i].citta;
  EXPECT_EQ(comune("dipendenti", 50), "7/8/9");
  EXPECT_EQ(esito->esaminati, int(std::size(casi)));
  // The three are Calliano and "Sesto San Giov" without a province, and Atlantide.
  ASSERT_EQ(esito->nonRiconosciuti.size(), 3);
  EXPECT_EQ(esito->nonRiconosciuti.last(),
            "Per il collaboratore ROSSI 7 non è stato possibile riconoscere la città 'Atlantide'.\r\nSarà necessario "
            "correggere a mano il dato nella scheda anagrafica.");

  // An unrecognised town of a centre stays at 0/0/0 like a collaborator's, but is not reported in
  // nonRiconosciuti.
  p.esegui("insert into centriSportivi (id, NomeCentro, citta, prov) values (1, 'A', 'Samone', 'TO'), "
           "(2, 'B', 'Nessuna', 'TO')");
  const auto centri = allineaComuniCentri(*p.db);
  ASSERT_TRUE(centri);
  EXPECT_EQ(comune("centriSportivi", 1), "13/93/5962");
  EXPECT_EQ(comune("centriSportivi", 2), "0/0/0");
  EXPECT_TRUE(centri->nonRiconosciuti.isEmpty());
}

TEST_F(Comuni, INuoviComuniPrendonoUnIdMaiUsatoEUnaVoltaSola) {
  // A collaborator still points at a comune id past the catalogue's end.
  p.esegui("insert into dipendenti (id, cognome, IDcomune) values (1, 'ROSSI', 90000)");
  // The two Sant'Elia rows differ only in the case of the province and must give one comune.
  // Roma's code is already in the catalogue, and province XX matches none, so neither adds a row.
  p.esegui("insert into listacomuni (comune, codFisco, provincia) values "
           "('Sant''Elia Nuova', 'M901', 'aq'), ('Sant''Elia Nuova', 'M901', 'AQ'), ('Roma', 'H501', 'RM'), "
           "('Altrove', 'M902', 'XX')");
  ASSERT_TRUE(aggiungiNuoviComuni(*p.db));
  // The new id is 90001, one past the 90000 still held by the collaborator, so that old reference
  // cannot come to mean the new comune. The apostrophe is stored as the catalogue's backtick.
  EXPECT_EQ(test::elenco(p.db->connessione(), "select id || ' ' || nome || ' ' || DistrictID || ' ' || RegionID "
                                              "from cities where codice_catastale in ('M901', 'M902')"),
            "90001 Sant`Elia Nuova 42 1");
  EXPECT_EQ(p.valore("select count(*) from cities where codice_catastale = 'H501'").toInt(), 1);
  EXPECT_EQ(p.valore("select count(*) from listacomuni").toInt(), 0);
  // The next comune the program adds follows it.
  p.esegui("insert into cities (nome) values ('Dopo')");
  // An insert without an id must continue from 90002, so the engine's own numbering has to move
  // along with the id chosen above.
  EXPECT_EQ(p.valore("select id from cities where nome = 'Dopo'").toInt(), 90002);
}

TEST_F(Comuni, ICodiciCatastaliVannoSoloAIComuniSenza) {
  // A code of "-" counts as missing and is filled with M903; M905 is a real code and stays,
  // although the list offers M904.
  p.esegui("insert into cities (id, nome, codice_catastale) values (9001, 'Sant`Andrea Vecchio', '-'), "
           "(9002, 'Già Codificato', 'M905')");
  p.esegui("insert into listacomuni (comune, codFisco, provincia) values ('Sant''Andrea Vecchio', 'M903', 'RM'), "
           "('Già Codificato', 'M904', 'RM')");
  ASSERT_TRUE(allineaCodiciCatastali(*p.db));
  EXPECT_EQ(test::elenco(p.db->connessione(), "select codice_catastale from cities where id > 9000 order by id"),
            "M903,M905");
  // The waiting list is emptied even of the row that changed nothing.
  EXPECT_EQ(p.valore("select count(*) from listacomuni").toInt(), 0);
}
