#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "cu_prova.h"
#include "f24.h"
#include "f24_prova.h"
#include "ks_pdf.h"
#include "lul_bozze.h"
#include "lul_prova.h"
#include "lul_stampa_pdf.h"
#include "posizioni_moduli.h"
#include "comando_prova.h"

// The page templates the build draws (tools/modelli_pdf) are sound PDF
// files, the printers take them where the data folder has none of its own,
// and a printed page reads as the form: each value inside the box its
// caption names.
using namespace brivanto;

namespace {

const QString cartellaModelli = QStringLiteral(MODELLI_STAMPA);

using test::esegui;
using test::Uscita;

QString testoPagina(const QString& pdf, int pagina) {
  return esegui("pdftotext", {"-enc", "UTF-8", "-layout", "-f", QString::number(pagina), "-l",
                              QString::number(pagina), pdf, "-"})
      .testo;
}

// A word of a page as pdftotext places it, in centimetres from the page's
// top-left corner.
struct Parola {
  double x0 = -1, y0 = -1, x1 = -1, y1 = -1;
  bool trovata() const { return x0 >= 0; }
};

QList<Parola> parole(const QString& pdf, int pagina, const QString& testo) {
  const QString html = esegui("pdftotext", {"-enc", "UTF-8", "-bbox", "-f", QString::number(pagina), "-l",
                                            QString::number(pagina), pdf, "-"})
                           .testo;
  static const QRegularExpression parola(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  QList<Parola> trovate;
  constexpr double cm = 2.54 / 72;
  for (auto m = parola.globalMatch(html); m.hasNext();) {
    const auto p = m.next();
    if (p.captured(5) == testo)
      trovate << Parola{p.captured(1).toDouble() * cm, p.captured(2).toDouble() * cm, p.captured(3).toDouble() * cm,
                        p.captured(4).toDouble() * cm};
  }
  return trovate;
}

// The value printed for the field stands in its box, under the caption
// whose first word is given: both within the box's width, the value below
// the caption and above the box's bottom.
void nellaCasella(const QString& pdf, int pagina, const moduli::Campo& campo, float larghezza, const QString& valore,
                  const QString& primaParolaDidascalia) {
  const float sinistra = campo.allineamento == moduli::destra ? campo.x + 0.08f - larghezza
                         : campo.allineamento == moduli::centro ? campo.x - larghezza / 2
                                                                : campo.x - 0.08f;
  const float destra = sinistra + larghezza;
  const auto dentro = [&](const Parola& p) { return p.x0 >= sinistra - 0.01 && p.x1 <= destra + 0.01; };
  Parola v, d;
  for (const Parola& p : parole(pdf, pagina, valore))
    if (dentro(p) && std::abs(p.y1 - campo.y) < 0.3) v = p;
  for (const Parola& p : parole(pdf, pagina, primaParolaDidascalia))
    if (p.x0 >= sinistra - 0.01 && p.x0 <= destra && p.y1 < campo.y && campo.y - p.y1 < 0.8) d = p;
  EXPECT_TRUE(v.trovata()) << valore.toStdString() << " in the box at " << campo.x << ", " << campo.y;
  EXPECT_TRUE(d.trovata()) << primaParolaDidascalia.toStdString() << " over the box at " << campo.x << ", "
                           << campo.y;
  if (v.trovata() && d.trovata()) {
    EXPECT_LT(d.y1, v.y0 + 0.05) << valore.toStdString();
  }
}

// A three-page stand-in for the official form, put in the data folder.
void modelloUfficiale(const QString& percorso, int pagine) {
  pdf::ksPDF doc;
  doc.BeginDoc(QFile::encodeName(percorso).toStdString());
  doc.SetScale(3, 1);
  doc.SetFont("Arial", 9, 0, 0);
  for (int i = 0; i < pagine; ++i) {
    int32_t n = 0;
    doc.BeginPage(n);
    doc.DrawText(1, 1.5f, "MODULO UFFICIALE", 1);
  }
  ASSERT_TRUE(doc.EndDoc());
}

}  // namespace

TEST(ModelliStampa, FileValidiConLeLoroPagineEIntestazioni) {
  const struct {
    const char* nome;
    int pagine;
    QStringList intestazioni;
  } casi[] = {
      {"f24.dat", 3, {"MODELLO DI PAGAMENTO UNIFICATO", "SEZIONE ERARIO", "SEZIONE INPS", "SEZIONE REGIONI",
                      "SEZIONE IMU E ALTRI TRIBUTI LOCALI", "codice tributo", "SALDO FINALE", "ESTREMI DEL VERSAMENTO"}},
      {"cu2019.dat", 2, {"CERTIFICAZIONE UNICA 2019", "DATI RELATIVI AL SOSTITUTO", "periodo d'imposta"}},
      {"cu2020.dat", 2, {"CERTIFICAZIONE UNICA 2020", "4 ammontare lordo corrisposto", "21 ritenute rimborsate"}},
      {"modello.pdf", 1, {"LIBRO UNICO DEL LAVORO", "periodo di paga", "codice fiscale", "descrizione", "trattenute"}},
  };
  for (const auto& c : casi) {
    const QString percorso = QDir(cartellaModelli).filePath(c.nome);
    ASSERT_TRUE(QFile::exists(percorso)) << c.nome;
    const Uscita qpdf = esegui("qpdf", {"--check", percorso});
    EXPECT_EQ(qpdf.codice, 0) << c.nome << qpdf.testo.toStdString();
    EXPECT_EQ(esegui("qpdf", {"--show-npages", percorso}).testo.trimmed().toInt(), c.pagine) << c.nome;
    QString testo;
    for (int p = 1; p <= c.pagine; ++p) testo += testoPagina(percorso, p);
    for (const QString& t : c.intestazioni) EXPECT_TRUE(testo.contains(t)) << c.nome << ": " << t.toStdString();
  }
  const QString copie = testoPagina(QDir(cartellaModelli).filePath("f24.dat"), 3);
  EXPECT_TRUE(copie.contains("COPIA PER IL CONTRIBUENTE")) << copie.toStdString();
}

// An F24 printed with no template in the data folder takes the shipped
// one; an official form put in the data folder takes its place.
TEST(ModelliStampa, F24SulModelloDistribuitoOSuQuelloDellaCartellaDati) {
  QTemporaryDir dati;
  ASSERT_TRUE(QDir().mkpath(dati.filePath("F24")));
  ksF24 f;
  ASSERT_NO_FATAL_FAILURE(test::fornituraClub(f));
  ASSERT_TRUE(f.SezioneErario("1001", "0001", 2024, test::euro("1234,56"), Money(), "", ""));
  ASSERT_TRUE(f.SezioneRegioni(9, "3802", "0001", 2024, test::euro("45,10"), Money()));
  const CartelleModelli modelli(dati.path(), cartellaModelli);
  const Esito<QStringList> scritti = f.Stampa(modelli, dati.filePath("F24"), true, true, false, false);
  ASSERT_TRUE(scritti) << scritti.motivo().toStdString();
  ASSERT_EQ(scritti->size(), 1);
  const QString pdf = scritti->first();
  EXPECT_EQ(esegui("qpdf", {"--check", pdf}).codice, 0);
  const QString banca = testoPagina(pdf, 1);
  for (const char* t : {"PRIMA COPIA PER LA BANCA", "SEZIONE ERARIO", "SEZIONE REGIONI", "1001", "3802", "1234 56",
                        "45 10", "Polisportiva Esempio"})
    EXPECT_TRUE(banca.contains(QString::fromUtf8(t))) << t << "\n" << banca.toStdString();
  EXPECT_TRUE(testoPagina(pdf, 2).contains("COPIA PER IL CONTRIBUENTE"));
  nellaCasella(pdf, 1, moduli::f24::cognome, moduli::f24::cognome.larghezza, "Polisportiva", "cognome,");
  nellaCasella(pdf, 1, moduli::f24::iban, moduli::f24::iban.larghezza, "60X0542811101000000123456", "codice");

  ASSERT_NO_FATAL_FAILURE(modelloUfficiale(dati.filePath("f24.dat"), 3));
  const Esito<QStringList> ufficiale = f.Stampa(modelli, dati.filePath("F24"), true, false, false, false);
  ASSERT_TRUE(ufficiale) << ufficiale.motivo().toStdString();
  const QString testo = testoPagina(ufficiale->first(), 1);
  EXPECT_TRUE(testo.contains("MODULO UFFICIALE")) << testo.toStdString();
  EXPECT_FALSE(testo.contains("SEZIONE ERARIO"));
}

TEST(ModelliStampa, CUSulModelloDistribuito) {
  QTemporaryDir dati;
  ksCU cu = test::fornituraProva();
  cu.Percettore(test::percettoreProva("Rossi", "RSSMRA80A01H501U"));
  CertificazioneCU c = test::certificazioneProva("1234,50");
  c.ritenuteAcconto = test::euro("246,90");
  cu.Certificazione(c);
  const DocumentiSostituiti scritti =
      cu.Stampa("2020", CartelleModelli(dati.path(), cartellaModelli), dati.path(), false);
  ASSERT_TRUE(scritti) << scritti.errore.toStdString();
  const QString pdf = scritti.percorsi.first();
  EXPECT_EQ(esegui("qpdf", {"--check", pdf}).codice, 0);
  const QString uno = testoPagina(pdf, 1), due = testoPagina(pdf, 2);
  for (const char* t : {"CERTIFICAZIONE UNICA 2020", "DATI RELATIVI AL PERCETTORE", "ROSSI", "MARIO", "2019"})
    EXPECT_TRUE(uno.contains(QString::fromUtf8(t))) << t << "\n" << uno.toStdString();
  for (const char* t : {"4 ammontare lordo corrisposto", "1234,50", "9 ritenute a titolo d'acconto", "246,90"})
    EXPECT_TRUE(due.contains(QString::fromUtf8(t))) << t << "\n" << due.toStdString();
  nellaCasella(pdf, 1, moduli::cu::cognomePercettore, moduli::cu::cognomePercettore.larghezza, "ROSSI", "cognome");
  nellaCasella(pdf, 1, moduli::cu::annoImposta, moduli::cu::annoImposta.larghezza, "2019", "periodo");
  nellaCasella(pdf, 2, moduli::cu::lordo, moduli::cu::lordo.larghezza, "1234,50", "4");
  nellaCasella(pdf, 2, moduli::cu::ritenuteAcconto, moduli::cu::ritenuteAcconto.larghezza, "246,90", "9");
}

TEST(ModelliStampa, PaginaDelLibroUnicoSulModelloDistribuito) {
  test::DatiLUL d;
  d.c.sessione.cartellaLibroUnico = d.cartella.filePath("Documenti/LibroUnico");
  d.c.sessione.cartellaDistribuiti = cartellaModelli;
  // The INAIL logo is not ours to ship: the club puts it in the data folder.
  QImage logo(40, 20, QImage::Format_RGB32);
  logo.fill(Qt::darkGreen);
  ASSERT_TRUE(logo.save(d.cartella.filePath("logoINAIL_BIG.png")));
  const qint64 profilo = d.profilo(50);
  const qint64 ricevuta = d.ricevuta(2, 3, QDate(2026, 3, 31), 300);
  ASSERT_EQ(creaBozzaLUL(d.contesto(), ricevuta, "C", profilo, 0), EsitoBozzaLUL::creata);
  ASSERT_TRUE(azzeraLULDaStampare(d.c.db));
  const qint64 pagina = d.c.db.ultimoID("LibroUnico");
  ASSERT_TRUE(marcaLULDaStampare(d.c.db, {pagina}));
  ASSERT_EQ(stampaCedoliniPDF(d.contesto(), false, false), 1);
  for (const auto& v : d.c.interazione.voci) ADD_FAILURE() << v.testo.toStdString();
  const QString pdf =
      QDir(d.c.sessione.cartellaLibroUnico).filePath("2026/03/2026-03-LUL-ID" + QString::number(pagina) + ".PDF");
  EXPECT_EQ(esegui("qpdf", {"--check", pdf}).codice, 0);
  const QString testo = testoPagina(pdf, 1);
  for (const char* t : {"LIBRO UNICO DEL LAVORO", "periodo di paga", "cognome e nome", "ROSSI MARCO", "RSSMRC85A02F205Z",
                        "totale competenze", "300,00"})
    EXPECT_TRUE(testo.contains(QString::fromUtf8(t))) << t << "\n" << testo.toStdString();
  const moduli::lul::Casella& cf = moduli::lul::caselle[6];
  ASSERT_STREQ(cf.colonna, "codFiscale");
  // The frame stands a little outside the box the printer centres in.
  const float cornice = cf.larghezza + 0.24f;
  nellaCasella(pdf, 1, moduli::Campo{cf.x + cf.larghezza / 2, cf.y + 0.5f, moduli::centro, 0, 0, cornice, ""}, cornice,
               "RSSMRC85A02F205Z", "codice");
}
