// A contract retired with its collaborator or its centre, then restored by a
// repair step, brings back only the receipts retired with it: never one
// deleted on the card before, which the next SEPA run would pay on top of
// the receipt stored and paid in its place.
#include <QTimeZone>
#include <functional>
#include <gtest/gtest.h>

#include "centri_sportivi.h"
#include "dati_ricevute.h"
#include "presenze_web.h"
#include "riparazioni_fix.h"
#include "scheda_collaboratore.h"
#include "schema_cbi.h"

using namespace brivanto;

namespace {

const QTimeZone roma("Europe/Rome");

// Anna D'Angelo's November 2026 on contract 1: a receipt of 80,00 (number
// 1) deleted on the card unpaid at 09:35, another of 80,00 stored in its
// place (number 3) and paid by the month's SEPA file at 10:00 of
// 14/12/2026. Her October, paid in cash, holds number 2.
struct RicevuteDiNovembre : test::DatiRicevute {
  RicevuteDiNovembre() {
    preparaBonifici();
    c.sessione.idUtenteCorrente = 1;
    eliminata = salva(nuova(1, QDate(2026, 12, 10), 11, 80)).id;
    NuovaRicevuta ottobre = nuova(1, QDate(2026, 11, 10), 10, 80);
    ottobre.pagamento = "C";
    salva(ottobre);
    alle(QTime(9, 35));
    EXPECT_TRUE(ArchivioRicevute(contesto()).elimina(eliminata));
    pagata = salva(nuova(1, QDate(2026, 12, 10), 11, 80)).id;
    EXPECT_EQ(colonna("select numRic from ricevute order by id"), "1,2,3");
    alle(QTime(10, 0));
    EXPECT_EQ(bonifici().fileXML.size(), 1);
  }
  void alle(QTime ora, QDate giorno = QDate(2026, 12, 14)) { c.orologio.imposta(QDateTime(giorno, ora, roma)); }
  // The SEPA run of November, Enter at every question; every file it writes
  // must be one the bank takes.
  EsitoBonificiSEPA bonifici() {
    test::conInvio(c.interazione);
    const EsitoBonificiSEPA e = creaBonificiSEPA(contesto(), test::bonificiDiNovembre());
    c.interazione.mentreAperto = {};
    for (const QString& xml : e.fileXML) EXPECT_EQ(test::erroriSchemaCBI(xml), "") << xml.toStdString();
    return e;
  }
  qint64 eliminata = 0, pagata = 0;
};

}  // namespace

// The collaborator's or the centre's retirement takes the contract and the
// live receipt with its own moment, the deleted one keeping the moment of
// its deletion; a contract an earlier release's centre retirement left
// without a moment brings back only the receipts without one either. After
// the repair one receipt of 80,00 is live, and the next run with Enter at
// every question writes nothing: 80,00 sent in all, as the receipt says.
TEST(RipristinoContratto, LaRicevutaEliminataSullaSchedaNonTornaENonSiPaga) {
  struct Ritiro {
    const char* nome;
    std::function<bool(RicevuteDiNovembre&, PresenzeWEB&)> ritira;
    const char* momento;  // of the contract and of the receipt it took
  };
  const QList<Ritiro> ritiri = {
      {"collaboratore eliminato",
       [](RicevuteDiNovembre& f, PresenzeWEB& web) {
         SchedaCollaboratore scheda(f.contesto(), web);
         scheda.idDip = 1;
         f.c.interazione.risposte = {true, true};
         return scheda.elimina("Anna", "D`Angelo");
       },
       "2028-01-10 09:00:00"},
      {"centro eliminato",
       [](RicevuteDiNovembre& f, PresenzeWEB& web) {
         const Contesto contesto = f.contesto();
         CentriSportivi centri(contesto, web);
         centri.idCentroCorrente = 1;
         f.c.interazione.risposte = {true, true};
         return bool(centri.elimina("Polisportiva Nord ASD"));
       },
       "2028-01-10 09:00:00"},
      {"centro eliminato da una versione precedente, senza momento",
       [](RicevuteDiNovembre& f, PresenzeWEB&) {
         f.esegui("update ricevute set deleted = 1 where idContratto = 1 and deleted = 0");
         f.esegui("update qualRic set deleted = 1 where idQualContr = 1");
         f.esegui("update qualContr set deleted = 1 where idContratto = 1");
         f.esegui("update contratti set deleted = 1 where id = 1");
         return true;
       },
       "-"},
  };
  for (const Ritiro& k : ritiri) {
    SCOPED_TRACE(k.nome);
    RicevuteDiNovembre f;
    ASSERT_GT(f.pagata, 0);
    // Paid in 2026, Anna may be deleted from 2028.
    f.alle(QTime(9, 0), QDate(2028, 1, 10));
    PresenzeWEB web(f.c.http, f.c.interazione, indirizziWEB(f.contesto()));
    ASSERT_TRUE(k.ritira(f, web));
    const QString momento = QString::fromLatin1(k.momento);
    EXPECT_EQ(f.colonna("select coalesce(dataDEL, '-') from contratti where id = 1"), momento);
    EXPECT_EQ(f.colonna(QStringLiteral("select coalesce(dataDEL, '-') from ricevute where id in (%1, %2) order by id")
                            .arg(f.eliminata)
                            .arg(f.pagata)),
              "2026-12-14 09:35:00," + momento)
        << "the deleted receipt keeps the moment of its deletion";

    ASSERT_TRUE(ripristinaContrattoRicevute(f.c.db, 1));
    EXPECT_EQ(f.colonna("select id from ricevute where deleted = 0 and NumMeseRif = 11"), QString::number(f.pagata));
    f.alle(QTime(10, 0), QDate(2028, 1, 10));
    EXPECT_TRUE(f.bonifici().fileXML.isEmpty()) << "paid twice";
    EXPECT_EQ(f.bonificiSbagliati({f.c.sessione.cartellaExport + "/BonificiSEPA/2026/18-dic-2026"}), QStringList());
  }
}
