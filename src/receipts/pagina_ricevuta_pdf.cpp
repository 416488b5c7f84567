/*
 * Draws one receipt through ksPDF from top to bottom, on as many pages as it takes.
 * disegnaRicevutaPDF makes a Pagina, which holds the current height y, the line height h and the
 * page breaks, and hands it to one of two layouts. Their sections share that Pagina: they ask it
 * for room, draw at y and move y below what they drew. Font and box style are state of the
 * document, so a section sets what it needs and puts the body font back for the next. The two
 * functions at the end work on strings alone.
 */
#include "pagina_ricevuta_pdf.h"

#include <algorithm>

#include "cp1252.h"
#include "date.h"
#include "documento_html.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "ks_pdf.h"
#include "motore_ritenute.h"
#include "numero_generale.h"
#include "testi_ricevuta.h"

namespace brivanto {

namespace {

using pdf::ksPDF;

constexpr int32_t sinistra = 1, destra = 2, centrato = 4, giustificato = 64;
constexpr int32_t soloTesto = 1, conCornice = 2;
constexpr int32_t tuttiILati = 15;
// Nothing is drawn below the foot: what would pass it starts the next page,
// below the tax code that heads it.
constexpr float piede = 28.2f, inizioSeguito = 2.5f;
// The self-certification starting lower than this goes on the next page.
constexpr float limiteAutocertificazione = 24.5f;
constexpr float corpo = 8, corpoPrestazioni = 7.5f;
const QString a_capo = QStringLiteral("\r\n");
const QString rigaFirma = QStringLiteral("Firma _________________________________");

// What the page draws: Windows-1252, composed (a letter and its combining
// accent as the one accented letter), each stored backtick the apostrophe
// it stands for ("D'Angelo"), as the collaborator reads it.
std::string cp(const QString& testo) { return aCp1252(testoMostrato(testoComposto(testo))).toStdString(); }

// The tags written here and in grande are among those Pagina::inizia registers, so the result is
// meant for the rich text calls.
QString euro(Money importo) { return QStringLiteral("<b>€ ") + formatEuro(importo) + QStringLiteral("</b>"); }

QString grande(const QString& testo) { return QStringLiteral("<big>") + testo + QStringLiteral("</big>"); }

// Where the drawing stands on the current page: y below the last element.
class Pagina {
 public:
  // The tax code is converted once, for the head of each further page. corpoTesto is the size
  // seguito puts back after drawing that head: 10 for the flat-rate layout, 8 for the other.
  Pagina(ksPDF& doc, const QString& codFiscale, float corpoTesto)
      : doc(doc), intestazione_(cp(codFiscale.toUpper())), corpoTesto_(corpoTesto) {}

  // The first page of a receipt, with the tags its texts use.
  void inizia() {
    apriPagina();
    doc.SetTextTag("b", "", 0, 1, 0, "", "");
    doc.SetTextTag("u", "", 0, 4, 0, "", "");
    doc.SetTextTag("i", "", 0, 2, 0, "", "");
    doc.SetTextTag("big", "", 10, 1, 0, "", "");
    doc.SetFont("Arial", corpo, 0, 0);
    // Measured after SetFont, since it depends on the font in force. It is taken once at size 8
    // and the row heights derive from it, so they stay the same while a section uses another size.
    h = doc.GetTextHeight();
  }
  // The top of an element so high: on the next page when it would pass the
  // foot.
  float posto(float altezza) {
    // With y at 27.9 a row 0.5 high would end at 28.4, past 28.2, so it starts at 2.5 on a new
    // page; one that ends exactly at the foot stays. An element is moved whole and never split,
    // and y is not advanced here: the caller does it after drawing.
    if (y + altezza > piede) seguito();
    return y;
  }
  // A page more, headed by the tax code; the text font stays.
  void seguito() {
    apriPagina();
    doc.SetFont("Arial", corpo, 0, 0);
    doc.DrawText(10.5f, 1, intestazione_, centrato);
    // Leaves the body font in force, whatever was set before the break. A caller that draws in
    // another size must therefore set it after posto, as prestazioni does.
    doc.SetFont("Arial", corpoTesto_, 0, 0);
    y = inizioSeguito;
  }
  // A framed cell at y; a cell without text is its frame alone.
  void cella(float x, float larghezza, float altezza, const QString& testo, int32_t allineamento) {
    // Neither asks for room nor moves y, so that two cells can stand side by side; riga and
    // rigaIntera do both around it.
    if (testo.trimmed().isEmpty())
      doc.DrawRect(x, y, larghezza, altezza, conCornice, tuttiILati, 0);
    else
      doc.DrawTextRich(x, y, larghezza, altezza, cp(testo), allineamento, conCornice);
  }
  // A row of the table of amounts: label and amount, framed, on the right.
  void riga(const QString& etichetta, const QString& importo, float altezza) {
    // Room is asked once for the whole row: asked by each cell, a break could part the label from
    // its amount.
    posto(altezza);
    cella(1, 11.5f, altezza, etichetta, destra);
    cella(12.5f, 7.5f, altezza, importo, destra);
    y += altezza;
  }
  // A row across the table.
  void rigaIntera(const QString& testo) {
    posto(r1());
    cella(1, 19, r1(), testo, sinistra);
    y += r1();
  }
  // Text without a frame that grows to its lines, whole on the next page
  // when it would pass the foot.
  void paragrafo(float x, float larghezza, const QString& testo, int32_t allineamento) {
    const std::string t = cp(testo);
    // Measured on the same converted text that is drawn below. A height of zero means nothing to
    // draw, and y stays where it was.
    const float altezza = doc.GetTextRichHeight(larghezza, t);
    if (altezza == 0) return;
    posto(altezza);
    // The height passed is 0 so that the box grows with its text; the real bottom is then read
    // back from the document.
    doc.DrawTextRich(x, y, larghezza, 0, t, allineamento, soloTesto);
    y = doc.GetY();
  }
  // One line at the baseline y, left and right.
  void lineaFirma(float sinistraX, const QString& data, float destraX) {
    // Only checks that the baseline has not already passed the foot. Both texts share it, and y is
    // left on it, so the caller adds the space that follows.
    posto(0);
    doc.DrawText(sinistraX, y, cp(data), sinistra);
    doc.DrawText(destraX, y, cp(rigaFirma), destra);
  }

  // Heights of a row with one line, with two lines and with one line in the big font. With h at
  // 0.35 they are 0.45, 0.8 and 0.62.
  float r1() const { return h + 0.1f; }
  float r2() const { return 2 * h + 0.1f; }
  float r3() const { return 1.2f * h + 0.2f; }

  ksPDF& doc;
  float y = 0;
  float h = 0;  // the line height of the text font

 private:
  void apriPagina() {
    int32_t numero = 0;
    doc.BeginPage(numero);
    doc.SetLineWidth(0.01f);
  }

  std::string intestazione_;
  float corpoTesto_;
};

// Places the tax code, the stamp note, the collaborator and the centre at fixed spots of the first
// page. It does not use or move p.y, so the caller decides where the body starts.
void intestazioni(Pagina& p, const RicevutaPDF& d, const Impostazioni& imp) {
  const RicevutaStampata& r = d.r;
  ksPDF& doc = p.doc;
  doc.DrawText(10.5f, 1, cp(d.codFiscale.toUpper()), centrato);
  if (const QString nota = notaBollo(r.netto, imp); !nota.isEmpty()) doc.DrawText(20, 1.3f, cp(nota), destra);
  doc.SetBoxStyle(1, 0, 0, 0, 0, 0, tuttiILati, 0);
  doc.DrawTextBox(1, 1.3f, 10, 3,
                  cp(r.nominativo + a_capo + r.indirizzo + a_capo + r.meseRif + u' ' + QString::number(r.anno())),
                  sinistra, soloTesto);
  // Joined with <br> so that the breaks added here and any already inside the fields become CR LF
  // in one replacement, before the rest of the HTML is turned into text.
  const QString centro = d.indi1 + QStringLiteral("<br>") + r.indi2 + QStringLiteral("<br>") + r.indi3 +
                         QStringLiteral("<br>") + r.indi4;
  doc.DrawTextBox(12, 2, 7, 5, cp(testoDaHtml(QString(centro).replace(QStringLiteral("<br>"), a_capo))), sinistra,
                  soloTesto);
}

QString rigaPeriodo(const RicevutaStampata& r, const Impostazioni& imp) {
  return numeroStampato(r, imp) + QStringLiteral("Periodo di riferimento: <b>") + periodoRicevuta(r) + QStringLiteral("</b>") +
         (imp.opzQtaPrest ? QStringLiteral(" - Tot. prestazioni: <b>") + numeroGenerale(r.qtaPrestazioni) +
                                QStringLiteral("</b>")
                          : QString());
}

// "<b>Addizionale regionale</b> (1,23%) ": the surcharge and its rates,
// without parentheses when the receipt has none.
QString addizionale(const char* quale, const QString& aliquote) {
  return QStringLiteral("<b>Addizionale ") + QLatin1String(quale) + QStringLiteral("</b>") +
         traParentesi(aliquoteStampate(aliquote)) +
         u' ';
}

// The withholding rows, with the limits of the payment year.
void compensi(Pagina& p, const RicevutaStampata& r, const Impostazioni& imp) {
  // The year is that of the payment date, not of the reference period: a December receipt paid in
  // January prints the limits of the new year.
  const Soglie soglie = impostaSoglie(r.dataPag.year());
  const QString aliquota = aliquotaIRPEF(r);
  p.riga(imp.opzRicSedeLegale ? QStringLiteral("Compenso lordo (ex art. 37 L.342/2000) ")
                              : QStringLiteral("Compenso lordo (ex art. L. 342/2000) "),
         euro(r.totCompenso), p.r1());
  // One taxable amount for both kinds of withholding, whose two parts are kept apart in the rows
  // below: irpef with its surcharges, then irpef2 with its own.
  p.riga(QStringLiteral("<b>Imponibile IRPEF</b> "), euro(r.imponibile + r.imponibile2), p.r1());
  // The label holds a line break, hence the two-line height; a longer label would need a taller
  // row, since the height of a cell is fixed by its caller.
  p.riga(QStringLiteral("<b>Ritenuta a titolo d'imposta</b> (") + aliquota + QStringLiteral(" %) ") + a_capo +
             QStringLiteral("(solo per importi superiori a € ") + formatEuro(soglie.sogliaEsenzione) +
             QStringLiteral(" annui e fino a € ") + formatEuro(soglie.sogliaMassima) + QStringLiteral(") "),
         euro(r.irpef), p.r2());
  p.riga(addizionale("regionale", r.listAddReg), euro(r.addReg), p.r1());
  p.riga(addizionale("comunale", r.listAddCom), euro(r.addCom), p.r1());
  p.riga(QStringLiteral("<b>Ritenuta a titolo d'acconto</b> (") + aliquota + QStringLiteral(" %) ") + a_capo +
             QStringLiteral("(solo per importi superiori a € ") + formatEuro(soglie.sogliaMassima) +
             QStringLiteral(" annui) "),
         euro(r.irpef2), p.r2());
  p.riga(addizionale("regionale", r.listAddReg2), euro(r.addReg2), p.r1());
  p.riga(addizionale("comunale", r.listAddCom2), euro(r.addCom2), p.r1());
  const std::pair<const char*, Money> altre[] = {{"<b>Trattenute Fondo Pensione</b> ", r.trattFP},
                                                 {"<b>Trattenute Garanzie Accessorie</b> ", r.trattGA},
                                                 {"<b>Trattenute varie</b> ", r.trattVarie},
                                                 {"<b>Rimborso documentato</b> ", r.rimborso}};
  // These rows appear only when they have an amount, while the withholding rows above are printed
  // at zero too. The test is for different from zero, so a negative amount is shown as well.
  for (const auto& [etichetta, importo] : altre)
    if (importo != Money()) p.riga(QString::fromUtf8(etichetta), euro(importo), p.r1());
}

void viaggi(Pagina& p, const QList<ViaggioRicevuta>& viaggi) {
  p.rigaIntera(QStringLiteral("<b>DETTAGLIO DELLE SPESE DI VIAGGIO E TRASFERIMENTO</b>"));
  for (const ViaggioRicevuta& viaggio : viaggi) {
    const SpeseViaggioRicevuta& v = viaggio.spese;
    // The amount is left empty, so cella draws just the frame and the column of amounts stays
    // unbroken.
    p.riga(QStringLiteral("Percorso: ") + v.percorso + a_capo + QStringLiteral("Modello auto: ") + v.modello +
               QStringLiteral(" targa: ") + v.targa + u' ',
           QString(), p.r2());
    p.riga(QStringLiteral("Km: ") + numeroGenerale(v.km) + QStringLiteral(" x Euro (tariffa ACI): ") +
               formatEuro(v.aci) + QStringLiteral(" x gg: ") + QString::number(v.giorni) + u' ',
           euro(v.chilometri()), p.r1());
    p.riga(QStringLiteral("Pedaggi autostradali "), euro(v.pedaggi), p.r1());
    p.riga(QStringLiteral("Biglietti di viaggio (aereo, nave, treno, bus o ricevute taxi) "), euro(v.biglietti),
           p.r1());
    if (v.altro != Money()) p.riga(u' ' + v.testoAltro, euro(v.altro), p.r1());
    p.riga(QStringLiteral("Spese pernottamenti e pasti (allegate n. ") + v.totRicevute +
               QStringLiteral(" ricevute fiscali) "),
           euro(v.vittoAlloggio), p.r1());
    // The sheet's own total is printed as it was given; it is not added up from the rows above.
    p.riga(QStringLiteral("<b>TOTALE RIMBORSI VIAGGIO</b> "), euro(viaggio.totale), p.r1());
  }
}

// The services two by two on a row, in a smaller font.
void prestazioni(Pagina& p, const QString& sportRick) {
  const ElencoPrestazioni elenco = elencoPrestazioni(sportRick);
  ksPDF& doc = p.doc;
  p.y += 0.3f;
  // Room is asked for the heading alone, so it can be the last thing on a page with the items
  // starting on the next.
  p.posto(p.r1());
  doc.DrawTextRich(1, p.y, 11.5f, p.r1(), cp(QStringLiteral("<u><b>") + elenco.titolo + QStringLiteral("</b></u>")),
                   sinistra, soloTesto);
  p.y = doc.GetY();
  // The inner loop stops at the end of the list, so five items make rows of two, two and one, the
  // last with its right half empty.
  for (qsizetype i = 0; i < elenco.voci.size(); i += 2) {
    p.posto(p.r1());
    // Set after posto, because a page break puts the body font back; set before it, the first row
    // of a new page would come out larger.
    doc.SetFont("Arial", corpoPrestazioni, 0, 0);
    // Both items start at the same y and the next row starts below the longer one: with bottoms at
    // 20.4 and 20.8 it starts at 20.8.
    float fondo = p.y;
    for (qsizetype k = i; k < std::min(i + 2, elenco.voci.size()); ++k) {
      doc.DrawTextRich(k == i ? 1.5f : 10.5f, p.y, 9, p.r1(),
                       cp(QStringLiteral("» <i>") + elenco.voci[k] + QStringLiteral("</i>")), sinistra, soloTesto);
      fondo = std::max(fondo, doc.GetY());
    }
    doc.SetFont("Arial", corpo, 0, 0);
    p.y = fondo;
  }
}

// The statement against the yearly limit of the payment year, ticked by
// the taxable amount; on the next page when it starts too low to fit.
void autocertificazione(Pagina& p, const RicevutaStampata& r) {
  ksPDF& doc = p.doc;
  const QString testo = QStringLiteral("Il/La sottoscritto/a <b>") + r.nominativo + QStringLiteral("</b> ") +
                        dichiarazioneCompensiPercepiti;
  const QString limite = formatEuro(impostaSoglie(r.dataPag.year()).sogliaEsenzione) + u' ';
  // Decides which of the two boxes gets the X: the left one when there is no taxable amount at
  // all, else the right one.
  const bool esente = r.imponibile + r.imponibile2 == Money();
  doc.SetBoxStyle(1.2f, 0.8f, 0, 0, 0, 0, tuttiILati, 0);
  // Measured before the title is drawn, while the page can still be chosen, and with the box style
  // the paragraph is then drawn with.
  const float altezzaTesto = doc.GetTextRichHeight(19, cp(testo));
  p.y += 0.9f;
  // The sum adds up the gaps, the statement, the row of boxes and the signature, so that they stay
  // together. With y at 24, a text 2 high and r3 at 0.62 it gives 28.32, past the foot, and the
  // block moves on although it starts above 24.5.
  if (p.y > limiteAutocertificazione || p.y + 0.3f + altezzaTesto + 0.4f + p.r3() + 1 > piede) p.seguito();
  doc.SetFont("Arial", 13, 1, 0);
  doc.DrawText(10.5f, p.y, "A U T O C E R T I F I C A Z I O N E", centrato);
  doc.SetFont("Arial", corpo, 0, 0);
  p.y += 0.3f;
  p.paragrafo(1, 19, testo, giustificato);
  doc.SetBoxStyle(1, 0, 0, 0, 0, 0, tuttiILati, 0);
  p.y += 0.3f;
  const float lato = p.r3(), altezza = 1.2f * p.h + 0.1f;
  // The boxes and their texts are drawn at heights worked out from the same y, which must not move
  // until all four are placed; no room is asked here, as it was reckoned above.
  doc.DrawTextRich(3, p.y, lato, altezza, cp(grande(esente ? QStringLiteral("X") : QStringLiteral(" "))), centrato,
                   conCornice);
  doc.DrawTextRich(12.5f, p.y, lato, altezza, cp(grande(esente ? QStringLiteral(" ") : QStringLiteral("X"))),
                   centrato, conCornice);
  doc.DrawTextRich(3.8f, p.y + 0.1f, 8.5f, p.r3(),
                   cp(QStringLiteral("<b>NON</b> superano il limite annuo di € ") + limite), sinistra, soloTesto);
  doc.DrawTextRich(13.3f, p.y + 0.1f, 7, p.r3(), cp(QStringLiteral("superano il limite annuo di € ") + limite),
                   sinistra, soloTesto);
  // The signature line goes one centimetre below the last text drawn, the one beside the right
  // box.
  p.y = doc.GetY() + 1;
  p.lineaFirma(1, QStringLiteral("Data, ") + testoData(r.dataPag), 20);
}

void ricevuta(Pagina& p, const RicevutaPDF& d, const Impostazioni& imp) {
  const RicevutaStampata& r = d.r;
  ksPDF& doc = p.doc;
  doc.SetFont("Arial", 14, 1, 0);
  doc.DrawText(10.5f, 5, "R I C E V U T A", centrato);
  // Read before anything else is drawn: GetY tells the bottom of the last text, and intestazioni
  // draws boxes of its own. The declaration starts from this value.
  const float titolo = doc.GetY();
  doc.SetFont("Arial", corpo, 0, 0);
  intestazioni(p, d, imp);
  doc.SetBoxStyle(1.2f, 0.8f, 0, 0, 0, 0, tuttiILati, 0);
  p.y = titolo + 0.3f;
  p.paragrafo(1, 19, testoDaHtml(r.testo1), giustificato);
  doc.SetBoxStyle(1, 0, 0.1f, 0.05f, 0.1f, 0, tuttiILati, 0);
  p.y += 0.3f;
  p.rigaIntera(rigaPeriodo(r, imp));
  // A receipt for travel alone has no withholding rows and, further down, no self-certification.
  // The travel sheets depend on the linked id instead, so a receipt can show both tables.
  if (!r.soloViaggio()) compensi(p, r, imp);
  if (r.idRimborsoViaggio != 0) viaggi(p, d.viaggi);
  p.riga(grande(QStringLiteral("COMPENSO NETTO")) + u' ', grande(QStringLiteral("€ ") + formatEuro(r.netto)), p.r3());
  // The net amount is printed in any case; the total to pay is added only when a travel refund
  // makes it a different figure.
  if (r.totRimborsoViaggio != Money())
    p.riga(grande(QStringLiteral("TOTALE")) + u' ',
           grande(QStringLiteral("€ ") + formatEuro(r.daPagare())), p.r3());
  p.y += 0.3f;
  p.paragrafo(1, 15.5f, testoPagamentoPDF(r.pagamento, r.iban, d.intestatarioIBAN, imp.opzIBAN != 0), sinistra);
  if (imp.opzSportRick && !r.sportRick.isEmpty()) prestazioni(p, r.sportRick);
  doc.SetBoxStyle(1.2f, 0.8f, 0, 0, 0, 0, tuttiILati, 0);
  p.y += 0.3f;
  p.paragrafo(1, 19,
              QStringLiteral("Con il ricevimento della somma suindicata dichiaro di null'altro avere o pretendere, a "
                             "qualsiasi titolo, quale corrispettivo per la mia collaborazione sportiva dilettantistica "
                             "per il periodo suindicato, riconoscendola esatta e corrispondente all'attività da me "
                             "effettivamente svolta."),
              giustificato);
  doc.SetBoxStyle(1, 0, 0, 0, 0, 0, tuttiILati, 0);
  p.y += 0.9f;
  p.lineaFirma(1, QStringLiteral("Data, ") + testoData(r.dataPag), 20);
  if (imp.opzPrintC && !r.soloViaggio()) autocertificazione(p, r);
}

// The flat-rate receipt: the words of its HTML layout, centred title and
// statements, justified paragraphs, a larger body.
void ricevutaForfait(Pagina& p, const RicevutaPDF& d, const Impostazioni& imp) {
  // To be called only when d.forfait is set: it is read without a check, which disegnaRicevutaPDF
  // has made.
  ksPDF& doc = p.doc;
  const TestiForfait t = testiForfait(*d.forfait, imp);
  constexpr float x = 1.5f, larghezza = 18, destraFirma = 19.5f;
  if (const QString nota = notaBollo(d.forfait->netto, imp); !nota.isEmpty())
    doc.DrawText(20, 1.3f, cp(nota), destra);
  doc.SetFont("Arial", 14, 1, 0);
  doc.DrawText(10.5f, 5, "RICEVUTA", centrato);
  doc.SetFont("Arial", 10, 0, 0);
  doc.SetBoxStyle(1.4f, 0, 0, 0, 0, 0, tuttiILati, 0);
  // The text starts at a fixed height below the title, not at one read back from it. From here on
  // y moves by the paragraphs and by the gaps added between them.
  p.y = 6.2f;
  p.paragrafo(x, larghezza, testoDaHtml(t.collaboratore + a_capo + t.codiceFiscale), giustificato);
  p.y += 0.6f;
  p.paragrafo(x, larghezza, QStringLiteral("<b>DICHIARA di ricevere</b>"), centrato);
  p.y += 0.6f;
  p.paragrafo(x, larghezza, testoDaHtml(t.centro + t.somma + t.periodo), giustificato);
  // Without an IBAN the gap is skipped too, so no hole is left before the signature.
  if (!t.iban.isEmpty()) {
    p.y += 0.4f;
    p.paragrafo(x, larghezza, testoDaHtml(t.iban), sinistra);
  }
  p.y += 1.2f;
  p.lineaFirma(x, testoDaHtml(t.luogoData), destraFirma);
  if (!imp.opzPrintC) return;
  p.y += 1.5f;
  p.paragrafo(x, larghezza, QStringLiteral("<b>AUTOCERTIFICAZIONE</b>"), centrato);
  p.y += 0.6f;
  p.paragrafo(x, larghezza, testoDaHtml(t.autocertificazione), giustificato);
  p.y += 1.2f;
  p.lineaFirma(x, testoDaHtml(t.luogoData), destraFirma);
}

}  // namespace

// The document must be open already. The pages are opened through Pagina, and inizia must come
// before either layout, which count on its tags and its line height.
void disegnaRicevutaPDF(ksPDF& doc, const RicevutaPDF& d, const Impostazioni& imp) {
  Pagina p(doc, d.codFiscale, d.forfait ? 10 : corpo);
  p.inizia();
  if (d.forfait)
    ricevutaForfait(p, d, imp);
  else
    ricevuta(p, d, imp);
  doc.EndPage();
}

QString testoPagamentoPDF(const QString& pagamento, const QString& iban, const QString& intestatario, bool conIBAN) {
  // A mode other than B, A or C leaves this label with nothing after it. The brackets need a
  // transfer, the option and an IBAN that is not blank; the holder, in capitals, is added only
  // when known.
  QString testo = QStringLiteral("Modalità di pagamento preferita: ");
  if (pagamento == QLatin1String("B")) {
    testo += QStringLiteral("Bonifico ");
    if (conIBAN && !iban.trimmed().isEmpty())
      testo += QStringLiteral(" (") + iban.trimmed() +
               (intestatario.trimmed().isEmpty() ? QString()
                                                 : QStringLiteral(" intestato a ") + intestatario.trimmed().toUpper()) +
               QStringLiteral(") ");
  } else if (pagamento == QLatin1String("A")) {
    testo += QStringLiteral("Assegno ");
  } else if (pagamento == QLatin1String("C")) {
    testo += QStringLiteral("Contanti ");
  }
  return testo;
}

ElencoPrestazioni elencoPrestazioni(const QString& sportRick) {
  ElencoPrestazioni e;
  // The heading is taken from between the tags, 3 being the length of "<u>". An empty or unclosed
  // pair falls back to the fixed title.
  const qsizetype u = sportRick.indexOf(QLatin1String("<u>")), fineU = sportRick.indexOf(QLatin1String("</u>"));
  e.titolo = u >= 0 && fineU > u ? testoDaHtml(sportRick.mid(u + 3, fineU - u - 3))
                                 : QStringLiteral("DETTAGLIO DELLE PRESTAZIONI");
  // The items: inside the list when it is closed, else from the first item
  // to the end of the last.
  const qsizetype lista = sportRick.indexOf(QLatin1String("<ul><li>"));
  // Adds the length of the tag found, 8 or 4. When neither is there, indexOf gives -1 and the sum
  // is 3, so the test below means "no items" and returns the heading alone.
  const qsizetype inizio = lista >= 0 ? lista + 8 : sportRick.indexOf(QLatin1String("<li>")) + 4;
  if (inizio < 4) return e;
  // In "<ul><li>A</li><li>B</li></ul>" the items run from 8 to 19, which leaves "A</li><li>B" to
  // split. Without the closing pair the last "</li>" ends them, and without one after the start
  // the text runs to its end.
  qsizetype fine = sportRick.indexOf(QLatin1String("</li></ul>"), inizio);
  if (fine < 0) fine = sportRick.lastIndexOf(QLatin1String("</li>"));
  if (fine < inizio) fine = sportRick.size();
  // Blank items are dropped here, so the page, which sets them two by two, has no empty places
  // between them.
  for (const QString& voce : sportRick.mid(inizio, fine - inizio).split(QStringLiteral("</li><li>")))
    if (!voce.trimmed().isEmpty()) e.voci << testoDaHtml(voce);
  return e;
}

}  // namespace brivanto
