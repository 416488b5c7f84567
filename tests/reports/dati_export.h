/*
 * Fills a test database with two centres and one comune, then lets a test add its own
 * collaborators, contracts and receipts by plain inserts. Rows go in from the outside in:
 * collaborator, contract, receipt, since a receipt takes its collaborator from its contract. The
 * export folder is created up front, and files and user messages can be read back for comparison.
 */
#pragma once

// A small register of centres, collaborators, contracts and receipts for
// the accounting exports, with the folders they write into.
#include <QDir>
#include <QFile>

#include "contesto_di_prova.h"
#include "cp1252.h"
#include "money.h"
#include "parametri_report.h"

namespace brivanto::test {

// A receipt as the exports read it; amounts in cents.
struct RicevutaProva {
  qint64 id = 0;
  // A receipt that leaves this unset needs a contract with id 10 inserted first.
  qint64 contratto = 10;
  int annoRif = 2025;
  int mese = 3;
  QString dataPag = QStringLiteral("2025-04-10");
  int numRic = 1;
  qint64 lordo = 0, imponibile = 0, irpef = 0, irpef2 = 0, addreg = 0, addreg2 = 0, addcom = 0, addcom2 = 0;
  qint64 rimborso = 0, viaggio = 0, netto = 0;
  QString pagamento;
  QString sportRick;
};

struct DatiExport {
  DatiExport() {
    d.c.sessione.cartellaExport = d.cartella.filePath(QStringLiteral("Exports"));
    QDir().mkpath(d.c.sessione.cartellaExport);
    d.esegui("insert into centriSportivi (id, NomeCentro, sigla, deleted) values (1, 'Palestra Sud', 'PS', 0), "
             "(2, 'Piscina', 'PI', 0)");
    d.esegui("insert into districts (id, nome, carAbbreviation, regionID, deleted) values (900001, 'Prova', 'PV', 0, 0)");
    d.esegui("insert into cities (id, nome, codice_catastale, DistrictID, RegionID, deleted) "
             "values (900001, 'Borgo Prova', 'Z999', 900001, 0, 0)");
    p.anno = 2025;
    p.mese = 0;
  }
  // A collaborator resident in the test comune, or in none.
  void collaboratore(qint64 id, const QString& cognome, const QString& nome, const QString& codFiscale,
                     bool conComune = true, const QString& conto = {}) {
    // Without a comune both ids are stored as 0, while street and postcode stay filled in.
    d.esegui("insert into dipendenti (id, cognome, nome, codFiscale, indirizzo, cap, IDcomune, IDprovincia, "
             "G2codiceconto, iban, dnascita, lnascita, deleted) values (?, ?, ?, ?, 'Via Roma 1', '00100', ?, ?, ?, "
             "'IT60X0542811101000000123456', '1980-05-02', 'Roma', 0)",
             {id, cognome, nome, codFiscale, conComune ? 900001 : 0, conComune ? 900001 : 0, conto});
  }
  void contratto(qint64 id, qint64 idDip, qint64 idCentro, qint64 tipo = 1) {
    d.esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, deleted) values (?, ?, ?, ?, 0)",
             {id, idDip, idCentro, tipo});
  }
  // A receipt with the fields the test sets.
  template <typename Campi>
  void ricevuta(Campi campi) {
    // Each call starts from fresh defaults, so the callback sets only what its test is about and
    // nothing carries over between receipts.
    RicevutaProva r;
    campi(r);
    const auto e = [](qint64 centesimi) { return Money::daCentesimi(centesimi).valoreSQL(); };
    // Indexed by mese - 1, so month 3 gives Marzo; mese must stay within 1 to 12.
    static const char* const mesi[] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                       "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
    // The contract id is bound twice, once for the column and once for the subselect, which yields
    // null if that contract was not inserted.
    d.esegui("insert into ricevute (id, idContratto, idDip, annoRif, meseRif, NumMeseRif, dataPag, numRic, "
             "totCompenso, imponibile, irpef, irpef2, addreg, addreg2, addcom, addcom2, rimborso, "
             "totRimborsoViaggio, netto, pagamento, SportRick, deleted) "
             "values (?, ?, (select idDip from contratti where id = ?), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
             "?, ?, ?, 0)",
             {r.id, r.contratto, r.contratto, r.annoRif, QString::fromLatin1(mesi[r.mese - 1]), r.mese, r.dataPag,
              r.numRic, e(r.lordo), e(r.imponibile), e(r.irpef), e(r.irpef2), e(r.addreg), e(r.addreg2), e(r.addcom),
              e(r.addcom2), e(r.rimborso), e(r.viaggio), e(r.netto), r.pagamento, r.sportRick});
  }
  static QString leggi(const QString& percorso) {
    QFile f(percorso);
    // A failed open is reported but does not stop the test: the read then gives an empty text.
    // Without the Text flag, line endings reach the test as written.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << percorso.toStdString();
    return daCp1252(f.readAll());
  }
  // The messages the user was shown.
  QStringList messaggi() const {
    // Nothing is cleared here, so a second call returns the earlier messages again.
    QStringList m;
    for (const auto& v : d.c.interazione.voci) m << v.testo;
    return m;
  }

  // Built before the constructor body runs, which already inserts through it; the fixed moment
  // keeps results independent of the day the tests run.
  DatiAperti d{QDateTime(QDate(2026, 1, 20), QTime(10, 0, 5))};
  ParametriReport p;
};

}  // namespace brivanto::test
