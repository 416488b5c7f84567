#pragma once

#include <string>
#include <string_view>

// The stream encoders of the PDF filters the writer can apply. Flate lives in
// Deflater, which keeps its compressor across the streams of a document.
namespace pdf {

std::string RunLengthEncode(std::string_view data);
std::string LzwEncode(std::string_view data, int level);
std::string Ascii85Encode(std::string_view data);
std::string AsciiHexEncode(std::string_view data);

}  // namespace pdf
