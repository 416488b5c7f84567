#include "filters.h"
#include "ks_pdf_private.h"

namespace pdf {

namespace {

constexpr uint8_t runLengthBit = 1;
constexpr uint8_t flateBit = 2;
constexpr uint8_t lzwBit = 4;
constexpr uint8_t ascii85Bit = 8;
constexpr uint8_t asciiHexBit = 16;

int CategoryIndex(StreamCategory category) {
  const int value = static_cast<int>(category);
  return value == 1 || value == 2 ? value : 0;
}

}  // namespace

void ksPDF::SetCompression(int32_t ForText, int32_t ForImage, int32_t ForEmbeddedFile) {
  const int32_t values[] = {ForText, ForImage, ForEmbeddedFile};
  for (int i = 0; i < 3; ++i) {
    m->FilterFlags[i] = static_cast<uint8_t>(values[i] & 0xFF);
    m->FilterLevel[i] = (values[i] & 0xF00) / 256;
  }
}

bool ksPDF::Members::TextFlateOnly() const { return FilterFlags[CategoryIndex(StreamCategory::Text)] == flateBit; }

// Encodes the data with the category's filters and returns the filter list,
// the last applied filter first (the order a reader decodes in). Data that
// already carries a filter is not compressed again; "none" stays raw.
std::string ksPDF::Members::ApplyFilters(std::string& data, std::string_view presetFilter, StreamCategory category) {
  const int i = CategoryIndex(category);
  const uint8_t flags = FilterFlags[i];
  std::string list(presetFilter);
  if (list == "none") return list;
  const auto apply = [&](std::string encoded, const char* name) {
    data = std::move(encoded);
    list = name + list;
  };
  if (list.empty()) {
    if (flags & runLengthBit) apply(RunLengthEncode(data), "/RunLengthDecode ");
    if (flags & flateBit) {
      Flate.Compress(data, FilterLevel[i]);
      list = std::string(flateFilter) + list;
    }
    if (flags & lzwBit) apply(LzwEncode(data, FilterLevel[i]), "/LZWDecode ");
  }
  if (flags & ascii85Bit) apply(Ascii85Encode(data), "/ASCII85Decode ");
  if (flags & asciiHexBit) apply(AsciiHexEncode(data), "/ASCIIHexDecode ");
  return list;
}

// Ends the stream dictionary the caller has begun and writes the stream. Data
// of any length is written whole, an empty stream included.
void ksPDF::Members::WriteStream(std::string& data, std::string_view presetFilter, int32_t fontLength,
                                 StreamCategory category) {
  WriteFilteredStream(data, ApplyFilters(data, presetFilter, category), fontLength);
}

void ksPDF::Members::WriteFilteredStream(const std::string& data, std::string list, int32_t fontLength) {
  if (!list.empty() && list != "none") {
    if (list.find(' ') != std::string::npos) list = "[" + list + "]";
    WriteLine("/Filter ", list);
  }
  if (fontLength > 0) WriteLine("/Length1 ", fontLength);
  WriteLine("/Length ", data.size(), " >>\rstream");
  WriteLine(data);
  WriteLine("endstream");
}

}  // namespace pdf
