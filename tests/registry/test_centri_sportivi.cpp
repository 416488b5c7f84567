/*
 * Checks how a sports centre is validated, stored, deleted and passed on to the online attendance
 * service. CentriSportivi works on the centre in idCentroCorrente: at 0 salva inserts after a
 * confirmation, otherwise it updates that centre and also calls the service. The database, the
 * queued answers and the simulated service come from the Archivi fixture. messaggi() hands over
 * the messages collected so far and empties the list, so a bare call to it discards what earlier
 * steps left.
 */
#include <gtest/gtest.h>

#include "archivi_prova.h"
#include "centri_sportivi.h"

using namespace brivanto;
using test::Archivi;

namespace {

// A centre that passes every check, for tests to alter field by field. Here -1 means no director
// and idPresenze "0" a centre not yet on the service. There is no cfRappresentante2 in the list;
// impostaCampo adds a column that is missing.
QList<CampoSalvato> centroCompleto() {
  return {{"NomeCentro", "Polisportiva Nord"}, {"Sigla", "NORD"},           {"ragionesociale", "Polisportiva Nord ASD"},
          {"codfiscale", "91234567890"},        {"IDregione", 9},            {"IDprovincia", 48},
          {"IDcomune", 1},                      {"email", "info@nord.it"},   {"Rappr_nome", "Anna"},
          {"Rappr_cognome", "Neri"},            {"cfRappresentante", ""},    {"Rappr_nome2", ""},
          {"Rappr_cognome2", ""},               {"formaGiuridica", "ASD"},   {"idDirettore", -1},
          {"idPresenze", "0"}};
}

}  // namespace

// Each round repairs the field just refused, so the next salva has to stop at the following entry
// while all the later ones are still wrong. Swapping two checks in salva would therefore fail
// here. The tax code in the table has 14 characters instead of 16; an empty one is accepted, as
// the complete centre shows.
TEST_F(Archivi, CentroIControlliNelLoroOrdine) {
  CentriSportivi centri(contesto, web);
  const struct {
    const char* colonna;
    QVariant valore;
    const char* messaggio;
  } passi[] = {
      {"NomeCentro", "", "E' necessario specificare il nome del Centro"},
      {"Sigla", " ", "E' necessario specificare una sigla abbreviata"},
      {"ragionesociale", "", "E' necessario specificare la ragione sociale completa"},
      {"codfiscale", "", "Campo CODICE FISCALE obbligatorio!"},
      {"IDregione", -1, "Campo REGIONE obbligatorio!"},
      {"IDprovincia", -1, "Campo PROVINCIA obbligatorio!"},
      {"IDcomune", -1, "Campo COMUNE obbligatorio!"},
      {"email", "non-una-email", "Campo EMAIL non valido!"},
      {"Rappr_nome", "", "Indicare il rappresentante legale!"},
      {"cfRappresentante", "NRENNA80A41H50", "Il campo del codice fiscale del legale rappresentante è incompleto!"},
      {"formaGiuridica", "", "Indicare la forma giuridica"},
  };
  // Every field wrong at once: the checks are met in their order.
  QList<CampoSalvato> campi = centroCompleto();
  for (const auto& p : passi) impostaCampo(campi, p.colonna, p.valore);
  for (const auto& p : passi) {
    const EsitoAzione<> e = centri.salva(campi);
    EXPECT_FALSE(bool(e));
    // The column name doubles as the name of the field that gets the focus.
    EXPECT_EQ(e.focus(), p.colonna);
    const QStringList m = messaggi();
    ASSERT_EQ(m.size(), 1) << p.colonna;
    EXPECT_TRUE(m[0].startsWith(QString::fromUtf8(p.messaggio))) << m[0].toStdString();
    // The last round leaves the fields complete, but salva is not called again, so the table is
    // still empty at the end.
    impostaCampo(campi, p.colonna, valoreCampo(centroCompleto(), p.colonna));
  }
  EXPECT_EQ(elenco("select count(*) from centriSportivi"), "0");
}

TEST_F(Archivi, CentroInserimentoModificaEDiritti) {
  CentriSportivi centri(contesto, web);
  c.interazione.risposte = {false};
  EXPECT_FALSE(centri.salva(centroCompleto())) << "the confirmation declined";
  c.interazione.risposte = {true};
  ASSERT_TRUE(centri.salva(centroCompleto()));
  EXPECT_EQ(messaggi().last(), "Inserimento effettuato!");
  // Name and surname are joined with a blank. The second representative has neither, which leaves
  // just that blank.
  EXPECT_EQ(elenco("select rappLegale || '|' || rappLegale2 || '|' || idDirettore from centriSportivi"),
            "Anna Neri| |-1");
  EXPECT_EQ(elenco("select descrizione from logOperazioni"), "Inserito nuovo centro sportivo Polisportiva Nord");
  // The same tax code among the live centres: refused; a deleted one does not count.
  c.interazione.risposte = {true};
  EXPECT_FALSE(centri.salva(centroCompleto()));
  EXPECT_TRUE(messaggi().last().startsWith("Esiste già un centro sportivo con quel codice fiscale."));
  // Deleting only sets a flag; the row and its tax code stay in the table.
  esegui("update centriSportivi set deleted = 1");
  c.interazione.risposte = {true};
  EXPECT_TRUE(centri.salva(centroCompleto()));
  // A modification is registered on the web service; a director without a
  // tax code is refused there and dropped.
  esegui("insert into dipendenti (id, cognome, nome, codFiscale) values (5, 'Senza', 'Codice', '')");
  // From here salva modifies the centre inserted last. Its own tax code, unchanged in the fields,
  // does not count as a duplicate.
  centri.idCentroCorrente = c.db.ultimoID("centriSportivi");
  const qint64 id = centri.idCentroCorrente;
  QList<CampoSalvato> campi = centroCompleto();
  impostaCampo(campi, "idDirettore", 5);
  messaggi();
  ASSERT_TRUE(centri.salva(campi));
  // Collaborator 5 exists but has an empty codFiscale. The save still succeeds: the director goes
  // back to -1 in the row, and this flag tells the caller.
  EXPECT_TRUE(centri.direttoreTolto);
  EXPECT_EQ(messaggi().last(), "Modifica effettuata!");
  EXPECT_EQ(elenco(QString("select idDirettore || ' ' || idPresenze from centriSportivi where id = %1").arg(id)), "-1 0");
  EXPECT_EQ(servizio.richieste.last().percorso, "/insCentro.php");
  EXPECT_EQ(servizio.richieste.last().valori.queryItemValue("operazione"), "M");
  // Without right 1, nothing.
  c.impostazioni.loginRichiesto = true;
  c.sessione.funzioniUtente = QString(16, u'0');
  c.sessione.nomeUtente = "mario";
  EXPECT_FALSE(centri.salva(centroCompleto()));
  EXPECT_TRUE(messaggi().last().startsWith("L'utente [mario] non è autorizzato ad effettuare modifiche."));
}

// Two centres with parallel chains: contract, qualification, receipt, receipt line and attendance.
// Only the chain of centre 1 may be flagged, so a missing condition in any of the updates would
// show as a 1 in the second position. Qualification 201 was deleted beforehand and has to stay so.
TEST_F(Archivi, CentroEliminatoConISuoiSoli) {
  esegui("insert into centriSportivi (id, NomeCentro) values (1, 'Uno'), (2, 'Due')");
  esegui("insert into contratti (id, idCentro) values (10, 1), (20, 2)");
  esegui("insert into qualContr (id, idContratto, deleted) values (100, 10, 0), (200, 20, 0), (201, 20, 1)");
  esegui("insert into ricevute (id, idContratto) values (1000, 10), (2000, 20)");
  esegui("insert into qualRic (idRicevuta, idQualContr) values (1000, 100), (2000, 200), (2000, 201)");
  esegui("insert into presenze (idCentro, idQualContr) values (1, 100), (2, 200)");
  CentriSportivi centri(contesto, web);
  centri.idCentroCorrente = 1;
  // Both questions need a Yes; the second No stops the deletion.
  c.interazione.risposte = {true, false};
  EXPECT_FALSE(centri.elimina("Uno")) << "the second question declined";
  c.interazione.risposte = {true, true};
  ASSERT_TRUE(centri.elimina("Uno"));
  EXPECT_EQ(elenco("select deleted from centriSportivi order by id"), "1,0");
  EXPECT_EQ(elenco("select deleted from contratti order by id"), "1,0");
  EXPECT_EQ(elenco("select deleted from qualContr order by id"), "1,0,1");
  EXPECT_EQ(elenco("select deleted from ricevute order by id"), "1,0");
  EXPECT_EQ(elenco("select deleted from qualRic order by id"), "1,0,0");
  EXPECT_EQ(elenco("select deleted from presenze order by id"), "1,0");
  EXPECT_EQ(messaggi().last(), "Centro sportivo eliminato!");
  // A single log line, although elimina was called twice: the declined attempt wrote none.
  EXPECT_EQ(elenco("select descrizione from logOperazioni"),
            "Eliminato Centro Sportivo Uno [id: 1] e relativi contratti e ricevute");
}

// The centre's and its representatives' tax codes are kept as every tax
// code is, without blanks and in capitals; a code typed otherwise before
// is still the same code for the duplicate check.
TEST_F(Archivi, ICodiciFiscaliDelCentroNormalizzati) {
  CentriSportivi centri(contesto, web);
  QList<CampoSalvato> campi = centroCompleto();
  impostaCampo(campi, "codfiscale", " 9123 4567898 ");
  impostaCampo(campi, "cfRappresentante", "nrenna80a41h501t ");
  // Blanks are removed inside the code as well as at its ends, and the letters become capitals, so
  // both representatives end up with the same 16 characters.
  impostaCampo(campi, "cfRappresentante2", " nre nna80a41h501t");
  c.interazione.risposte = {true};
  ASSERT_TRUE(centri.salva(campi));
  EXPECT_EQ(elenco("select codfiscale || '|' || cfRappresentante || '|' || cfRappresentante2 from centriSportivi"),
            "91234567898|NRENNA80A41H501T|NRENNA80A41H501T");
  // Written straight to the table, past the clean-up that salva does, to stand for a code stored
  // with blanks. The code typed next has none, so the match is found only if the stored side is
  // compared without blanks too.
  esegui("update centriSportivi set codfiscale = ' 91234 567898'");
  impostaCampo(campi, "codfiscale", "91234567898");
  c.interazione.risposte = {true};
  EXPECT_EQ(centri.salva(campi).focus(), "codfiscale");
  EXPECT_TRUE(messaggi().last().startsWith("Esiste già un centro sportivo con quel codice fiscale."));
  // Blanks do not make a representative's code complete.
  impostaCampo(campi, "codfiscale", "91234567899");
  // 19 characters as typed but 15 without the blanks, one short of 16: the length has to be
  // measured after the clean-up. The centre's own code was changed just before so that the
  // duplicate check does not refuse first.
  impostaCampo(campi, "cfRappresentante", "NRE NNA 80A 41H 501");
  EXPECT_EQ(centri.salva(campi).focus(), "cfRappresentante");
}

// A modification the web attendance service does not take is saved all
// the same, and the user reads that once: saved here, not sent, and why.
// A centre not yet on the service has nothing to be told.
TEST_F(Archivi, CentroModificatoMaNonInviatoAlServizio) {
  CentriSportivi centri(contesto, web);
  c.interazione.risposte = {true};
  ASSERT_TRUE(centri.salva(centroCompleto()));
  const qint64 id = c.db.ultimoID("centriSportivi");
  // The first three cases are failures for a centre known to the service as 77: two without an
  // answer and one with a refusal whose text is quoted to the user. The fourth goes well. The
  // fifth has the same fault as the first, but idPresenze 0, and so stays silent.
  const struct {
    test::ServizioPresenzeFinto::Guasto guasto;
    QByteArray risposta;  // of the page, when the service answers
    qint64 idPresenze;
    const char* perche;   // "" when all went well
  } casi[] = {
      {test::ServizioPresenzeFinto::Guasto::mysql, {}, 77, "il server non ha risposto (è occupato o non raggiungibile)"},
      {test::ServizioPresenzeFinto::Guasto::connessioneCaduta, {}, 77,
       "il server non ha risposto (è occupato o non raggiungibile)"},
      {test::ServizioPresenzeFinto::Guasto::nessuno, "START|KO|0|Centro sconosciuto|END", 77,
       "il servizio ha risposto \"Centro sconosciuto\""},
      {test::ServizioPresenzeFinto::Guasto::nessuno, {}, 77, ""},
      {test::ServizioPresenzeFinto::Guasto::mysql, {}, 0, ""},
  };
  for (const auto& caso : casi) {
    servizio.guasto = caso.guasto;
    // The page set by an earlier case is removed first, or its refusal would carry over into the
    // next one.
    servizio.file.remove("insCentro.php");
    if (!caso.risposta.isEmpty()) servizio.file["insCentro.php"] = caso.risposta;
    // The old company name is put back each round, so finding the new one afterwards proves that
    // this round's save reached the table.
    esegui("update centriSportivi set idPresenze = ?, ragionesociale = 'Vecchia' where id = ?", {caso.idPresenze, id});
    messaggi();
    // Makes the centre the current one, so that salva modifies it instead of inserting another
    // with the same tax code.
    centri.carica(id);
    QList<CampoSalvato> campi = centroCompleto();
    impostaCampo(campi, "idPresenze", QString::number(caso.idPresenze));
    ASSERT_TRUE(centri.salva(campi));
    EXPECT_EQ(elenco(QString("select ragionesociale from centriSportivi where id = %1").arg(id)),
              "Polisportiva Nord ASD")
        << "saved here whatever the service did";
    ASSERT_EQ(c.interazione.voci.size(), 1) << messaggi().join(" / ").toStdString();
    // The icon is read before messaggi(), which empties voci.
    const Icona icona = c.interazione.voci[0].icona;
    const QStringList m = messaggi();
    const QString perche = QString::fromUtf8(caso.perche);
    if (perche.isEmpty()) {
      EXPECT_EQ(m[0], "Modifica effettuata!");
      EXPECT_EQ(icona, Icona::informazione);
      continue;
    }
    EXPECT_EQ(icona, Icona::avviso);
    EXPECT_EQ(m[0], "Modifica effettuata!\r\n\r\nLe modifiche sono state salvate in Brivanto, ma non sono state inviate "
                    "al servizio delle presenze online: " +
                        perche + ".\r\nVerranno inviate quando il centro sarà salvato di nuovo: riprovare più tardi.");
    // The link to the service survives the failure, so a later save can still send the centre
    // under the same number.
    EXPECT_EQ(elenco(QString("select idPresenze from centriSportivi where id = %1").arg(id)), "77");
  }
}
