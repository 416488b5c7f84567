// Every receipt the program stores, from the receipts screen and from the
// collaborator card, net and gross, adds up to the cent: lines of 1 to
// 1.000 units, shares of takings with odd cents, amounts from the web with
// decimals below the cent, typed refunds. Each receipt is read back from
// the database, its Libro Unico page drafted and printed, and the printed
// page read back: stored from the day receipts add up by construction, no
// miss of its page would pass as rounding. A receipt opened again on the
// card pays what it paid, and a change moves what that change is worth.
#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <functional>
#include <tuple>
#include <gtest/gtest.h>

#include "cedolino_letto.h"
#include "contesto_di_prova.h"
#include "elenco_ricevute.h"
#include "funzioni_testo.h"
#include "lul_bozze.h"
#include "lul_stampa_pdf.h"
#include "numeri_digitati.h"
#include "ricevuta_collaboratore.h"
#include "ricevuta_scheda_prova.h"
#include "ripartizione_righe.h"

using namespace brivanto;

namespace {

Money cent(qint64 c) { return Money::daCentesimi(c); }

// One row of a contract: its unit amount, and either the units typed or
// (receipts screen, gross) the amount the web service recorded for it; on
// the card, its share of the takings.
struct Riga {
  qint64 unitario;   // cents
  const char* unita;  // as typed, "" none
  const char* web = "";       // the month's web amount, "" none
  const char* rimborsoWeb = "";
  double percentuale = 0;     // of the takings (card)
  const char* incasso = "";   // takings (card)
};

struct Caso {
  const char* nome;
  bool netto;
  QList<Riga> righe;
  const char* lordo = "";     // typed into the card's gross of one row, "" none
  const char* rimborso = "";  // typed into the card's refund, "" none
  const char* trattenute = "";  // typed into the card's other deductions, "" none
};

// Anna Neri of Milano, far above the year's exemption (40.000,00 from other
// payers), with personal surcharge rates, and one contract of centre NORD
// per case, paid for November 2026 on 10/12/2026, stored on 17/12/2026.
struct Quadratura : test::DatiAperti {
  Quadratura() : test::DatiAperti(QDateTime(QDate(2026, 12, 17), QTime(9, 30))) {
    c.sessione.idUtenteCorrente = 1;
    c.sessione.cartellaDistribuiti = QStringLiteral(MODELLI_STAMPA);
    c.sessione.cartellaLibroUnico = QDir(cartella.path()).filePath("LibroUnico");
    c.impostazioni.opzCompensiWeb = 1;
    esegui("insert into centriSportivi (id, sigla, ragioneSociale) values (1, 'NORD', 'Polisportiva Nord ASD')");
    esegui("insert into dipendenti (id, nome, cognome, codFiscale, IDregione, IDcomune, addREG, addCOM, PagamPref) "
           "values (1, 'Anna', 'Neri', 'NRENNA80A41F205X', 10, 3986, '1,5', '0,8', 'C')");
    esegui("delete from qualifiche");
    esegui("insert into qualifiche (id, idTipoContratto, descrizione) values (1, 1, 'Istruttore')");
    esegui("insert into discipline (id, descrizione) values (2, 'Nuoto')");
    esegui("insert into aliquote (anno, irpef, irpef2) values (2026, 23, 43)");
    esegui("insert into compensiExtra (idDip, anno, compenso, lastUPD) values (1, 2026, ?, '2026-01-10')",
           {Money::daEuro(40000).valoreSQL()});
  }
  // The case's contract and rows; its id.
  qint64 contratto(const Caso& k, qint64 idDip = 1) {
    const qint64 id = ++contratti;
    esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, inizio, fine, dataFineEFF, compLordo, "
           "totQualifiche) values (?, ?, 1, 1, '2026-01-01', '2026-12-31', '2026-12-31', ?, ?)",
           {id, idDip, k.netto ? 0 : 1, k.righe.size()});
    for (const Riga& r : k.righe) {
      esegui("insert into qualContr (idContratto, idQualifica, idDisciplina, idSede, idCcosti, compenso, "
             "idUMcompenso, percentuale) values (?, 1, 2, 1, 1, ?, 1, ?)",
             {id, cent(r.unitario).valoreSQL(), r.percentuale});
      if (*r.web)
        esegui("insert into compensiWEB (idQualContr, anno, mese, importo, rimborso) values (?, 2026, 11, ?, ?)",
               {c.db.ultimoID("qualContr"), importoDigitato(QString::fromUtf8(r.web))->valoreSQL(),
                importoOZero(QString::fromUtf8(r.rimborsoWeb)).valoreSQL()});
    }
    return id;
  }
  FiltriRicevute filtri(bool netto) {
    FiltriRicevute f;
    f.anno = 2026;
    f.mese = 11;
    f.idCentro = 1;
    f.siglaCentro = QStringLiteral("NORD");
    f.netto = netto;
    f.idTipoContratto = 1;
    f.tipoContratto = QStringLiteral("Sportivo");
    f.dataPag = QStringLiteral("10/12/2026");
    return f;
  }
  // A column of the receipt or of its lines, in ten-thousandths.
  QList<qint64> valori(const QString& sql, qint64 id) {
    QSqlQuery q(c.db.connessione());
    q.prepare(sql);
    q.addBindValue(id);
    EXPECT_TRUE(q.exec()) << sql.toStdString();
    QList<qint64> v;
    while (q.next())
      for (int i = 0; i < q.record().count(); ++i) v << q.value(i).toLongLong();
    return v;
  }
  // The receipt read back: every amount whole cents, the lines adding up to
  // its gross, each line's net its gross less its withholding (one line or
  // many, from either writer), so their nets add up to the receipt's net
  // less refunds and deductions; the lines of the receipts screen carry its
  // refunds, the card's none.
  void verificaRicevuta(qint64 id, const char* nome) {
    SCOPED_TRACE(nome);
    const QList<qint64> r = valori(
        "select totCompenso, netto, rimborso, extra, imponibile, imponibile2, irpef, irpef2, addreg, addreg2, addcom, "
        "addcom2, TrattFP, TrattGA, TrattVarie from ricevute where id = ?",
        id);
    ASSERT_EQ(r.size(), 15);
    for (qint64 v : r) EXPECT_EQ(v % 100, 0) << "a receipt's amount below the cent: " << v;
    const qint64 lordo = r[0], netto = r[1], rimborso = r[2];
    const qint64 ritenute = r[6] + r[7] + r[8] + r[9] + r[10] + r[11], trattenute = r[12] + r[13] + r[14];
    EXPECT_EQ(netto, lordo - ritenute - trattenute + rimborso);
    const QList<qint64> l = valori(
        "select totCompenso, totNETTO, irpef, addREG, addCOM, rimborso from qualRic where idRicevuta = ? and deleted "
        "= 0 order by id",
        id);
    ASSERT_FALSE(l.isEmpty());
    qint64 lordi = 0, netti = 0, rimborsi = 0, ritenuteRighe = 0;
    for (qsizetype i = 0; i < l.size(); i += 6) {
      for (qsizetype j = i; j < i + 6; ++j) EXPECT_EQ(l[j] % 100, 0) << "a line's amount below the cent: " << l[j];
      EXPECT_EQ(l[i + 1], l[i] - l[i + 2] - l[i + 3] - l[i + 4]) << "a line's net, line " << i / 6;
      lordi += l[i];
      netti += l[i + 1];
      ritenuteRighe += l[i + 2] + l[i + 3] + l[i + 4];
      rimborsi += l[i + 5];
    }
    EXPECT_EQ(lordi, lordo) << "the lines add up to the gross";
    EXPECT_EQ(ritenuteRighe, ritenute);
    EXPECT_EQ(netti, netto - rimborso + trattenute) << "the lines' nets add up to the net";
    const bool dallaScheda = righe(QStringLiteral("select frmSource from ricevute where id = %1").arg(id)) == "C";
    EXPECT_EQ(rimborsi, dallaScheda ? 0 : rimborso);
    pagine << id;
  }
  // Every receipt's page drafted and printed, one file each, and each page
  // read back: its competenze add up to its total, the receipt's gross;
  // each line shows its unit amount as stored, and its quantity wherever
  // that unit times it gives the line's amount, so every base × quantity
  // shown gives the competenza beside it.
  void verificaPagine() {
    QList<qint64> ids;
    for (qint64 id : pagine) {
      ASSERT_EQ(creaBozzaLUL(c.contesto(), id, "C", 0, 0), EsitoBozzaLUL::creata) << id;
      ids << c.db.ultimoID("LibroUnico");
    }
    ASSERT_TRUE(azzeraLULDaStampare(c.db));
    ASSERT_TRUE(marcaLULDaStampare(c.db, ids));
    c.interazione.voci.clear();
    ASSERT_EQ(stampaCedoliniPDF(c.contesto(), true, false), ids.size());
    EXPECT_TRUE(c.interazione.voci.isEmpty()) << c.interazione.voci.value(0).testo.toStdString();
    for (qsizetype i = 0; i < ids.size(); ++i) {
      const QString pdf = righe(QStringLiteral("select nomeFile from LibroUnico where id = %1").arg(ids[i]));
      const test::CedolinoLetto pagina = test::leggiCedolino(pdf);
      const Money lordo = Money::daDecimillesimi(valori("select totCompenso from ricevute where id = ?", pagine[i])[0]);
      SCOPED_TRACE(formatEuro(lordo).toStdString());
      EXPECT_EQ(pagina.totale, lordo);
      EXPECT_EQ(pagina.competenze(), lordo);
      EXPECT_FALSE(pagina.note.contains("Competenze adeguate")) << "stored lines add up without help";
      const QList<qint64> linee = valori(
          "select compUnitario, cast(round(qtaPrestazioni * 10000) as integer), totCompenso from qualRic where "
          "idRicevuta = ? order by id",
          pagine[i]);
      ASSERT_EQ(pagina.voci.size() * 3, linee.size());
      for (qsizetype j = 0; j < pagina.voci.size(); ++j) {
        const test::VoceLetta& v = pagina.voci[j];
        const Money unitario = Money::daDecimillesimi(linee[3 * j]), quantita = Money::daDecimillesimi(linee[3 * j + 1]);
        const bool tiene = prodotto(unitario, quantita) == Money::daDecimillesimi(linee[3 * j + 2]);
        EXPECT_EQ(v.base, unitario) << j;
        EXPECT_EQ(v.quantita, tiene ? std::optional(quantita) : std::nullopt) << j;
        if (v.base && v.quantita) {
          EXPECT_EQ(prodotto(*v.base, *v.quantita), v.competenza)
              << formatEuro(*v.base).toStdString() << " x " << v.quantita->decimillesimi();
        }
      }
    }
  }
  // The receipts screen's run of the month in each mode, the units of the
  // cases typed on their rows (`contratti[k]` is `casi[k]`'s contract).
  // `dopo` looks at each listing once its receipts are stored.
  void dallaFinestra(const QList<Caso>& casi, const QList<qint64>& contratti,
                     const std::function<void(bool netto, const ElencoRicevute&)>& dopo = {}) {
    for (const bool netto : {true, false}) {
      ElencoRicevute e(c.contesto());
      // The attendance and amounts recorded: used for the gross listing.
      c.interazione.risposte = {!netto};
      ASSERT_TRUE(e.visualizza(filtri(netto)));
      for (int i = 0; i < e.righe().size(); ++i) {
        const RigaSchermoRicevute& s = e.righe()[i];
        const qsizetype k = contratti.indexOf(s.riga.idContratto);
        if (k < 0) continue;
        const qsizetype riga = i - e.gruppi()[s.riga.gruppo].primaRiga;
        if (const char* unita = casi[k].righe[riga].unita; *unita) {
          ASSERT_TRUE(e.impostaQuantita(i, QString::fromUtf8(unita))) << casi[k].nome;
        }
      }
      c.interazione.risposte = {true};
      const EsitoMemorizzazione esito = e.memorizza(filtri(netto).dataPag, QString());
      EXPECT_TRUE(esito.nonMemorizzate.isEmpty()) << esito.nonMemorizzate.join('|').toStdString();
      if (dopo) dopo(netto, e);
    }
  }
  // The live receipt of a contract.
  qint64 ricevutaDi(qint64 contratto) {
    return righe(QStringLiteral("select id from ricevute where deleted = 0 and idContratto = %1").arg(contratto))
        .toLongLong();
  }
  // The case's receipt on the card of collaborator `idDip`: its units and
  // takings typed, then its gross and refund, and computed.
  void compila(RicevutaCollaboratore& r, const Caso& k, qint64 contratto, qint64 idDip) {
    r.idDip = idDip;
    r.nome = righe(QStringLiteral("select nome from dipendenti where id = %1").arg(idDip));
    r.cognome = righe(QStringLiteral("select cognome from dipendenti where id = %1").arg(idDip));
    test::scegliNovembre(r, contratto);
    ASSERT_EQ(r.righe.size(), k.righe.size());
    for (qsizetype i = 0; i < k.righe.size(); ++i) {
      r.righe[i].quantita = unita(k.righe[i]);
      r.righe[i].incasso = importoOZero(QString::fromUtf8(k.righe[i].incasso));
    }
    r.rigaModificata();
    if (*k.lordo) r.lordoDigitato(QString::fromUtf8(k.lordo));
    if (*k.rimborso) {
      r.campi.rimborso = QString::fromUtf8(k.rimborso);
      r.importoDelPannelloDigitato(false);
    }
    if (*k.trattenute) {
      r.campi.trattVarie = QString::fromUtf8(k.trattenute);
      r.importoDelPannelloDigitato(false);
    }
    c.interazione.risposte = {};
    EXPECT_TRUE(r.calcola());
  }
  // The case's receipt from the card, stored; its id.
  qint64 dallaScheda(const Caso& k, qint64 contratto, qint64 idDip = 1) {
    RicevutaCollaboratore r(c.contesto());
    compila(r, k, contratto, idDip);
    if (r.righe.size() != k.righe.size()) return 0;
    c.interazione.risposte = {true, false};  // the withholding confirmed; no print
    const EsitoAzione<RicevutaSalvata> salvata = r.memorizza();
    EXPECT_TRUE(salvata) << salvata.rifiuto().motivo.toStdString();
    return salvata ? (*salvata).id : 0;
  }
  // The receipt opened on the card, what `cambia` does to it, computed and
  // stored in its place, as the secretary confirms; the new receipt's id.
  qint64 riapri(qint64 id, const std::function<void(RicevutaCollaboratore&)>& cambia = {}) {
    RicevutaCollaboratore r(c.contesto());
    r.idDip = valori("select idDip from ricevute where id = ?", id).value(0);
    EXPECT_TRUE(r.carica(id));
    if (cambia) cambia(r);
    c.interazione.risposte = {};
    EXPECT_TRUE(r.calcola());
    c.interazione.risposte = {true, true, false};  // the withholding, the modification; no print
    const EsitoAzione<RicevutaSalvata> salvata = r.memorizza();
    EXPECT_TRUE(salvata) << salvata.rifiuto().motivo.toStdString();
    return salvata ? (*salvata).id : 0;
  }
  // What a receipt stored pays: its amounts and then its lines' (their
  // share of the receipt apart: the card writes none on a single line), as
  // text.
  // `colonne`: the lines' columns compared.
  QString memorizzata(qint64 id, const QString& colonne = "qtaPrestazioni, compUnitario, totCompenso, totNETTO, irpef, "
                                                        "addREG, addCOM") {
    QStringList testo;
    for (const QString& sql :
         {QStringLiteral("select totCompenso, netto, rimborso, extra, imponibile, imponibile2, irpef, irpef2, addreg, "
                         "addreg2, addcom, addcom2, TrattFP, TrattGA, TrattVarie, numRic from ricevute where id = ?"),
          "select " + colonne + " from qualRic where idRicevuta = ? and deleted = 0 order by id"}) {
      QSqlQuery q(c.db.connessione());
      q.prepare(sql);
      q.addBindValue(id);
      EXPECT_TRUE(q.exec());
      while (q.next())
        for (int i = 0; i < q.record().count(); ++i) testo << q.value(i).toString();
      testo << "/";
    }
    return testo.join(' ');
  }
  static double unita(const Riga& r) {
    const Money letta = valoreDigitato(GenereNumero::quantita, QString::fromUtf8(r.unita)).value_or(Money());
    return double(letta.decimillesimi()) / Money::scala;
  }
  qint64 contratti = 0;
  QList<qint64> pagine;  // the receipts whose pages are checked
};

}  // namespace

// The receipts screen: net contracts with their units typed, gross ones
// with units typed or the month's web amounts and refunds, decimals below
// the cent included, all stored in one run per listing.
TEST(QuadraturaRicevute, DallaFinestraDelleRicevute) {
  const QList<Caso> casi = {
      {"160 hours at 15,50, net", true, {{1550, "160"}}},
      {"160 hours at 14,00, net", true, {{1400, "160"}}},
      {"1.000 units at 7,35, net", true, {{735, "1000"}}},
      {"101 persons at 0,95, net", true, {{95, "101"}}},
      {"110 hours at 15,50 and 3 at 28,34, net", true, {{1550, "110"}, {2834, "3"}}},
      {"120 at 12,00 and 200 at 9,99, net", true, {{1200, "120"}, {999, "200"}}},
      {"one lesson at 45,00, net", true, {{4500, "1"}}},
      {"10 hours at 31,17, net", true, {{3117, "10"}}},
      {"web amounts below the cent, gross", false, {{2500, "", "12,345", "3,3333"}, {0, "", "10,0051", "0,0049"}}},
      {"1.000 units at 1,37 and a web amount, gross", false, {{137, "1000"}, {2000, "", "99,9999"}}},
      {"200 hours at 8,88, gross", false, {{888, "200"}}},
  };
  Quadratura f;
  QList<qint64> contratti;
  for (const Caso& k : casi) contratti << f.contratto(k);
  f.dallaFinestra(casi, contratti, [&](bool netto, const ElencoRicevute& e) {
    // Listed again, the 160 hours at 14,00 show their unit as worked out,
    // 25,5942 × 160 being the line's 4.095,07, and so their hours.
    if (!netto) return;
    const auto ore = std::find_if(e.righe().cbegin(), e.righe().cend(), [&](const RigaSchermoRicevute& s) {
      return s.riga.idContratto == contratti[1];
    });
    ASSERT_NE(ore, e.righe().cend());
    EXPECT_EQ(ore->riga.compenso, Money::daDecimillesimi(255942));
    EXPECT_EQ(ore->riga.parziale, cent(409507));
    EXPECT_TRUE(ore->quantitaMostrata());
  });
  for (qsizetype k = 0; k < casi.size(); ++k) {
    const QString id = f.righe(
        QStringLiteral("select id from ricevute where deleted = 0 and idContratto = %1").arg(contratti[k]));
    ASSERT_FALSE(id.isEmpty()) << casi[k].nome;
    f.verificaRicevuta(id.toLongLong(), casi[k].nome);
  }
  // The case: 160 hours of 15,50 for a net of 2.480,00.
  EXPECT_EQ(f.righe(QStringLiteral("select netto from ricevute where idContratto = %1").arg(contratti[0])),
            QString::number(Money::daEuro(2480).decimillesimi()));
  f.verificaPagine();
}

// The collaborator card: agreed nets spread over lines of many units,
// shares of the takings with odd cents, a gross and a refund typed below
// the cent.
TEST(QuadraturaRicevute, DallaSchedaDelCollaboratore) {
  const QList<Caso> casi = {
      {"1.705,00 net on 110 units at 15,50", true, {{1550, "110"}}},
      {"160 hours at 15,50, net", true, {{1550, "160"}}},
      {"1.000 units at 0,75 and 3 at 28,34, net", true, {{75, "1000"}, {2834, "3"}}},
      {"20 hours and 15 % of 33,30, net", true, {{1550, "20", "", "", 15, "33,30"}}},
      {"two rows with 15 % of 33,30 and of 20,10, gross", false,
       {{700, "10", "", "", 15, "33,30"}, {700, "10", "", "", 15, "20,10"}}},
      {"a gross typed below the cent and a refund", false, {{1500, "1"}}, "12,345", "10,005"},
      {"1.000 units at 1,01 and 999 at 0,01, gross", false, {{101, "1000"}, {1, "999"}}},
  };
  Quadratura f;
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    const qint64 id = f.dallaScheda(k, f.contratto(k));
    ASSERT_GT(id, 0);
    f.verificaRicevuta(id, k.nome);
  }
  // The cases: 1.705,00 net on 110 units; the two shares of the
  // takings.
  EXPECT_EQ(f.righe("select netto from ricevute where idContratto = 1"),
            QString::number(Money::daEuro(1705).decimillesimi()));
  EXPECT_EQ(f.righe("select totCompenso from ricevute where idContratto = 5"),
            QString::number(cent(14801).decimillesimi()));
  f.verificaPagine();
}

namespace {

// A receipt to open again on the card: stored from the receipts screen or
// from the card, by collaborator `idDip` (1 far above the exemption, 2
// below it), then the units of its line `riga` changed to `nuove`.
struct Riapertura {
  Caso caso;
  bool dallaScheda;
  const char* nuove;
  qint64 idDip = 1;
  int riga = 0;
};

// What the receipt pays of its lines' units: its gross, or for an agreed
// net the net it was agreed (the refund apart).
Money pagato(Quadratura& f, qint64 id, bool netto) {
  const QList<qint64> v = f.valori("select totCompenso, netto - rimborso from ricevute where id = ?", id);
  return Money::daDecimillesimi(v.value(netto ? 1 : 0));
}

// Opened, stored unchanged twice: the same to the cent; then one line's
// units changed: what it pays moves by those units at its unit amount
// agreed, and nothing else; the card reads back the unit amounts agreed;
// stored unchanged again, the same. `colonne`: what of the lines is to come
// back unchanged (all of it, unless an earlier release stored lines that
// do not add up: then they come back adding up).
qint64 riapriEModifica(Quadratura& f, const Riapertura& k, qint64 id, const QString& colonne = {}) {
  SCOPED_TRACE(k.caso.nome);
  const auto memorizzata = [&](qint64 r) { return colonne.isEmpty() ? f.memorizzata(r) : f.memorizzata(r, colonne); };
  const QString prima = memorizzata(id);
  qint64 uguale = id;
  for (int volta = 1; volta <= 2; ++volta) {
    uguale = f.riapri(uguale);
    if (uguale == 0) return 0;
    f.verificaRicevuta(uguale, k.caso.nome);
    EXPECT_EQ(memorizzata(uguale), prima) << "stored again unchanged, time " << volta;
  }
  const Riga& cambiare = k.caso.righe[k.riga];
  const Money unitario = Money::daCentesimi(cambiare.unitario);
  const double nuove = Quadratura::unita({cambiare.unitario, k.nuove});
  const Money atteso = pagato(f, id, k.caso.netto) + prodottoAlCentesimo(unitario, nuove) -
                       prodottoAlCentesimo(unitario, Quadratura::unita(cambiare));
  const qint64 cambiata = f.riapri(uguale, [nuove, &k](RicevutaCollaboratore& r) {
    r.righe[k.riga].quantita = nuove;
    r.rigaModificata();
  });
  if (cambiata == 0) return 0;
  f.verificaRicevuta(cambiata, k.caso.nome);
  EXPECT_EQ(pagato(f, cambiata, k.caso.netto), atteso) << formatEuro(atteso).toStdString();
  const QString dopo = f.memorizzata(cambiata);
  const qint64 ancora = f.riapri(cambiata, [&k](RicevutaCollaboratore& r) {
    ASSERT_EQ(r.righe.size(), k.caso.righe.size());
    for (qsizetype i = 0; i < r.righe.size(); ++i)
      EXPECT_EQ(r.righe[i].compenso, Money::daCentesimi(k.caso.righe[i].unitario)) << "the unit agreed, line " << i;
  });
  EXPECT_EQ(f.memorizzata(ancora), dopo) << "stored again unchanged after the change";
  return ancora;
}

}  // namespace

// Receipts of this release opened again on the card, net and gross, with
// and without withholding, from the receipts screen and from the card: the
// net agreed stays the net, and is not grossed up again, nor, where nothing
// is withheld, made smaller by its deductions once more.
TEST(QuadraturaRicevute, RiapertaSullaSchedaPagaQuelloCheHaPagato) {
  const QList<Riapertura> casi = {
      {{"160 hours at 15,50, net, from the screen", true, {{1550, "160"}}}, false, "150"},
      {{"110 hours at 15,50 and 3 at 28,34, net, from the screen", true, {{1550, "110"}, {2834, "3"}}}, false, "100"},
      {{"30 hours at 12,00, net, no withholding, from the screen", true, {{1200, "30"}}}, false, "25", 2},
      {{"200 hours at 8,88, gross, from the screen", false, {{888, "200"}}}, false, "150"},
      {{"160 hours at 15,50, net, from the card", true, {{1550, "160"}}}, true, "150"},
      {{"10 hours at 14,00, net, from the card", true, {{1400, "10"}}}, true, "12"},
      {{"1.000 units at 0,75 and 3 at 28,34, net, from the card", true, {{75, "1000"}, {2834, "3"}}}, true, "900"},
      {{"20 hours at 15,50 and a refund, net, from the card", true, {{1550, "20"}}, "", "10,00"}, true, "18"},
      {{"20 hours at 15,50, net, no withholding, from the card", true, {{1550, "20"}}}, true, "18", 2},
      {{"20 hours at 15,50 and 10,00 of deductions, net, from the card", true, {{1550, "20"}}, "", "", "10,00"},
       true, "18"},
      {{"20 hours at 15,50 and 10,00 of deductions, net, no withholding, from the card", true, {{1550, "20"}}, "", "",
        "10,00"},
       true, "18", 2},
      {{"two rows with 15 % of 33,30 and of 20,10, gross, from the card", false,
        {{700, "10", "", "", 15, "33,30"}, {700, "10", "", "", 15, "20,10"}}},
       true, "12"},
      // A row of no units keeps the unit agreed, which pays the hours given
      // to it later: 10 h at 15,50 and 2 h at 20,00 are 195,00.
      {{"10 hours at 15,50 and none at 20,00, net, from the screen", true, {{1550, "10"}, {2000, "0"}}},
       false, "2", 1, 1},
      {{"10 hours at 15,50 and none at 20,00, net, from the card", true, {{1550, "10"}, {2000, "0"}}},
       true, "2", 1, 1},
      {{"10 hours at 15,50 and none at 20,00, gross, from the card", false, {{1550, "10"}, {2000, "0"}}},
       true, "2", 1, 1},
      {{"10 hours at 15,50 and none at 20,00, net, no withholding, from the card", true, {{1550, "10"}, {2000, "0"}}},
       true, "2", 2, 1},
      {{"10 hours at 15,50, none at 20,00 and a refund, net, from the card", true, {{1550, "10"}, {2000, "0"}}, "",
        "10,00"},
       true, "2", 1, 1},
      // A row paid by a share of the takings alone, at an hourly rate and
      // without one: no unit of it pays its gross besides the share.
      {{"no hours at 15,50 and 15 % of 333,00, net, from the card", true, {{1550, "0", "", "", 15, "333,00"}}},
       true, "2"},
      {{"15 % of 333,00 alone, net, from the card", true, {{0, "0", "", "", 15, "333,00"}}}, true, "2"},
      {{"15 % of 333,00 alone, gross, from the card", false, {{0, "0", "", "", 15, "333,00"}}}, true, "2"},
      {{"15 % of 333,00 alone and 10,00 of deductions, net, from the card", true, {{0, "0", "", "", 15, "333,00"}},
        "", "", "10,00"},
       true, "2"},
  };
  Quadratura f;
  f.esegui("insert into dipendenti (id, nome, cognome, codFiscale, IDregione, IDcomune, addREG, addCOM, PagamPref) "
           "values (2, 'Luca', 'Bianchi', 'BNCLCU80A01F205X', 10, 3986, '1,5', '0,8', 'C')");
  QList<Caso> dallaFinestra;
  QList<qint64> contratti, contrattiFinestra;
  for (const Riapertura& k : casi) {
    contratti << f.contratto(k.caso, k.idDip);
    if (!k.dallaScheda) {
      dallaFinestra << k.caso;
      contrattiFinestra << contratti.last();
    }
  }
  f.dallaFinestra(dallaFinestra, contrattiFinestra);
  f.pagine.clear();
  QList<qint64> prime, finali;
  for (qsizetype i = 0; i < casi.size(); ++i) {
    const Riapertura& k = casi[i];
    const qint64 id = k.dallaScheda ? f.dallaScheda(k.caso, contratti[i], k.idDip) : f.ricevutaDi(contratti[i]);
    ASSERT_GT(id, 0) << k.caso.nome;
    prime << id;
    finali << riapriEModifica(f, k, id);
  }
  // 150 hours at 15,50 net are 2.325,00; 10 h at 15,50 and 2 h at 20,00
  // are 195,00, from the screen and from the card, net and gross.
  EXPECT_EQ(pagato(f, f.ricevutaDi(contratti[0]), true), Money::daEuro(2325));
  for (const qsizetype k : {12, 13, 14, 15, 16}) {
    EXPECT_EQ(pagato(f, finali[k], casi[k].caso.netto), Money::daEuro(195)) << casi[k].caso.nome;
  }
  // The net of 49,95, 15 % of 333,00, is a gross of 91,31 (the smallest
  // that leaves it) on a line of no units, its unit agreed, as stored the
  // first time.
  EXPECT_EQ(f.righe(QStringLiteral("select cast(round(qtaPrestazioni * 10000) as integer) || ' x ' || compUnitario || ' = ' || totCompenso from "
                                   "qualRic where idRicevuta = %1")
                        .arg(prime[17])),
            "0 x 155000 = 913100");
  // The receipts as they end, on their Libro Unico pages.
  f.pagine = finali;
  f.verificaPagine();
}

// Receipts of earlier releases opened on the card: lines whose gross is
// unit × units to the ten-thousandth, not adding up to the receipt, with no
// net of their own; lines of a takeover, one of them negative (6 × 10,00
// and −1 × 20,00 under 40,00), which keep their signs. What the receipt
// pays comes back to the cent, and a change moves what it is worth.
TEST(QuadraturaRicevute, UnaRicevutaDiUnaVersionePrecedenteRiaperta) {
  const QList<Riapertura> precedenti = {
      {{"160 hours at 15,50, net, lines of an earlier release", true, {{1550, "160"}}}, true, "150"},
      {{"110 hours at 15,50 and 3 at 28,34, net, lines of an earlier release", true, {{1550, "110"}, {2834, "3"}}},
       true, "100"},
  };
  const QList<Riapertura> prese = {
      {{"6 x 10,00 and -1 x 20,00, gross", false, {{1000, "6"}, {2000, "-1"}}}, true, "5"},
      {{"6 x 10,00 and -1 x 20,00, net", true, {{1000, "6"}, {2000, "-1"}}}, true, "5"},
  };
  Quadratura f;
  for (const Riapertura& k : precedenti) {
    const qint64 id = f.dallaScheda(k.caso, f.contratto(k.caso));
    ASSERT_GT(id, 0) << k.caso.nome;
    // Each line's gross as unit × units to the ten-thousandth, no net.
    f.esegui("update qualRic set totCompenso = cast(compUnitario * qtaPrestazioni as integer), totNETTO = 0 where "
             "idRicevuta = ?",
             {id});
    // What the receipt pays comes back, on lines that add up.
    riapriEModifica(f, k, id, "idQualContr, qtaPrestazioni");
  }
  QList<qint64> contratti;
  for (const Riapertura& k : prese) {
    SCOPED_TRACE(k.caso.nome);
    // Stored as 4 × 10,00 under 40,00, then its lines as the takeover
    // brought them: 6 units and −1, their grosses of the same ratio.
    Caso quattro = k.caso;
    quattro.righe = {{1000, "4"}, {2000, "0"}};
    contratti << f.contratto(k.caso);
    const qint64 id = f.dallaScheda(quattro, contratti.last());
    ASSERT_GT(id, 0);
    const Money lordo = Money::daDecimillesimi(f.valori("select totCompenso from ricevute where id = ?", id)[0]);
    const Money sessanta = alCentesimo(lordo.moltiplicato(3, 2, metaSu));
    const QList<qint64> linee = f.valori("select id from qualRic where idRicevuta = ? order by id", id);
    f.esegui("update qualRic set qtaPrestazioni = 6, totCompenso = ? where id = ?", {sessanta.valoreSQL(), linee[0]});
    f.esegui("update qualRic set qtaPrestazioni = -1, totCompenso = ? where id = ?",
             {(lordo - sessanta).valoreSQL(), linee[1]});
    // Its lines' grosses come back as they were.
    riapriEModifica(f, k, id, "qtaPrestazioni, totCompenso");
  }
  EXPECT_EQ(f.memorizzata(f.ricevutaDi(contratti[0]), "qtaPrestazioni, totCompenso").section(" / ", 1),
            "5 500000 -1 -200000 /")
      << "the gross receipt changed to 5 units: 50,00 and -20,00";
}

// Lines of a takeover that add up to nought, 6 × 10,00 and −3 × 20,00 under
// 0,00, nothing withheld, gross and net: opened on the card and stored
// unchanged, twice, each line keeps its units, unit amount and total.
TEST(QuadraturaRicevute, RigheCheSommanoZeroRiaperteRestanoUguali) {
  Quadratura f;
  for (const bool netto : {false, true}) {
    SCOPED_TRACE(netto ? "net" : "gross");
    const Caso k{"4 x 10,00 and 0 x 20,00", netto, {{1000, "4"}, {2000, "0"}}};
    qint64 id = f.dallaScheda(k, f.contratto(k));
    ASSERT_GT(id, 0);
    f.esegui("update ricevute set totCompenso = 0, netto = 0, imponibile = 0, imponibile2 = 0, irpef = 0, irpef2 = 0, "
             "addreg = 0, addreg2 = 0, addcom = 0, addcom2 = 0 where id = ?",
             {id});
    const QList<qint64> linee = f.valori("select id from qualRic where idRicevuta = ? order by id", id);
    ASSERT_EQ(linee.size(), 2);
    for (const auto& [linea, unita, unitario] : {std::tuple{linee[0], 6, cent(1000)}, {linee[1], -3, cent(2000)}}) {
      const Money totale = Money::daDecimillesimi(unitario.decimillesimi() * unita);
      f.esegui("update qualRic set qtaPrestazioni = ?, compUnitario = ?, totCompenso = ?, totNETTO = ?, irpef = 0, "
               "addREG = 0, addCOM = 0 where id = ?",
               {unita, unitario.valoreSQL(), totale.valoreSQL(), totale.valoreSQL(), linea});
    }
    const QString colonne = "qtaPrestazioni, compUnitario, totCompenso";
    const QString prima = f.memorizzata(id, colonne);
    EXPECT_TRUE(prima.endsWith("/ 6 100000 600000 -3 200000 -600000 /")) << prima.toStdString();
    for (int volta = 1; volta <= 2; ++volta) {
      id = f.riapri(id);
      ASSERT_GT(id, 0);
      EXPECT_EQ(f.memorizzata(id, colonne), prima) << "stored again unchanged, time " << volta;
    }
  }
}

// "Ricalcola" right after a receipt is opened on the card, its taxable
// parts typed as 0,00 and 100,00: the withholding is worked out on the
// receipt's own gross, not on the net agreed shown in its place, at the
// IRPEF rate it was stored with; a surcharge of a personal rate (1,5 % and
// 0,8 %) at that rate on the typed parts, as on a receipt just computed,
// which gives the same amounts; a surcharge of the band tables and its
// bands kept as stored. Stored, the receipt reads back so, its lines as
// they were; a new "Calcola NETTO" still starts from the net agreed. A new
// receipt of an agreed net has no gross yet: "Ricalcola" says to compute
// it first.
TEST(QuadraturaRicevute, RicalcolaSubitoDopoLaRiapertura) {
  const QList<Riapertura> casi = {
      {{"160 hours at 15,50, net, from the screen", true, {{1550, "160"}}}, false, ""},
      {{"110 hours at 15,50 and 3 at 28,34, net, from the card", true, {{1550, "110"}, {2834, "3"}}}, true, ""},
      {{"20 hours at 15,50 and a refund, net, from the card", true, {{1550, "20"}}, "", "10,00"}, true, ""},
      {{"200 hours at 8,88, gross, from the card", false, {{888, "200"}}}, true, ""},
      {{"20 hours at 15,50, gross, from the card", false, {{1550, "20"}}}, true, ""},
      {{"20 hours at 15,50, gross, regional bands, from the card", false, {{1550, "20"}}}, true, "", 3},
  };
  Quadratura f;
  // Collaborator 3: the regional surcharge of the bands of his region, a
  // personal municipal rate.
  f.esegui("insert into dipendenti (id, nome, cognome, codFiscale, IDregione, IDcomune, addCOM, PagamPref) values (3, "
           "'Carla', 'Verdi', 'VRDCRL80A41F205X', 3, 3986, '0,8', 'C')");
  f.esegui("insert into compensiExtra (idDip, anno, compenso, lastUPD) values (3, 2026, ?, '2026-01-10')",
           {Money::daEuro(40000).valoreSQL()});
  f.esegui("insert into addREG (anno, idREG, minimo, massimo, aliquota) values (2026, 3, 0, ?, 1.23)",
           {Money::daEuro(100000).valoreSQL()});
  QList<Caso> dallaFinestra;
  QList<qint64> contratti, contrattiFinestra;
  for (const Riapertura& k : casi) {
    contratti << f.contratto(k.caso, k.idDip);
    if (!k.dallaScheda) {
      dallaFinestra << k.caso;
      contrattiFinestra << contratti.last();
    }
  }
  f.dallaFinestra(dallaFinestra, contrattiFinestra);
  const QString importi = "select totCompenso, imponibile, imponibile2, irpef, irpef2, addreg, addreg2, addcom, addcom2, "
                          "netto, rimborso, TrattFP + TrattGA + TrattVarie, cast(round(aliqIRPEF * 100) as integer) "
                          "from ricevute where id = ?";
  QStringList testiBande;
  for (const char* fascia : {"", "2"})
    for (const char* testo : {"list_add", "quote_add", "imp_add"})
      for (const char* tipo : {"reg", "com"})
        testiBande << QStringLiteral("coalesce(%1%2%3, '')").arg(testo, tipo, fascia);
  const QString bande = "select " + testiBande.join(" || '|' || ") + " from ricevute where id = %1";
  const QString linee = "qtaPrestazioni, compUnitario, totCompenso";
  // Its taxable parts typed, "Ricalcola".
  const auto ricalcola = [&f](RicevutaCollaboratore& r) {
    r.campi.imponibile = "0,00";
    r.campi.imponibile2 = "100,00";
    r.importoDelPannelloDigitato(true);
    ASSERT_TRUE(r.ricalcola()) << f.c.interazione.voci.value(f.c.interazione.voci.size() - 1).testo.toStdString();
  };
  // Opened, then as above.
  const auto ricalcolata = [&f, &ricalcola](RicevutaCollaboratore& r, qint64 id) {
    r.idDip = f.valori("select idDip from ricevute where id = ?", id).value(0);
    ASSERT_TRUE(r.carica(id));
    ricalcola(r);
  };
  const auto ritenute = [](const CampiRicevuta& c) {
    return QStringList{c.irpef, c.irpef2, c.addreg, c.addreg2, c.addcom, c.addcom2, c.netto}.join(' ');
  };
  for (qsizetype i = 0; i < casi.size(); ++i) {
    const Riapertura& k = casi[i];
    SCOPED_TRACE(k.caso.nome);
    const qint64 id = k.dallaScheda ? f.dallaScheda(k.caso, contratti[i], k.idDip) : f.ricevutaDi(contratti[i]);
    ASSERT_GT(id, 0);
    const QList<qint64> prima = f.valori(importi, id);
    ASSERT_EQ(prima.size(), 13);
    ASSERT_NE(prima[6] + prima[8], 0) << "the case has surcharges to recompute or keep";
    const QString bandePrima = f.righe(bande.arg(id)), righePrima = f.memorizzata(id, linee).section(" / ", 1);
    ASSERT_NE(bandePrima.count('%'), 0) << bandePrima.toStdString();
    if (k.caso.netto) {
      // Computed again after "Ricalcola", the net agreed is what it pays.
      RicevutaCollaboratore ancora(f.c.contesto());
      ASSERT_NO_FATAL_FAILURE(ricalcolata(ancora, id));
      f.c.interazione.risposte = {};
      ASSERT_TRUE(ancora.calcola());
      EXPECT_EQ(ancora.campi.lordo, formatEuro(Money::daDecimillesimi(prima[0])));
      EXPECT_EQ(ancora.campi.netto, formatEuro(Money::daDecimillesimi(prima[9])));
    }
    RicevutaCollaboratore r(f.c.contesto());
    ASSERT_NO_FATAL_FAILURE(ricalcolata(r, id));
    if (k.dallaScheda) {
      // The same receipt new, computed, its parts typed.
      RicevutaCollaboratore nuova(f.c.contesto());
      ASSERT_NO_FATAL_FAILURE(f.compila(nuova, k.caso, contratti[i], k.idDip));
      ASSERT_NO_FATAL_FAILURE(ricalcola(nuova));
      EXPECT_EQ(ritenute(r.campi), ritenute(nuova.campi)) << "opened again as new";
    }
    f.c.interazione.risposte = {true, true, false};  // the withholding, the modification; no print
    const EsitoAzione<RicevutaSalvata> salvata = r.memorizza();
    ASSERT_TRUE(salvata) << salvata.rifiuto().motivo.toStdString();
    const qint64 nuova = (*salvata).id;
    const qint64 irpef2 = 100 * prima[12];  // 100,00 at the receipt's rate
    // 1,5 % and 0,8 % of 0,00 and of 100,00; the bands as stored.
    const bool bandeRegionali = k.idDip == 3;
    const qint64 addreg = bandeRegionali ? prima[5] : 0, addreg2 = bandeRegionali ? prima[6] : 15000;
    const qint64 addizionali = addreg + addreg2 + 8000;
    const QList<qint64> attesi = {prima[0], 0, Money::daEuro(100).decimillesimi(), 0, irpef2,
                                  addreg, addreg2, 0, 8000,
                                  prima[0] - irpef2 - addizionali - prima[11] + prima[10],
                                  prima[10], prima[11], prima[12]};
    EXPECT_EQ(f.valori(importi, nuova), attesi);
    EXPECT_EQ(f.righe(bande.arg(nuova)), bandePrima) << "the bands as stored";
    EXPECT_EQ(f.memorizzata(nuova, linee).section(" / ", 1), righePrima) << "the lines as stored";
    f.verificaRicevuta(nuova, k.caso.nome);
  }
  // 20 hours at 15,50: 310,00 less 23,00, 1,50 and 0,80.
  EXPECT_EQ(f.valori("select netto from ricevute where deleted = 0 and idContratto = ?", contratti[4]),
            QList<qint64>{cent(28470).decimillesimi()});
  RicevutaCollaboratore nuova(f.c.contesto());
  nuova.idDip = 1;
  test::scegliNovembre(nuova, contratti[0]);
  nuova.righe[0].quantita = 10;
  nuova.rigaModificata();
  nuova.campi.imponibile2 = "100,00";
  nuova.importoDelPannelloDigitato(true);
  EXPECT_EQ(nuova.ricalcola().focus(), "cmdCalcola");
  EXPECT_EQ(f.c.interazione.voci.last().testo,
            "Il compenso indicato è il netto concordato: le ritenute si ricalcolano sul lordo. Premere prima \"Calcola "
            "NETTO\", che cerca il lordo, poi indicare gli imponibili e premere \"Ricalcola\".");
  EXPECT_EQ(nuova.campi.lordo, "155,00");
  EXPECT_EQ(nuova.campi.irpef2, "0,00");
}

// A receipt of one line opened on the card, an earlier release's line paid
// by its amount alone (no units, no unit amount): the amount typed into the
// compensation field takes the line's place as 1 × it, and the units
// changed afterwards pay those units of it, nothing of the stored line
// added to them. Gross and net.
TEST(QuadraturaRicevute, IlCompensoDigitatoSostituisceLaRigaLetta) {
  Quadratura f;
  for (const bool netto : {false, true}) {
    SCOPED_TRACE(netto ? "net" : "gross");
    const Caso k{"4 hours at 15,00", netto, {{1500, "4"}}};
    const qint64 id = f.dallaScheda(k, f.contratto(k));
    ASSERT_GT(id, 0);
    f.esegui("update qualRic set compUnitario = 0, qtaPrestazioni = 0 where idRicevuta = ?", {id});
    const qint64 cambiata = f.riapri(id, [](RicevutaCollaboratore& r) {
      r.lordoDigitato("100,00");
      r.righe[0].quantita = 2;
      r.rigaModificata();
      EXPECT_EQ(r.campi.lordo, "200,00");
    });
    ASSERT_GT(cambiata, 0);
    EXPECT_EQ(pagato(f, cambiata, netto), Money::daEuro(200)) << "2 × 100,00";
  }
}

// Sara Gallo, within the first bracket (20.000,00 from other payers), at
// 23 %, 1,5 % and 0,8 %: 10 hours at 25,00 and none at a second rate,
// agreed net, stored from the card (a gross of 334,67). Opened again, the
// card shows the withholding and the net stored, not zeros. Given hours at
// the second rate, the net is paid by the smallest gross that gives it:
// 2 hours at 14,00 make 278,00, paid by 372,15 (372,16 gives it too,
// withholding a cent more). The row left as it was keeps its gross of
// 334,67, the row changed takes the rest: 1 hour at 17,50 makes 267,50,
// a gross of 358,09, which spread by the nets would give the first row
// 334,66.
TEST(QuadraturaRicevute, RiapertaMostraLeRitenuteETieneIlLordoDelleRigheFerme) {
  const struct {
    qint64 unitario;
    double ore;
    qint64 lordo, seconda;  // cents
  } casi[] = {{1400, 2, 37215, 3748}, {1750, 1, 35809, 2342}};
  Quadratura f;
  f.esegui("insert into dipendenti (id, nome, cognome, codFiscale, IDregione, IDcomune, addREG, addCOM, PagamPref) "
           "values (4, 'Sara', 'Gallo', 'GLLSRA80A41F205X', 10, 3986, '1,5', '0,8', 'C')");
  f.esegui("insert into compensiExtra (idDip, anno, compenso, lastUPD) values (4, 2026, ?, '2026-01-10')",
           {Money::daEuro(20000).valoreSQL()});
  for (const auto& k : casi) {
    const Caso caso{"10 hours at 25,00 and none at a second rate, net", true, {{2500, "10"}, {k.unitario, "0"}}};
    SCOPED_TRACE(formatEuro(cent(k.unitario)).toStdString());
    const qint64 id = f.dallaScheda(caso, f.contratto(caso, 4), 4);
    ASSERT_GT(id, 0);
    EXPECT_EQ(f.valori("select totCompenso, netto from ricevute where id = ?", id),
              (QList<qint64>{cent(33467).decimillesimi(), cent(25000).decimillesimi()}));
    const qint64 cambiata = f.riapri(id, [&k](RicevutaCollaboratore& r) {
      const CampiRicevuta& c = r.campi;
      EXPECT_EQ(QStringList({c.lordo, c.imponibile, c.imponibile2, c.irpef, c.irpef2, c.addreg, c.addreg2, c.addcom,
                             c.addcom2, c.netto})
                    .join(' '),
                "250,00 334,67 0,00 76,97 0,00 5,02 0,00 2,68 0,00 250,00");
      EXPECT_TRUE(r.pulsanti.calcola);
      EXPECT_TRUE(r.pulsanti.ricalcola);
      r.righe[1].quantita = k.ore;
      r.rigaModificata();
    });
    ASSERT_GT(cambiata, 0);
    f.verificaRicevuta(cambiata, caso.nome);
    EXPECT_EQ(pagato(f, cambiata, true), cent(25000) + prodottoAlCentesimo(cent(k.unitario), k.ore));
    EXPECT_EQ(f.valori("select totCompenso from ricevute where id = ?", cambiata),
              QList<qint64>{cent(k.lordo).decimillesimi()});
    EXPECT_EQ(f.valori("select totCompenso from qualRic where idRicevuta = ? order by id", cambiata),
              (QList<qint64>{cent(33467).decimillesimi(), cent(k.seconda).decimillesimi()}));
    // Opened once more, each row reads back its net agreed.
    const QString dopo = f.memorizzata(cambiata);
    const qint64 ancora = f.riapri(cambiata, [&k](RicevutaCollaboratore& r) {
      ASSERT_EQ(r.righe.size(), 2);
      EXPECT_EQ(r.righe[0].parziale, cent(25000));
      EXPECT_EQ(r.righe[1].parziale, prodottoAlCentesimo(cent(k.unitario), k.ore));
    });
    EXPECT_EQ(f.memorizzata(ancora), dopo) << "stored again unchanged";
  }
}
