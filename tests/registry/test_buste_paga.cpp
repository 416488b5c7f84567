// The payslips of the collaborator card without the window: the list with
// its ditto marks and hidden amounts, the checks of a save, storing a new
// payslip and changing one.
#include <gtest/gtest.h>

#include "buste_paga.h"
#include "contesto_di_prova.h"
#include "permessi.h"
#include "rifiuto_prova.h"

using namespace brivanto;

namespace {

// Opens the data with a user, workstation 7, two collaborators, two centres and one discipline,
// and sets the card to collaborator 1, Mario Rossi. Tests that need another owner pass idDip 2 to
// busta.
struct Buste : test::DatiAperti {
  Buste() : test::DatiAperti(QDateTime(QDate(2026, 12, 14), QTime(9, 0))) {
    c.sessione.idUtenteCorrente = 1;
    c.sessione.idPostazione = 7;
    esegui("insert into dipendenti (id, nome, cognome) values (1, 'Mario', 'Rossi'), (2, 'Anna', 'Bianchi')");
    esegui("insert into centriSportivi (id, sigla) values (1, 'NORD'), (2, 'SUD')");
    esegui("insert into discipline (id, descrizione) values (5, 'Nuoto')");
    buste.idDip = 1;
    buste.nome = "Mario";
    buste.cognome = "Rossi";
  }
  // A statement that fails is reported with its text but does not stop the test.
  void esegui(const QString& sql) { EXPECT_TRUE(c.db.strSQL3.esegui(sql)) << sql.toStdString(); }
  // A payslip of collaborator 1: centre, month, gross.
  void busta(int centro, const char* mese, const char* lordo, int idDip = 1) {
    // Amounts go in as whole numbers with four decimals implied: 12345600 is shown as 1.234,56 and
    // the fixed differenza of 1000000 as 100,00. Year, cost centre and discipline are the same for
    // every row made here.
    esegui(QStringLiteral("insert into bustePaga (idDip, idCentro, meseRif, anno, idCDC, idDisciplina, Lordo, "
                          "differenza, fatturaLORDO) values (%1, %2, '%3', 2026, 1, 5, %4, 1000000, 0)")
               .arg(idDip)
               .arg(centro)
               .arg(QLatin1String(mese), QLatin1String(lordo)));
  }
  // In order: centre, year, month name, month number, discipline, cost centre. It passes every
  // check, so a test can spoil one value at a time.
  static CompetenzaBusta competenza() { return {1, "2026", "Marzo", 3, 5, 1}; }
  // Neither the collaborator nor the month number is among these fields. memorizza adds them, the
  // first from the card and the second from the competence.
  static QList<CampoSalvato> campi(qint64 lordo) {
    return {{"idCentro", 1}, {"meseRif", "Marzo"}, {"anno", 2026}, {"idCDC", 1}, {"idDisciplina", 5},
            {"Lordo", lordo, u'S'}, {"IVA", "22"}};
  }
  QString ultimo() { return c.interazione.voci.isEmpty() ? QString() : c.interazione.voci.last().testo; }
  // Built from c, which belongs to the base and therefore exists before this member.
  BustePaga buste{c.contesto()};
};

// value() gives an empty string for a column that a row lacks, so a short row shows up as a failed
// comparison and not as a crash.
QStringList celle(const QList<RigaBusta>& righe, int colonna) {
  QStringList l;
  for (const RigaBusta& r : righe) l << r.celle.value(colonna);
  return l;
}

}  // namespace

TEST(BustePaga, ElencoConLeRipetizioniDelCentro) {
  Buste f;
  f.busta(1, "Gennaio", "10000000");
  f.busta(1, "Febbraio", "12345600");
  f.busta(2, "Marzo", "5000000");
  f.busta(2, "Aprile", "5000000", 2);
  const auto righe = f.buste.visBustePaga();
  ASSERT_EQ(righe.size(), 3) << "only the collaborator's own";
  EXPECT_EQ(righe[0].chiave, "ID1");
  // The second row has the same centre as the row above and gets the ditto mark; the third changes
  // centre and shows its code again.
  EXPECT_EQ(celle(righe, 0), QStringList({"NORD", "     \" ", "SUD"}));
  EXPECT_EQ(righe[1].celle.mid(1, 5), QStringList({"2026 Febbraio", "Nuoto", "non definito", "1.234,56", "0,00"}));
  EXPECT_EQ(righe[1].celle.mid(10), QStringList({"100,00", "0,00"}));
  // A user without the management rights sees no amount.
  f.c.impostazioni.loginRichiesto = true;
  // The n-th character stands for right n, "1" meaning granted.
  f.c.sessione.funzioniUtente = "111010011110111";  // no 4, 6, 7, 12
  ASSERT_FALSE(abilitatoGestione(f.c.impostazioni, f.c.sessione));
  // A row has twelve cells. The first four (centre, period, discipline, cost centre) stay
  // readable, and the eight from index 4 on are amounts and are masked.
  for (const RigaBusta& r : f.buste.visBustePaga()) EXPECT_EQ(r.celle.mid(4), QStringList(8, "xxx"));
}

TEST(BustePaga, ControlliDelSalvataggio) {
  Buste f;
  const struct {
    CompetenzaBusta k;
    const char* messaggio;
    const char* focus;
  } casi[] = {
      {{-1, "2026", "Marzo", 3, 5, 1}, "Indicare il centro sportivo!", "idCentro"},
      {{1, "", "Marzo", 3, 5, 1}, "Indicare l'anno di riferimento!", "anno"},
      {{1, "2026", "", 0, 5, 1}, "Indicare il mese di riferimento!", "meseRif"},
      {{1, "2026", "Marzo", 3, -1, 1}, "Indicare il settore/disciplina!", "idDisciplina"},
      {{1, "2026", "Marzo", 3, 5, -1}, "Indicare il centro di costo!", "idCDC"},
  };
  // Each case spoils one value of a valid competence, with -1 for a list without a choice, so the
  // message and the field to go to can only come from that value.
  for (const auto& caso : casi) {
    EXPECT_EQ(test::focusRifiuto(f.buste.controlla(caso.k)), std::optional<QString>(caso.focus)) << caso.messaggio;
    EXPECT_EQ(f.ultimo(), QString::fromUtf8(caso.messaggio));
  }
  EXPECT_EQ(test::focusRifiuto(f.buste.controlla(Buste::competenza())), std::nullopt);
  // Right 12 first, then a card another PC holds.
  f.c.impostazioni.loginRichiesto = true;
  // Only the twelfth character is 0. The refusal carries an empty focus because no field is to
  // blame; nullopt would mean that the check passed.
  f.c.sessione.funzioniUtente = "111111111110111";
  EXPECT_EQ(test::focusRifiuto(f.buste.controlla(Buste::competenza())), std::optional<QString>(""));
  EXPECT_EQ(f.ultimo(), testoNonAutorizzatoModifiche);
  // All rights are given back, so the next refusal can only come from solaLettura.
  f.c.sessione.funzioniUtente = "111111111111111";
  f.buste.solaLettura = true;
  EXPECT_EQ(test::focusRifiuto(f.buste.controlla(Buste::competenza())), std::optional<QString>(""));
  EXPECT_TRUE(f.ultimo().startsWith("La scheda anagrafica è attualmente aperta da un altro utente"));
  EXPECT_EQ(f.righe("select count(*) from bustePaga"), "0");
}

TEST(BustePaga, NuovaBustaPoiModificata) {
  Buste f;
  f.busta(2, "Gennaio", "0");  // someone's earlier payslip: the new one's id is not the highest guess
  // With idBustaCorrente at 0 memorizza inserts; with the id of an opened payslip it updates that
  // row.
  ASSERT_TRUE(f.buste.memorizza(Buste::competenza(), Buste::campi(15000000)));
  EXPECT_EQ(f.righe("select idDip || '|' || numMese || '|' || meseRif || '|' || anno || '|' || Lordo || '|' || IVA "
                    "from bustePaga where id = 2"),
            "1|3|Marzo|2026|15000000|22");
  EXPECT_EQ(f.righe("select tipoOperazione || '|' || descrizione from logOperazioni"),
            "+|Inserita nuova busta paga 2026 Marzo collaboratore Mario Rossi [idBusta: 2]");
  // 7 is the idPostazione set in the fixture.
  EXPECT_EQ(f.righe("select bloccato from dipendenti where id = 1"), "7") << "the card's lock taken again";
  EXPECT_EQ(f.buste.idBustaCorrente, 0);

  // Opening asks first; No leaves the new payslip in place.
  EXPECT_FALSE(f.buste.apri(2));
  EXPECT_EQ(f.ultimo(), "Sei sicuro di voler modificare la busta paga?");
  EXPECT_TRUE(f.c.interazione.voci.last().noPredefinito);
  EXPECT_EQ(f.buste.idBustaCorrente, 0);
  f.c.interazione.risposte = {true};
  const auto riga = f.buste.apri(2);
  ASSERT_TRUE(riga);
  EXPECT_EQ(riga->intero("Lordo"), 15000000);
  EXPECT_EQ(f.buste.idBustaCorrente, 2);
  // The month is held twice: numMese is taken from the competence and meseRif from the fields.
  // Both have to be changed together, or the row would pair a name with another month's number.
  CompetenzaBusta aprile = Buste::competenza();
  aprile.mese = "Aprile";
  aprile.numMese = 4;
  QList<CampoSalvato> campi = Buste::campi(16000000);
  impostaCampo(campi, "meseRif", "Aprile");
  ASSERT_TRUE(f.buste.memorizza(aprile, campi));
  EXPECT_EQ(f.righe("select numMese || '|' || meseRif || '|' || Lordo from bustePaga where id = 2"), "4|Aprile|16000000");
  // Still the two rows from before: the change went into row 2 and added none.
  EXPECT_EQ(f.righe("select count(*) from bustePaga"), "2");
  EXPECT_TRUE(f.righe("select descrizione from logOperazioni where tipoOperazione = '!'")
                  .endsWith("Modificata busta paga 2026 Aprile collaboratore Mario Rossi [idBusta: 2]"));
  // Back to 0 after the save, so that a further memorizza adds a payslip and does not overwrite
  // this one.
  EXPECT_EQ(f.buste.idBustaCorrente, 0);
}

// Another collaborator's payslip is not opened through this card.
TEST(BustePaga, SoloLeBusteDelCollaboratore) {
  Buste f;
  f.busta(1, "Gennaio", "0", 2);
  // Yes is queued so that the refusal cannot be due to a declined question. Payslip 1 belongs to
  // collaborator 2, while the card is that of collaborator 1.
  f.c.interazione.risposte = {true};
  EXPECT_FALSE(f.buste.apri(1));
  EXPECT_EQ(f.buste.idBustaCorrente, 0);
}

// A failed write leaves nothing: no row, no log line.
TEST(BustePaga, ScritturaFallitaNonLasciaNulla) {
  Buste f;
  QList<CampoSalvato> campi = Buste::campi(100);
  // The unknown column makes the database refuse the statement itself, after checks that would
  // have passed.
  campi << CampoSalvato{"colonnaInesistente", 1};
  EXPECT_FALSE(f.buste.memorizza(Buste::competenza(), campi));
  // The two counts are joined as text, so "00" means none in either table.
  EXPECT_EQ(f.righe("select count(*) from bustePaga") + f.righe("select count(*) from logOperazioni"), "00");
}
