#include <algorithm>

#include "ks_pdf_private.h"

namespace pdf {

void ksPDF::SetFont(std::string_view FontFamily, float Size, int32_t Style, int32_t Encoding) {
  const Members::GuardedCall call(*m, "SetFont", {Size});
  if (!call.Valid()) return;
  m->SelectFont(FontFamily, Size, Style, Encoding);
}

// Makes the requested font current; its font record and object are created
// the first time the combination is asked for. A family outside the standard
// ones is measured, named and keyed as Arial, so that one resource name always
// stands for one font object and the text drawn names an existing resource.
void ksPDF::Members::SelectFont(std::string_view family, float size, int32_t style, int32_t encoding) {
  // The same font again (the usual case: every line and run selects its
  // font) changes only the size.
  const bool sameFont = CurrentFont > 0 && family == CurrentFamily && encoding == CurrentEncoding &&
                        (style & 3) == (CurrentStyle & 3);
  if (!sameFont) CurrentFamily = family;
  CurrentEncoding = encoding;
  CurrentStyle = style;
  if (size != 0) CurrentFontSize = size;
  if (CurrentFontSize == 0) CurrentFontSize = 10;
  if (sameFont) return;
  // A request met before finds its record at once (rich text switches
  // between plain and bold at every tag).
  const auto request = std::find_if(FontRequests.begin(), FontRequests.end(), [&](const FontRequest& r) {
    return r.Family == family && r.StyleBits == (style & 3) && r.Encoding == encoding;
  });
  const int32_t index = request != FontRequests.end() ? request->Index : RecordFor(family, style, encoding);
  CurrentFontKey = FontTable[index - 1].ResourceKey;
  CurrentFont = index;
}

// The record of a request not met before: found among the records made for
// other spellings of the family, or made now with its font object.
int32_t ksPDF::Members::RecordFor(std::string_view family, int32_t style, int32_t encoding) {
  const StandardFamily standard = NormalizeFamily(family);
  FontRecord request;
  request.Encoding = encoding;
  LoadMetrics(request, standard, style);
  int32_t index = FindFont(request.Key, standard, encoding);
  if (index == 0) {
    request.ResourceKey = FontKey(standard, style, encoding);
    if (!WithoutStyles(standard) && encoding != 0) request.Differences = CharsetDifferences(encoding);
    FontTable.push_back(std::move(request));
    index = static_cast<int32_t>(FontTable.size());
    WriteFontObject(FontTable.back(), standard);
    CheckWrite("SetFont");
  }
  FontRequests.push_back({std::string(family), style & 3, encoding, index});
  return index;
}

// Index from 1 of the record of that font and character set, 0 when none.
// Symbol and ZapfDingbats have one record whatever the character set.
int32_t ksPDF::Members::FindFont(const std::string& key, StandardFamily family, int32_t encoding) const {
  for (std::size_t i = 0; i < FontTable.size(); ++i) {
    const FontRecord& record = FontTable[i];
    if (record.Key != key) continue;
    if (WithoutStyles(family) || record.Encoding == encoding) return static_cast<int32_t>(i + 1);
  }
  return 0;
}

void ksPDF::Members::WriteFontObject(const FontRecord& record, StandardFamily family) {
  const int32_t n = NewObj(0);
  const std::string name = ResourcePrefix + record.ResourceKey;
  FontResources += "/" + name + " " + std::to_string(n) + " 0 R ";
  WriteLine("<< /Type /Font /Subtype /Type1 /Name /" + name + " /BaseFont /" + record.BaseFont +
            " /FirstChar 32 /LastChar 255");
  if (!WithoutStyles(family)) {
    std::string encoding = "/Encoding << /Type /Encoding /BaseEncoding /WinAnsiEncoding ";
    if (!record.Differences.empty()) encoding += "/Differences " + record.Differences;
    WriteLine(encoding + " >>");
  }
  WriteLine(" >>");
  EndObj();
}

}  // namespace pdf
