// The receipt block of the HTML printers, case by case.
#include <gtest/gtest.h>

#include "blocchi_ricevuta.h"
#include "impostazioni.h"

using namespace brivanto;

namespace {

// A receipt with every surcharge field filled, both the single rates and the per-bracket lists, so
// that a test sees which of them the year selects. The name and the reference text carry HTML
// characters to show escaping. aliqIRPEF is left unset, which is the case that prints 23.
RicevutaStampata ricevuta(int anno) {
  RicevutaStampata r;
  r.nominativo = QStringLiteral("Rossi <Marco>");
  r.meseRif = QStringLiteral("Marzo");
  r.annoRif = anno;
  r.periodoRif = QStringLiteral("corsi & gare");
  r.numRic = 5;
  r.dataPag = QDate(anno, 3, 10);
  r.totCompenso = Money::daEuro(1000);
  r.netto = Money::daEuro(1000);
  r.listAddReg = QStringLiteral("1,23%;");
  r.listAddReg2 = QStringLiteral("1,58%;");
  r.listAddCom = QStringLiteral("0,8%;");
  r.listAddCom2 = QStringLiteral("0,9%;");
  r.aliqAddREG = 1.4;
  r.aliqAddCOM = 0.5;
  r.strPag = QStringLiteral("Data, 10/03/2016");
  return r;
}

// The pieces are joined with a newline, so an expected text must lie within one piece of the block
// to be found.
QString testo(const RicevutaStampata& r, const Impostazioni& imp) { return bloccoRicevuta(r, imp).join(u'\n'); }

}  // namespace

// The note depends on both the net amount and opzBollo. With option 1, 77,47 gets it and 77,46
// gets a blank cell, so the limit itself is included; with option 0 even 900,00 has none.
TEST(BlocchiRicevuta, NotaDiBolloDa77e47) {
  Impostazioni imp;
  imp.opzBollo = 1;
  RicevutaStampata r = ricevuta(2026);
  const struct {
    qint64 centesimi;
    quint8 bollo;
    const char* nota;
  } casi[] = {{7747, 1, "<td align=right valign=top>Marca da bollo su originale</td>"},
              {7746, 1, "<td align=right valign=top>&nbsp;</td>"},
              {7747, 2, "<td align=right valign=top>Assolvimento imposta di bollo ai sensi del D.M. 17/06/2014</td>"},
              {90000, 0, "<td align=right valign=top>&nbsp;</td>"}};
  for (const auto& c : casi) {
    r.netto = Money::daCentesimi(c.centesimi);
    imp.opzBollo = c.bollo;
    EXPECT_TRUE(bloccoRicevuta(r, imp).first().contains(QString::fromUtf8(c.nota))) << c.centesimi << " " << int(c.bollo);
  }
}

// With opzNumRic set, receipt 5 reads "5/2017" but plain "5" for 2016. With it off, the line
// begins at the reference period, and opzQtaPrest appends the quantity with a decimal comma.
TEST(BlocchiRicevuta, NumeroConLAnnoDal2017) {
  Impostazioni imp;
  imp.opzNumRic = 1;
  EXPECT_TRUE(testo(ricevuta(2017), imp).contains("colspan='2'>Numero: <b>5/2017</b> - Periodo di riferimento: "));
  EXPECT_TRUE(testo(ricevuta(2016), imp).contains("colspan='2'>Numero: <b>5</b> - Periodo di riferimento: "));
  imp.opzNumRic = 0;
  imp.opzQtaPrest = 1;
  RicevutaStampata r = ricevuta(2016);
  r.qtaPrestazioni = 12.5;
  EXPECT_TRUE(testo(r, imp).contains("colspan='2'>Periodo di riferimento: <b>Marzo 2016 corsi &amp; gare</b> - Tot. "
                                     "prestazioni: <b>12,5</b> </td>"));
}

TEST(BlocchiRicevuta, AliquoteSoglieEAddizionaliDellAnno) {
  Impostazioni imp;
  RicevutaStampata r = ricevuta(2014);
  QString t = testo(r, imp);
  EXPECT_TRUE(t.contains("<b>Ritenuta a titolo d'imposta</b> (23,00%)<br><font size='1'>(solo per importi superiori a "
                         "€ 7.500,00 annui e fino a € 28.158,28)</font>"))
      << "23 when the rate is empty";
  EXPECT_EQ(t.count("Addizionale regionale (1,4%)"), 2) << "single rates up to 2014, in both brackets";
  EXPECT_EQ(t.count("Addizionale comunale (0,5%)"), 2);
  // From 2015 the lists replace the single rates: listAddReg (1,23) fills the first bracket and
  // listAddReg2 (1,58) the second, so the 1.4 and 0.5 still set on the receipt must not be the
  // ones printed.
  r = ricevuta(2015);
  r.aliqIRPEF = 38;
  t = testo(r, imp);
  EXPECT_TRUE(t.contains("<b>Ritenuta a titolo d'acconto</b> (38,00%)"));
  EXPECT_TRUE(t.contains("Addizionale regionale (1,23%)</td>")) << "the stored list's \";\" is not printed";
  EXPECT_TRUE(t.contains("Addizionale regionale (1,58%)</td>"));
  EXPECT_TRUE(t.contains("Addizionale comunale (0,9%)</td>"));
  // The stored separators are uneven on purpose: the output has one blank after each ";" and none
  // at the end.
  r.listAddCom = QStringLiteral("0,8%;1,2%; 1,4%;");
  EXPECT_TRUE(testo(r, imp).contains("Addizionale comunale (0,8%; 1,2%; 1,4%)</td>")) << "several bands";
  // The upper limit moves with the lower one, always 20.658,28 above it: 7.500,00 gives 28.158,28
  // up to 2017, and 10.000,00 gives 30.658,28 from 2018.
  EXPECT_TRUE(testo(ricevuta(2017), imp).contains("superiori a € 7.500,00 annui e fino a € 28.158,28"));
  EXPECT_TRUE(testo(ricevuta(2018), imp).contains("superiori a € 10.000,00 annui e fino a € 30.658,28"));
  EXPECT_TRUE(testo(ricevuta(2018), imp).contains("superiori a € 30.658,28 annui)"));
}

// A receipt without surcharge rates or reference text: no empty
// parentheses, no blank left where the missing part would be.
TEST(BlocchiRicevuta, SenzaAliquoteNePeriodoNienteParentesiNeSpaziVuoti) {
  Impostazioni imp;
  // One year on each side of the change, since 2014 prints the single rates and 2026 the lists;
  // both sources are emptied below.
  for (const int anno : {2014, 2026}) {
    RicevutaStampata r = ricevuta(anno);
    r.listAddReg = r.listAddReg2 = r.listAddCom = r.listAddCom2 = QString();
    r.aliqAddREG = r.aliqAddCOM = std::nullopt;
    r.periodoRif = QString();
    const QString t = testo(r, imp);
    // Matching up to the closing tag proves that nothing follows the label; the two hits are the
    // two income brackets.
    EXPECT_EQ(t.count("Addizionale regionale</td>"), 2) << anno;
    EXPECT_EQ(t.count("Addizionale comunale</td>"), 2) << anno;
    EXPECT_FALSE(t.contains(u'(' + QString() + u')') || t.contains(QStringLiteral("(%)"))) << anno;
    EXPECT_TRUE(t.contains(QStringLiteral("Periodo di riferimento: <b>Marzo %1</b>").arg(anno))) << anno;
    EXPECT_TRUE(t.contains(QStringLiteral("<br>Marzo %1</font>").arg(anno))) << "the band above, " << anno;
  }
}

TEST(BlocchiRicevuta, SoloViaggioSenzaRigheDelCompenso) {
  Impostazioni imp;
  RicevutaStampata r = ricevuta(2026);
  // A zero net amount is what removes the compensation rows, leaving only the travel refund.
  r.netto = Money();
  r.idRimborsoViaggio = 4;
  r.totRimborsoViaggio = Money::daEuro(62);
  // The figures agree with the total set above: 50 km x 0,42 x 2 days = 42,00, plus the two
  // amounts of 10,00, makes 62,00.
  r.viaggio = SpeseViaggioRicevuta{"Milano-Como", "Panda", "AB123CD", 50, Money::daCentesimi(42), 2,
                                   Money::daEuro(10), Money(), "", Money(), "1", Money::daEuro(10)};
  const QString t = testo(r, imp);
  for (const char* assente : {"Compenso lordo", "COMPENSO NETTO", "TOTALE</span>", "A U T O C E R T", "Imponibile"})
    EXPECT_FALSE(t.contains(QString::fromLatin1(assente))) << assente;
  EXPECT_TRUE(t.contains("<b>Percorso:</b>Milano-Como - <b>Modello auto:</b> Panda - <b>targa:</b> AB123CD"));
  EXPECT_TRUE(t.contains("Km:50 x Euro (tariffa ACI): 0,42 x gg: 2</td><td width='50%' align='right'>42,00</td>"));
  EXPECT_TRUE(t.contains("<b>TOTALE RIMBORSI VIAGGIO</b></td><td width='50%' align='right'><b>62,00</b>"));
  EXPECT_TRUE(t.contains("Con il ricevimento della somma suindicata"));
  // With a net amount again, the compensation rows return and the grand total adds the refund:
  // 100,00 + 62,00 = 162,00.
  r.netto = Money::daEuro(100);
  EXPECT_TRUE(testo(r, imp).contains("<b><span style='font-size: 13px'>162,00</span></b>"));
  EXPECT_TRUE(testo(r, imp).contains("A U T O C E R T"));
  // A sheet whose kilometres by its rate do not fit prints them as nought,
  // as it computed them when entered.
  r.viaggio->aci = Money::daEuro(900'000'000'000'000);
  // In ten-thousandths of a euro the rate is 9 x 10^18, just within a signed 64-bit integer;
  // multiplied by 50 km it no longer fits.
  EXPECT_EQ(r.viaggio->chilometri(), Money());
}

// The name is put in capitals before it is escaped; the other way round the entities would come
// out as "&LT;" and "&GT;".
TEST(BlocchiRicevuta, ValoriDelDatabaseProtetti) {
  Impostazioni imp;
  const QString t = testo(ricevuta(2026), imp);
  EXPECT_TRUE(t.contains("ROSSI &lt;MARCO&gt;"));
  EXPECT_TRUE(t.contains("Marzo 2026 corsi &amp; gare"));
  EXPECT_FALSE(t.contains("<MARCO>"));
}
