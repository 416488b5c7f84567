/*
 * Drives ksF24 the way a program would and checks both the telematic file it writes and the values
 * it refuses. A typical test gives the supply type and the supplier, opens a form with its date
 * and account, sets the contributor, adds section rows, then saves. The saved file is read back as
 * fixed-width records, and slices of them are compared by position with text spelled out field by
 * field. The order of calls matters: a row or a co-obligor given before a form exists throws,
 * while a bad value comes back as a result carrying a message. Tests that need several independent
 * supplies build their own ksF24 beside the one in the fixture.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <stdexcept>

#include "cp1252.h"
#include "f24.h"
#include "f24_prova.h"
#include "file_testo.h"

using namespace brivanto;
using brivanto::test::euro;
using brivanto::test::spazi;

namespace {

// The records of a written file, each without its line end, after checking
// that every line holds 1,897 characters, "A" and CR LF.
QStringList records(const QString& percorso) {
  // A file that cannot be opened gives an empty list, and so does an empty file, so callers check
  // the number of records before they index into them.
  QFile file(percorso);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray byte = file.readAll();
  // The bytes are decoded before they are split, so an accented letter counts as one character in
  // the positions. The text ends with CR LF, so the split leaves one empty last element; removing
  // it also proves that the final line end is there.
  QStringList righe = daCp1252(byte).split(QStringLiteral("\r\n"));
  EXPECT_EQ(righe.takeLast(), "");
  for (const QString& r : righe) {
    // 1,898 is the 1,897 characters of the record plus the closing "A". The first letter of a
    // failing line is printed to tell which kind of record it was.
    EXPECT_EQ(r.size(), 1898) << r.left(1).toStdString();
    EXPECT_TRUE(r.endsWith(u'A'));
  }
  // This counts bytes where the loop counted characters: 1,898 plus two for CR LF is 1,900 a
  // record, so a four-record file has 7,600 bytes. A letter written in more than one byte would
  // break the equality.
  EXPECT_EQ(byte.size(), righe.size() * 1900);
  return righe;
}

// Positions da to a, counted from 1 as the record layout does.
QString pos(const QString& record, int da, int a) { return record.mid(da - 1, a - da + 1); }


// GoogleTest builds a new fixture for each test, so each one starts with an empty folder and a
// ksF24 that has neither supply type, supplier nor forms.
class F24 : public ::testing::Test {
 protected:
  // Writes the file and gives back its records A, M, V, ..., Z.
  QStringList salva() {
    const Esito<QString> scritto = f.Salva(cartella.path(), "F24_prova.tel");
    // EXPECT is used because ASSERT returns nothing and cannot stand in a function that returns a
    // value. On failure the empty list makes the size check in the calling test stop it before any
    // record is indexed.
    EXPECT_TRUE(scritto) << scritto.motivo().toStdString();
    if (!scritto) return {};
    EXPECT_EQ(*scritto, cartella.filePath("F24_prova.tel"));
    return records(*scritto);
  }

  // The folder and what was written in it are removed when the fixture is destroyed, so no file is
  // carried from one test to the next.
  QTemporaryDir cartella;
  ksF24 f;
};

}  // namespace

TEST_F(F24, UnaDelegaDelMeseScriveIQuattroRecord) {
  // An ASSERT that fails inside a helper only leaves the helper; this macro ends the test as well.
  // After the call there is one form, dated 16 March 2024, with the club as its contributor.
  ASSERT_NO_FATAL_FAILURE(test::fornituraClub(f));
  ASSERT_TRUE(f.SezioneErario("1040", "0001", 2024, euro("1234,56"), Money(), "", ""));
  ASSERT_TRUE(f.SezioneRegioni(9, "3802", "0001", 2024, euro("80,4"), Money()));
  const QStringList r = salva();
  // One form gives one M and one V, between the opening A and the closing Z.
  ASSERT_EQ(r.size(), 4);
  const QString &a = r[0], &m = r[1], &v = r[2], &z = r[3];

  // The last two characters, 21 and 22, are the kind of supplier: "14" for the club here, "04"
  // when the supplier is a person.
  EXPECT_EQ(pos(a, 1, 22), "A" + spazi(14) + "F24A014");
  EXPECT_EQ(pos(a, 23, 38), test::cfClub + spazi(5));
  // These positions belong to a supplier who is a person. For a club the text stays blank, but the
  // five digits of the postcode are filled with zeros; the slice from 358 shows the same rule.
  EXPECT_EQ(pos(a, 39, 215), spazi(172) + "00000");
  EXPECT_EQ(pos(a, 216, 275), "POLISPORTIVA ESEMPIO" + spazi(40));
  EXPECT_EQ(pos(a, 276, 357), "MILANO" + spazi(34) + "MI" + "VIA ROMA 1" + spazi(25) + "20100");
  EXPECT_EQ(pos(a, 358, 439), spazi(77) + "00000");
  // Positions 525 to 527 follow the number of forms: "001" here, "002" when a seventh tax row
  // opens a second form.
  EXPECT_EQ(pos(a, 440, 628), "Y" + spazi(81) + "001001" + spazi(100) + "1");
  EXPECT_EQ(pos(a, 629, 1897), spazi(1269));

  EXPECT_EQ(pos(m, 1, 25), "M" + test::cfClub + spazi(5) + "00000001");
  EXPECT_EQ(pos(m, 26, 92), spazi(64) + " E0");
  EXPECT_EQ(pos(m, 288, 369), "MILANO" + spazi(34) + "MI" + "20100" + "VIA ROMA 1" + spazi(25));
  EXPECT_EQ(pos(m, 370, 517), spazi(148));
  EXPECT_EQ(pos(m, 518, 590), "POLISPORTIVA ESEMPIO" + spazi(35) + spazi(18));
  EXPECT_EQ(pos(m, 591, 1740), spazi(1150));
  // The slice is 27 characters of IBAN, two for the kind of account holder and 16 for the holder's
  // tax code. An 11-digit code is followed by five blanks.
  EXPECT_EQ(pos(m, 1741, 1785), test::ibanClub + "14" + test::cfClub + spazi(5));
  // The net is 1.234,56 + 80,40 = 1.314,96. M writes it as readable text, left-aligned with
  // separators, and the date with dashes; V writes the same two values as 131496 cents padded to
  // 15 digits and as 16032024.
  EXPECT_EQ(pos(m, 1786, 1897), spazi(83) + "EURO" + "1.314,96      " + " " + "16-03-2024");

  EXPECT_EQ(pos(v, 1, 104), "V" + test::cfClub + spazi(5) + "00000001" + spazi(64) + "A" + spazi(3) + "00000000000");
  // A tax row takes 58 characters, so the six rows run from 105 to 452 and the section totals
  // start at 453. Changing the width of one field would shift all that follows.
  EXPECT_EQ(pos(v, 105, 162), "1040" + spazi(16) + "00012024" + "000000000123456" + "000000000000000");
  // An unused row is not simply blank: its text fields hold spaces, while the year and the two
  // amounts hold zeros.
  EXPECT_EQ(pos(v, 163, 220), spazi(4) + spazi(16) + spazi(4) + "0000" + QString(30, u'0'));
  // Each section closes with 46 characters: total debit, total credit, a sign and the balance,
  // here 1.234,56 less nothing, with "P".
  EXPECT_EQ(pos(v, 453, 498), "000000000123456" + QString(15, u'0') + "P" + "000000000123456");
  EXPECT_EQ(pos(v, 499, 565), "0000" + spazi(21) + "000000000000" + QString(30, u'0'));
  // A regional row takes 44 characters, so four rows fill 813 to 988 and the totals follow at 989.
  EXPECT_EQ(pos(v, 813, 856), "09" "3802" "0001" "2024" "000000000008040" "000000000000000");
  EXPECT_EQ(pos(v, 989, 1034), "000000000008040" + QString(15, u'0') + "P" + "000000000008040");
  EXPECT_EQ(pos(v, 1035, 1052), spazi(18));
  // A section without rows has zero totals and a blank in place of the sign, so it can be told
  // from one that has rows.
  EXPECT_EQ(pos(v, 1325, 1370), QString(30, u'0') + " " + QString(15, u'0'));
  EXPECT_EQ(pos(v, 1743, 1897), spazi(50) + "000000000131496" + "16032024" + spazi(82));

  // The two nine-digit numbers count the M and the V records; they are equal because each form
  // writes one of both.
  EXPECT_EQ(z, "Z" + spazi(14) + "000000001" + "000000001" + spazi(1864) + "A");
}

// The form's net is its real balance, written the same in M and V: a
// section in credit lowers it instead of being left out of one of them.
TEST_F(F24, UnaSezioneACreditoHaSegnoNSaldoZeroEAbbassaIlSaldoDellaDelega) {
  ASSERT_NO_FATAL_FAILURE(test::fornituraClub(f));
  ASSERT_TRUE(f.SezioneErario("1040", "0001", 2024, euro("500"), Money(), "", ""));
  ASSERT_TRUE(f.SezioneINPS(1300, "DM10", "1234567890", "012024", "012024", Money(), euro("200")));
  const QStringList r = salva();
  ASSERT_EQ(r.size(), 4);
  EXPECT_EQ(pos(r[2], 499, 565), "1300DM10" "1234567890" + spazi(7) + "012024012024" + QString(15, u'0') +
                                     "000000000020000");
  // Debit 0 and credit 200,00 would balance at -200,00. The section instead writes the sign "N"
  // with a zero balance, and the credit stays visible only in its own total.
  EXPECT_EQ(pos(r[2], 767, 812), QString(15, u'0') + "000000000020000" + "N" + QString(15, u'0'));
  // The form's net is 500,00 - 200,00 = 300,00, so the credit that the section balance hides is
  // still subtracted here.
  EXPECT_EQ(pos(r[2], 1793, 1807), "000000000030000");
  EXPECT_EQ(pos(r[1], 1873, 1887), "300,00" + spazi(9));
}

TEST_F(F24, SenzaFirmatarioNeCoobbligatoLePosizioniHannoIlRiempimento) {
  ASSERT_NO_FATAL_FAILURE(test::fornituraClub(f));
  ASSERT_TRUE(f.SezioneErario("1040", "0001", 2024, euro("1"), Money(), "", ""));
  // The members that follow fill the form opened last. The first form therefore keeps its empty
  // signatory and co-obligor, and one file shows both layouts.
  ASSERT_TRUE(f.AggiungiDelega(QDate(2024, 3, 16), ""));
  ASSERT_TRUE(f.ContribuenteNPF(test::cfClub, "Polisportiva Esempio", "Milano", "MI", "20100", "Via Roma 1"));
  ASSERT_TRUE(f.Firmatario("RSSMRA70A01F205V", 1, "Rossi", "Mario", "M", QDate(1970, 1, 1), "Milano", "MI",
                           "Monza", "MB", "20900", "Via Italia 2"));
  ASSERT_TRUE(f.Coobbligato("BNCLRA80A41F205G", 62));
  ASSERT_TRUE(f.SezioneErario("1040", "0001", 2024, euro("1"), Money(), "", ""));
  const QStringList r = salva();
  // The order is A, M, V, M, V, Z: index 1 is the M of the first form and index 3 the M of the
  // second.
  ASSERT_EQ(r.size(), 6);
  // With no signatory the text is blank, but the codes, the birth date and the postcode are zeros,
  // the latter eight and five digits long.
  EXPECT_EQ(pos(r[1], 93, 287),
            "0" + spazi(16) + "0" + spazi(45) + "00000000" + spazi(84) + "00000" + spazi(35));
  EXPECT_EQ(pos(r[1], 573, 590), spazi(18));
  EXPECT_EQ(pos(r[3], 93, 287), "1RSSMRA70A01F205V1ROSSI" + spazi(19) + "MARIO" + spazi(15) + "M01011970MILANO" +
                                    spazi(34) + "MIMONZA" + spazi(35) + "MB20900VIA ITALIA 2" + spazi(23));
  EXPECT_EQ(pos(r[3], 573, 590), "62BNCLRA80A41F205G");
  // A form without an account leaves the 27 characters of the IBAN blank, yet the kind of account
  // holder after it is still written.
  EXPECT_EQ(pos(r[3], 1741, 1769), spazi(27) + "14");
}

TEST_F(F24, UnContribuentePersonaFisicaInMaiuscoleConGliAccenti) {
  f.Fornitura(0);
  ASSERT_TRUE(f.FornitorePF("VRDNCL80A01H501Z", "Verdi", QString::fromUtf8("Nicolò"), "M", QDate(1980, 1, 1),
                            "Roma", "RM", "Roma", "RM", "Via Appia 5", "00178"));
  ASSERT_TRUE(f.AggiungiDelega(QDate(2024, 3, 16), ""));
  // The input is deliberately untidy: lower-case letters and leading blanks. The record must come
  // out trimmed and in capitals, accents included, so that "nicolò" becomes "NICOLÒ".
  ASSERT_TRUE(f.ContribuentePF("vrdncl80a01h501z", "  Verdi", QString::fromUtf8("nicolò"), "m", QDate(1980, 1, 1),
                               QString::fromUtf8("Forlì"), "fc", "Roma", "RM", "00178", "Via Appia 5"));
  ASSERT_TRUE(f.SezioneErario("1040", "0001", 2024, euro("1"), Money(), "", ""));
  const QStringList r = salva();
  ASSERT_EQ(r.size(), 4);
  // In A the birth comune has 40 characters and the address comes before the postcode. On the form
  // checked below the birth comune has 25, so the two layouts of a person cannot share widths.
  EXPECT_EQ(pos(r[0], 21, 215), "04VRDNCL80A01H501ZVERDI" + spazi(19) + QString::fromUtf8("NICOLÒ") + spazi(14) +
                                    "M01011980ROMA" + spazi(36) + "RMROMA" + spazi(36) + "RMVIA APPIA 5" +
                                    spazi(24) + "00178");
  EXPECT_EQ(pos(r[0], 216, 439), spazi(137) + "00000" + spazi(77) + "00000");
  EXPECT_EQ(pos(r[1], 2, 17), "VRDNCL80A01H501Z");
  EXPECT_EQ(pos(r[1], 438, 572), "VERDI" + spazi(19) + QString::fromUtf8("NICOLÒ") + spazi(14) + "01011980M" +
                                     QString::fromUtf8("FORLÌ") + spazi(20) + "FC" + spazi(55));
  EXPECT_EQ(pos(r[1], 1768, 1785), "04VRDNCL80A01H501Z");

  const EsitoSemplice lungo = f.ContribuentePF("VRDNCL80A01H501Z", "Verdi", "Nicola", "M", QDate(1980, 1, 1), "Roma",
                                                "ROMA", "Roma", "RM", "00178", "Via Appia");
  EXPECT_EQ(lungo.motivo(), QString::fromUtf8("Modello F24, campo \"Provincia di nascita del contribuente\": al "
                                              "massimo 2 caratteri (\"ROMA\" ne ha 4)."));
  // The refused call passed "Nicola", but the form still holds the name given before it. It is
  // also still in lower case: capitals are applied when the record is written, not when the value
  // is stored.
  EXPECT_EQ(f.deleghe()[0].contribuente.nome, QString::fromUtf8("nicolò"));
}

// A name and a place whose accent arrives as a combining mark are written
// byte for byte as typed whole, not refused.
TEST_F(F24, UnAccentoCombinatoSiScriveComeLaLetteraAccentata) {
  // Writes one complete file under the given name and returns its raw bytes. Each call has its own
  // ksF24, so only the spelling of the name and the comune differs between two results.
  const auto scritto = [this](const char* file, const char* nome, const char* comune) {
    ksF24 f24;
    f24.Fornitura(0);
    EXPECT_TRUE(f24.FornitorePF("VRDNCL80A01H501Z", "Verdi", QString::fromUtf8(nome), "M", QDate(1980, 1, 1), "Roma",
                                "RM", "Roma", "RM", "Via Appia 5", "00178"));
    EXPECT_TRUE(f24.AggiungiDelega(QDate(2024, 3, 16), ""));
    const EsitoSemplice contribuente =
        f24.ContribuentePF("VRDNCL80A01H501Z", "Verdi", QString::fromUtf8(nome), "M", QDate(1980, 1, 1),
                           QString::fromUtf8(comune), "FC", "Roma", "RM", "00178", "Via Appia 5");
    EXPECT_TRUE(contribuente) << contribuente.motivo().toStdString();
    EXPECT_TRUE(f24.SezioneErario("1040", "0001", 2024, euro("1"), Money(), "", ""));
    const Esito<QString> salvato = f24.Salva(cartella.path(), QString::fromLatin1(file));
    EXPECT_TRUE(salvato) << salvato.motivo().toStdString();
    // After a failed save the file name is empty, the open fails and an empty array is returned.
    QFile letto(salvato ? *salvato : QString());
    return letto.open(QIODevice::ReadOnly) ? letto.readAll() : QByteArray();
  };
  const QByteArray composto = scritto("composto.tel", "Nicolò", "Forlì");
  // D2 is the single Windows-1252 byte for the capital accented letter. This check also keeps the
  // next one meaningful: two failed saves would both give empty arrays and compare equal.
  EXPECT_TRUE(composto.contains("VERDI" + QByteArray(19, ' ') + "NICOL\xD2 "));
  EXPECT_EQ(scritto("scomposto.tel", "Nicolo\u0300", "Forli\u0300"), composto);
}

// Names, places and addresses longer than their fields are cut where they
// are written, each record to its own width; codes, dates and amounts that
// do not fit are still refused with their field.
TEST_F(F24, NomiLuoghiEIndirizziLunghiSonoTagliatiAlCampo) {
  // The three texts exceed every field they are written to: 73 characters against 60 in A and 55
  // in M for the name, 43 against 35 for the address, 47 against 40 or 25 for the comune.
  const QString club = QStringLiteral("Associazione Sportiva Dilettantistica Polisportiva Giovanile San Giuseppe");
  const QString indirizzo = QStringLiteral("Via dei Santi Giovanni e Paolo Apostoli 120");  // 43
  const QString comune = QStringLiteral("San Giovanni in Persiceto di Bologna e dintorni");  // 47
  ASSERT_EQ(club.size(), 73);
  f.Fornitura(0);
  ASSERT_TRUE(f.FornitoreNPF(test::cfClub, club, comune, "BO", indirizzo, "40017", "", "", "", ""));
  ASSERT_TRUE(f.AggiungiDelega(QDate(2024, 3, 16), test::ibanClub));
  // The two leading blanks show that trimming comes before cutting. Cut first, the field would
  // keep only 53 letters of the name instead of the 55 expected below.
  ASSERT_TRUE(f.ContribuenteNPF(test::cfClub, "  " + club, comune, "BO", "40017", indirizzo));
  ASSERT_TRUE(f.Firmatario("RSSMRA70A01F205V", 1, "Rossi Bianchi Ferraris Verdi", "Maria Antonietta Giuseppina",
                           "F", QDate(1970, 1, 1), comune, "BO", comune, "BO", "40017", indirizzo));
  ASSERT_TRUE(f.SezioneErario("1040", "0001", 2024, euro("1"), Money(), "", ""));
  const QStringList r = salva();
  ASSERT_EQ(r.size(), 4);
  const QString CLUB = club.toUpper(), COMUNE = comune.toUpper(), INDIRIZZO = indirizzo.toUpper();
  EXPECT_EQ(pos(r[0], 216, 275), CLUB.left(60));
  EXPECT_EQ(pos(r[0], 276, 357), COMUNE.left(40) + "BO" + INDIRIZZO.left(35) + "40017");
  // The surname is cut to 24 characters and the first name to 20, even in the middle of a word.
  // The sex and birth date that follow must keep their place.
  EXPECT_EQ(pos(r[1], 111, 203), "ROSSI BIANCHI FERRARIS V" + QStringLiteral("MARIA ANTONIETTA GIU") + "F01011970" +
                                     COMUNE.left(40));
  EXPECT_EQ(pos(r[1], 288, 369), COMUNE.left(40) + "BO40017" + INDIRIZZO.left(35));
  EXPECT_EQ(pos(r[1], 518, 572), CLUB.left(55));
  // The contributor keeps the whole name; the printed form cuts it to its own box.
  EXPECT_EQ(f.deleghe()[0].contribuente.denominazione, "  " + club);

  // A person's birth comune: 40 characters for the supplier, 25 on the form.
  ksF24 p;
  p.Fornitura(0);
  ASSERT_TRUE(p.FornitorePF("VRDNCL80A01H501Z", "Verdi", "Nicola", "M", QDate(1980, 1, 1), comune, "BO", comune, "BO",
                            indirizzo, "40017"));
  ASSERT_TRUE(p.AggiungiDelega(QDate(2024, 3, 16), ""));
  ASSERT_TRUE(p.ContribuentePF("VRDNCL80A01H501Z", "Verdi", "Nicola", "M", QDate(1980, 1, 1), comune, "BO", comune,
                               "BO", "40017", indirizzo));
  ASSERT_TRUE(p.SezioneErario("1040", "0001", 2024, euro("1"), Money(), "", ""));
  const Esito<QString> scritto = p.Salva(cartella.path(), "persona.tel");
  ASSERT_TRUE(scritto) << scritto.motivo().toStdString();
  const QStringList rp = records(*scritto);
  EXPECT_EQ(pos(rp[0], 92, 131), COMUNE.left(40));
  EXPECT_EQ(pos(rp[0], 176, 210), INDIRIZZO.left(35));
  // The birth comune is cut to 25 characters and the province follows directly at 516, so a longer
  // cut would overwrite it.
  EXPECT_EQ(pos(rp[1], 491, 517), COMUNE.left(25) + "BO");

  // Each entry spoils one argument and gives the whole message expected. In the last one the
  // character that cannot be written is the 75th, beyond the 55 that the record keeps: the name is
  // checked whole, before it is cut.
  const struct {
    std::function<EsitoSemplice(ksF24&)> chiama;
    const char* motivo;
  } rifiuti[] = {
      {[&](ksF24& x) { return x.ContribuenteNPF(test::cfClub, club, comune, "BOL", "40017", indirizzo); },
       "Modello F24, campo \"Provincia di domicilio del contribuente\": al massimo 2 caratteri (\"BOL\" ne ha 3)."},
      {[&](ksF24& x) { return x.ContribuenteNPF(test::cfClub, club, comune, "BO", "400170", indirizzo); },
       "Modello F24, campo \"CAP di domicilio del contribuente\": \"400170\" non è un numero di al massimo 5 cifre."},
      {[&](ksF24& x) { return x.ContribuenteNPF("012345678901234567", club, comune, "BO", "40017", indirizzo); },
       "Modello F24, campo \"Codice fiscale del contribuente\": \"012345678901234567\" non è un codice fiscale valido "
       "(16 caratteri di una persona o 11 cifre, con il carattere di controllo giusto)."},
      {[&](ksF24& x) { return x.ContribuenteNPF(test::cfClub, club + QString::fromUtf8(" Ω"), comune, "BO", "40017", indirizzo); },
       "Modello F24, campo \"Denominazione del contribuente\": \"ASSOCIAZIONE SPORTIVA DILETTANTISTICA POLISPORTIVA "
       "GIOVANILE SAN GIUSEPPE Ω\" contiene caratteri che il file telematico non può contenere."},
  };
  for (const auto& caso : rifiuti) EXPECT_EQ(caso.chiama(f).motivo(), QString::fromUtf8(caso.motivo));
}

TEST_F(F24, SetteRigheErarioApronoUnaSecondaDelegaCheCopiaLaPrima) {
  ASSERT_NO_FATAL_FAILURE(test::fornituraClub(f));
  ASSERT_TRUE(f.Firmatario("RSSMRA70A01F205V", 1, "Rossi", "Mario", "M", QDate(1970, 1, 1), "Milano", "MI",
                           "Monza", "MB", "20900", "Via Italia 2"));
  ASSERT_TRUE(f.Coobbligato("BNCLRA80A41F205G", 62));
  // The rows get codes 1001 to 1007 and amounts of 1 to 7 euro, so each can be recognised. The
  // first six add up to 21,00 and the seventh, alone on the second form, to 7,00.
  for (int i = 1; i <= 7; ++i)
    ASSERT_TRUE(f.SezioneErario(QStringLiteral("10%1").arg(i, 2, 10, QLatin1Char('0')), "0001", 2024,
                                Money::daEuro(i), Money(), "", ""));
  ASSERT_EQ(f.deleghe().size(), 2);
  EXPECT_EQ(f.deleghe()[0].erario.size(), 6);
  ASSERT_EQ(f.deleghe()[1].erario.size(), 1);
  EXPECT_EQ(f.deleghe()[1].erario[0].tributo, "1007");

  const QStringList r = salva();
  ASSERT_EQ(r.size(), 6);
  EXPECT_EQ(pos(r[0], 525, 527), "002");
  // Z counts two M and two V records, in positions 16 to 24 and 25 to 33.
  EXPECT_EQ(pos(r[5], 16, 33), "000000002000000002");
  EXPECT_EQ(pos(r[3], 18, 25), "00000002");
  EXPECT_EQ(pos(r[4], 18, 25), "00000002");
  // Form 2 carries the contributor, signatory, co-obligor, account and date
  // of form 1, and only its own row and net.
  EXPECT_EQ(pos(r[3], 1, 1872), "M" + pos(r[1], 2, 17) + "00000002" + pos(r[1], 26, 1872));
  EXPECT_EQ(pos(r[3], 1873, 1897), "7,00" + spazi(11) + "16-03-2024");
  EXPECT_EQ(pos(r[1], 1873, 1887), "21,00" + spazi(10));
  EXPECT_EQ(pos(r[4], 105, 108), "1007");
}

TEST_F(F24, OgniSezioneHaIlSuoNumeroDiRighe) {
  // One section: how many rows a form can hold, how to add one valid row, and how to count the
  // section's rows in a given form.
  struct Caso {
    int limite;
    std::function<EsitoSemplice(ksF24&)> riga;
    std::function<qsizetype(const f24::Delega&)> righe;
  };
  const Caso casi[] = {
      {6, [](ksF24& x) { return x.SezioneErario("1040", "0001", 2024, euro("1"), Money(), "", ""); },
       [](const f24::Delega& d) { return d.erario.size(); }},
      {4, [](ksF24& x) { return x.SezioneINPS(1300, "DM10", "123", "012024", "012024", euro("1"), Money()); },
       [](const f24::Delega& d) { return d.inps.size(); }},
      {4, [](ksF24& x) { return x.SezioneRegioni(9, "3802", "0001", 2024, euro("1"), Money()); },
       [](const f24::Delega& d) { return d.regioni.size(); }},
      {4,
       [](ksF24& x) {
         return x.SezioneComuni("F205", "3848", "0001", 2024, euro("1"), Money(), false, false, false, false, 0,
                                Money(), "");
       },
       [](const f24::Delega& d) { return d.comuni.size(); }},
      {3, [](ksF24& x) { return x.SezioneINAIL(12345, 1234567, 12, "123456", "P", euro("1"), Money()); },
       [](const f24::Delega& d) { return d.inail.size(); }},
      {2, [](ksF24& x) { return x.SezioneAltriEnti(1, "ABCDE", "AB", "123", "012024", "022024", euro("1"), Money()); },
       [](const f24::Delega& d) { return d.altriEnti.size(); }},
  };
  // Each section gets a new ksF24, because a second form opened by one section would offer room to
  // the next and hide its limit. For the tax section, six rows leave one form; the seventh opens
  // another, leaving six rows and one.
  for (const Caso& caso : casi) {
    ksF24 x;
    ASSERT_NO_FATAL_FAILURE(test::fornituraClub(x));
    for (int i = 0; i < caso.limite; ++i) ASSERT_TRUE(caso.riga(x));
    EXPECT_EQ(x.deleghe().size(), 1) << caso.limite;
    ASSERT_TRUE(caso.riga(x));
    ASSERT_EQ(x.deleghe().size(), 2) << caso.limite;
    EXPECT_EQ(caso.righe(x.deleghe()[0]), caso.limite);
    EXPECT_EQ(caso.righe(x.deleghe()[1]), 1);
  }
}

// A full section sends its rows on to the first later form with room; the
// deed code, operation id and other-bodies code stay with the form that
// receives their row.
TEST_F(F24, LeRigheSiSpostanoSullaPrimaDelegaConPostoEPortanoIDatiDellaSezione) {
  ASSERT_NO_FATAL_FAILURE(test::fornituraClub(f));
  // Only the seventh row carries a deed code, and it is the one that lands on the second form. The
  // first form's code must therefore stay empty.
  for (int i = 0; i < 7; ++i)
    ASSERT_TRUE(f.SezioneErario("1040", "0001", 2024, euro("1"), Money(), i == 6 ? "12345678" : "", "TK1"));
  // The fifth regional row finds the second form already opened by the tax rows and uses it, so
  // the count stays at two.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(f.SezioneRegioni(9, "3802", "0001", 2024, euro("1"), Money()));
  // A form holds two of these rows. Codes 10 and 11 fall on the first form, which keeps 10, the
  // code of its first row; 12 goes with the third row to the second form.
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(f.SezioneAltriEnti(10 + i, "ABCDE", "AB", "123", "012024", "022024", euro("1"), Money()));
  ASSERT_EQ(f.deleghe().size(), 2);
  const f24::Delega &uno = f.deleghe()[0], &due = f.deleghe()[1];
  EXPECT_EQ(uno.regioni.size(), 4);
  EXPECT_EQ(due.regioni.size(), 1);
  EXPECT_EQ(uno.codiceAtto, "");
  EXPECT_EQ(due.codiceAtto, "12345678");
  EXPECT_EQ(due.codiceUfficio, "TK1");
  EXPECT_EQ(uno.ente, 10);
  EXPECT_EQ(due.ente, 12);
  const QStringList r = salva();
  ASSERT_EQ(r.size(), 6);
  // Positions 90 to 104 hold the office code with its leading "A", then the deed code padded to 11
  // digits: "12345678" becomes "00012345678".
  EXPECT_EQ(pos(r[4], 90, 104), "ATK100012345678");
  EXPECT_EQ(pos(r[4], 1573, 1576), "0012");
}

TEST_F(F24, IlTitolareDelContoSegueIlTipoDiFornitura) {
  // One supply type with the kind of supplier, and what the account holder in M and the two flags
  // in A must then be. Only type 1 changes the flags, and type 3 names no holder: code "00" and 16
  // blanks.
  struct Caso {
    qint32 addebito;
    bool fornitorePersona;
    QString titolare;  // M 1768-1785
    QString flagA;     // A 440 and 628
  };
  const QString cfPersona = QStringLiteral("VRDNCL80A01H501Z");
  const Caso casi[] = {
      {0, false, "14" + test::cfClub + spazi(5), "Y1"},
      {1, false, "14" + test::cfClub + spazi(5), "E "},
      {2, false, "14" + test::cfClub + spazi(5), "Y1"},
      {2, true, "04" + cfPersona, "Y1"},
      {3, false, "00" + spazi(16), "Y1"},
  };
  for (const Caso& caso : casi) {
    ksF24 x;
    x.Fornitura(caso.addebito);
    if (caso.fornitorePersona)
      ASSERT_TRUE(x.FornitorePF(cfPersona, "Verdi", "Nicola", "M", QDate(1980, 1, 1), "Roma", "RM", "Roma", "RM",
                                "Via Appia 5", "00178"));
    else
      ASSERT_TRUE(x.FornitoreNPF(test::cfClub, "Polisportiva", "Milano", "MI", "Via Roma 1", "20100", "", "", "", ""));
    ASSERT_TRUE(x.AggiungiDelega(QDate(2024, 3, 16), test::ibanClub));
    // For type 2 the contributor's tax code differs from the supplier's. Otherwise the holder
    // would read the same whichever of the two it was taken from.
    ASSERT_TRUE(x.ContribuenteNPF(caso.addebito == 2 ? "98765432103" : test::cfClub, "Circolo", "Milano", "MI",
                                  "20100", "Via Po 3"));
    ASSERT_TRUE(x.SezioneErario("1040", "0001", 2024, euro("1"), Money(), "", ""));
    // The same name is used on each turn, so saving must also replace the file left by the turn
    // before.
    const Esito<QString> scritto = x.Salva(cartella.path(), "titolare.tel");
    ASSERT_TRUE(scritto) << scritto.motivo().toStdString();
    const QStringList r = records(*scritto);
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(pos(r[1], 1768, 1785), caso.titolare) << caso.addebito;
    EXPECT_EQ(pos(r[0], 440, 440) + pos(r[0], 628, 628), caso.flagA) << caso.addebito;
  }
}

// Each amount is rounded to the cent when its row is added, so the totals
// written are the sums of the rows written.
TEST_F(F24, ITotaliSonoLaSommaDegliImportiScritti) {
  ASSERT_NO_FATAL_FAILURE(test::fornituraClub(f));
  // Half a cent becomes one cent in each row, so the total is 0,02. Adding first and rounding
  // afterwards would give 0,01, which does not match the two rows written.
  ASSERT_TRUE(f.SezioneErario("1040", "0001", 2024, euro("0,005"), Money(), "", ""));
  ASSERT_TRUE(f.SezioneErario("1040", "0001", 2024, euro("0,005"), Money(), "", ""));
  const QStringList r = salva();
  ASSERT_EQ(r.size(), 4);
  EXPECT_EQ(pos(r[2], 133, 147), "000000000000001");
  EXPECT_EQ(pos(r[2], 191, 205), "000000000000001");
  EXPECT_EQ(pos(r[2], 453, 467), "000000000000002");
}

TEST_F(F24, UnValoreFuoriMisuraORigaIncompletaSiRifiutaENonCambiaNulla) {
  ASSERT_NO_FATAL_FAILURE(test::fornituraClub(f));
  // A call with one unacceptable value, and the label of the field that its message must name.
  struct Caso {
    std::function<EsitoSemplice()> membro;
    const char* campo;
  };
  // Limits are exceeded by as little as possible, such as 1000 buildings or an IBAN one character
  // too long. The two co-obligor cases show that code and tax code go together: either one without
  // the other is refused, and the message names the missing one.
  const Caso casi[] = {
      {[&] { return f.SezioneErario("", "0001", 2024, euro("1"), Money(), "", ""); },
       "Codice tributo (sezione Erario)"},
      {[&] { return f.SezioneErario("10400", "0001", 2024, euro("1"), Money(), "", ""); },
       "Codice tributo (sezione Erario)"},
      {[&] { return f.SezioneErario("1040", "0001", 12024, euro("1"), Money(), "", ""); },
       "Anno di riferimento (sezione Erario)"},
      {[&] { return f.SezioneErario("1040", "0001", 2024, euro("-1"), Money(), "", ""); }, "Debito (sezione Erario)"},
      {[&] { return f.SezioneINPS(12345, "DM10", "1", "012024", "012024", euro("1"), Money()); },
       "Codice sede (sezione INPS)"},
      {[&] { return f.SezioneINPS(1300, "DM10", "1", "01/2024", "012024", euro("1"), Money()); },
       "Periodo dal (sezione INPS)"},
      {[&] { return f.SezioneRegioni(0, "3802", "0001", 2024, euro("1"), Money()); },
       "Codice regione (sezione Regioni)"},
      {[&] {
         return f.SezioneComuni("F205", "3848", "0001", 2024, euro("1"), Money(), false, false, false, false, 1000,
                                Money(), "");
       },
       "Numero immobili (sezione IMU e altri tributi locali)"},
      {[&] { return f.SezioneINAIL(0, 1, 1, "1", "P", euro("1"), Money()); }, "Codice sede (sezione INAIL)"},
      {[&] { return f.SezioneINAIL(1, 123456789, 1, "1", "P", euro("1"), Money()); }, "Codice ditta (sezione INAIL)"},
      {[&] { return f.SezioneAltriEnti(1, "A", "B", "1", "", "", Money(), Money()); },
       "Importo a debito o a credito (sezione Altri enti)"},
      {[&] { return f.Coobbligato("BNCLRA80A41F205G", 0); }, "Codice del coobbligato"},
      {[&] { return f.Coobbligato("", 62); }, "Codice fiscale del coobbligato"},
      {[&] { return f.AggiungiDelega(QDate(), ""); }, "Data di versamento"},
      {[&] { return f.AggiungiDelega(QDate(2024, 3, 16), test::ibanClub + "0"); }, "IBAN del conto di addebito"},
      {[&] { return f.ContribuenteNPF("0123/456789", "Club", "", "", "", ""); }, "Codice fiscale del contribuente"},
      {[&] { return f.ContribuenteNPF(test::cfClub, "Club", "", "", "201000", ""); },
       "CAP di domicilio del contribuente"},
  };
  for (const Caso& caso : casi) {
    const EsitoSemplice esito = caso.membro();
    EXPECT_FALSE(esito) << caso.campo;
    EXPECT_TRUE(esito.motivo().startsWith(QStringLiteral("Modello F24, campo \"%1\": ").arg(caso.campo)))
        << esito.motivo().toStdString();
  }
  // The cases run one after another on the same object, so a single check at the end covers them
  // all: no refused form was added, and no refused row or co-obligor was kept.
  ASSERT_EQ(f.deleghe().size(), 1);
  const f24::Delega& d = f.deleghe()[0];
  EXPECT_TRUE(d.erario.isEmpty() && d.inps.isEmpty() && d.regioni.isEmpty() && d.comuni.isEmpty() &&
              d.inail.isEmpty() && d.altriEnti.isEmpty());
  EXPECT_EQ(d.coobbligato.codice, 0);
  EXPECT_EQ(d.contribuente.denominazione, "Polisportiva Esempio");
}

// Every tax code is checked as the agency checks it, the CU's way: a
// person's 16 characters or a company's 11 digits with the check character
// right. A wrong one is refused naming its field and changes nothing; the
// signatory and the co-obligor may be left out, the supplier and the
// contributor may not.
TEST_F(F24, UnCodiceFiscaleConIlControlloSbagliatoSiRifiuta) {
  ASSERT_NO_FATAL_FAILURE(test::fornituraClub(f));
  const QString persona = QStringLiteral("VRDNCL80A01H501Z");
  const auto fornitorePF = [&](const QString& cf) {
    return f.FornitorePF(cf, "Verdi", "Nicola", "M", QDate(1980, 1, 1), "Roma", "RM", "Roma", "RM", "Via Appia 5",
                         "00178");
  };
  const auto fornitoreNPF = [&](const QString& cf) {
    return f.FornitoreNPF(cf, "Circolo", "Milano", "MI", "Via Po 3", "20100", "", "", "", "");
  };
  const auto contribuentePF = [&](const QString& cf) {
    return f.ContribuentePF(cf, "Verdi", "Nicola", "M", QDate(1980, 1, 1), "Roma", "RM", "Roma", "RM", "00178",
                            "Via Appia 5");
  };
  const auto contribuenteNPF = [&](const QString& cf) {
    return f.ContribuenteNPF(cf, "Circolo", "Milano", "MI", "20100", "Via Po 3");
  };
  const auto firmatario = [&](const QString& cf) {
    return f.Firmatario(cf, 1, "Verdi", "Nicola", "M", QDate(1980, 1, 1), "Roma", "RM", "Roma", "RM", "00178",
                        "Via Appia 5");
  };
  // The code follows the tax code, 0 when it is empty and 62 otherwise, because a lone code would
  // be refused for a different reason from the one tested.
  const auto coobbligato = [&](const QString& cf) { return f.Coobbligato(cf, cf.isEmpty() ? 0 : 62); };
  // The refused entries come first, since the accepted ones really change the form. As an example,
  // the first ten digits of 98765432103 give 9+7+5+3+1 = 25 and, doubled with nine taken off above
  // nine, 7+3+8+4+0 = 22; 47 needs a 3 to reach 50, so the same digits ending in 9 are refused.
  const struct {
    std::function<EsitoSemplice(const QString&)> membro;
    QString codice;
    const char* campo;  // "" accepted
  } casi[] = {
      {fornitorePF, "VRDNCL80A01H501U", "Codice fiscale del fornitore"},
      {fornitorePF, "", "Codice fiscale del fornitore"},
      {fornitoreNPF, "01234567890", "Codice fiscale del fornitore"},
      {fornitoreNPF, "0123456789", "Codice fiscale del fornitore"},
      {contribuentePF, "VRDNCL80A01H501A", "Codice fiscale del contribuente"},
      {contribuentePF, "VRDNCL80A01H5O1Z", "Codice fiscale del contribuente"},
      {contribuenteNPF, "98765432109", "Codice fiscale del contribuente"},
      {contribuenteNPF, " ", "Codice fiscale del contribuente"},
      {firmatario, "RSSMRA70A01F205X", "Codice fiscale del firmatario"},
      {coobbligato, "BNCLRA80A41F205Y", "Codice fiscale del coobbligato"},
      {contribuenteNPF, "98765432103", ""},
      {contribuentePF, " vrdncl80a01h501z ", ""},
      {firmatario, "", ""},
      {coobbligato, "", ""},
      {firmatario, persona, ""},
      {coobbligato, "01234567897", ""},
  };
  for (const auto& caso : casi) {
    // The copy is taken anew before each call, so a refusal is compared with the state just before
    // it and not with the start of the test.
    const ksF24 prima = f;
    const EsitoSemplice e = caso.membro(caso.codice);
    const QString campo = QString::fromUtf8(caso.campo);
    if (campo.isEmpty()) {
      EXPECT_TRUE(e) << caso.codice.toStdString() << ": " << e.motivo().toStdString();
      continue;
    }
    EXPECT_FALSE(e) << caso.codice.toStdString();
    EXPECT_TRUE(e.motivo().startsWith(QStringLiteral("Modello F24, campo \"%1\": ").arg(campo)))
        << e.motivo().toStdString();
    // These three codes can be read from the form. The supplier is not part of it, so that a
    // refused supplier left no trace is checked through the saved file at the end.
    EXPECT_EQ(f.deleghe()[0].contribuente.codiceFiscale, prima.deleghe()[0].contribuente.codiceFiscale);
    EXPECT_EQ(f.deleghe()[0].firmatario.codiceFiscale, prima.deleghe()[0].firmatario.codiceFiscale);
    EXPECT_EQ(f.deleghe()[0].coobbligato.codiceFiscale, prima.deleghe()[0].coobbligato.codiceFiscale);
  }
  EXPECT_EQ(fornitoreNPF("0123456789").motivo(),
            "Modello F24, campo \"Codice fiscale del fornitore\": \"0123456789\" non è un codice fiscale valido (16 "
            "caratteri di una persona o 11 cifre, con il carattere di controllo giusto).");
  // The supplier refused kept the one given before: the file names it.
  ASSERT_TRUE(f.SezioneErario("1040", "0001", 2024, euro("1"), Money(), "", ""));
  const QStringList r = salva();
  ASSERT_FALSE(r.isEmpty());
  EXPECT_EQ(pos(r[0], 23, 38), test::cfClub + spazi(5));
}

TEST_F(F24, SenzaTipoDiFornituraOFornitoreIlFileNonSiScrive) {
  // Everything but the supply type is given, so the message can only come from that omission.
  ksF24 senzaTipo;
  ASSERT_TRUE(
      senzaTipo.FornitoreNPF(test::cfClub, "Polisportiva", "Milano", "MI", "Via Roma 1", "20100", "", "", "", ""));
  ASSERT_TRUE(senzaTipo.AggiungiDelega(QDate(2024, 3, 16), ""));
  EXPECT_EQ(senzaTipo.Salva(cartella.path(), "a.tel").motivo(),
            QString::fromUtf8("Il tipo di addebito della fornitura F24 non è stato indicato: il file telematico "
                              "non è stato scritto."));
  // This object has no form either, yet the message expected is the one about the supplier.
  ksF24 senzaFornitore;
  senzaFornitore.Fornitura(0);
  EXPECT_EQ(senzaFornitore.Salva(cartella.path(), "a.tel").motivo(),
            QString::fromUtf8("Non è stato indicato il fornitore del file telematico F24: il file non è stato "
                              "scritto."));
  // Both saves were aimed at this folder, so a refusal must not leave even an empty file behind.
  EXPECT_TRUE(QDir(cartella.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(F24, UnaCartellaCheNonCeDaIlMessaggioDelFileNonCreato) {
  ASSERT_NO_FATAL_FAILURE(test::fornituraClub(f));
  // The folder is only named, not created: saving must report the missing path rather than make
  // it.
  const QString manca = cartella.filePath("manca");
  const QString file = manca + "/F24_x.tel";
  EXPECT_EQ(f.Salva(manca, "F24_x.tel").motivo(), messaggioFileNonCreato(file, file + ": il percorso non esiste"));
}

// Files of the user beside the telematic file, however much their names
// look like a writer's temporaries, stay when it is written.
TEST_F(F24, LaScritturaLasciaIFileDellUtenteAccanto) {
  ASSERT_NO_FATAL_FAILURE(test::fornituraClub(f));
  ASSERT_TRUE(f.SezioneErario("1040", "0001", 2024, euro("10"), Money(), "", ""));
  // All the names begin with the name of the file about to be written and add a suffix, so a
  // cleanup by prefix would take them too.
  const QStringList dellUtente{"F24_prova.tel.backup", "F24_prova.tel.Copia1", "F24_prova.tel.1234567",
                               "F24_prova.tel.2024.nuovo"};
  for (const QString& nome : dellUtente) {
    QFile file(cartella.filePath(nome));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The time can only be set while the file is open. Dating the files an hour back makes them
    // look stale to a cleanup that goes by age.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
  }
  ASSERT_EQ(salva().size(), 4);
  // The comparison is exact and includes hidden files, so it also fails if the writer leaves a
  // temporary of its own. Both lists must be in name order to match.
  QStringList attesi = dellUtente + QStringList{"F24_prova.tel"};
  attesi.sort();
  EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), attesi);
}

TEST_F(F24, IMembriFuoriOrdineSonoUnErroreDelProgramma) {
  // A wrong order of calls throws instead of returning a message, since no input from the user
  // could put it right. The values here are ones accepted elsewhere, so only the absence of a form
  // can be the cause.
  EXPECT_THROW(f.SezioneErario("1040", "0001", 2024, euro("1"), Money(), "", ""), std::logic_error);
  EXPECT_THROW(f.Coobbligato("", 0), std::logic_error);
  ASSERT_TRUE(f.AggiungiDelega(QDate(2024, 3, 16), ""));
  // A form now exists, but neither the supply type nor the supplier has been given. Opening the
  // form is allowed in that state; setting its contributor is not.
  EXPECT_THROW(f.ContribuenteNPF(test::cfClub, "Club", "", "", "", ""), std::logic_error);
}
