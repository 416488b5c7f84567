/*
 * Works out how many points one unit of a drawing takes in the caller's box.
 */
#include <cmath>

#include "pdf_format.h"
#include "read_error.h"
#include "vector_image.h"

namespace pdf {

VectorPlacement::Scale VectorPlacement::ScaleFor(float W, float H) const {
  // Written as a negation so that NaN is refused too.
  if (!(W > 0) || !(H > 0)) throw ReadError("Drawing of no size");
  float width = Width, height = Height;
  if (width == 0 && height == 0) {
    width = 20 * W / (72 * ScaleFactor);
    height = 20 * H / (72 * ScaleFactor);
  } else if (width == 0) {
    width = height * W / H;
  } else if (height == 0) {
    // A width of 50 for a 200 by 100 drawing gives 25, hence equal scales.
    height = width * H / W;
  }
  const Scale scale{ScaleFactor * width / W, ScaleFactor * height / H};
  if (!std::isfinite(scale.x) || !std::isfinite(scale.y)) throw ReadError("Drawing of no size");
  return scale;
}

std::string VectorPlacement::Coord(float length) const { return FormatNum(length * ScaleFactor); }

}  // namespace pdf
