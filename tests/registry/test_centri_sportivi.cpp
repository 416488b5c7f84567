#include <gtest/gtest.h>

#include "archivi_prova.h"
#include "centri_sportivi.h"

using namespace brivanto;
using test::Archivi;

namespace {

QList<CampoSalvato> centroCompleto() {
  return {{"NomeCentro", "Polisportiva Nord"}, {"Sigla", "NORD"},           {"ragionesociale", "Polisportiva Nord ASD"},
          {"codfiscale", "91234567890"},        {"IDregione", 9},            {"IDprovincia", 48},
          {"IDcomune", 1},                      {"email", "info@nord.it"},   {"Rappr_nome", "Anna"},
          {"Rappr_cognome", "Neri"},            {"cfRappresentante", ""},    {"Rappr_nome2", ""},
          {"Rappr_cognome2", ""},               {"formaGiuridica", "ASD"},   {"idDirettore", -1},
          {"idPresenze", "0"}};
}

}  // namespace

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
    EXPECT_EQ(e.focus(), p.colonna);
    const QStringList m = messaggi();
    ASSERT_EQ(m.size(), 1) << p.colonna;
    EXPECT_TRUE(m[0].startsWith(QString::fromUtf8(p.messaggio))) << m[0].toStdString();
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
  EXPECT_EQ(elenco("select rappLegale || '|' || rappLegale2 || '|' || idDirettore from centriSportivi"),
            "Anna Neri| |-1");
  EXPECT_EQ(elenco("select descrizione from logOperazioni"), "Inserito nuovo centro sportivo Polisportiva Nord");
  // The same tax code among the live centres: refused; a deleted one does not count.
  c.interazione.risposte = {true};
  EXPECT_FALSE(centri.salva(centroCompleto()));
  EXPECT_TRUE(messaggi().last().startsWith("Esiste già un centro sportivo con quel codice fiscale."));
  esegui("update centriSportivi set deleted = 1");
  c.interazione.risposte = {true};
  EXPECT_TRUE(centri.salva(centroCompleto()));
  // A modification is registered on the web service; a director without a
  // tax code is refused there and dropped.
  esegui("insert into dipendenti (id, cognome, nome, codFiscale) values (5, 'Senza', 'Codice', '')");
  centri.idCentroCorrente = c.db.ultimoID("centriSportivi");
  const qint64 id = centri.idCentroCorrente;
  QList<CampoSalvato> campi = centroCompleto();
  impostaCampo(campi, "idDirettore", 5);
  messaggi();
  ASSERT_TRUE(centri.salva(campi));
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

TEST_F(Archivi, CentroEliminatoConISuoiSoli) {
  esegui("insert into centriSportivi (id, NomeCentro) values (1, 'Uno'), (2, 'Due')");
  esegui("insert into contratti (id, idCentro) values (10, 1), (20, 2)");
  esegui("insert into qualContr (id, idContratto, deleted) values (100, 10, 0), (200, 20, 0), (201, 20, 1)");
  esegui("insert into ricevute (id, idContratto) values (1000, 10), (2000, 20)");
  esegui("insert into qualRic (idRicevuta, idQualContr) values (1000, 100), (2000, 200), (2000, 201)");
  esegui("insert into presenze (idCentro, idQualContr) values (1, 100), (2, 200)");
  CentriSportivi centri(contesto, web);
  centri.idCentroCorrente = 1;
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
  EXPECT_EQ(elenco("select descrizione from logOperazioni"),
            "Eliminato Centro Sportivo Uno [id: 1] e relativi contratti e ricevute");
}
