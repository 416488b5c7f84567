// The declaration and the self-certification of a printed receipt.
#include <gtest/gtest.h>

#include "motore_ritenute.h"
#include "testi_ricevuta.h"

using namespace brivanto;

namespace {

// Values that show what the text does to them: the backtick stays in the surname, the blanks round
// " FIN 778 " are trimmed, and the & < > of the company name come out as HTML entities.
DatiDichiarazione dati(int tipo) {
  DatiDichiarazione d;
  d.tipoContratto = tipo;
  d.cognome = QStringLiteral("D`Angelo");
  d.nome = QStringLiteral("Anna");
  d.lNascita = QStringLiteral("Torino");
  d.dNascita = QDate(1990, 5, 17);
  d.codFiscale = QStringLiteral("DNGNNA90E57L219X");
  d.federazione = QStringLiteral(" FIN 778 ");
  d.indirizzoCollaboratore = QStringLiteral("Corso Francia 10 - 10138 Torino (TO)");
  d.ragioneSociale = QStringLiteral("Nuoto & Sole <ASD>");
  d.indirizzoCentro = QStringLiteral("Via dello Sport 1 - 20121 Milano (MI) - C.F. 91234567890");
  d.coni = QStringLiteral("12345");
  d.dataContratto = QDate(2025, 8, 25);
  d.qualifica = QStringLiteral("Istruttore");
  return d;
}

}  // namespace

TEST(TestiRicevuta, DichiarazioneSportiva) {
  DatiDichiarazione d = dati(1);
  // With default options the contract date is printed, while the card number and the CONI
  // registration stay out although both are filled in. The comparison is exact, so the two blanks
  // in "residente in  Corso" count.
  EXPECT_EQ(testoDichiarazione(d, {}),
            "In riferimento all'accordo del 25/08/2025 relativo a prestazioni di attività sportiva dilettantistica ex "
            "articolo 25 Legge 13/5/1999 n.133 e articolo 37 Legge 342/2000 e successive modifiche, in qualità di "
            "<b>Istruttore</b>, il/la sottoscritto/a <b>D`ANGELO Anna</b> nato/a a Torino il 17/05/1990 e residente "
            "in  Corso Francia 10 - 10138 Torino (TO) Codice fiscale DNGNNA90E57L219X, dichiara di ricevere da "
            "<b>Nuoto &amp; Sole &lt;ASD&gt;</b> con sede in Via dello Sport 1 - 20121 Milano (MI) - C.F. 91234567890, "
            "quale compenso per le prestazioni effettuate nell'esercizio diretto di attività sportiva "
            "dilettantistica, le seguenti somme:");
  // Without a qualification the whole "in qualità di" phrase goes, leaving two blanks before
  // "il/la".
  d.qualifica.reset();
  // Only the option named here changes, the others keep their defaults. The date goes together
  // with its "del".
  const QString senza = testoDichiarazione(d, {.dataContratto = false});
  EXPECT_TRUE(senza.startsWith("In riferimento all'accordo  relativo a")) << senza.toStdString();
  EXPECT_TRUE(senza.contains("successive modifiche,  il/la sottoscritto/a"));
  // The indennita option brings in both the card number and the CONI registration, and the sum is
  // called "indennità" instead of "compenso".
  const QString indennita = testoDichiarazione(d, {.indennita = true});
  EXPECT_TRUE(indennita.contains("DNGNNA90E57L219X, con tessera FIN 778, dichiara di ricevere"));
  EXPECT_TRUE(indennita.contains("C.F. 91234567890, iscritta al registro CONI con il n° 12345, quale indennità per"));
  // qualifica is still empty here: sedeLegale supplies its own role, so the phrase dropped above
  // is back.
  EXPECT_TRUE(testoDichiarazione(d, {.sedeLegale = true})
                  .contains("in qualità di <b>allenatore sportivo dilet.</b>, il/la sottoscritto/a <b>D`ANGELO Anna"
                            "</b> nato/a a Torino il 17/05/1990 e residente in  Corso Francia 10 - 10138 Torino (TO) "
                            "Codice fiscale DNGNNA90E57L219X, dichiara di ricevere da <b>"));
}

TEST(TestiRicevuta, DichiarazioneAmministrativaEForfettaria) {
  DatiDichiarazione d = dati(2);
  // A plain apostrophe becomes a backtick in the printed name: O'Neil gives O`NEIL.
  d.cognome = QStringLiteral("O'Neil");
  // Type 2 has its own wording: the qualification stands as the kind of work, and a single blank
  // precedes the address.
  EXPECT_EQ(testoDichiarazione(d, {.dataContratto = false}),
            "In riferimento al contratto di collaborazione  relativo a prestazioni di Istruttore ai sensi "
            "dell'Articolo 90 della Legge 289 del 27/12/2002 e degli Articoli 67 e 69 del  DPR 917 del 22/12/86 (Testo "
            "Unico delle Imposte sui Redditi), il/la sottoscritto/a <b>O`NEIL Anna</b> nato a Torino il 17/05/1990 e "
            "residente in Corso Francia 10 - 10138 Torino (TO) Codice fiscale DNGNNA90E57L219X, quale compenso per le "
            "prestazioni suddette dichiara di ricevere da <b>Nuoto &amp; Sole &lt;ASD&gt;</b> con sede in Via dello "
            "Sport 1 - 20121 Milano (MI) - C.F. 91234567890, le seguenti somme:");
  // The administrative wording takes the place of the qualification, even though that field is
  // filled.
  EXPECT_TRUE(testoDichiarazione(d, {.amministrativoGestionale = true})
                  .contains("del 25/08/2025 relativo a prestazioni di carattere amministrativo gestionale ai sensi"));
  // With both options on, sedeLegale decides the opening, which names sporting activity and not
  // administrative work.
  EXPECT_TRUE(testoDichiarazione(d, {.sedeLegale = true, .amministrativoGestionale = true})
                  .startsWith("In riferimento al contratto di collaborazione coordinata e continuativa del 25/08/2025 "
                              "relativo a prestazioni di attività sportiva dilettantistica (art. 67"));
  // Types 3 and 4 use none of the data: the first gives only this marker, the second an empty
  // text.
  EXPECT_EQ(testoDichiarazione(dati(3), {}), "*forfait*");
  EXPECT_EQ(testoDichiarazione(dati(4), {}), "");
}

TEST(TestiRicevuta, AutocertificazioneSogliaDellAnnoECasellaSegnata) {
  // The limits come from the withholding engine by year, so the amounts expected below, 7.500,00
  // for 2017 and 10.000,00 for 2018, also depend on its tables.
  const Money soglia2017 = impostaSoglie(2017).sogliaEsenzione, soglia2018 = impostaSoglie(2018).sogliaEsenzione;
  // The last argument says whether the limit is exceeded: false puts the X in the NON row, true in
  // the other one. Both rows are printed either way, the unmarked box holding &nbsp;.
  const QString senza = testoAutocertificazione("D`Angelo", "Anna", soglia2017, false);
  EXPECT_TRUE(senza.startsWith("Il/La sottoscritto/a <b>D`ANGELO Anna</b> dichiara, sotto la propria"));
  EXPECT_TRUE(senza.contains("<b>X</b></font></td></tr></table></td><td >&nbsp;<b>NON</b> superano il limite annuo "
                             "di € 7.500,00</td>"))
      << senza.toStdString();
  EXPECT_TRUE(senza.contains("<b>&nbsp;</b></font></td></tr></table></td><td >&nbsp;superano"));
  const QString con = testoAutocertificazione("D`Angelo", "Anna", soglia2018, true);
  EXPECT_TRUE(con.contains("<b>&nbsp;</b></font></td></tr></table></td><td >&nbsp;<b>NON</b> superano il limite "
                           "annuo di € 10.000,00</td>"));
  EXPECT_TRUE(con.contains("<b>X</b></font></td></tr></table></td><td >&nbsp;superano il limite annuo di € "
                           "10.000,00</td></tr></table></center>"));
  // The table markup is compared literally, double blanks included, so even a change of spacing
  // fails here.
  EXPECT_TRUE(con.contains("<td  width=35>&nbsp;</td><td  width=25 height=25><table border=1 width=100% height=100% "
                           "cellspacing=0 cellpadding=0 ><tr>"));
}
