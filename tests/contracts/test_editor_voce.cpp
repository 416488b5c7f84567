// One item of a contract template, edited on its own: stored new, moved
// between sections, changed in place, deleted; refused or long texts;
// locked items.
#include <gtest/gtest.h>

#include "editor_prova.h"

using namespace brivanto;
using test::Editor;

namespace {

TEST_F(Editor, VoceNuovaSpostataEliminata) {
  const QStringList articoli = ordine("A").split(u',');
  // A new premise is the last; a typed apostrophe stays a backtick, a
  // pasted one becomes typographic, line ends are CR LF.
  const auto nuova = voce.salva(0, u'P', " Una `voce' nuova\ncon due righe ", true);
  ASSERT_TRUE(nuova);
  EXPECT_EQ(d.dati.righe(QStringLiteral("select ordine || '|' || testo || '|' || sottoElenco from testiModelli "
                                        "where id = %1").arg(*nuova)),
            "5|Una `voce’ nuova\r\ncon due righe|1");
  // An article moved to the premises becomes the last one, and the
  // articles close the gap.
  ASSERT_TRUE(voce.salva(articoli[1].toLongLong(), u'P', "Ora premessa", false));
  EXPECT_EQ(ordine("P").split(u',').last(), articoli[1]);
  EXPECT_EQ(posizioni("P"), "1,2,3,4,5,6");
  EXPECT_EQ(posizioni("A"), "1,2,3");
  // Changed in place, it keeps its position.
  ASSERT_TRUE(voce.salva(*nuova, u'P', "Cambiata", false));
  EXPECT_EQ(ordine("P").split(u',')[4], QString::number(*nuova));
  // Deleted: the others move up.
  const QStringList premesse = ordine("P").split(u',');
  io().risposte = {true};
  EXPECT_TRUE(voce.elimina(premesse[1].toLongLong()));
  EXPECT_EQ(ordine("P"), QStringList({premesse[0], premesse[2], premesse[3], premesse[4], premesse[5]}).join(u','));
  EXPECT_EQ(posizioni("P"), "1,2,3,4,5");
  // After "add another" no item is shown: deleting deletes nothing.
  io().risposte = {true};
  EXPECT_FALSE(voce.elimina(0));
  EXPECT_EQ(posizioni("P"), "1,2,3,4,5");
}

TEST_F(Editor, VoceRifiutataOLunga) {
  EXPECT_FALSE(voce.salva(0, QChar(), "testo", false));
  EXPECT_FALSE(voce.salva(0, u'A', "  ", false));
  EXPECT_EQ(messaggi(), (QStringList{"Indicare la sezione del testo nel contratto!",
                                     "Indicare il testo da inserire nel contratto!"}));
  io().voci.clear();
  EXPECT_TRUE(voce.salva(0, u'A', QString(500, u'x'), false));
  EXPECT_TRUE(io().voci.isEmpty());
  io().risposte = {true, false};
  EXPECT_FALSE(voce.salva(0, u'A', QString(501, u'x'), false));
  ASSERT_EQ(io().voci.size(), 2);
  EXPECT_TRUE(io().voci[0].testo.startsWith("Il testo inserito sembra troppo lungo per contenere una singola voce di "
                                           "Accordo!\r\nSi è sicuri"));
  EXPECT_EQ(posizioni("A"), "1,2,3,4,5");
}

// A locked item keeps its text; its section and sub-list flag change.
TEST_F(Editor, VoceBloccata) {
  const qint64 id = ordine("A").split(u',')[0].toLongLong();
  d.esegui("update testiModelli set bloccato = 1 where id = ?", {id});
  ASSERT_TRUE(voce.salva(id, u'P', "altro testo", true));
  EXPECT_EQ(d.dati.righe(QStringLiteral("select tipo || sottoElenco || ordine from testiModelli where id = %1").arg(id)),
            "P15");
  EXPECT_FALSE(d.dati.righe(QStringLiteral("select testo from testiModelli where id = %1").arg(id)).contains("altro"));
  io().risposte = {true};
  EXPECT_FALSE(voce.elimina(id));
  io().risposte = {true};
  EXPECT_TRUE(voce.abilita(id, false));
  EXPECT_EQ(d.dati.righe(QStringLiteral("select attivo from testiModelli where id = %1").arg(id)), "0");
}

}  // namespace
