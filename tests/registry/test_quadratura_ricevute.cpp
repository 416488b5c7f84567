// Every receipt the program stores, from the receipts screen and from the
// collaborator card, net and gross, adds up to the cent: lines of 1 to
// 1.000 units, shares of takings with odd cents, amounts from the web with
// decimals below the cent, typed refunds. Each receipt is read back from
// the database, its Libro Unico page drafted and printed, and the printed
// page read back: stored from the day receipts add up by construction, no
// miss of its page would pass as rounding.
#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <gtest/gtest.h>

#include "cedolino_letto.h"
#include "contesto_di_prova.h"
#include "elenco_ricevute.h"
#include "funzioni_testo.h"
#include "lul_bozze.h"
#include "lul_stampa_pdf.h"
#include "numeri_digitati.h"
#include "ricevuta_collaboratore.h"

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
  qint64 contratto(const Caso& k) {
    const qint64 id = ++contratti;
    esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, inizio, fine, dataFineEFF, compLordo, "
           "totQualifiche) values (?, 1, 1, 1, '2026-01-01', '2026-12-31', '2026-12-31', ?, ?)",
           {id, k.netto ? 0 : 1, k.righe.size()});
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
  // its gross, their nets to its net (less refunds and deductions; a card
  // receipt of one line carries the whole net), their refunds to its.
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
      lordi += l[i];
      netti += l[i + 1];
      ritenuteRighe += l[i + 2] + l[i + 3] + l[i + 4];
      rimborsi += l[i + 5];
    }
    EXPECT_EQ(lordi, lordo) << "the lines add up to the gross";
    EXPECT_EQ(ritenuteRighe, ritenute);
    const bool schedaDiUnaRiga = righe(QStringLiteral("select frmSource from ricevute where id = %1").arg(id)) == "C" &&
                                 l.size() == 6;
    EXPECT_EQ(netti, schedaDiUnaRiga ? netto : netto - rimborso + trattenute) << "the lines' nets add up to the net";
    if (!schedaDiUnaRiga) {
      EXPECT_EQ(rimborsi, rimborso);
    }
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
  for (const bool netto : {true, false}) {
    ElencoRicevute e(f.c.contesto());
    // The attendance and amounts recorded: used for the gross listing.
    f.c.interazione.risposte = {!netto};
    ASSERT_TRUE(e.visualizza(f.filtri(netto)));
    for (int i = 0; i < e.righe().size(); ++i) {
      const RigaSchermoRicevute& s = e.righe()[i];
      const qsizetype k = contratti.indexOf(s.riga.idContratto);
      ASSERT_GE(k, 0);
      const qsizetype riga = i - e.gruppi()[s.riga.gruppo].primaRiga;
      if (const char* unita = casi[k].righe[riga].unita; *unita) {
        ASSERT_TRUE(e.impostaQuantita(i, QString::fromUtf8(unita))) << casi[k].nome;
      }
    }
    f.c.interazione.risposte = {true};
    const EsitoMemorizzazione esito = e.memorizza(f.filtri(netto).dataPag, QString());
    EXPECT_TRUE(esito.nonMemorizzate.isEmpty()) << esito.nonMemorizzate.join('|').toStdString();
    // Listed again, the 160 hours at 14,00 show their unit as worked out,
    // 25,5942 × 160 being the line's 4.095,07, and so their hours.
    if (!netto) continue;
    const auto ore = std::find_if(e.righe().cbegin(), e.righe().cend(), [&](const RigaSchermoRicevute& s) {
      return s.riga.idContratto == contratti[1];
    });
    ASSERT_NE(ore, e.righe().cend());
    EXPECT_EQ(ore->riga.compenso, Money::daDecimillesimi(255942));
    EXPECT_EQ(ore->riga.parziale, cent(409507));
    EXPECT_TRUE(ore->quantitaMostrata());
  }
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
    const qint64 contratto = f.contratto(k);
    RicevutaCollaboratore r(f.c.contesto());
    r.idDip = 1;
    r.nome = "Anna";
    r.cognome = "Neri";
    r.campi.mese = 11;
    r.campi.annoRif = 2026;
    r.campi.annoPagamento = 2026;
    r.campi.dataPag = "10/12/2026";
    for (const VoceContratto& v : r.contrattiDelMese())
      if (v.id == contratto) r.scegliContratto(v);
    ASSERT_EQ(r.righe.size(), k.righe.size());
    for (qsizetype i = 0; i < k.righe.size(); ++i) {
      r.righe[i].quantita = double(valoreDigitato(GenereNumero::quantita, QString::fromUtf8(k.righe[i].unita))
                                       .value_or(Money())
                                       .decimillesimi()) /
                            Money::scala;
      r.righe[i].incasso = importoOZero(QString::fromUtf8(k.righe[i].incasso));
    }
    r.rigaModificata();
    if (*k.lordo) r.lordoDigitato(QString::fromUtf8(k.lordo));
    if (*k.rimborso) {
      r.campi.rimborso = QString::fromUtf8(k.rimborso);
      r.importoDelPannelloDigitato(false);
    }
    f.c.interazione.risposte = {};
    ASSERT_TRUE(r.calcola());
    f.c.interazione.risposte = {true, false};  // the withholding confirmed; no print
    const EsitoAzione<RicevutaSalvata> salvata = r.memorizza();
    ASSERT_TRUE(salvata) << salvata.rifiuto().motivo.toStdString();
    f.verificaRicevuta((*salvata).id, k.nome);
  }
  // The cases: 1.705,00 net on 110 units; the two shares of the
  // takings.
  EXPECT_EQ(f.righe("select netto from ricevute where idContratto = 1"),
            QString::number(Money::daEuro(1705).decimillesimi()));
  EXPECT_EQ(f.righe("select totCompenso from ricevute where idContratto = 5"),
            QString::number(cent(14801).decimillesimi()));
  f.verificaPagine();
}
