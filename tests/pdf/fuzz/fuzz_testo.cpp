// Fuzz target of the writer's text paths: random texts, boxes, fonts, text
// state and tag tables drawn with DrawText, DrawTextBox and DrawTextRich on a
// few pages. The reader then opens the file written: it must find every page,
// and each page's content must hold no number that PDF cannot read and as
// many ends as beginnings of text objects and saved states.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "cartella_fuzz.h"
#include "inflate.h"
#include "prova_ks_pdf.h"
#include "pdf_reader.h"

namespace {

// Never returns: the abort is what makes the fuzzer keep the input as a failure, and the checks
// below go on as if their condition held.
void fallisce(const std::string& perche) {
  std::fprintf(stderr, "%s\n", perche.c_str());
  std::abort();
}

// Mostly ordinary lengths; now and then one that breaks the arithmetic.
float numero(FuzzedDataProvider& dati) {
  // 3e38 is close to the largest float, so merely doubling it gives infinity.
  constexpr float speciali[] = {0,     -1,     1e-30f, 1e30f, 3e38f, -3e38f, std::numeric_limits<float>::quiet_NaN(),
                                 std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
  // One draw in ten is special. Once the input is used up the provider returns the lowest value of
  // a range, so this picks the first entry, 0.
  if (dati.ConsumeIntegralInRange(0, 9) == 0) return dati.PickValueInArray(speciali);
  return dati.ConsumeFloatingPointInRange<float>(-100, 1000);
}

std::string famiglia(FuzzedDataProvider& dati) {
  return dati.PickValueInArray({"", "Arial", "Times New Roman", "Courier", "Symbol", "ZapfDingbats", "Verdana"});
}

// 0 is listed twice to be drawn twice as often as each other value.
int32_t encoding(FuzzedDataProvider& dati) {
  return dati.PickValueInArray({0, 0, 1, 161, 162, 186, 204, 238, -5});
}

// Half the draws are well-formed or empty, the others up to 12 arbitrary bytes, so that the colour
// parser also meets malformed text.
std::string colore(FuzzedDataProvider& dati) {
  if (dati.ConsumeBool()) return dati.PickValueInArray({"", "Red", "#e0e0e0", "%25", "@0;0;0;100", "@255;128;0"});
  return dati.ConsumeRandomLengthString(12);
}

// The fixed names match tags that the seed texts use; a random name may be empty, or repeat one
// already defined.
void definisciTag(pdf::ksPDF& doc, FuzzedDataProvider& dati) {
  const std::string nome = dati.ConsumeBool() ? dati.PickValueInArray({"b", "i", "u", "big"})
                                              : dati.ConsumeRandomLengthString(6);
  doc.SetTextTag(nome, famiglia(dati), numero(dati), dati.ConsumeIntegralInRange(-1, 31), encoding(dati),
                 colore(dati), colore(dati));
}

// Makes one call of seven kinds. Fonts, box style, spacing and colour are set on the same
// document, so they act on the drawing calls that come after them. Used-up input selects case 0
// with an empty text.
void disegna(pdf::ksPDF& doc, FuzzedDataProvider& dati) {
  switch (dati.ConsumeIntegralInRange(0, 6)) {
    case 0: doc.DrawText(numero(dati), numero(dati), dati.ConsumeRandomLengthString(200), dati.ConsumeIntegral<int32_t>()); break;
    case 1: {
      // Declarators are evaluated from left to right, so the four numbers leave the input in this
      // order.
      const float x = numero(dati), y = numero(dati), w = numero(dati), h = numero(dati);
      doc.DrawTextBox(x, y, w, h, dati.ConsumeRandomLengthString(400), dati.ConsumeIntegralInRange(0, 511),
                      dati.ConsumeIntegralInRange(0, 7));
      break;
    }
    case 2: {
      const float x = numero(dati), y = numero(dati), w = numero(dati), h = numero(dati);
      doc.DrawTextRich(x, y, w, h, dati.ConsumeRandomLengthString(400), dati.ConsumeIntegralInRange(0, 127),
                       dati.ConsumeIntegralInRange(0, 7));
      break;
    }
    case 3: doc.SetFont(famiglia(dati), numero(dati), dati.ConsumeIntegralInRange(0, 31), encoding(dati)); break;
    case 4:
      doc.SetBoxStyle(numero(dati), numero(dati), numero(dati), numero(dati), numero(dati), numero(dati),
                      dati.ConsumeIntegralInRange(0, 255), numero(dati));
      break;
    case 5:
      doc.SetCharSpacing(numero(dati));
      doc.SetWordSpacing(numero(dati));
      doc.SetTextHorizontalScaling(numero(dati));
      break;
    default: doc.SetColorText(colore(dati)); break;
  }
}

// Walks the operators outside the literal strings: no nan or inf, and every
// BT and q closed by its ET and Q.
void controllaContenuto(const std::string& contenuto) {
  // testi can only be 0 or 1, since text objects do not nest; stati is the depth of saved states,
  // which may.
  int testi = 0, stati = 0;
  std::string token;
  // Judges the token gathered so far and empties it. An empty token, as between two blanks, passes
  // every check.
  const auto chiudi = [&] {
    // Non-finite floats are printed as "nan", "inf" or "-inf". The search is within the token, so
    // a name containing these letters would fail as well.
    if (token.find("nan") != std::string::npos || token.find("inf") != std::string::npos)
      fallisce("number not finite in the page: " + token);
    testi += token == "BT" ? 1 : token == "ET" ? -1 : 0;
    stati += token == "q" ? 1 : token == "Q" ? -1 : 0;
    // Checked at each token, not just at the end: "Q q" has equal totals but fails at once, with
    // stati at -1.
    if (testi < 0 || testi > 1 || stati < 0) fallisce("unbalanced " + token);
    token.clear();
  };
  for (std::size_t i = 0; i < contenuto.size(); ++i) {
    const char c = contenuto[i];
    if (c == '(') {
      chiudi();
      // A backslash skips the character after it, so in "(a\)b)" only the last parenthesis closes.
      // Nesting is not counted: parentheses inside a string must be escaped.
      for (++i; i < contenuto.size() && contenuto[i] != ')'; ++i) i += contenuto[i] == '\\';
      if (i >= contenuto.size()) fallisce("string not closed");
    } else if (c == ' ' || c == '\r' || c == '\n') {
      chiudi();
    } else {
      token += c;
    }
  }
  // The content may end without a blank, which would leave its last operator uncounted.
  chiudi();
  if (testi != 0 || stati != 0) fallisce("text object or state left open");
}

// Reads the file back with the project's own reader; an error it reports aborts through the
// callback before the page counts are compared.
void controllaFile(const std::string& percorso, int32_t pagine) {
  pdf::PdfReader lettore;
  const int32_t lette =
      lettore.GetInfo(percorso, [](const pdf::ReadError& e) { fallisce(std::string("reader: ") + e.what()); });
  if (lette != pagine) fallisce("pages written " + std::to_string(pagine) + ", read " + std::to_string(lette));
  const pdf::PdfReader::OpenFile aperto(lettore);
  for (const pdf::SourcePage& pagina : lettore.Current()->Pages) {
    pdf::ReaderCursor c = lettore.Cursor(lettore.GetObjectText(pagina.ObjectNumber));
    // A successful search also leaves the cursor at the value, which the next statement reads as a
    // reference.
    if (!c.FindKey("Contents")) fallisce("page without content");
    const pdf::SourceObject contenuto = lettore.ReadIndirectObject(c.ReadReference(), 0, true);
    // Our writer names its one filter as an array: "[/FlateDecode ]".
    const bool flate = contenuto.Filter.find("/FlateDecode") != std::string::npos;
    // Compression is one of the input's choices, so both kinds of stream arrive here.
    controllaContenuto(flate ? pdf::DecodeFlate(contenuto.Data) : contenuto.Data);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* byte, size_t dimensione) {
  // The provider takes strings from the front of the input and numbers and choices from its end,
  // which is why the seeds are texts followed by a tail.
  FuzzedDataProvider dati(byte, dimensione);
  const std::string uscita = fuzz::cartella() + "/testo.pdf";
  pdf::ksPDF doc(pdf::ProvaKsPDF::ServiziFissi());
  pdf::ProvaKsPDF::RendiRipetibile(doc);
  doc.SetScale(dati.PickValueInArray({0, 1, 2, 3, 3, 255}), numero(dati));
  doc.SetCompression(dati.PickValueInArray({0, 2}), 0, 0);
  doc.BeginDoc(uscita);
  for (int tag = dati.ConsumeIntegralInRange(0, 5); tag > 0; --tag) definisciTag(doc, dati);
  doc.SetFont(famiglia(dati), numero(dati), dati.ConsumeIntegralInRange(0, 31), encoding(dati));
  // At least one page with at least one call, so even an empty input goes through writing and
  // reading back.
  for (int pagina = dati.ConsumeIntegralInRange(1, 3); pagina > 0; --pagina) {
    int32_t n = 0;
    doc.BeginPage(n);
    for (int chiamata = dati.ConsumeIntegralInRange(1, 8); chiamata > 0; --chiamata) disegna(doc, dati);
  }
  // Whatever was drawn, odd numbers included, the document must still close; only then is the file
  // complete enough to be read.
  if (!doc.EndDoc()) fallisce("EndDoc: " + doc.ErrDescription());
  controllaFile(uscita, doc.PageCount());
  return 0;
}
