#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The readers of raster image files. Each takes the whole file and gives the
// image as the writer embeds it, or refuses the file with a ReadError (and
// then nothing of it reaches the document).
namespace pdf {

enum class ImageKind { Jpeg = 0, Tga = 1, Gif = 3, Bmp = 4, PngPalette = 5, Png = 6 };

struct RasterImage {
  ImageKind Kind = ImageKind::Png;
  // The samples as the stream carries them (for JPEG the whole file, for PNG
  // the joined IDAT data) and, for a palette image, the palette's red, green
  // and blue bytes.
  std::string Samples, Palette;
  int32_t Width = 0, Height = 0, Bits = 8;
  // DeviceGray, DeviceRGB or DeviceCMYK (JPEG and PNG without a palette).
  std::string ColorSpace = "DeviceRGB";
  // The colour-key ranges of /Mask, as they are written between brackets.
  std::string Mask;
  // The sample rows begin with the bottom row.
  bool BottomUp = false;
};

RasterImage ReadPng(std::string_view file);
RasterImage ReadJpeg(std::string_view file);
// The mask colour is a colour string of the caller's (empty: no mask).
RasterImage ReadBmp(std::string_view file, std::string_view maskColor);
// Frames are numbered from 1.
RasterImage ReadGif(std::string_view file, int32_t frame);
RasterImage ReadTga(std::string_view file);

}  // namespace pdf
