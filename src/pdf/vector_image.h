#pragma once

#include <string>
#include <string_view>
#include <vector>

// The drawers of vector image files: Windows metafiles and EPS or AI files
// become PDF path operators, one line each, inside a q … Q pair whose
// transform maps the file's own coordinates onto the caller's box. A file
// that cannot be read is refused whole (a ReadError) and draws nothing.
namespace pdf {

// Where the drawing goes, in the caller's units, and the points per unit.
struct VectorPlacement {
  float ScaleFactor = 1;
  float DestX = 0, DestY = 0, Width = 0, Height = 0;

  struct Scale {
    float x, y;
  };
  // Points per unit of a drawing W wide and H high: a width or height of 0
  // follows the drawing's proportions, and both 0 make a unit 20/72 of a
  // point. A drawing of no size refuses the file.
  Scale ScaleFor(float W, float H) const;
  // A length in the caller's units, in points as the page writes them.
  std::string Coord(float length) const;
};

std::vector<std::string> WmfLines(std::string_view file, const VectorPlacement& place);
std::vector<std::string> EpsLines(std::string_view file, const VectorPlacement& place);

}  // namespace pdf
