#include <QProcess>
#include <gtest/gtest.h>

#include "lul_bozze.h"
#include "lul_prova.h"
#include "lul_vidimazione.h"
#include "md5.h"

using namespace brivanto;

namespace {

// Drafts of receipts of March 2026 for the contracts given; their page ids.
QList<qint64> bozze(test::DatiLUL& f, const QList<qint64>& contratti, qint64 idProfilo) {
  QList<qint64> pagine;
  for (qint64 contratto : contratti) {
    const qint64 id = f.ricevuta(contratto, 3, QDate(2026, 3, 31), 100);
    EXPECT_EQ(creaBozzaLUL(f.contesto(), id, "C", idProfilo, 0), EsitoBozzaLUL::creata);
    pagine << f.c.db.ultimoID("LibroUnico");
  }
  return pagine;
}

}  // namespace

TEST(VidimazioneLUL, NumeraDalPrimoProgressivoPerNomeEScriveLAutorizzazione) {
  test::DatiLUL f;
  const qint64 profilo = f.profilo(50);
  const QList<qint64> pagine = bozze(f, {2, 1, 3}, profilo);  // Rossi, D'Angelo, Bianchi
  QuerySlot lettura(f.c.db, "prova");
  EXPECT_EQ(prossimoNumeroLUL(lettura, profilo, 50), 50);
  const Esito<NumeriLUL> n = vidimaPagineLUL(f.contesto(), profilo, pagine);
  ASSERT_TRUE(n) << n.motivo().toStdString();
  EXPECT_EQ(n->primo, 50);
  EXPECT_EQ(n->ultimo, 52);
  EXPECT_EQ(f.colonna("select Nominativo || ' ' || NumeroLUL from LibroUnico order by NumeroLUL"),
            "BIANCHI LUCA 50,D`ANGELO ANNA 51,ROSSI MARCO 52");
  EXPECT_EQ(f.colonna("select NumeroLULverifica from LibroUnico where NumeroLUL = 50"), MD5(u"50"));
  EXPECT_EQ(MD5(u"50"), "c0c7c76d30bd3dcaefc96f40275bdc0a");
  EXPECT_EQ(f.colonna("select distinct stato || '|' || AutNum || '|' || AutData || '|' || AutSede || '|' || "
                      "AutCodiceSede || '|' || tipoAutorizzazione || '|' || Elaborato || '|' || StampaData || ' ' || "
                      "StampaOra from LibroUnico"),
            "V|AUT-77|10/01/2025|Milano Porta Nuova|12345|S|Polisportiva Nord ASD|14/12/2026 09:30");
  EXPECT_EQ(f.colonna("select count(*) from ricevute where idLUL > 0"), "3") << "validated pages stay linked";
}

TEST(VidimazioneLUL, UnNumeroAnnullatoNonTornaEUnaPaginaCambiataFermaTutto) {
  test::DatiLUL f;
  const qint64 profilo = f.profilo(1);
  f.esegui("insert into LibroUnico (idRicevuta, idINAILprofilo, stato, NumeroLUL) values (0, ?, 'A', 120)", {profilo});
  QList<qint64> pagine = bozze(f, {1, 2}, profilo);
  f.esegui("update LibroUnico set stato = 'E' where id = ?", {pagine[1]});
  const Esito<NumeriLUL> n = vidimaPagineLUL(f.contesto(), profilo, {pagine[0]});
  ASSERT_TRUE(n);
  EXPECT_EQ(n->primo, 121);
  // The page another PC has already validated: nothing is numbered.
  const Esito<NumeriLUL> rifiutata = vidimaPagineLUL(f.contesto(), profilo, pagine);
  EXPECT_EQ(rifiutata.motivo().toStdString(),
            "Il cedolino di D`ANGELO ANNA è stato modificato da un'altra postazione: aggiornare l'elenco e ripetere "
            "l'operazione.");
  EXPECT_EQ(f.colonna("select NumeroLUL from LibroUnico order by id"), "120,121,0");
  EXPECT_TRUE(vidimaPagineLUL(f.contesto(), profilo, {pagine[1]}));
  EXPECT_EQ(f.colonna("select NumeroLUL from LibroUnico order by id"), "120,121,122");
}

TEST(VidimazioneLUL, SenzaProfiloAttivoONonScrittaNonDaNumeri) {
  test::DatiLUL f;
  const qint64 profilo = f.profilo(1);
  const QList<qint64> pagine = bozze(f, {1}, profilo);
  for (const char* guasto : {"update INAILprofili set stato = 'D'", "update INAILsedi set deleted = 1"}) {
    f.esegui(guasto);
    EXPECT_TRUE(vidimaPagineLUL(f.contesto(), profilo, pagine).motivo().startsWith("Il profilo INAIL scelto non è"));
    f.esegui("update INAILprofili set stato = 'A'");
    f.esegui("update INAILsedi set deleted = 0");
  }
  test::rifiutaScritture(f.c.db.connessione(), "LibroUnico", "update");
  EXPECT_FALSE(vidimaPagineLUL(f.contesto(), profilo, pagine));
  EXPECT_EQ(f.colonna("select stato || NumeroLUL from LibroUnico"), "C0");
  EXPECT_FALSE(f.c.interazione.voci.isEmpty()) << "the write slot told the user";
}

TEST(VidimazioneLUL, AnnullaSoloPagineVidimateELiberaLaRicevuta) {
  test::DatiLUL f;
  const qint64 profilo = f.profilo(1);
  const QList<qint64> pagine = bozze(f, {1, 2}, profilo);
  ASSERT_TRUE(vidimaPagineLUL(f.contesto(), profilo, {pagine[0]}));
  EXPECT_FALSE(annullaPagineLUL(f.contesto(), pagine)) << "a draft is not cancelled";
  EXPECT_EQ(f.colonna("select stato from LibroUnico order by id"), "V,C");
  ASSERT_TRUE(annullaPagineLUL(f.contesto(), {pagine[0]}));
  EXPECT_EQ(f.colonna("select stato || NumeroLUL from LibroUnico order by id"), "A1,C0");
  EXPECT_EQ(f.colonna("select idLUL from ricevute order by id"), "0," + QString::number(pagine[1]));
  EXPECT_EQ(f.colonna("select max(NumeroLUL) + 1 from LibroUnico"), "2");
}

// Two PCs validate drafts of one profile at once, one page per validation:
// every page gets a number of its own, and the numbers run on without a gap.
TEST(VidimazioneLUL, DuePostazioniNumeranoSenzaDoppioniNeSalti) {
  test::DatiLUL f;
  const qint64 profilo = f.profilo(50);
  QList<qint64> pagine;
  for (int i = 0; i < 12; ++i) pagine += bozze(f, {1, 2}, profilo);
  QStringList perPC[2];
  for (qsizetype i = 0; i < pagine.size(); ++i) perPC[i % 2] << QString::number(pagine[i]);
  QProcess uno, due;
  QProcess* processi[] = {&uno, &due};
  for (int pc = 0; pc < 2; ++pc)
    processi[pc]->start(LUL_CONCORRENTI, QStringList{f.cartella.path(), QString::number(pc + 1),
                                                     QString::number(profilo)} + perPC[pc]);
  for (QProcess* p : processi) {
    ASSERT_TRUE(p->waitForFinished(120000));
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
  }
  EXPECT_EQ(f.colonna("select count(distinct NumeroLUL) || ' ' || min(NumeroLUL) || ' ' || max(NumeroLUL) from "
                      "LibroUnico where stato = 'V'"),
            "24 50 73");
}
