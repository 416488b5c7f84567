/*
 * Writes the PDF path operators of a rectangle, as one outline or as separately stroked sides and
 * arcs. The constructor settles the corner insets once, and the later calls only read them and
 * pass each coordinate through the caller's formatter. The top edge lies at y_ and the bottom at
 * y_ + h_, and both forms run from the top left over the right side.
 */
#include "rectangle_path.h"

#include <algorithm>

namespace pdf {

namespace {
constexpr int32_t left = 1, right = 2, top = 4, bottom = 8;
constexpr int32_t topLeft = 16, topRight = 32, bottomRight = 64, bottomLeft = 128;
}  // namespace

RectanglePath::RectanglePath(float x, float y, float width, float height, int32_t Border, float radius,
                             Coordinate coordinate)
    : x_(x), y_(y), w_(width), h_(height), border_(Border), coordinate_(std::move(coordinate)) {
  // A width of 40, a height of 10 and a radius of 8 give 5 here, so two arcs on one side can meet
  // but not overlap.
  r_ = std::max(0.0f, std::min({radius, width / 2, height / 2}));
  // 0.55, not 0.5523: the control points the printed documents were made with.
  k_ = 0.55f * r_;
  // A corner without its bit gets an inset of 0, so the straight lines run right up to it.
  tl_ = Border & topLeft ? r_ : 0;
  tr_ = Border & topRight ? r_ : 0;
  br_ = Border & bottomRight ? r_ : 0;
  bl_ = Border & bottomLeft ? r_ : 0;
}

std::string RectanglePath::Point(float a, float b) const { return coordinate_(a) + " " + coordinate_(b); }

std::string RectanglePath::ArcTopRight() const {
  // Only the two control points and the end are written: the current point must already be where
  // the arc begins, here x_ + w_ - r_ on the top edge.
  return Point(x_ + w_ - r_ + k_, y_) + " " + Point(x_ + w_, y_ + r_ - k_) + " " + Point(x_ + w_, y_ + r_) + " c";
}
std::string RectanglePath::ArcBottomRight() const {
  return Point(x_ + w_, y_ + h_ - r_ + k_) + " " + Point(x_ + w_ - r_ + k_, y_ + h_) + " " +
         Point(x_ + w_ - r_, y_ + h_) + " c";
}
std::string RectanglePath::ArcBottomLeft() const {
  return Point(x_ + r_ - k_, y_ + h_) + " " + Point(x_, y_ + h_ - r_ + k_) + " " + Point(x_, y_ + h_ - r_) + " c";
}
std::string RectanglePath::ArcTopLeft() const {
  return Point(x_, y_ + r_ - k_) + " " + Point(x_ + r_ - k_, y_) + " " + Point(x_ + r_, y_) + " c";
}

// The last line or arc ends on the starting point, so no closing operator is written; painting is
// left to the caller.
std::string RectanglePath::Outline() const {
  std::string c = Point(x_ + tl_, y_) + " m\r" + Point(x_ + w_ - tr_, y_) + " l\r";
  if (border_ & topRight) c += ArcTopRight() + "\r";
  c += Point(x_ + w_, y_ + h_ - br_) + " l\r";
  if (border_ & bottomRight) c += ArcBottomRight() + "\r";
  c += Point(x_ + bl_, y_ + h_) + " l\r";
  if (border_ & bottomLeft) c += ArcBottomLeft() + "\r";
  c += Point(x_, y_ + tl_) + " l\r";
  if (border_ & topLeft) c += ArcTopLeft() + "\r";
  return c;
}

// S ends the path, so each piece needs its own m before it.
std::string RectanglePath::Sides() const {
  std::string s;
  if (border_ & top) s += Point(x_ + tl_, y_) + " m\r" + Point(x_ + w_ - tr_, y_) + " l S\r";
  if (border_ & topRight) s += Point(x_ + w_ - tr_, y_) + " m\r" + ArcTopRight() + " S\r";
  if (border_ & right) s += Point(x_ + w_, y_ + tr_) + " m\r" + Point(x_ + w_, y_ + h_ - br_) + " l S\r";
  if (border_ & bottomRight) s += Point(x_ + w_, y_ + h_ - br_) + " m\r" + ArcBottomRight() + " S\r";
  if (border_ & bottom) s += Point(x_ + w_ - br_, y_ + h_) + " m\r" + Point(x_ + bl_, y_ + h_) + " l S\r";
  if (border_ & bottomLeft) s += Point(x_ + bl_, y_ + h_) + " m\r" + ArcBottomLeft() + " S\r";
  if (border_ & left) s += Point(x_, y_ + h_ - bl_) + " m\r" + Point(x_, y_ + tl_) + " l S\r";
  if (border_ & topLeft) s += Point(x_, y_ + tl_) + " m\r" + ArcTopLeft() + " S\r";
  return s;
}

}  // namespace pdf
