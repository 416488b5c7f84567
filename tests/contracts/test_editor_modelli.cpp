/*
 * Runs the template editor on the fixture's template 1 and checks its effects on the stored rows,
 * the messages and the printed result. Answers to the confirmations are queued in io().risposte
 * before the call that asks for them; the rows are then read back as text, joined by commas. The
 * tests on Editor get a fresh database, while the calculations at the end need none.
 */
#include <gtest/gtest.h>

#include "contratto_da_modello.h"
#include "dati_contratti.h"
#include "editor_modelli.h"
#include "editor_prova.h"
#include "impostazioni.h"
#include "permessi.h"
#include "registri.h"

using namespace brivanto;
using test::Editor;

namespace {

TEST_F(Editor, ElencoIntestazioneESalvataggio) {
  d.esegui("insert into modelliContratti (id, descrizione, deleted) values (2, 'Amministrativi', 0), (3, 'Vecchio', 1)");
  const Elenco e = editor.elenco();
  // Of three templates the deleted one is left out, and "Amministrativi" comes first despite its
  // higher id.
  ASSERT_EQ(e.voci.size(), 2);
  EXPECT_EQ(e.voci[0].testo, "Amministrativi");
  EXPECT_EQ(e.selezionata, -1);
  const auto i = editor.intestazione(1);
  ASSERT_TRUE(i);
  EXPECT_EQ(i->titoloBreve, "la stagione 2016/2017");
  EXPECT_TRUE(i->firma2);
  // Saving cleans the texts: the line break in the title goes without leaving a space, outer
  // blanks are trimmed, the apostrophe is stored as a backtick and a blank footer becomes empty.
  EXPECT_TRUE(editor.salva(1, "Istruttori", {"TITOLO\r\nSU DUE", " sotto'titolo ", "breve", " ", false}));
  EXPECT_EQ(d.dati.righe("select titolo || '|' || sottotitolo || '|' || piepagina || '|' || firma2 from "
                         "modelliContratti where id = 1"),
            "TITOLOSU DUE|sotto`titolo||0");
  EXPECT_EQ(messaggi(), QStringList{"Modello salvato"});
  EXPECT_EQ(d.dati.righe("select sezione || '|' || descrizione || tipoOperazione from logOperazioni"),
            "Modelli di contratto|Modificato contratto personalizzato Istruttori [id: 1]!");
}

// Without right 2 nothing changes; the preview needs no right.
TEST_F(Editor, SenzaDirittoNienteCambia) {
  d.dati.c.impostazioni.loginRichiesto = true;
  // The 0 in second place takes right 2 away and leaves the other nine.
  d.dati.c.sessione.funzioniUtente = QStringLiteral("1011111111");
  EXPECT_FALSE(editor.salva(1, "Istruttori", {"X", "Y", "", "", false}));
  EXPECT_FALSE(editor.duplica(1, "Istruttori", [](const QString&) { return QStringLiteral("Copia"); }));
  EXPECT_FALSE(editor.elimina(1, "Istruttori"));
  EXPECT_EQ(messaggi(), QStringList(3, testoNonAutorizzatoModifiche));
  // One count covers the three refusals: a save would change the title, a copy would add a second
  // row with it, and a deletion would set the flag.
  EXPECT_EQ(d.dati.righe("select count(*) from modelliContratti where deleted = 0 and titolo = 'ACCORDO SPORTIVO'"), "1");
  EXPECT_EQ(editor.anteprima(1), EsitoStampa::scritto);
}

TEST_F(Editor, DuplicaCopiaTuttoConIlNomePulito) {
  // A deleted item must not reach the copy, so the articles read back below stop at 3.
  d.esegui("update testiModelli set deleted = 1 where tipo = 'A' and ordine = 4");
  io().risposte = {true};
  QString proposta;
  ASSERT_TRUE(editor.duplica(1, QString(45, u'N'), [&](const QString& p) {
    proposta = p;
    return std::optional<QString>(QStringLiteral("L'altro \"modello\" al 100%"));
  }));
  // The proposal is held to 50 characters: "Copia di " takes 9, so 41 of the 45 letters fit.
  EXPECT_EQ(proposta, "Copia di " + QString(41, u'N'));
  // The chosen name loses its double quotes and percent sign, and its apostrophe becomes a
  // backtick.
  EXPECT_EQ(d.dati.righe("select descrizione || '|' || titolo || '|' || piepagina || '|' || firma2 || pElenco || "
                         "aElenco || dimFont from modelliContratti where id = 2"),
            "L`altro modello al 100|ACCORDO SPORTIVO|Il collaboratore approva la clausola 4.|11010");
  // The digits are position, active flag and sub-list flag: P311 is premise 3, active and in the
  // sub-list, while A300 is an article switched off, which is copied all the same.
  EXPECT_EQ(d.dati.righe("select tipo || ordine || attivo || sottoElenco from testiModelli where idModello = 2 "
                         "order by tipo, ordine"),
            "A110,A210,A300,P110,P210,P311,P410");
  io().risposte = {true};
  // An empty optional stands for no name given: nothing is copied, even though the confirmation
  // was answered yes.
  EXPECT_FALSE(editor.duplica(1, "X", [](const QString&) { return std::optional<QString>(); }));
  EXPECT_EQ(messaggi().last(), "Il nome specificato non è valido!");
}

// Another PC inserts a template right after ours (a trigger plays it,
// inside our insert): the items still go to our copy.
TEST_F(Editor, DuplicaConUnInserimentoConcorrente) {
  // The two databases write triggers differently, but both versions fire on the name "Copia"
  // alone, so the row they insert does not set them off again.
  if (test::provaSuPostgreSQL()) {
    d.esegui("create function altro_pc() returns trigger as $$ begin if new.descrizione = 'Copia' then "
             "insert into modelliContratti (id, descrizione) values (new.id + 100, 'Altro PC'); end if; "
             "return new; end $$ language plpgsql");
    d.esegui("create trigger altro after insert on modelliContratti for each row execute function altro_pc()");
  } else {
    d.esegui("create trigger altro after insert on modelliContratti when new.descrizione = 'Copia' begin "
             "insert into modelliContratti (id, descrizione) values (new.id + 100, 'Altro PC'); end");
  }
  io().risposte = {true};
  ASSERT_TRUE(editor.duplica(1, "Istruttori", [](const QString&) { return QStringLiteral("Copia"); }));
  const QString copia = d.dati.righe("select id from modelliContratti where descrizione = 'Copia'");
  // Four premises and four articles. The other row's id is 100 higher, so taking the highest id as
  // the new copy would send them there.
  EXPECT_EQ(d.dati.righe("select count(*) from testiModelli where idModello = " + copia), "8");
  EXPECT_EQ(d.dati.righe("select count(*) from testiModelli where idModello = " + copia + " + 100"), "0");
}

// A template used by a contract in force (to today included) stays.
TEST_F(Editor, EliminaSoloSenzaContrattiInCorso) {
  d.esegui("update contratti set dataFineEFF = '2026-03-10' where id = 1");
  // Deleting asks twice, hence two answers; a no to the second, tried further down, also keeps the
  // template.
  io().risposte = {true, true};
  EXPECT_FALSE(editor.elimina(1, "Istruttori"));
  EXPECT_EQ(messaggi().last(),
            "Impossibile elimare il modello indicato in quanto alcuni collaboratori hanno dei contratti attivi");
  d.esegui("update contratti set dataFineEFF = '2026-03-09' where id = 1");
  io().risposte = {true, false};
  EXPECT_FALSE(editor.elimina(1, "Istruttori"));
  io().risposte = {true, true};
  EXPECT_TRUE(editor.elimina(1, "Istruttori"));
  // The row is marked, not removed, which is what lets a contract that refers to it print
  // afterwards.
  EXPECT_EQ(d.dati.righe("select deleted from modelliContratti where id = 1"), "1");
  // Its contract still prints.
  EXPECT_EQ(stampaContrattoDaModello(d.c(), d.conModello(), false, ".HTML"), EsitoStampa::scritto);
}

// Moves number the section again from the stored rows, so gaps and
// repeated positions left behind do not send an item astray.
TEST_F(Editor, SpostaMantieneUnoAEnne) {
  // Positions become 10, 20, 30, 40, and the next update turns 30 into 20: a gap and a repeat at
  // once.
  d.esegui("update testiModelli set ordine = ordine * 10 where tipo = 'P'");
  d.esegui("update testiModelli set ordine = 20 where tipo = 'P' and ordine = 30");
  const QStringList prima = ordine("P").split(u',');
  // The first item cannot go up nor the last one down; a move that succeeds returns the item's new
  // position.
  EXPECT_EQ(editor.sposta(prima[0].toLongLong(), -1), std::nullopt);
  EXPECT_EQ(editor.sposta(prima[3].toLongLong(), +1), std::nullopt);
  EXPECT_EQ(editor.sposta(prima[2].toLongLong(), -1), 2);
  EXPECT_EQ(ordine("P"), QStringList({prima[0], prima[2], prima[1], prima[3]}).join(u','));
  EXPECT_EQ(posizioni("P"), "1,2,3,4");
  EXPECT_EQ(editor.sposta(prima[0].toLongLong(), +1), 2);
  // The moves were among the premises, so the articles keep their numbering.
  EXPECT_EQ(posizioni("A"), "1,2,3,4");
}

TEST(EditorModelliCalcoli, AltezzaRigheECampiAlCursore) {
  // The pairs sit on the edges of the bands: 200 already belongs to the taller row, while 300 and
  // 600 still belong to the lower one and 301 and 601 to the next.
  for (const auto& [n, twips] : {std::pair{199, 600}, {200, 1100}, {300, 1100}, {301, 1300}, {500, 1600},
                                 {600, 1800}, {601, 2200}})
    EXPECT_EQ(EditorModelli::altezzaRiga(n), twips) << n;
  // Position 9 is just before "euro". The field is 12 characters long, backslashes included, and a
  // space is added after it, so the cursor lands at 22, ready for more text.
  const Inserimento i = inserisciCampo("Importo: euro", 9, R"(\\COMPENSO\\)");
  EXPECT_EQ(i.testo, R"(Importo: \\COMPENSO\\ euro)");
  EXPECT_EQ(i.cursore, 9 + 12 + 1);
  EXPECT_EQ(EditorModelli::apiciTipografici(" l'atto "), "l’atto");
  const QList<CampoUnione> qualifica = campiUnione(GruppoCampi::qualifica);
  ASSERT_EQ(qualifica.size(), 10);
  EXPECT_EQ(qualifica.first().descrizione, "% su incasso");
  EXPECT_EQ(campiUnione(GruppoCampi::contratto).size(), 8);
  EXPECT_EQ(campiUnione(GruppoCampi::centro).size(), 3);
}

}  // namespace
