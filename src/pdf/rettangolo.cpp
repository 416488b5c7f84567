/*
 * Builds a rectangle's PDF path text, either as an outline without a painting operator or as
 * stroked pieces. The geometry is fixed in the constructor; contorno and lati combine it with the
 * arc helpers according to the bits of bordo_. For equal arguments the text is the same as that of
 * RectanglePath, so a change made in only one of them makes their output differ.
 */
#include "rettangolo.h"

#include <algorithm>

namespace pdf {

namespace {
constexpr int32_t kSinistra = 1, kDestra = 2, kSopra = 4, kSotto = 8;
constexpr int32_t kAltoSx = 16, kAltoDx = 32, kBassoDx = 64, kBassoSx = 128;
}  // namespace

Rettangolo::Rettangolo(float x, float y, float larghezza, float altezza, int32_t Border, float raggio,
                       Coordinata coordinata)
    : x_(x), y_(y), w_(larghezza), h_(altezza), bordo_(Border), coordinata_(std::move(coordinata)) {
  // The outer max turns a negative radius, width or height into a radius of 0.
  r_ = std::max(0.0f, std::min({raggio, larghezza / 2, altezza / 2}));
  // 0.55, not 0.5523: the control points the printed documents were made with.
  k_ = 0.55f * r_;
  // With Border 32 and r_ 5 only tr_ is 5: the top line stops 5 before the right edge and the
  // other corners stay square.
  tl_ = Border & kAltoSx ? r_ : 0;
  tr_ = Border & kAltoDx ? r_ : 0;
  br_ = Border & kBassoDx ? r_ : 0;
  bl_ = Border & kBassoSx ? r_ : 0;
}

std::string Rettangolo::p(float a, float b) const { return coordinata_(a) + " " + coordinata_(b); }

std::string Rettangolo::arcoAltoDx() const {
  return p(x_ + w_ - r_ + k_, y_) + " " + p(x_ + w_, y_ + r_ - k_) + " " + p(x_ + w_, y_ + r_) + " c";
}
// Runs from the right edge down to the bottom edge, so the caller must have reached y_ + h_ - r_
// first.
std::string Rettangolo::arcoBassoDx() const {
  return p(x_ + w_, y_ + h_ - r_ + k_) + " " + p(x_ + w_ - r_ + k_, y_ + h_) + " " + p(x_ + w_ - r_, y_ + h_) + " c";
}
std::string Rettangolo::arcoBassoSx() const {
  return p(x_ + r_ - k_, y_ + h_) + " " + p(x_, y_ + h_ - r_ + k_) + " " + p(x_, y_ + h_ - r_) + " c";
}
std::string Rettangolo::arcoAltoSx() const {
  return p(x_, y_ + r_ - k_) + " " + p(x_ + r_ - k_, y_) + " " + p(x_ + r_, y_) + " c";
}

// Each line stops at the inset where the next arc starts; without an arc it ends on the corner
// itself.
std::string Rettangolo::contorno() const {
  std::string c = p(x_ + tl_, y_) + " m\r" + p(x_ + w_ - tr_, y_) + " l\r";
  if (bordo_ & kAltoDx) c += arcoAltoDx() + "\r";
  c += p(x_ + w_, y_ + h_ - br_) + " l\r";
  if (bordo_ & kBassoDx) c += arcoBassoDx() + "\r";
  c += p(x_ + bl_, y_ + h_) + " l\r";
  if (bordo_ & kBassoSx) c += arcoBassoSx() + "\r";
  c += p(x_, y_ + tl_) + " l\r";
  if (bordo_ & kAltoSx) c += arcoAltoSx() + "\r";
  return c;
}

// Sides and arcs are chosen independently: a corner bit alone draws just its arc, yet still
// shortens the two sides beside it.
std::string Rettangolo::lati() const {
  std::string l;
  if (bordo_ & kSopra) l += p(x_ + tl_, y_) + " m\r" + p(x_ + w_ - tr_, y_) + " l S\r";
  if (bordo_ & kAltoDx) l += p(x_ + w_ - tr_, y_) + " m\r" + arcoAltoDx() + " S\r";
  if (bordo_ & kDestra) l += p(x_ + w_, y_ + tr_) + " m\r" + p(x_ + w_, y_ + h_ - br_) + " l S\r";
  if (bordo_ & kBassoDx) l += p(x_ + w_, y_ + h_ - br_) + " m\r" + arcoBassoDx() + " S\r";
  if (bordo_ & kSotto) l += p(x_ + w_ - br_, y_ + h_) + " m\r" + p(x_ + bl_, y_ + h_) + " l S\r";
  if (bordo_ & kBassoSx) l += p(x_ + bl_, y_ + h_) + " m\r" + arcoBassoSx() + " S\r";
  if (bordo_ & kSinistra) l += p(x_, y_ + h_ - bl_) + " m\r" + p(x_, y_ + tl_) + " l S\r";
  if (bordo_ & kAltoSx) l += p(x_, y_ + tl_) + " m\r" + arcoAltoSx() + " S\r";
  return l;
}

}  // namespace pdf
