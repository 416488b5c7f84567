#pragma once

#include <string>
#include <string_view>

// The stream encoders of the PDF filters the writer can apply. Flate lives in
// Deflatore, which keeps its zlib state across the streams of a document.
namespace pdf {

std::string RunLengthEncode(std::string_view dati);
std::string LzwEncode(std::string_view dati, int livello);
std::string Ascii85Encode(std::string_view dati);
std::string AsciiHexEncode(std::string_view dati);

}  // namespace pdf
