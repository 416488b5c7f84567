#include <array>
#include <vector>

#include "image_bytes.h"
#include "raster_image.h"

namespace pdf {

namespace {

struct ColorTable {
  std::string Palette;
  int Bits = 1;
};

// A colour table of 2^t entries: its image has t bits per pixel rounded up
// to a size PDF takes (1, 2, 4 or 8), and a palette of 2^bits entries.
ColorTable ReadColorTable(std::string_view file, uint64_t at, int sizeBits) {
  const int t = sizeBits + 1;
  ColorTable table;
  table.Bits = t <= 2 ? t : t <= 4 ? 4 : 8;
  table.Palette = std::string(BytesAt(file, at, 3u << t));
  table.Palette.resize(3u << table.Bits, '\0');
  return table;
}

// The data sub-blocks from the offset, joined; the offset moves past the
// empty block that ends them.
std::string SubBlocks(std::string_view file, uint64_t& at) {
  std::string data;
  for (uint8_t size; (size = ByteAt(file, at++)) != 0; at += size) data += BytesAt(file, at, size);
  return data;
}

// GIF's variable-length LZW, codes least significant bit first. Decoding
// stops at the end code, when the data runs out, at a code that cannot
// stand where it stands, or when the frame is full.
std::string DecodeLzw(std::string_view data, int minimum, std::size_t pixels) {
  const int clear = 1 << minimum, end = clear + 1;
  std::array<uint16_t, 4096> prefix{};
  std::array<uint8_t, 4096> suffix{};
  for (int i = 0; i < clear; ++i) suffix[i] = static_cast<uint8_t>(i);
  const auto expand = [&](int code) {
    std::string run;
    for (; code > end; code = prefix[code]) run += static_cast<char>(suffix[code]);
    run += static_cast<char>(suffix[code]);
    return std::string(run.rbegin(), run.rend());
  };
  int width = minimum + 1, next = clear + 2, previous = -1;
  std::string out;
  for (uint64_t bit = 0; out.size() < pixels && bit + width <= data.size() * 8;) {
    int code = 0;
    for (int i = 0; i < width; ++i, ++bit) code |= ((static_cast<unsigned char>(data[bit / 8]) >> (bit % 8)) & 1) << i;
    if (code == clear) {
      width = minimum + 1;
      next = clear + 2;
      previous = -1;
      continue;
    }
    if (code == end || code > next || (code == next && previous < 0)) break;
    std::string string = code < next ? expand(code) : expand(previous);
    if (code == next) string += string[0];
    if (previous >= 0 && next < 4095) {
      prefix[next] = static_cast<uint16_t>(previous);
      suffix[next] = static_cast<uint8_t>(string[0]);
      if (++next >= (1 << width) && width < 12) ++width;
    }
    out += string;
    previous = code;
  }
  out.resize(std::min(out.size(), pixels));
  return out;
}

// The rows of an interlaced frame arrive in four passes.
std::vector<int> RowOrder(int height, bool interlaced) {
  std::vector<int> order;
  if (!interlaced) {
    for (int y = 0; y < height; ++y) order.push_back(y);
    return order;
  }
  for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
    for (int y = start; y < height; y += step) order.push_back(y);
  return order;
}

struct Frame {
  int Left, Top, Width, Height;
  bool Interlaced;
  ColorTable Table;
  std::string Indices;
};

// The screen's pixels from the frame's, the frame placed at its offset and
// cut to the screen; packed at the frame's bits, leftmost pixel in the high
// bits, rows padded to bytes and stored bottom row first.
std::string Pack(const Frame& frame, int screenWidth, int screenHeight) {
  std::vector<uint8_t> screen(static_cast<std::size_t>(screenWidth) * screenHeight, 0);
  const std::vector<int> rows = RowOrder(frame.Height, frame.Interlaced);
  for (std::size_t i = 0; i < frame.Indices.size(); ++i) {
    const int y = frame.Top + rows[i / frame.Width], x = frame.Left + static_cast<int>(i % frame.Width);
    if (x < screenWidth && y < screenHeight) screen[static_cast<std::size_t>(y) * screenWidth + x] = frame.Indices[i];
  }
  const int bits = frame.Table.Bits, rowBytes = (screenWidth * bits + 7) / 8;
  std::string packed(static_cast<std::size_t>(rowBytes) * screenHeight, '\0');
  for (int y = 0; y < screenHeight; ++y) {
    char* row = packed.data() + static_cast<std::size_t>(screenHeight - 1 - y) * rowBytes;
    for (int x = 0; x < screenWidth; ++x) {
      const int value = screen[static_cast<std::size_t>(y) * screenWidth + x] & ((1 << bits) - 1);
      const int position = x * bits;
      row[position / 8] = static_cast<char>(row[position / 8] | (value << (8 - bits - position % 8)));
    }
  }
  return packed;
}

}  // namespace

RasterImage ReadGif(std::string_view file, int32_t frameNumber) {
  if (!file.starts_with("GIF87a") && !file.starts_with("GIF89a")) throw Refused("Not a GIF file");
  const int screenWidth = ReadLeInt(file, 6, 2), screenHeight = ReadLeInt(file, 8, 2);
  CheckImageSize(screenWidth, screenHeight);
  const uint8_t flags = ByteAt(file, 10), background = ByteAt(file, 11);
  uint64_t at = 13;
  ColorTable global;
  if (flags & 0x80) {
    global = ReadColorTable(file, at, flags & 7);
    at += 3u << ((flags & 7) + 1);
  }
  int count = 0;
  while (at < file.size() && ByteAt(file, at) != ';') {
    const uint8_t block = ByteAt(file, at++);
    if (block == '!') {
      ++at;
      SubBlocks(file, at);
      continue;
    }
    if (block != ',') throw Refused("GIF block not understood");
    Frame frame{ReadLeInt(file, at, 2), ReadLeInt(file, at + 2, 2), ReadLeInt(file, at + 4, 2),
                ReadLeInt(file, at + 6, 2), false, global, {}};
    const uint8_t local = ByteAt(file, at + 8);
    at += 9;
    frame.Interlaced = (local & 0x40) != 0;
    if (local & 0x80) {
      frame.Table = ReadColorTable(file, at, local & 7);
      at += 3u << ((local & 7) + 1);
    }
    const int minimum = ByteAt(file, at++);
    const std::string data = SubBlocks(file, at);
    if (++count != frameNumber) continue;
    CheckImageSize(frame.Width, frame.Height);
    // Without a table the indices have no colours to stand for.
    if (frame.Table.Palette.empty()) throw Refused("GIF without a colour table");
    if (minimum < 1 || minimum > 8) throw Refused("GIF code size not understood");
    frame.Indices = DecodeLzw(data, minimum, static_cast<std::size_t>(frame.Width) * frame.Height);
    RasterImage image;
    image.Kind = ImageKind::Gif;
    image.Width = screenWidth;
    image.Height = screenHeight;
    image.Bits = frame.Table.Bits;
    image.Palette = frame.Table.Palette;
    image.Samples = Pack(frame, screenWidth, screenHeight);
    image.Mask = std::to_string(background) + " " + std::to_string(background) + " ";
    image.BottomUp = true;
    return image;
  }
  throw Refused("GIF without frame " + std::to_string(frameNumber));
}

}  // namespace pdf
