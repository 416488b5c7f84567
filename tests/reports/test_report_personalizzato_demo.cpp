// A model of each kind built in the designer and run from the reports
// window over a year of the demo data, as a page and as a ";" file: every
// row is there and the totals are the sums of the rows, to the cent.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "cartella_dati.h"
#include "cartelle_lavoro.h"
#include "contesto_di_prova.h"
#include "cp1252.h"
#include "dati_demo.h"
#include "nuovo_reports.h"
#include "reports_stampe.h"

using namespace brivanto;
using Sezione = NuovoReports::Sezione;

namespace {

struct Tipo {
  NuovoReports::Aggregazione aggregazione;
  NuovoReports::Valori valori;
  QStringList anagrafica, importi;
};

struct PersonaliDemo : ::testing::Test {
  PersonaliDemo() {
    EXPECT_TRUE(demo::generaDatiDemo(cartella.path(), demo::Dimensioni{20, 60}, QDate(2026, 12, 14)));
    EXPECT_TRUE(c.db.apri(cartella.filePath(nomeFileDatabase)));
    EXPECT_TRUE(checkDIR(c.sessione, c.orologio.adesso(), false));
  }
  // The model built as the user builds it, saved; its id.
  qint64 costruisci(const Tipo& t) {
    NuovoReports n(c.contesto(), 0);
    EXPECT_TRUE(n.carica());
    c.interazione.risposte = {true, true};
    EXPECT_TRUE(n.scegliValori(t.valori));
    EXPECT_TRUE(n.scegliAggregazione(t.aggregazione));
    for (const auto& [s, nomi] : {std::pair{Sezione::anagrafica, t.anagrafica}, {Sezione::valori, t.importi}})
      for (const QString& nome : nomi)
        for (const VoceCampo& v : n.disponibili(s))
          if (v.nome == nome) n.aggiungi(s, v.id);
    EXPECT_EQ(n.scelti(Sezione::valori).size(), t.importi.size());
    c.interazione.risposte = {true};
    const EsitoAzione<qint64> id = n.salva("Demo");
    return id ? *id : 0;
  }
  // The report's lines: the page's rows or the file's lines after the
  // titles, the totals last.
  QStringList esegui(qint64 id, ParametriReport p) {
    ReportsStampe r(c.contesto(), [] { return SceltaContratto::orda; });
    EXPECT_TRUE(r.popolaReports());
    r.scegliPersonale(id);
    const QString cartellaFile = p.esportaCSV ? p.cartellaCSV : c.sessione.cartellaReports;
    const QStringList prima = QDir(cartellaFile).entryList(QDir::Files);
    EXPECT_TRUE(r.visualizza(p, 3));
    QStringList nuovi = QDir(cartellaFile).entryList(QDir::Files);
    for (const QString& f : prima) nuovi.removeAll(f);
    EXPECT_EQ(nuovi.size(), 1);
    if (nuovi.isEmpty()) return {};
    QFile f(QDir(cartellaFile).filePath(nuovi.first()));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linee = daCp1252(f.readAll()).split("\r\n");
    if (p.esportaCSV) return linee.mid(1, linee.size() - 2);
    QStringList righe;
    for (const QString& l : linee)
      if (l.startsWith("<tr><td align=left>")) righe << l;
    return righe;
  }

  QTemporaryDir cartella;
  test::ContestoDiProva c{cartella.path(), 1, "PC", QDateTime(QDate(2026, 12, 14), QTime(9, 30))};
};

// The cells of a page's row or of a file's line.
QStringList celle(const QString& riga, bool csv) {
  if (csv) return riga.split(u';');
  QStringList t;
  for (QString cella : riga.split("</td>")) {
    cella.remove("<tr>").remove("<td align=left>").remove("<b>").remove("</b>").remove("</tr>");
    t << cella;
  }
  return t;
}

}  // namespace

TEST_F(PersonaliDemo, OgniTipoFattoNelDesignerDaTotaliUgualiAlleRighe) {
  const QList<Tipo> tipi = {
      {NuovoReports::collaboratori, NuovoReports::ricevute, {"Cognome", "CAP"}, {"Compenso lordo", "IRPEF"}},
      {NuovoReports::collaboratori, NuovoReports::qualifiche, {"Cognome", "Codice fiscale"}, {"Compenso della qualifica"}},
      {NuovoReports::collaboratori, NuovoReports::contratti, {"Cognome"}, {"Compenso del contratto"}},
      {NuovoReports::centri, NuovoReports::ricevute, {"Ragione sociale", "CAP del centro"}, {"Compenso lordo", "Compenso netto"}},
      {NuovoReports::centri, NuovoReports::qualifiche, {"Nome del centro"}, {"Compenso della qualifica"}},
  };
  const QString export_ = cartella.filePath("export/");
  QDir().mkpath(export_);
  for (const Tipo& t : tipi) {
    const qint64 id = costruisci(t);
    ASSERT_GT(id, 0);
    for (bool csv : {false, true}) {
      ParametriReport p;
      p.anno = 2025;
      p.mese = 0;
      p.dataRifEtichetta = "Data di inizio";
      p.dataRifColonna = "inizio";
      p.esportaCSV = csv;
      p.cartellaCSV = csv ? export_ : QString();
      const QStringList righe = esegui(id, p);
      const std::string come = QString("%1%2 %3").arg(t.aggregazione).arg(t.valori).arg(csv).toStdString();
      ASSERT_GT(righe.size(), 2) << come;
      for (int k = 0; k < t.importi.size(); ++k) {
        const int colonna = int(t.anagrafica.size()) + k;
        Money somma;
        for (const QString& riga : righe.mid(0, righe.size() - 1)) somma += *Money::leggi(celle(riga, csv)[colonna]);
        EXPECT_EQ(Money::leggi(celle(righe.last(), csv)[colonna]), somma) << come;
      }
    }
  }
  // A collaborator's postcode in the file keeps its zeros behind a
  // non-breaking space.
  const QStringList linee = esegui(costruisci(tipi[0]), [&] {
    ParametriReport p;
    p.anno = 2025;
    p.esportaCSV = true;
    p.cartellaCSV = export_;
    return p;
  }());
  ASSERT_FALSE(linee.isEmpty());
  EXPECT_TRUE(celle(linee.first(), true)[1].startsWith(QChar(0xA0)));
  EXPECT_EQ(celle(linee.first(), true)[1].size(), 6);
}
