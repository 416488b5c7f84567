#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Decoding of the Flate data and PNG predictors of the streams the PDF reader
// reads (cross-reference streams, object streams, page contents).
namespace pdf {

// No stream is decoded beyond this size: a few bytes of Deflate data can
// stand for gigabytes.
constexpr std::size_t maxInflatedSize = 64u << 20;

// Replaces raw Deflate data (no zlib header) by the decoded bytes. Returns 0
// when the data ended properly, 255 for a block of the reserved type and 254
// for any other corruption; what was decoded before the fault is kept.
int InflateData(std::string& data, std::size_t initialSize);
// Stream data with its two zlib header bytes: drops them and inflates the rest.
std::string DecodeFlate(std::string_view raw);
// Undoes the PNG row filters of rows of one filter byte and columns bytes; a
// row cut short at the end is dropped.
std::string UndoPngPredictor(std::string_view data, std::size_t columns);
// Undoes the TIFF predictor 2 on rows of columns bytes of one 8-bit sample.
std::string UndoTiffPredictor(std::string_view data, std::size_t columns);

}  // namespace pdf
