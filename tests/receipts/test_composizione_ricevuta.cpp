// The print run: its reset, the composition of one receipt, and the list of
// services a receipt pays.
#include <gtest/gtest.h>

#include "composizione_ricevuta.h"
#include "dati_ricevute.h"
#include "dettaglio_prestazioni.h"

using namespace brivanto;

namespace {

// Starts with one saved receipt, whose id the tests use to read back what a run writes. The
// withholding of 10 is there because the wording of testo2 depends on it.
struct Composizione : test::DatiRicevute {
  Composizione() {
    NuovaRicevuta r = nuova(1, QDate(2026, 3, 10), 3, 150);
    r.ritenute.irpef = Money::daEuro(10);
    id = salva(r).id;
  }
  // Reads one column of the fixture's receipt. The column name goes into the SQL text, as a name
  // cannot be a bound value, so pass literals only.
  QString campo(const char* colonna) {
    return colonna_(QStringLiteral("select %1 from ricevute where id = %2").arg(QString::fromLatin1(colonna)).arg(id));
  }
  QString colonna_(const QString& sql) { return colonna(sql); }
  qint64 id = 0;
};

}  // namespace

TEST(ComposizioneRicevuta, TestiEMarcaSullaRicevuta) {
  Composizione f;
  // The ampersand shows that the centre's name is escaped for HTML: indi2 must hold "&amp;".
  f.esegui("update centriSportivi set ragioneSociale = 'Nuoto & Sole' where id = 1");
  GiroStampaRicevute giro(f.contesto());
  ASSERT_TRUE(giro.preparaRicevuta(f.id));
  EXPECT_TRUE(f.campo("testo1").startsWith("In riferimento all'accordo del 25/08/2025 relativo"));
  // The surname is in capitals inside the text but keeps its own case in nominativo; both turn the
  // apostrophe into a backtick.
  EXPECT_TRUE(f.campo("testo1").contains("in qualità di <b>Istruttore</b>, il/la sottoscritto/a <b>D`ANGELO Anna</b>"));
  EXPECT_TRUE(f.campo("testo2").contains("<b>X</b></font></td></tr></table></td><td >&nbsp;superano il limite annuo di "
                                         "€ 10.000,00"))
      << "withholding ticks the second box";
  EXPECT_EQ(f.campo("indi1"), "Spett.le");
  EXPECT_EQ(f.campo("indi2"), "Nuoto &amp; Sole");
  EXPECT_EQ(f.campo("indi3"), "Via dello Sport 1<br>20121 Milano (MI)<br>C.F. 91234567890");
  EXPECT_EQ(f.campo("indi4"), "");
  EXPECT_EQ(f.campo("strPag"), "Data, 10/03/2026");
  EXPECT_EQ(f.campo("nominativo"), "D`Angelo Anna");
  EXPECT_EQ(f.campo("daStampare"), "1");
  // The time comes from the fixture's clock, not the machine's, so it can be compared exactly.
  EXPECT_EQ(f.campo("dataPRINT"), "14/12/2026 09:30:00");
  // Composing the same receipt again in one run must rewrite its texts without a second entry in
  // the list or a second row in ricevuteInStampa.
  ASSERT_TRUE(giro.preparaRicevuta(f.id));
  EXPECT_EQ(giro.composte(), QList<qint64>{f.id});
  EXPECT_EQ(f.colonna("select count(*) from ricevuteInStampa"), "1") << "composed twice, one mark";
  // The same run object is kept on purpose: data read for an earlier call must not be reused in a
  // later one, or a correction made between two calls would not reach the print.
  f.esegui("update centriSportivi set indirizzo = 'Via Nuova 2' where id = 1");
  ASSERT_TRUE(giro.preparaRicevuta(f.id));
  EXPECT_EQ(f.campo("indi3"), "Via Nuova 2<br>20121 Milano (MI)<br>C.F. 91234567890") << "the centre read anew";
  f.esegui("update dipendenti set indirizzo = 'Via dei Tigli 7' where id = (select idDip from ricevute where id = ?)",
           {f.id});
  ASSERT_TRUE(giro.preparaRicevuta(f.id));
  EXPECT_TRUE(f.campo("testo1").contains("Via dei Tigli 7")) << "the collaborator read anew";
}

TEST(ComposizioneRicevuta, SedeLegaleEOpzioniDiStampa) {
  Composizione f;
  // With the legal seat option the configured texts replace the centre's address and go out as
  // written, tags included. The tax code moves from indi3 to the end of indi4.
  f.c.impostazioni.opzRicSedeLegale = 1;
  f.c.impostazioni.opzRicTestoSede = QStringLiteral("Sede legale: Via Po 1<br>Torino<br><br>");
  f.c.impostazioni.opzRicTestoUnita = QStringLiteral("Unità locale: Via Dante 2<br><br>");
  // At 0 the text carries a fixed generic role instead of the qualification "Istruttore".
  f.c.impostazioni.opzPrintQual = 0;
  GiroStampaRicevute giro(f.contesto());
  ASSERT_TRUE(giro.preparaRicevuta(f.id));
  EXPECT_EQ(f.campo("indi3"), "Sede legale: Via Po 1<br>Torino<br><br>");
  EXPECT_EQ(f.campo("indi4"), "Unità locale: Via Dante 2<br><br>C.F. 91234567890");
  EXPECT_TRUE(f.campo("testo1").contains("<b>allenatore sportivo dilet.</b>"));
}

TEST(ComposizioneRicevuta, SenzaRigheDaStampareNessunaQualifica) {
  Composizione f;
  // With no qualification left to print the receipt is still composed; the phrase is dropped and
  // two spaces remain where it stood.
  f.esegui("update qualContr set stampaQual = 0 where id = 1");
  GiroStampaRicevute giro(f.contesto());
  ASSERT_TRUE(giro.preparaRicevuta(f.id));
  EXPECT_TRUE(f.campo("testo1").contains("successive modifiche,  il/la sottoscritto/a")) << f.campo("testo1").toStdString();
}

TEST(ComposizioneRicevuta, RicevuteCheNonSiStampano) {
  Composizione f;
  // A second receipt is needed because the two refusals differ: the first receipt is deleted,
  // while this one stays live and loses its centre.
  const qint64 seconda = f.salva(f.nuova(2, QDate(2026, 3, 10), 3, 100)).id;
  ArchivioRicevute archivio(f.contesto());
  ASSERT_TRUE(archivio.elimina(f.id));
  GiroStampaRicevute giro(f.contesto());
  const EsitoSemplice ritirata = giro.preparaRicevuta(f.id);
  // Messages to the user keep the apostrophe as stored, unlike the printed texts, which use a
  // backtick.
  EXPECT_EQ(ritirata.motivo(), "La ricevuta di D'ANGELO Anna (Marzo 2026) è stata eliminata e non viene stampata.");
  f.esegui("delete from centriSportivi where id = 1");
  const EsitoSemplice senzaCentro = giro.preparaRicevuta(seconda);
  EXPECT_EQ(senzaCentro.motivo(), "La ricevuta di D'ANGELO Anna (Marzo 2026) non viene stampata: mancano i dati del "
                                  "contratto, del collaboratore o del centro sportivo a cui si riferisce.");
  // A refusal must leave nothing behind: neither an entry in the run nor a receipt flagged for
  // printing.
  EXPECT_TRUE(giro.composte().isEmpty());
  EXPECT_EQ(f.colonna("select count(*) from ricevute where daStampare = 1"), "0");
}

// Many receipts composed in batches: each as alone, a retired one and one
// the database refuses told in order and left out, the others in the run
// once each, in order, and no message while the batch holds the write.
TEST(ComposizioneRicevuta, MolteRicevuteInUnLotto) {
  Composizione f;
  QList<qint64> ids{f.id};
  // Five receipts in all: the fixture's, then four dated 10 to 13 March with amounts from 100 to
  // 103.
  for (int i = 0; i < 4; ++i) ids << f.salva(f.nuova(2, QDate(2026, 3, 10 + i), 3, 100 + i)).id;
  ArchivioRicevute archivio(f.contesto());
  ASSERT_TRUE(archivio.elimina(ids[1]));
  // Makes the database refuse updates to ids[3] alone, so the failure falls in the middle of the
  // batch and ids[4] shows that the work goes on after it.
  test::rifiutaScritture(f.c.db.connessione(), "ricevute", "update", QStringLiteral("new.id = %1").arg(ids[3]));
  GiroStampaRicevute giro(f.contesto());
  QList<int> passi;
  const QStringList rifiutate =
      giro.preparaRicevute({ids[0], ids[1], ids[2], ids[3], ids[4], ids[2]}, [&passi](int fatte, int tutte) {
        // Progress counts the entries handled, not the receipts composed: refused ones and the
        // repeated ids[2] count too, so it reaches 6 of 6 although only three receipts are
        // composed.
        passi << fatte;
        EXPECT_EQ(tutte, 6);
      });
  EXPECT_EQ(rifiutate, (QStringList{"La ricevuta di D'ANGELO Anna (Marzo 2026) è stata eliminata e non viene stampata.",
                                    "La ricevuta di D'ANGELO Anna (Marzo 2026) non è stata preparata per la stampa."}));
  EXPECT_EQ(passi, (QList<int>{1, 2, 3, 4, 5, 6}));
  // ids[2] was asked for twice but keeps a single place, that of its first request.
  EXPECT_EQ(giro.composte(), (QList<qint64>{ids[0], ids[2], ids[4]}));
  EXPECT_EQ(f.colonna("select count(*) from ricevuteInStampa"), "3");
  EXPECT_EQ(f.colonna(QStringLiteral("select id from ricevute where daStampare = 1 order by id")),
            QStringLiteral("%1,%2,%3").arg(ids[0]).arg(ids[2]).arg(ids[4]));
  EXPECT_TRUE(f.c.interazione.voci.isEmpty()) << f.c.interazione.voci.first().testo.toStdString();
  // Taken before the next run starts, because that run rewrites these columns; the texts of a
  // receipt composed alone must match those of the batch exactly.
  const QString inLotto = f.campo("testo1") + f.campo("testo2") + f.campo("indi3") + f.campo("nominativo");
  GiroStampaRicevute solo(f.contesto());
  ASSERT_TRUE(solo.preparaRicevuta(f.id));
  EXPECT_EQ(f.campo("testo1") + f.campo("testo2") + f.campo("indi3") + f.campo("nominativo"), inLotto);
}

TEST(ComposizioneRicevuta, UnNuovoGiroAzzeraIPropriSegni) {
  Composizione f;
  {
    // Leaves behind what a finished run does: the flag, the print time and a row in
    // ricevuteInStampa. The file name is added by hand.
    GiroStampaRicevute primo(f.contesto());
    ASSERT_TRUE(primo.preparaRicevuta(f.id));
    f.esegui("update ricevute set nomeFile = 'x.pdf' where id = ?", {f.id});
  }
  // A mark under a different run name, 30 minutes old by the fixture's clock of 09:30.
  f.esegui("insert into ricevuteInStampa (giro, idRicevuta, quando) values ('99.1.altro', ?, ?)",
           {f.id, "2026-12-14 09:00:00"});
  // Creating a run is enough to reset, before any receipt is composed. The flag returns to 0 and
  // the file name and print time become empty, so the three columns joined read "0".
  GiroStampaRicevute secondo(f.contesto());
  EXPECT_EQ(f.campo("daStampare") + f.campo("nomeFile") + f.campo("dataPRINT"), "0");
  EXPECT_EQ(f.colonna("select giro from ricevuteInStampa"), "99.1.altro") << "another PC's run stays";
  // The other mark dates from 14 December at 09:00, so at 09:01 on the 15th it is a day and one
  // minute old and the new run removes it.
  f.c.orologio.imposta(QDateTime(QDate(2026, 12, 15), QTime(9, 1)));
  GiroStampaRicevute domani(f.contesto());
  EXPECT_EQ(f.colonna("select count(*) from ricevuteInStampa"), "0") << "a run a day old is forgotten";
}

TEST(DettaglioPrestazioni, ElencoDeiServiziPagati) {
  Composizione f;
  ASSERT_TRUE(salvaDettaglioPrestazioni(f.c.db, f.id));
  EXPECT_EQ(f.campo("SportRick"), "<li>Nuoto: 150,00 € (15,00 € x 10)</li>");
  // A quantity of zero gives no line to write; the call still succeeds and the earlier list must
  // survive instead of being blanked.
  f.esegui("update qualRic set qtaPrestazioni = 0");
  ASSERT_TRUE(salvaDettaglioPrestazioni(f.c.db, f.id));
  EXPECT_EQ(f.campo("SportRick"), "<li>Nuoto: 150,00 € (15,00 € x 10)</li>") << "nothing to list: kept";
  // The unit price is worked out from the amount and the quantity, 150 / 4 = 37.50. Discipline 1
  // is the generic one, so the label changes from "Nuoto" to the qualification.
  f.esegui("update qualRic set qtaPrestazioni = 4, idDisciplina = 1");
  ASSERT_TRUE(salvaDettaglioPrestazioni(f.c.db, f.id));
  EXPECT_EQ(f.campo("SportRick"), "<li>Istruttore: 150,00 € (37,50 € x 4)</li>") << "generic: by qualification";
}
