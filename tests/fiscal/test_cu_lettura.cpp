/*
 * Checks ImportTelematico against supply files that Salva has just written. FileProva saves three
 * recipients to a temporary folder and keeps the file's records in memory, so a test can reorder,
 * cut or damage them and write them back before importing. For the round trip, percettoriProva
 * supplies the input, comeLetto turns it into what the file can give back, and descrivi flattens
 * both sides for comparison. Most imports run on the already filled instance of giaPieno, which
 * shows whether the old content was replaced or kept.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "cu_prova.h"

using namespace brivanto;
using namespace brivanto::test;

namespace {

using Arrotondamento = Money::Arrotondamento;

// The recipients of the round trip: accented names, a name split over
// continuation fields with a blank at the split, domiciles, a
// representative, arrears with their year, amounts of four decimals, and
// every amount field of record H the writer fills.
std::vector<DatiPercettore> percettoriProva() {
  std::vector<DatiPercettore> v;
  // The gross amount sits exactly on half a cent: 1.234,5650 must come back as 1.234,57, while
  // rounding half to even would give 1.234,56.
  DatiPercettore rossi{percettoreProva("Rossi", "RSSMRA80A01H501U"), certificazioneProva("1.234,5650")};
  rossi.anagrafica.domicilioAnno = {"RM", "Roma", "H501"};
  rossi.anagrafica.domicilioAnnoSuccessivo = {"BO", "Bologna", "A944"};
  rossi.anagrafica.cfRappresentante = "VRDLGU50A01H501K";
  CertificazioneCU& c = rossi.certificazione;
  // Apart from the repeated 1, the amounts differ from one field to the next, so two fields
  // swapped by the writer or the reader show up in the comparison.
  c.sommeRegimeConvenzionale = euro("100");
  c.codice = 8;
  c.altreSomme = euro("34,56");
  c.ritenuteAcconto = euro("220,01");
  c.ritenuteImposta = euro("1");
  c.ritenuteSospese = euro("2");
  c.addRegionaleAcconto = euro("3");
  c.addRegionaleImposta = euro("4");
  c.addRegionaleSospesa = euro("5");
  c.addComunaleAcconto = euro("6");
  c.addComunaleImposta = euro("7");
  c.addComunaleSospesa = euro("8,09");
  c.imponibileAnniPrecedenti = euro("9");
  c.ritenuteAnniPrecedenti = euro("10");
  c.speseRimborsate = euro("45,6750");
  c.ritenuteRimborsate = euro("11");  // only with causale X or Y: not written, read as 0
  v.push_back(rossi);

  DatiPercettore dalessandro{percettoreProva("D'Alessandro", "DLSNCL90B12F839E"), certificazioneProva("800")};
  // The outer blanks and the lower case must both disappear on reading: the name comes back as
  // NICOLÒ and the sex below as M.
  dalessandro.anagrafica.nome = QString::fromUtf8(" Nicolò ");
  dalessandro.anagrafica.sesso = "m";
  dalessandro.certificazione.causale = "G";
  dalessandro.certificazione.anno = "2018";
  dalessandro.certificazione.codice = 5;  // without other sums: not written, read as 0
  v.push_back(dalessandro);

  DatiPercettore muller{percettoreProva("Müller", "MLLMNT75C45Z112D"), certificazioneProva("0")};
  // "Maria Antonietta" is exactly 16 characters, the width of a field's value, so the blank before
  // "Teresa" falls at the split. A reader that trimmed each piece before joining them would lose
  // it.
  muller.anagrafica.nome = "Maria Antonietta Teresa Giovanna Lucia";
  // An empty date of birth must stay empty on reading, and not become a date or an error.
  muller.anagrafica.dataNascita.clear();
  muller.anagrafica.denominazione = "non scritta";
  muller.certificazione.causale = "X";
  muller.certificazione.ritenuteRimborsate = euro("12,34");
  v.push_back(muller);
  return v;
}

// What the file gives back of a recipient: texts trimmed and in capitals,
// amounts to the cent, none of what the file does not carry.
DatiPercettore comeLetto(DatiPercettore p) {
  AnagraficaPercettore& a = p.anagrafica;
  // The loop goes through pointers so that the changes land in p, which is this function's own
  // copy. Dates, causale and year are not in the list: they must come back exactly as they were
  // set.
  for (QString* t : {&a.codiceFiscale, &a.cognome, &a.nome, &a.sesso, &a.provinciaNascita, &a.comuneNascita,
                     &a.cfRappresentante, &a.domicilioAnno.provincia, &a.domicilioAnno.comune,
                     &a.domicilioAnno.codiceComune, &a.domicilioAnnoSuccessivo.provincia,
                     &a.domicilioAnnoSuccessivo.comune, &a.domicilioAnnoSuccessivo.codiceComune})
    *t = t->trimmed().toUpper();
  // A recipient with surname and name gets no denomination back, so the "non scritta" given to
  // Müller is expected as empty.
  a.denominazione.clear();
  CertificazioneCU& c = p.certificazione;
  for (Money* m : {&c.lordo, &c.sommeRegimeConvenzionale, &c.altreSomme, &c.ritenuteAcconto, &c.ritenuteImposta,
                   &c.ritenuteSospese, &c.addRegionaleAcconto, &c.addRegionaleImposta, &c.addRegionaleSospesa,
                   &c.addComunaleAcconto, &c.addComunaleImposta, &c.addComunaleSospesa, &c.imponibileAnniPrecedenti,
                   &c.ritenuteAnniPrecedenti, &c.speseRimborsate, &c.ritenuteRimborsate})
    *m = m->arrotondato(2, Arrotondamento::metaLontanoDaZero);
  // This test comes after the rounding, so the amount to the cent decides: altre somme of 0,0040
  // would become 0,00 and take the code with it. Rossi's 34,56 keeps code 8, D'Alessandro's code 5
  // becomes 0.
  if (c.altreSomme <= Money()) c.codice = 0;
  if (c.causale != "X" && c.causale != "Y") c.ritenuteRimborsate = Money();
  return p;
}

// Turns every compared field into text in a fixed order, so one EXPECT_EQ covers the whole
// recipient and a failure prints both lists. A field added to either structure is checked only
// once it is listed here.
QStringList descrivi(const DatiPercettore& p) {
  const AnagraficaPercettore& a = p.anagrafica;
  const CertificazioneCU& c = p.certificazione;
  QStringList d = {a.codiceFiscale, a.denominazione, a.cognome, a.nome, a.sesso, a.dataNascita, a.provinciaNascita,
                   a.comuneNascita, a.cfRappresentante, a.domicilioAnno.provincia, a.domicilioAnno.comune,
                   a.domicilioAnno.codiceComune, a.domicilioAnnoSuccessivo.provincia, a.domicilioAnnoSuccessivo.comune,
                   a.domicilioAnnoSuccessivo.codiceComune, c.data, c.causale, c.anno, QString::number(c.codice)};
  for (Money m : {c.lordo, c.sommeRegimeConvenzionale, c.altreSomme, c.ritenuteAcconto, c.ritenuteImposta,
                  c.ritenuteSospese, c.addRegionaleAcconto, c.addRegionaleImposta, c.addRegionaleSospesa,
                  c.addComunaleAcconto, c.addComunaleImposta, c.addComunaleSospesa, c.imponibileAnniPrecedenti,
                  c.ritenuteAnniPrecedenti, c.speseRimborsate, c.ritenuteRimborsate})
    d << QString::number(m.decimillesimi());
  // Amounts are compared in ten-thousandths, so an unrounded 1.234,5650 (12345650) does not pass
  // for 1.234,57 (12345700).
  return d;
}

// A supply of the three recipients, sent by an intermediary, saved in a new
// folder as "cu.tel".
struct FileProva {
  // Each recipient's certification is added right after its personal data, which gives a file of
  // nine records: A, B, three pairs of D and H, then Z. The indexes used by the tests below rely
  // on this layout.
  FileProva() {
    ksCU cu = fornituraProva();
    cu.Intermediario({DatiInvio::invioIntermediario, "CFNTRM70A01F205G", 1, "15032020"});
    for (const DatiPercettore& p : percettoriProva()) {
      cu.Percettore(p.anagrafica);
      cu.Certificazione(p.certificazione);
    }
    const EsitoSemplice esito = cu.Salva("2020", cartella.path(), "cu.tel");
    // Throws because the ASSERT macros of gtest return from the function and cannot be used in a
    // constructor. The exception fails the test that was building the fixture.
    if (!esito) throw std::runtime_error(esito.motivo().toStdString());
    record = recordDelFile(percorso());
  }
  QString percorso() const { return cartella.filePath("cu.tel"); }
  // Writes the records back, with the line end given.
  void riscrivi(const QByteArrayList& righe, const QByteArray& fineRiga = "\r\n") const {
    QFile f(percorso());
    // The line end also follows the last record. Opening with WriteOnly truncates the file, so a
    // shorter list leaves nothing of the earlier one behind.
    if (!f.open(QIODevice::WriteOnly) || f.write(righe.join(fineRiga) + fineRiga) < 0)
      throw std::runtime_error("file di prova non scritto");
  }
  QTemporaryDir cartella;
  QByteArrayList record;
};

// An instance that already holds an agent and a recipient.
ksCU giaPieno() {
  // The surname "Prima" is in mixed case, while imported texts are in capitals, so a test can tell
  // kept data from data read from a file.
  ksCU cu = fornituraProva();
  cu.Percettore(percettoreProva("Prima", "PRMMRA80A01H501U"));
  cu.Certificazione(certificazioneProva("1"));
  return cu;
}

}  // namespace

TEST(ImportTelematico, UnFileScrittoSiRileggeConGliStessiValori) {
  FileProva file;
  for (const QByteArray& fineRiga : {QByteArray("\r\n"), QByteArray("\n")}) {
    file.riscrivi(file.record, fineRiga);
    ksCU cu = giaPieno();
    const auto anno = cu.ImportTelematico(file.percorso());
    ASSERT_TRUE(anno) << anno.motivo().toStdString();
    EXPECT_EQ(*anno, "2020");
    const std::vector<DatiPercettore> scritti = percettoriProva();
    // Three and not four: the recipient already held by the instance must be gone after a
    // successful import.
    ASSERT_EQ(cu.percettori().size(), scritti.size());
    for (std::size_t i = 0; i < scritti.size(); ++i)
      EXPECT_EQ(descrivi(cu.percettori()[i]), descrivi(comeLetto(scritti[i]))) << i;
    EXPECT_EQ(cu.percettori()[1].anagrafica.nome, QString::fromUtf8("NICOLÒ"));
    EXPECT_EQ(cu.percettori()[2].anagrafica.cognome, QString::fromUtf8("MÜLLER"));
    EXPECT_EQ(cu.percettori()[2].anagrafica.nome, "MARIA ANTONIETTA TERESA GIOVANNA LUCIA");
    EXPECT_EQ(cu.percettori()[0].certificazione.lordo, euro("1.234,57"));
    EXPECT_EQ(cu.percettori()[0].certificazione.speseRimborsate, euro("45,68"));
    EXPECT_EQ(cu.percettori()[2].certificazione.ritenuteRimborsate, euro("12,34"));

    const AnagraficaSostituto& a = cu.datiSostituto().anagrafica;
    EXPECT_EQ((QStringList{a.codiceFiscale, a.denominazione, a.cognome, a.nome, a.comune, a.provincia, a.indirizzo,
                           a.cap, a.codiceAteco, a.email}),
              (QStringList{"01234567897", QString::fromUtf8("A.S.D. POLISPORTIVA FORLÌ"), "", "",
                           QString::fromUtf8("FORLÌ"), "FC", "VIA GIUSEPPE GARIBALDI 12", "47121", "931200",
                           "SEGRETERIA@POLISPORTIVA.IT"}));
    const RappresentanteCU& r = cu.datiSostituto().rappresentante;
    EXPECT_EQ((QStringList{r.cognome, r.nome, r.codiceFiscale, QString::number(r.codiceCarica)}),
              (QStringList{"BIANCHI", "ANNA", "BNCNNA70A41D704Y", "1"}));
    // The sender is the agent, whoever sent the file.
    const DatiInvio& invio = cu.datiInvio();
    EXPECT_EQ((QStringList{QString::number(invio.tipoFornitore), invio.codiceFiscale,
                           QString::number(invio.tipoImpegno), invio.dataImpegno}),
              (QStringList{"1", "01234567897", "0", ""}));
  }
}

TEST(ImportTelematico, CoppieFuoriOrdineESenzaPercipientiNelRecordZ) {
  FileProva file;
  // A B D H | H D | D H Z: the pair out of order is skipped.
  QByteArrayList righe = file.record;
  // Indexes 4 and 5 are D'Alessandro's D and H. Once swapped, his H follows another H and his D is
  // followed by Müller's D, so neither finds its partner, while Müller's own pair stays whole.
  righe.swapItemsAt(4, 5);
  file.riscrivi(righe);
  ksCU cu;
  ASSERT_TRUE(cu.ImportTelematico(file.percorso()));
  ASSERT_EQ(cu.percettori().size(), 2u);
  EXPECT_EQ(cu.percettori()[0].anagrafica.cognome, "ROSSI");
  EXPECT_EQ(cu.percettori()[1].anagrafica.cognome, QString::fromUtf8("MÜLLER"));

  // Record Z with no recipients: none is read.
  righe = file.record;
  // The nine digits at offset 33 of record Z hold the number of D records. The D and H records are
  // still in the file, so it is this count that stops them from being read.
  righe.back().replace(33, 9, "000000000");
  file.riscrivi(righe);
  // The same instance still holds the two recipients of the first import, so this also shows that
  // a later import empties the list.
  ASSERT_TRUE(cu.ImportTelematico(file.percorso()));
  EXPECT_TRUE(cu.percettori().empty());
}

TEST(ImportTelematico, UnFileCheNonEUnaFornituraNonDaAnno) {
  FileProva file;
  // The first list has only A and B, without the closing Z; the second starts from B, without A.
  // Both imports succeed with an empty year and clear the recipients, unlike an unreadable file,
  // which fails and changes nothing.
  for (const QByteArrayList& righe : {file.record.mid(0, 2), file.record.mid(1)}) {
    file.riscrivi(righe);
    ksCU cu = giaPieno();
    const auto anno = cu.ImportTelematico(file.percorso());
    ASSERT_TRUE(anno) << anno.motivo().toStdString();
    EXPECT_EQ(*anno, "");
    EXPECT_TRUE(cu.percettori().empty());
  }
}

TEST(ImportTelematico, UnFileIllegibileERifiutatoConLaRigaELaClasseResta) {
  struct Caso {
    const char* nome;
    void (*guasta)(QByteArrayList&);
    const char* motivo;
  };
  // In r[n] the index starts from 0, while the message counts rows from 1, so r[3] is row 4. Field
  // values are replaced 8 characters after the start of the field code, skipping the code itself,
  // and each replacement is 16 characters long so that the record keeps its 1898 and the length
  // check does not fail first.
  const std::vector<Caso> casi = {
      {"record corto", [](QByteArrayList& r) { r[3].chop(1); },
       "Il file cu.tel non si può leggere: alla riga 4 il record ha 1897 caratteri invece di 1898."},
      {"riga vuota in mezzo", [](QByteArrayList& r) { r.insert(5, QByteArray()); },
       "Il file cu.tel non si può leggere: alla riga 6 il record ha 0 caratteri invece di 1898."},
      {"importo non numerico",
       [](QByteArrayList& r) { r[5].replace(r[5].indexOf("AU001004") + 8, 16, "           80x,0"); },
       "Il file cu.tel non si può leggere: alla riga 6 il campo AU001004 non è un importo: \"80x,0\"."},
      {"data impossibile",
       [](QByteArrayList& r) { r[6].replace(r[6].indexOf("DA003001") + 8, 16, "        30022020"); },
       "Il file cu.tel non si può leggere: alla riga 7 il campo DA003001 non è una data: \"30022020\"."},
      {"codice non numerico",
       [](QByteArrayList& r) { r[3].replace(r[3].indexOf("AU001006") + 8, 16, "               x"); },
       "Il file cu.tel non si può leggere: alla riga 4 il campo AU001006 non è un numero: \"x\"."},
      {"contatore non numerico", [](QByteArrayList& r) { r.back().replace(33, 9, "00000000x"); },
       "Il file cu.tel non si può leggere: alla riga 9 il numero dei record D non è un numero: \"00000000x\"."},
      {"codice carica non numerico", [](QByteArrayList& r) { r[1].replace(325, 2, "?1"); },
       "Il file cu.tel non si può leggere: alla riga 2 il codice carica del rappresentante non è un numero: "
       "\"?1\"."},
  };
  for (const Caso& c : casi) {
    // A new file for each case, because guasta changes file.record itself and the damage would
    // otherwise add up.
    FileProva file;
    c.guasta(file.record);
    file.riscrivi(file.record);
    ksCU cu = giaPieno();
    const auto anno = cu.ImportTelematico(file.percorso());
    ASSERT_FALSE(anno) << c.nome;
    EXPECT_EQ(anno.motivo(), QString::fromUtf8(c.motivo)) << c.nome;
    // The old content must survive even when the fault is in the last record, after three valid
    // pairs: nothing read before the error may reach the instance.
    ASSERT_EQ(cu.percettori().size(), 1u) << c.nome;
    EXPECT_EQ(cu.percettori()[0].anagrafica.cognome, "Prima") << c.nome;
    EXPECT_EQ(cu.datiInvio().codiceFiscale, "01234567897") << c.nome;
    EXPECT_EQ(cu.datiSostituto().anagrafica.comune, QString::fromUtf8("Forlì")) << c.nome;
  }
  QTemporaryDir cartella;
  // A file that does not exist and a folder given as a file: neither can be read, and both must
  // give the same message with the full path.
  for (const QString& percorso : {cartella.filePath("manca.tel"), cartella.path()}) {
    ksCU cu = giaPieno();
    const auto anno = cu.ImportTelematico(percorso);
    ASSERT_FALSE(anno);
    EXPECT_EQ(anno.motivo(), QString::fromUtf8("Non è stato possibile leggere il file ") + percorso + ".");
    EXPECT_EQ(cu.percettori().size(), 1u);
  }
}
