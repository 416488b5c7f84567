// The numbered data-upgrade steps on a database made by an older release.
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include "contesto_di_prova.h"
#include "dialetto.h"
#include "finestra_registrata.h"
#include "fix_generali.h"
#include "report_centri_costo_ricevute.h"
#include "schema.h"
#include "momenti_prova.h"

using namespace brivanto;

namespace {

using test::lunediMattina;

// The tables the steps write, row by row (settings by key, without their
// ids).
QString istantaneaTabelle(AmbienteDati& db) {
  QStringList righe;
  QSqlQuery q(db.connessione());
  for (const char* tabella : {"dipendenti", "contratti", "qualContr", "scadContratti", "ricevute", "qualRic",
                              "UMcompensi", "centriSportivi", "utenti", "discipline", "ccosti", "esteri", "aliquote",
                              "addCOM", "SMTPserver", "utentiOnline", "listacomuni", "campiReport"}) {
    EXPECT_TRUE(q.exec(QStringLiteral("select * from %1 order by id").arg(QLatin1String(tabella))));
    while (q.next()) {
      QStringList campi{QString::fromLatin1(tabella)};
      for (int i = 0; i < q.record().count(); ++i) campi << q.value(i).toString();
      righe << campi.join(u'|');
    }
  }
  EXPECT_TRUE(q.exec("select id, nome, codice_catastale, DistrictID, RegionID from cities where id > 7000 order by id"));
  while (q.next()) righe << "cities|" + q.value(0).toString() + "|" + q.value(1).toString() + "|" + q.value(2).toString();
  EXPECT_TRUE(q.exec("select chiave, valore from setup where chiave <> 'RELEASE' order by chiave"));
  while (q.next()) righe << "setup|" + q.value(0).toString() + "=" + q.value(1).toString();
  return righe.join(u'\n');
}

// A database of the program whose counter stands at 0.
struct Aggiornamento : test::DatiAperti {
  Aggiornamento() : DatiAperti(lunediMattina) {
    esegui("update setup set valore = '0' where chiave = 'OPZ_GENFIX'");
    c.impostazioni.opzGenFix = 0;
  }
  bool aggiorna() { return fixGenerali(c.contesto(), finestra); }
  QString uno(const QString& sql) { return righe(sql); }
  // What the user was told, for a failure's report.
  std::string messaggi() const {
    QStringList testi;
    for (const auto& v : c.interazione.voci) testi << v.testo;
    return testi.join(u'\n').toStdString();
  }
  test::FinestraRegistrata finestra;
};

// Rows in the shapes older releases left.
struct DatiVecchi : Aggiornamento {
  DatiVecchi() {
    esegui("insert into centriSportivi (id, NomeCentro, Sigla, ragionesociale, formaGiuridica) values "
           "(1, 'Polisportiva Nord Milano', '', 'A.S.D. Polisportiva Nord', ''), (2, 'Club Sud', 'SUD', 'Club Sud', "
           "'SSD')");
    esegui("insert into dipendenti (id, cognome, nome, lnascita, rnascita, settore, IDcomune) values "
           "(1, 'ROSSI', 'Anna', 'Roma (RM)', '', 'nuoto', 0), (2, 'BIANCHI', 'Luca', 'Aosta', '', '', 8100)");
    esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, totQualifiche, compLordo, inizio, fine, "
           "dataFineEFF, dataContrProl, dataFineProl, idUMCompenso, idContiC) values "
           "(1, 1, 1, 1, 1, 0, '2016-09-01', '2017-06-30', '2017-06-30', '2017-01-10', '2017-08-31', 2, -1), "
           "(2, 2, 1, 3, 1, 0, '2017-01-01', '2017-12-31', '2017-12-31', null, null, 0, 0)");
    esegui("insert into qualContr (id, idContratto, idQualifica, idDisciplina, idUMcompenso, idCcosti) values "
           "(1, 1, 1, 1, 0, 1), (2, 2, 1, 1, 0, 1)");
    esegui("insert into ricevute (id, idContratto, idDip, annoRif, meseRif, dataPag, totCompenso, irpef, netto, "
           "rimborso, TrattVarie, numRic) values "
           "(1, 1, 1, 2017, 'Marzo', '2017-04-10', 1000000, 230000, 770000, 0, 50000, 1), "
           "(2, 2, 2, 2017, 'Aprile', '2017-05-10', 500000, 0, 500000, 0, 0, 1), "
           "(3, 1, 1, 2017, 'Maggio', '2017-06-10', 0, 0, 0, 300000, 0, 2), "
           "(4, 1, 1, 2017, 'Giugno', '2017-07-10', 0, 0, 0, 0, 0, 3), "
           "(5, 1, 1, 2018, 'Gennaio', '2018-02-10', 2000000, 0, 2000000, 0, 0, 7), "
           "(6, 1, 1, 2018, 'Primavera', '2018-01-20', 2000000, 0, 2000000, 0, 0, 3)");
    esegui("insert into qualRic (id, idRicevuta, idQualContr, idQualifica, idDisciplina, qtaPrestazioni, compUnitario, "
           "totCompenso, proporzione) values (1, 1, 1, 1, 1, 0.5, 0, 0, 100), (2, 99, 1, 1, 1, 1, 100, 100, 100)");
    esegui("update UMcompensi set deleted = 1, descrizione = 'vecchia' where id = 5");
    esegui("delete from UMcompensi where id = 7");
    esegui("insert into cities (id, nome, codice_catastale, DistrictID, RegionID) values "
           "(8100, 'Comune Usato', 'M951', 42, 1), (9000, 'Vecchio Comune', 'M950', 42, 1)");
    esegui("insert into listacomuni (comune, codFisco, provincia) values ('Vecchio Comune', 'M950', 'AQ'), "
           "('Comune Usato', 'M951', 'AQ'), ('Nuovo d''Abruzzo', 'M952', 'AQ')");
    esegui("insert into utenti (id, utente, centriAUTH) values (1, 'mario', null), (2, 'anna', '2')");
    esegui("insert into setup (chiave, valore) values ('OPZ_PRINTCDCRIC', '1')");
    // The report fields under their old captions, before the receipt number.
    esegui("delete from campiReport where campo = 'numRic'");
    esegui("insert into campiReport (nome, tabella, campo, somma, deleted) values "
           "('IRPEF 1a fascia', 'ricevute', 'irpef', 1, 0), ('IRPEF 2a fascia', 'ricevute', 'irpef2', 1, 0), "
           "('Modalità di pagamento', 'ricevute', 'pagamento', 0, 0), "
           "('Modalità di pagamento', 'contratti', 'modContratto', 0, 0)");
    // Rows added later follow those written with their ids.
    for (const char* tabella : {"utenti", "qualRic", "cities"})
      if (const QString sql = dialetto::allineaContatore(c.db.motore(), tabella); !sql.isEmpty()) esegui(sql);
  }
};

}  // namespace

TEST(FixGenerali, IlPrimoAvvioDiUnDatabaseNuovoNonHaPassiDaFare) {
  test::DatiAperti d(lunediMattina);
  EXPECT_EQ(d.righe("select valore from setup where chiave = 'OPZ_GENFIX'"), QString::number(ultimoPassoGenerale));
  const QList<PassoAggiornamento> passi = passiGenerali() + passiGeneraliRicevute() + passiGeneraliCataloghi();
  int ultimo = 0;
  for (const PassoAggiornamento& p : passi) ultimo = std::max(ultimo, p.numero);
  EXPECT_EQ(ultimo, ultimoPassoGenerale);
}

TEST(FixGenerali, SuUnDatabaseDelProgrammaIPassiNonToccanoNulla) {
  Aggiornamento a;
  const QString prima = istantaneaTabelle(a.c.db);
  ASSERT_TRUE(a.aggiorna()) << a.messaggi();
  // Only the administrator of the login, the 2020 income-tax rates and the
  // settings the steps set.
  QStringList dopo = istantaneaTabelle(a.c.db).split(u'\n');
  dopo.removeIf([](const QString& r) {
    return r.startsWith("utenti|") || r.startsWith("aliquote|") || r.startsWith("setup|OPZ_DELLOG") ||
           r.startsWith("setup|OPZ_GENFIX");
  });
  QStringList attese = prima.split(u'\n');
  attese.removeIf([](const QString& r) { return r.startsWith("setup|OPZ_GENFIX") || r.startsWith("aliquote|"); });
  EXPECT_EQ(dopo, attese);
  EXPECT_EQ(a.uno("select utente from utenti"), "Admin");
  ASSERT_EQ(a.c.interazione.voci.size(), 1);
  EXPECT_TRUE(a.c.interazione.voci[0].testo.contains("Nome utente: Admin\r\nPassword: pelmorra\r\n"));
  EXPECT_TRUE(a.finestra.avanzamento.isEmpty());
}

// A database whose units of compensation stop at 4, the engine's counter
// right behind them: the steps put units 5 and 7 back with their ids, and
// the unit added next takes 8 on either engine, not a duplicate key.
TEST(FixGenerali, LeRigheRimesseConIlLoroIdNonBloccanoQuelleNuove) {
  Aggiornamento a;
  a.esegui("delete from UMcompensi where id >= 5");
  a.esegui(test::provaSuPostgreSQL() ? "select setval(pg_get_serial_sequence('UMcompensi', 'id'), 5, false)"
                                     : "update sqlite_sequence set seq = 4 where name = 'UMcompensi'");
  ASSERT_TRUE(a.aggiorna()) << a.messaggi();
  ASSERT_TRUE(a.c.db.strSQL3.esegui("insert into UMcompensi (descrizione, sigla) values ('a lezione', 'Z')"));
  EXPECT_EQ(a.c.db.ultimoID("UMcompensi"), 8);
}

TEST(FixGenerali, IDatiVecchiPortatiAllaFormaAttualeUnaVoltaSola) {
  DatiVecchi d;
  ASSERT_TRUE(d.aggiorna()) << d.messaggi();
  EXPECT_EQ(d.uno("select valore from setup where chiave = 'OPZ_GENFIX'"), QString::number(ultimoPassoGenerale));
  EXPECT_EQ(d.c.impostazioni.opzGenFix, ultimoPassoGenerale);
  // Centres: a short name only where there was none; the legal form from
  // the company name only where there was none.
  EXPECT_EQ(d.uno("select Sigla || ' ' || formaGiuridica from centriSportivi order by id"),
            "Polisporti ASD,SUD SSD");
  // Birthplaces and their regions; the sector as a discipline of the rows.
  EXPECT_EQ(d.uno("select lnascita || ' ' || rnascita from dipendenti order by id"),
            "Roma Lazio,Aosta Valle d`Aosta");
  const QString nuoto = d.uno("select id from discipline where descrizione = 'NUOTO'");
  EXPECT_EQ(d.uno("select idDisciplina || ' ' || idQualifica || ' ' || idUMcompenso from qualContr order by id"),
            nuoto + " 1 2,1 6 0");
  // The prolongation became the contract's history.
  EXPECT_EQ(d.uno("select idContratto || tipoOperazione || dataContratto || nuovaScadenza || temporaneo "
                  "from scadContratti"),
            "1P2017-01-102017-08-310");
  EXPECT_EQ(d.uno("select idContiC || ' ' || dataPrecFINE from contratti order by id"), "0 2017-08-31,0 2017-12-31");
  // Receipts: month numbers (an unknown name keeps its number), the one
  // paying only a refund stays, the empty one is retired, 2018 renumbered
  // by payment date; the other deductions are kept.
  EXPECT_EQ(d.uno("select id || ':' || coalesce(NumMeseRif, 0) || ':' || deleted || ':' || numRic || ':' || PrecNumRic "
                  "|| ':' || TrattVarie from ricevute order by id"),
            "1:3:0:1:0:50000,2:4:0:1:0:0,3:5:0:2:0:0,4:6:1:3:0:0,5:1:0:2:7:0,6:0:0:1:3:0");
  // Lines: the single-row contract's line carries the receipt; the flat-rate
  // refund got its line; the line of no receipt is gone.
  EXPECT_EQ(d.uno("select idRicevuta || ' ' || idQualifica || ' ' || idDisciplina || ' ' || cast(qtaPrestazioni as integer) || ' ' || "
                  "compUnitario || ' ' || totCompenso || ' ' || irpef || ' ' || totNETTO from qualRic order by id"),
            "1 1 " + nuoto + " 1 1000000 1000000 230000 770000,2 6 1 1 500000 500000 0 500000");
  // Units of measure, comuni, users, settings.
  EXPECT_EQ(d.uno("select id || ' ' || descrizione || ' ' || deleted || ' ' || sigla from UMcompensi "
                  "where id in (1, 5, 7) order by id"),
            "1 orario (totale) 0 H,5 a prestazione 0 L,7 orario (fasce) 0 F");
  EXPECT_EQ(d.uno("select id || ' ' || nome || ' ' || codice_catastale from cities where id > 8000 order by id"),
            "8100 Comune Usato M951,8101 Vecchio Comune M950,8102 Nuovo d`Abruzzo M952");
  EXPECT_EQ(d.uno("select utente || ' ' || centriAUTH from utenti order by id"), "mario 0,1,2,anna 2,Admin ");
  const auto* amministratore = d.c.interazione.voce("Nome utente: Admin");
  ASSERT_TRUE(amministratore);
  EXPECT_EQ(amministratore->titolo, "Brivanto") << "news, not a warning";
  EXPECT_EQ(d.uno("select valore from setup where chiave in ('OPZ_PRINTCDCRIC', 'OPZ_DELLOG') order by chiave"),
            "90,0");
  // Report fields: the band captions renamed, the two payment modes told
  // apart, the receipt number added once.
  EXPECT_EQ(d.uno("select nome from campiReport where nome like 'IRPEF %' or nome like 'Modalit% di pagamento%' "
                  "or campo = 'numRic' order by id desc limit 5"),
            "Numero della ricevuta,Modalità di pagamento (contratti),Modalità di pagamento (ricevute),IRPEF acconto,"
            "IRPEF imposta");

  // A second run finds nothing to do.
  const QString dopo = istantaneaTabelle(d.c.db);
  d.c.interazione.voci.clear();
  ASSERT_TRUE(d.aggiorna());
  EXPECT_EQ(istantaneaTabelle(d.c.db), dopo);
  EXPECT_TRUE(d.c.interazione.voci.isEmpty());
}

TEST(FixGenerali, UnPassoFallitoSiFermaEAlProssimoAvvioFinisceUguale) {
  DatiVecchi intero;
  ASSERT_TRUE(intero.aggiorna()) << intero.messaggi();

  DatiVecchi d;
  test::rifiutaScritture(d.c.db.connessione(), "UMcompensi", "update");
  EXPECT_FALSE(d.aggiorna());
  // Step 27 stopped the upgrade: the counter stands at the step before it,
  // and what step 27 had written is undone.
  EXPECT_EQ(d.uno("select valore from setup where chiave = 'OPZ_GENFIX'"), "25");
  EXPECT_EQ(d.c.impostazioni.opzGenFix, 25);
  EXPECT_EQ(d.uno("select descrizione from UMcompensi where id = 5"), "vecchia");
  EXPECT_TRUE(d.c.interazione.voci.last().testo.startsWith("L'aggiornamento dei dati si è fermato al passo 27"));
  EXPECT_TRUE(d.finestra.avanzamento.isEmpty());

  QSqlQuery(d.c.db.connessione())
      .exec(test::provaSuPostgreSQL() ? "drop trigger rifiuta_UMcompensi_update on UMcompensi"
                                      : "drop trigger rifiuta_UMcompensi_update");
  ASSERT_TRUE(d.aggiorna());
  EXPECT_EQ(istantaneaTabelle(d.c.db), istantaneaTabelle(intero.c.db));
}

// A database of the previous release: a receipt of one line stored on the
// card kept the receipt's net on its line (283,00: 372,15 less 94,15 of
// withholding, less 5,00 of deductions, plus a refund of 10,00), one of two
// lines each line's gross less its withholding. Upgraded once, every line's
// net is its gross less its withholding, and the report by cost centre
// shows the line's 278,00; a second start changes nothing.
TEST(FixGenerali, IlNettoDiOgniLineaELoStessoNeiReport) {
  Aggiornamento a;
  a.esegui("update setup set valore = '68' where chiave = 'OPZ_GENFIX'");
  a.c.impostazioni.opzGenFix = 68;
  a.esegui("insert into centriSportivi (id, sigla) values (1, 'NORD')");
  a.esegui("insert into dipendenti (id, cognome, nome) values (1, 'Neri', 'Anna'), (2, 'Verdi', 'Bruno')");
  a.esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, totQualifiche, compLordo) values "
           "(1, 1, 1, 1, 1, 0), (2, 2, 1, 1, 2, 1)");
  a.esegui("insert into qualContr (id, idContratto, idQualifica, idSede, idCcosti) values (1, 1, 1, 1, 1), "
           "(2, 2, 1, 1, 1), (3, 2, 1, 1, 1)");
  a.esegui("insert into ricevute (id, idContratto, idDip, annoRif, meseRif, NumMeseRif, dataPag, totCompenso, "
           "imponibile, irpef, addreg, addcom, rimborso, TrattVarie, netto, frmSource, numRic) values "
           "(1, 1, 1, 2026, 'Novembre', 11, '2026-12-10', 3721500, 3721500, 855900, 55800, 29800, 100000, 50000, "
           "2830000, 'C', 1), "
           "(2, 2, 2, 2026, 'Novembre', 11, '2026-12-10', 3000000, 3000000, 690000, 45000, 24000, 0, 0, 2241000, "
           "'C', 1)");
  a.esegui("insert into qualRic (id, idRicevuta, idQualContr, idQualifica, idSede, idCDC, qtaPrestazioni, "
           "compUnitario, totCompenso, irpef, addREG, addCOM, totNETTO, frmSource) values "
           "(1, 1, 1, 1, 1, 1, 1, 3721500, 3721500, 855900, 55800, 29800, 2830000, 'C'), "
           "(2, 2, 2, 1, 1, 1, 10, 200000, 2000000, 460000, 30000, 16000, 1494000, 'C'), "
           "(3, 2, 3, 1, 1, 1, 5, 200000, 1000000, 230000, 15000, 8000, 747000, 'C')");
  for (const char* tabella : {"qualRic", "ricevute"})
    if (const QString sql = dialetto::allineaContatore(a.c.db.motore(), tabella); !sql.isEmpty()) a.esegui(sql);
  ASSERT_TRUE(a.aggiorna()) << a.messaggi();
  EXPECT_EQ(a.c.impostazioni.opzGenFix, ultimoPassoGenerale);
  EXPECT_EQ(a.uno("select totNETTO from qualRic order by id"), "2780000,1494000,747000");
  const QString dopo = istantaneaTabelle(a.c.db);
  ASSERT_TRUE(a.aggiorna());
  EXPECT_EQ(istantaneaTabelle(a.c.db), dopo);

  a.c.sessione.cartellaReports = a.cartella.filePath(QStringLiteral("Reports"));
  ASSERT_TRUE(QDir().mkpath(a.c.sessione.cartellaReports));
  ParametriReport p;
  p.titolo = QStringLiteral("Centri di costo");
  p.anno = 2026;
  const std::optional<QString> file = reportCentriCostoOld(a.c.contesto(), p);
  ASSERT_TRUE(file) << a.messaggi();
  QFile pagina(*file);
  ASSERT_TRUE(pagina.open(QIODevice::ReadOnly));
  // Anna's receipt: the row of its cost centre, then its total row, which
  // reads the receipt (its refund and deductions in its net).
  const QStringList righe = QString::fromLatin1(pagina.readAll()).split(QStringLiteral("<tr>"));
  QStringList neri;
  for (const QString& r : righe)
    if (r.contains(QStringLiteral(">NERI<"))) neri << r;
  ASSERT_EQ(neri.size(), 2);
  EXPECT_TRUE(neri[0].contains(QStringLiteral(">372,15</td><td align=right>278,00</td>"))) << neri[0].toStdString();
  EXPECT_TRUE(neri[1].contains(QStringLiteral("*TOTALE*"))) << neri[1].toStdString();
}

// A database of a release before the files' record, with receipts SEPA
// files paid: one unchanged, one stored again on the card after its file
// (for more), one unpaid. Upgraded, each paid live receipt has what its
// file sent recorded: the amount of the row the file marked, the one stored
// again as replaced since, what it says beyond left to the secretary
// (nothing is sent for a change made before); the file is in place; a
// second start changes nothing.
TEST(FixGenerali, IPagamentiSEPAGiaFattiSonoRegistratiComeInviati) {
  Aggiornamento a;
  a.esegui("update setup set valore = '69' where chiave = 'OPZ_GENFIX'");
  a.c.impostazioni.opzGenFix = 69;
  a.esegui("insert into ricevute (id, idContratto, idDip, netto, totRimborsoViaggio, idBonificoSEPA, oldIDric, "
           "deleted) values (1, 1, 1, 800000, 150000, 'SepaA-20261214-093000', 0, 0), "
           "(2, 2, 2, 570000, 0, 'SepaA-20261214-093000', 0, 1), "
           "(3, 2, 2, 690000, 0, 'SepaA-20261214-093000', 2, 0), "
           "(4, 3, 3, 100000, 0, null, 0, 0)");
  if (const QString sql = dialetto::allineaContatore(a.c.db.motore(), "ricevute"); !sql.isEmpty()) a.esegui(sql);
  ASSERT_TRUE(a.aggiorna()) << a.messaggi();
  EXPECT_EQ(a.uno("select idMessaggio || '|' || idRicevuta || '|' || idRicevutaPagata || '|' || importo || '|' || "
                  "importoRicevuta || '|' || differenza || '|' || lasciato from bonificiFileSEPA order by idRicevuta"),
            "SepaA-20261214-093000|1|1|950000|950000|0|0,SepaA-20261214-093000|3|2|570000|570000|0|120000");
  EXPECT_EQ(a.uno("select idMessaggio || '|' || stato from fileSEPA"), "SepaA-20261214-093000|3");
  const QString dopo = istantaneaTabelle(a.c.db);
  ASSERT_TRUE(a.aggiorna());
  EXPECT_EQ(istantaneaTabelle(a.c.db), dopo);
}
