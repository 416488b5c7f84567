#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "ks_pdf_private.h"

namespace pdf {

// The writer's primitives and state, as the tests look at them.
class ProvaKsPDF {
 public:
  static void AddToContent(ksPDF& doc, std::string_view operatore) { doc.m->AddToContent(operatore); }
  static float CurrentFontSize(const ksPDF& doc) { return doc.m->CurrentFontSize; }
  static const std::string& CurrentFontKey(const ksPDF& doc) { return doc.m->CurrentFontKey; }
  static const std::string& ResourcePrefix(const ksPDF& doc) { return doc.m->ResourcePrefix; }
  // A document whose bytes and paths depend on what is drawn alone: a fixed
  // date and resource prefix, and the pages compressed in the caller's
  // thread whatever the machine's cores. The fuzz seeds and runs are so the
  // same every time.
  static Services ServiziFissi() {
    Services servizi;
    servizi.Clock = [] {
      std::tm data{};
      data.tm_year = 125;
      data.tm_mday = 1;
      data.tm_hour = 9;
      return data;
    };
    return servizi;
  }
  static void RendiRipetibile(ksPDF& doc) {
    doc.m->ResourcePrefix = "A5EED+";
    doc.m->OneCoreOnly = true;
  }
  static const std::string& CreationDate(const ksPDF& doc) { return doc.m->CreationDate; }
  static std::size_t FontCount(const ksPDF& doc) { return doc.m->FontTable.size(); }
  static const FontRecord& CurrentRecord(const ksPDF& doc) { return doc.m->FontTable.at(doc.m->CurrentFont - 1); }
  static void EmitTextLine(ksPDF& doc, float x, float y, float W, const std::string& testo, float s, int32_t A) {
    doc.m->EmitTextLine(x, y, W, testo, s, A);
  }
  static void PaintPath(ksPDF& doc, int32_t stile) { doc.m->PaintPath(stile); }
  static float CurrentX(const ksPDF& doc) { return doc.m->CurrentX; }
  static int32_t StreamObject(ksPDF& doc, std::string dati, std::string_view preset = "", int32_t fontLength = 0,
                              StreamCategory categoria = StreamCategory::Text) {
    const int32_t n = doc.m->NewObj(0);
    doc.m->WriteLine("<<");
    doc.m->WriteStream(dati, preset, fontLength, categoria);
    doc.m->EndObj();
    return n;
  }
};

}  // namespace pdf
