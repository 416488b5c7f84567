/*
 * Draws the blank forms as PDF files whose frames are mostly derived from the field tables in
 * posizioni_moduli.h, so moving a field there moves its box here. scriviModelli names the files
 * and sends them one after another through scriviDocumento, which opens a document, calls a page
 * function for each page and closes it. The page functions draw through Pagina, which turns a
 * field's anchor, alignment and spacing into a box. Font, colour and line width are settings of
 * the shared document, so the order of calls matters. y grows downwards: subtracting from it moves
 * up the page.
 */
#include "modelli_pdf.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <string>

#include "cp1252.h"
#include "ks_pdf.h"
#include "posizioni_moduli.h"

namespace brivanto::modelli {

namespace {

using moduli::Campo;
using moduli::centro;
using moduli::destra;
using moduli::sinistra;

constexpr int32_t grassetto = 1;
// Side flags for DrawRect: left and top are single bits, and 15 has all four low bits set, so it
// includes both.
constexpr int32_t solaCornice = 0, tuttiILati = 15, latoSopra = 4, latoSinistro = 1;
constexpr float filo = 0.018f, filoSpesso = 0.035f;
const char* const grigio = "#505050";
const char* const nero = "Black";
const char* const nota = "Fac-simile disegnato da Brivanto";

// Literals are UTF-8 while the writer is given CP1252 bytes. One byte per character also lets
// didascalia cut a text by index without splitting a character.
std::string cp(const char* utf8) { return aCp1252(QString::fromUtf8(utf8)).toStdString(); }

// The drawing primitives of a template page, in centimetres.
class Pagina {
 public:
  explicit Pagina(pdf::ksPDF& doc) : doc_(doc) {}

  // The line width is a setting of the document, not an argument of DrawRect, so each shape sets
  // it first; otherwise a thin frame could inherit the width of a thick one drawn before it.
  void rettangolo(float x, float y, float w, float h, float spessore = filo) {
    doc_.SetLineWidth(spessore);
    doc_.DrawRect(x, y, w, h, solaCornice, tuttiILati, 0);
  }
  // A line is a rectangle without height of which only the top side is drawn; verticale does the
  // same with no width and the left side.
  void orizzontale(float x, float y, float w, float spessore = filo) {
    doc_.SetLineWidth(spessore);
    doc_.DrawRect(x, y, w, 0, solaCornice, latoSopra, 0);
  }
  void verticale(float x, float y, float h, float spessore = filo) {
    doc_.SetLineWidth(spessore);
    doc_.DrawRect(x, y, 0, h, solaCornice, latoSinistro, 0);
  }

  void scritta(float x, float y, const char* testo, float corpo, bool neretto = false, int32_t allineamento = sinistra,
               const char* colore = nero) {
    doc_.SetColorText(colore);
    doc_.SetFont("Arial", corpo, neretto ? grassetto : 0, 0);
    doc_.DrawText(x, y, cp(testo), allineamento);
    // Black is put back because riquadro sets no colour of its own and relies on finding it.
    doc_.SetColorText(nero);
  }

  // Text wrapped in a box, without frame.
  void riquadro(float x, float y, float w, float h, const char* testo, float corpo, bool neretto, int32_t allineamento) {
    doc_.SetFont("Arial", corpo, neretto ? grassetto : 0, 0);
    doc_.SetBoxStyle(1, 0, 0.06f, 0.06f, 0.06f, 0.03f, 0, 0);
    doc_.DrawTextBox(x, y, w, h, cp(testo), allineamento, 0);
  }

  // A caption in grey that fits the width: smaller where it must, on two
  // lines (the second at y) where even the smallest size is too wide.
  void didascalia(float x, float y, float larghezza, const char* testo, float corpo = 4.5f,
                  int32_t allineamento = sinistra) {
    const std::string t = cp(testo);
    doc_.SetColorText(grigio);
    // With the default size this tries 4.5, 4.25, 4, 3.75 and 3.5. Quarters are exact in binary,
    // so the loop does reach 3.5. The first size that fits is drawn on one line and ends the
    // method.
    for (float c = corpo; c >= 3.5f; c -= 0.25f) {
      doc_.SetFont("Arial", c, 0, 0);
      if (doc_.GetTextWidth(t) <= larghezza) {
        doc_.DrawText(x, y, t, allineamento);
        doc_.SetColorText(nero);
        return;
      }
    }
    // Cuts at the first space from the middle on, or at the last space when the second half has
    // none. "CODICE FISCALE" has 14 characters and its space at index 6: the search from 7 finds
    // nothing, so rfind gives 6 and the halves are "CODICE" and "FISCALE".
    const std::size_t spazio = t.find(' ', t.size() / 2) != std::string::npos ? t.find(' ', t.size() / 2)
                                                                               : t.rfind(' ');
    // The halves are not measured again, and a text without spaces is drawn whole, so either may
    // still pass the width. Keep captions short enough for 3.75.
    doc_.SetFont("Arial", 3.75f, 0, 0);
    if (spazio == std::string::npos) {
      doc_.DrawText(x, y, t, allineamento);
    } else {
      doc_.DrawText(x, y - 0.13f, t.substr(0, spazio), allineamento);
      doc_.DrawText(x, y, t.substr(spazio + 1), allineamento);
    }
    doc_.SetColorText(nero);
  }

  // Where a field's box stands across the page: its left edge and width.
  // A field spread over boxes of one character has them centred on each
  // character the printer draws.
  struct Estensione {
    float x, w;
  };
  static Estensione estensione(const Campo& c, float corpo) {
    // A width of zero marks a field printed one character per cell. The pitch includes the extra
    // spacing, the glyph does not, and half the difference goes to the left of x. With a pitch of
    // 0.5, a glyph of 0.2 and 16 characters, the box starts 0.15 before x and is 8 wide.
    if (c.larghezza == 0) {
      const float passo = moduli::passoCarattere(corpo, c.spaziatura);
      const float glifo = moduli::passoCarattere(corpo, 0);
      return {c.x - (passo - glifo) / 2, passo * float(c.caratteri)};
    }
    // Here x is the anchor of the text: its end, its middle or its start. The 0.08 keeps the text
    // off the frame on the anchored side. A right-aligned field at x 10 and 4 wide gets a box from
    // 6.08 to 10.08; a centred one runs from 8 to 12.
    switch (c.allineamento) {
      case destra: return {c.x + 0.08f - c.larghezza, c.larghezza};
      case centro: return {c.x - c.larghezza / 2, c.larghezza};
      default: return {c.x - 0.08f, c.larghezza};
    }
  }

  // The box of a field whose text stands on line y, from `sopra` above the
  // line to `sotto` below it; boxes of one character are divided up to
  // `divisori` above the line. With a caption, in the box's top left.
  void casella(const Campo& c, float y, float corpo, float sopra, float sotto, bool conDidascalia = true,
               float divisori = 0.32f) {
    const Estensione e = estensione(c, corpo);
    rettangolo(e.x, y - sopra, e.w, sopra + sotto);
    if (c.larghezza == 0 && c.caratteri > 1) {
      const float passo = e.w / float(c.caratteri);
      // Capping at `sopra` keeps the dividers inside the box. In a box reaching 0.5 above the line
      // they start at 0.32, just under the caption, whose line is at 0.33. A caller passing
      // `sopra` itself gets dividers of full height, which suits boxes without a caption. There is
      // one divider fewer than there are characters.
      const float alto = std::min(divisori, sopra);
      for (int i = 1; i < c.caratteri; ++i) verticale(e.x + passo * float(i), y - alto, alto + sotto);
    }
    // A field may have a null caption; it then gets only its frame.
    if (conDidascalia && c.etichetta) didascalia(e.x + 0.05f, y - sopra + 0.17f, e.w - 0.08f, c.etichetta);
  }

  pdf::ksPDF& doc() { return doc_; }

 private:
  pdf::ksPDF& doc_;
};

// A document of the given pages, each drawn by its function.
template <typename Disegna>
QString scriviDocumento(const QString& percorso, int pagine, Disegna disegna) {
  pdf::ksPDF doc;
  doc.Abort();
  doc.SetPaperSize(0, 0, 0);
  doc.SetScale(3, 1);
  doc.SetCompression(2, 0, 0);
  // An empty result from BeginDoc means failure. The path is encoded first because the writer
  // takes bytes, not a QString.
  if (doc.BeginDoc(QFile::encodeName(percorso).toStdString()).empty())
    return QStringLiteral("%1: %2").arg(percorso, QString::fromStdString(doc.ErrDescription()));
  for (int numero = 1; numero <= pagine; ++numero) {
    int32_t n = 0;
    doc.BeginPage(n);
    // Pagina only refers to the document, so a new one for each page costs nothing and carries no
    // state over. Page numbers passed to `disegna` start at 1.
    Pagina p(doc);
    disegna(p, numero);
    doc.EndPage();
  }
  // Drawing calls are not checked one by one: the error number is read here, after closing, and
  // counts as a failure even if EndDoc succeeded.
  if (!doc.EndDoc() || doc.ErrNumber() != 0)
    return QStringLiteral("%1: %2").arg(percorso, QString::fromStdString(doc.ErrDescription()));
  return {};
}

// ---------------------------------------------------------------- F24

namespace f24 = moduli::f24;

// A short mark between euros and cents of an amount ending at x on line y:
// the cents are its last two characters.
void centesimi(Pagina& p, float fine, float y) {
  // The mark goes two glyph widths and 0.05 before the end: with glyphs of 0.2 and an amount
  // ending at 10 it stands at 9.55. It reaches 0.10 below the line, the bottom edge of the boxes
  // in sezioneF24.
  p.verticale(fine - 2 * moduli::passoCarattere(f24::corpo, 0) - 0.05f, y - 0.12f, 0.22f);
}

// The rows of a section, its column headings above the first and its
// totals line; the headings that stand on every row of the section.
void sezioneF24(Pagina& p, const f24::Sezione& s, std::initializer_list<const Campo*> colonne, float yTitolo = 0) {
  constexpr float sopra = 0.33f, sotto = 0.10f;
  // A yTitolo of zero means the usual place, 0.62 above the first row. The rule below keeps its
  // place even when the title is moved.
  p.scritta(0.5f, yTitolo > 0 ? yTitolo : s.primaRiga - 0.62f, s.titolo, 7, true);
  p.orizzontale(0.5f, s.primaRiga - 0.58f + 0.02f, 19.9f, filo);
  // Headings sit 0.05 above the first row's boxes, and the boxes are drawn without captions, so
  // each heading appears once per section.
  const auto intestazione = [&](const Campo& c) {
    const Pagina::Estensione e = Pagina::estensione(c, f24::corpo);
    p.didascalia(e.x + 0.03f, s.primaRiga - sopra - 0.05f, e.w - 0.04f, c.etichetta);
  };
  for (const Campo* c : colonne) intestazione(*c);
  intestazione(f24::debito);
  intestazione(f24::credito);
  // Rows take only the horizontal place from a field; y comes from the section. This is why one
  // field, such as codiceTributo, can be listed in several sections.
  for (int i = 0; i < s.righe; ++i) {
    const float y = s.primaRiga + f24::passoRiga * float(i);
    for (const Campo* c : colonne) p.casella(*c, y, f24::corpo, sopra, sotto, false, sopra);
    p.casella(f24::debito, y, f24::corpo, sopra, sotto, false);
    p.casella(f24::credito, y, f24::corpo, sopra, sotto, false);
    centesimi(p, f24::fineDebito, y);
    centesimi(p, f24::fineCredito, y);
  }
  // Totals: A the debits, B the credits, their balance with its sign.
  const float y = s.rigaTotali;
  p.scritta(Pagina::estensione(f24::debito, f24::corpo).x - 0.12f, y, "TOTALE", 6, true, destra);
  p.casella(f24::debito, y, f24::corpo, sopra, sotto, false);
  p.casella(f24::credito, y, f24::corpo, sopra, sotto, false);
  const Pagina::Estensione a = Pagina::estensione(f24::debito, f24::corpo);
  const Pagina::Estensione b = Pagina::estensione(f24::credito, f24::corpo);
  p.scritta(a.x + 0.05f, y - 0.2f, "A", 4.5f, true, sinistra, grigio);
  p.scritta(b.x + 0.05f, y - 0.2f, "B", 4.5f, true, sinistra, grigio);
  // The sign stands between the credits and the balance's box.
  const float inizioSaldo = f24::fineCredito + 0.27f;
  // The gap of 0.27 after the credits leaves room for the sign. With credits ending at 16 and the
  // balance at 20.2, the box runs from 16.27 to 20.28.
  p.rettangolo(inizioSaldo, y - sopra, f24::fineSaldo + 0.08f - inizioSaldo, sopra + sotto, filoSpesso);
  // The balance's heading is level with the column headings over the first row, although its box
  // is on the totals line.
  p.didascalia(inizioSaldo + 0.3f, s.primaRiga - sopra - 0.05f, 2.6f, f24::saldo.etichetta);
  for (float fine : {f24::fineDebito, f24::fineCredito, f24::fineSaldo}) centesimi(p, fine, y);
}

void paginaF24(Pagina& p, int copia) {
  // Indexed by the page number, which starts at 1, hence the empty first entry. `copia` must stay
  // between 1 and 3, so the page count in scriviModelli and this list have to change together.
  const char* const copie[] = {"", "PRIMA COPIA PER LA BANCA, LE POSTE O L'AGENTE DELLA RISCOSSIONE",
                               "SECONDA COPIA PER LA BANCA, LE POSTE O L'AGENTE DELLA RISCOSSIONE",
                               "COPIA PER IL CONTRIBUENTE"};
  // The head of the form.
  p.scritta(0.5f, 1.55f, "F24", 24, true);
  p.scritta(2.6f, 1.1f, "MODELLO DI PAGAMENTO UNIFICATO", 10, true);
  p.scritta(2.6f, 1.5f, copie[copia], 6.5f, true);
  p.rettangolo(0.5f, 2.0f, 11.9f, 0.75f);
  p.didascalia(0.55f, 2.17f, 11.8f, "DELEGA IRREVOCABILE A:");
  p.rettangolo(12.5f, 2.0f, 5.4f, 0.75f);
  p.didascalia(12.55f, 2.17f, 5.3f, "AGENZIA");
  p.rettangolo(18.0f, 2.0f, 2.4f, 0.75f);
  p.didascalia(18.05f, 2.17f, 2.3f, "PROV.");
  p.scritta(0.5f, 3.05f, "PER L'ACCREDITO ALLA TESORERIA COMPETENTE", 5.5f, false, sinistra, grigio);

  // The contributor.
  p.scritta(0.5f, 3.55f, "CONTRIBUENTE", 7, true);
  p.orizzontale(0.5f, 3.6f, 19.9f, filo);
  constexpr float sopra = 0.5f, sotto = 0.15f;
  // Each label takes its height from a field on the same row, so it follows when that row is moved
  // in the table.
  const struct {
    float y;
    const char* testo;
  } righe[] = {{f24::codiceFiscale.y, "CODICE FISCALE"},
               {f24::cognome.y, "DATI ANAGRAFICI"},
               {f24::comuneDomicilio.y, "DOMICILIO FISCALE"}};
  for (const auto& r : righe) p.scritta(0.5f, r.y - 0.05f, r.testo, 5.5f, true);
  for (const Campo* c : {&f24::codiceFiscale, &f24::cognome, &f24::nome, &f24::dataNascita, &f24::sesso,
                         &f24::comuneNascita, &f24::provinciaNascita, &f24::comuneDomicilio, &f24::provinciaDomicilio,
                         &f24::indirizzoDomicilio, &f24::codiceFiscaleCoobbligato, &f24::codiceIdentificativo})
    p.casella(*c, c->y, f24::corpo, sopra, sotto);

  // The sections.
  sezioneF24(p, f24::erario, {&f24::codiceTributo, &f24::rateazione, &f24::annoRiferimento});
  // These two boxes belong to the first section but stand outside its rows, so they use their own
  // y. At 0.33 above the line they are too low for an inner caption; it goes 0.03 above the frame,
  // with a width chosen here instead of the box's.
  p.casella(f24::codiceUfficio, f24::codiceUfficio.y, f24::corpo, 0.33f, 0.10f, false);
  p.casella(f24::codiceAtto, f24::codiceAtto.y, f24::corpo, 0.33f, 0.10f, false);
  p.didascalia(Pagina::estensione(f24::codiceUfficio, f24::corpo).x, f24::codiceUfficio.y - 0.36f, 1.5f,
               f24::codiceUfficio.etichetta);
  p.didascalia(Pagina::estensione(f24::codiceAtto, f24::corpo).x, f24::codiceAtto.y - 0.36f, 5.5f,
               f24::codiceAtto.etichetta);
  sezioneF24(p, f24::inps,
             {&f24::inpsSede, &f24::inpsCausale, &f24::inpsMatricola, &f24::periodoDal, &f24::periodoAl});
  sezioneF24(p, f24::regioni, {&f24::regione, &f24::codiceTributo, &f24::rateazione, &f24::annoRiferimento});
  // A single box between two sections. Its caption is right-aligned and ends 0.1 before the frame,
  // so it reads to the left of the box.
  p.casella(f24::identificativoOperazione, f24::identificativoOperazione.y, f24::corpo, 0.3f, 0.10f, false, 0.3f);
  p.didascalia(Pagina::estensione(f24::identificativoOperazione, f24::corpo).x - 0.1f,
               f24::identificativoOperazione.y - 0.05f, 3, f24::identificativoOperazione.etichetta, 4.5f, destra);
  sezioneF24(p, f24::comuni,
             {&f24::comune, &f24::ravvedimento, &f24::immobiliVariati, &f24::acconto, &f24::saldoComune,
              &f24::numeroImmobili, &f24::codiceTributo, &f24::rateazione, &f24::annoRiferimento},
             // beside the operation's id, above the marks' two-line headings
             f24::identificativoOperazione.y);
  sezioneF24(p, f24::inail,
             {&f24::inailSede, &f24::inailDitta, &f24::inailControllo, &f24::inailRiferimento, &f24::inailCausale});
  sezioneF24(p, f24::altriEnti,
             {&f24::codiceEnte, &f24::enteSede, &f24::enteCausale, &f24::entePosizione, &f24::periodoDal,
              &f24::periodoAl});

  // The final balance, the payment and the signature.
  const Pagina::Estensione saldo = Pagina::estensione(f24::totaleFinale, f24::corpo);
  p.rettangolo(saldo.x, f24::totaleFinale.y - 0.5f, saldo.w, 0.65f, filoSpesso);
  p.scritta(saldo.x - 0.15f, f24::totaleFinale.y, f24::totaleFinale.etichetta, 7, true, destra);
  // Passing x as the end of the amount holds only while totaleFinale is a right-aligned field.
  centesimi(p, f24::totaleFinale.x, f24::totaleFinale.y);
  p.scritta(0.5f, 26.75f, "ESTREMI DEL VERSAMENTO", 7, true);
  p.scritta(4.3f, 26.75f, "(da compilare a cura della banca, delle poste o dell'agente della riscossione)", 5.5f,
            false, sinistra, grigio);
  p.orizzontale(0.5f, 26.8f, 19.9f, filo);
  p.casella(f24::dataVersamento, f24::dataVersamento.y, f24::corpo, 0.5f, 0.15f);
  p.scritta(0.5f, f24::iban.y - 0.05f, "ADDEBITO SU", 5, true);
  p.scritta(0.5f, f24::iban.y + 0.12f, "CONTO CORRENTE", 5, true);
  p.casella(f24::iban, f24::iban.y, f24::corpo, 0.5f, 0.15f);
  // The signature frame spans the date and IBAN rows: from the top of the first, 0.5 above its
  // line, to the bottom of the second, 0.15 below. With the rows 1 apart it is 1.65 high.
  p.rettangolo(12.0f, f24::dataVersamento.y - 0.5f, 8.4f, f24::iban.y - f24::dataVersamento.y + 0.65f);
  p.didascalia(12.05f, f24::dataVersamento.y - 0.33f, 8.3f, "FIRMA");
  p.scritta(10.5f, 29.3f, nota, 5, false, centro, grigio);
}

// ---------------------------------------------------------------- CU

namespace cu = moduli::cu;

// A column of the page naming the rows beside it.
void gruppoCU(Pagina& p, float dall, float al, const char* titolo) {
  // Callers pass the top edge of the first row and the bottom edge of the last, so the column
  // lines up with the boxes at its right. The title wraps inside the same rectangle.
  p.rettangolo(1.0f, dall, 3.3f, al - dall);
  p.riquadro(1.0f, dall, 3.3f, al - dall, titolo, 5.5f, true, sinistra);
}

void paginaCU(Pagina& p, int numero, int annoModello) {
  constexpr float sopra = 0.55f, sotto = 0.15f;
  const std::string anno = std::to_string(annoModello);
  const std::string titolo = "CERTIFICAZIONE UNICA " + anno;
  if (numero == 1) {
    p.scritta(1.0f, 1.6f, titolo.c_str(), 16, true);
    p.scritta(1.0f, 2.2f, "CERTIFICAZIONE DEI REDDITI DI LAVORO AUTONOMO, PROVVIGIONI E REDDITI DIVERSI", 7, true);
    p.scritta(1.0f, 2.6f, "dati anagrafici", 7, false, sinistra, grigio);
    // The year has its own type size and a taller box, so it is drawn apart and skipped in the
    // loop below. The skip compares addresses: paginaUno must point to this very object, not to a
    // copy with equal values.
    p.casella(cu::annoImposta, cu::annoImposta.y, cu::corpoAnno, 0.75f, 0.25f);
    gruppoCU(p, cu::cfSostituto.y - sopra, cu::emailSostituto.y + sotto,
             "DATI RELATIVI AL SOSTITUTO D'IMPOSTA");
    gruppoCU(p, cu::cfPercettore.y - sopra, cu::domicilioAnnoSuccessivo.comune.y + sotto,
             "DATI RELATIVI AL PERCETTORE DELLE SOMME");
    gruppoCU(p, cu::cfRappresentante.y - sopra, cu::cfRappresentante.y + sotto, "RAPPRESENTANTE");
    gruppoCU(p, cu::firma.y - sopra, cu::firma.y + sotto, "FIRMA DELLA CERTIFICAZIONE");
    for (const Campo* c : cu::paginaUno)
      if (c != &cu::annoImposta) p.casella(*c, c->y, cu::corpo, sopra, sotto);
  } else {
    // Any number other than 1 draws this page. The title shares the line of cfPercettore2, so the
    // two move together.
    p.scritta(1.0f, cu::cfPercettore2.y, titolo.c_str(), 7, true);
    p.scritta(1.0f, 2.6f, "CERTIFICAZIONE LAVORO AUTONOMO, PROVVIGIONI E REDDITI DIVERSI", 9, true);
    p.scritta(1.0f, 3.0f, "dati fiscali", 7, false, sinistra, grigio);
    p.orizzontale(1.0f, 3.1f, 19.0f, filo);
    for (const Campo* c : cu::paginaDue) p.casella(*c, c->y, cu::corpo, sopra, sotto);
  }
  p.scritta(10.5f, 28.8f, nota, 5, false, centro, grigio);
}

// ---------------------------------------------------------------- LUL

namespace lul = moduli::lul;

// In this page the fields with a height are anchored at the top of their area, not on a text line,
// so frames start at y and extend down by `altezza`.
void paginaLUL(Pagina& p) {
  p.scritta(1.5f, 1.2f, "LIBRO UNICO DEL LAVORO", 11, true);
  p.scritta(7.4f, 1.2f, "compensi sportivi dilettantistici", 7, false, sinistra, grigio);
  // The heading: the employer, the book's number and validation, the tariff.
  p.rettangolo(lul::ragioneSociale.x - 0.1f, lul::ragioneSociale.y - 0.3f, lul::ragioneSociale.larghezza + 0.1f,
               lul::ragioneSociale.altezza + 0.3f);
  p.didascalia(lul::ragioneSociale.x - 0.05f, lul::ragioneSociale.y - 0.12f, 5, lul::ragioneSociale.etichetta, 5.5f);
  // One frame from the top of numeroLibro to the bottom of autorizzazione, enclosing the height of
  // both.
  p.rettangolo(lul::numeroLibro.x, lul::numeroLibro.y, lul::numeroLibro.larghezza,
               lul::autorizzazione.y + lul::autorizzazione.altezza - lul::numeroLibro.y);
  p.rettangolo(lul::vociTariffa.x, lul::vociTariffa.y, lul::vociTariffa.larghezza, lul::vociTariffa.altezza);
  // The frame starts at the lower of the two edges, so it does not run over the tariff's. If
  // autorizzazione starts at 2 and ends at 3.5 while the tariff ends at 2.6, it covers 2.6 to 3.5.
  // The tariff must end above the bottom of autorizzazione, or the height turns negative.
  const float sottoVoci = std::max(lul::autorizzazione.y, lul::vociTariffa.y + lul::vociTariffa.altezza);
  p.rettangolo(lul::autorizzazione.x, sottoVoci, lul::autorizzazione.larghezza,
               lul::autorizzazione.y + lul::autorizzazione.altezza - sottoVoci);

  // The employment and the worker.
  p.scritta(1.5f, 4.5f, "DATI DEL RAPPORTO", 7, true);
  p.scritta(1.5f, 6.3f, "DATI DEL LAVORATORE", 7, true);
  for (const lul::Casella& c : lul::caselle) {
    // A frame a little outside the box the printer writes in, ending
    // before the next one of its line begins.
    constexpr float margine = 0.12f;
    // This `destra` is the frame's right edge and hides the alignment of the same name within the
    // loop. Boxes are on one line only if their y values are exactly equal. For a box at x 1.5, 4
    // wide, the edge is 5.62; a neighbour at 5.6 pulls it back to 5.43, leaving 0.05 before that
    // neighbour's frame at 5.48.
    float destra = c.x + c.larghezza + margine;
    for (const lul::Casella& d : lul::caselle)
      if (d.y == c.y && d.x > c.x) destra = std::min(destra, d.x - margine - 0.05f);
    p.rettangolo(c.x - margine, c.y, destra - c.x + margine, lul::altezzaCasella);
    p.didascalia(c.x - margine + 0.03f, c.y - 0.08f, c.larghezza, c.etichetta, 5.5f);
  }

  // The lines of the page.
  const float cima = lul::inizioVoci - 1.1f, fondo = lul::fineVoci + 0.15f;
  // The frame follows the first and last line positions: it starts 1.1 above inizioVoci, of which
  // 0.7 is the heading band, and ends 0.15 below fineVoci.
  p.rettangolo(1.3f, cima, 18.4f, fondo - cima);
  p.orizzontale(1.3f, cima + 0.7f, 18.4f);
  // Headings use each column's own x and alignment, so they line up with the values printed below.
  // The description gets no line at its left; the other columns do.
  for (const Campo* c : {&lul::voceDescrizione, &lul::voceBase, &lul::voceQuantita, &lul::voceCompetenza,
                         &lul::voceTrattenuta}) {
    const Pagina::Estensione e = Pagina::estensione(*c, 9);
    p.scritta(c->x, cima + 0.5f, c->etichetta, 6.5f, true, c->allineamento);
    if (c != &lul::voceDescrizione) p.verticale(e.x, cima, fondo - cima);
  }

  // The amounts of the payment, the progressive totals and the totals.
  p.scritta(1.5f, 19.1f, "RIEPILOGO", 7, true);
  constexpr float sopra = 0.6f, sotto = 0.2f, larghezza = 2.6f;
  for (const lul::RigaImporti& r : lul::righeImporti) p.scritta(1.5f, r.y - 0.05f, r.etichetta, 6, true);
  // x is the right end of the amount, and the box passes it by 0.08, as estensione does for
  // right-aligned fields. An amount at x 10 gets a frame from 7.48 to 10.08.
  for (const lul::Importo& i : lul::importi) {
    p.rettangolo(i.x + 0.08f - larghezza, i.y - sopra, larghezza, sopra + sotto);
    p.didascalia(i.x + 0.13f - larghezza, i.y - sopra + 0.17f, larghezza - 0.1f, i.etichetta, 5);
  }
  for (const lul::Importo& i : lul::totali) {
    p.rettangolo(i.x + 0.1f - 3.1f, i.y - sopra, 3.1f, sopra + sotto, filoSpesso);
    p.didascalia(i.x + 0.15f - 3.1f, i.y - sopra + 0.17f, 3.0f, i.etichetta, 5);
  }

  // The settlement, the rates, the payment and when the page was made.
  for (const lul::Riquadro* r : {&lul::conguaglio, &lul::ratei}) {
    p.rettangolo(r->x - 0.1f, r->y - 0.05f, r->larghezza + 0.1f, r->altezza + 0.05f);
    // The label ends 0.1 to the left of the frame. The four fields after these get a label only,
    // with no frame.
    p.scritta(r->x - 0.2f, r->y + 0.35f, r->etichetta, 6, true, destra);
  }
  for (const Campo* c : {&lul::accredito, &lul::elaborato, &lul::dataStampa, &lul::oraStampa})
    p.scritta(c->x - 0.15f, c->y, c->etichetta, 6, true, destra);
  p.scritta(10.5f, 28.8f, nota, 5, false, centro, grigio);
}

}  // namespace

QString scriviModelli(const QString& cartella) {
  const QDir dir(cartella);
  QString errore = scriviDocumento(dir.filePath(QStringLiteral("f24.dat")), 3, paginaF24);
  // The loop runs over tax years, while the file name and the title carry the following year: tax
  // year 2023 gives "cu2024.dat" and "CERTIFICAZIONE UNICA 2024". Testing `errore` in the
  // condition stops at the first failure and keeps its message from being overwritten; files
  // already written stay in the folder.
  for (int anno = cu::primoAnnoTelematico; errore.isEmpty() && anno <= cu::ultimoAnnoTelematico; ++anno)
    errore = scriviDocumento(dir.filePath(QStringLiteral("cu%1.dat").arg(anno + 1)), 2,
                             [anno](Pagina& p, int numero) { paginaCU(p, numero, anno + 1); });
  if (errore.isEmpty())
    errore = scriviDocumento(dir.filePath(QStringLiteral("modello.pdf")), 1, [](Pagina& p, int) { paginaLUL(p); });
  return errore;
}

}  // namespace brivanto::modelli
