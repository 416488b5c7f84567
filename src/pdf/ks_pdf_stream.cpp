#include "filtri.h"
#include "ks_pdf.h"

namespace pdf {

namespace {

constexpr uint8_t kRunLength = 1;
constexpr uint8_t kFlate = 2;
constexpr uint8_t kLzw = 4;
constexpr uint8_t kAscii85 = 8;
constexpr uint8_t kAsciiHex = 16;

int indiceCategoria(StreamCategory categoria) {
  const int valore = static_cast<int>(categoria);
  return valore == 1 || valore == 2 ? valore : 0;
}

}  // namespace

void ksPDF::SetCompression(int32_t ForText, int32_t ForImage, int32_t ForEmbeddedFile) {
  const int32_t valori[] = {ForText, ForImage, ForEmbeddedFile};
  for (int i = 0; i < 3; ++i) {
    FilterFlags_[i] = static_cast<uint8_t>(valori[i] & 0xFF);
    FilterLevel_[i] = (valori[i] & 0xF00) / 256;
  }
}

// Encodes the data with the category's filters and returns the filter list,
// the last applied filter first (the order a reader decodes in). Data that
// already carries a filter is not compressed again; "none" stays raw.
std::string ksPDF::applicaFiltri(std::string& dati, std::string_view presetFilter, StreamCategory categoria) {
  const int i = indiceCategoria(categoria);
  const uint8_t flag = FilterFlags_[i];
  std::string lista(presetFilter);
  if (lista == "none") return lista;
  const auto applica = [&](std::string codificati, const char* nome) {
    dati = std::move(codificati);
    lista = nome + lista;
  };
  if (lista.empty()) {
    if (flag & kRunLength) applica(RunLengthEncode(dati), "/RunLengthDecode ");
    if (flag & kFlate) {
      deflatore_.comprimi(dati, FilterLevel_[i]);
      lista = "/FlateDecode " + lista;
    }
    if (flag & kLzw) applica(LzwEncode(dati, FilterLevel_[i]), "/LZWDecode ");
  }
  if (flag & kAscii85) applica(Ascii85Encode(dati), "/ASCII85Decode ");
  if (flag & kAsciiHex) applica(AsciiHexEncode(dati), "/ASCIIHexDecode ");
  return lista;
}

// Ends the stream dictionary the caller has begun and writes the stream. Data
// of any length is written whole, an empty stream included.
void ksPDF::WriteStream(std::string& dati, std::string_view presetFilter, int32_t fontLength,
                        StreamCategory categoria) {
  std::string lista = applicaFiltri(dati, presetFilter, categoria);
  if (!lista.empty() && lista != "none") {
    if (lista.find(' ') != std::string::npos) lista = "[" + lista + "]";
    WriteLine("/Filter " + lista);
  }
  if (fontLength > 0) WriteLine("/Length1 " + std::to_string(fontLength));
  WriteLine("/Length " + std::to_string(dati.size()) + " >>\rstream");
  WriteLine(dati);
  WriteLine("endstream");
}

}  // namespace pdf
