// The designer of personal report models without its window: the lists it
// offers, the questions of each change, the numbering of the chosen fields,
// the checks and the save.
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "contesto_di_prova.h"
#include "nuovo_reports.h"

using namespace brivanto;
using Sezione = NuovoReports::Sezione;

namespace {

// Each test builds its own archive and puts it in the state it needs. The model under test is
// opened on that archive through apri, and the questions it asks are answered by the list set with
// rispondi and read back with ultimo.
struct Designer : ::testing::Test {
  // Id 0 opens a new model, another id reopens a saved one. The load is checked with EXPECT_TRUE
  // because the ASSERT macros of GoogleTest need a function returning void, and this one returns
  // the designer.
  NuovoReports apri(qint64 id = 0) {
    NuovoReports n(d.c.contesto(), id);
    EXPECT_TRUE(n.carica());
    return n;
  }
  // Finds a field's id by its caption, so the tests don't depend on the numbering in the table.
  // The text must come back as one number: a caption that isn't found, or is found twice, becomes
  // 0 in toLongLong.
  qint64 campo(const QString& nome) { return d.righe("select id from campiReport where nome = '" + nome + "'").toLongLong(); }
  QStringList nomi(const QList<VoceCampo>& voci) {
    QStringList n;
    for (const VoceCampo& v : voci) n << v.nome;
    return n;
  }
  // The answers to the questions to come, in order.
  void rispondi(std::initializer_list<bool> risposte) { d.c.interazione.risposte = risposte; }
  // With no message recorded this gives an empty string, since last() may not be called on an
  // empty list.
  QString ultimo() const { return d.c.interazione.voci.isEmpty() ? QString() : d.c.interazione.voci.last().testo; }
  // The model's field rows: type, position and caption.
  QString righeModello(qint64 id) {
    // Type A sorts before V, so the personal fields come first, each section by its stored
    // position. The join doesn't look at campiReport.deleted, so a row that still points to a
    // deleted field would show up here.
    return d.righe("select tipo || ordine || ' ' || nome from selfReports, campiReport where campiReport.id = idCampo "
                   "and idReport = " + QString::number(id) + " and selfReports.deleted = 0 order by tipo, ordine");
  }
  // The clock is fixed, so whatever depends on the current date gives the same result at every
  // run.
  test::DatiAperti d{QDateTime(QDate(2026, 1, 20), QTime(10, 0))};
};

}  // namespace

TEST_F(Designer, UnNuovoModelloPerCollaboratoriERicevute) {
  NuovoReports n = apri();
  EXPECT_TRUE(n.nuovo());
  EXPECT_EQ(n.aggregazione(), NuovoReports::collaboratori);
  EXPECT_EQ(n.valori(), NuovoReports::ricevute);
  EXPECT_FALSE(n.totali());
  EXPECT_TRUE(n.scelti(Sezione::anagrafica).isEmpty());
  EXPECT_TRUE(n.scelti(Sezione::valori).isEmpty());
  const QStringList anagrafica = nomi(n.disponibili(Sezione::anagrafica));
  EXPECT_EQ(anagrafica.first(), "CAP");
  EXPECT_TRUE(anagrafica.contains("Cognome"));
  // The centre's fields belong to the other aggregation, so they must stay out while the model is
  // per collaborator.
  EXPECT_FALSE(anagrafica.contains("Nome del centro"));
  const QStringList valori = nomi(n.disponibili(Sezione::valori));
  EXPECT_TRUE(valori.contains("Compenso lordo") && valori.contains("Data di stipula"));
  EXPECT_FALSE(valori.contains("Qualifica"));
}

// A field an older release left in the table, which the engine would
// refuse, is not offered.
TEST_F(Designer, UnCampoFuoriCatalogoNonSiOffre) {
  // Each row has its own reason to be refused: the first names an unknown column, the second an
  // ordinary one that gets a join condition just below. Either check failing alone is therefore
  // noticed.
  d.esegui("insert into campiReport (nome, tabella, campo, somma, deleted) values "
           "('Vecchio campo', 'dipendenti', 'colonnaDiAltriTempi', 0, 0), "
           "('Con condizione', 'dipendenti', 'nome', 0, 0)");
  d.esegui("update campiReport set extraJoin = 'and 1 = 1' where nome = 'Con condizione'");
  const QStringList anagrafica = nomi(apri().disponibili(Sezione::anagrafica));
  // A known field must still be there, or the two checks that follow would also pass on an empty
  // list.
  EXPECT_TRUE(anagrafica.contains("Cognome"));
  EXPECT_FALSE(anagrafica.contains("Vecchio campo"));
  EXPECT_FALSE(anagrafica.contains("Con condizione"));
}

TEST_F(Designer, AggiungereTogliereSpostareENumerare) {
  NuovoReports n = apri();
  for (const char* nome : {"Cognome", "Nome", "Codice fiscale"}) n.aggiungi(Sezione::anagrafica, campo(nome));
  EXPECT_FALSE(nomi(n.disponibili(Sezione::anagrafica)).contains("Nome"));
  EXPECT_EQ(n.testiScelti(Sezione::anagrafica), QStringList({"01 Cognome", "02 Nome", "03 Codice fiscale"}));
  // A move past either end changes nothing and gives back the same index; the next line tries the
  // other end with the last field.
  EXPECT_EQ(n.sposta(Sezione::anagrafica, 0, -1), 0);
  EXPECT_EQ(n.sposta(Sezione::anagrafica, 2, +1), 2);
  EXPECT_EQ(n.testiScelti(Sezione::anagrafica), QStringList({"01 Cognome", "02 Nome", "03 Codice fiscale"}));
  // The result is the field's new index: Codice fiscale goes from 2 to 1 and changes places with
  // Nome, which becomes the third.
  EXPECT_EQ(n.sposta(Sezione::anagrafica, 2, -1), 1);
  EXPECT_EQ(n.testiScelti(Sezione::anagrafica), QStringList({"01 Cognome", "02 Codice fiscale", "03 Nome"}));
  // A field removed: the others keep their order and are numbered again,
  // as the report will show them; a field added goes last.
  n.rimuovi(Sezione::anagrafica, 1);
  EXPECT_EQ(n.testiScelti(Sezione::anagrafica), QStringList({"01 Cognome", "02 Nome"}));
  // A removed field returns to the offered list, so it can be chosen again.
  EXPECT_TRUE(nomi(n.disponibili(Sezione::anagrafica)).contains("Codice fiscale"));
  n.aggiungi(Sezione::anagrafica, campo("CAP"));
  EXPECT_EQ(n.testiScelti(Sezione::anagrafica), QStringList({"01 Cognome", "02 Nome", "03 CAP"}));
  n.aggiungi(Sezione::anagrafica, campo("Compenso lordo"));  // not an anagrafica field
  // A field of the other section is ignored without an error, so the three chosen before are still
  // three.
  EXPECT_EQ(n.scelti(Sezione::anagrafica).size(), 3);
  n.rimuoviTutti(Sezione::anagrafica);
  EXPECT_TRUE(n.scelti(Sezione::anagrafica).isEmpty());
}

// The fault of two-digit numbers sorted as text: from the hundredth field
// on, the numbers widen and the order holds, saved and read back.
TEST_F(Designer, CentoCampiEOltreRestanoInOrdine) {
  // The captions go in backwards, from Campo 109 down to Campo 000, so the order of the ids and
  // that of the names differ and neither can pass for the other by chance.
  for (int i = 0; i < 110; ++i)
    d.esegui("insert into campiReport (nome, tabella, campo, somma, deleted) values (?, 'dipendenti', 'nome', 0, 0)",
             {QString("Campo %1").arg(109 - i, 3, 10, QChar('0'))});
  NuovoReports n = apri();
  n.aggiungiTutti(Sezione::anagrafica);
  n.aggiungi(Sezione::valori, campo("Compenso lordo"));
  const QStringList testi = n.testiScelti(Sezione::anagrafica);
  // There are more than 110 because aggiungiTutti also takes the fields the archive already
  // offered, such as Cognome.
  ASSERT_GT(testi.size(), 110);
  // With a hundred fields or more every number takes three digits, so the first is 001 and the one
  // at index 99 is 100. Sorted as text with two digits, 100 would come before 11.
  EXPECT_TRUE(testi[0].startsWith("001 "));
  EXPECT_TRUE(testi[99].startsWith("100 "));
  rispondi({true});
  const EsitoAzione<qint64> id = n.salva("Molti campi");
  ASSERT_TRUE(id);
  // Compares the whole list after a reload, so a stored position read back as text, with 10 before
  // 2, would fail here.
  EXPECT_EQ(apri(*id).testiScelti(Sezione::anagrafica), testi);
}

TEST_F(Designer, IControlliDelSalvataggioInOrdine) {
  NuovoReports n = apri();
  // A title of spaces counts as missing. Nothing has been chosen yet either, so this also shows
  // that the title is checked before the fields.
  EXPECT_EQ(n.salva("   ").focus(), "tTitolo");
  EXPECT_EQ(ultimo(), "Indicare un nome al report");
  n.aggiungi(Sezione::anagrafica, campo("Cognome"));
  EXPECT_FALSE(n.salva("Prova"));
  EXPECT_EQ(ultimo(), "Specificare almeno un campo nella sezione dei valori di riferimento");
  // The opposite case: with a value field and no personal field, the other message must appear.
  n.rimuoviTutti(Sezione::anagrafica);
  n.aggiungi(Sezione::valori, campo("Compenso lordo"));
  EXPECT_FALSE(n.salva("Prova"));
  EXPECT_EQ(ultimo(), "Specificare almeno un campo nella sezione dell'anagrafica di riferimento.");
  n.aggiungi(Sezione::anagrafica, campo("Cognome"));
  // All the checks now pass and the question is reached. Answering No must leave the table without
  // a new model, which the count below confirms.
  rispondi({false});
  EXPECT_FALSE(n.salva("Prova"));
  EXPECT_EQ(ultimo(), "Sei sicuro di voler salvare il report?");
  EXPECT_EQ(d.righe("select count(*) from modelliReport where idReport = 0"), "0");
}

TEST_F(Designer, IlSalvataggioScriveIlModelloConIlSuoId) {
  // Another PC's model written right after ours must not take our fields.
  QSqlQuery q(d.c.db.connessione());
  // The trigger adds a second model right after ours, so the highest id in the table is no longer
  // the one just saved. Its condition on the title stops it from firing again on its own row.
  // PostgreSQL needs a separate function for the body, while SQLite takes it inline.
  const QStringList altroPC =
      test::provaSuPostgreSQL()
          ? QStringList{"create function altro_pc() returns trigger language plpgsql as $$ begin if new.titolo <> "
                        "'Altro PC' then insert into modelliReport (titolo, deleted) values ('Altro PC', 0); end if; "
                        "return new; end $$",
                        "create trigger altro_pc after insert on modelliReport for each row execute function "
                        "altro_pc()"}
          : QStringList{"create trigger altro_pc after insert on modelliReport when new.titolo <> 'Altro PC' begin "
                        "insert into modelliReport (titolo, deleted) values ('Altro PC', 0); end"};
  for (const QString& sql : altroPC) ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
  NuovoReports n = apri();
  rispondi({true});
  ASSERT_TRUE(n.impostaTotali(true));
  n.aggiungi(Sezione::anagrafica, campo("Cognome"));
  n.aggiungi(Sezione::anagrafica, campo("Codice fiscale"));
  n.aggiungi(Sezione::valori, campo("Compenso lordo"));
  // The list is replaced, not extended, so an answer left unused by the totals option can't be
  // taken for the one to the save.
  rispondi({true});
  const EsitoAzione<qint64> id = n.salva(" L'analisi dei compensi lordi per collaboratore ");
  ASSERT_TRUE(id);
  // After the save the designer holds the id of its own row, not that of the row added by the
  // trigger.
  EXPECT_EQ(n.idReport(), *id);
  EXPECT_EQ(ultimo(), "Report salvato con successo!");
  // The title is trimmed, its apostrophe becomes a backtick and it is cut to 35 characters, ending
  // at "co". The rest reads D for collaborators, R for receipts, 1 for the totals, 0 for idReport,
  // ALL for the centres and 0 for deleted.
  EXPECT_EQ(d.righe("select titolo || '|' || aggregazione || valori || totali || idReport || centriBRV || deleted "
                    "from modelliReport where id = " + QString::number(*id)),
            "L`analisi dei compensi lordi per co|DR10ALL0");
  // Stored positions start from 0 and count separately in each section, while the numbers on
  // screen start from 1.
  EXPECT_EQ(righeModello(*id), "A0 Cognome,A1 Codice fiscale,V0 Compenso lordo");
}

TEST_F(Designer, UnModelloRiapertoERiscrittoPerIntero) {
  NuovoReports n = apri();
  for (const char* nome : {"Cognome", "Nome", "CAP"}) n.aggiungi(Sezione::anagrafica, campo(nome));
  n.aggiungi(Sezione::valori, campo("Compenso lordo"));
  rispondi({true});
  const qint64 id = *n.salva("Mio");
  // The field is deleted after the model was saved, so the model still has a row for it, at
  // position 1.
  d.esegui("update campiReport set deleted = 1 where nome = 'Nome'");

  NuovoReports r = apri(id);
  EXPECT_FALSE(r.nuovo());
  EXPECT_EQ(r.titolo(), "Mio");
  // The deleted field is dropped on opening and the gap closes: CAP was number 03 and is now 02.
  EXPECT_EQ(r.testiScelti(Sezione::anagrafica), QStringList({"01 Cognome", "02 CAP"}));
  EXPECT_FALSE(nomi(r.disponibili(Sezione::anagrafica)).contains("Cognome"));
  r.aggiungi(Sezione::valori, campo("IRPEF"));
  rispondi({true});
  ASSERT_TRUE(r.salva("Mio"));
  // The save writes the closed positions, so CAP moves from A2 to A1, and the row of the deleted
  // field is gone: righeModello would have listed it.
  EXPECT_EQ(righeModello(id), "A0 Cognome,A1 CAP,V0 Compenso lordo,V1 IRPEF");

  // A save that fails keeps the rows the model had.
  test::rifiutaScritture(d.c.db.connessione(), "selfReports", "insert");
  // Without Compenso lordo a successful save would leave IRPEF alone at V0, so the four rows found
  // below can only be the old ones.
  r.rimuovi(Sezione::valori, 0);
  rispondi({true});
  EXPECT_FALSE(r.salva("Cambiato"));
  EXPECT_EQ(righeModello(id), "A0 Cognome,A1 CAP,V0 Compenso lordo,V1 IRPEF");
  // The title is unchanged too: model and field rows are written together or not at all.
  EXPECT_EQ(d.righe("select titolo from modelliReport where id = " + QString::number(id)), "Mio");
}

TEST_F(Designer, LeDomandeDeiCambiamenti) {
  NuovoReports n = apri();
  // Nothing chosen yet: no question.
  EXPECT_TRUE(n.scegliAggregazione(NuovoReports::centri));
  EXPECT_TRUE(d.c.interazione.voci.isEmpty());
  n.aggiungi(Sezione::anagrafica, campo("Nome del centro"));
  n.aggiungi(Sezione::valori, campo("Compenso lordo"));

  // Contract data are per collaborator: the centre's fields would go; kept
  // at No, and the value source goes back with its fields already emptied.
  rispondi({true, false});
  EXPECT_FALSE(n.scegliValori(NuovoReports::contratti));
  EXPECT_EQ(n.valori(), NuovoReports::ricevute);
  EXPECT_EQ(n.aggregazione(), NuovoReports::centri);
  EXPECT_TRUE(n.scelti(Sezione::valori).isEmpty());
  EXPECT_EQ(n.scelti(Sezione::anagrafica).size(), 1);
  EXPECT_TRUE(ultimo().startsWith("Sono stati inclusi nel report dei campi di aggregazione diversi"));

  // One answer is enough this time, because the value fields were already emptied by the attempt
  // above.
  rispondi({true});
  EXPECT_TRUE(n.scegliValori(NuovoReports::contratti));
  EXPECT_EQ(n.aggregazione(), NuovoReports::collaboratori);
  EXPECT_FALSE(n.centriAmmessi());
  // While the values are contract data the centre aggregation is refused outright, in line with
  // centriAmmessi.
  EXPECT_FALSE(n.scegliAggregazione(NuovoReports::centri));
  EXPECT_EQ(nomi(n.disponibili(Sezione::valori)).contains("Compenso lordo"), false);
  EXPECT_TRUE(nomi(n.disponibili(Sezione::valori)).contains("Data di stipula"));

  // The totals option: only summable fields, the chosen ones emptied.
  n.aggiungi(Sezione::valori, campo("Compenso del contratto"));
  // At No the option stays off and the chosen field stays. At Yes the list is emptied even though
  // this field can be summed: it is then offered again, while the date is not.
  rispondi({false});
  EXPECT_FALSE(n.impostaTotali(true));
  EXPECT_EQ(n.scelti(Sezione::valori).size(), 1);
  rispondi({true});
  EXPECT_TRUE(n.impostaTotali(true));
  EXPECT_TRUE(n.scelti(Sezione::valori).isEmpty());
  EXPECT_FALSE(nomi(n.disponibili(Sezione::valori)).contains("Data di stipula"));
  EXPECT_TRUE(nomi(n.disponibili(Sezione::valori)).contains("Compenso del contratto"));
  EXPECT_EQ(d.c.interazione.voci.last().icona, Icona::domanda);

  // Leaving with changes not saved asks first, and No keeps the designer open.
  rispondi({false});
  EXPECT_FALSE(n.chiudi());
  EXPECT_EQ(ultimo(), "Sei sicuro di voler uscire senza salvare?");
}
