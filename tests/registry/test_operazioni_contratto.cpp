// The contract menu, the prolongation and cessation acts and the yearly
// renewal, without their windows.
#include <gtest/gtest.h>

#include "atti_contratto.h"
#include "contesto_di_prova.h"
#include "contratti_collaboratore.h"
#include "operazioni_contratto.h"
#include "presenze_web.h"
#include "rifiuto_prova.h"
#include "rinnovo_contratti.h"
#include "servizio_presenze_finto.h"

using namespace brivanto;

namespace {

struct Menu : test::DatiAperti {
  Menu() : test::DatiAperti(QDateTime(QDate(2026, 12, 14), QTime(9, 0))) {
    c.sessione.idUtenteCorrente = 1;
    esegui("insert into dipendenti (id, nome, cognome) values (1, 'Mario', 'Rossi')");
    esegui("insert into centriSportivi (id, sigla) values (1, 'NORD')");
    esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, IDmodello, dataContratto, inizio, fine, "
           "dataFineEFF, dataContrProl, dataFineProl, totQualifiche) values (10, 1, 1, 1, 0, '2024-07-20', '2024-09-01', "
           "'2025-06-30', '2025-06-30', NULL, NULL, 2)");
    esegui("insert into qualContr (id, idContratto, idSede, idQualifica, idPresenze, okWeb) values "
           "(100, 10, 4, 2, 77, 1), (101, 10, 5, 3, 0, 0), (102, 10, 6, 3, 0, 0)");
    esegui("update qualContr set deleted = 1 where id = 102");
  }
  QString ultimo() { return c.interazione.voci.isEmpty() ? QString() : c.interazione.voci.last().testo; }
  DateContratto date() {
    return {QDate(2024, 7, 20), QDate(2025, 6, 30), QDate(2025, 6, 30), {}, {}, {}, {}};
  }
  test::ServizioPresenzeFinto servizio;
  PresenzeWEB web{c.http, c.interazione, {servizio.base(), servizio.base(), "chiave", "LIC"}};
  OperazioniContratto operazioni{c.contesto(), web};
};

}  // namespace

TEST(OperazioniContratto, DuplicatoPerLAnnoSuccessivo) {
  Menu f;
  const auto id = f.operazioni.duplicaContratto(10, "ROSSI Mario");
  ASSERT_TRUE(id);
  EXPECT_EQ(f.righe(QString("select dataContratto || '|' || inizio || '|' || fine || '|' || dataFineEFF from contratti "
                            "where id = %1").arg(*id)),
            "2025-07-20|2025-09-01|2026-06-30|2026-06-30");
  EXPECT_EQ(f.righe(QString("select idSede || ':' || idQualifica || ':' || idPresenze from qualContr where idContratto "
                            "= %1 order by id").arg(*id)),
            "4:2:0,5:3:0") << "sites copied, web ids not, deleted rows left";
  EXPECT_EQ(f.righe("select descrizione from logOperazioni"),
            QString("Contratto duplicato di ROSSI Mario [id originale: 10 - id nuovo: %1] ").arg(*id));
}

TEST(OperazioniContratto, DuplicatoDiUnContrattoProlungato) {
  Menu f;
  f.esegui("update contratti set dataFineEFF = '2025-12-31', dataContrProl = '2025-06-01', dataFineProl = '2025-12-31' "
           "where id = 10");
  const auto id = f.operazioni.duplica(10, "Mario", "Rossi");
  ASSERT_TRUE(id);
  EXPECT_EQ(f.righe(QString("select inizio || '|' || fine || '|' || dataFineEFF || '|' || coalesce(dataFineProl, '-') "
                            "from contratti where id = %1").arg(*id)),
            "2024-09-01|2025-12-31|2025-12-31|-");
  EXPECT_EQ(f.righe(QString("select idSede from qualContr where idContratto = %1 order by id").arg(*id)), "1,1");
}

TEST(OperazioniContratto, EliminazioneConLeSueRicevute) {
  Menu f;
  f.esegui("insert into ricevute (id, idDip, idContratto, dataPag, NumMeseRif, annoRif, totCompenso) values "
           "(50, 1, 10, '2025-02-05', 1, 2025, 2500000)");
  f.esegui("insert into qualRic (idRicevuta, idQualContr) values (50, 100)");
  // Without the receipts right the receipts stay, and so does the contract.
  f.c.impostazioni.loginRichiesto = true;
  f.c.sessione.funzioniUtente = "000100000000000";
  f.c.interazione.risposte = {true};
  EXPECT_FALSE(f.operazioni.elimina(10, "#10 Compensi [Sportivi] Istruttore", "Mario", "Rossi"));
  EXPECT_EQ(f.righe("select deleted from contratti"), "0");
  f.c.impostazioni.loginRichiesto = false;
  f.c.interazione.voci.clear();
  f.c.interazione.risposte = {true, true, true};
  ASSERT_TRUE(f.operazioni.elimina(10, "#10 Compensi [Sportivi] Istruttore", "Mario", "Rossi"));
  ASSERT_EQ(f.c.interazione.voci.size(), 4);
  EXPECT_TRUE(f.c.interazione.voci[1].testo.contains(
      "- Ricevuta del 05/02/2025 relativa al mese di GENNAIO 2025 per un importo di 250,00 €"));
  EXPECT_EQ(f.righe("select deleted from contratti") + f.righe("select deleted from ricevute") +
                f.righe("select deleted from qualRic"),
            "111");
  EXPECT_EQ(f.righe("select deleted from qualContr order by id"), "1,1,1");
  EXPECT_EQ(f.servizio.richieste.size(), 1) << "the published row withdrawn";
  EXPECT_EQ(f.righe("select okWeb from qualContr where id = 100"), "0");
}

// Receipts that cannot be read would go without their warning: nothing is
// deleted then.
TEST(OperazioniContratto, RicevuteIlleggibiliNonSiEliminano) {
  Menu f;
  f.esegui("alter table ricevute rename to ricevute_altrove");
  f.c.interazione.risposte = {true};
  EXPECT_FALSE(f.operazioni.elimina(10, "#10 Compensi [Sportivi] Istruttore", "Mario", "Rossi"));
  EXPECT_EQ(f.ultimo(), "Non è stato possibile leggere i dati del contratto: il contratto non è stato eliminato.");
  EXPECT_EQ(f.righe("select deleted from contratti"), "0");
}

// A contract without a signing date still moves its start and end.
TEST(OperazioniContratto, DuplicatoConUnaDataMancante) {
  Menu f;
  f.esegui("update contratti set dataContratto = NULL where id = 10");
  const auto id = f.operazioni.duplicaContratto(10, "ROSSI Mario");
  ASSERT_TRUE(id);
  EXPECT_EQ(f.righe(QString("select coalesce(dataContratto, '-') || '|' || inizio || '|' || fine from contratti "
                            "where id = %1").arg(*id)),
            "-|2025-09-01|2026-06-30");
}

TEST(AttiContratto, ProlungamentoCessazioneEdEliminazione) {
  Menu f;
  AttiContratto atti(f.c.contesto(), 10);
  DateContratto d = f.date();
  f.c.interazione.risposte = {true};
  EXPECT_EQ(test::focusRifiuto(atti.controlla(u'P', "01/06/2025", "30/06/2025", d)), std::optional<QString>("tdataScadenza"));
  EXPECT_EQ(f.ultimo(), "E' già presente un contratto successivo o uguale alla data di scadenza indicata");
  EXPECT_EQ(test::focusRifiuto(atti.controlla(u'P', "01/06/2025", "01/07/2025", d)), std::nullopt);
  EXPECT_EQ(f.ultimo(), "Confermi la nuova data di prolungamento del contratto?");
  const auto precedente = atti.registra(u'P', {2025, 6, 1}, {2025, 7, 1}, d, "Compensi [Sportivi] ", "Mario Rossi");
  ASSERT_TRUE(precedente);
  EXPECT_EQ(*precedente, QDate(2025, 6, 30));
  EXPECT_EQ(d.fineEffettiva, QDate(2025, 7, 1));
  EXPECT_EQ(f.righe("select coalesce(dataPrecFINE, '-') from contratti"), "-") << "nothing on the contract yet";
  EXPECT_EQ(f.righe("select tipoOperazione || comando || temporaneo from scadContratti"), "PI1");
  EXPECT_EQ(f.righe("select descrizione from logOperazioni"),
            "Prolungato contratto Compensi [Sportivi]  al 01/07/2025 per Mario Rossi [id: 10]");

  // An act dated on the previous one is refused; a cessation after the
  // latest receipt's month too.
  EXPECT_EQ(test::focusRifiuto(atti.controlla(u'C', "01/06/2025", "30/06/2025", d)), std::optional<QString>("tDataContratto"));
  f.esegui("insert into ricevute (idDip, idContratto, annoRif, NumMeseRif) values (1, 10, 2025, 7)");
  EXPECT_EQ(test::focusRifiuto(atti.controlla(u'C', "02/06/2025", "20/06/2025", d)), std::optional<QString>("tdataScadenza"));
  EXPECT_EQ(f.ultimo(), "La nuova data di scadenza non è valida perché sono state emesse delle ricevute con periodo di "
                        "competenza (Luglio 2025) successive a questa data!");
  f.esegui("update ricevute set NumMeseRif = 6");
  f.c.interazione.risposte = {true};
  EXPECT_EQ(test::focusRifiuto(atti.controlla(u'C', "02/06/2025", "20/06/2025", d)), std::nullopt) << "inside the receipt's month";
  ASSERT_TRUE(atti.registra(u'C', {2025, 6, 2}, {2025, 6, 20}, d, "", ""));
  EXPECT_EQ(d.fineEffettiva, QDate(2025, 6, 20));

  // Deleting the cessation brings back the prolonged end.
  const QList<Atto> elenco = atti.elenco();
  ASSERT_EQ(elenco.size(), 2);
  f.c.interazione.risposte = {true};
  ASSERT_TRUE(atti.elimina(elenco.last(), d));
  EXPECT_EQ(d.fineEffettiva, QDate(2025, 7, 1));
  EXPECT_FALSE(d.dataCessazione.isValid());
  EXPECT_EQ(atti.elenco().size(), 1);
}

TEST(AttiContratto, AnnullareNonLasciaTracce) {
  Menu f;
  AttiContratto atti(f.c.contesto(), 10);
  DateContratto d = f.date();
  ASSERT_TRUE(atti.registra(u'P', {2025, 6, 1}, {2025, 7, 1}, d, "", ""));
  annullaAttiTemporanei(f.c.contesto(), 10);
  EXPECT_EQ(f.righe("select count(*) from scadContratti"), "0");
  EXPECT_EQ(f.righe("select coalesce(dataPrecFINE, '-') from contratti"), "-");
}

// Undoing the acts is one step: a restore the database refuses keeps the
// new act too.
TEST(AttiContratto, UnAnnullamentoRifiutatoNonToglieNulla) {
  Menu f;
  f.esegui("insert into scadContratti (idContratto, tipoOperazione, dataContratto, nuovaScadenza, comando, temporaneo, "
           "deleted) values (10, 'P', '2025-06-01', '2025-07-31', 'E', 1, 1), (10, 'C', '2025-06-10', '2025-06-20', "
           "'I', 1, 0)");
  test::rifiutaScritture(f.c.db.connessione(), "scadContratti", "update");
  EXPECT_FALSE(annullaAttiTemporanei(f.c.contesto(), 10));
  EXPECT_EQ(f.righe("select tipoOperazione || comando || temporaneo || deleted from scadContratti order by id"),
            "PE11,CI10");
}

TEST(RinnovoContratti, UnaSelezioneRinnovataDueVolteSiRinnovaUnaVolta) {
  Menu f;
  RinnovoContratti rinnovo(f.c.contesto(), f.web);
  FiltriRinnovo filtri;
  filtri.anno = 2025;
  const auto righe = rinnovo.visContrattiZIP(filtri, "");
  ASSERT_EQ(righe.size(), 1);
  EXPECT_EQ(righe[0].celle.value(0), "ROSSI Mario");
  EXPECT_EQ(righe[0].celle.value(2), "#10 M-Compensi [Sportivi]");
  f.c.interazione.risposte = {true, true};
  const auto primo = rinnovo.rinnova({{10, "ROSSI Mario"}});
  ASSERT_TRUE(primo);
  EXPECT_EQ(primo->rinnovati, 1);
  f.c.interazione.risposte = {true, true};
  const auto secondo = rinnovo.rinnova({{10, "ROSSI Mario"}});
  ASSERT_TRUE(secondo);
  EXPECT_EQ(secondo->rinnovati, 0);
  EXPECT_EQ(secondo->giaRinnovati, 1);
  EXPECT_TRUE(f.ultimo().contains("1 contratti erano già stati rinnovati"));
  EXPECT_EQ(f.righe("select count(*) from contratti where deleted = 0"), "2");
  // A No to either question renews nothing.
  f.c.interazione.risposte = {true, false};
  EXPECT_FALSE(rinnovo.rinnova({{10, "ROSSI Mario"}}));
}

// A renewal is known by the copy it made, not by look-alikes: two contracts
// alike are both renewed, and a renewal whose start the user moved still
// counts.
TEST(RinnovoContratti, IlRinnovoSiRiconosceDallaCopia) {
  Menu f;
  f.esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, IDmodello, dataContratto, inizio, fine, "
           "dataFineEFF) values (11, 1, 1, 1, 0, '2024-07-20', '2024-09-01', '2025-06-30', '2025-06-30')");
  RinnovoContratti rinnovo(f.c.contesto(), f.web);
  f.c.interazione.risposte = {true, true};
  const auto primo = rinnovo.rinnova({{10, "ROSSI Mario"}, {11, "ROSSI Mario"}});
  ASSERT_TRUE(primo);
  EXPECT_EQ(primo->rinnovati, 2);
  EXPECT_EQ(f.righe("select idContrattoRinnovato from contratti where idContrattoRinnovato > 0 order by idContrattoRinnovato"), "10,11");
  f.esegui("update contratti set inizio = '2025-10-01' where idContrattoRinnovato = 10");
  f.c.interazione.risposte = {true, true};
  const auto secondo = rinnovo.rinnova({{10, "ROSSI Mario"}});
  ASSERT_TRUE(secondo);
  EXPECT_EQ(secondo->giaRinnovati, 1);
  EXPECT_EQ(f.righe("select count(*) from contratti where deleted = 0"), "4");
  // A plain duplicate renews nothing.
  const auto copia = f.operazioni.duplica(11, "Mario", "Rossi");
  ASSERT_TRUE(copia);
  EXPECT_EQ(f.righe(QString("select idContrattoRinnovato from contratti where id = %1").arg(*copia)), "0");
}
