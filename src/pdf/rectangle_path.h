#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace pdf {

// The path operators of a rectangle whose corners may be rounded and whose
// sides may be drawn one by one. Coordinates in user units, written by the
// document's own formatting of a coordinate.
class RectanglePath {
 public:
  using Coordinate = std::function<std::string(float)>;

  // Border: 1 left, 2 right, 4 top, 8 bottom, 16/32/64/128 rounded corner
  // top-left, top-right, bottom-right, bottom-left. The radius is limited to
  // half of each side; a negative one counts as 0.
  RectanglePath(float x, float y, float width, float height, int32_t Border, float radius, Coordinate coordinate);

  // The closed outline, one operator and CR each.
  std::string Outline() const;
  // Each selected side and corner arc as a stroked path of its own.
  std::string Sides() const;

 private:
  std::string Point(float a, float b) const;
  std::string ArcTopRight() const;
  std::string ArcBottomRight() const;
  std::string ArcBottomLeft() const;
  std::string ArcTopLeft() const;

  float x_, y_, w_, h_, r_, k_, tl_, tr_, br_, bl_;
  int32_t border_;
  Coordinate coordinate_;
};

}  // namespace pdf
