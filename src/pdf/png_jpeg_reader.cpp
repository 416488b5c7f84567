#include <zlib.h>

#include "image_bytes.h"
#include "raster_image.h"

namespace pdf {

namespace {

constexpr std::string_view pngSignature = "\x89PNG\r\n\x1A\n";

// The colour space of a PNG colour type and the bit depths PNG allows with
// it. Colour with alpha (6) and gray with alpha (4) are refused: their
// samples hold an alpha channel a PDF image cannot take this way.
std::string PngColorSpace(int colorType, int depth) {
  const bool lowDepth = depth == 1 || depth == 2 || depth == 4 || depth == 8;
  if ((colorType == 0 || colorType == 3) && lowDepth) return colorType == 0 ? "DeviceGray" : "Indexed";
  if (colorType == 2 && depth == 8) return "DeviceRGB";
  throw Refused("PNG colour type " + std::to_string(colorType) + " with " + std::to_string(depth) +
                " bits is not supported");
}

// The tRNS chunk: for a palette image the first fully transparent index,
// for gray or colour the low byte of each sample as a range of its own.
std::string PngMask(std::string_view chunk, bool palette) {
  std::string mask;
  if (palette) {
    for (std::size_t i = 0; i < chunk.size(); ++i)
      if (chunk[i] == '\0') return std::to_string(i) + " " + std::to_string(i);
    return mask;
  }
  for (std::size_t i = 0; i + 1 < chunk.size(); i += 2) {
    const std::string v = std::to_string(static_cast<unsigned char>(chunk[i + 1]));
    mask += v + " " + v + " ";
  }
  return mask;
}

bool IsFrameMarker(uint8_t m);

// The image data passes into the PDF undecoded, so it is decoded once here:
// a zlib stream that is damaged, or that holds other than one filter byte
// and the row's samples for every row, would make a broken PDF.
void CheckPngData(const RasterImage& image, int colorType) {
  const uint64_t channels = colorType == 2 ? 3 : 1;
  const uint64_t row = (static_cast<uint64_t>(image.Width) * channels * image.Bits + 7) / 8;
  const uint64_t expected = static_cast<uint64_t>(image.Height) * (row + 1);
  if (expected > maxImageBytes) throw Refused("Image too large");
  std::string rows(expected + 1, '\0');
  uLongf size = static_cast<uLongf>(rows.size());
  const int status = uncompress(reinterpret_cast<Bytef*>(rows.data()), &size,
                                reinterpret_cast<const Bytef*>(image.Samples.data()), image.Samples.size());
  if (status != Z_OK || size != expected) throw Refused("PNG image data damaged");
  for (uint64_t r = 0; r < static_cast<uint64_t>(image.Height); ++r)
    if (static_cast<unsigned char>(rows[r * (row + 1)]) > 4) throw Refused("PNG image data damaged");
}

// The markers from the start of the image to its end: every segment whole,
// a frame header before the first scan, the scan's data up to the next
// marker. Viewers refuse a file whose structure breaks this; the data of the
// scans themselves is not decoded.
void CheckJpegStructure(std::string_view file, uint64_t at) {
  bool frame = false, scan = false;
  while (true) {
    if (ByteAt(file, at) != 0xFF) throw Refused("JPEG data out of place");
    while (ByteAt(file, at + 1) == 0xFF) ++at;
    const uint8_t marker = ByteAt(file, at + 1);
    at += 2;
    if (marker == 0xD9) {
      if (!scan) throw Refused("JPEG without image data");
      return;
    }
    if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) continue;
    if (marker < 0xC0 || marker == 0xD8) throw Refused("JPEG marker not understood");
    const auto length = static_cast<uint64_t>(ReadBinInt(file, at, 2));
    if (length < 2) throw Refused("JPEG segment of no length");
    BytesAt(file, at, length);
    at += length;
    if (IsFrameMarker(marker)) frame = true;
    if (marker != 0xDA) continue;
    if (!frame) throw Refused("JPEG scan before its frame");
    scan = true;
    while (!(ByteAt(file, at) == 0xFF && ByteAt(file, at + 1) != 0 &&
             (ByteAt(file, at + 1) < 0xD0 || ByteAt(file, at + 1) > 0xD7)))
      ++at;
  }
}

bool IsFrameMarker(uint8_t m) {
  return (m >= 192 && m <= 195) || (m >= 197 && m <= 199) || (m >= 201 && m <= 203) || (m >= 205 && m <= 207);
}

}  // namespace

// The compressed data passes into the PDF unchanged; the PNG row filters are
// undone by the viewer through the predictor.
RasterImage ReadPng(std::string_view file) {
  if (!file.starts_with(pngSignature) || BytesAt(file, 12, 4) != "IHDR") throw Refused("Not a PNG file");
  RasterImage image;
  image.Width = ReadBinInt(file, 16, 4);
  image.Height = ReadBinInt(file, 20, 4);
  CheckImageSize(image.Width, image.Height);
  image.Bits = ByteAt(file, 24);
  const int colorType = ByteAt(file, 25);
  image.ColorSpace = PngColorSpace(colorType, image.Bits);
  if (ByteAt(file, 26) != 0 || ByteAt(file, 27) != 0 || ByteAt(file, 28) != 0)
    throw Refused("Interlaced or unknown PNG method");
  for (uint64_t at = 33; at + 8 <= file.size();) {
    const auto length = static_cast<uint64_t>(ReadBinInt(file, at, 4));
    const std::string_view type = BytesAt(file, at + 4, 4);
    const std::string_view data = BytesAt(file, at + 8, length);
    if (type == "IEND") break;
    if (type == "PLTE" && colorType == 3) image.Palette = data;
    if (type == "tRNS") image.Mask = PngMask(data, colorType == 3);
    if (type == "IDAT") image.Samples += data;
    if (image.Samples.size() > maxImageBytes) throw Refused("Image too large");
    at += 12 + length;
  }
  if (image.Samples.empty()) throw Refused("PNG without image data");
  if (colorType == 3) {
    if (image.Palette.empty() || image.Palette.size() % 3 != 0 || image.Palette.size() > 3 * 256)
      throw Refused("PNG palette missing or malformed");
    image.Kind = ImageKind::PngPalette;
  } else {
    image.Kind = ImageKind::Png;
  }
  CheckPngData(image, colorType);
  return image;
}

// The file passes into the PDF byte for byte; only its frame header is read.
RasterImage ReadJpeg(std::string_view file) {
  const std::size_t start = file.find("\xFF\xD8\xFF");
  if (start == std::string_view::npos || start + 10 >= file.size()) throw Refused("Not a JPEG file");
  uint64_t at = start + 2;
  while (true) {
    while (at + 10 < file.size() && ByteAt(file, at) != 0xFF) ++at;
    while (at + 10 < file.size() && ByteAt(file, at + 1) == 0xFF) ++at;
    if (at + 10 >= file.size()) throw Refused("JPEG without a frame header");
    if (IsFrameMarker(ByteAt(file, at + 1))) break;
    at += 2 + static_cast<uint64_t>(ReadBinInt(file, at + 2, 2));
  }
  RasterImage image;
  image.Kind = ImageKind::Jpeg;
  image.Height = ReadBinInt(file, at + 5, 2);
  image.Width = ReadBinInt(file, at + 7, 2);
  CheckImageSize(image.Width, image.Height);
  switch (ByteAt(file, at + 9)) {
    case 1: image.ColorSpace = "DeviceGray"; break;
    case 3: image.ColorSpace = "DeviceRGB"; break;
    case 4: image.ColorSpace = "DeviceCMYK"; break;
    default: throw Refused("JPEG with an unusable number of components");
  }
  CheckJpegStructure(file, start + 2);
  image.Samples = file.substr(start);
  return image;
}

}  // namespace pdf
