// The options dialog's settings: every key saved together with its log
// line, or none; the checks of the apply; the SportRick connection test.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include "cartella_sola_lettura.h"
#include "contesto_di_prova.h"
#include "impostazioni.h"
#include "opzioni.h"
#include "permessi.h"
#include "servizio_presenze_finto.h"
#include "momenti_prova.h"

using namespace brivanto;

namespace {

using test::lunedi;

struct Opzionate : test::DatiAperti {
  Opzionate() : test::DatiAperti(lunedi) {}
  QString valore(const QString& chiave) {
    return righe("select coalesce(valore, 'NULL') from setup where chiave = '" + chiave + "'");
  }
  QString ultimoMessaggio() const { return c.interazione.voci.isEmpty() ? QString() : c.interazione.voci.last().testo; }
};

// Every setting away from its default.
ValoriOpzioni cambiati(const QString& cartella) {
  ValoriOpzioni v;
  v.ggBackup = 14;
  v.dirBak = cartella;
  v.numRic = v.qtaPrest = v.iban = v.printSedRic = v.printDisRic = v.printCdcRic = v.printCdc = v.pagCon = true;
  v.noHelp = true;
  v.prDatiC = v.printQual = v.idConi = v.printC = false;
  v.fontRic = "10";
  v.extR = "PDF";
  v.extL = v.extP = v.extC = "DOC";
  v.contMax = "1000,5";
  v.pagPref = "A";
  v.bollo = 2;
  v.srConn = "https://sportrick.example/api/";
  v.srUid = "club";
  v.srPwd = "pw'sr";
  v.srApi = "chiave";
  return v;
}

}  // namespace

TEST(Opzioni, ApplicaScriveOgniChiaveELaCacheInsieme) {
  Opzionate o;
  QSqlQuery(o.c.db.connessione()).exec("insert into setup (chiave, valore) values ('OPZ_PRINT28', '1')");
  o.c.impostazioni.opzPrint28 = 1;
  Opzioni opzioni(o.c.contesto());
  const QString extra = o.cartella.filePath("extra");
  QDir().mkpath(extra);
  ValoriOpzioni v = cambiati(extra);
  const EsitoAzione<> esito = opzioni.applica(v, {});
  ASSERT_TRUE(esito);
  EXPECT_EQ(v.dirBak, extra + "/") << "the field gets its separator";
  EXPECT_FALSE(QFile::exists(extra + "/testBAK.log")) << "the probe file is removed";

  const std::pair<const char*, const char*> attesi[] = {{"OPZ_GGBACKUP", "14"},
                                                        {"OPZ_NUMRIC", "1"},
                                                        {"OPZ_QTAPREST", "1"},
                                                        {"OPZ_FONTRIC", "10"},
                                                        {"OPZ_EXTR", "PDF"},
                                                        {"OPZ_EXTL", "DOC"},
                                                        {"OPZ_EXTP", "DOC"},
                                                        {"OPZ_EXTC", "DOC"},
                                                        {"OPZ_PAGCON", "1"},
                                                        {"OPZ_CONTMAX", "1000,5"},
                                                        {"OPZ_PAGPREF", "A"},
                                                        {"OPZ_BOLLO", "2"},
                                                        {"OPZ_PRINTC", "0"},
                                                        {"OPZ_PRDATIC", "0"},
                                                        {"OPZ_PRINTCDC", "1"},
                                                        {"OPZ_NOHELP", "1"},
                                                        {"OPZ_SRCONN", "https://sportrick.example/api/"},
                                                        {"OPZ_SRUID", "club"},
                                                        {"OPZ_SRPWD", "pw'sr"},
                                                        {"OPZ_SRAPI", "chiave"},
                                                        {"OPZ_IBAN", "1"},
                                                        {"OPZ_PRINTQUAL", "0"},
                                                        {"OPZ_PRINTCDCRIC", "1"},
                                                        {"OPZ_PRINTDISRIC", "1"},
                                                        {"OPZ_PRINTSEDRIC", "1"},
                                                        {"OPZ_IDCONI", "0"}};
  for (const auto& [chiave, valore] : attesi) EXPECT_EQ(o.valore(chiave), valore) << chiave;
  EXPECT_EQ(o.valore("OPZ_DIRBAK"), extra + "/");
  EXPECT_EQ(o.valore("OPZ_PRINT28"), "") << "the old key is removed";
  const Impostazioni& i = o.c.impostazioni;
  EXPECT_EQ(i.opzGGBackup, 14);
  EXPECT_EQ(i.opzContMax, Money::daCentesimi(100050));
  EXPECT_EQ(i.opzPagPref, "A");
  EXPECT_EQ(i.opzPrintC, 0);
  EXPECT_EQ(i.opzSRPwd, "pw'sr");
  EXPECT_EQ(i.opzPrint28, 0);
  EXPECT_EQ(o.righe("select sezione || '|' || tipoOperazione || '|' || descrizione from logOperazioni"),
            "Opzioni|N|Aggiornati valori delle opzioni generali");

  // Read back for the dialog: the amount formatted, the stored one as typed.
  const ValoriOpzioni letti = opzioni.recupera();
  EXPECT_EQ(letti.contMax, "1.000,50");
  EXPECT_EQ(letti.ggBackup, 14);
  EXPECT_EQ(letti.srPwd, "pw'sr");

  // An interval none of the offered ones is shown as none and kept.
  QSqlQuery(o.c.db.connessione()).exec("update setup set valore = '2' where chiave = 'OPZ_GGBACKUP'");
  o.c.impostazioni.opzGGBackup = 2;
  ValoriOpzioni senzaIntervallo = opzioni.recupera();
  EXPECT_EQ(senzaIntervallo.ggBackup, 0);
  ASSERT_TRUE(opzioni.applica(senzaIntervallo, {}));
  EXPECT_EQ(o.valore("OPZ_GGBACKUP"), "2");
  EXPECT_EQ(o.c.impostazioni.opzGGBackup, 2);
}

// A write that fails half way leaves every key and the cache as they were.
TEST(Opzioni, UnGuastoAMetaSalvataggioNonPerdeNulla) {
  Opzionate o;
  Opzioni opzioni(o.c.contesto());
  ValoriOpzioni prima = cambiati({});
  ASSERT_TRUE(opzioni.applica(prima, {}));
  const Impostazioni cache = o.c.impostazioni;
  const QString tabella = o.righe("select chiave || '=' || coalesce(valore, '') from setup order by chiave");

  QSqlQuery q(o.c.db.connessione());
  if (test::provaSuPostgreSQL()) {
    ASSERT_TRUE(
        q.exec("create function nega() returns trigger language plpgsql as $$ begin "
               "if new.chiave = 'OPZ_SRCONN' then raise exception 'no'; end if; return new; end $$"));
    ASSERT_TRUE(q.exec("create trigger blocca before insert or update on setup for each row execute function nega()"));
  } else {
    for (const char* evento : {"insert", "update"})
      ASSERT_TRUE(q.exec(QString("create trigger blocca_%1 before %1 on setup when new.chiave = 'OPZ_SRCONN' "
                                 "begin select raise(abort, 'no'); end")
                             .arg(evento)));
  }
  ValoriOpzioni dopo;
  dopo.ggBackup = 1;
  dopo.fontRic = "6";
  dopo.extR = "HTML";
  dopo.contMax = "5";
  dopo.pagPref = "B";
  EXPECT_FALSE(opzioni.applica(dopo, {}));
  EXPECT_FALSE(o.c.interazione.voci.isEmpty()) << "the user is told";
  EXPECT_EQ(o.righe("select chiave || '=' || coalesce(valore, '') from setup order by chiave"), tabella);
  EXPECT_EQ(o.c.impostazioni.opzGGBackup, cache.opzGGBackup);
  EXPECT_EQ(o.c.impostazioni.opzFontRic, cache.opzFontRic);
  EXPECT_EQ(o.c.impostazioni.opzPrintC, cache.opzPrintC);
  EXPECT_EQ(o.righe("select count(*) from logOperazioni"), "1") << "only the first apply's line";
}

TEST(Opzioni, RifiutiDellApplica) {
  Opzionate o;
  Opzioni opzioni(o.c.contesto());
  const QString manca = o.cartella.filePath("manca");
  const QString bloccata = o.cartella.filePath("bloccata");
  QDir().mkpath(bloccata);
  struct Caso {
    const char* caso;
    QString cartella;
    CampiEmail email;
    const char* messaggio;
    const char* campo;
  };
  const Caso casi[] = {
      {"cartella assente", manca, {}, "", "tDirBackup"},
      {"cartella non scrivibile",
       bloccata,
       {},
       "La cartella di destinazione aggiuntiva del backup non è valida. Verificare la correttezza e gli eventuali "
       "permessi di scrittura",
       "cmdSfoglia"},
      {"mittente",
       {},
       {"smtp.club.it", " ", false, {}, {}},
       "Specificare l'indirizzo email del mittente!",
       "tMittente"},
      {"password",
       {},
       {"smtp.club.it", "a@club.it", true, "utente", {}},
       "Specificare utente e password!",
       "tUtente"},
  };
  for (const Caso& caso : casi) {
    const test::CartellaSolaLettura solaLettura(bloccata);
    ValoriOpzioni v = cambiati(caso.cartella);
    const EsitoAzione<> esito = opzioni.applica(v, caso.email);
    EXPECT_FALSE(esito) << caso.caso;
    EXPECT_EQ(esito.focus(), caso.campo) << caso.caso;
    const QString atteso = *caso.messaggio
                               ? QString::fromUtf8(caso.messaggio)
                               : "La cartella " + manca + "/ non esiste oppure non è al momento disponibile!";
    EXPECT_EQ(o.ultimoMessaggio(), atteso) << caso.caso;
  }
  EXPECT_TRUE(QDir(bloccata).isEmpty());
  // Without the options right nothing is looked at.
  o.c.impostazioni.loginRichiesto = true;
  o.c.sessione.funzioniUtente = "111111110111111";
  ValoriOpzioni v = cambiati(manca);
  const EsitoAzione<> esito = opzioni.applica(v, {});
  EXPECT_FALSE(esito);
  EXPECT_EQ(esito.focus(), "");
  EXPECT_EQ(o.ultimoMessaggio(), testoNonAutorizzatoModifiche);
  EXPECT_EQ(o.righe("select count(*) from setup where chiave like 'OPZ_%' and chiave <> 'OPZ_GENFIX'"), "0");
}

TEST(Opzioni, ProvaDiConnessioneASportRick) {
  Opzionate o;
  test::ServizioPresenzeFinto sportRick;
  Opzioni opzioni(o.c.contesto());
  sportRick.file["Compensi/getIntestazioni"] = "<?xml version=\"1.0\"?><ArrayOfIntestazione></arrayofintestazione>";
  for (const QString& indirizzo : {sportRick.base(), sportRick.base().chopped(1)}) {
    QString campo = indirizzo;
    QList<bool> attese;
    EXPECT_TRUE(opzioni.provaSportRick(campo, [&](bool a) { attese << a; }));
    EXPECT_EQ(campo, sportRick.base());
    EXPECT_EQ(attese, (QList<bool>{true, false}));
    EXPECT_EQ(sportRick.richieste.last().percorso, "/Compensi/getIntestazioni");
    EXPECT_EQ(o.ultimoMessaggio(), "Connessione riuscita!");
    EXPECT_EQ(o.c.interazione.voci.last().titolo, "SportRick");
  }
  sportRick.file["Compensi/getIntestazioni"] = "<html>Non trovato</html>";
  QString campo = sportRick.base();
  EXPECT_FALSE(opzioni.provaSportRick(campo));
  EXPECT_EQ(o.ultimoMessaggio(), "Connessione NON riuscita! Verificare i parametri inseriti.");
  // Only a web address is asked.
  const qsizetype richieste = sportRick.richieste.size();
  QString file = "file:///etc/";
  EXPECT_FALSE(opzioni.provaSportRick(file));
  EXPECT_EQ(sportRick.richieste.size(), richieste);
  EXPECT_EQ(o.ultimoMessaggio(), "Connessione NON riuscita! Verificare i parametri inseriti.");
}
