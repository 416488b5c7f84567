// The HTML and DOC printers: the documents byte for byte, the run's own
// receipts only, file names, and two PCs printing at once.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <memory>
#include <gtest/gtest.h>

#include "composizione_ricevuta.h"
#include "cp1252.h"
#include "dati_ricevute.h"
#include "stampa_ricevute_html.h"
#include "versione_programma.h"

using namespace brivanto;

namespace {

// Prints receipts to HTML and DOC files and checks what reached the disk. The fixture saves one
// receipt per contract type and composes a run from chosen ids; a printer turns the run into a
// document and returns its path, and the tests read that file back, byte for byte against a
// reference copy or decoded from CP1252 to search its text. A run is composed before it is printed
// and fixes which receipts may appear. The last test drives two separate processes over one shared
// folder.
QByteArray contenuto(const QString& percorso) {
  QFile f(percorso);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Compares a written document with its reviewed copy (attesi), the
// program's version in place of "{VERSIONE}"; a different one is kept
// beside the test program for review.
::testing::AssertionResult comeAtteso(const QString& percorso, const QString& nome) {
  const QByteArray scritto = contenuto(percorso);
  const QByteArray atteso =
      contenuto(QStringLiteral(CARTELLA_ATTESI "/") + nome).replace("{VERSIONE}", versioneProgramma().toLatin1());
  // An unreadable file reads as empty bytes, so without the first check a missing document and a
  // missing reference copy would compare equal and pass.
  if (!scritto.isEmpty() && scritto == atteso) return ::testing::AssertionSuccess();
  QDir().mkpath(QStringLiteral(CARTELLA_EFFETTIVI));
  QFile copia(QStringLiteral(CARTELLA_EFFETTIVI "/") + nome);
  if (copia.open(QIODevice::WriteOnly)) copia.write(scritto);
  return ::testing::AssertionFailure() << percorso.toStdString() << " differs from " << nome.toStdString()
                                       << "; written copy in " << copia.fileName().toStdString();
}

// One receipt of each contract type, with what each prints: a sports one
// with withholding and surcharge bands, an administrative one with a travel
// sheet, a flat-rate one.
struct Stampa : test::DatiRicevute {
  Stampa() {
    imp().opzNumRic = 1;
    imp().opzBollo = 1;
    imp().opzIBAN = 1;
    // Amounts are in ten-thousandths of a euro: 50 km x 0,42 x 2 days = 42,00, plus 10,00 tolls,
    // 15,00 board and 5,00 parking, makes the 72,00 of totRimborso.
    esegui("insert into rimborsiViaggio (id, percorso, modello, targa, km, aci, giorni, pedaggi, biglietti, "
           "vittoalloggio, TotRicevute, TestoAltro, altro, totRimborso) values (4, 'Milano-Como', 'Panda', 'AB123CD', "
           "50, 4200, 2, 100000, 0, 150000, 1, 'Parcheggio', 50000, 720000)");
    // The figures agree with each other: 1.500,00 less 115,00 and 6,15 leaves the net of 1.378,85.
    NuovaRicevuta sportiva = nuova(1, QDate(2026, 3, 10), 3, 1500);
    sportiva.ritenute.irpef = Money::daEuro(115);
    sportiva.ritenute.addreg = Money::daCentesimi(615);
    sportiva.ritenute.imponibileTotale = Money::daEuro(500);
    sportiva.netto = Money::daCentesimi(137885);
    sportiva.periodoRif = QStringLiteral("corsi & gare");
    ids << salva(sportiva).id;
    NuovaRicevuta amministrativa = nuova(2, QDate(2026, 3, 10), 3, 60);
    amministrativa.idRimborsoViaggio = 4;
    amministrativa.totRimborsoViaggio = Money::daEuro(72);
    amministrativa.pagamento = QStringLiteral("C");
    ids << salva(amministrativa).id;
    NuovaRicevuta forfait = nuova(3, QDate(2026, 3, 12), 3, 100);
    ids << salva(forfait).id;
    // The band repeats the saved surcharge: 1,23% of 500,00 is 6,15. Each list entry ends with a
    // semicolon.
    esegui("update ricevute set list_addreg = '1,23%;', quote_addreg = '6,15;', imp_addreg = '500,00;' where id = ?",
           {ids[0]});
  }
  Impostazioni& imp() { return c.impostazioni; }
  // The fixture owns the run: the next call destroys it, so a reference kept from an earlier call
  // must not be used afterwards.
  const GiroStampaRicevute& giro(const QList<qint64>& quali) {
    giro_ = std::make_unique<GiroStampaRicevute>(contesto());
    for (qint64 id : quali) EXPECT_TRUE(giro_->preparaRicevuta(id));
    return *giro_;
  }
  // A print that failed gives an empty text, on which a check that something is absent passes;
  // pair such checks with one for text that must be there.
  QString documento(const std::optional<QString>& percorso) { return daCp1252(contenuto(percorso.value_or(""))); }
  QList<qint64> ids;
  std::unique_ptr<GiroStampaRicevute> giro_;
};

}  // namespace

TEST(StampaRicevuteHTML, UnaRicevutaPerTipoDiContratto) {
  Stampa f;
  const std::optional<QString> html = stampaRicevuteHTML(f.contesto(), f.giro(f.ids));
  ASSERT_TRUE(html);
  EXPECT_EQ(QFileInfo(*html).fileName(), "Ricevute_14dic2026-093000.HTML");
  EXPECT_TRUE(comeAtteso(*html, "Ricevute_14dic2026-093000.HTML"));
  EXPECT_EQ(f.c.azioni.eventi.value(0), "apri " + QUrl::fromLocalFile(*html).toString());
  f.imp().opzExtR = QStringLiteral("DOC");
  const std::optional<QString> doc = stampaRicevuteHTML(f.contesto(), f.giro(f.ids));
  ASSERT_TRUE(doc);
  // The second argument only picks the reference copy; it does not check the name the printer gave
  // the file.
  EXPECT_TRUE(comeAtteso(*doc, "Ricevute_14dic2026-093000.DOC"));
  const std::optional<QString> forfait = stampaRicevutaForfait(f.contesto(), f.ids[2]);
  ASSERT_TRUE(forfait);
  EXPECT_TRUE(comeAtteso(*forfait, "ricForfait000003.DOC"));
}

TEST(StampaRicevuteHTML, RimborsoViaggio) {
  Stampa f;
  // Only the second receipt has a travel sheet, so the run mixes one with and one without.
  const std::optional<QString> viaggio = stampaRimborsoViaggio(f.contesto(), f.giro({f.ids[0], f.ids[1]}));
  ASSERT_TRUE(viaggio);
  EXPECT_TRUE(comeAtteso(*viaggio, "RimbViaggio_14dic2026-093000.HTML"));
}

TEST(StampaRicevuteHTML, SoloLeRicevuteViveDelGiroENomiLiberi) {
  Stampa f;
  // Composed before the deletion, so the run still lists the receipt that is then retired.
  const GiroStampaRicevute& giro = f.giro({f.ids[0], f.ids[2]});
  ArchivioRicevute archivio(f.contesto());
  ASSERT_TRUE(archivio.elimina(f.ids[2]));
  const QString primo = f.documento(stampaRicevuteHTML(f.contesto(), giro));
  EXPECT_TRUE(primo.contains("D'ANGELO ANNA")) << "the stored backtick printed as the apostrophe";
  EXPECT_FALSE(primo.contains("ROSSI")) << "a receipt retired since it was composed is not printed";
  EXPECT_FALSE(primo.contains("V I A G G I O"));
  // The first document already holds the name for this second, hence the suffix _2.
  const std::optional<QString> secondo = stampaRicevuteHTML(f.contesto(), GiroStampaRicevute(f.contesto()));
  EXPECT_EQ(QFileInfo(secondo.value_or("")).fileName(), "Ricevute_14dic2026-093000_2.HTML")
      << "a run in the same second takes a name of its own";
  EXPECT_TRUE(f.documento(secondo).endsWith(
      "<body topmargin='0' leftmargin='10' rightmargin='10' bottommargin='5'>\r\n</body></html>\r\n"))
      << "an empty run: the frame alone";
  EXPECT_EQ(f.c.azioni.eventi.size(), 2);
}

TEST(StampaRicevuteHTML, CartellaNonScrivibile) {
  Stampa f;
  // The folder is not there and the printer is expected to report it, not to create it.
  f.c.sessione.cartellaCompensi = f.cartella.filePath("manca");
  EXPECT_FALSE(stampaRicevuteHTML(f.contesto(), f.giro(f.ids)));
  ASSERT_EQ(f.c.interazione.voci.size(), 1);
  EXPECT_TRUE(f.c.interazione.voci[0].testo.startsWith("Non è stato possibile creare il file \r\n" +
                                                      f.cartella.filePath("manca/")));
  EXPECT_TRUE(f.c.interazione.voci[0].testo.contains(": il percorso non esiste.\r\n")) << "and why";
  EXPECT_TRUE(f.c.azioni.eventi.isEmpty());
}

// Two PCs print at the same moment, each its own receipts: each document
// holds exactly the receipts its run composed.
TEST(StampaRicevuteHTML, DuePostazioniStampanoInsieme) {
  test::DatiRicevute f;
  QStringList uno, due;
  // Saved in turn, so the ids of the two runs interleave: selecting by a range of ids would pull
  // in the other run's receipts.
  for (int i = 0; i < 12; ++i) {
    uno << QString::number(f.salva(f.nuova(1, QDate(2026, 3, 1).addDays(i), 3, 100)).id);
    due << QString::number(f.salva(f.nuova(3, QDate(2026, 3, 1).addDays(i), 3, 100)).id);
  }
  QProcess a, b;
  // Both processes start before either is waited for, otherwise the runs would not overlap.
  a.start(RICEVUTE_CONCORRENTI, QStringList{f.cartella.path(), "stampa", "11"} + uno);
  b.start(RICEVUTE_CONCORRENTI, QStringList{f.cartella.path(), "stampa", "12"} + due);
  for (QProcess* p : {&a, &b}) {
    ASSERT_TRUE(p->waitForFinished(120000));
    ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
  }
  // Each process prints the path of its document on standard output; trimming removes the line
  // end.
  const QString docA = daCp1252(contenuto(QString::fromLocal8Bit(a.readAllStandardOutput()).trimmed()));
  const QString docB = daCp1252(contenuto(QString::fromLocal8Bit(b.readAllStandardOutput()).trimmed()));
  // The two layouts spell their heading differently, so each is counted by its own form, once per
  // receipt.
  EXPECT_EQ(docA.count("R I C E V U T A"), 12);
  EXPECT_FALSE(docA.contains("ROSSI"));
  EXPECT_EQ(docB.count("RICEVUTA</font>"), 12);
  EXPECT_FALSE(docB.contains("ANGELO"));
}
