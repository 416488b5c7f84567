// The receipt lifecycle on a real database: numbering, completeness,
// replacement, deletion, the links to what a receipt pays, and two PCs
// storing at the same moment.
#include <QProcess>
#include <tuple>
#include <gtest/gtest.h>

#include "dati_ricevute.h"
#include "numerazione_ricevute.h"
#include "versione_programma.h"

using namespace brivanto;

namespace {

QDate d(int a, int m, int g) { return QDate(a, m, g); }

}  // namespace

TEST(ArchivioRicevute, NumeriPerCollaboratoreEAnnoDiPagamento) {
  test::DatiRicevute f;
  f.esegui("insert into ricevute (idDip, dataPag, numRic, deleted) values (1, '2025-11-10', 4, 0)");
  EXPECT_EQ(f.salva(f.nuova(1, d(2026, 1, 10), 12, 100)).numRic, 1)
      << "a December receipt paid on 10 January counts in January's year";
  EXPECT_EQ(f.colonna("select annoRif from ricevute where numRic = 1"), "2025");
  EXPECT_EQ(f.salva(f.nuova(1, d(2026, 2, 10), 1, 100)).numRic, 2);
  EXPECT_EQ(f.salva(f.nuova(2, d(2026, 2, 10), 1, 100)).numRic, 3) << "two contracts in one run: consecutive";
  EXPECT_EQ(f.salva(f.nuova(3, d(2026, 2, 10), 1, 100)).numRic, 1) << "another collaborator";
  EXPECT_EQ(f.salva(f.nuova(1, d(2025, 12, 1), 11, 100)).numRic, 5);
  EXPECT_EQ(f.colonna("select sum(1) from ricevute where deleted = 0 and numRic > 0"), "6");
  EXPECT_EQ(f.colonna("select count(*) from qualRic where deleted = 0"), "5");
  EXPECT_EQ(f.colonna("select totCompensoRIC from dipendenti where id = 1"),
            QString::number(Money::daEuro(300).decimillesimi()))
      << "the yearly total of the collaborator follows";
}

TEST(ArchivioRicevute, UnaRicevutaEVivaSoloConLeSueRighe) {
  test::DatiRicevute f;
  NuovaRicevuta r = f.nuova(1, d(2026, 3, 10), 3, 100);
  r.righe << r.righe.first();
  test::rifiutaScritture(f.c.db.connessione(), "qualRic", "insert");
  ArchivioRicevute archivio(f.contesto());
  EXPECT_FALSE(archivio.salva(r));
  EXPECT_EQ(f.colonna("select count(*) from ricevute"), "0") << "nothing half-written, not even a retired row";
  EXPECT_EQ(f.colonna("select count(*) from qualRic"), "0");
  r.periodoRif = QString(101, u'x');
  EXPECT_EQ(archivio.salva(r).motivo(),
            "Il testo aggiuntivo del periodo è troppo lungo. La lunghezza massima è di 100 caratteri");
}

TEST(ArchivioRicevute, IlDatabaseRifiutaDueNumeriUguali) {
  test::DatiRicevute f;
  f.salva(f.nuova(1, d(2026, 3, 10), 3, 100));
  QSqlQuery q(f.c.db.connessione());
  EXPECT_FALSE(q.exec("insert into ricevute (idDip, dataPag, numRic, deleted) values (1, '2026-05-01', 1, 0)"));
  EXPECT_TRUE(q.exec("insert into ricevute (idDip, dataPag, numRic, deleted) values (1, '2026-05-01', 1, 1)"))
      << "a retired receipt keeps its old number";
  EXPECT_TRUE(q.exec("insert into ricevute (idDip, dataPag, numRic, deleted) values (1, '2027-05-01', 1, 0)"));
}

TEST(ArchivioRicevute, LaSostituzioneTieneIlNumeroERitiraLaVecchia) {
  test::DatiRicevute f;
  f.esegui("insert into compensiWEB (idQualContr, anno, mese, importo, idRicevuta) values (1, 2026, 3, 1, 0)");
  f.esegui("insert into rimborsiViaggio (id, percorso) values (5, 'Milano-Como')");
  NuovaRicevuta r = f.nuova(1, d(2026, 3, 10), 3, 100);
  r.collegamenti.compensiWeb = true;
  const RicevutaSalvata prima = f.salva(r);
  f.salva(f.nuova(2, d(2026, 3, 10), 3, 100));
  r.frmSource = QStringLiteral("C");
  r.totCompenso = Money::daEuro(120);
  r.idRimborsoViaggio = 5;
  ArchivioRicevute archivio(f.contesto());
  const Esito<RicevutaSalvata> dopo = archivio.sostituisci(prima.id, r);
  ASSERT_TRUE(dopo) << dopo.motivo().toStdString();
  EXPECT_EQ(dopo->numRic, prima.numRic);
  EXPECT_EQ(f.colonna(QStringLiteral("select oldIDric from ricevute where id = %1").arg(dopo->id)),
            QString::number(prima.id));
  EXPECT_EQ(f.colonna(QStringLiteral("select deleted || frmSource || dataMOD from ricevute where id = %1").arg(prima.id)),
            "1C2026-12-14 09:30:00");
  EXPECT_EQ(f.colonna(QStringLiteral("select deleted || frmSource from qualRic where idRicevuta = %1").arg(prima.id)),
            "1C");
  EXPECT_EQ(f.colonna("select idRicevuta from compensiWEB"), QString::number(dopo->id))
      << "what the old receipt paid moves to the new one";
  EXPECT_EQ(f.colonna("select idRicevuta from rimborsiViaggio"), QString::number(dopo->id));
  const Esito<RicevutaSalvata> ancora = archivio.sostituisci(prima.id, r);
  ASSERT_FALSE(ancora);
  EXPECT_TRUE(ancora.motivo().contains("non esiste più"));
  r.dataPag = d(2027, 1, 5);
  const Esito<RicevutaSalvata> spostata = archivio.sostituisci(dopo->id, r);
  ASSERT_TRUE(spostata);
  EXPECT_EQ(spostata->numRic, 1) << "moved to another payment year, it takes that year's next number";
}

TEST(ArchivioRicevute, EliminazioneRilasciaGliImportiPagati) {
  test::DatiRicevute f;
  NuovaRicevuta r = f.nuova(1, d(2026, 3, 10), 3, 100);
  r.collegamenti = {true, true, false};
  f.esegui("insert into compensiWEB (idQualContr, anno, mese, idRicevuta) values (1, 2026, 3, 0), (1, 2026, 4, 0)");
  f.esegui("insert into SR_Compensi (idDip, idCentro, anno, numMese, idRicevuta) values (1, 1, 2026, 3, null)");
  const RicevutaSalvata s = f.salva(r);
  EXPECT_EQ(f.colonna("select coalesce(idRicevuta, -1) from compensiWEB order by mese"), QString::number(s.id) + ",0");
  EXPECT_EQ(f.colonna("select idRicevuta from SR_Compensi"), QString::number(s.id));
  f.esegui("insert into TS_Compensi (idQualContr, anno, mese, idRicevuta) values (1, 2026, 3, ?)", {s.id});
  f.esegui("insert into rimborsiViaggio (percorso, idRicevuta) values ('Milano-Como', ?)", {s.id});
  f.esegui("insert into presenze (idDip, idQualContr, giorno, idRicevuta) values (1, 1, '2026-03-02', ?)", {s.id});
  ArchivioRicevute archivio(f.contesto());
  ASSERT_TRUE(archivio.elimina(s.id));
  EXPECT_EQ(f.colonna("select deleted || dataDEL from ricevute"), "12026-12-14 09:30:00");
  EXPECT_EQ(f.colonna("select deleted from qualRic"), "1");
  EXPECT_EQ(f.colonna("select idRicevuta from compensiWEB order by mese"), "0,0");
  EXPECT_EQ(f.colonna("select idRicevuta from SR_Compensi"), "0");
  EXPECT_EQ(f.colonna("select idRicevuta from TS_Compensi"), "0");
  EXPECT_EQ(f.colonna("select idRicevuta from rimborsiViaggio"), "0");
  EXPECT_EQ(f.colonna("select idRicevuta from presenze"), "0") << "every link released, none left on a dead receipt";
  EXPECT_EQ(f.colonna("select totCompensoRIC from dipendenti where id = 1"), "0");
  EXPECT_EQ(f.salva(f.nuova(1, d(2026, 4, 10), 4, 100)).numRic, 1) << "a deleted receipt holds no number";
  EXPECT_FALSE(archivio.elimina(s.id)) << "already retired";
}

TEST(ArchivioRicevute, UnaRicevutaSuUnCedolinoValidatoNonSiToccа) {
  test::DatiRicevute f;
  const RicevutaSalvata s = f.salva(f.nuova(1, d(2026, 3, 10), 3, 100));
  f.esegui("insert into libroUnico (idRicevuta, stato) values (?, 'V')", {s.id});
  ArchivioRicevute archivio(f.contesto());
  EXPECT_TRUE(archivio.elimina(s.id).motivo().startsWith("Non è possibile eliminare la ricevuta selezionata perché"));
  EXPECT_TRUE(archivio.sostituisci(s.id, f.nuova(1, d(2026, 3, 10), 3, 100))
                  .motivo()
                  .startsWith("Non è possibile modificare la ricevuta selezionata perché"));
  EXPECT_EQ(f.colonna("select deleted from ricevute"), "0");
}

// A receipt replaced or deleted takes its Libro Unico draft with it, so
// the draft of a payment that no longer stands cannot be validated; a
// cancelled page of it, and the pages of other receipts, stay.
TEST(ArchivioRicevute, LaBozzaDelCedolinoSeNeVaConLaRicevuta) {
  for (const bool sostituita : {true, false}) {
    SCOPED_TRACE(sostituita ? "replaced" : "deleted");
    test::DatiRicevute f;
    const RicevutaSalvata s = f.salva(f.nuova(1, d(2026, 3, 10), 3, 100));
    const RicevutaSalvata altra = f.salva(f.nuova(3, d(2026, 3, 10), 3, 100));
    for (const auto& [id, ricevuta, stato] : {std::tuple{1, s.id, "C"}, {2, s.id, "A"}, {3, altra.id, "C"}}) {
      f.esegui("insert into libroUnico (id, idRicevuta, stato) values (?, ?, ?)", {id, ricevuta, stato});
      f.esegui("insert into libroUnico_voci (idLUL, descrizione) values (?, 'Istruttore')", {id});
    }
    f.esegui("update ricevute set idLUL = 1 where id = ?", {s.id});
    ArchivioRicevute archivio(f.contesto());
    if (sostituita) {
      const Esito<RicevutaSalvata> nuova = archivio.sostituisci(s.id, f.nuova(1, d(2026, 3, 10), 3, 120));
      ASSERT_TRUE(nuova);
      EXPECT_EQ(f.colonna(QStringLiteral("select idLUL from ricevute where id = %1").arg(nuova->id)), "0")
          << "the new receipt waits for its own draft";
    } else {
      ASSERT_TRUE(archivio.elimina(s.id));
    }
    EXPECT_EQ(f.colonna("select id || stato from libroUnico order by id"), "2A,3C");
    EXPECT_EQ(f.colonna("select idLUL from libroUnico_voci order by idLUL"), "2,3");
  }
}

TEST(ArchivioRicevute, UnaRicevutaRetrodatataRinumeraIlSuoAnno) {
  test::DatiRicevute f;
  f.salva(f.nuova(1, d(2026, 3, 10), 3, 100));
  f.salva(f.nuova(1, d(2026, 5, 10), 5, 100));
  f.salva(f.nuova(1, d(2025, 5, 10), 5, 100));
  ArchivioRicevute archivio(f.contesto());
  EXPECT_EQ(archivio.successive(1, d(2026, 4, 1), 2026), 1);
  NuovaRicevuta r = f.nuova(1, d(2026, 4, 1), 4, 100);
  r.rinumera = true;
  EXPECT_EQ(f.salva(r).numRic, 2);
  EXPECT_EQ(f.colonna("select numRic from ricevute order by dataPag"), "1,1,2,3");
  EXPECT_EQ(f.colonna("select PrecNumRic from ricevute order by dataPag"), "0,1,3,2");
}

// Two programs store receipts of one collaborator and year at once: every
// receipt is stored, each with a number of its own.
TEST(ArchivioRicevute, DuePostazioniNumeranoSenzaDoppioni) {
  test::DatiRicevute f;
  const int giri = 15;
  QProcess uno, due;
  for (QProcess* p : {&uno, &due})
    p->start(RICEVUTE_CONCORRENTI, {f.cartella.path(), QStringLiteral("salva"),
                                    QString::number(p == &uno ? 1 : 2), QString::number(giri)});
  for (QProcess* p : {&uno, &due}) {
    ASSERT_TRUE(p->waitForFinished(120000));
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
  }
  EXPECT_EQ(f.colonna("select count(*) from ricevute where deleted = 0"), QString::number(2 * giri));
  EXPECT_EQ(f.colonna("select count(distinct numRic) from ricevute where deleted = 0"), QString::number(2 * giri));
  EXPECT_EQ(f.colonna("select max(numRic) from ricevute"), QString::number(2 * giri));
  EXPECT_EQ(f.colonna("select count(*) from qualRic where deleted = 0"), QString::number(2 * giri));
}

// Receipts add up by construction from the release 3.00.001, the first
// whose stamp tells it from the releases before: one stamped 3.00.000 (by
// the release that spread receipts to the cent or by any before it,
// whenever it was stored), an earlier version or none may miss by
// rounding. A receipt this program stores adds up, whatever the computer's
// clock says (the fixture's stands on 14/12/2026, before the day of the
// release that spread them).
TEST(ArchivioRicevute, LeRicevuteQuadranoPerCostruzioneDallaVersione) {
  const struct {
    const char* versione;
    bool ripartita;
  } casi[] = {
      {"3.00.001", true}, {" 3.00.001 ", true}, {"3.0.1", true},    {"3.01.000", true}, {"10.00.000", true},
      {"3.00.000", false}, {"3.0.0", false},    {"2.11.003", false}, {"", false},       {"  ", false},
  };
  for (const auto& k : casi) EXPECT_EQ(ricevutaRipartitaAlCentesimo(k.versione), k.ripartita) << k.versione;
  test::DatiRicevute f;
  const RicevutaSalvata s = f.salva(f.nuova(1, d(2026, 3, 10), 3, 100));
  const QString versione = f.colonna(QStringLiteral("select versione from ricevute where id = %1").arg(s.id));
  EXPECT_EQ(versione, versioneProgramma());
  EXPECT_TRUE(ricevutaRipartitaAlCentesimo(versione)) << versione.toStdString();
}
