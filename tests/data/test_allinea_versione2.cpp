// The move of a database made before version 2.0 to contract rows and
// receipt lines.
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include "allinea_versione2.h"
#include "ambiente_dati.h"
#include "dialetto.h"
#include "impostazioni.h"
#include "registri.h"
#include "schema.h"

using namespace brivanto;

namespace {

// A database with the columns and rows of the old model: one qualification
// and one set of amounts per contract and per receipt.
struct ModelloVecchio {
  // Prepares the current schema, then adds the old model's columns back to it, so the move finds
  // old and new columns side by side.
  ModelloVecchio() {
    const EsitoSemplice schema = preparaSchema(db, "2.11.000");
    EXPECT_TRUE(schema) << schema.motivo().toStdString();
    for (const char* colonna : {"ricevute|compUnitario INTEGER NOT NULL DEFAULT 0", "ricevute|percentuale REAL DEFAULT 0",
                                "ricevute|incasso INTEGER NOT NULL DEFAULT 0", "contratti|idCcosti INTEGER"}) {
      // Each entry is the table, a bar and the column definition. Only the definition goes through
      // traduciDDL, for the engine in use. This p hides the member p inside the loop.
      const QStringList p = QString::fromLatin1(colonna).split(u'|');
      QSqlQuery q(db.connessione());
      EXPECT_TRUE(q.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(p[0], dialetto::traduciDDL(db.motore(), p[1]))));
    }
    // The region and comune ids are there for the move to copy onto the receipts: receipt 1
    // belongs to collaborator 1 and must end with comune 50.
    esegui("insert into dipendenti (id, cognome, nome, IDregione, IDcomune) values (1, 'ROSSI', 'Anna', 3, 50), "
           "(2, 'BIANCHI', 'Luca', 4, 60)");
    // 1: a template's free-text qualification, prolonged and later ceased;
    // 2: a flat-rate refund; 3: deleted; 4: a misspelt qualification of a
    // type that has none of that name.
    esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, IDmodello, qualificaPers, idQualifica, compenso, "
           "percentuale, idCcosti, dataContratto, inizio, fine, dataContrProl, dataFineProl, dataContrCess, dataCessazione, "
           "deleted) values "
           "(1, 1, 1, 1, 2, ' istruttori ', 0, 300000, 0, 0, '2009-09-01', '2009-09-01', '2010-06-30', '2010-01-10', "
           "'2010-08-31', '2010-03-01', '2010-04-30', 0), "
           "(2, 2, 1, 3, 0, null, 0, 0, 0, 2, '2009-10-01', '2009-10-01', '2010-12-31', null, null, null, null, 0), "
           "(3, 1, 1, 1, 0, null, 2, 250000, 0, 1, '2009-11-01', '2009-11-01', '2010-06-30', null, null, null, null, 1), "
           "(4, 2, 1, 2, 3, 'ISTR', 0, 500000, 10, 1, '2009-12-01', '2009-12-01', '2010-06-30', '2010-02-01', '2010-09-30', "
           "null, null, 0)");
    // Receipt 1 has a unit amount to divide by, receipt 2 has none, and receipt 3 is deleted.
    esegui("insert into ricevute (id, idContratto, idDip, annoRif, meseRif, dataPag, totCompenso, compUnitario, percentuale, "
           "incasso, imponibile, addreg, addcom, deleted) values "
           "(1, 1, 1, 2010, 'Gennaio', '2010-02-10', 1200000, 300000, 0, 0, 1000000, 12300, 9000, 0), "
           "(2, 2, 2, 2010, 'Gennaio', '2010-02-10', 500000, 0, 0, 0, 0, 0, 0, 0), "
           "(3, 1, 1, 2010, 'Febbraio', '2010-03-10', 600000, 300000, 0, 0, 0, 0, 0, 1)");
  }
  void esegui(const QString& sql) { p.esegui(sql); }
  QString righe(const QString& sql) { return test::elenco(db.connessione(), sql); }
  // Works on the member impostazioni, so a test can read opzSetV2 there after the move.
  bool sposta() {
    ArchivioImpostazioni archivio(db, impostazioni);
    return allineaVersione2(db, archivio);
  }
  // Every row the move writes, in a stable order.
  QString righeScritte() {
    QStringList r;
    r << righe("select id || ':' || idTipoContratto || ':' || descrizione || ':' || deleted from qualifiche order by id");
    r << righe("select idContratto || ':' || idQualifica || ':' || compenso || ':' || percentuale || ':' || idCcosti "
               "from qualContr order by idContratto, id");
    r << righe("select idRicevuta || ':' || idQualContr || ':' || compUnitario || ':' || qtaPrestazioni || ':' || "
               "totCompenso from qualRic order by idRicevuta, id");
    r << righe("select id || ':' || idQualifica || ':' || dataFineEFF from contratti order by id");
    // Null rates become 0, because joining a null into a text with || makes the whole text null.
    // Rates are compared in rounded hundredths, which keeps floating-point noise out of the
    // comparison.
    r << righe("select id || ':' || coalesce(aliqIRPEF, 0) || ':' || coalesce(round(aliqAddREG * 100), 0) || ':' || "
               "coalesce(round(aliqAddCOM * 100), 0) || ':' || idRegione || ':' || idComune from ricevute order by id");
    r << righe("select id || ':' || descrizione from ccosti order by id");
    r << righe("select valore from setup where chiave = 'OPZ_SETV2'");
    return r.join(u'\n');
  }
  test::DatabaseDiProva p;
  // Refers into p, so it must stay declared after it.
  AmbienteDati& db = *p.db;
  Impostazioni impostazioni;
};

}  // namespace

TEST(AllineaVersione2, ConverteIlModelloVecchio) {
  ModelloVecchio f;
  ASSERT_TRUE(modelloVersione1(f.db));
  ASSERT_TRUE(f.sposta());
  EXPECT_EQ(f.righe("select descrizione from qualifiche where id = (select idQualifica from contratti where id = 1)"),
            "Istruttore")
      << "\"istruttori\" of a sports contract is the built-in instructor";
  // The id is read back instead of fixed, since the row is created by the move; the later check on
  // qualContr uses it again.
  const QString nuova = f.righe("select idQualifica from contratti where id = 4");
  EXPECT_EQ(f.righe("select idTipoContratto || ':' || descrizione from qualifiche where id = " + nuova), "2:Istruttore")
      << "\"ISTR\" of an administrative contract: a qualification of that type, created";
  EXPECT_EQ(f.righe("select idContratto || ':' || idQualifica from qualContr order by idContratto"), "1:1,2:6,4:" + nuova)
      << "the flat-rate refund takes the Forfait row the database has; the deleted contract none";
  // Receipt 1 holds 1200000 in total and 300000 per unit, hence quantity 4. Receipt 2 would divide
  // by zero, hence the fixed 1.
  EXPECT_EQ(f.righe("select idRicevuta || ':' || cast(qtaPrestazioni as integer) from qualRic order by idRicevuta"), "1:4,2:1")
      << "120,00 at 30,00 is 4; a unit amount of 0 gives 1; the deleted receipt no line";
  // Contract 1 was prolonged on 2010-01-10 and ceased by an act of 2010-03-01, so it ends on
  // 2010-04-30 and not on 2010-08-31. Contract 4 has only a prolongation and takes its end,
  // 2010-09-30. The deleted contract 3 gets its date too.
  EXPECT_EQ(f.righe("select id || ':' || dataFineEFF from contratti order by id"),
            "1:2010-04-30,2:2010-12-31,3:2010-06-30,4:2010-09-30")
      << "a cessation after the prolongation decides; without either the planned end";
  // The rates are worked back from the amounts: 12300 on a taxable 1000000 is 1.23 per cent, read
  // here as 123, and 9000 is 0.90 per cent, read as 90.
  EXPECT_EQ(f.righe("select cast(round(aliqAddREG * 100) as integer) || ':' || cast(round(aliqAddCOM * 100) as integer) "
                    "|| ':' || cast(aliqIRPEF as integer) || ':' || idComune from ricevute where id = 1"),
            "123:90:23:50");
  EXPECT_EQ(f.righe("select count(*) from qualifiche where descrizione = 'riservato' and deleted = 1"), "4");
  EXPECT_EQ(f.impostazioni.opzSetV2, 1);
  EXPECT_TRUE(f.p.interazione.voci.isEmpty());
}

// The first run has already set the OPZ_SETV2 value, and the second must still succeed and leave
// the same rows, ids included.
TEST(AllineaVersione2, DiNuovoDaGliStessiDati) {
  ModelloVecchio f;
  ASSERT_TRUE(f.sposta());
  const QString prima = f.righeScritte();
  ASSERT_TRUE(f.sposta());
  EXPECT_EQ(f.righeScritte(), prima) << "no qualification, row or line doubled by a second run";
}

TEST(AllineaVersione2, UnoSpostamentoInterrottoNonLasciaNulla) {
  ModelloVecchio f;
  if (f.db.motore() != dialetto::Motore::sqlite) GTEST_SKIP() << "the interruption is a SQLite trigger";
  // Taken before the trigger exists, as the state the failed move must return to.
  const QString intatto = f.righeScritte();
  // The last phases fail, as a move killed near its end.
  f.esegui("create trigger interrompi before update of dataFineEFF on contratti begin select raise(abort, 'interrotto'); end");
  // The trigger aborts the first update of dataFineEFF, by which time other phases may have
  // written rows; these must be rolled back as well.
  EXPECT_FALSE(f.sposta());
  EXPECT_EQ(f.righeScritte(), intatto) << "the move is one write: nothing of it stays";
  f.esegui("drop trigger interrompi");
  // A second database is moved without interruption for comparison. The text holds the ids of the
  // qualifications, so an id used up by the failed attempt would show as a difference.
  ModelloVecchio diretto;
  ASSERT_TRUE(diretto.sposta());
  ASSERT_TRUE(f.sposta());
  EXPECT_EQ(f.righeScritte(), diretto.righeScritte());
}

// The same schema without the fixture's added columns and rows must not be taken for an old
// database.
TEST(AllineaVersione2, UnDatabaseNuovoNonHaIlModelloVecchio) {
  test::DatabaseDiProva p;
  ASSERT_TRUE(preparaSchema(*p.db, "2.11.000"));
  EXPECT_FALSE(modelloVersione1(*p.db));
}
