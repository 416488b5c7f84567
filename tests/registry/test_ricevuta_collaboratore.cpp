// The receipt of the collaborator card without the window: the checks of
// a computation, the gross of one row or many, the agreed net, the
// recalculation, storing new and in place of a stored receipt, the list,
// deletion, the breakdown and the refusals of printing.
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

#include "comando_prova.h"
#include "contesto_di_prova.h"
#include "elenco_ricevute_collaboratore.h"
#include "funzioni_testo.h"
#include "lul_bozze.h"
#include "lul_stampa_pdf.h"
#include "ricevuta_collaboratore.h"
#include "ricevuta_scheda_prova.h"
#include "ripartizione_righe.h"

using namespace brivanto;

namespace {

Money euro(qint64 e) { return Money::daEuro(e); }

// Collaborator 1, Anna Neri, with three contracts at centre NORD in 2026:
// 1 gross, one row of 15 €; 2 gross, two rows; 3 an agreed net of one row.
// Collaborator 2, Marco Rossi, has a receipt of his own.
struct RicevuteScheda : test::DatiAperti {
  // The base is given a fixed moment, four days after the payment date of 10/12/2026 that scegli
  // sets. Tests that compare dates, such as the one on retroactive receipts, are written around
  // these two days.
  RicevuteScheda() : test::DatiAperti(QDateTime(QDate(2026, 12, 14), QTime(9, 30))) {
    c.sessione.idUtenteCorrente = 1;
    esegui("insert into centriSportivi (id, sigla) values (1, 'NORD')");
    esegui("insert into dipendenti (id, nome, cognome, lnascita, addREG, addCOM) values (1, 'Anna', 'Neri', 'Torino', "
           "'1,5', '0,8'), (2, 'Marco', 'Rossi', 'Milano', '1,5', '0,8')");
    // The catalogue is emptied first so that ids 1 and 2 can be inserted with names known to the
    // tests; qualContr below refers to them by those ids.
    esegui("delete from qualifiche");
    esegui("insert into qualifiche (id, idTipoContratto, descrizione) values (1, 1, 'Istruttore'), (2, 1, 'Allenatore')");
    esegui("insert into discipline (id, descrizione) values (2, 'Nuoto')");
    esegui("insert into aliquote (anno, irpef, irpef2) values (2026, 23, 43)");
    // compLordo tells the two kinds of contract apart: 1 for a gross amount, 0 for an agreed net.
    // totQualifiche has to match the number of qualContr rows inserted below, two for contract 2
    // and one for the others. Contract 2 has an effective end, dataFineEFF, a month before its
    // agreed one, and it is the effective end that the list of contracts goes by.
    esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, inizio, fine, dataFineEFF, compLordo, "
           "totQualifiche) values (1, 1, 1, 1, '2026-01-01', '2026-12-31', '2026-12-31', 1, 1), "
           "(2, 1, 1, 1, '2026-01-01', '2026-12-31', '2026-11-30', 1, 2), "
           "(3, 1, 1, 1, '2026-01-01', '2026-12-31', '2026-12-31', 0, 1), "
           "(4, 2, 1, 1, '2026-01-01', '2026-12-31', '2026-12-31', 1, 1)");
    // Amounts are bound as parameters through valoreSQL instead of being written into the
    // statement. Receipts read back later hold ten-thousandths of a euro, so 40 € is compared as
    // 400000.
    esegui("insert into qualContr (id, idContratto, idQualifica, idDisciplina, idSede, idCcosti, compenso) values "
           "(1, 1, 1, 2, 1, 1, ?), (2, 2, 1, 2, 1, 1, ?), (3, 2, 2, 2, 1, 1, ?), (4, 3, 1, 2, 1, 1, ?), "
           "(5, 4, 1, 2, 1, 1, ?)",
           {euro(15).valoreSQL(), euro(10).valoreSQL(), euro(20).valoreSQL(), euro(1000).valoreSQL(),
            euro(50).valoreSQL()});
    // The receipt and the list are separate objects, each with its own id, first name and surname
    // of the collaborator. They must name the same person, or a test would store for one and list
    // for another.
    ricevuta.idDip = 1;
    ricevuta.nome = elenco.nome = "Anna";
    ricevuta.cognome = elenco.cognome = "Neri";
    elenco.idDip = 1;
  }
  // The contract chosen for November, paid on 10/12/2026.
  void scegli(qint64 idContratto) { test::scegliNovembre(ricevuta, idContratto); }
  // Computed and stored with the answers given (the last: no print).
  RicevutaSalvata memorizza(QList<bool> risposte = {true, false}) {
    // The computation runs with the answers the test had queued before; the list passed in
    // replaces them just before storing. A test that needs an answer during calcola must therefore
    // set it before calling this helper. When storing is refused the failure is recorded and a
    // default RicevutaSalvata comes back, so the test goes on with an empty result instead of
    // reading a missing value.
    EXPECT_TRUE(ricevuta.calcola());
    c.interazione.risposte = risposte;
    const EsitoAzione<RicevutaSalvata> s = ricevuta.memorizza();
    EXPECT_TRUE(s) << (s ? "" : s.rifiuto().motivo.toStdString());
    return s ? *s : RicevutaSalvata{};
  }
  // Empty when nothing has been shown, so a failed comparison prints an empty text instead of
  // reading past the end of the list.
  QString ultimo() const { return c.interazione.voci.isEmpty() ? QString() : c.interazione.voci.last().testo; }
  // Plain messages are skipped, so an empty result means that no question was asked, even if a
  // refusal was shown. Texts are cut at 30 characters: a test can compare a beginning of at most
  // that length, as it does with the 29 characters of "Sono presenti delle ricevute ".
  QString domande() const {
    QStringList d;
    for (const auto& v : c.interazione.voci)
      if (v.domanda) d << v.testo.left(30);
    return d.join(" | ");
  }
  // These two are initialized after the base, so c already exists, and before the constructor
  // body, which then fills them in.
  RicevutaCollaboratore ricevuta{c.contesto()};
  ElencoRicevuteCollaboratore elenco{c.contesto()};
};

}  // namespace

TEST(RicevutaCollaboratore, DidascalieDelleSoglie) {
  // daCentesimi counts cents, so 2815828 is 28.158,28. The same upper threshold closes the first
  // caption and opens the second, and the comparison is exact down to the two blanks after the
  // dash.
  const Soglie s{Money::daEuro(7500), Money::daCentesimi(2815828)};
  EXPECT_EQ(didascaliaImposta(s), "IMPOSTA (€ 7.500,00 -  € 28.158,28)");
  EXPECT_EQ(didascaliaAcconto(s), "ACCONTO (oltre i € 28.158,28)");
}

TEST(RicevutaCollaboratore, ControlliDelCalcoloInOrdine) {
  RicevuteScheda f;
  f.scegli(1);
  // Each case mends the field that stopped the one before and leaves the later ones wrong, so the
  // order of the checks is tested and not just their presence. In the first, month 0 must win over
  // the date "x", the year 2025 and contract 0; in the second the date has the right shape but 31
  // February does not exist; in the third the date is valid and falls in 2026, against a payment
  // year of 2025; in the last just the contract is missing.
  const struct {
    int mese;
    const char* data;
    int annoPagamento;
    qint64 contratto;
    const char* messaggio;
    const char* focus;
  } casi[] = {
      {0, "x", 2025, 0, "Indicare il mese di riferimento!", "cMesi"},
      {11, "31/02/2026", 2025, 0, "La data di pagamento non è valida!", "tDataPag"},
      {11, "10/12/2026", 2025, 0, "L'anno della data di pagamento non corrisponde all'anno di riferimento selezionato.",
       "cAnnoRif"},
      {11, "10/12/2026", 2026, 0, "Specificare un contratto di riferimento!", "cContrattiRIF"},
  };
  for (const auto& caso : casi) {
    f.ricevuta.campi.mese = caso.mese;
    f.ricevuta.campi.dataPag = caso.data;
    f.ricevuta.campi.annoPagamento = caso.annoPagamento;
    f.ricevuta.contratto.id = caso.contratto;
    // A refusal has two outputs: the name of the field to focus, returned to the caller, and the
    // message, already shown to the user by the time calcola returns.
    EXPECT_EQ(f.ricevuta.calcola().focus(), caso.focus) << caso.messaggio;
    EXPECT_EQ(f.ultimo(), QString::fromUtf8(caso.messaggio));
  }
}

TEST(RicevutaCollaboratore, IlContrattoERigheDelMese) {
  RicevuteScheda f;
  // The form is emptied and given just a month and a year, which is all that listing the contracts
  // needs.
  f.ricevuta.campi = {};
  f.ricevuta.campi.mese = 11;
  f.ricevuta.campi.annoRif = 2026;
  QStringList testi;
  for (const VoceContratto& v : f.ricevuta.contrattiDelMese()) testi << v.testo;
  // A contract with one row is labelled with its qualification and discipline, one with several by
  // a fixed text. The date is the effective end, with two dashes before it for contract 2, which
  // ceased before its agreed end. Contract 4 does not appear because it belongs to the other
  // collaborator.
  EXPECT_EQ(testi.join(" | "),
            "#1 NORD Istruttore (Nuoto) 31/12/26 | #2 NORD * qualifiche multiple * --30/11/26 | "
            "#3 NORD Istruttore (Nuoto) 31/12/26");
  f.ricevuta.campi.mese = 12;
  EXPECT_EQ(f.ricevuta.contrattiDelMese().size(), 2) << "contract 2 ceased in November";
  f.scegli(2);
  ASSERT_EQ(f.ricevuta.righe.size(), 2);
  EXPECT_EQ(f.ricevuta.righe[0].descrizione, "Istruttore (Nuoto)");
  // The rows pay 10 € and 20 € a unit: 3 × 10 and 1,5 × 20 give 30 € each, so the gross is 60 €
  // and each row weighs 50 per cent.
  f.ricevuta.righe[0].quantita = 3;
  f.ricevuta.righe[1].quantita = 1.5;
  // Writing a quantity changes nothing else by itself: rigaModificata must follow to bring the
  // gross and the proportions up to date. It also replaces the net with a prompt, because a net
  // worked out earlier would no longer belong to the new gross.
  f.ricevuta.rigaModificata();
  EXPECT_EQ(f.ricevuta.campi.lordo, "60,00");
  EXPECT_DOUBLE_EQ(f.ricevuta.righe[0].proporzione, 50);
  EXPECT_EQ(f.ricevuta.campi.netto, "Calcola ritenute");
}

TEST(RicevutaCollaboratore, IlLordoDigitatoSuUnaRigaOSuPiuRighe) {
  RicevuteScheda f;
  f.scegli(1);
  // The result is the refusal, if there is one: an empty value means that the gross may be typed,
  // so false is the favourable answer here.
  EXPECT_FALSE(f.ricevuta.lordoModificabile());
  // With a single row the typed gross can be carried back to it without doubt: the quantity
  // becomes 1 and the typed 250 € takes the place of the 15 € of the contract.
  f.ricevuta.lordoDigitato("250");
  ASSERT_EQ(f.ricevuta.righe.size(), 1);
  EXPECT_EQ(f.ricevuta.righe[0].quantita, 1.0);
  EXPECT_EQ(f.ricevuta.righe[0].compenso, euro(250)) << "a one-row contract: 1,00 × 250,00";
  f.scegli(2);
  // With two rows a typed total would not say how to split itself, so it is refused. The call
  // shows the message itself; the value returned carries the field to focus.
  const std::optional<Rifiuto> no = f.ricevuta.lordoModificabile();
  ASSERT_TRUE(no);
  EXPECT_EQ(no->focus, "tCompLordo");
  EXPECT_EQ(f.ultimo(),
            "Nei contratti con più qualifiche questo importo viene calcolato automaticamente. \r\n\r\nPer modificarlo "
            "impostare dei valori nella colonna 'Q.tà' della tabella 'Compensi divisi per qualifica'.");
}

// A line's units × unit amount is the exact product rounded once to the
// cent, in the gross shown and in the receipt stored; 37,24495 is 37,24,
// not 37,2450 and then 37,25.
TEST(RicevutaCollaboratore, BasePerQuantitaArrotondataUnaVolta) {
  // In the first five cases rounding to four decimals first would tip the cent. For example 0,50 ×
  // 0,1499 is 0,07495, which is 0,07 when rounded once but passes through 0,0750 to 0,08 when
  // rounded twice; 18,90 × 1,0082 is 19,05498, so 19,05 and not 19,06. The last case, 15,50 ×
  // 2,4026 = 37,2403, gives the same result either way.
  const struct {
    const char *base, *quantita, *parziale;
  } casi[] = {{"15,50", "2,4029", "37,24"}, {"0,50", "0,1499", "0,07"},   {"18,90", "1,0082", "19,05"},
              {"22,75", "1,0389", "23,63"}, {"25,50", "1,0049", "25,62"}, {"15,50", "2,4026", "37,24"}};
  for (const auto& k : casi) {
    // A new fixture for each case, since every round changes the contract and stores a receipt
    // that the next one would otherwise find.
    RicevuteScheda f;
    // The amount must be in the contract before scegli, which loads the rows from it.
    f.esegui("update qualContr set compenso = ? where id = 1", {Money::leggi(QString::fromUtf8(k.base))->valoreSQL()});
    f.scegli(1);
    ASSERT_EQ(f.ricevuta.righe.size(), 1);
    // Money::leggi serves here to read a quantity with a decimal comma: "2,4029" becomes 24029
    // ten-thousandths, and dividing by 10000.0 gives the units as a double.
    f.ricevuta.righe[0].quantita = Money::leggi(QString::fromUtf8(k.quantita))->decimillesimi() / 10000.0;
    f.ricevuta.rigaModificata();
    const Money atteso = *Money::leggi(QString::fromUtf8(k.parziale));
    EXPECT_EQ(f.ricevuta.righe[0].parziale, atteso) << k.base << " x " << k.quantita;
    EXPECT_EQ(f.ricevuta.campi.lordo, QString::fromUtf8(k.parziale));
    const RicevutaSalvata r = f.memorizza();
    const QString n = QString::number(atteso.decimillesimi());
    // The receipt has a single line, so the join gives one row and both totals must be the same
    // number: 37,24 € is stored as 372400.
    EXPECT_EQ(f.righe(QStringLiteral("select r.totCompenso || '|' || q.totCompenso from ricevute r join qualRic q on "
                                     "q.idRicevuta = r.id where r.id = %1")
                          .arg(r.id)),
              n + u'|' + n)
        << k.base << " x " << k.quantita;
  }
}

// A line whose units by unit amount would not fit in an amount is refused,
// with a message naming the column; what fits is taken.
TEST(RicevutaCollaboratore, UnaRigaFuoriMisuraERifiutata) {
  RicevuteScheda f;
  f.scegli(1);
  // The check works on a copy with the new values, before anything is written to the receipt, so a
  // refused value leaves the row as it was.
  RigaCompensoRicevuta r = f.ricevuta.righe[0];
  r.compenso = euro(25);
  // Amounts are counted in ten-thousandths of a euro in 64 bits, whose largest value is about
  // 9,223 × 10^18. At 25 € a unit this quantity would need about 2,5 × 10^19.
  r.quantita = 99999999999999.0;
  EXPECT_FALSE(f.ricevuta.rigaAccettabile(r, "Q.tà"));
  EXPECT_EQ(f.ultimo(), "Il valore del campo \"Q.tà\" dà un compenso troppo grande: non è stato accettato.");
  // The last whole quantity that fits at 25 €: the product is 922.337.203.685.475 €, or
  // 9223372036854750000 ten-thousandths, against a limit of 9223372036854775807. One more unit
  // adds 250000 and goes past it.
  r.quantita = 36893488147419.0;
  EXPECT_TRUE(f.ricevuta.rigaAccettabile(r, "Q.tà"));
  r.quantita = 1;
  // The takings fit by themselves, at 9 × 10^18 ten-thousandths, but 200 per cent of them does
  // not. The quantity is put back to 1 so that the refusal can come just from the percentage.
  r.incasso = Money::daEuro(900'000'000'000'000);
  r.percentuale = 200;
  EXPECT_FALSE(f.ricevuta.rigaAccettabile(r, "Incasso"));
}

// The largest agreed net a field takes (twelve digits) still finds its
// gross without wrapping; a longer one is not taken.
TEST(RicevutaCollaboratore, ImportiTroppoGrandiPerIlCalcolo) {
  RicevuteScheda f;
  // Contract 3 has an agreed net, so the figure typed in the gross field is the net to reach, and
  // calcola looks for the gross above it.
  f.scegli(3);
  f.ricevuta.lordoDigitato("999.999.999.999,99");
  f.c.interazione.risposte = {true};
  ASSERT_TRUE(f.ricevuta.calcola());
  // The net comes back exactly as typed, to the cent. It is nearly 10^16 ten-thousandths, so each
  // multiplication during the search has a factor of about 900 before it would pass 64 bits.
  EXPECT_EQ(f.ricevuta.campi.netto, "999.999.999.999,99");
  EXPECT_GT(*Money::leggi(f.ricevuta.campi.lordo), *Money::leggi(u"999.999.999.999,99"));
  EXPECT_FALSE(importoDigitato(u"9.999.999.999.999,00"));
}

// "Inserisci" on a receipt with a taxable part asks once, the breakdown of
// the surcharges under the question: no box of its own repeats what "?"
// shows. Anna's personal rates, 1,5 regional and 0,8 municipal, show as
// the percentages they are.
TEST(RicevutaCollaboratore, LaRipartizioneSiConfermaConLaDomanda) {
  RicevuteScheda f;
  // The 20.000 € received from other payers make the whole of this receipt taxable. Without them
  // there would be no surcharge to break down under the question.
  f.esegui("insert into compensiExtra (idDip, anno, compenso, lastUPD) values (1, 2026, ?, '2026-01-10')",
           {euro(20000).valoreSQL()});
  f.scegli(1);
  // 10 × 15 € is the gross of 150 € on which both surcharges are reckoned in the text below.
  f.ricevuta.righe[0].quantita = 10;
  f.ricevuta.rigaModificata();
  // What was shown earlier is dropped so that index 0 is the confirmation. The helper computes
  // again before storing, so the count of two covers both steps: one confirmation, one offer to
  // print and no message in between.
  f.c.interazione.voci.clear();
  f.memorizza();
  ASSERT_EQ(f.c.interazione.voci.size(), 2) << f.ultimo().toStdString();
  const auto& conferma = f.c.interazione.voci[0];
  EXPECT_TRUE(conferma.domanda);
  // No is the default button, so pressing Enter by habit does not store the receipt.
  EXPECT_TRUE(conferma.noPredefinito);
  // The personal rates of both surcharges read as rates.
  EXPECT_EQ(conferma.testo,
            "Confermi il calcolo delle trattenute IRPEF, ADD. REG e ADD. COM?\r\n\r\n"
            "RIPARTIZIONE RITENUTE A TITOLO D'IMPOSTA\r\nADDIZIONALE REGIONALE :\r\n1,5% di 150,00 = 2,25\r\n\r\n"
            "ADDIZIONALE COMUNALE :\r\n0,8% di 150,00 = 1,20");
  EXPECT_EQ(f.c.interazione.voci[1].testo, "Vuoi stampare la ricevuta?");
}

TEST(RicevutaCollaboratore, IlNettoConcordatoTrovaIlSuoLordo) {
  RicevuteScheda f;
  // Far above the exemption from other payers: the latest figure counts.
  f.esegui("insert into compensiExtra (idDip, anno, compenso, lastUPD) values (1, 2026, ?, '2026-01-10'), "
           "(1, 2026, ?, '2026-06-10'), (1, 2026, ?, '2026-12-20')",
           {euro(1).valoreSQL(), euro(40000).valoreSQL(), euro(7).valoreSQL()});
  // The payment date is 10 December: the January figure of 1 € is superseded in June, and the 7 €
  // dated 20 December are not known yet. Choosing by highest date alone would take 7 €, and
  // choosing the first row would take 1 €.
  f.scegli(3);
  // No quantity has been entered yet, so the gross starts from zero.
  EXPECT_EQ(f.ricevuta.campi.lordo, "0,00");
  f.ricevuta.lordoDigitato("1000");
  f.c.interazione.risposte = {true};
  ASSERT_TRUE(f.ricevuta.calcola());
  EXPECT_EQ(f.ricevuta.campi.extra, "40.000,00") << "the latest figure known on the payment date";
  EXPECT_EQ(f.ricevuta.campi.netto, "1.000,00");
  const QString lordo = f.ricevuta.campi.lordo;
  EXPECT_GT(*Money::leggi(lordo), euro(1000));
  // Once the gross is found the row carries two amounts: unitario is what it pays, compenso is
  // what was agreed. Keeping both is what allows the computation to be repeated.
  EXPECT_EQ(f.ricevuta.righe[0].unitario(), *Money::leggi(lordo)) << "the row pays the gross found";
  EXPECT_EQ(f.ricevuta.righe[0].compenso, euro(1000)) << "and keeps the net agreed";
  EXPECT_TRUE(f.ricevuta.pulsanti.inserisci);
  // If the second run took the gross just found for a net, it would add the withholdings a second
  // time and the gross would grow at every computation.
  ASSERT_TRUE(f.ricevuta.calcola());
  EXPECT_EQ(f.ricevuta.campi.lordo, lordo) << "a second computation starts again from the agreed net";
  // The row changed once the gross is found pays its net agreed again, not
  // the gross unit taken for a net.
  f.ricevuta.righe[0].quantita = 3;
  f.ricevuta.rigaModificata();
  EXPECT_EQ(f.ricevuta.righe[0].unitario(), euro(1000));
  // 3 × 1.000 € of agreed net: until calcola runs again the gross field holds the net, and the
  // caption says so.
  EXPECT_EQ(f.ricevuta.campi.lordo, "3.000,00");
  EXPECT_EQ(f.ricevuta.didascaliaCompenso(), "Compenso NETTO");
  ASSERT_TRUE(f.ricevuta.calcola());
  EXPECT_EQ(f.ricevuta.campi.netto, "3.000,00");
}

// An agreed net of two rows, 10 h at 32,00 and 2 h at 17,50: the gross
// found is spread over the rows so that each stores unit × units = its
// gross to the cent, the lines add up to the receipt's gross and net, and
// its Libro Unico page prints competenze that add up to its total.
TEST(RicevutaCollaboratore, IlNettoConcordatoSuPiuRigheQuadraFinoAlLibroUnico) {
  RicevuteScheda f;
  // Milano (comune 3986 of region 10 in the seed), as the page prints it.
  f.esegui("update dipendenti set IDregione = 10, IDcomune = 3986 where id = 1");
  f.esegui("insert into compensiExtra (idDip, anno, compenso, lastUPD) values (1, 2026, ?, '2026-01-10')",
           {euro(40000).valoreSQL()});
  // A fifth contract, of agreed net and with two rows, since the only one of this kind in the
  // fixture has a single row.
  f.esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, inizio, fine, dataFineEFF, compLordo, "
           "totQualifiche) values (5, 1, 1, 1, '2026-01-01', '2026-12-31', '2026-12-31', 0, 2)");
  f.esegui("insert into qualContr (id, idContratto, idQualifica, idDisciplina, idSede, idCcosti, compenso) values "
           "(6, 5, 1, 2, 1, 1, ?), (7, 5, 2, 2, 1, 1, ?)",
           {euro(32).valoreSQL(), Money::daCentesimi(1750).valoreSQL()});
  f.scegli(5);
  ASSERT_EQ(f.ricevuta.righe.size(), 2);
  f.ricevuta.righe[0].quantita = 10;
  f.ricevuta.righe[1].quantita = 2;
  f.ricevuta.rigaModificata();
  // 10 × 32,00 + 2 × 17,50 = 320 + 35. At this point it is still the net to reach, not the gross.
  EXPECT_EQ(f.ricevuta.campi.lordo, "355,00");
  const RicevutaSalvata salvata = f.memorizza();
  // righe joins the rows of a result with commas, so the columns are joined with colons here to
  // let the text be split again without confusion.
  const QString ricevuta = f.righe(QStringLiteral("select totCompenso || ':' || netto from ricevute where id = %1")
                                       .arg(salvata.id));
  const Money lordo = Money::daDecimillesimi(ricevuta.section(':', 0, 0).toLongLong());
  const Money netto = Money::daDecimillesimi(ricevuta.section(':', 1, 1).toLongLong());
  EXPECT_EQ(netto, euro(355));
  EXPECT_GT(lordo, euro(355));
  const QStringList linee =
      f.righe(QStringLiteral("select compUnitario || ':' || qtaPrestazioni || ':' || totCompenso || ':' || totNETTO "
                             "from qualRic where idRicevuta = %1 order by id")
                  .arg(salvata.id))
          .split(',');
  ASSERT_EQ(linee.size(), 2);
  Money lordi, netti;
  for (const QString& l : linee) {
    const Money unitario = Money::daDecimillesimi(l.section(':', 0, 0).toLongLong());
    const Money totale = Money::daDecimillesimi(l.section(':', 2, 2).toLongLong());
    // The stored unit amount is multiplied again by the stored units and rounded once to the cent.
    // Spreading the gross by proportion would not ensure this: a share of the total need not
    // divide by 10 units into an amount that multiplies back to the same cent.
    EXPECT_EQ(prodottoAlCentesimo(unitario, l.section(':', 1, 1).toDouble()), totale) << l.toStdString();
    lordi += totale;
    netti += Money::daDecimillesimi(l.section(':', 3, 3).toLongLong());
  }
  EXPECT_EQ(lordi, lordo) << "the lines add up to the receipt's gross";
  EXPECT_EQ(netti, netto) << "and to its net";

  // Its Libro Unico page over the template the build draws.
  f.c.sessione.cartellaDistribuiti = QStringLiteral(MODELLI_STAMPA);
  // The page is written under the folder of this test, so it does not mix with other output.
  f.c.sessione.cartellaLibroUnico = QDir(f.cartella.path()).filePath("LibroUnico");
  ASSERT_EQ(creaBozzaLUL(f.c.contesto(), salvata.id, "C", 0, 0), EsitoBozzaLUL::creata);
  // All marks are cleared before the new page is marked, so exactly one page is due for printing
  // and the count returned below can be 1. ultimoID must be read before anything else is inserted
  // into that table.
  ASSERT_TRUE(azzeraLULDaStampare(f.c.db));
  ASSERT_TRUE(marcaLULDaStampare(f.c.db, {f.c.db.ultimoID("LibroUnico")}));
  f.c.interazione.voci.clear();
  ASSERT_EQ(stampaCedoliniPDF(f.c.contesto(), true, false), 1) << f.ultimo().toStdString();
  const QString pdf = f.righe("select nomeFile from LibroUnico");
  // The external program pdftotext turns the page back into text; the final dash sends the result
  // to its standard output, where it is picked up.
  const QString pagina = test::esegui("pdftotext", {"-enc", "UTF-8", "-layout", pdf, "-"}).testo;
  // The page draws its columns one under the other: the amounts between
  // the heading "competenze" and the next, "trattenute".
  const QRegularExpression importo("^\\d{1,3}(?:\\.\\d{3})*,\\d{2}$");
  Money competenze;
  int voci = 0;
  bool colonna = false;
  for (const QString& riga : pagina.split(u'\n')) {
    const QString t = riga.trimmed();
    // A heading switches the column on or off and any other line leaves it as it was, so amounts
    // count from "competenze" up to "trattenute". The heading itself is not added, because it does
    // not match the pattern for amounts.
    if (t == "competenze" || t == "trattenute") colonna = t == "competenze";
    if (!colonna || !importo.match(t).hasMatch()) continue;
    competenze += *Money::leggi(t);
    ++voci;
  }
  // One amount for each line of the receipt. Counting them keeps the sum from being right by
  // accident, for example if the page printed the total alone in that column.
  EXPECT_EQ(voci, 2) << pagina.toStdString();
  EXPECT_EQ(competenze, lordo) << pagina.toStdString();
  EXPECT_TRUE(pagina.contains(formatEuro(lordo))) << "the page's total";
}

TEST(RicevutaCollaboratore, RicalcolaDagliImponibiliDigitati) {
  RicevuteScheda f;
  f.esegui("insert into compensiExtra (idDip, anno, compenso, lastUPD) values (1, 2026, ?, '2026-01-10')",
           {euro(40000).valoreSQL()});
  // A gross contract, with 40.000 € from other payers: calcola puts the whole 1.000 € in the
  // second taxable part and the first stays at zero, which is why irpef still reads 0,00 after the
  // refusal.
  f.scegli(1);
  f.ricevuta.lordoDigitato("1000");
  ASSERT_TRUE(f.ricevuta.calcola());
  // 700 + 400 is 1.100 €, more than the gross of 1.000 €. The two parts may add up to less than
  // the gross, as 700 + 200 does further on, but not to more.
  f.ricevuta.campi.imponibile = "700,00";
  f.ricevuta.campi.imponibile2 = "400,00";
  f.ricevuta.daRicalcolare(true);
  EXPECT_EQ(f.ricevuta.ricalcola().focus(), "tImpIRPEF");
  EXPECT_EQ(f.ultimo(), "La somma degli importi imponibili IRPEF non può essere maggiore del compenso lordo!");
  EXPECT_EQ(f.ricevuta.campi.irpef, "0,00") << "nothing changed";
  f.ricevuta.campi.imponibile2 = "200,00";
  // ricalcola starts from the taxable parts as typed, where calcola would work them out again and
  // overwrite them. 23 per cent of 700 is 161, and of 200 it is 46.
  ASSERT_TRUE(f.ricevuta.ricalcola());
  EXPECT_EQ(f.ricevuta.campi.irpef, "161,00");
  EXPECT_EQ(f.ricevuta.campi.irpef2, "46,00") << "the receipt's single rate on both parts";
  EXPECT_EQ(f.ricevuta.campi.addreg, "10,50") << "a personal rate applies to the typed part";
  // Both personal surcharges also apply to the second part: 1.000 − 161 − 46 − 10,50 − 5,60 − 3,00
  // − 1,60, the last three being 0,8 per cent of 700 and then 1,5 and 0,8 per cent of 200.
  EXPECT_EQ(f.ricevuta.campi.netto, "772,30");
}

TEST(RicevutaCollaboratore, RicalcolaTieneLeAddizionaliAFasce) {
  RicevuteScheda f;
  // With no personal rates the surcharges have to come from the tables by region and municipality.
  // The one band inserted below for region 3 covers incomes up to 100.000 €, so the collaborator's
  // falls inside it.
  f.esegui("update dipendenti set addREG = null, addCOM = null, IDregione = 3");
  f.esegui("insert into compensiExtra (idDip, anno, compenso, lastUPD) values (1, 2026, ?, '2026-01-10')",
           {euro(40000).valoreSQL()});
  f.esegui("insert into addREG (anno, idREG, minimo, massimo, aliquota) values (2026, 3, 0, ?, 1.23)",
           {euro(100000).valoreSQL()});
  f.scegli(1);
  f.ricevuta.lordoDigitato("1000");
  // The test gives no rate for the municipal surcharge, and calcola asks before going on without
  // one, so answers of yes are queued.
  f.c.interazione.risposte = {true, true};
  ASSERT_TRUE(f.ricevuta.calcola());
  // Far above the thresholds, the whole compensation is in the second bracket.
  const QString regionale = f.ricevuta.campi.addreg2;
  EXPECT_NE(regionale, "0,00");
  f.ricevuta.campi.imponibile2 = "900,00";
  f.ricevuta.daRicalcolare(true);
  // Lowering the second part from 1.000 € to 900 € moves IRPEF to 23 per cent of 900, that is 207
  // €, but not the regional amount. Surcharges by band differ in this from personal rates, which
  // follow the typed part.
  ASSERT_TRUE(f.ricevuta.ricalcola());
  EXPECT_EQ(f.ricevuta.campi.addreg2, regionale) << "the band surcharges are kept, not zeroed";
  EXPECT_EQ(f.ricevuta.campi.irpef2, "207,00");
}

// Surcharges not found: the question names them and Enter (No) computes
// nothing, so no receipt carries them at 0 unless the user says so.
TEST(RicevutaCollaboratore, AddizionaliMancantiInvioNonProsegue) {
  RicevuteScheda f;
  f.esegui("update dipendenti set addREG = null, addCOM = null, IDregione = 3");
  f.esegui("insert into compensiExtra (idDip, anno, compenso, lastUPD) values (1, 2026, ?, '2026-01-10')",
           {euro(40000).valoreSQL()});
  f.scegli(1);
  f.ricevuta.lordoDigitato("1000");
  // No answer is queued, which counts as pressing Enter. Unlike the test above, no band is
  // inserted for region 3 either.
  EXPECT_FALSE(f.ricevuta.calcola());
  ASSERT_FALSE(f.c.interazione.voci.isEmpty());
  const auto& domanda = f.c.interazione.voci.last();
  EXPECT_TRUE(domanda.testo.endsWith("Vuoi proseguire comunque?")) << domanda.testo.toStdString();
  EXPECT_TRUE(domanda.noPredefinito);
}

TEST(RicevutaCollaboratore, MemorizzaEModificaTenendoIlNumero) {
  RicevuteScheda f;
  f.scegli(2);
  // 2 × 10 € and 1 × 20 €: a gross of 40 €, half from each row, as the stored proportions show.
  f.ricevuta.righe[0].quantita = 2;
  f.ricevuta.righe[1].quantita = 1;
  f.ricevuta.rigaModificata();
  f.ricevuta.campi.periodoRif = "turno serale";
  const RicevutaSalvata prima = f.memorizza();
  EXPECT_EQ(prima.numRic, 1);
  // The receipt keeps its own copy of the contract label and of the name, surname first and in
  // capitals.
  EXPECT_EQ(f.righe(QStringLiteral("select frmSource || '|' || descrContratto || '|' || nominativo || '|' || "
                                   "totCompenso from ricevute where id = %1")
                        .arg(prima.id)),
            "C|NORD * qualifiche multiple * --30/11/26|NERI ANNA|" + QString::number(euro(40).decimillesimi()));
  EXPECT_EQ(f.righe("select cast(proporzione as integer) from qualRic order by id"), "50,50");
  EXPECT_EQ(f.ricevuta.idRicevuta, 0) << "the tab is empty again";

  const QList<RigaRicevuteDip> elenco = f.elenco.visRicevuteDIP(2026, 2026);
  // One receipt and the total row, which closes the list.
  ASSERT_EQ(elenco.size(), 2);
  // Opening a receipt takes two steps: modificabile checks it and asks for confirmation, then
  // carica loads it into the form. From there on storing replaces the receipt instead of adding
  // one.
  f.c.interazione.risposte = {true};
  ASSERT_TRUE(f.elenco.modificabile(elenco[0], true));
  ASSERT_TRUE(f.ricevuta.carica(prima.id));
  EXPECT_EQ(f.ricevuta.campi.periodoRif, "turno serale");
  ASSERT_EQ(f.ricevuta.righe.size(), 2);
  f.ricevuta.righe[0].quantita = 3;
  f.ricevuta.rigaModificata();
  f.ricevuta.campi.periodoRif = " ";
  // One yes more than usual, since replacing a stored receipt has a question of its own; the last
  // answer still declines to print.
  const RicevutaSalvata dopo = f.memorizza({true, true, false});
  EXPECT_EQ(dopo.numRic, prima.numRic);
  // A change is stored as a new row that points back to the old one through oldIDric and takes
  // over its number. The old row and its lines stay in the database, marked as deleted.
  EXPECT_EQ(f.righe(QStringLiteral("select deleted || frmSource || oldIDric from ricevute where id = %1").arg(dopo.id)),
            "0C" + QString::number(prima.id));
  EXPECT_EQ(f.righe(QStringLiteral("select deleted || frmSource from ricevute where id = %1").arg(prima.id)), "1C");
  EXPECT_EQ(f.righe(QStringLiteral("select count(*) from qualRic where idRicevuta = %1 and deleted = 1 and "
                                   "frmSource = 'C'")
                        .arg(prima.id)),
            "2");
  // The log names the month as the other lines do; a receipt without a
  // period's text leaves no double blank.
  const QString log = f.righe("select descrizione from logOperazioni order by id");
  EXPECT_TRUE(log.startsWith("Inserita nuova ricevuta Novembre 2026 turno serale per #2 NORD")) << log.toStdString();
  EXPECT_TRUE(log.contains(",Modifica vecchia ricevuta Novembre 2026 per #2 NORD")) << log.toStdString();
  EXPECT_TRUE(log.contains(",Inserita nuova ricevuta Novembre 2026 per #2 NORD")) << log.toStdString();
}

TEST(RicevutaCollaboratore, UnaRicevutaRetroattivaRinumeraSoloIlSuoAnnoDiPagamento) {
  RicevuteScheda f;
  // Paid in 2026 for 2025: the payment year is what numbering follows.
  f.esegui("insert into ricevute (idContratto, idDip, dataPag, annoRif, numRic, deleted) values "
           "(1, 1, '2026-12-12', 2025, 1, 0), (1, 1, '2025-12-20', 2025, 7, 0), (4, 2, '2026-12-01', 2026, 9, 0)");
  // The new receipt is paid on 10 December, two days before the one already numbered 1 in the same
  // payment year. It therefore takes number 1 and the other moves to 2, whatever reference year it
  // carries.
  f.scegli(1);
  f.ricevuta.lordoDigitato("100");
  f.c.interazione.risposte = {true};
  ASSERT_TRUE(f.ricevuta.calcola());
  EXPECT_TRUE(f.domande().startsWith("Sono presenti delle ricevute ")) << f.domande().toStdString();
  f.c.interazione.voci.clear();
  // Storing is called directly and not through the helper, which would compute again and ask the
  // first question a second time. Two answers of yes let it go on, and the last one declines to
  // print.
  f.c.interazione.risposte = {true, true, false};
  const EsitoAzione<RicevutaSalvata> s = f.ricevuta.memorizza();
  ASSERT_TRUE(s);
  EXPECT_TRUE(f.c.interazione.chiestaConNo("Essendo una ricevuta con data retroattiva"))
      << "Enter renumbers no other receipt";
  // In order of id: the receipt paid on 12 December goes from 1 to 2, the one paid in 2025 keeps
  // 7, the other collaborator's keeps 9 and the new one has 1.
  EXPECT_EQ(f.righe("select numRic from ricevute order by id"), "2,7,9,1")
      << "only this collaborator's receipts of the payment year are renumbered";
}

TEST(RicevutaCollaboratore, EliminazioneEModificaDallElenco) {
  RicevuteScheda f;
  f.scegli(1);
  f.ricevuta.lordoDigitato("100");
  const RicevutaSalvata s = f.memorizza();
  // The receipt is tied to rows in four tables. Of these the Libro Unico entry with state 'V'
  // blocks both changing and deleting; the other three do not stop the deletion and are released
  // by it.
  f.esegui("insert into rimborsiViaggio (percorso, idRicevuta) values ('Milano-Como', ?)", {s.id});
  f.esegui("insert into presenze (idDip, idQualContr, giorno, idRicevuta) values (1, 1, '2026-11-02', ?)", {s.id});
  f.esegui("insert into TS_Compensi (idQualContr, anno, mese, idRicevuta) values (1, 2026, 11, ?)", {s.id});
  f.esegui("insert into libroUnico (idRicevuta, stato) values (?, 'V')", {s.id});
  QList<RigaRicevuteDip> elenco = f.elenco.visRicevuteDIP(2026, 2026);
  ASSERT_EQ(elenco.size(), 2);
  EXPECT_EQ(elenco[1].testo, "TOTALE 1 RICEVUTE");
  EXPECT_FALSE(f.elenco.modificabile(elenco[0], true));
  EXPECT_EQ(f.ultimo(), "Non è possibile modificare la ricevuta selezionata perché è stata utilizzata per vidimare un "
                        "cedolino paga.");
  EXPECT_FALSE(f.elenco.elimina(elenco[0], true));
  EXPECT_EQ(f.ultimo(), "Non è possibile eliminare la ricevuta selezionata perché è stata utilizzata per vidimare un "
                        "cedolino paga. Occorre prima annullare il cedolino.");
  f.esegui("delete from libroUnico");
  EXPECT_FALSE(f.elenco.modificabile(elenco[1], true)) << "the total row is never opened";
  f.c.interazione.risposte = {true};
  ASSERT_TRUE(f.elenco.elimina(elenco[0], true));
  EXPECT_TRUE(f.c.interazione.chiestaConNo("eliminare la ricevuta selezionata relativa al contratto"))
      << "Enter deletes nothing";
  // Deleting marks the row and leaves it in the table.
  EXPECT_EQ(f.righe("select deleted from ricevute"), "1");
  // Released rows hold 0, not null. "union all" matters here: a plain union would merge equal rows
  // and show a single 0 for the three tables.
  EXPECT_EQ(f.righe("select idRicevuta from rimborsiViaggio union all select idRicevuta from presenze union all "
                    "select idRicevuta from TS_Compensi"),
            "0,0,0")
      << "every link released";
  // The flag in the session tells that the list of receipts has to be read again.
  EXPECT_TRUE(f.c.sessione.aggiornaLista);
}

// Nothing of a receipt is lost by whoever opens it. A user limited to the
// site UNICA neither modifies nor deletes a receipt with a line at the
// site SUD, refused before any question, and the receipt stays whole, as
// when its lines cannot be read, which the refusal says to every user; a
// user of both sites opens it with both lines, one of them without its
// qualification in the catalogue any more, and stored again unchanged it
// keeps them.
TEST(RicevutaCollaboratore, UnaRicevutaSiModificaOSiEliminaSoloIntera) {
  RicevuteScheda f;
  f.esegui("insert into sedi (id, sigla) values (2, 'SUD')");
  // The second row of contract 2 moves to site 2, so the receipt stored below has one line at each
  // site. This has to come before scegli, which copies the site into the rows.
  f.esegui("update qualContr set idSede = 2 where id = 3");
  f.scegli(2);
  f.ricevuta.righe[0].quantita = 2;
  f.ricevuta.righe[1].quantita = 1;
  f.ricevuta.rigaModificata();
  const RicevutaSalvata s = f.memorizza();
  // Just the live lines are read, so the same query can be compared before and after the receipt
  // is replaced by a new one with lines of its own.
  const QString linee = "select idSede || '|' || idQualifica || '|' || qtaPrestazioni || '|' || totCompenso from "
                        "qualRic where deleted = 0 order by id";
  const QString prima = f.righe(linee);
  // One comma between rows means two lines; the columns are joined with bars so as not to add
  // others.
  ASSERT_EQ(prima.count(','), 1) << prima.toStdString();

  f.c.impostazioni.sediAuth = "1";
  const QList<RigaRicevuteDip> elenco = f.elenco.visRicevuteDIP(2026, 2026);
  ASSERT_EQ(elenco.size(), 2) << "listed by its line at the user's site";
  const QString rifiuto = "Non è possibile %1 la ricevuta selezionata perché comprende anche compensi di sedi che "
                          "l'utente non è abilitato a vedere, che andrebbero persi.\r\n\r\nPer %2 occorre un utente "
                          "abilitato a tutte le sedi della ricevuta: contattare l'amministratore del Centro Sportivo.";
  f.c.interazione.voci.clear();
  // Answers of yes are queued on purpose: if a question came before the refusal, the operation
  // would go ahead and the checks below would notice.
  f.c.interazione.risposte = {true, true, true};
  EXPECT_FALSE(f.elenco.modificabile(elenco[0], true));
  EXPECT_EQ(f.ultimo(), rifiuto.arg("modificare", "modificarla"));
  // carica makes the same check by itself, so a caller that skips modificabile does not get a
  // receipt with part of its lines missing. After the refusal the form is not in modification, and
  // a later save would not replace this receipt.
  EXPECT_FALSE(f.ricevuta.carica(s.id));
  EXPECT_EQ(f.ultimo(), rifiuto.arg("modificare", "modificarla"));
  EXPECT_FALSE(f.ricevuta.inModifica());
  EXPECT_FALSE(f.elenco.elimina(elenco[0], true));
  EXPECT_EQ(f.ultimo(), rifiuto.arg("eliminare", "eliminarla"));
  EXPECT_EQ(f.domande(), "") << "refused before any question";
  EXPECT_EQ(f.righe("select deleted from ricevute"), "0");
  EXPECT_EQ(f.righe(linee), prima);

  // Lines that cannot be read are told as such, not as lines of other sites.
  f.esegui("alter table qualRic rename to qualRicAltrove");
  // With the table renamed the query on the lines fails. A failure must not be taken for an empty
  // result, because a receipt opened without lines and stored again would lose them.
  const QString nonLette = "Non è stato possibile leggere le righe della ricevuta selezionata, che pertanto non si può "
                           "%1. Riprovare più tardi.";
  f.c.interazione.voci.clear();
  EXPECT_FALSE(f.elenco.modificabile(elenco[0], true));
  EXPECT_TRUE(f.ultimo().startsWith(nonLette.arg("modificare"))) << f.ultimo().toStdString();
  EXPECT_FALSE(f.ricevuta.carica(s.id));
  EXPECT_TRUE(f.ultimo().startsWith(nonLette.arg("modificare"))) << f.ultimo().toStdString();
  EXPECT_FALSE(f.elenco.elimina(elenco[0], true));
  EXPECT_TRUE(f.ultimo().startsWith(nonLette.arg("eliminare"))) << f.ultimo().toStdString();
  EXPECT_EQ(f.domande(), "") << "refused before any question";
  // A user of every site is told so as well, never given the receipt
  // without its lines to store again in its place.
  f.c.impostazioni.sediAuth.clear();
  EXPECT_FALSE(f.ricevuta.carica(s.id));
  EXPECT_TRUE(f.ultimo().startsWith(nonLette.arg("modificare"))) << f.ultimo().toStdString();
  EXPECT_FALSE(f.ricevuta.inModifica());
  f.esegui("alter table qualRicAltrove rename to qualRic");
  EXPECT_EQ(f.righe("select deleted from ricevute"), "0");

  // Sites are given as a list separated by commas; the empty value used just above stands for
  // every site.
  f.c.impostazioni.sediAuth = "1,2";
  f.esegui("delete from qualifiche where id = 2");
  f.c.interazione.risposte = {true};
  ASSERT_TRUE(f.elenco.modificabile(elenco[0], true));
  ASSERT_TRUE(f.ricevuta.carica(s.id));
  EXPECT_EQ(f.ricevuta.righe.size(), 2);
  const RicevutaSalvata dopo = f.memorizza({true, true, false});
  EXPECT_NE(dopo.id, s.id);
  // The old lines are now marked as deleted and drop out of the query, so these are the new ones:
  // same sites, same quantities and the same qualification id, even though id 2 is no longer in
  // the catalogue.
  EXPECT_EQ(f.righe(linee), prima) << "both lines stored again";
}

TEST(RicevutaCollaboratore, RipartizioneDiUnaRicevutaSalvata) {
  RicevuteScheda f;
  // The regional surcharge is stored as three lists whose items end with a semicolon: rate, amount
  // and taxable base. Items in the same place belong together, here 1,23% of 2.000,00 = 24,60. The
  // second taxable part is not set and is printed as 0,00.
  f.esegui("insert into ricevute (id, idContratto, idDip, dataPag, annoRif, aliqIRPEF, imponibile, irpef, "
           "list_addreg, quote_addreg, imp_addreg, deleted) values (9, 1, 1, '2026-12-10', 2026, 23, ?, ?, '1,23%;', "
           "'24,60;', '2.000,00;', 0)",
           {euro(2000).valoreSQL(), euro(460).valoreSQL()});
  const std::optional<QString> testo = f.elenco.ripartizione(9);
  ASSERT_TRUE(testo);
  EXPECT_EQ(*testo,
            "        ***** IMPOSTA *****\r\n\r\n- IRPEF:\r\n  23% di 2.000,00 = 460,00\r\n\r\n"
            "- ADDIZIONALE REGIONALE :\r\n  1,23% di 2.000,00 = 24,60\r\n\r\n- ADDIZIONALE COMUNALE :\r\n"
            "\r\n        ***** ACCONTO *****\r\n\r\n- IRPEF:\r\n  23% di 0,00 = 0,00\r\n\r\n"
            "- ADDIZIONALE REGIONALE :\r\n\r\n- ADDIZIONALE COMUNALE :\r\n");
  // A receipt that does not exist gives no text, as opposed to a breakdown full of zeros.
  EXPECT_FALSE(f.elenco.ripartizione(99));
}

TEST(RicevutaCollaboratore, StampaSenzaLuogoDiNascita) {
  RicevuteScheda f;
  // The row is filled in by hand and receipt 9 is not in the database: the place of birth is
  // checked before the receipt is needed. Anna's record has lnascita filled in, but the fixture
  // gives the list object just her id and name, and printing is refused.
  RigaRicevuteDip riga;
  riga.idRicevuta = 9;
  riga.testo = "#1 NORD";
  for (const bool rimborso : {false, true}) {
    EXPECT_EQ(f.elenco.stampa(riga, false, rimborso).focus(), "cComNascita");
    EXPECT_EQ(f.ultimo(), rimborso ? "Per poter stampare il rimborso di viaggio è necessario indicare il comune o lo "
                                     "stato estero di nascita nella sezione ANAGRAFICA del collaboratore!"
                                   : "Per poter stampare la ricevuta è necessario indicare il comune o lo stato estero "
                                     "di nascita nella sezione ANAGRAFICA del collaboratore!");
  }
}

// Two PCs store receipts of one collaborator and payment year from the card
// at once: each receipt gets a number of its own.
TEST(RicevutaCollaboratore, DuePostazioniNumeranoSenzaDoppioni) {
  RicevuteScheda f;
  const int giri = 6;
  QProcess uno, due;
  // Both processes are started before either is waited for; starting and waiting in one loop would
  // run them one after the other and nothing would compete for a number. Each gets the shared
  // folder, its own number and the six rounds to do.
  for (QProcess* p : {&uno, &due})
    p->start(RICEVUTE_SCHEDA_CONCORRENTI,
             {f.cartella.path(), QString::number(p == &uno ? 1 : 2), QString::number(giri)});
  for (QProcess* p : {&uno, &due}) {
    ASSERT_TRUE(p->waitForFinished(120000));
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
  }
  // Twelve distinct numbers rule out duplicates and receipts that were not stored; a highest
  // number of 12 also rules out gaps.
  EXPECT_EQ(f.righe("select count(distinct numRic) from ricevute where deleted = 0 and idDip = 1"),
            QString::number(2 * giri));
  EXPECT_EQ(f.righe("select max(numRic) from ricevute where deleted = 0"), QString::number(2 * giri));
}

// A receipt a SEPA file paid: before it is stored changed, or deleted, the
// card says which file paid it, when and for how much, and the new amount
// with the difference the next SEPA run pays where the change alters it;
// Enter changes and deletes nothing. Stored
// with Yes, the new receipt is paid by that file still, and the card names
// the amount that file paid.
TEST(RicevutaCollaboratore, UnaRicevutaPagataConSEPASiCambiaOSiEliminaSoloConSi) {
  RicevuteScheda f;
  f.scegli(1);
  // 8 × 15 € is 120 €. With nothing received from other payers there are no withholdings here, so
  // net and gross are the same figure in this test.
  f.ricevuta.righe[0].quantita = 8;
  f.ricevuta.rigaModificata();
  const RicevutaSalvata s = f.memorizza();
  // The date and time named in the question, 03/12/2026 at 10:15, are those written in this
  // identifier.
  const QString file = "SepaBPM1-20261203-101500";
  f.esegui("insert into fileSEPA (idMessaggio, stato) values (?, 3)", {file});
  // The transfer is copied from the receipt itself. idRicevuta is the receipt it counts for now,
  // idRicevutaPagata the one it paid at first; they start equal and part when the receipt is
  // replaced.
  f.esegui("insert into bonificiFileSEPA (idMessaggio, idRicevuta, idRicevutaPagata, importo, importoRicevuta) "
           "select ?, id, id, netto, netto from ricevute where id = ?",
           {file, s.id});
  const QString vive = "select id || '|' || netto || '|' || coalesce(periodoRif, '') from ricevute where deleted = 0";
  const QString prima = f.righe(vive);
  const auto netto = [&f](const QString& dove) {
    return formatEuro(Money::daDecimillesimi(f.righe("select netto from ricevute where " + dove).toLongLong()));
  };
  // Built once, while the receipt is still at 120 €, and reused below without change: the amount
  // the file paid must go on being named after the receipt has become 180 €.
  const QString pagata = "La ricevuta risulta già pagata con il file SEPA " + file +
                         ", creato il 03/12/2026 alle 10:15, per un importo di € " + netto("deleted = 0") + '.';
  const QString seguito = "\r\n\r\nLa ricevuta modificata resterà pagata con quel file: la prossima creazione dei file "
                          "SEPA la indicherà tra le ricevute già pagate e la includerà di nuovo";
  const QString domanda = " solo se richiesto.\r\n\r\nSei sicuro di voler modificare la ricevuta?";
  // A whole change as the user makes it: open with a yes, load, edit, compute, store with the
  // given answers. The receipt is looked up each time as the live one, because storing a change
  // gives it a new id. The result says whether it was stored.
  const auto cambia = [&](const std::function<void()>& cosa, QList<bool> risposte) {
    f.c.interazione.voci.clear();
    f.c.interazione.risposte = {true};
    EXPECT_TRUE(f.elenco.modificabile(f.elenco.visRicevuteDIP(2026, 2026).first(), true));
    EXPECT_TRUE(f.ricevuta.carica(f.righe("select id from ricevute where deleted = 0").toLongLong()));
    cosa();
    EXPECT_TRUE(f.ricevuta.calcola());
    f.c.interazione.risposte = risposte;
    return bool(f.ricevuta.memorizza());
  };

  // Just the period changes, so the amount stays the same and the question speaks of no difference
  // to pay. One yes is not enough to get through: the next question finds no answer and counts as
  // Enter.
  EXPECT_FALSE(cambia([&] { f.ricevuta.campi.periodoRif = "recupero"; }, {true}));
  EXPECT_TRUE(f.c.interazione.chiestaConNo(pagata + seguito + domanda)) << f.domande().toStdString();
  EXPECT_EQ(f.righe(vive), prima) << "Enter changes nothing";

  const auto dodiciOre = [&] {
    f.ricevuta.righe[0].quantita = 12;
    f.ricevuta.rigaModificata();
  };
  // 12 × 15 € is 180 €, which leaves 60 € over the 120 € already paid.
  EXPECT_FALSE(cambia(dodiciOre, {true}));
  const QString nuovo = formatEuro(Money::daEuro(180));
  EXPECT_TRUE(f.c.interazione.chiestaConNo(pagata + "\r\n\r\nCon la modifica l'importo della ricevuta diventa di € " +
                                           nuovo + ": la differenza di € " + formatEuro(Money::daEuro(60)) +
                                           " sarà pagata con un bonifico a parte dalla prossima creazione dei file "
                                           "SEPA.\r\n\r\nSei sicuro di voler modificare la ricevuta?"))
      << f.domande().toStdString();
  EXPECT_EQ(f.righe(vive), prima);

  ASSERT_TRUE(cambia(dodiciOre, {true, true, true, false}));
  EXPECT_EQ(netto("deleted = 0"), nuovo);
  // The join follows idRicevuta, so a live receipt in the result means that the transfer has been
  // moved to the new one, while the last column checks that idRicevutaPagata still points to the
  // receipt paid at first.
  EXPECT_EQ(f.righe(QStringLiteral("select ricevute.deleted || '|' || idMessaggio || '|' || case when idRicevutaPagata = %1 then 1 else 0 end "
                                   "from bonificiFileSEPA inner join ricevute on ricevute.id = idRicevuta")
                        .arg(s.id)),
            "0|" + file + "|1")
      << "the new receipt is paid by the file that paid the old one";
  // The old receipt, first by id, has no mark, shown as a dash; the new one carries the name of
  // the file.
  EXPECT_EQ(f.righe("select coalesce(idBonificoSEPA, '-') from ricevute order by id"), "-," + file)
      << "its mark follows";

  // The amount named is the one the file paid, not the receipt's now.
  const QList<RigaRicevuteDip> righe = f.elenco.visRicevuteDIP(2026, 2026);
  f.c.interazione.voci.clear();
  f.c.interazione.risposte = {};
  EXPECT_FALSE(f.elenco.elimina(righe.first(), true));
  EXPECT_TRUE(f.c.interazione.chiestaConNo(
      pagata + "\r\n\r\nEliminandola il bonifico non viene annullato, e una nuova ricevuta inserita al suo posto sarà "
               "pagata con il prossimo file SEPA.\r\n\r\nSei sicuro di voler eliminare la ricevuta?"))
      << f.domande().toStdString();
  EXPECT_EQ(f.righe("select count(*) from ricevute where deleted = 0"), "1") << "Enter deletes nothing";
  // Deleting a paid receipt takes two answers of yes.
  f.c.interazione.risposte = {true, true};
  EXPECT_TRUE(f.elenco.elimina(righe.first(), true));
  EXPECT_EQ(f.righe("select count(*) from ricevute where deleted = 0"), "0");
}
