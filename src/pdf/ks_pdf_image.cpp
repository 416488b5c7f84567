#include <algorithm>
#include <filesystem>

#include "image_bytes.h"
#include "ks_pdf_private.h"
#include "vector_image.h"
#include "words.h"

namespace pdf {

namespace {

// The reader by the name's extension, in any case; the file is opened by
// the name as given.
RasterImage ReadRaster(const std::string& path, const std::string& key, int32_t frame, std::string_view mask) {
  static const std::string_view known[] = {".PNG", ".JPG", ".BMP", ".GIF", ".TGA"};
  if (std::none_of(std::begin(known), std::end(known), [&](std::string_view e) { return key.ends_with(e); }))
    throw ReadError("Image format not supported");
  const std::string file = ReadWholeFile(path);
  if (key.ends_with(".PNG")) return ReadPng(file);
  if (key.ends_with(".JPG")) return ReadJpeg(file);
  if (key.ends_with(".BMP")) return ReadBmp(file, mask);
  if (key.ends_with(".GIF")) return ReadGif(file, frame);
  return ReadTga(file);
}

// The colour line of the image dictionary; palette images name the palette
// object that follows the image's.
std::string ColorLine(const RasterImage& image, int32_t imageNumber) {
  const std::string bits = "/BitsPerComponent " + std::to_string(image.Bits);
  if (image.Palette.empty())
    return (image.Kind == ImageKind::Png ? bits : "/BitsPerComponent 8") + " /ColorSpace /" + image.ColorSpace;
  const std::size_t entries = image.Kind == ImageKind::PngPalette ? image.Palette.size() / 3 : 1u << image.Bits;
  return bits + " /ColorSpace [/Indexed /DeviceRGB " + std::to_string(entries - 1) + " " +
         std::to_string(imageNumber + 1) + " 0 R]";
}

}  // namespace

int32_t ksPDF::Members::FindImage(const std::string& key, int32_t frame) const {
  for (std::size_t i = 0; i < ImageTable.size(); ++i)
    if (ImageTable[i].Key == key && ImageTable[i].Frame == frame) return static_cast<int32_t>(i + 1);
  return 0;
}

// Writes the image (and its palette) and returns its object number. The
// keys come in this order: Type, Subtype, Name, Width, Height, Mask,
// BitsPerComponent, ColorSpace, DecodeParms, Filter, Length.
int32_t ksPDF::Members::WriteImageXObject(const RasterImage& image, const std::string& name) {
  const int32_t n = NewObj(0);
  WriteLine("<< /Type /XObject /Subtype /Image /Name ", name, " /Width ", int64_t{image.Width}, " /Height ",
            int64_t{image.Height});
  if (!image.Mask.empty()) WriteLine("/Mask [", image.Mask, "]");
  WriteLine(ColorLine(image, n));
  std::string samples = image.Samples;
  std::string_view preset;
  if (image.Kind == ImageKind::Png || image.Kind == ImageKind::PngPalette) {
    // Filters the image category adds come before Flate: the parameters
    // then stand in an array of the same order.
    const int added = ((FilterFlags[1] & 8) ? 1 : 0) + ((FilterFlags[1] & 16) ? 1 : 0);
    std::string parameters = "<</Predictor 15 /Colors " + std::string(image.ColorSpace == "DeviceRGB" ? "3" : "1") +
                             " /BitsPerComponent " + std::to_string(image.Bits) + " /Columns " +
                             std::to_string(image.Width) + ">>";
    for (int i = 0; i < added; ++i) parameters = (i == 0 ? "[null " : "null ") + parameters;
    WriteLine("/DecodeParms ", parameters, added > 0 ? "]" : "");
    preset = "/FlateDecode";
  } else if (image.Kind == ImageKind::Jpeg) {
    preset = "/DCTDecode ";
  }
  WriteStream(samples, preset, 0, StreamCategory::Image);
  EndObj();
  if (!image.Palette.empty()) {
    std::string palette = image.Palette;
    NewObj(0);
    WriteLine("<<");
    WriteStream(palette, "", 0, StreamCategory::Image);
    EndObj();
  }
  return n;
}

// Reads the file (opened by the name the caller gave) and embeds it; 0 when
// it is refused, and then nothing of it is in the document.
int32_t ksPDF::Members::EmbedImage(const std::string& Filename, const std::string& key, int32_t FrameNumber,
                                   std::string_view ColorMask) {
  if (const int32_t found = FindImage(key, FrameNumber); found != 0) return found;
  RasterImage image;
  try {
    image = ReadRaster(Filename, key, FrameNumber, ColorMask);
  } catch (const ReadError& e) {
    RecordReadError("DrawImage", e.Number(), e.what(), Filename);
    return 0;
  }
  const int32_t index = static_cast<int32_t>(ImageTable.size() + 1);
  const std::string name = ResourcePrefix + "IMG_" + std::to_string(index);
  const int32_t object = WriteImageXObject(image, "/" + name);
  CheckWrite("DrawImage");
  XObjectResources += "/" + name + " " + std::to_string(object) + " 0 R ";
  ImageTable.push_back({key, image.Kind == ImageKind::Gif ? FrameNumber : 1, image.Width, image.Height,
                        image.BottomUp});
  ImageCount = static_cast<int32_t>(ImageTable.size());
  return index;
}

void ksPDF::DrawImage(const std::string& Filename, float DestX, float DestY, float ImgWidth, float ImgHeight,
                      int32_t FrameNumber, std::string_view ColorMask) {
  const Members::GuardedCall call(*m, "DrawImage", {DestX, DestY, ImgWidth, ImgHeight});
  std::error_code error;
  if (!call.Valid() || !std::filesystem::exists(Filename, error)) return;
  const std::string key = UpperCase(Filename);
  if (key.ends_with(".EPS") || key.ends_with(".AI") || key.ends_with(".WMF"))
    return m->DrawVector(Filename, key.ends_with(".WMF"), DestX, DestY, ImgWidth, ImgHeight);
  const int32_t index = m->EmbedImage(Filename, key, FrameNumber, ColorMask);
  if (index == 0) return;
  const ImageEntry& entry = m->ImageTable[static_cast<std::size_t>(index - 1)];
  SetXY(DestX, DestY);
  const float f = m->ScaleFactor, pw = static_cast<float>(entry.PixelWidth), ph = static_cast<float>(entry.PixelHeight);
  float width = ImgWidth, height = ImgHeight;
  if (width == 0 && height == 0) {
    width = pw / f;
    height = ph / f;
  } else if (height == 0) {
    height = width * ph / pw;
  } else if (width == 0) {
    width = height * pw / ph;
  }
  using Coord = Members::Coord;
  const std::string name = " cm /" + m->ResourcePrefix + "IMG_" + std::to_string(index) + " Do Q";
  if (entry.BottomUp)
    m->AddToContent("q ", Coord{width}, " 0 0 ", Coord{height}, " ", Coord{DestX}, " ", Coord{DestY}, name);
  else
    m->AddToContent("q ", Coord{width}, " 0 0 ", Coord{-height}, " ", Coord{DestX}, " ", Coord{DestY + height}, name);
}

// A metafile or an EPS file drawn as paths, read again at every call. A file
// that cannot be read draws nothing.
void ksPDF::Members::DrawVector(const std::string& Filename, bool metafile, float DestX, float DestY,
                                float ImgWidth, float ImgHeight) {
  const VectorPlacement place{ScaleFactor, DestX, DestY, ImgWidth, ImgHeight};
  std::vector<std::string> lines;
  try {
    const std::string file = ReadWholeFile(Filename);
    lines = metafile ? WmfLines(file, place) : EpsLines(file, place);
  } catch (const ReadError& e) {
    return RecordReadError("DrawImage", e.Number(), e.what(), Filename);
  }
  for (const std::string& line : lines) AddToContent(line);
}

}  // namespace pdf
