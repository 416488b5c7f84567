#include <charconv>
#include <cmath>

#include "colors.h"
#include "image_bytes.h"
#include "raster_image.h"

namespace pdf {

namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

std::string RangeMask(const Rgb& c) {
  const auto pair = [](int v) { return std::to_string(v) + " " + std::to_string(v) + " "; };
  return pair(c.r) + pair(c.g) + pair(c.b);
}

// The caller's mask colour as bytes: only an RGB colour ("#r g b" once
// parsed) gives one, each component × 255 rounded half to even. The
// components are read with a decimal point whatever the locale.
std::optional<Rgb> MaskColor(std::string_view color) {
  if (color.empty()) return std::nullopt;
  const std::optional<std::string> parsed = ParseColor(color);
  if (!parsed || !parsed->starts_with("#")) return std::nullopt;
  const char* at = parsed->data() + 1;
  const char* const end = parsed->data() + parsed->size();
  int bytes[3];
  for (int& byte : bytes) {
    while (at < end && *at == ' ') ++at;
    float component = 0;
    const auto [next, error] = std::from_chars(at, end, component);
    if (error != std::errc()) return std::nullopt;
    byte = static_cast<int>(std::nearbyint(component * 255));
    at = next;
  }
  return Rgb{bytes[0], bytes[1], bytes[2]};
}

// The pixel bytes of a BMP, row by row as stored (the bottom row first),
// each row padded to a multiple of four bytes; run-length data (RLE8) is
// decoded into the same rows.
std::string BmpRows(std::string_view file, uint64_t offset, uint64_t rowBytes, uint64_t height, uint32_t compression) {
  const uint64_t total = rowBytes * height;
  if (total > maxImageBytes) throw Refused("Image too large");
  if (compression == 0) return std::string(BytesAt(file, offset, total));
  std::string rows(total, '\0');
  uint64_t at = offset, row = 0, column = 0;
  const auto put = [&](char value) {
    if (row < height && column < rowBytes) rows[row * rowBytes + column] = value;
    ++column;
  };
  while (row < height) {
    const uint8_t count = ByteAt(file, at), value = ByteAt(file, at + 1);
    at += 2;
    if (count > 0) {
      for (int i = 0; i < count; ++i) put(static_cast<char>(value));
    } else if (value == 0 || value == 1) {
      ++row;
      column = 0;
      if (value == 1) break;
    } else if (value == 2) {
      at += 2;
    } else {
      const std::string_view literal = BytesAt(file, at, value);
      for (char c : literal) put(c);
      at += value + (value % 2);
    }
  }
  return rows;
}

}  // namespace

RasterImage ReadBmp(std::string_view file, std::string_view maskColor) {
  if (!file.starts_with("BM")) throw ReadError("Not a BMP file", fileNotFound);
  const auto offset = static_cast<uint64_t>(ReadLeInt(file, 10, 4));
  const auto headerSize = static_cast<uint64_t>(ReadLeInt(file, 14, 4));
  RasterImage image;
  image.Kind = ImageKind::Bmp;
  image.BottomUp = true;
  image.Width = ReadLeInt(file, 18, 4);
  image.Height = ReadLeInt(file, 22, 4);
  CheckImageSize(image.Width, image.Height);
  const int bits = ReadLeInt(file, 28, 2);
  const auto compression = static_cast<uint32_t>(ReadLeInt(file, 30, 4));
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    throw Refused("BMP with " + std::to_string(bits) + " bits per pixel");
  if (compression != 0 && !(compression == 1 && bits == 8)) throw Refused("BMP compression not supported");
  const std::optional<Rgb> mask = MaskColor(maskColor);
  const uint64_t width = static_cast<uint64_t>(image.Width), height = static_cast<uint64_t>(image.Height);
  const uint64_t used = (width * static_cast<uint64_t>(bits) + 7) / 8;
  const uint64_t rowBytes = (width * static_cast<uint64_t>(bits) + 31) / 32 * 4;
  const std::string rows = BmpRows(file, offset, rowBytes, height, compression);
  if (bits <= 8) {
    // The palette follows the information header, whatever its size, with
    // the number of colours used (none meaning all) when the header has it;
    // the entries it does not list are black and never match the mask.
    const int entries = 1 << bits;
    const int32_t colorsUsed = headerSize >= 40 ? ReadLeInt(file, 46, 4) : 0;
    const int listed = colorsUsed > 0 && colorsUsed < entries ? colorsUsed : entries;
    const std::string_view table = BytesAt(file, 14 + headerSize, 4u * static_cast<unsigned>(listed));
    for (int i = 0; i < listed; ++i) {
      const Rgb c{static_cast<unsigned char>(table[4 * i + 2]), static_cast<unsigned char>(table[4 * i + 1]),
                  static_cast<unsigned char>(table[4 * i])};
      image.Palette += {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b)};
      if (mask && c == *mask) image.Mask = std::to_string(i) + " " + std::to_string(i) + " ";
    }
    image.Palette.resize(3u << bits, '\0');
    image.Bits = bits;
    for (uint64_t r = 0; r < height; ++r) image.Samples.append(rows, r * rowBytes, used);
    return image;
  }
  if (mask) image.Mask = RangeMask(*mask);
  image.Bits = 8;
  image.Samples.reserve(width * height * 3);
  const uint64_t step = static_cast<uint64_t>(bits) / 8;
  for (uint64_t r = 0; r < height; ++r) {
    for (uint64_t x = 0; x < width; ++x) {
      const std::size_t p = r * rowBytes + x * step;
      if (bits == 16) {
        const int v = static_cast<unsigned char>(rows[p]) | (static_cast<unsigned char>(rows[p + 1]) << 8);
        image.Samples += {static_cast<char>(((v >> 10) & 31) * 8), static_cast<char>(((v >> 5) & 31) * 8),
                          static_cast<char>((v & 31) * 8)};
      } else {
        image.Samples += {rows[p + 2], rows[p + 1], rows[p]};
      }
    }
  }
  return image;
}

// True colour, stored or run-length (types 2 and 10), of 24 or 32 bits; a
// colour map, when the file has one, is stepped over. Rows are stored
// bottom first unless the descriptor says the origin is at the top.
RasterImage ReadTga(std::string_view file) {
  const uint8_t idLength = ByteAt(file, 0), type = ByteAt(file, 2);
  if (type != 2 && type != 10) throw Refused("TGA type " + std::to_string(type) + " not supported");
  const uint64_t mapBytes =
      ByteAt(file, 1) == 0 ? 0 : static_cast<uint64_t>(ReadLeInt(file, 5, 2)) * ((ByteAt(file, 7) + 7u) / 8);
  RasterImage image;
  image.Kind = ImageKind::Tga;
  image.Width = ReadLeInt(file, 12, 2);
  image.Height = ReadLeInt(file, 14, 2);
  CheckImageSize(image.Width, image.Height);
  const uint8_t bits = ByteAt(file, 16), descriptor = ByteAt(file, 17);
  if (bits != 24 && bits != 32) throw Refused("TGA with " + std::to_string(bits) + " bits per pixel");
  const uint64_t step = bits / 8, pixels = static_cast<uint64_t>(image.Width) * static_cast<uint64_t>(image.Height);
  uint64_t at = 18 + idLength + mapBytes;
  std::string samples;
  samples.reserve(pixels * 3);
  const auto pixel = [&](uint64_t from) {
    const std::string_view p = BytesAt(file, from, step);
    samples += {p[2], p[1], p[0]};
    if (bits == 32 && p[3] == '\0')
      image.Mask = RangeMask({static_cast<unsigned char>(p[2]), static_cast<unsigned char>(p[1]),
                              static_cast<unsigned char>(p[0])});
  };
  while (samples.size() < pixels * 3) {
    if (type == 2) {
      pixel(at);
      at += step;
      continue;
    }
    const uint8_t header = ByteAt(file, at++);
    const uint64_t count = std::min<uint64_t>(header < 128 ? header + 1u : header - 127u, pixels - samples.size() / 3);
    for (uint64_t i = 0; i < count; ++i) {
      pixel(at);
      if (header < 128) at += step;
    }
    if (header >= 128) at += step;
  }
  image.BottomUp = (descriptor & 0x20) == 0;
  image.Samples = std::move(samples);
  return image;
}

}  // namespace pdf
