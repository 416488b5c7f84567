// The SEPA credit-transfer file: its texts and amounts, the IBAN check,
// and whole runs on a real database, every file checked against the
// published CBI schema.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QThread>
#include <QTimeZone>
#include <deque>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

#include "ambiente_dati.h"
#include "bonifici_sepa.h"
#include "cp1252.h"
#include "dialetto.h"
#include "dati_ricevute.h"
#include "distinta_sepa.h"
#include "file_sepa_sospesi.h"
#include "funzioni_testo.h"
#include "iban.h"
#include "pagamento_sepa.h"
#include "cartella_sola_lettura.h"
#include "schema_cbi.h"

using namespace brivanto;

TEST(DistintaSEPA, ImportiTestiEIdentificativi) {
  for (const auto& [importo, atteso] : {std::pair{"7,5", "07.50"}, std::pair{"5", "05.00"},
                                        std::pair{"1234,5", "1234.50"}, std::pair{"0,07", "00.07"},
                                        std::pair{"12,3456", "12.35"}})
    EXPECT_EQ(importoSEPA(*Money::leggi(QString::fromLatin1(importo))), atteso) << importo;
  const QDateTime momento(QDate(2026, 12, 14), QTime(9, 30, 5));
  // The account code's part alone gives way to the 35 characters of the
  // message and end-to-end ids; the moment and the "-2" never do. A code
  // that fits stays as it is; a cut one ends with four characters drawn
  // from the whole code, so two codes that begin alike part.
  struct Id {
    const char* sigla;
    int progressivo, ultimaTransazione;
    const char* atteso;
  };
  for (const Id& k : {Id{"B.P.M 1", 1, 0, "SepaBPM1-20261214-093005"},
                      Id{"bpm12", 3, 9999, "SepaBPM12-20261214-093005-3"},
                      Id{"Conto ABCDEFGHIJ", 1, 0, "SepaCONTOABCDEFGHIJ-20261214-093005"},
                      Id{"Banca Popolare di Novità 12", 1, 0, "SepaBANCAPOPOLA1UFV-20261214-093005"},
                      Id{"Banca Popolare di Novità 13", 1, 0, "SepaBANCAPOPOLAUI43-20261214-093005"},
                      Id{"Banca Popolare di Novità 12", 1, 25, "SepaBANCAPOP1UFV-20261214-093005"},
                      Id{"Banca Popolare di Novità 12", 2, 1000, "SepaBANC1UFV-20261214-093005-2"},
                      Id{"Banca Popolare di Novità 12", 1, 9999999, "SepaBAN1UFV-20261214-093005"},
                      Id{"Banca Popolare di Novità 12", 10, 999999999, "Sepa1U-20261214-093005-10"},
                      Id{"Banca Popolare di Novità 12", 1000, 999999999, "Sepa-20261214-093005-1000"}}) {
    const QString id = idMessaggioSEPA(QString::fromUtf8(k.sigla), momento, k.progressivo, k.ultimaTransazione);
    EXPECT_EQ(id, k.atteso) << k.sigla;
    EXPECT_EQ(momentoIdMessaggioSEPA(id), momento) << "the moment read back from the id";
    EXPECT_LE(k.ultimaTransazione > 0 ? (id + '-' + QString::number(k.ultimaTransazione)).size() : id.size(), 35)
        << k.sigla;
  }
  EXPECT_FALSE(momentoIdMessaggioSEPA(QStringLiteral("DistintaXml-050214-18.19")).isValid()) << "not one of ours";
  EXPECT_EQ(nomeCreditoreSEPA(QStringLiteral("  "), QStringLiteral("D`ANGELO Anna")), "D ANGELO Anna");
  EXPECT_EQ(nomeCreditoreSEPA(QStringLiteral(" O'Brien ’Sean "), QStringLiteral("X")), "O Brien  Sean");
  // The SEPA Latin set: accents dropped, anything else a blank.
  for (const auto& [testo, atteso] :
       {std::pair{"Rossi & <Figli>\r\nsrl", "Rossi e  Figli   srl"}, std::pair{"Nicolò Cantù", "Nicolo Cantu"},
        std::pair{"ÀÉÎÕÜ çñ", "AEIOU cn"}, std::pair{"Straße Ørsted", "Strasse Orsted"},
        std::pair{"a/b-c?d:e(f)g.h,i'j+k", "a/b-c?d:e(f)g.h,i'j+k"}, std::pair{"€ 5 \"x\" _ @ #1 😀", "  5  x       1  "},
        std::pair{"Łódź", "Lodz"}})
    EXPECT_EQ(testoSEPA(QString::fromUtf8(testo)), QString::fromUtf8(atteso)) << testo;
  EXPECT_EQ(comuneSEPA(QString(40, u'è')), QString(35, u'e'));
  EXPECT_EQ(comuneSEPA(QStringLiteral(" <> ")), "");
  // The remittance text: no blank at its ends, one between words, none
  // before punctuation.
  const QString lungo(200, u'x');
  for (const auto& [periodo, atteso] :
       {std::pair{QString(), QStringLiteral("Compenso Marzo 2026")},
        std::pair{QStringLiteral("  dal 1 al 15 , corso  A (vasca) ."),
                  QStringLiteral("Compenso Marzo 2026 dal 1 al 15, corso A (vasca).")},
        std::pair{QStringLiteral("corso € "), QStringLiteral("Compenso Marzo 2026 corso")},
        std::pair{lungo, (QStringLiteral("Compenso Marzo 2026 ") + lungo).left(140)},
        std::pair{QString(120, u'y') + QStringLiteral(" zz"), QStringLiteral("Compenso Marzo 2026 ") + QString(120, u'y')}})
    EXPECT_EQ(causaleSEPA(QStringLiteral("Marzo"), QStringLiteral("2026"), periodo), atteso) << periodo.toStdString();
}

TEST(DistintaSEPA, OraConLoScartoVeroDelGiorno) {
  const QTimeZone roma("Europe/Rome");
  DistintaSEPA d;
  d.creazione = QDateTime(QDate(2026, 1, 15), QTime(10, 0), roma);
  EXPECT_TRUE(xmlDistintaSEPA(d).contains("<CreDtTm>2026-01-15T10:00:00+01:00</CreDtTm>"));
  d.creazione = QDateTime(QDate(2026, 7, 15), QTime(10, 0), roma);
  EXPECT_TRUE(xmlDistintaSEPA(d).contains("<CreDtTm>2026-07-15T10:00:00+02:00</CreDtTm>")) << "summer time";
}

TEST(Iban, LunghezzaDelPaeseECifreDiControllo) {
  for (const auto& [iban, valido] :
       {std::pair{"IT60X0542811101000000123456", true}, std::pair{" it60x0542811101000000123456 ", true},
        std::pair{"IT60X0542811101000000123457", false},  // one digit mistyped
        std::pair{"IT60X054281110100000012345", false},   // 26 characters
        std::pair{"DE89370400440532013000", true}, std::pair{"ES9121000418450200051332", true},
        std::pair{"FR1420041010050500013M02606", true}, std::pair{"GB82WEST12345698765432", true},
        std::pair{"XX60X0542811101000000123456", false}, std::pair{"", false},
        std::pair{"IT60 X054 2811 1010 0000 0123 456", true},  // typed in groups of four
        // The sum passes, but these check digits are never issued.
        std::pair{"IT00X0542811101000000000085", false}, std::pair{"IT01X0542811101000000000067", false},
        std::pair{"IT99X0542811101000000000049", false},
        // Letters in place of the check digits that the sum lets through.
        std::pair{"ITA6X0542811101000000123456", false}, std::pair{"GB3QWEST12345698765432", false}})
    EXPECT_EQ(ibanValido(QString::fromLatin1(iban)), valido) << iban;
  EXPECT_EQ(ibanNormalizzato(" it60 x054 2811 1010 0000 0123 456 "), "IT60X0542811101000000123456");
}

namespace {

struct Sepa : test::DatiRicevute {
  Sepa() {
    preparaBonifici();
    esegui("insert into cities (id, nome) values (99007, 'Nizza')");
    esegui("insert into dipendenti (id, cognome, nome, iban, idComune, intestatarioIBAN) values (3, 'L`Hôte', "
           "'Jean', 'FR1420041010050500013M02606', 99007, ''), (4, 'Verdi', 'Gino', 'IT60X0542811101000000123456', 0, "
           "'Verdi & Figli <srl>')");
    esegui("update dipendenti set iban = 'IT60X05428111010000001234' where id = 2");  // 26 characters
  }
  qint64 ricevuta(qint64 idDip, const char* nominativo, const char* netto, qint64 idContratto = 1) {
    esegui("insert into ricevute (idContratto, idDip, nominativo, dataPag, annoRif, meseRif, NumMeseRif, periodoRif, "
           "numRic, pagamento, netto, deleted) values (?, ?, ?, '2026-12-10', 2026, 'Novembre', 11, '', ?, 'B', ?, 0)",
           {idContratto, idDip, QString::fromUtf8(nominativo), ++numero,
            Money::leggi(QString::fromLatin1(netto))->valoreSQL()});
    return c.db.ultimoID(QStringLiteral("ricevute"));
  }
  // A second account of the centre, which pays contract 2.
  void secondoConto(const char* sigla) {
    esegui("insert into contiCorrenti (id, idCentro, Sigla, Banca, iban, mittente, codCUC, ABIbanca, causale, "
           "contoDEF) values (11, 1, ?, 'BCC', 'IT60X0542811101000000123456', 'Polisportiva', 'ABC12345', '05428', "
           "'SALA', 0)",
           {QString::fromLatin1(sigla)});
    esegui("update contratti set idContiC = 11 where id = 2");
  }
  // The run over November; every file it writes must be one the bank takes.
  EsitoBonificiSEPA crea() {
    const EsitoBonificiSEPA e = creaBonificiSEPA(contesto(), test::bonificiDiNovembre());
    for (const QString& xml : e.fileXML) EXPECT_EQ(test::erroriSchemaCBI(xml), "") << xml.toStdString();
    return e;
  }
  QString cartellaData() const { return c.sessione.cartellaExport + "/BonificiSEPA/2026/18-dic-2026"; }
  // `quante` receipts of November, of two collaborators in turn, each of an
  // amount of its own (10,00, 10,01 …), in one statement.
  void ricevute(int quante) {
    QString righe;
    QVariantList valori;
    for (int i = 0; i < quante; ++i) {
      righe += QStringLiteral(", (1, ?, ?, '2026-12-10', 2026, 'Novembre', 11, '', ?, 'B', ?, 0)");
      valori << (i % 2 ? 4 : 1) << QStringLiteral("COLLABORATORE %1").arg(i, 4, 10, QChar('0')) << ++numero
             << Money::daEuro(10).valoreSQL().toLongLong() + i * 100;
    }
    esegui("insert into ricevute (idContratto, idDip, nominativo, dataPag, annoRif, meseRif, NumMeseRif, periodoRif, "
           "numRic, pagamento, netto, deleted) values " + righe.mid(2),
           valori);
  }
  int numero = 0;
};

QByteArray leggi(const QString& percorso) {
  QFile f(percorso);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << percorso.toStdString();
  return f.readAll();
}

}  // namespace

TEST(BonificiSEPA, UnFileValidoPerContoERicevuteNonValideSoloSullaPagina) {
  Sepa f;
  f.ricevuta(1, "D`ANGELO Anna", "7,5");
  f.ricevuta(2, "ROSSI Marco", "100");
  f.ricevuta(3, "L`HÔTE Jean", "1234,5");
  f.ricevuta(4, "VERDI Gino", "0");
  f.ricevuta(4, "VERDI Gino", "20");
  const EsitoBonificiSEPA e = f.crea();
  ASSERT_TRUE(e.completato);
  const QString cartella = f.c.sessione.cartellaExport + "/BonificiSEPA/2026/18-dic-2026";
  ASSERT_EQ(e.fileXML, QStringList{cartella + "/SepaBPM1-20261214-093000.xml"});
  EXPECT_EQ(QDir(cartella).entryList(QDir::Files), QStringList({"SepaBPM1-20261214-093000.HTML",
                                                                "SepaBPM1-20261214-093000.xml"}))
      << "no -BOM or temporary file left behind";
  EXPECT_EQ(f.c.azioni.eventi.size(), 1) << "the folder is opened";

  const QByteArray byte = leggi(e.fileXML.first());
  EXPECT_FALSE(byte.startsWith("\xEF\xBB\xBF")) << "UTF-8 without byte-order mark";
  EXPECT_FALSE(byte.contains('\n') || byte.contains('\r')) << "one line";
  const QString x = QString::fromUtf8(byte);
  EXPECT_TRUE(x.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CBIBdyPaymentRequest xmlns="));
  EXPECT_TRUE(x.contains("<GrpHdr xmlns=\"urn:CBI:xsd:CBIPaymentRequest.00.04.00\">       "
                         "<MsgId>SepaBPM1-20261214-093000</MsgId>       <CreDtTm>2026-12-14T09:30:00+01:00</CreDtTm>"
                         "       <NbOfTxs>3</NbOfTxs>       <CtrlSum>1262.00</CtrlSum>       <InitgPty>           "
                         "<Nm>Polisportiva  Nord  e C.</Nm>"));
  EXPECT_TRUE(x.contains("<PmtInfId>SepaBPM1-20261214-093000</PmtInfId>")) << "the block's id is the file's own";
  EXPECT_TRUE(x.contains("<ReqdExctnDt>2026-12-18</ReqdExctnDt>"));
  EXPECT_TRUE(x.contains("<DbtrAcct> <Id>               <IBAN>IT60X0542811101000000123456</IBAN> </Id>"));
  EXPECT_TRUE(x.contains("<InstrId>1</InstrId>           <EndToEndId>SepaBPM1-20261214-093000-1</EndToEndId>"));
  EXPECT_TRUE(x.contains("<InstdAmt Ccy=\"EUR\">07.50</InstdAmt>"));
  EXPECT_TRUE(x.contains("<Nm>D ANGELO Anna</Nm>       </Cdtr>")) << "an Italian IBAN has no address";
  EXPECT_TRUE(x.contains("<Nm>L HOTE Jean</Nm><PstlAdr>   <TwnNm>Nizza</TwnNm> </PstlAdr>       </Cdtr>"));
  EXPECT_FALSE(x.contains("<InstrId>3</InstrId>")) << "the invalid IBAN's number is skipped";
  EXPECT_FALSE(x.contains("<InstrId>4</InstrId>")) << "nor is a transfer of nothing sent";
  EXPECT_TRUE(x.contains("<InstrId>5</InstrId>"));
  EXPECT_TRUE(x.contains("<Nm>Verdi e Figli  srl </Nm>"));
  EXPECT_TRUE(x.contains("<Ustrd>Compenso Novembre 2026</Ustrd>"));
  EXPECT_TRUE(x.endsWith("   </CdtTrfTxInf></PmtInf></CBIPaymentRequest></CBIEnvelPaymentRequest></CBIBdyPaymentRequest>"));

  const QString p = daCp1252(leggi(e.pagine.first()));
  EXPECT_TRUE(p.contains("utilizzare il file:<br><b>" + e.fileXML.first() + "</b>"));
  EXPECT_TRUE(p.contains("<tr>   <td align=center>1</td><td>D'ANGELO Anna</td>   <td "
                         "align=center>IT60X0542811101000000123456</td>   <td align=right>€ 7,50</td>   <td>Compenso "
                         "Novembre 2026</td></tr>"));
  EXPECT_TRUE(p.contains("<td align=center>*** IBAN MANCANTE O NON VALIDO ***</td>   <td align=right>€ 100,00</td>"));
  EXPECT_TRUE(p.contains("<td>VERDI Gino / Verdi &amp; Figli &lt;srl&gt;</td>"));
  EXPECT_TRUE(p.contains("<td align=center>*** IMPORTO ZERO: NON INCLUSO NEL FILE ***</td>   <td align=right>€ "
                         "0,00</td>"))
      << "the page tells the receipt the file leaves out";
  EXPECT_TRUE(p.contains("<td>L'HÔTE Jean</td>")) << "the page shows the apostrophe the stored backtick stands for";
  EXPECT_TRUE(p.endsWith("<b>€ 1.362,00</b></td><td>&nbsp;</td></tr></table></html>\r\n"))
      << "the page counts every receipt";
  ASSERT_EQ(f.c.interazione.voci.size(), 2);
  EXPECT_EQ(f.c.interazione.voci.last().testo,
            "È stato creato il file SEPA:\r\n- SepaBPM1-20261214-093000.xml: 3 bonifici per un totale di € 1.262,00"
            "\r\n\r\nnella cartella " + cartella)
      << "the run's end names what it wrote, with the folder opened too";
  EXPECT_EQ(f.c.interazione.voci.first().testo,
            "Le seguenti ricevute non verranno incluse nel file XML dei bonifici SEPA del conto corrente B.P.M 1 "
            "(nella distinta sono segnalate):\r\n- ROSSI Marco, Novembre 2026: codice IBAN "
            "IT60X05428111010000001234 non valido\r\n\r\nCorreggere i dati nella scheda anagrafica dei "
            "collaboratori per pagarle con un nuovo file.")
      << "no blank after the period that has no extra text";
  EXPECT_EQ(f.colonna("select nominativo from ricevute where idBonificoSEPA = 'SepaBPM1-20261214-093000' order by id"),
            "D`ANGELO Anna,L`HÔTE Jean,VERDI Gino");
}

// Names stored with combining accents, as pasted text brings them: each
// letter is written with its accent dropped, never a blank for the mark,
// and the marks do not count against the name's 70 characters.
TEST(BonificiSEPA, NomiConAccentiCombinatiComeLettereIntere) {
  Sepa f;
  const QString grave(QChar(0x300));
  const QString mittente = QStringLiteral("Societa") + grave + QStringLiteral(" Nicolo") + grave + u' ' + QString(55, u'x');
  ASSERT_EQ(mittente.size(), 72);
  f.esegui("update contiCorrenti set mittente = ? where id = 10", {mittente});
  f.ricevuta(1, "NICOLO\u0300 D`AMA\u0300TO", "10");
  const EsitoBonificiSEPA e = f.crea();
  ASSERT_TRUE(e.completato);
  ASSERT_EQ(e.fileXML.size(), 1);
  const QString x = QString::fromUtf8(leggi(e.fileXML.first()));
  EXPECT_TRUE(x.contains("<Nm>NICOLO D AMATO</Nm>")) << x.toStdString();
  EXPECT_EQ(x.count("<Nm>Societa Nicolo " + QString(55, u'x') + "</Nm>"), 2) << x.toStdString();
}

TEST(BonificiSEPA, UnaRicevutaGiaPagataNonSiPagaDueVolteSenzaChiederlo) {
  Sepa f;
  f.ricevuta(1, "D`ANGELO Anna", "80");
  ASSERT_TRUE(f.crea().completato);
  f.c.orologio.imposta(QDateTime(QDate(2026, 12, 14), QTime(9, 45), QTimeZone("Europe/Rome")));
  f.c.interazione.voci.clear();
  f.c.interazione.risposte = {false};
  f.ricevuta(4, "VERDI Gino", "20");
  EsitoBonificiSEPA e = f.crea();
  ASSERT_EQ(e.fileXML.size(), 1);
  EXPECT_EQ(f.c.interazione.voci.first().testo,
            "Le seguenti ricevute sono già state pagate con un file SEPA creato in precedenza:\r\nD'ANGELO Anna "
            "Novembre 2026: file SepaBPM1-20261214-093000, € 80,00\r\n\r\nVuoi includerle di nuovo nel nuovo file, "
            "per il loro intero importo? Rispondendo No saranno escluse.");
  QString x = QString::fromUtf8(leggi(e.fileXML.first()));
  EXPECT_TRUE(x.contains("<NbOfTxs>1</NbOfTxs>       <CtrlSum>20.00</CtrlSum>")) << "left out";

  f.c.orologio.imposta(QDateTime(QDate(2026, 12, 14), QTime(10, 0), QTimeZone("Europe/Rome")));
  f.c.interazione.risposte = {true};
  e = f.crea();
  ASSERT_EQ(e.fileXML.size(), 1);
  x = QString::fromUtf8(leggi(e.fileXML.first()));
  EXPECT_TRUE(x.contains("<NbOfTxs>2</NbOfTxs>       <CtrlSum>100.00</CtrlSum>")) << "paid again, as chosen";
  EXPECT_EQ(f.colonna("select distinct idBonificoSEPA from ricevute"), "SepaBPM1-20261214-100000");
}

TEST(BonificiSEPA, ContoIncompletoFermaIlGiro) {
  struct Caso {
    const char* nome;
    const char* modifica;
    bool conRicevute;
    const char* messaggio;
  };
  for (const Caso& k :
       {Caso{"mittente mancante", "update contiCorrenti set mittente = ''", false,
             "Impossibile completare l'operazione. Aggiornare le informazioni relative al conto corrente B.P.M 1"},
        Caso{"CUC mancante senza ricevute", "update contiCorrenti set codCUC = ''", false, nullptr},
        Caso{"CUC mancante", "update contiCorrenti set codCUC = ''", true,
             "Impossibile completare l'operazione. Indicare il CODICE CUC relativo al conto corrente B.P.M 1"},
        Caso{"IBAN del conto sbagliato", "update contiCorrenti set iban = 'IT60X0542811101000000123457'", true,
             "Impossibile completare l'operazione. Il codice IBAN non è valido nel conto corrente B.P.M 1"},
        Caso{"ABI mancante", "update contiCorrenti set ABIbanca = ' '", true,
             "Impossibile completare l'operazione. Indicare il codice ABI della banca nel conto corrente B.P.M 1"},
        Caso{"ABI di un'altra banca", "update contiCorrenti set ABIbanca = '08453'", true,
             "Impossibile completare l'operazione. Il codice ABI 08453 non corrisponde a quello dell'IBAN (05428) "
             "nel conto corrente B.P.M 1"},
        Caso{"causale mancante", "update contiCorrenti set causale = null", true,
             "Impossibile completare l'operazione. Indicare la causale dei bonifici (SUPP o SALA) nel conto "
             "corrente B.P.M 1"}}) {
    SCOPED_TRACE(k.nome);
    Sepa f;
    f.esegui(QString::fromLatin1(k.modifica));
    if (k.conRicevute) f.ricevuta(1, "D`ANGELO Anna", "80");
    const EsitoBonificiSEPA e = f.crea();
    EXPECT_TRUE(e.fileXML.isEmpty());
    EXPECT_EQ(e.completato, k.messaggio == nullptr);
    if (k.messaggio) {
      EXPECT_EQ(f.c.interazione.voci.last().testo, QString::fromUtf8(k.messaggio));
    }
    EXPECT_EQ(f.colonna("select count(*) from ricevute where idBonificoSEPA is not null"), "0");
  }
}

TEST(BonificiSEPA, NienteDiScrittoSeIlFileNonSiPuoCreare) {
  Sepa f;
  f.ricevuta(1, "D`ANGELO Anna", "80");
  const QString cartella = f.cartellaData();
  QDir().mkpath(cartella);
  {
    test::CartellaSolaLettura solaLettura(cartella);
    const EsitoBonificiSEPA e = f.crea();
    EXPECT_FALSE(e.completato);
  }
  EXPECT_TRUE(f.c.interazione.voci.last().testo.startsWith("Non è stato possibile creare il file \r\n" +
                                                           cartella + "/SepaBPM1-20261214-093000.xml: permesso negato."))
      << "the path as it is (in capitals it would name another file), and why, in Italian";
  EXPECT_EQ(QDir(cartella).entryList(QDir::Files), QStringList()) << "no page for a file that is not there";
  EXPECT_EQ(f.colonna("select count(*) from ricevute where idBonificoSEPA is not null"), "0")
      << "no receipt recorded as paid";

  EXPECT_EQ(f.colonna("select count(*) from fileSEPASospesi"), "0") << "the names it kept go back";

  // The database refuses the marks: the names taken for the files go too.
  test::rifiutaScritture(f.c.db.connessione(), "ricevute", "update");
  f.c.interazione.voci.clear();
  EXPECT_FALSE(f.crea().completato);
  EXPECT_EQ(f.c.interazione.voci.last().testo,
            "Non è stato possibile registrare sulle ricevute il file SEPA SepaBPM1-20261214-093000 (il database ha "
            "rifiutato la scrittura: rifiutato): nessun file è stato creato.")
      << "what failed, in words, never the statement";
  EXPECT_EQ(QDir(cartella).entryList(QDir::Files | QDir::Hidden), QStringList());
  EXPECT_EQ(f.colonna("select count(*) from fileSEPASospesi"), "0");

  // Nor can it keep the file's names: nothing is taken.
  test::rifiutaScritture(f.c.db.connessione(), "fileSEPASospesi", "insert");
  f.c.interazione.voci.clear();
  EXPECT_FALSE(f.crea().completato);
  EXPECT_EQ(f.c.interazione.voci.last().testo,
            "Non è stato possibile registrare il file SEPA SepaBPM1-20261214-093000: nessun file è stato creato.");
  EXPECT_EQ(QDir(cartella).entryList(QDir::Files | QDir::Hidden), QStringList());
}

namespace {

// The SEPA run of November of another program, on the PC `pc`
// (ricevute_concorrenti), or with `comando` "completa" its start's step
// that finishes the files left half made: stopped where `modo` says
// (rinomina_sospesa.c), and holding each question until told when
// `tieneDomande`.
class GiroSEPA {
 public:
  GiroSEPA(Sepa& f, qint32 pc, const QString& modo, bool tieneDomande = false, const QString& comando = "sepa") {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("LD_PRELOAD", RINOMINA_SOSPESA);
    ambiente.insert("RINOMINA_SOSPESA", modo);
    p_.setProcessEnvironment(ambiente);
    p_.start(RICEVUTE_CONCORRENTI, QStringList{f.cartella.path(), comando, QString::number(pc)} +
                                       (tieneDomande ? QStringList{"invio"} : QStringList()));
  }
  ~GiroSEPA() { uccidi(); }
  GiroSEPA(const GiroSEPA&) = delete;
  GiroSEPA& operator=(const GiroSEPA&) = delete;
  // Waits until it says `parola` ("sospeso", "domanda") once more; false
  // when it ends first.
  bool attendi(const QByteArray& parola) {
    qsizetype dove;
    while ((dove = (uscita_ += p_.readAllStandardOutput()).indexOf(parola, letto_)) < 0)
      if (!p_.waitForReadyRead(60000)) return false;
    letto_ = dove + parola.size();
    return true;
  }
  // It goes on from where it waits; at a question, answering Yes when
  // `risposta` is "si", else as Enter does.
  void continua(const QByteArray& risposta = {}) {
    p_.write(risposta + "\n");
    p_.waitForBytesWritten(30000);
  }
  void uccidi() {
    if (p_.state() == QProcess::NotRunning) return;
    p_.kill();
    p_.waitForFinished(60000);
  }
  // What it said, once it ended by itself.
  QString fine() {
    EXPECT_TRUE(p_.state() == QProcess::NotRunning || p_.waitForFinished(120000));
    EXPECT_TRUE(p_.exitStatus() == QProcess::NormalExit && p_.exitCode() == 0) << p_.readAllStandardError().toStdString();
    return QString::fromUtf8(uscita_ + p_.readAllStandardOutput());
  }

 private:
  QProcess p_;
  QByteArray uscita_;
  qsizetype letto_ = 0;
};

// The SEPA run of another program of this PC, stopped where `modo` says
// (rinomina_sospesa.c), `mentreSospeso` run, and killed; or run to its end:
// what it printed.
QString giroInterrotto(Sepa& f, const char* modo, bool ucciso, const std::function<void()>& mentreSospeso = {}) {
  GiroSEPA altro(f, f.c.sessione.idPostazione, modo);
  if (!ucciso) return altro.fine();
  EXPECT_TRUE(altro.attendi("sospeso"));
  if (mentreSospeso) mentreSospeso();
  altro.uccidi();
  return {};
}

}  // namespace

// Everything in a folder, the hidden and the temporaries too.
QStringList contenuto(const QString& cartella) {
  return QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The folder read back against the receipts and the files' record: every
// file there is a whole one the bank takes, with its page, whose transfers
// are those its record says it sent, and nothing else is there; no file is
// left to finish; every file the record counts as sent is in the folder or
// among those moved (`inviati`); each receipt's mark names the last file
// its record names. And the money: for each collaborator, the transfers of
// all those files add up to what his live receipts say, but for what is
// told as paid too much or left to the secretary (`rettifiche`). What is
// wrong, a line each.
QStringList difetti(Sepa& f, const QString& cartella, const QStringList& inviati = {},
                    const QHash<qint64, Money>& rettifiche = {}) {
  QStringList d;
  QHash<QString, QString> file;  // by message id, its path
  for (const QString& nome : contenuto(cartella))
    if (nome.endsWith(".xml"))
      file.insert(QFileInfo(nome).completeBaseName(), cartella + '/' + nome);
    else if (!nome.endsWith(".HTML"))
      d << "nella cartella: " + nome;
  for (const QString& altra : inviati)
    for (const QString& nome : QDir(altra).entryList({"*.xml"}, QDir::Files))
      file.insert(QFileInfo(nome).completeBaseName(), altra + '/' + nome);
  for (const QString& pagina : QDir(cartella).entryList({"*.HTML"}, QDir::Files))
    if (!file.contains(QFileInfo(pagina).completeBaseName())) d << "pagina senza file: " + pagina;
  static const QRegularExpression importo("<InstdAmt Ccy=\"EUR\">([0-9.]+)</InstdAmt>");
  for (auto i = file.cbegin(); i != file.cend(); ++i) {
    const QString& id = i.key();
    if (i.value().startsWith(cartella + '/') && !QFileInfo::exists(cartella + '/' + id + ".HTML"))
      d << id + ": senza pagina";
    if (const QString errori = test::erroriSchemaCBI(i.value()); !errori.isEmpty()) d << id + ": " + errori;
    QStringList nelFile, registrati;
    for (const QRegularExpressionMatch& m : importo.globalMatch(QString::fromUtf8(leggi(i.value())))) nelFile << m.captured(1);
    for (const QString& x : f.colonna("select importo from bonificiFileSEPA where idMessaggio = '" + id + "'")
                                .split(',', Qt::SkipEmptyParts))
      registrati << importoSEPA(Money::daDecimillesimi(x.toLongLong()));
    nelFile.sort();
    registrati.sort();
    if (nelFile != registrati)
      d << QStringLiteral("%1: bonifici %2 nel file, %3 registrati").arg(id, nelFile.join(' '), registrati.join(' '));
  }
  for (const QString& id : f.colonna("select idMessaggio from fileSEPA where stato <> 5").split(',', Qt::SkipEmptyParts))
    if (!file.contains(id)) d << "file registrato come inviato che non c'è: " + id;
  if (const QString tenuti = f.colonna("select idMessaggio from fileSEPASospesi"); !tenuti.isEmpty())
    d << "file da completare: " + tenuti;
  if (const QString marchi = f.colonna(
          "select r.id from ricevute r where coalesce(r.idBonificoSEPA, '') <> coalesce((select b.idMessaggio from "
          "bonificiFileSEPA b inner join fileSEPA s on s.idMessaggio = b.idMessaggio where b.idRicevuta = r.id and "
          "s.stato <> 5 order by b.id desc limit 1), '') and r.deleted = 0");
      !marchi.isEmpty())
    d << "ricevute il cui marchio non è quello del registro: " + marchi;
  d << f.bonificiSbagliati(QStringList{cartella} + inviati, rettifiche);
  return d;
}

// A run on another program of this PC killed once it took the names of its
// files (nothing paid yet), just before or just after its XML file is put
// in place, or whose XML file the folder refuses to take; then the next run
// of the PC with Enter at every question. Each receipt is paid once, by a
// file in the folder or by the one the user sent and moved away; the
// program asks whether the file was sent only where it may have been in
// place, and the folder holds the file and its page under the first name
// (the name of a file taken back is never given again), nothing the
// stopped run left beside them.
TEST(BonificiSEPA, UnGiroInterrottoConInvioAOgniDomandaPagaOgniRicevutaUnaVolta) {
  struct Caso {
    const char* nome;
    const char* modo;  // where the other program stops, or what fails
    bool ucciso;
    bool spostato;  // the user sends the XML file and moves it away before the next run
    const char* pagateLasciate;  // how many receipts the stopped run leaves marked
    const char* paga = "";  // what follows the first name in that of the file that pays them
  };
  const QString primo = "SepaBPM1-20261214-093000";
  for (const Caso& k : {Caso{"nomi presi", "creato:.HTML.~brivanto.", true, false, "0"},
                        Caso{"prima della rinomina", "prima:.xml", true, false, "2"},
                        Caso{"dopo la rinomina", "dopo:.xml", true, false, "2"},
                        Caso{"dopo la rinomina, inviato e spostato", "dopo:.xml", true, true, "2"},
                        Caso{"rinomina rifiutata", "fallisci:.xml", false, false, "0", "-2"}}) {
    SCOPED_TRACE(k.nome);
    const QString id = primo + k.paga;
    Sepa f;
    f.c.sessione.idPostazione = 1;
    f.ricevuta(1, "D`ANGELO Anna", "80");
    f.ricevuta(4, "VERDI Gino", "20");
    const QString messaggi = giroInterrotto(f, k.modo, k.ucciso);
    const QString xml = f.cartellaData() + '/' + id + ".xml";
    if (!k.ucciso) {
      EXPECT_TRUE(messaggi.startsWith("Non è stato possibile creare il file") &&
                  messaggi.contains(f.cartellaData() + '/' + primo + ".xml"))
          << messaggi.toStdString();
    }
    EXPECT_EQ(f.colonna("select count(*) from ricevute where idBonificoSEPA = '" + primo + "'"), k.pagateLasciate);
    const QString inviato = f.cartella.filePath(id + ".xml");
    if (k.spostato) {
      ASSERT_TRUE(QFile::rename(xml, inviato));
    }

    conInvio(f.c.interazione);
    f.crea();
    EXPECT_EQ(contenuto(f.cartellaData()), k.spostato ? QStringList{id + ".HTML"} : QStringList({id + ".HTML", id + ".xml"}))
        << "one file and its page under the first name, and nothing beside them";
    EXPECT_EQ(f.colonna("select distinct idBonificoSEPA from ricevute"), id) << "each receipt paid once, by that file";
    EXPECT_EQ(test::erroriSchemaCBI(k.spostato ? inviato : xml), "");
    const QString x = QString::fromUtf8(leggi(k.spostato ? inviato : xml));
    EXPECT_TRUE(x.contains("<MsgId>" + id + "</MsgId>"));
    EXPECT_TRUE(x.contains("<NbOfTxs>2</NbOfTxs>       <CtrlSum>100.00</CtrlSum>")) << x.toStdString();
    EXPECT_TRUE(daCp1252(leggi(f.cartellaData() + '/' + id + ".HTML")).contains(xml));
    EXPECT_EQ(difetti(f, f.cartellaData(), k.spostato ? QStringList{f.cartella.path()} : QStringList()), QStringList());
    const test::RegistroInterazione::Voce* domanda = f.c.interazione.voce("Il file è già stato inviato alla banca?");
    EXPECT_EQ(domanda != nullptr, k.spostato) << "asked only where the file may have been in place";
    if (domanda) {
      EXPECT_TRUE(domanda->testo.contains(xml + "\r\n\r\nIl file conteneva 2 bonifici per un totale di € 100,00."))
          << domanda->testo.toStdString();
    }
    if (k.modo == std::string("prima:.xml")) {
      EXPECT_TRUE(f.c.interazione.voce("le sue ricevute: il file è stato creato ora.\r\n" + xml));
    }
  }
}

// A file killed before it was in place, one of whose receipts the card
// changed (stored a new receipt in its place, which takes what the file
// recorded): written now it would pay an amount no longer due. Its PC's
// next run does not write it (its program is gone: nothing of it can reach
// the bank); the new file pays what it paid, the changed receipt by its
// new amount.
TEST(BonificiSEPA, UnFileInterrottoNonPagaCioCheNelFrattempoECambiato) {
  struct Caso {
    const char* cosa;
    std::function<void(Sepa&, qint64)> modifica;  // what happens to the first receipt meanwhile
    const char* trasferito;  // what the new file transfers
    const char* pagateDalNuovo;  // how many live receipts it pays
    const char* idLasciato;  // the file the first receipt's row carries after the run
  };
  for (const Caso& k :
       {Caso{"cambiata sulla scheda",
             [](Sepa& f, qint64 id) {
               ASSERT_TRUE(ArchivioRicevute(f.contesto()).sostituisci(id, f.nuova(1, QDate(2026, 12, 10), 11, 120)));
             },
             "<NbOfTxs>2</NbOfTxs>       <CtrlSum>140.00</CtrlSum>", "2", ""},
        // The start's repair purges the retired row before the file is
        // completed: what the file recorded still shows the change.
        Caso{"cambiata sulla scheda, righe ritirate eliminate",
             [](Sepa& f, qint64 id) {
               ASSERT_TRUE(ArchivioRicevute(f.contesto()).sostituisci(id, f.nuova(1, QDate(2026, 12, 10), 11, 120)));
               f.esegui("delete from qualRic where idRicevuta in (select id from ricevute where deleted = 1)");
               f.esegui("delete from ricevute where deleted = 1");
             },
             "<NbOfTxs>2</NbOfTxs>       <CtrlSum>140.00</CtrlSum>", "2", ""}}) {
    SCOPED_TRACE(k.cosa);
    Sepa f;
    f.c.sessione.idPostazione = 1;
    const qint64 cambiata = f.ricevuta(1, "D`ANGELO Anna", "80");
    const qint64 rimasta = f.ricevuta(4, "VERDI Gino", "20");
    giroInterrotto(f, "prima:.xml", true);
    k.modifica(f, cambiata);
    conInvio(f.c.interazione);
    const EsitoBonificiSEPA e = f.crea();
    EXPECT_TRUE(f.c.interazione.voce(". Alcune di esse sono state poi modificate o eliminate sulla scheda del "
                                     "collaboratore, pertanto il file non è stato creato."));
    ASSERT_EQ(e.fileXML.size(), 1);
    const QString id = QFileInfo(e.fileXML.first()).completeBaseName();
    EXPECT_EQ(QDir(f.cartellaData()).entryList({"*.xml", "*.HTML"}, QDir::Files),
              QStringList({id + ".HTML", id + ".xml"}))
        << "the file that paid both is not written";
    EXPECT_TRUE(QString::fromUtf8(leggi(e.fileXML.first())).contains(k.trasferito));
    EXPECT_EQ(f.colonna(QStringLiteral("select idBonificoSEPA from ricevute where id = %1").arg(rimasta)), id);
    EXPECT_EQ(f.colonna("select count(*) from ricevute where deleted = 0 and idBonificoSEPA = '" + id + "'"),
              k.pagateDalNuovo);
    EXPECT_EQ(f.colonna(QStringLiteral("select coalesce(idBonificoSEPA, '') from ricevute where id = %1").arg(cambiata)),
              k.idLasciato);
    EXPECT_EQ(difetti(f, f.cartellaData()), QStringList());
  }
}

// A file that another program of this PC has kept and is still putting in
// place is its own: a run meanwhile neither writes it nor pays its receipts
// again. Once that program is gone, the next run writes it at once, even
// when its process id names another program that runs now: one started
// after it, or one of a later start of the PC.
TEST(BonificiSEPA, IlFileDiUnAltroProgrammaAncoraAlLavoroNonSiScrive) {
  const QString id = "SepaBPM1-20261214-093000";
  for (const bool riavvio : {false, true}) {
    SCOPED_TRACE(riavvio ? "il PC riavviato" : "un programma avviato dopo");
    Sepa f;
    f.c.sessione.idPostazione = 1;
    f.ricevuta(1, "D`ANGELO Anna", "80");
    f.ricevuta(4, "VERDI Gino", "20");
    const QString xml = f.cartellaData() + '/' + id + ".xml";
    giroInterrotto(f, "prima:.xml", true, [&] {
      f.c.interazione.risposte = {false};
      EXPECT_TRUE(f.crea().fileXML.isEmpty());
      EXPECT_FALSE(QFileInfo::exists(xml)) << "its own program is about to put it in place";
      EXPECT_EQ(f.colonna("select count(*) from fileSEPASospesi"), "1");
      EXPECT_EQ(f.colonna("select count(*) from ricevute where idBonificoSEPA = '" + id + "'"), "2");
    });
    QProcess dopo;
    if (riavvio) {
      f.esegui("update fileSEPASospesi set processo = 1, avvio = 'un avvio precedente'");
    } else {
      dopo.start("sleep", {"60"});
      ASSERT_TRUE(dopo.waitForStarted());
      f.esegui("update fileSEPASospesi set processo = ?", {dopo.processId()});
    }
    f.c.interazione.voci.clear();
    f.c.interazione.risposte = {false};
    f.crea();
    EXPECT_EQ(test::erroriSchemaCBI(xml), "");
    EXPECT_TRUE(f.c.interazione.voce("il file è stato creato ora"));
    EXPECT_EQ(f.colonna("select count(*) from fileSEPASospesi"), "0");
    dopo.kill();
    dopo.waitForFinished();
  }
}

// A kept file whose XML file is not in place may have been sent and moved
// (the run stopped just after putting it there): the user is asked, and
// Enter keeps its receipts paid by it, nothing written again. One not sent
// whose execution date has passed is not written: a new file, of the date
// the run asks, pays them.
TEST(BonificiSEPA, UnFileInterrottoGiaInviatoOScadutoNonPagaDueVolte) {
  const QString id = "SepaBPM1-20261214-093000";
  {
    SCOPED_TRACE("inviato e spostato");
    Sepa f;
    f.c.sessione.idPostazione = 1;
    f.ricevuta(1, "D`ANGELO Anna", "1234,5");
    giroInterrotto(f, "dopo:.xml", true);
    const QString xml = f.cartellaData() + '/' + id + ".xml";
    ASSERT_TRUE(QFile::rename(xml, f.cartella.filePath(id + ".xml")));
    f.c.interazione.risposte = {true, false};  // Enter; then: pay again what is paid? No
    EXPECT_TRUE(f.crea().fileXML.isEmpty());
    const test::RegistroInterazione::Voce* domanda = f.c.interazione.voce("Il file è già stato inviato alla banca?");
    ASSERT_TRUE(domanda);
    EXPECT_FALSE(domanda->noPredefinito);
    EXPECT_TRUE(domanda->testo.contains(xml + "\r\n\r\nIl file conteneva 1 bonifico per un totale di € 1.234,50."))
        << domanda->testo.toStdString();
    EXPECT_FALSE(QFileInfo::exists(xml));
    EXPECT_EQ(f.colonna("select count(*) from ricevute where idBonificoSEPA = '" + id + "'"), "1");
    EXPECT_EQ(f.colonna("select count(*) from fileSEPASospesi"), "0");
  }
  {
    SCOPED_TRACE("data di esecuzione passata");
    Sepa f;
    f.c.sessione.idPostazione = 1;
    f.ricevuta(1, "D`ANGELO Anna", "80");
    f.ricevuta(4, "VERDI Gino", "20");
    giroInterrotto(f, "prima:.xml", true);
    f.esegui("update fileSEPASospesi set testoXML = replace(testoXML, '<ReqdExctnDt>2026-12-18</ReqdExctnDt>', "
             "'<ReqdExctnDt>2026-12-01</ReqdExctnDt>')");
    f.c.interazione.risposte = {false, false};
    const EsitoBonificiSEPA e = f.crea();
    EXPECT_TRUE(f.c.interazione.voce("La data di esecuzione che chiedeva alla banca è passata"));
    ASSERT_EQ(e.fileXML.size(), 1);
    EXPECT_TRUE(leggi(e.fileXML.first()).contains("<ReqdExctnDt>2026-12-18</ReqdExctnDt>"));
    const QString nuovo = QFileInfo(e.fileXML.first()).completeBaseName();
    EXPECT_EQ(f.colonna("select idBonificoSEPA from ricevute"), nuovo + "," + nuovo);
    EXPECT_EQ(f.colonna("select count(*) from fileSEPASospesi"), "0");
  }
}

// Two accounts whose codes agree once blanks, punctuation and case are
// dropped, paid in one run: two files, neither written over the other, each
// receipt carrying the id of the file that pays it.
TEST(BonificiSEPA, DueContiConLoStessoCodiceDueFileDistinti) {
  for (const auto& [primo, secondo, id] : {std::tuple{"BPM-2", "BPM 2", "SepaBPM2-20261214-093000"},
                                           std::tuple{"BCC", "BCC", "SepaBCC-20261214-093000"}}) {
    SCOPED_TRACE(primo);
    Sepa f;
    f.esegui("update contiCorrenti set Sigla = ? where id = 10", {QString::fromLatin1(primo)});
    f.secondoConto(secondo);
    const qint64 r1 = f.ricevuta(1, "D`ANGELO Anna", "111", 1);
    const qint64 r2 = f.ricevuta(4, "VERDI Gino", "111", 2);
    const EsitoBonificiSEPA e = f.crea();
    ASSERT_TRUE(e.completato);
    const QString uno = QString::fromLatin1(id), due = uno + "-2";
    ASSERT_EQ(e.fileXML, QStringList({f.cartellaData() + '/' + uno + ".xml", f.cartellaData() + '/' + due + ".xml"}));
    EXPECT_EQ(e.pagine, QStringList({f.cartellaData() + '/' + uno + ".HTML", f.cartellaData() + '/' + due + ".HTML"}));
    for (const auto& [file, idFile, ricevuta] :
         {std::tuple{e.fileXML[0], uno, r1}, std::tuple{e.fileXML[1], due, r2}}) {
      const QString x = QString::fromUtf8(leggi(file));
      EXPECT_TRUE(x.contains("<MsgId>" + idFile + "</MsgId>"));
      EXPECT_TRUE(x.contains("<NbOfTxs>1</NbOfTxs>       <CtrlSum>111.00</CtrlSum>")) << file.toStdString();
      EXPECT_TRUE(x.contains("<EndToEndId>" + idFile + "-1</EndToEndId>"));
      EXPECT_EQ(f.colonna(QStringLiteral("select idBonificoSEPA from ricevute where id = %1").arg(ricevuta)), idFile);
    }
    EXPECT_TRUE(QString::fromUtf8(leggi(e.fileXML[1])).contains("<Cd>SALA</Cd>")) << "the second account's own data";
  }
}

// The question before the files are written names the centre, the period
// and each account's file with the transfers it writes and their total to
// the cent, as the files then say: receipts left on the page only are not
// counted, amounts with fractions of a cent are counted as written. Answered
// No, nothing is written nor marked, and no folder is left.
TEST(BonificiSEPA, LaConfermaContaCioCheIFileScrivono) {
  Sepa f;
  f.esegui("update centriSportivi set NomeCentro = 'Polisportiva Nord'");
  f.secondoConto("BCC");
  f.ricevuta(1, "D`ANGELO Anna", "7,505", 1);
  f.ricevuta(2, "ROSSI Marco", "100", 1);  // an IBAN the bank refuses
  f.ricevuta(4, "VERDI Gino", "0", 1);
  f.ricevuta(3, "L`HÔTE Jean", "1234,505", 2);
  f.ricevuta(4, "VERDI Gino", "20,005", 2);
  QList<RiepilogoBonifici> chiesti;
  bool risposta = false;
  FiltriBonificiSEPA x = test::bonificiDiNovembre();
  x.conferma = [&](const RiepilogoBonifici& r) {
    chiesti << r;
    return risposta;
  };
  EsitoBonificiSEPA e = creaBonificiSEPA(f.contesto(), x);
  ASSERT_EQ(chiesti.size(), 1);
  EXPECT_EQ(chiesti[0].centro, "Polisportiva Nord");
  EXPECT_EQ(chiesti[0].periodo, "il mese di novembre 2026");
  ASSERT_EQ(chiesti[0].conti.size(), 2);
  const auto figure = [](const BonificiConto& k) {
    return QStringLiteral("%1 %2 %3").arg(k.conto).arg(k.bonifici).arg(formatEuro(k.totale));
  };
  EXPECT_EQ(figure(chiesti[0].conti[0]), "B.P.M 1 1 7,51");
  EXPECT_EQ(figure(chiesti[0].conti[1]), "BCC 2 1.254,52");
  EXPECT_TRUE(e.fileXML.isEmpty());
  EXPECT_FALSE(e.completato);
  EXPECT_EQ(f.colonna("select count(*) from ricevute where idBonificoSEPA is not null"), "0");
  EXPECT_FALSE(QDir(f.c.sessione.cartellaExport + "/BonificiSEPA").exists());
  EXPECT_TRUE(f.c.azioni.eventi.isEmpty()) << "no folder opened";

  risposta = true;
  e = creaBonificiSEPA(f.contesto(), x);
  ASSERT_EQ(chiesti.size(), 2);
  EXPECT_EQ(figure(chiesti[1].conti[0]), "B.P.M 1 1 7,51");
  EXPECT_EQ(figure(chiesti[1].conti[1]), "BCC 2 1.254,52");
  ASSERT_EQ(e.fileXML.size(), 2);
  for (const QString& xml : e.fileXML) EXPECT_EQ(test::erroriSchemaCBI(xml), "") << xml.toStdString();
  EXPECT_TRUE(QString::fromUtf8(leggi(e.fileXML[0])).contains("<NbOfTxs>1</NbOfTxs>       <CtrlSum>07.51</CtrlSum>"));
  EXPECT_TRUE(QString::fromUtf8(leggi(e.fileXML[1])).contains("<NbOfTxs>2</NbOfTxs>       <CtrlSum>1254.52</CtrlSum>"));
  EXPECT_EQ(f.colonna("select count(*) from ricevute where idBonificoSEPA is not null"), "3");
}

// A second run in the same second never writes over the first file.
TEST(BonificiSEPA, UnSecondoGiroNelloStessoSecondoNonSostituisceIlPrimo) {
  Sepa f;
  f.esegui("update dipendenti set iban = 'IT60X0542811101000000123456' where id = 2");
  for (const auto& [idDip, nome] : {std::pair{1, "D`ANGELO Anna"}, std::pair{2, "ROSSI Marco"},
                                    std::pair{3, "L`HÔTE Jean"}, std::pair{4, "VERDI Gino"}})
    f.ricevuta(idDip, nome, "25");
  const EsitoBonificiSEPA primo = f.crea();
  ASSERT_EQ(primo.fileXML.size(), 1);
  const QByteArray scritto = leggi(primo.fileXML.first());
  ASSERT_TRUE(scritto.contains("<NbOfTxs>4</NbOfTxs>       <CtrlSum>100.00</CtrlSum>"));

  // Answered No: nothing is left to pay, so no file at all.
  f.c.interazione.voci.clear();
  f.c.interazione.risposte = {false};
  EsitoBonificiSEPA e = f.crea();
  EXPECT_TRUE(e.completato);
  EXPECT_TRUE(e.fileXML.isEmpty());
  EXPECT_EQ(f.c.interazione.voci.last().testo,
            "Non è rimasto nessun bonifico da effettuare con il conto corrente B.P.M 1, pertanto il file SEPA non è "
            "stato creato:\r\n- 4 ricevute già pagate con un file SEPA precedente");
  EXPECT_EQ(leggi(primo.fileXML.first()), scritto) << "the first file is untouched";
  EXPECT_EQ(QDir(f.cartellaData()).entryList(QDir::Files).size(), 2);

  // Answered Yes: a file of its own, and the receipts now carry its id.
  f.c.interazione.risposte = {true};
  e = f.crea();
  ASSERT_EQ(e.fileXML, QStringList{f.cartellaData() + "/SepaBPM1-20261214-093000-2.xml"});
  EXPECT_EQ(leggi(primo.fileXML.first()), scritto);
  EXPECT_TRUE(leggi(e.fileXML.first()).contains("<MsgId>SepaBPM1-20261214-093000-2</MsgId>"));
  EXPECT_EQ(f.colonna("select distinct idBonificoSEPA from ricevute"), "SepaBPM1-20261214-093000-2");
}

// An account left with nothing to transfer gets no file and no page, and
// the user reads why; the run goes on.
TEST(BonificiSEPA, NessunFileSenzaBonifici) {
  Sepa f;
  f.ricevuta(2, "ROSSI Marco", "100");  // IBAN of 26 characters
  f.ricevuta(4, "VERDI Gino", "0");
  f.ricevuta(4, "VERDI Gino", "0,004");  // nothing once rounded to the cent
  const EsitoBonificiSEPA e = f.crea();
  EXPECT_TRUE(e.completato);
  EXPECT_TRUE(e.fileXML.isEmpty());
  EXPECT_TRUE(e.pagine.isEmpty());
  EXPECT_EQ(QDir(f.cartellaData()).entryList(QDir::Files), QStringList());
  EXPECT_EQ(f.c.interazione.voci.last().testo,
            "Non è rimasto nessun bonifico da effettuare con il conto corrente B.P.M 1, pertanto il file SEPA non è "
            "stato creato:\r\n- 2 ricevute di importo zero\r\n- 1 ricevuta senza un codice IBAN valido");
  EXPECT_EQ(f.colonna("select count(*) from ricevute where idBonificoSEPA is not null"), "0");
  EXPECT_TRUE(f.c.azioni.eventi.isEmpty()) << "no folder without files is opened";
  EXPECT_FALSE(QDir(f.c.sessione.cartellaExport + "/BonificiSEPA").exists()) << "nor is it kept";
}

// Many receipts a file cannot pay: one message lists them, cut short, and
// the summary counts them; so does the question about receipts already paid.
TEST(BonificiSEPA, UnSoloMessaggioPerLeRicevuteEsclusePocheRigheInVista) {
  Sepa f;
  for (int n = 1; n <= 20; ++n) f.ricevuta(2, QString("ROSSI Marco %1").arg(n, 2, 10, QChar('0')).toUtf8(), "10");
  EXPECT_TRUE(f.crea().fileXML.isEmpty());
  ASSERT_EQ(f.c.interazione.voci.size(), 2);
  const QString elenco = f.c.interazione.voci[0].testo;
  EXPECT_TRUE(elenco.contains("corrente B.P.M 1 (nella distinta sono segnalate):\r\n- ROSSI Marco 01, Novembre "
                              "2026: codice IBAN IT60X05428111010000001234 non valido\r\n"));
  EXPECT_TRUE(elenco.contains("- ROSSI Marco 15, Novembre 2026: codice IBAN IT60X05428111010000001234 non valido"
                              "\r\n… e altre 5\r\n\r\nCorreggere"))
      << elenco.toStdString();
  EXPECT_FALSE(elenco.contains("ROSSI Marco 16,"));
  EXPECT_EQ(f.c.interazione.voci[1].testo,
            "Non è rimasto nessun bonifico da effettuare con il conto corrente B.P.M 1, pertanto il file SEPA non è "
            "stato creato:\r\n- 20 ricevute senza un codice IBAN valido");

  f.esegui("update dipendenti set iban = 'IT60X0542811101000000123456' where id = 2");
  ASSERT_EQ(f.crea().fileXML.size(), 1);
  f.c.interazione.voci.clear();
  f.c.interazione.risposte = {false};
  EXPECT_TRUE(f.crea().fileXML.isEmpty());
  const QString domanda = f.c.interazione.voci[0].testo;
  EXPECT_EQ(domanda.count("ROSSI Marco"), 15) << domanda.toStdString();
  EXPECT_TRUE(domanda.contains(": file SepaBPM1-20261214-093000, € 10,00\r\n… e altre 5\r\n\r\nVuoi includerle"));

  // One of them says less than it was paid: it is told apart, and the
  // summary counts what each message listed.
  f.esegui("update ricevute set netto = ? where nominativo = 'ROSSI Marco 20'", {Money::daEuro(8).valoreSQL()});
  f.c.interazione.voci.clear();
  f.c.interazione.risposte = {false};
  EXPECT_TRUE(f.crea().fileXML.isEmpty());
  ASSERT_EQ(f.c.interazione.voci.size(), 3);
  EXPECT_TRUE(f.c.interazione.voci[0].testo.endsWith(
      "non le paga:\r\n- ROSSI Marco 20, Novembre 2026: pagati € 10,00, importo ora € 8,00, pagati in più € 2,00"));
  EXPECT_TRUE(f.c.interazione.voci[1].testo.contains("\r\n… e altre 4\r\n\r\nVuoi includerle"));
  EXPECT_EQ(f.c.interazione.voci[2].testo,
            "Non è rimasto nessun bonifico da effettuare con il conto corrente B.P.M 1, pertanto il file SEPA non è "
            "stato creato:\r\n- 19 ricevute già pagate con un file SEPA precedente\r\n- 1 ricevuta con un importo "
            "inferiore a quello già pagato");
}

// Transfer receipts that no account of the centre pays: the contract names
// none and the centre has no default account, or it names one since
// deleted. No file holds them, and the user reads which they are and how
// to pay them, never that the period has nothing to pay.
TEST(BonificiSEPA, LeRicevuteCheNessunContoPagaSonoDette) {
  const QString nessunDefault =
      "Le seguenti ricevute da pagare con bonifico non sono state incluse in nessun file SEPA perché il loro "
      "contratto non indica un conto corrente e il centro sportivo PN Nord non ha un conto corrente di default:"
      "\r\n- D'ANGELO Anna, Novembre 2026\r\n\r\nPer pagarle, nei \"Conti correnti\" del centro sportivo spuntare "
      "\"Se non specificato nel contratto utilizza questo conto di default\" sul conto da usare, oppure indicare il "
      "\"Conto corrente\" nel contratto; poi creare di nuovo il file.";
  const QString eliminato =
      "Le seguenti ricevute da pagare con bonifico non sono state incluse in nessun file SEPA perché il loro "
      "contratto indica un conto corrente eliminato o di un altro centro sportivo:\r\n- D'ANGELO Anna, Novembre "
      "2026\r\n\r\nPer pagarle, indicare nel contratto un \"Conto corrente\" del centro sportivo PN Nord; poi "
      "creare di nuovo il file.";
  for (const auto& [nome, modifica, messaggio] :
       {std::tuple{"nessun conto di default", "update contiCorrenti set contoDEF = 0", nessunDefault},
        std::tuple{"conto eliminato", "update contratti set idContiC = 11 where id = 1", eliminato}}) {
    SCOPED_TRACE(nome);
    Sepa f;
    f.esegui("update centriSportivi set NomeCentro = 'PN Nord'");
    f.esegui("insert into contiCorrenti (id, idCentro, Sigla, mittente, deleted) values (11, 1, 'VECCHIO', 'X', 1)");
    f.esegui(QString::fromLatin1(modifica));
    f.ricevuta(1, "D`ANGELO Anna", "80");
    const EsitoBonificiSEPA e = f.crea();
    EXPECT_TRUE(e.completato);
    EXPECT_TRUE(e.fileXML.isEmpty());
    ASSERT_EQ(f.c.interazione.voci.size(), 1);
    EXPECT_EQ(f.c.interazione.voci[0].testo, messaggio);
    EXPECT_FALSE(QDir(f.c.sessione.cartellaExport + "/BonificiSEPA").exists());
    EXPECT_EQ(f.colonna("select count(*) from ricevute where idBonificoSEPA is not null"), "0");
  }

  // Another account pays its own contract: its file is written, and the
  // receipt no account pays is still told.
  Sepa f;
  f.esegui("update centriSportivi set NomeCentro = 'PN Nord'");
  f.esegui("update contiCorrenti set contoDEF = 0");
  f.secondoConto("BCC");
  f.ricevuta(1, "D`ANGELO Anna", "80");
  const qint64 pagata = f.ricevuta(4, "VERDI Gino", "20", 2);
  const EsitoBonificiSEPA e = f.crea();
  ASSERT_EQ(e.fileXML, QStringList{f.cartellaData() + "/SepaBCC-20261214-093000.xml"});
  ASSERT_EQ(f.c.interazione.voci.size(), 2) << "and the files written";
  EXPECT_EQ(f.c.interazione.voci[0].testo, nessunDefault);
  EXPECT_EQ(f.colonna("select id from ricevute where idBonificoSEPA is not null"), QString::number(pagata));
}

// A period in which nothing was paid by transfer, by payment date (the
// form's default) or by reference month: the user reads which period and
// reference were searched, and no empty folder is left behind; a folder
// that was there stays.
TEST(BonificiSEPA, UnPeriodoSenzaBonificiLoDiceENonLasciaCartelle) {
  Sepa f;
  f.ricevuta(1, "D`ANGELO Anna", "80");  // of November, paid on 10/12/2026
  FiltriBonificiSEPA x;
  x.filtri.idCentro = 1;
  x.filtri.anno = 2026;
  x.filtri.mese = 11;
  x.dataEsecuzione = QDate(2026, 12, 18);
  EsitoBonificiSEPA e = creaBonificiSEPA(f.contesto(), x);
  EXPECT_TRUE(e.completato);
  EXPECT_TRUE(e.fileXML.isEmpty());
  ASSERT_EQ(f.c.interazione.voci.size(), 1);
  EXPECT_EQ(f.c.interazione.voci.first().testo,
            "Non ci sono bonifici da effettuare per il mese di novembre 2026 con riferimento Cassa (data di "
            "pagamento delle ricevute), pertanto il file SEPA non è stato creato.\r\n\r\nPer pagare i compensi "
            "riferiti al periodo scegliere Competenza.");
  EXPECT_FALSE(QDir(f.c.sessione.cartellaExport + "/BonificiSEPA").exists());
  EXPECT_TRUE(QDir(f.c.sessione.cartellaExport).exists());
  EXPECT_TRUE(f.c.azioni.eventi.isEmpty());

  const QString anno = f.c.sessione.cartellaExport + "/BonificiSEPA/2026";
  QDir().mkpath(anno);
  x.filtri.competenza = true;
  x.filtri.mese = 10;
  x.filtri.dal = "01/09/2026";
  x.filtri.al = "31/10/2026";
  f.c.interazione.voci.clear();
  e = creaBonificiSEPA(f.contesto(), x);
  EXPECT_EQ(f.c.interazione.voci.last().testo,
            "Non ci sono bonifici da effettuare per il periodo dal mese di settembre 2026 al mese di ottobre 2026 con "
            "riferimento Competenza (mese di riferimento delle ricevute), pertanto il file SEPA non è stato creato.");
  EXPECT_TRUE(QDir(anno).exists()) << "a folder that was there stays";
  EXPECT_EQ(QDir(anno).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());

  // Nor does a centre without an account say that nothing is to be paid.
  f.esegui("delete from contiCorrenti");
  x.filtri.dal = x.filtri.al = "";
  x.filtri.mese = 11;
  e = creaBonificiSEPA(f.contesto(), x);
  EXPECT_TRUE(e.fileXML.isEmpty());
  EXPECT_EQ(f.c.interazione.voci.last().testo, "Il centro sportivo non ha un conto corrente da cui effettuare i "
                                                "bonifici, pertanto il file SEPA non è stato creato.");
}

// An account code as long as a secretary may type it: every id of the file
// stays within the 35 characters the bank takes, in one run or in the
// next one of the same second, and the file keeps the message id's name.
// The code is cut with a mark of the whole code at its end, so a second
// account whose code begins alike gets an id of its own in the same second
// (as on another PC, where no receipt nor file of this one is seen).
TEST(BonificiSEPA, UnCodiceContoLungoDaIdentificativiCheLaBancaAccetta) {
  Sepa f;
  f.esegui("update contiCorrenti set Sigla = 'Banca Popolare di Novità 12', ABIbanca = '5428'");
  f.ricevuta(1, "D`ANGELO Anna", "80");
  f.ricevuta(4, "VERDI Gino", "20");
  EsitoBonificiSEPA e = f.crea();
  ASSERT_EQ(e.fileXML, QStringList{f.cartellaData() + "/SepaBANCAPOPO1UFV-20261214-093000.xml"});
  QString x = QString::fromUtf8(leggi(e.fileXML.first()));
  EXPECT_TRUE(x.contains("<MsgId>SepaBANCAPOPO1UFV-20261214-093000</MsgId>"));
  EXPECT_TRUE(x.contains("<PmtInfId>SepaBANCAPOPO1UFV-20261214-093000</PmtInfId>"));
  EXPECT_TRUE(x.contains("<EndToEndId>SepaBANCAPOPO1UFV-20261214-093000-2</EndToEndId>"));
  EXPECT_TRUE(x.contains("<MmbId>05428</MmbId>")) << "the ABI code's leading zero put back";

  f.c.interazione.risposte = {true};
  e = f.crea();
  ASSERT_EQ(e.fileXML, QStringList{f.cartellaData() + "/SepaBANCAPO1UFV-20261214-093000-2.xml"});
  x = QString::fromUtf8(leggi(e.fileXML.first()));
  EXPECT_TRUE(x.contains("<EndToEndId>SepaBANCAPO1UFV-20261214-093000-2-2</EndToEndId>"));
  EXPECT_EQ(f.colonna("select distinct idBonificoSEPA from ricevute"), "SepaBANCAPO1UFV-20261214-093000-2");

  Sepa g;
  g.esegui("update contiCorrenti set Sigla = 'Banca Popolare di Novità 12'");
  g.secondoConto("Banca Popolare di Novita 13");
  g.ricevuta(1, "D`ANGELO Anna", "80");
  g.ricevuta(4, "VERDI Gino", "20", 2);
  e = g.crea();
  EXPECT_EQ(e.fileXML, QStringList({g.cartellaData() + "/SepaBANCAPOPO1UFV-20261214-093000.xml",
                                    g.cartellaData() + "/SepaBANCAPOPORF9W-20261214-093000.xml"}));
}

// Each file's new message id is looked up among the files ever marked:
// through an index, not by reading every file of the years.
TEST(BonificiSEPA, LIdDelFileSiCercaConUnIndice) {
  Sepa f;
  QSqlQuery q(f.c.db.connessione());
  const QString cerca = "select 1 from fileSEPA where idMessaggio = 'SepaBPM1-20261214-093000'";
  const bool sqlite = f.c.db.motore() == dialetto::Motore::sqlite;
  // PostgreSQL reads a table this small whole unless told not to.
  if (!sqlite) {
    ASSERT_TRUE(q.exec("set enable_seqscan = off"));
  }
  ASSERT_TRUE(q.exec((sqlite ? "explain query plan " : "explain ") + cerca));
  QStringList piano;
  while (q.next()) piano << q.value(sqlite ? 3 : 0).toString();
  const QString testo = piano.join(' ');
  EXPECT_TRUE(sqlite ? testo.contains(QRegularExpression("^SEARCH fileSEPA USING .*INDEX fileSEPA_messaggio "
                                                         "\\(idMessaggio=\\?\\)$"))
                     : testo.contains(QRegularExpression("(Index (Only )?Scan using|Index Scan on) filesepa_messaggio .*"
                                                         "Index Cond: \\(idmessaggio = ")))
      << testo.toStdString();
}

// What the schema wants and the collaborator lacks: no empty element, and a
// creditor without a name stays out of the file like a wrong IBAN.
TEST(BonificiSEPA, NessunElementoVuoto) {
  Sepa f;
  f.esegui("update dipendenti set idComune = 0 where id = 3");
  f.esegui("update dipendenti set iban = 'IT60X0542811101000000123456' where id = 2");
  f.ricevuta(3, "L`HÔTE Jean", "50");
  f.ricevuta(2, "", "30");
  const EsitoBonificiSEPA e = f.crea();
  ASSERT_EQ(e.fileXML.size(), 1);
  const QString x = QString::fromUtf8(leggi(e.fileXML.first()));
  EXPECT_FALSE(x.contains("PstlAdr")) << "a foreign creditor without a town has no address";
  EXPECT_FALSE(x.contains(QRegularExpression("<(\\w+)[^>]*></\\1>"))) << x.toStdString();
  EXPECT_TRUE(x.contains("<NbOfTxs>1</NbOfTxs>       <CtrlSum>50.00</CtrlSum>"));
  EXPECT_TRUE(f.c.interazione.voci.first().testo.contains(
      "\r\n- , Novembre 2026: nome del beneficiario non indicato\r\n"));
  const QString p = daCp1252(leggi(e.pagine.first()));
  EXPECT_TRUE(p.contains("<td align=center>*** BENEFICIARIO NON VALIDO: NON INCLUSO NEL FILE ***</td>   <td "
                         "align=right>€ 30,00</td>"));
}

TEST(BonificiSEPA, NellaCartellaSceltaSenzaSottocartelle) {
  Sepa f;
  f.ricevuta(1, "D`ANGELO Anna", "80");
  const QString scelta = f.cartella.filePath("scelta");
  QDir().mkpath(scelta);
  FiltriBonificiSEPA x;
  x.filtri.idCentro = 1;
  x.filtri.anno = 2026;
  x.filtri.dal = "01/12/2026";
  x.filtri.al = "31/12/2026";  // by payment date
  x.dataEsecuzione = QDate(2026, 12, 18);
  x.esportaInCartella = true;
  x.cartellaEsportazione = scelta + "/";
  const EsitoBonificiSEPA e = creaBonificiSEPA(f.contesto(), x);
  EXPECT_EQ(e.fileXML, QStringList{scelta + "/SepaBPM1-20261214-093000.xml"});
  EXPECT_FALSE(QDir(f.c.sessione.cartellaExport + "/BonificiSEPA").exists());
  f.c.impostazioni.sepaSempreInExport = 1;
  f.c.orologio.imposta(QDateTime(QDate(2026, 12, 14), QTime(11, 0), QTimeZone("Europe/Rome")));
  f.c.interazione.risposte = {true};
  EXPECT_EQ(creaBonificiSEPA(f.contesto(), x).fileXML,
            QStringList{f.c.sessione.cartellaExport + "/SepaBPM1-20261214-110000.xml"})
      << "the installation's option: always the export folder itself";
}

// Another PC's run of October into the folder of November's files, twenty
// minutes after what is there (every time in the folder moved back): it
// sweeps the folder of what killed writers left.
void ottobreVentiMinutiDopo(Sepa& f) {
  const QString cartella = f.cartellaData();
  for (const QString& nome : contenuto(cartella)) {
    QFile file(cartella + '/' + nome);
    ASSERT_TRUE(file.open(QIODevice::Append) &&
                file.setFileTime(QDateTime::currentDateTime().addSecs(-20 * 60), QFileDevice::FileModificationTime));
  }
  const qint64 ottobre = f.ricevuta(1, "D`ANGELO Anna", "30");
  f.esegui("update ricevute set NumMeseRif = 10, meseRif = 'Ottobre' where id = ?", {ottobre});
  f.c.sessione.idPostazione = 2;
  f.c.orologio.imposta(QDateTime(QDate(2026, 12, 14), QTime(9, 50), QTimeZone("Europe/Rome")));
  FiltriBonificiSEPA x = test::bonificiDiNovembre();
  x.filtri.mese = 10;
  ASSERT_EQ(creaBonificiSEPA(f.contesto(), x).fileXML.size(), 1);
}

// Two and four PCs make the SEPA file of the same month at once, each
// having read the receipts and taken its names before any of them pays:
// one file pays every receipt, and each other run, finding them paid
// meanwhile, makes no file and names them.
TEST(BonificiSEPA, PiuPcInsiemePaganoOgniRicevutaUnaVolta) {
  for (const int pc : {2, 4}) {
    SCOPED_TRACE(pc);
    Sepa f;
    f.ricevute(300);
    std::deque<GiroSEPA> giri;
    for (int i = 1; i <= pc; ++i) giri.emplace_back(f, i, "attesa:.xml.~brivanto.");
    for (GiroSEPA& g : giri) ASSERT_TRUE(g.attendi("sospeso"));
    for (GiroSEPA& g : giri) g.continua();
    int fermati = 0;
    for (GiroSEPA& g : giri) {
      const QString uscita = g.fine();
      if (uscita.contains(", le seguenti ricevute sono state pagate con un altro file (per esempio da un'altra "
                          "postazione) o modificate:\r\n- COLLABORATORE 0000, Novembre 2026: pagata con il file Sepa"))
        ++fermati;
    }
    EXPECT_EQ(fermati, pc - 1) << "every run but one stops, naming what another paid";
    EXPECT_EQ(difetti(f, f.cartellaData()), QStringList());
    EXPECT_EQ(f.colonna("select count(distinct idBonificoSEPA) from ricevute"), "1");
  }
}

// The same data folder seen from a second PC, a quarter of an hour after
// the first file was made.
void altroPcUnQuartoDOraDopo(Sepa& f) {
  f.c.sessione.idPostazione = 2;
  f.c.orologio.imposta(QDateTime(QDate(2026, 12, 14), QTime(9, 45), QTimeZone("Europe/Rome")));
}

// One PC sits at the question about receipts an earlier file paid while
// another PC's run goes to its end; then Enter. The receipts the other
// file paid meanwhile are not paid again.
TEST(BonificiSEPA, UnPcFermoAllaDomandaNonPagaCioCheUnAltroHaPagatoIntanto) {
  Sepa f;
  f.ricevuta(1, "D`ANGELO Anna", "80");
  f.ricevuta(4, "VERDI Gino", "20");
  ASSERT_EQ(f.crea().fileXML.size(), 1);
  f.ricevute(300);
  GiroSEPA fermo(f, 1, {}, true);
  ASSERT_TRUE(fermo.attendi("domanda"));
  altroPcUnQuartoDOraDopo(f);
  conInvio(f.c.interazione);
  ASSERT_EQ(f.crea().fileXML.size(), 1);
  fermo.continua();
  EXPECT_TRUE(fermo.fine().contains("pagata con il file SepaBPM1-20261214-094500"));
  EXPECT_EQ(difetti(f, f.cartellaData()), QStringList());
  EXPECT_EQ(f.colonna("select count(*) from ricevute where idBonificoSEPA = 'SepaBPM1-20261214-094500'"), "300");
}

// One PC sits at the question about receipts an earlier file paid and
// answers Yes; meanwhile another PC paid them again with a file of its own.
// The first does not pay them a third time: it stops and names that file.
TEST(BonificiSEPA, UnPcCheRipagaNonRipagaCioCheUnAltroHaGiaRipagato) {
  Sepa f;
  f.ricevuta(1, "D`ANGELO Anna", "80");
  f.ricevuta(4, "VERDI Gino", "20");
  ASSERT_EQ(f.crea().fileXML.size(), 1);
  GiroSEPA fermo(f, 1, {}, true);
  ASSERT_TRUE(fermo.attendi("domanda"));
  altroPcUnQuartoDOraDopo(f);
  f.c.interazione.risposte = {true};
  ASSERT_EQ(f.crea().fileXML.size(), 1);
  fermo.continua("si");
  const QString id = "SepaBPM1-20261214-094500";
  EXPECT_TRUE(fermo.fine().contains("- D'ANGELO Anna, Novembre 2026: pagata con il file " + id + "\r\n"));
  EXPECT_EQ(contenuto(f.cartellaData()), QStringList({"SepaBPM1-20261214-093000.HTML", "SepaBPM1-20261214-093000.xml",
                                                      id + ".HTML", id + ".xml"}));
  EXPECT_EQ(f.colonna("select distinct idBonificoSEPA from ricevute"), id);
}

// Two PCs on one account in the same second, into two folders: the second
// does not take the message id the first holds, though no file there has
// that name (a bank refuses a second file of one id, and the receipts of
// the two could not be told apart).
TEST(BonificiSEPA, DuePcNelloStessoSecondoNonPrendonoUnIdInDueCartelle) {
  Sepa f;
  f.ricevuta(1, "D`ANGELO Anna", "80");
  GiroSEPA primo(f, 1, "attesa:.HTML.~brivanto.");
  ASSERT_TRUE(primo.attendi("sospeso"));
  f.c.sessione.idPostazione = 2;
  FiltriBonificiSEPA x = test::bonificiDiNovembre();
  x.esportaInCartella = true;
  x.cartellaEsportazione = f.cartella.filePath("scelta");
  ASSERT_TRUE(QDir().mkpath(x.cartellaEsportazione));
  const QString id = "SepaBPM1-20261214-093000-2";
  EXPECT_EQ(creaBonificiSEPA(f.contesto(), x).fileXML, QStringList{x.cartellaEsportazione + '/' + id + ".xml"});
  primo.continua();
  EXPECT_TRUE(primo.fine().contains("pagata con il file " + id));
  EXPECT_EQ(f.colonna("select idBonificoSEPA from ricevute"), id);
}

// A run killed once it took its names, while another PC's write holds it
// back from marking its receipts, whose kept names the power then lost
// (they wait for no disk): nothing keeps its empty temporaries from the
// sweep of the next writer in the folder.
TEST(BonificiSEPA, INomiPersiConLaCorrenteNonLascianoProvvisoriPerSempre) {
  Sepa f;
  f.ricevuta(1, "D`ANGELO Anna", "80");
  {
    GiroSEPA primo(f, 1, "attesa:.HTML.~brivanto.");
    ASSERT_TRUE(primo.attendi("sospeso"));
    Transazione altroPc(f.c.db);
    ASSERT_TRUE(altroPc.attiva());
    primo.continua();
    // Time to reach the marks, where it waits.
    QThread::sleep(1);
    primo.uccidi();
  }
  ASSERT_EQ(f.colonna("select riservato from fileSEPASospesi"), "1");
  f.esegui("delete from fileSEPASospesi");
  ASSERT_NO_FATAL_FAILURE(ottobreVentiMinutiDopo(f));
  EXPECT_EQ(contenuto(f.cartellaData()),
            QStringList({"SepaBPM1-20261214-095000.HTML", "SepaBPM1-20261214-095000.xml"}));
}

// Two PCs on one account in the same second: the second asks for the name
// the first holds (nothing paid yet) and takes another; the first pays its
// receipts and is killed just before its XML file's rename; the second,
// finding them paid, gives its own name back. The first PC's next run,
// Enter at every question, writes the file it left: nothing of it was lost
// with the name the other gave back.
TEST(BonificiSEPA, UnNomeRestituitoNonTogliIlFileDiUnAltroPc) {
  Sepa f;
  f.ricevuta(1, "D`ANGELO Anna", "80");
  f.ricevuta(4, "VERDI Gino", "20");
  GiroSEPA primo(f, 1, "attesa:.HTML.~brivanto.|prima:.xml");
  ASSERT_TRUE(primo.attendi("sospeso"));
  GiroSEPA secondo(f, 2, "attesa:.xml.~brivanto.");
  ASSERT_TRUE(secondo.attendi("sospeso"));
  primo.continua();
  ASSERT_TRUE(primo.attendi("sospeso"));
  primo.uccidi();
  secondo.continua();
  const QString id = "SepaBPM1-20261214-093000";
  EXPECT_TRUE(secondo.fine().contains("- D'ANGELO Anna, Novembre 2026: pagata con il file " + id + "\r\n"));

  f.c.sessione.idPostazione = 1;
  conInvio(f.c.interazione);
  f.crea();
  EXPECT_TRUE(f.c.interazione.voce("le sue ricevute: il file è stato creato ora.\r\n" + f.cartellaData() + '/' + id +
                                   ".xml\r\n\r\nIl file contiene 2 bonifici per un totale di € 100,00."));
  EXPECT_EQ(difetti(f, f.cartellaData()), QStringList());
  EXPECT_EQ(f.colonna("select distinct idBonificoSEPA from ricevute"), id);
}

// A run killed before its XML file is in place: just before the rename,
// or before its page is, after which someone takes its temporaries away.
// Then another PC's run of another month into the same folder twenty
// minutes later (every time in the folder moved back), or the bank folder
// out of reach at the next run and back at the one after. The next runs,
// Enter at every question, ask nothing: the file never reached its name,
// and it is written; a folder out of reach is said so, and nothing is
// paid or taken back until it is back.
TEST(BonificiSEPA, UnFileMaiArrivatoAlSuoNomeSiScriveSenzaChiedere) {
  struct Caso {
    const char* nome;
    const char* modo;
    enum { pulizia, aMano, lontana } evento;
  };
  const QString id = "SepaBPM1-20261214-093000";
  for (const Caso& k : {Caso{"pulizia di un altro PC venti minuti dopo", "prima:.xml", Caso::pulizia},
                        Caso{"provvisori tolti a mano", "prima:.HTML", Caso::aMano},
                        Caso{"cartella della banca irraggiungibile", "prima:.xml", Caso::lontana}}) {
    SCOPED_TRACE(k.nome);
    Sepa f;
    f.c.sessione.idPostazione = 1;
    f.ricevuta(1, "D`ANGELO Anna", "80");
    f.ricevuta(4, "VERDI Gino", "20");
    giroInterrotto(f, k.modo, true);
    const QString cartella = f.cartellaData();
    const QStringList lasciati = contenuto(cartella).filter(".~brivanto.");
    ASSERT_FALSE(lasciati.isEmpty());
    conInvio(f.c.interazione);
    if (k.evento == Caso::pulizia) {
      ASSERT_NO_FATAL_FAILURE(ottobreVentiMinutiDopo(f));
      EXPECT_EQ(contenuto(cartella).filter(".~brivanto."), lasciati) << "what the killed run left stays";
      f.c.sessione.idPostazione = 1;
    } else if (k.evento == Caso::aMano) {
      for (const QString& nome : lasciati) ASSERT_TRUE(QFile::remove(cartella + '/' + nome));
    } else {
      const QString via = f.cartella.filePath("via");
      ASSERT_TRUE(QDir().rename(cartella, via));
      f.crea();
      EXPECT_TRUE(f.c.interazione.voce(
          id + ", dopo aver registrato come pagate le sue ricevute, e ora la cartella del file non è raggiungibile:\r\n" +
          cartella + "\r\n\r\nIl file contiene 2 bonifici per un totale di € 100,00.\r\n\r\nLe ricevute restano "
                     "registrate come pagate con quel file, che sarà completato al prossimo avvio"));
      EXPECT_FALSE(f.c.interazione.voce("Il file è già stato inviato alla banca?"));
      EXPECT_EQ(f.colonna("select count(*) from ricevute where idBonificoSEPA = '" + id + "'"), "2");
      EXPECT_EQ(f.colonna("select count(*) from fileSEPASospesi"), "1");
      ASSERT_TRUE(QDir().rename(via, cartella));
    }
    f.c.interazione.voci.clear();
    f.crea();
    EXPECT_FALSE(f.c.interazione.voce("Il file è già stato inviato alla banca?"));
    EXPECT_TRUE(f.c.interazione.voce("le sue ricevute: il file è stato creato ora.\r\n" + cartella + '/' + id + ".xml"));
    EXPECT_EQ(difetti(f, cartella), QStringList());
    EXPECT_EQ(f.colonna("select distinct idBonificoSEPA from ricevute where NumMeseRif = 11"), id);
  }
}

// A run killed on PC 1 after its marks, before its page is in place (its
// file never about to reach its name), or before its XML file is (it may
// have). A quarter of an hour on it may still be at work there: PC 2's run
// of the same month leaves its file. Of the first, its question says that
// the file was not completed and names PC 1, Enter leaving those receipts
// to it; of the second, which no answer may pay again, a message says so.
// In the evening, PC 1 not online since, PC 2's run and its start, in
// either order, with Enter at every question: the first finishes the file,
// and each receipt is paid once, by a file in the folder.
TEST(BonificiSEPA, UnFileLasciatoAMetaDaUnPcLoCompletaUnAltroPc) {
  const QString id = "SepaBPM1-20261214-093000";
  struct Caso {
    const char* modo;
    bool primaIlGiro;
    QString detto;
  };
  for (const Caso& k :
       {Caso{"prima:.HTML", true,
             "Le seguenti ricevute sono registrate come pagate con il file SEPA " + id +
                 ", che non è ancora stato completato (lo ha creato la postazione PC1) e non è mai arrivato nella "
                 "cartella della banca:\r\nD'ANGELO Anna Novembre 2026: € 80,00\r\nVERDI Gino Novembre 2026: € "
                 "20,00\r\n\r\nVuoi pagarle con il nuovo file? Il file " + id +
                 " non sarà più creato, e di ogni ricevuta sarà pagato ciò che nessun altro file ha già pagato. "
                 "Rispondendo No restano pagate con quel file, che sarà completato."},
        Caso{"prima:.HTML", false, {}},
        Caso{"prima:.xml", true,
             "Le seguenti ricevute sono pagate con un file SEPA che non è ancora stato completato e che potrebbe "
             "essere già nella cartella della banca: il file SEPA del conto corrente B.P.M 1 non le paga di nuovo. "
             "Quel file sarà completato così com'è dalla postazione che lo ha creato, o da un'altra.\r\nD'ANGELO "
             "Anna Novembre 2026: file " + id + " (non ancora completato), € 80,00\r\nVERDI Gino Novembre 2026: file " +
                 id + " (non ancora completato), € 20,00"},
        Caso{"prima:.xml", false, {}}}) {
    SCOPED_TRACE(std::string(k.modo) + (k.primaIlGiro ? ", il giro, poi l'avvio" : ", l'avvio, poi il giro"));
    Sepa f;
    f.c.sessione.idPostazione = 1;
    f.ricevuta(1, "D`ANGELO Anna", "80");
    f.ricevuta(4, "VERDI Gino", "20");
    giroInterrotto(f, k.modo, true);
    altroPcUnQuartoDOraDopo(f);
    conInvio(f.c.interazione);
    EXPECT_TRUE(f.crea().fileXML.isEmpty());
    if (!k.detto.isEmpty()) {
      EXPECT_TRUE(f.c.interazione.voce(k.detto)) << f.c.interazione.voci.first().testo.toStdString();
    }
    EXPECT_EQ(f.colonna("select count(*) from ricevute where idBonificoSEPA = '" + id + "'"), "2");

    f.c.orologio.imposta(QDateTime(QDate(2026, 12, 14), QTime(18, 0), QTimeZone("Europe/Rome")));
    f.c.interazione.voci.clear();
    if (k.primaIlGiro) f.crea();
    EXPECT_TRUE(completaFileSEPASospesi(f.contesto()));
    if (!k.primaIlGiro) f.crea();
    EXPECT_TRUE(f.c.interazione.voce("Il programma si è interrotto sulla postazione PC1 mentre creava il file SEPA " +
                                     id + ", dopo aver registrato come pagate le sue ricevute: il file è stato creato "
                                          "ora.\r\n" + f.cartellaData() + '/' + id + ".xml"));
    EXPECT_EQ(difetti(f, f.cartellaData()), QStringList());
    EXPECT_EQ(f.colonna("select distinct idBonificoSEPA from ricevute"), id);
  }
}

// PC 1 killed after its marks; in the evening PC 2 and PC 3 start together,
// each having read the file PC 1 left before either finishes it: one alone
// writes it and says so, and the folder holds one file.
TEST(BonificiSEPA, DuePcCheCompletanoInsiemeUnFileNeScrivonoUno) {
  Sepa f;
  f.c.sessione.idPostazione = 1;
  f.ricevuta(1, "D`ANGELO Anna", "80");
  f.ricevuta(4, "VERDI Gino", "20");
  giroInterrotto(f, "prima:.xml", true);
  std::deque<GiroSEPA> avvii;
  for (const qint32 pc : {2, 3})
    avvii.emplace_back(f, pc, "lettura:18-dic-2026|attesa:.xml.~brivanto.", false, "completa");
  for (GiroSEPA& a : avvii) ASSERT_TRUE(a.attendi("sospeso")) << "the kept file read, its folder about to be";
  for (GiroSEPA& a : avvii) a.continua();
  // Each is about to write the file, or is done.
  std::vector<GiroSEPA*> scrivono;
  for (GiroSEPA& a : avvii)
    if (a.attendi("sospeso")) scrivono.push_back(&a);
  for (GiroSEPA* a : scrivono) a->continua();
  int creato = 0;
  for (GiroSEPA& a : avvii) {
    const QString uscita = a.fine();
    if (uscita.contains("Il programma si è interrotto sulla postazione PC1 mentre creava il file SEPA "
                        "SepaBPM1-20261214-093000, dopo aver registrato come pagate le sue ricevute: il file è stato "
                        "creato ora."))
      ++creato;
  }
  EXPECT_EQ(creato, 1);
  EXPECT_EQ(difetti(f, f.cartellaData()), QStringList());
}

// The data folder seen from PC 2, its clock three hours ahead of the 09:30
// of the runs of PC 1.
void altroPcTreOreDopo(Sepa& f) {
  f.c.sessione.idPostazione = 2;
  f.c.orologio.imposta(QDateTime(QDate(2026, 12, 14), QTime(12, 30), QTimeZone("Europe/Rome")));
}

// A run of PC 1 held once it marked its receipts, before its file is in
// place (a PC put to sleep, a share that hung), refreshing nothing: as it
// makes the mark that keeps its temporaries, before its page reaches its
// name, before its XML file does. PC 2, its clock three hours on, finishes
// the file at its start. The run goes on: it takes nothing back and says
// which PC completed its file; then PC 1's next run, Enter at every
// question, pays nothing again: each receipt is in one file of the folder,
// the one its mark names.
TEST(BonificiSEPA, UnGiroFermoALungoLasciaIlFileCheUnAltroPcHaCompletato) {
  const QString id = "SepaBPM1-20261214-093000";
  for (const char* modo : {"attesa:documenti da completare", "ferma:.HTML", "ferma:.xml"}) {
    SCOPED_TRACE(modo);
    Sepa f;
    f.ricevuta(1, "D`ANGELO Anna", "80");
    f.ricevuta(4, "VERDI Gino", "20");
    GiroSEPA fermo(f, 1, modo);
    ASSERT_TRUE(fermo.attendi("sospeso"));
    altroPcTreOreDopo(f);
    conInvio(f.c.interazione);
    EXPECT_TRUE(completaFileSEPASospesi(f.contesto()));
    EXPECT_TRUE(f.c.interazione.voce("Il programma si è interrotto sulla postazione PC1 mentre creava il file SEPA " +
                                     id + ", dopo aver registrato come pagate le sue ricevute: il file è stato creato "
                                          "ora."));
    fermo.continua();
    const QString uscita = fermo.fine();
    EXPECT_TRUE(uscita.contains("Il file SEPA " + id + ", che questa postazione stava creando, è stato completato "
                                "dalla postazione PC al suo posto, perché questa era rimasta ferma a lungo:\r\n" +
                                f.cartellaData() +
                                '/' + id + ".xml\r\n\r\nIl file contiene 2 bonifici per un totale di € 100,00.\r\n\r\n"
                                "Le ricevute restano pagate con quel file."))
        << uscita.toStdString();
    EXPECT_EQ(f.colonna("select count(*) from fileSEPASospesi"), "0") << "told, the row that named PC 2 goes";

    f.c.sessione.idPostazione = 1;
    f.c.interazione.voci.clear();
    EXPECT_TRUE(f.crea().fileXML.isEmpty());
    EXPECT_EQ(difetti(f, f.cartellaData()), QStringList());
    EXPECT_EQ(f.colonna("select distinct idBonificoSEPA from ricevute"), id);
  }
}

// A run of PC 1 held once it took its names, before it marks its receipts;
// PC 2, three hours on, gives its names back as those of a run stopped. The
// run goes on: it marks nothing and says what happened, not that the
// database refused it.
TEST(BonificiSEPA, UnGiroFermoPrimaDeiMarchiDiceCheUnAltroPcNeHaLiberatoIlNome) {
  Sepa f;
  f.ricevuta(1, "D`ANGELO Anna", "80");
  GiroSEPA fermo(f, 1, "attesa:.xml.~brivanto.");
  ASSERT_TRUE(fermo.attendi("sospeso"));
  altroPcTreOreDopo(f);
  EXPECT_TRUE(completaFileSEPASospesi(f.contesto()));
  ASSERT_EQ(f.colonna("select count(*) from fileSEPASospesi"), "0");
  fermo.continua();
  const QString uscita = fermo.fine();
  EXPECT_TRUE(uscita.contains("Mentre veniva creato il file SEPA SepaBPM1-20261214-093000 questa postazione è "
                              "rimasta ferma a lungo, e un'altra postazione ha liberato il suo nome, come di un file "
                              "rimasto a metà: nessuna ricevuta è stata registrata come pagata con esso"))
      << uscita.toStdString();
  EXPECT_EQ(f.colonna("select count(*) from ricevute where idBonificoSEPA is not null"), "0");
  EXPECT_EQ(contenuto(f.cartellaData()), QStringList());
}

// PC 1 killed after its marks, before its page is in place. PC 2's run asks
// whether to pay again the receipts of that file never completed, and
// before its Yes PC 3's start completes the file, or is writing it. Of the
// two, one pays them: the folder holds one file, and PC 2, told, makes
// none. While PC 3 completes it, the file is still named as one PC 1, the
// PC that stopped, never completed.
TEST(BonificiSEPA, CompletareUnFileEPagarneDiNuovoLeRicevuteSiEscludono) {
  const QString id = "SepaBPM1-20261214-093000";
  for (const bool mentreScrive : {false, true}) {
    SCOPED_TRACE(mentreScrive ? "il Sì mentre il file si scrive" : "il Sì dopo il file completato");
    Sepa f;
    f.c.sessione.idPostazione = 1;
    f.ricevuta(1, "D`ANGELO Anna", "80");
    f.ricevuta(4, "VERDI Gino", "20");
    giroInterrotto(f, "prima:.HTML", true);
    GiroSEPA ripaga(f, 2, {}, true);
    ASSERT_TRUE(ripaga.attendi("domanda"));
    GiroSEPA completa(f, 3, mentreScrive ? "attesa:.xml.~brivanto." : "", false, "completa");
    QString completato;
    if (mentreScrive) {
      ASSERT_TRUE(completa.attendi("sospeso"));
      EXPECT_EQ(f.colonna("select nomePC from fileSEPA where idMessaggio = '" + id + "'"), "PC1");
    } else {
      completato = completa.fine();
    }
    ripaga.continua("si");
    if (mentreScrive) {
      // Time to reach the marks, where it waits.
      QThread::sleep(1);
      completa.continua();
      completato = completa.fine();
    }
    const QString uscita = ripaga.fine();
    EXPECT_TRUE(uscita.contains("che non è ancora stato completato (lo ha creato la postazione PC1) e non è mai "
                                "arrivato nella cartella della banca"))
        << uscita.toStdString();
    EXPECT_TRUE(uscita.contains("- D'ANGELO Anna, Novembre 2026: pagata con il file " + id + "\r\n"))
        << uscita.toStdString();
    EXPECT_TRUE(completato.contains("il file è stato creato ora.")) << completato.toStdString();
    EXPECT_EQ(difetti(f, f.cartellaData()), QStringList());
    EXPECT_EQ(f.colonna("select distinct idBonificoSEPA from ricevute"), id);
  }
}

// PC 1's run held once it marked its receipts, before its page is in place;
// PC 2's run asks whether to pay them again (a file never completed), and
// Yes. PC 2 pays them; PC 1's run, going on, puts nothing in place and
// takes nothing of PC 2's: the folder holds PC 2's file alone.
TEST(BonificiSEPA, UnGiroFermoNonScriveIlFileCheUnAltroPcHaPagatoDiNuovo) {
  Sepa f;
  f.ricevuta(1, "D`ANGELO Anna", "80");
  f.ricevuta(4, "VERDI Gino", "20");
  GiroSEPA fermo(f, 1, "ferma:.HTML");
  ASSERT_TRUE(fermo.attendi("sospeso"));
  altroPcUnQuartoDOraDopo(f);
  f.c.interazione.risposte = {true};
  const QString id = "SepaBPM1-20261214-094500";
  EXPECT_EQ(f.crea().fileXML, QStringList{f.cartellaData() + '/' + id + ".xml"});
  fermo.continua();
  const QString uscita = fermo.fine();
  EXPECT_TRUE(uscita.contains("Il file SEPA SepaBPM1-20261214-093000, che questa postazione stava creando, è stato "
                              "annullato dalla postazione PC mentre questa lo creava: il file non è stato creato."
                              "\r\n\r\nLe sue ricevute sono state pagate con il file " +
                              id + "."))
      << uscita.toStdString();
  EXPECT_EQ(difetti(f, f.cartellaData()), QStringList());
  EXPECT_EQ(f.colonna("select distinct idBonificoSEPA from ricevute"), id);
}

// A run whose bank folder goes away once it made the mark that keeps its
// temporaries: it takes its payment back, and cannot take the mark nor the
// temporaries away. The folder back, once they are as old as the sweep
// wants, the next run takes them: nothing is left of them beside its file.
TEST(BonificiSEPA, UnaCartellaSparitaDopoIlMarchioNonLasciaNullaPerSempre) {
  Sepa f;
  f.ricevuta(1, "D`ANGELO Anna", "80");
  f.ricevuta(4, "VERDI Gino", "20");
  const QString cartella = f.cartellaData(), via = f.cartella.filePath("via");
  {
    GiroSEPA primo(f, 1, "attesa:documenti da completare");
    ASSERT_TRUE(primo.attendi("sospeso"));
    ASSERT_TRUE(QDir().rename(cartella, via));
    primo.continua();
    EXPECT_TRUE(primo.fine().contains("Non è stato possibile creare il file"));
  }
  ASSERT_TRUE(QDir().mkpath(QFileInfo(cartella).absolutePath()));
  ASSERT_TRUE(QDir().rename(via, cartella));
  ASSERT_FALSE(contenuto(cartella).filter("documenti da completare.~brivanto.").isEmpty());
  ASSERT_EQ(f.colonna("select count(*) from ricevute where idBonificoSEPA is not null"), "0");
  for (const QString& nome : contenuto(cartella)) {
    QFile file(cartella + '/' + nome);
    ASSERT_TRUE(file.open(QIODevice::Append) &&
                file.setFileTime(QDateTime::currentDateTime().addSecs(-20 * 60), QFileDevice::FileModificationTime));
  }
  conInvio(f.c.interazione);
  // The name of the file taken back is never given again.
  EXPECT_EQ(f.crea().fileXML, QStringList{cartella + "/SepaBPM1-20261214-093000-2.xml"});
  EXPECT_EQ(difetti(f, cartella), QStringList());
}

// A receipt paid, then stored again on the card for more: the next run
// sends the difference alone, its remittance text and its line on the bank
// order page naming the receipt it completes and what was paid before.
TEST(BonificiSEPA, LaDifferenzaDiUnaRicevutaCambiataEUnBonificoCheLaNomina) {
  Sepa f;
  const qint64 id = f.ricevuta(1, "D`ANGELO Anna", "80");
  ASSERT_EQ(f.crea().fileXML.size(), 1);
  ASSERT_TRUE(ArchivioRicevute(f.contesto()).sostituisci(id, f.nuova(1, QDate(2026, 12, 10), 11, 120),
                                                         pagamentoSEPA(f.c.db, id)->firma()));
  f.c.orologio.imposta(QDateTime(QDate(2026, 12, 14), QTime(9, 45), QTimeZone("Europe/Rome")));
  f.c.interazione.voci.clear();
  conInvio(f.c.interazione);
  const EsitoBonificiSEPA e = f.crea();
  ASSERT_EQ(e.fileXML.size(), 1);
  const QString x = QString::fromUtf8(leggi(e.fileXML.first()));
  EXPECT_TRUE(x.contains("<NbOfTxs>1</NbOfTxs>       <CtrlSum>40.00</CtrlSum>")) << x.toStdString();
  EXPECT_TRUE(x.contains("<Ustrd>Differenza ricevuta n. 1 compenso Novembre 2026</Ustrd>"));
  EXPECT_TRUE(daCp1252(leggi(e.pagine.first()))
                  .contains("<td align=right>€ 40,00</td>   <td>Differenza compenso Novembre 2026 (ricevuta n. 1 di "
                            "€ 120,00, già pagati € 80,00)</td></tr>"));
  EXPECT_EQ(f.c.interazione.voci.size(), 1) << "no question: the difference is owed";
  EXPECT_EQ(f.colonna("select idMessaggio || ':' || importo || ':' || differenza from bonificiFileSEPA order by id"),
            "SepaBPM1-20261214-093000:800000:0,SepaBPM1-20261214-094500:400000:1");
}

// A run waiting at its question while a receipt it is to pay says another
// amount meanwhile (a writer changed it in place): Yes pays nothing that is
// no longer due. No file, the receipt named with both amounts, nothing
// marked or recorded.
TEST(BonificiSEPA, UnImportoCambiatoDuranteLaDomandaNonSiPaga) {
  Sepa f;
  f.ricevuta(1, "D`ANGELO Anna", "80");
  ASSERT_EQ(f.crea().fileXML.size(), 1);
  const qint64 nuova = f.ricevuta(4, "VERDI Gino", "20");
  f.c.orologio.imposta(QDateTime(QDate(2026, 12, 14), QTime(9, 45), QTimeZone("Europe/Rome")));
  f.c.interazione.voci.clear();
  f.c.interazione.risposte = {true};
  f.c.interazione.mentreAperto = [&f, nuova] {
    if (f.c.interazione.voci.last().testo.contains("Vuoi includerle di nuovo"))
      f.esegui("update ricevute set totRimborsoViaggio = ? where id = ?", {Money::daEuro(15).valoreSQL(), nuova});
  };
  const EsitoBonificiSEPA e = f.crea();
  f.c.interazione.mentreAperto = {};
  EXPECT_TRUE(e.fileXML.isEmpty());
  EXPECT_TRUE(f.c.interazione.voce("- VERDI Gino, Novembre 2026: importo cambiato da € 20,00 a € 35,00\r\n"));
  EXPECT_EQ(f.colonna("select count(*) from ricevute where idBonificoSEPA = 'SepaBPM1-20261214-094500'"), "0");
  EXPECT_EQ(f.colonna("select count(*) from bonificiFileSEPA where idMessaggio = 'SepaBPM1-20261214-094500'"), "0");
  EXPECT_EQ(contenuto(f.cartellaData()), QStringList({"SepaBPM1-20261214-093000.HTML", "SepaBPM1-20261214-093000.xml"}));
}

// A receipt of 80,00 paid by a file, changed on the card to 90,00; PC 1's
// run for the 10,00 difference killed once it recorded its file, before its
// page is in place. PC 2, a quarter of an hour on, answers Yes to the
// question on that file never completed: its file sends the 10,00 owed
// beyond the file that reached the bank, not the whole receipt again, and
// what the killed run left in the folder goes with its file.
TEST(BonificiSEPA, UnFileDiDifferenzaMaiCompletatoPagatoDiNuovoPagaSoloLaDifferenza) {
  Sepa f;
  f.c.sessione.idPostazione = 1;
  const qint64 id = f.ricevuta(1, "D`ANGELO Anna", "80");
  ASSERT_EQ(f.crea().fileXML.size(), 1);
  ASSERT_TRUE(ArchivioRicevute(f.contesto())
                  .sostituisci(id, f.nuova(1, QDate(2026, 12, 10), 11, 90), pagamentoSEPA(f.c.db, id)->firma()));
  giroInterrotto(f, "prima:.HTML", true);
  ASSERT_EQ(f.colonna("select importo || '|' || stato from bonificiFileSEPA b inner join fileSEPA s on "
                      "s.idMessaggio = b.idMessaggio where b.differenza = 1"),
            Money::daEuro(10).valoreSQL().toString() + "|1")
      << "the difference recorded by a file never about to reach its name";
  altroPcUnQuartoDOraDopo(f);
  f.c.interazione.voci.clear();
  f.c.interazione.risposte = {true};
  const EsitoBonificiSEPA e = f.crea();
  ASSERT_EQ(e.fileXML.size(), 1);
  EXPECT_TRUE(leggi(e.fileXML.first()).contains("<NbOfTxs>1</NbOfTxs>       <CtrlSum>10.00</CtrlSum>"));
  EXPECT_TRUE(f.c.interazione.voce("D'ANGELO Anna Novembre 2026: € 10,00\r\n\r\nVuoi pagarle con il nuovo file?"));
  EXPECT_EQ(difetti(f, f.cartellaData()), QStringList());
}

// PC 1's run held once its file may reach its name: at its XML file's
// rename (a share that hangs), or earlier, at its page's. PC 2, its clock
// three hours on, completes the file at its start, as it was, whatever the
// card changed before or after; the secretary may send it and move it out
// of the bank folder. PC 1 goes on: it puts nothing back, takes nothing
// back, keeps the page, and says which PC completed its file; the next run,
// Enter at every question, pays what the card changed as a difference.
TEST(BonificiSEPA, UnGiroFermoNonRimetteNeToglieIlFileCheUnAltroPcHaCompletato) {
  struct Caso {
    const char* nome;
    const char* modo;
    enum { prima, dopo, mai } cambiata;  // the receipt changed on the card before PC 2 completes the file
    bool spostato;                       // the file sent and moved away before PC 1 goes on
  };
  const QString id = "SepaBPM1-20261214-093000";
  for (const Caso& k : {Caso{"al nome del file, cambiata prima", "ferma:.xml", Caso::prima, false},
                        Caso{"al nome del file, inviato e spostato", "ferma:.xml", Caso::mai, true},
                        Caso{"al nome del file, cambiata dopo, spostato", "ferma:.xml", Caso::dopo, true},
                        Caso{"al nome della distinta, cambiata dopo, spostato", "ferma:.HTML", Caso::dopo, true}}) {
    SCOPED_TRACE(k.nome);
    Sepa f;
    const qint64 anna = f.ricevuta(1, "D`ANGELO Anna", "80");
    f.ricevuta(4, "VERDI Gino", "20");
    GiroSEPA fermo(f, 1, k.modo);
    ASSERT_TRUE(fermo.attendi("sospeso"));
    const auto cambia = [&f, anna] {
      ASSERT_TRUE(ArchivioRicevute(f.contesto())
                      .sostituisci(anna, f.nuova(1, QDate(2026, 12, 10), 11, 90), pagamentoSEPA(f.c.db, anna)->firma()));
    };
    if (k.cambiata == Caso::prima) ASSERT_NO_FATAL_FAILURE(cambia());
    altroPcTreOreDopo(f);
    conInvio(f.c.interazione);
    EXPECT_TRUE(completaFileSEPASospesi(f.contesto()));
    EXPECT_TRUE(f.c.interazione.voce(": il file è stato creato ora.")) << "completed as it was, not taken back";
    if (k.cambiata == Caso::dopo) ASSERT_NO_FATAL_FAILURE(cambia());
    const QString xml = f.cartellaData() + '/' + id + ".xml", inviati = f.cartella.filePath("inviati");
    if (k.spostato) {
      ASSERT_TRUE(QDir().mkpath(inviati));
      ASSERT_TRUE(QFile::rename(xml, inviati + '/' + id + ".xml"));
    }
    fermo.continua();
    const QString uscita = fermo.fine();
    EXPECT_TRUE(uscita.contains("Il file SEPA " + id + ", che questa postazione stava creando, è stato completato "
                                "dalla postazione PC al suo posto"))
        << uscita.toStdString();
    EXPECT_FALSE(uscita.contains("non è stato creato")) << uscita.toStdString();
    EXPECT_EQ(uscita.contains("Quelle modificate nel frattempo"), k.cambiata != Caso::mai) << uscita.toStdString();
    EXPECT_EQ(QFileInfo::exists(xml), !k.spostato) << "a file sent is not put back";
    EXPECT_TRUE(QFileInfo::exists(f.cartellaData() + '/' + id + ".HTML")) << "its page stays";

    f.c.sessione.idPostazione = 1;
    f.c.orologio.imposta(QDateTime(QDate(2026, 12, 14), QTime(13, 0), QTimeZone("Europe/Rome")));
    f.c.interazione.voci.clear();
    conInvio(f.c.interazione);
    const EsitoBonificiSEPA e = f.crea();
    if (k.cambiata == Caso::mai) {
      EXPECT_TRUE(e.fileXML.isEmpty());
    } else {
      ASSERT_EQ(e.fileXML.size(), 1);
      EXPECT_TRUE(leggi(e.fileXML.first()).contains("<NbOfTxs>1</NbOfTxs>       <CtrlSum>10.00</CtrlSum>"))
          << "the change paid as a difference";
    }
    EXPECT_EQ(difetti(f, f.cartellaData(), k.spostato ? QStringList{inviati} : QStringList()), QStringList());
  }
}

// A receipt paid by a file in place, another by a file a killed run left
// never about to reach its name: the next run on another PC asks of each
// apart, each Enter No, and a Yes to the second alone pays it alone.
TEST(BonificiSEPA, LeRicevuteDiUnFileMaiCompletatoSiChiedonoAParte) {
  Sepa f;
  f.c.sessione.idPostazione = 1;
  f.ricevuta(1, "D`ANGELO Anna", "80");
  ASSERT_EQ(f.crea().fileXML.size(), 1);
  f.ricevuta(4, "VERDI Gino", "20");
  // Its question on Anna's receipt answered No, as Enter does.
  giroInterrotto(f, "prima:.HTML", true);
  altroPcUnQuartoDOraDopo(f);
  f.c.interazione.voci.clear();
  f.c.interazione.risposte = {false, true};
  const EsitoBonificiSEPA e = f.crea();
  QList<test::RegistroInterazione::Voce> domande;
  for (const auto& v : f.c.interazione.voci)
    if (v.domanda) domande << v;
  ASSERT_EQ(domande.size(), 2);
  EXPECT_TRUE(domande[0].testo.contains("D'ANGELO Anna Novembre 2026: file SepaBPM1-20261214-093000, € 80,00"));
  EXPECT_FALSE(domande[0].testo.contains("VERDI"));
  EXPECT_TRUE(domande[1].testo.contains("che non è ancora stato completato (lo ha creato la postazione PC1)"));
  EXPECT_TRUE(domande[1].testo.contains("VERDI Gino Novembre 2026: € 20,00"));
  EXPECT_FALSE(domande[1].testo.contains("D'ANGELO"));
  EXPECT_TRUE(domande[0].noPredefinito && domande[1].noPredefinito) << "Enter answers No";
  ASSERT_EQ(e.fileXML.size(), 1);
  EXPECT_TRUE(leggi(e.fileXML.first()).contains("<NbOfTxs>1</NbOfTxs>       <CtrlSum>20.00</CtrlSum>"));
  EXPECT_EQ(difetti(f, f.cartellaData()), QStringList());
}

// A desktop without a program that opens folders: the run says first which
// files it wrote, then that the folder could not be opened.
TEST(BonificiSEPA, PrimaIFileScrittiPoiLaCartellaCheNonSiApre) {
  Sepa f;
  f.ricevuta(1, "D`ANGELO Anna", "80");
  f.c.azioni.senzaProgrammi = &f.c.interazione;
  ASSERT_EQ(f.crea().fileXML.size(), 1);
  ASSERT_EQ(f.c.interazione.voci.size(), 2);
  EXPECT_TRUE(f.c.interazione.voci[0].testo.startsWith("È stato creato il file SEPA:\r\n"));
  EXPECT_TRUE(f.c.interazione.voci[1].testo.startsWith("Nessun programma del sistema apre questa cartella:"));
}

// A run held before its page is in place (its file never near the bank)
// while the card changes one of its receipts: going on, it does not write
// the file, takes its payment back, and the next run, Enter at every
// question, pays what the receipts say now.
TEST(BonificiSEPA, UnaRicevutaCambiataMentreIlGiroScriveLoFermaPrimaDellaBanca) {
  Sepa f;
  const qint64 anna = f.ricevuta(1, "D`ANGELO Anna", "80");
  f.ricevuta(4, "VERDI Gino", "20");
  GiroSEPA fermo(f, 1, "ferma:.HTML");
  ASSERT_TRUE(fermo.attendi("sospeso"));
  ASSERT_TRUE(ArchivioRicevute(f.contesto())
                  .sostituisci(anna, f.nuova(1, QDate(2026, 12, 10), 11, 90), pagamentoSEPA(f.c.db, anna)->firma()));
  fermo.continua();
  const QString uscita = fermo.fine();
  EXPECT_TRUE(uscita.contains("alcune delle sue ricevute sono state modificate o eliminate sulla scheda del "
                              "collaboratore: il file non è stato creato."))
      << uscita.toStdString();
  EXPECT_EQ(contenuto(f.cartellaData()), QStringList()) << "neither its page nor its file";
  f.c.orologio.imposta(QDateTime(QDate(2026, 12, 14), QTime(9, 45), QTimeZone("Europe/Rome")));
  conInvio(f.c.interazione);
  const EsitoBonificiSEPA e = f.crea();
  ASSERT_EQ(e.fileXML.size(), 1);
  EXPECT_TRUE(leggi(e.fileXML.first()).contains("<NbOfTxs>2</NbOfTxs>       <CtrlSum>110.00</CtrlSum>"));
  EXPECT_EQ(difetti(f, f.cartellaData()), QStringList());
}
