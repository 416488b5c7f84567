#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

#include "cu_prova.h"
#include "cu_record.h"

using namespace brivanto;
using namespace brivanto::test;

namespace {

// Saves the supply as "cu.tel" in a new folder and gives its records.
struct Salvata {
  explicit Salvata(const ksCU& cu, const QString& anno = QStringLiteral("2020")) {
    esito = cu.Salva(anno, cartella.path(), QStringLiteral("cu.tel"));
    record = recordDelFile(percorso());
  }
  QString percorso() const { return cartella.filePath(QStringLiteral("cu.tel")); }
  QTemporaryDir cartella;
  EsitoSemplice esito = riuscito();
  QByteArrayList record;
};


}  // namespace

TEST(ksCU, LaFornituraEARecordDi1900ByteInWindows1252) {
  ksCU cu = fornituraProva();
  for (const char* cognome : {"Rossi", "Verdi", "Zanè"}) {
    cu.Percettore(percettoreProva(cognome, "RSSMRA80A01H501U"));
    cu.Certificazione(certificazioneProva("100"));
  }
  Salvata s(cu);
  ASSERT_TRUE(s.esito) << s.esito.motivo().toStdString();
  // 2N + 3 records, every one 1,897 characters, "A" and CR LF, the last too.
  const QByteArray file = contenuto(s.percorso());
  EXPECT_EQ(file.size(), 9 * 1900);
  ASSERT_EQ(s.record.size(), 9);
  QString tipi;
  for (const QByteArray& r : s.record) {
    EXPECT_EQ(r.size(), 1898);
    EXPECT_TRUE(r.endsWith('A'));
    tipi += QChar::fromLatin1(r[0]);
  }
  EXPECT_EQ(tipi, "ABDHDHDHZ");
  EXPECT_TRUE(file.endsWith("A\r\n"));
  // Progressive numbers, and the counters of record Z: 1, 0, N, 0, N, 0.
  EXPECT_EQ(posizioni(s.record[6], 42, 46), "00003");
  EXPECT_EQ(posizioni(s.record[7], 42, 46), "00003");
  EXPECT_EQ(posizioni(s.record[8], 1, 69), "Z" + spazi(14) + "000000001000000000000000003000000000000000003000000000");
  EXPECT_EQ(posizioni(s.record[8], 70, 1897), spazi(1828));
  // Accented letters become accented capitals, one byte each.
  EXPECT_EQ(valori(campiDelRecord(s.record[6]), "DA002002"), QStringList{QString::fromUtf8("ZANÈ") + spazi(12)});
  EXPECT_TRUE(s.record[6].contains("DA002002ZAN\xC8 "));
  EXPECT_TRUE(s.record[2].contains("DA001004FORL\xCC "));
}

// A name and a place whose accent arrives as a combining mark, as a name
// stored from pasted text may hold it, are written byte for byte as typed
// whole: the letter the file carries, not a refusal.
TEST(ksCU, UnAccentoCombinatoSiScriveComeLaLetteraAccentata) {
  const auto fornitura = [](const char* cognome, const char* comune) {
    ksCU cu;
    AnagraficaSostituto sostituto = sostitutoProva();
    sostituto.comune = QString::fromUtf8(comune);
    cu.Sostituto(sostituto);
    cu.SostitutoRappresentante(rappresentanteProva());
    cu.Intermediario(invioDiretto());
    cu.Percettore(percettoreProva(cognome, "RSSMRA80A01H501U"));
    cu.Certificazione(certificazioneProva("100"));
    return cu;
  };
  const Salvata scomposta(fornitura("Nicolo\u0300", "Forli\u0300")), composta(fornitura("Nicolò", "Forlì"));
  ASSERT_TRUE(scomposta.esito) << scomposta.esito.motivo().toStdString();
  ASSERT_TRUE(composta.esito) << composta.esito.motivo().toStdString();
  EXPECT_EQ(contenuto(scomposta.percorso()), contenuto(composta.percorso()));
  EXPECT_TRUE(scomposta.record[2].contains("DA002002NICOL\xD2 "));
  EXPECT_TRUE(scomposta.record[2].contains("DA001004FORL\xCC "));
}

TEST(ksCU, RecordA) {
  struct Caso {
    QString anno;
    DatiInvio invio;
    QString atteso;
  };
  const DatiInvio intermediario{DatiInvio::invioIntermediario, "CFNTRM70A01F205G", 1, "15032020"};
  for (const Caso& c : {Caso{"2019", invioDiretto(), "CUR1901" "01234567897     "},
                        Caso{"2020", invioDiretto(), "CUR2001" "01234567897     "},
                        Caso{"2020", intermediario, "CUR2010" "CFNTRM70A01F205G"}}) {
    ksCU cu = fornituraProva();
    cu.Intermediario(c.invio);
    Salvata s(cu, c.anno);
    ASSERT_TRUE(s.esito) << s.esito.motivo().toStdString();
    EXPECT_EQ(posizioni(s.record[0], 1, 38), "A" + spazi(14) + c.atteso) << c.anno.toStdString();
    EXPECT_EQ(posizioni(s.record[0], 39, 1897), spazi(1859));
  }
}

TEST(ksCU, RecordBDelSostitutoDelRappresentanteEDelMittente) {
  ksCU societa = fornituraProva();
  societa.Percettore(percettoreProva("Rossi", "RSSMRA80A01H501U"));
  societa.Certificazione(certificazioneProva("100"));
  Salvata s(societa);
  ASSERT_TRUE(s.esito) << s.esito.motivo().toStdString();
  const QByteArray& b = s.record[1];
  EXPECT_EQ(posizioni(b, 1, 92), "B01234567897     00000001" + spazi(65) + "00");
  EXPECT_EQ(posizioni(b, 93, 136), spazi(44));
  EXPECT_EQ(posizioni(b, 137, 196), QString::fromUtf8("A.S.D. POLISPORTIVA FORLÌ").leftJustified(60));
  EXPECT_EQ(posizioni(b, 197, 296), QStringLiteral("SEGRETERIA@POLISPORTIVA.IT").leftJustified(100));
  EXPECT_EQ(posizioni(b, 297, 309), spazi(12) + "0");
  EXPECT_EQ(posizioni(b, 310, 371), "BNCNNA70A41D704Y01" + QStringLiteral("BIANCHI").leftJustified(24) +
                                        QStringLiteral("ANNA").leftJustified(20));
  EXPECT_EQ(posizioni(b, 372, 437), "00000000000" + spazi(19) + "00000001" "01" + spazi(16) + "0" "00000000" "0");
  EXPECT_EQ(posizioni(b, 438, 1897), spazi(1460));

  // A natural person without a representative (a surname alone is none),
  // sent by an intermediary.
  ksCU persona;
  AnagraficaSostituto a = sostitutoProva();
  a.denominazione.clear();
  a.cognome = QStringLiteral("Neri");
  a.nome = QStringLiteral("Luca");
  persona.Sostituto(a);
  persona.SostitutoRappresentante({QStringLiteral("Bianchi"), QStringLiteral("Anna"), QStringLiteral(" "), 1});
  persona.Intermediario({DatiInvio::invioIntermediario, "CFNTRM70A01F205G", 1, "15032020"});
  Salvata p(persona);
  ASSERT_TRUE(p.esito) << p.esito.motivo().toStdString();
  const QByteArray& b2 = p.record[1];
  EXPECT_EQ(posizioni(b2, 93, 196), QStringLiteral("NERI").leftJustified(24) + QStringLiteral("LUCA").leftJustified(20) +
                                        spazi(60));
  EXPECT_EQ(posizioni(b2, 310, 371), spazi(16) + "00" + spazi(44));
  EXPECT_EQ(posizioni(b2, 402, 437), "00000000" "01" "CFNTRM70A01F205G" "1" "15032020" "1");
}

TEST(ksCU, RecordDDatiAnagraficiEFirma) {
  ksCU cu = fornituraProva();
  AnagraficaPercettore p = percettoreProva("Rossi", "RSSMRA80A01H501U");
  p.domicilioAnnoSuccessivo = {QStringLiteral("BO"), QStringLiteral("Bologna"), QStringLiteral("A944")};
  p.cfRappresentante = QStringLiteral("VRDLGU50A01H501K");
  cu.Percettore(p);
  cu.Certificazione(certificazioneProva("100"));
  Salvata s(cu);
  ASSERT_TRUE(s.esito) << s.esito.motivo().toStdString();
  const QByteArray& d = s.record[2];
  EXPECT_EQ(posizioni(d, 1, 89), "D01234567897     00000001RSSMRA80A01H501U00001" + QString(23, u'0') + spazi(19) + "0");
  const Campi attesi = {
      {"DA001001", "01234567897     "}, {"DA001002", "A.S.D. POLISPORT"}, {"DA001002", QString::fromUtf8("+IVA FORLÌ      ")},
      {"DA001004", QString::fromUtf8("FORLÌ           ")}, {"DA001005", "FC              "},
      {"DA001006", "47121           "}, {"DA001007", "VIA GIUSEPPE GAR"}, {"DA001007", "+IBALDI 12      "},
      {"DA001009", "SEGRETERIA@POLIS"}, {"DA001009", "+PORTIVA.IT     "}, {"DA001010", "931200          "},
      {"DA002001", "RSSMRA80A01H501U"}, {"DA002002", "ROSSI           "}, {"DA002003", "MARIO           "},
      {"DA002004", "M               "}, {"DA002005", "        01011980"}, {"DA002006", "ROMA            "},
      {"DA002007", "RM              "}, {"DA002024", "BOLOGNA         "}, {"DA002025", "BO              "},
      {"DA002026", "A944            "}, {"DA002030", "VRDLGU50A01H501K"}, {"DA003001", "        28022020"},
      {"DA003002", "               1"},
  };
  EXPECT_EQ(campiDelRecord(d), attesi);
  EXPECT_EQ(posizioni(d, 90 + 24 * 24, 1897).trimmed(), "");
}

TEST(ksCU, RecordHCampiSecondoCausaleEImporti) {
  struct Caso {
    const char* nome;
    void (*prepara)(CertificazioneCU&);
    Campi attesi;
  };
  const QString lordo = "          500,00";
  const std::vector<Caso> casi = {
      {"causale G con l'anno", [](CertificazioneCU& c) { c.causale = "G"; c.anno = "2018"; },
       {{"AU001001", "G               "}, {"AU001002", "            2018"}, {"AU001004", lordo}, {"AU001008", lordo}}},
      {"causale H", [](CertificazioneCU& c) { c.causale = "H"; c.anno = "2017"; },
       {{"AU001001", "H               "}, {"AU001002", "            2017"}, {"AU001004", lordo}, {"AU001008", lordo}}},
      {"causale I", [](CertificazioneCU& c) { c.causale = "I"; c.anno = "2016"; },
       {{"AU001001", "I               "}, {"AU001002", "            2016"}, {"AU001004", lordo}, {"AU001008", lordo}}},
      {"g minuscola senza anno", [](CertificazioneCU& c) { c.causale = "g"; c.anno = "2018"; },
       {{"AU001001", "G               "}, {"AU001004", lordo}, {"AU001008", lordo}}},
      {"codice senza altre somme", [](CertificazioneCU& c) { c.codice = 8; },
       {{"AU001001", "N               "}, {"AU001004", lordo}, {"AU001008", lordo}}},
      {"altre somme col codice e imponibile esatto",
       [](CertificazioneCU& c) {
         c.lordo = euro("1.000,0050");
         c.sommeRegimeConvenzionale = euro("200");
         c.altreSomme = euro("300");
         c.codice = 8;
       },
       {{"AU001001", "N               "}, {"AU001004", "         1000,01"}, {"AU001005", "          200,00"},
        {"AU001006", "               8"}, {"AU001007", "          300,00"}, {"AU001008", "          500,01"}}},
      {"imponibile nullo", [](CertificazioneCU& c) { c.sommeRegimeConvenzionale = euro("500"); },
       {{"AU001001", "N               "}, {"AU001004", lordo}, {"AU001005", lordo}}},
      {"ritenute rimborsate solo con X",
       [](CertificazioneCU& c) {
         c.causale = "X";
         c.ritenuteAcconto = euro("100");
         c.addComunaleSospesa = euro("1,5");
         c.speseRimborsate = euro("20");
         c.ritenuteRimborsate = euro("30");
       },
       {{"AU001001", "X               "}, {"AU001004", lordo}, {"AU001008", lordo},
        {"AU001009", "          100,00"}, {"AU001017", "            1,50"}, {"AU001020", "           20,00"},
        {"AU001021", "           30,00"}}},
      {"ritenute rimborsate con Y", [](CertificazioneCU& c) { c.causale = "Y"; c.ritenuteRimborsate = euro("30"); },
       {{"AU001001", "Y               "}, {"AU001004", lordo}, {"AU001008", lordo}, {"AU001021", "           30,00"}}},
      {"ritenute rimborsate no con N", [](CertificazioneCU& c) { c.ritenuteRimborsate = euro("30"); },
       {{"AU001001", "N               "}, {"AU001004", lordo}, {"AU001008", lordo}}},
      {"senza importi", [](CertificazioneCU& c) { c.lordo = euro("-3"); }, {{"AU001001", "N               "}}},
  };
  for (const Caso& c : casi) {
    ksCU cu = fornituraProva();
    cu.Percettore(percettoreProva("Rossi", "RSSMRA80A01H501U"));
    CertificazioneCU cert = certificazioneProva("500");
    c.prepara(cert);
    cu.Certificazione(cert);
    Salvata s(cu);
    ASSERT_TRUE(s.esito) << c.nome << ": " << s.esito.motivo().toStdString();
    const QByteArray& h = s.record[3];
    EXPECT_EQ(posizioni(h, 1, 89), "H01234567897     00000001RSSMRA80A01H501U00001" + spazi(43)) << c.nome;
    EXPECT_EQ(campiDelRecord(h), c.attesi) << c.nome;
  }
}

TEST(ksCU, OltreI32767PercipientiFinoAlProgressivoDiCinqueCifre) {
  const DatiSostituto s{sostitutoProva(), rappresentanteProva()};
  const DatiPercettore p{percettoreProva("Rossi", "RSSMRA80A01H501U"), certificazioneProva("100")};
  const auto d = recordD(s, p, 40000);
  ASSERT_TRUE(d) << d.motivo().toStdString();
  EXPECT_EQ(d->mid(41, 5), "40000");
  EXPECT_EQ(recordH(s, p, 99999)->mid(41, 5), "99999");
  EXPECT_EQ(recordB(s, invioDiretto(), 99999)->mid(401, 8), "00099999");
  EXPECT_EQ(recordZ(99999)->mid(33, 9), "000099999");
  EXPECT_EQ(recordD(s, p, 100000).motivo(),
            "Record D del percipiente n. 100000 (ROSSI MARIO, RSSMRA80A01H501U): il campo \"progressivo del "
            "percipiente\" deve essere un numero da 0 a 99999: 100000.");
}

TEST(ksCU, UnaFornituraCheNonSiComponeNonToccaIlFileVecchio) {
  struct Caso {
    const char* nome;
    void (*guasta)(ksCU&);
    const char* motivo;
  };
  const std::vector<Caso> casi = {
      {"comune di nascita che passa i 75 campi",
       [](ksCU& cu) {
         AnagraficaPercettore p = percettoreProva("Neri", "NRELCU80A01H501S");
         p.comuneNascita = QString(900, u'x');
         cu.Percettore(p);
       },
       "Record D del percipiente n. 3 (NERI MARIO, NRELCU80A01H501S): i campi sono 79, ma nel record ne stanno al "
       "massimo 75."},
      {"e-mail oltre i 100 caratteri",
       [](ksCU& cu) {
         AnagraficaSostituto a = sostitutoProva();
         a.email = QString(96, u'x') + "@a.it";
         cu.Sostituto(a);
       },
       "Record B: il campo \"e-mail del sostituto\" supera i 100 caratteri: \"" "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX@A.IT\"."},
      {"codice fiscale oltre i 16 caratteri", [](ksCU& cu) { cu.Percettore(percettoreProva("Neri", "NRELCU80A01H501SX")); },
       "Record D del percipiente n. 3 (NERI MARIO, NRELCU80A01H501SX): il campo \"codice fiscale del percipiente\" "
       "non è un codice fiscale valido (16 caratteri di una persona o 11 cifre, con il carattere di controllo giusto): "
       "\"NRELCU80A01H501SX\"."},
      {"carattere di controllo del percipiente sbagliato",
       [](ksCU& cu) { cu.Percettore(percettoreProva("Neri", "nrelcu80a01h501u")); },
       "Record D del percipiente n. 3 (NERI MARIO, NRELCU80A01H501U): il campo \"codice fiscale del percipiente\" "
       "non è un codice fiscale valido (16 caratteri di una persona o 11 cifre, con il carattere di controllo giusto): "
       "\"nrelcu80a01h501u\"."},
      {"codice fiscale del percipiente di forma sbagliata",
       [](ksCU& cu) { cu.Percettore(percettoreProva("Neri", "NRELCU8XA01H501S")); },
       "Record D del percipiente n. 3 (NERI MARIO, NRELCU8XA01H501S): il campo \"codice fiscale del percipiente\" "
       "non è un codice fiscale valido (16 caratteri di una persona o 11 cifre, con il carattere di controllo giusto): "
       "\"NRELCU8XA01H501S\"."},
      {"codice fiscale del rappresentante del percipiente",
       [](ksCU& cu) {
         AnagraficaPercettore p = percettoreProva("Neri", "NRELCU80A01H501S");
         p.cfRappresentante = "VRDLGU50A01H501Z";
         cu.Percettore(p);
       },
       "Record D del percipiente n. 3 (NERI MARIO, NRELCU80A01H501S): il campo \"codice fiscale del rappresentante "
       "del percipiente\" non è un codice fiscale valido (16 caratteri di una persona o 11 cifre, con il carattere di "
       "controllo giusto): \"VRDLGU50A01H501Z\"."},
      {"codice fiscale numerico del sostituto",
       [](ksCU& cu) {
         AnagraficaSostituto a = sostitutoProva();
         a.codiceFiscale = "01234567890";
         cu.Sostituto(a);
       },
       "Record B: il campo \"codice fiscale del sostituto\" non è un codice fiscale valido (16 caratteri di una "
       "persona o 11 cifre, con il carattere di controllo giusto): \"01234567890\"."},
      {"codice fiscale del rappresentante del sostituto",
       [](ksCU& cu) { cu.SostitutoRappresentante({"Bianchi", "Anna", "BNCNNA70A41D704", 1}); },
       "Record B: il campo \"codice fiscale del rappresentante\" non è un codice fiscale valido (16 caratteri di una "
       "persona o 11 cifre, con il carattere di controllo giusto): \"BNCNNA70A41D704\"."},
      {"codice fiscale dell'intermediario",
       [](ksCU& cu) { cu.Intermediario({DatiInvio::invioIntermediario, "1234567890A", 1, "15032020"}); },
       "Record A: il campo \"codice fiscale del fornitore\" non è un codice fiscale valido (16 caratteri di una "
       "persona o 11 cifre, con il carattere di controllo giusto): \"1234567890A\"."},
  };
  for (const Caso& c : casi) {
    ksCU cu = fornituraProva();
    for (const char* cf : {"RSSMRA80A01H501U", "VRDMRA80A01H501Q"}) {
      cu.Percettore(percettoreProva(cf[0] == 'R' ? "Rossi" : "Verdi", cf));
      cu.Certificazione(certificazioneProva("100"));
    }
    QTemporaryDir cartella;
    ASSERT_TRUE(cu.Salva("2020", cartella.path(), "cu.tel")) << c.nome;
    const QByteArray vecchio = contenuto(cartella.filePath("cu.tel"));
    c.guasta(cu);
    const EsitoSemplice esito = cu.Salva("2020", cartella.path(), "cu.tel");
    ASSERT_FALSE(esito) << c.nome;
    EXPECT_EQ(esito.motivo(), QString::fromUtf8(c.motivo)) << c.nome;
    EXPECT_EQ(contenuto(cartella.filePath("cu.tel")), vecchio) << c.nome;
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), QStringList{"cu.tel"}) << c.nome;
  }
  // A folder that is not there.
  QTemporaryDir cartella;
  const QString manca = cartella.filePath("manca");
  const EsitoSemplice esito = fornituraProva().Salva("2020", manca, "cu.tel");
  ASSERT_FALSE(esito);
  EXPECT_TRUE(esito.motivo().startsWith(QString::fromUtf8("Non è stato possibile creare il file \r\n") +
                                        QDir(manca).filePath("cu.tel") + ": il percorso non esiste."));
}

// A name longer than its positional field is cut there, as the agency's
// own programs do, and written whole in the fields of record D.
TEST(ksCU, UnNomeLungoETagliatoAlCampo) {
  const QString nome = QStringLiteral("Associazione Sportiva Dilettantistica Polisportiva Giovanile San Giuseppe");
  ksCU cu = fornituraProva();
  AnagraficaSostituto a = sostitutoProva();
  a.denominazione = nome;
  cu.Sostituto(a);
  cu.SostitutoRappresentante(
      {"Della Rovere Montefeltro Bentivoglio", "Anna Maria Giuseppina Lucia", "BNCNNA70A41D704Y", 1});
  cu.Percettore(percettoreProva("Rossi", "RSSMRA80A01H501U"));
  cu.Certificazione(certificazioneProva("100"));
  Salvata s(cu);
  ASSERT_TRUE(s.esito) << s.esito.motivo().toStdString();
  const QByteArray& b = s.record[1];
  EXPECT_EQ(posizioni(b, 137, 196), nome.toUpper().left(60));
  EXPECT_EQ(posizioni(b, 328, 371), QStringLiteral("DELLA ROVERE MONTEFELTRO") + QStringLiteral("ANNA MARIA GIUSEPPIN"));
  QString scritto;
  for (const auto& [codice, valore] : campiDelRecord(s.record[2]))
    if (codice == "DA001002") scritto += valore.startsWith(u'+') ? valore.mid(1) : valore;
  EXPECT_EQ(scritto.trimmed(), nome.toUpper());
}

TEST(ksCU, UsiSbagliatiDellaClasse) {
  ksCU cu;
  EXPECT_THROW(cu.Certificazione(certificazioneProva("1")), std::logic_error);
  EXPECT_THROW(cu.Intermediario({5, "X", 0, {}}), std::invalid_argument);
  QTemporaryDir cartella;
  EXPECT_THROW((void)cu.Salva("2020", cartella.path(), "cu.tel"), std::logic_error);
  cu.Intermediario(invioDiretto());
  EXPECT_THROW((void)cu.Salva("20", cartella.path(), "cu.tel"), std::invalid_argument);
  cu.Sostituto(sostitutoProva());
  EXPECT_EQ(cu.datiSostituto().anagrafica.codiceAteco, "931200");
}

// Files of the user beside the telematic file, however much their names
// look like a writer's temporaries, stay when it is written.
TEST(ksCU, LaScritturaLasciaIFileDellUtenteAccanto) {
  ksCU cu = fornituraProva();
  cu.Percettore(percettoreProva("Rossi", "RSSMRA80A01H501U"));
  cu.Certificazione(certificazioneProva("100"));
  QTemporaryDir cartella;
  const QStringList dellUtente{"cu.tel.backup", "cu.tel.Copia1", "cu.tel.aB3xY9", "cu.tel.2024.nuovo"};
  for (const QString& nome : dellUtente) {
    QFile file(cartella.filePath(nome));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
  }
  ASSERT_TRUE(cu.Salva(QStringLiteral("2020"), cartella.path(), QStringLiteral("cu.tel")));
  QStringList attesi = dellUtente + QStringList{"cu.tel"};
  attesi.sort();
  EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), attesi);
}
