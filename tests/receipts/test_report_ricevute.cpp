// The receipts report: the period its filters give, the receipts they
// select, and the run that prints them as PDF or HTML.
#include <QDir>
#include <gtest/gtest.h>

#include "dati_ricevute.h"
#include "report_ricevute.h"

using namespace brivanto;

namespace {

FiltriRicevuteReport filtri(bool competenza, const char* annoSportivo, const char* dal, const char* al, int anno,
                            int mese) {
  FiltriRicevuteReport f;
  f.competenza = competenza;
  f.annoSportivo = QString::fromUtf8(annoSportivo);
  f.dal = QString::fromUtf8(dal);
  f.al = QString::fromUtf8(al);
  f.anno = anno;
  f.mese = mese;
  return f;
}

// Besides the receipts' own data: centre 2 with contract 4 of Marco Rossi,
// paid on its site 2 and cost centre 2.
struct Report : test::DatiRicevute {
  Report() {
    esegui("insert into centriSportivi (id, sigla, ragioneSociale, citta) values (2, 'SUD', 'Sporting Sud SSD', "
           "'Pavia')");
    esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, dataContratto, inizio, fine, dataFineEFF) "
           "values (4, 2, 2, 1, '2024-08-25', '2024-09-01', '2025-06-30', '2025-06-30')");
    esegui("insert into qualContr (id, idContratto, idQualifica, idDisciplina, idSede, idCcosti, compenso) values "
           "(4, 4, 1, 2, 2, 2, 0)");
  }
  qint64 ricevuta(qint64 idContratto, const QDate& dataPag, int mese) {
    NuovaRicevuta r = nuova(idContratto, dataPag, mese, 100);
    if (idContratto == 4) {
      r.idDip = 2;
      r.nominativo = QStringLiteral("ROSSI Marco");
      r.righe[0].idQualifica = 1;
      r.righe[0].idSede = 2;
      r.righe[0].idCDC = 2;
    }
    return salva(r).id;
  }
  QList<qint64> selezione(const FiltriRicevuteReport& f) {
    const Esito<PeriodoReport> periodo = periodoReport(f);
    EXPECT_TRUE(periodo) << periodo.motivo().toStdString();
    return periodo ? ricevuteReport(contesto(), f, *periodo).value_or(QList<qint64>{-1}) : QList<qint64>{};
  }
  QStringList compensi() const { return QDir(c.sessione.cartellaCompensi).entryList(QDir::Files, QDir::Name); }
};

}  // namespace

TEST(ReportRicevute, PeriodoDeiFiltri) {
  const struct {
    FiltriRicevuteReport filtri;
    QDate dal, al;
    int meseDa, meseA;
  } casi[] = {
      {filtri(false, "set. 2024 - ago. 2025", "", "", 0, 0), {2024, 9, 1}, {2025, 8, 31}, 0, 0},
      {filtri(true, "set. 2024 - ago. 2025", "", "", 0, 0), {}, {}, 202409, 202508},
      // The sports year wins over the dates and the year.
      {filtri(true, "set. 2024 - ago. 2025", "15/01/2025", "", 2023, 3), {}, {}, 202409, 202508},
      {filtri(false, "", "", "", 2025, 0), {2025, 1, 1}, {2025, 12, 31}, 0, 0},
      {filtri(false, "", "", "", 2025, 3), {2025, 3, 1}, {2025, 3, 31}, 0, 0},
      {filtri(false, "", "", "", 2024, 2), {2024, 2, 1}, {2024, 2, 29}, 0, 0},
      {filtri(false, "", "", "", 2025, 13), {2025, 1, 1}, {2025, 12, 31}, 0, 0},
      {filtri(true, "", "", "", 2025, 3), {}, {}, 202503, 202503},
      {filtri(true, "", "", "", 2025, 0), {}, {}, 202501, 202512},
      // The dates win over the year.
      {filtri(false, "", "15/01/2025", " 10/02/2025 ", 2023, 5), {2025, 1, 15}, {2025, 2, 10}, 0, 0},
      {filtri(true, "", "15/01/2025", "10/02/2025", 2023, 5), {}, {}, 202501, 202502},
  };
  for (const auto& c : casi) {
    const Esito<PeriodoReport> p = periodoReport(c.filtri);
    const std::string nome = (c.filtri.annoSportivo + '|' + c.filtri.dal + '|' + QString::number(c.filtri.anno) + '|' +
                              QString::number(c.filtri.mese))
                                 .toStdString();
    ASSERT_TRUE(p) << nome << ": " << p.motivo().toStdString();
    EXPECT_EQ(p->dal, c.dal) << nome;
    EXPECT_EQ(p->al, c.al) << nome;
    EXPECT_EQ(p->meseDa, c.meseDa) << nome;
    EXPECT_EQ(p->meseA, c.meseA) << nome;
  }
}

TEST(ReportRicevute, FiltriSenzaPeriodo) {
  const struct {
    FiltriRicevuteReport filtri;
    const char* motivo;
  } casi[] = {
      {filtri(false, "", "", "10/02/2025", 2025, 0), "Indicare anche la data iniziale del periodo."},
      {filtri(false, "", "15/01/2025", "", 2025, 0), "Indicare anche la data finale del periodo."},
      {filtri(false, "", "31/02/2025", "10/03/2025", 2025, 0), "La data iniziale del periodo (31/02/2025) non è valida."},
      {filtri(true, "", "15/01/2025", "10-02-25x", 2025, 0), "La data finale del periodo (10-02-25x) non è valida."},
      {filtri(false, "", "10/02/2025", "15/01/2025", 2025, 0), "La data finale del periodo precede quella iniziale."},
      {filtri(false, "2024/2025", "", "", 2025, 0), "L'anno sportivo \"2024/2025\" non è valido."},
      {filtri(false, "set. 2024 - ago. 2026", "", "", 2025, 0),
       "L'anno sportivo \"set. 2024 - ago. 2026\" non è valido."},
      {filtri(false, "", "", "", 0, 3), "Indicare l'anno delle ricevute."},
  };
  for (const auto& c : casi) EXPECT_EQ(periodoReport(c.filtri).motivo(), QString::fromUtf8(c.motivo)) << c.motivo;
}

// By payment date both end days count; by reference month the months that
// hold them.
TEST(ReportRicevute, IntervalloDiDateCompresiGliEstremi) {
  Report f;
  const qint64 prima = f.ricevuta(1, QDate(2025, 1, 14), 12);
  const qint64 inizio = f.ricevuta(1, QDate(2025, 1, 15), 1);
  const qint64 fine = f.ricevuta(1, QDate(2025, 2, 10), 2);
  const qint64 dopo = f.ricevuta(1, QDate(2025, 2, 11), 3);
  EXPECT_EQ(f.selezione(filtri(false, "", "15/01/2025", "10/02/2025", 0, 0)), (QList<qint64>{inizio, fine}));
  EXPECT_EQ(f.selezione(filtri(true, "", "15/01/2025", "10/02/2025", 0, 0)), (QList<qint64>{inizio, fine}));
  EXPECT_EQ(f.selezione(filtri(true, "set. 2024 - ago. 2025", "", "", 0, 0)),
            (QList<qint64>{prima, inizio, fine, dopo}))
      << "December 2024 paid in January is in the sports year";
  EXPECT_EQ(f.selezione(filtri(false, "", "", "", 2025, 1)), (QList<qint64>{prima, inizio}));
  EXPECT_EQ(f.selezione(filtri(true, "", "", "", 2025, 0)), (QList<qint64>{inizio, fine, dopo}));
}

// By reference month over three years: the first and last months whole, the
// year between whole, the months just outside left out.
TEST(ReportRicevute, MesiDiRiferimentoSuPiuAnni) {
  Report f;
  const auto ricevuta = [&f](int anno, int mese) { return f.ricevuta(1, QDate(anno, mese, 10), mese); };
  ricevuta(2023, 7);
  const qint64 agosto23 = ricevuta(2023, 8), dicembre23 = ricevuta(2023, 12), gennaio24 = ricevuta(2024, 1),
               giugno24 = ricevuta(2024, 6), gennaio25 = ricevuta(2025, 1), febbraio25 = ricevuta(2025, 2);
  ricevuta(2025, 3);
  EXPECT_EQ(f.selezione(filtri(true, "", "15/08/2023", "10/02/2025", 0, 0)),
            (QList<qint64>{agosto23, dicembre23, gennaio24, giugno24, gennaio25, febbraio25}));
  EXPECT_EQ(f.selezione(filtri(true, "", "01/12/2023", "31/01/2024", 0, 0)), (QList<qint64>{dicembre23, gennaio24}));
}

TEST(ReportRicevute, FiltriEAutorizzazioni) {
  Report f;
  const QDate marzo(2025, 3, 10);
  const qint64 sportiva = f.ricevuta(1, marzo, 3), amministrativa = f.ricevuta(2, marzo, 3),
               forfait = f.ricevuta(3, marzo, 3), sud = f.ricevuta(4, marzo, 3);
  f.ricevuta(1, QDate(2025, 4, 10), 4);
  const FiltriRicevuteReport base = filtri(false, "", "", "", 2025, 3);
  const auto con = [&base](auto modifica) {
    FiltriRicevuteReport x = base;
    modifica(x);
    return x;
  };
  const qint64 ritirata = f.ricevuta(2, QDate(2025, 3, 20), 3);
  ASSERT_TRUE(ArchivioRicevute(f.contesto()).elimina(ritirata));
  EXPECT_EQ(f.selezione(base), (QList<qint64>{sportiva, amministrativa, forfait, sud}));
  EXPECT_EQ(f.selezione(con([](auto& x) { x.idCentro = 2; })), QList<qint64>{sud});
  EXPECT_EQ(f.selezione(con([](auto& x) { x.idSede = 2; })), QList<qint64>{sud});
  EXPECT_EQ(f.selezione(con([](auto& x) { x.idCentroCosto = 2; })), QList<qint64>{sud});
  EXPECT_EQ(f.selezione(con([](auto& x) { x.idTipoContratto = 3; })), QList<qint64>{forfait});
  EXPECT_EQ(f.selezione(con([](auto& x) { x.idCollaboratore = 2; })), (QList<qint64>{forfait, sud}));
  // A user of centre 2 never gets a receipt of another centre, whatever
  // the centre filter; one of site 1 only the receipts paid there.
  f.c.impostazioni.centriAuth = QStringLiteral("2");
  EXPECT_EQ(f.selezione(base), QList<qint64>{sud});
  EXPECT_EQ(f.selezione(con([](auto& x) { x.idCentro = 1; })), QList<qint64>{});
  f.c.impostazioni.centriAuth.clear();
  f.c.impostazioni.sediAuth = QStringLiteral("1");
  EXPECT_EQ(f.selezione(base), (QList<qint64>{sportiva, amministrativa, forfait}));
}

TEST(ReportRicevute, NessunaRicevuta) {
  Report f;
  f.ricevuta(1, QDate(2025, 3, 10), 3);
  EXPECT_EQ(stampaRicevuteReport(f.contesto(), filtri(false, "", "", "", 2024, 0)), 0);
  ASSERT_EQ(f.c.interazione.voci.size(), 1);
  EXPECT_EQ(f.c.interazione.voci[0].testo, "Non è presente alcuna ricevuta per i criteri selezionali!");
  EXPECT_EQ(f.c.interazione.voci[0].icona, Icona::informazione);
  EXPECT_TRUE(f.compensi().isEmpty());
}

TEST(ReportRicevute, PeriodoRifiutatoPrimaDiTutto) {
  Report f;
  const qint64 id = f.ricevuta(1, QDate(2025, 3, 10), 3);
  f.esegui("update ricevute set daStampare = 1 where id = ?", {id});
  EXPECT_EQ(stampaRicevuteReport(f.contesto(), filtri(false, "", "", "10/02/2025", 2025, 0)), 0);
  ASSERT_EQ(f.c.interazione.voci.size(), 1);
  EXPECT_EQ(f.c.interazione.voci[0].testo, "Indicare anche la data iniziale del periodo.");
  EXPECT_EQ(f.colonna("select daStampare from ricevute"), "1") << "nothing touched";
}

// Flat-rate receipts always print as HTML; the others as the user answers.
TEST(ReportRicevute, PDFOppureHTML) {
  Report f;
  f.ricevuta(1, QDate(2025, 3, 10), 3);
  f.ricevuta(1, QDate(2025, 4, 10), 4);
  f.ricevuta(3, QDate(2025, 3, 12), 3);
  FiltriRicevuteReport forfettarie = filtri(false, "", "", "", 2025, 0);
  forfettarie.idTipoContratto = 3;
  EXPECT_EQ(stampaRicevuteReport(f.contesto(), forfettarie), 1);
  EXPECT_TRUE(f.c.interazione.voci.isEmpty()) << "no question";
  EXPECT_EQ(f.compensi(), QStringList{"Ricevute_14dic2026-093000.HTML"});

  f.c.interazione.risposte = {true};
  EXPECT_EQ(stampaRicevuteReport(f.contesto(), filtri(false, "", "", "", 2025, 0)), 3);
  ASSERT_EQ(f.c.interazione.voci.size(), 1);
  EXPECT_EQ(f.c.interazione.voci[0].testo, "Stampo in formato PDF?");
  EXPECT_EQ(f.c.interazione.voci[0].titolo, "Nuova funzionalità");
  EXPECT_EQ(f.compensi(),
            (QStringList{"2025-03-COMPENSI.PDF", "2025-04-COMPENSI.PDF", "Ricevute_14dic2026-093000.HTML"}));
  const QString marzo = QDir(f.c.sessione.cartellaCompensi).filePath("2025-03-COMPENSI.PDF");
  EXPECT_EQ(test::qpdfCheck(marzo), 0);
  EXPECT_TRUE(test::testoPDF(marzo).contains("rimborsi forfetari"));
  EXPECT_EQ(f.c.azioni.eventi.size(), 3) << "the HTML document, then each month's file";

  EXPECT_EQ(stampaRicevuteReport(f.contesto(), filtri(true, "", "", "", 2025, 4)), 1);
  EXPECT_EQ(f.compensi().size(), 4) << "answered No: a second HTML document";
}
