#include <algorithm>
#include <cerrno>
#include <cmath>

#include "ks_pdf_private.h"
#include "pdf_format.h"

namespace pdf {

// PDF has no number for NaN or infinity: a reader that meets "nan" in a page
// may drop the page's whole text.
std::string ksPDF::Members::FormatNum(float value) const {
  if (!std::isfinite(value)) NonFiniteNumber = true;
  return pdf::FormatNum(value);
}

std::string ksPDF::Members::FormatCoord(float length) const { return FormatNum(length * ScaleFactor); }

ksPDF::Members::GuardedCall::GuardedCall(Members& m, const char* method, std::initializer_list<float> numbers)
    : m_(m), method_(method), outer_(m.OpenCalls++ == 0) {
  if (outer_) {
    m_.NonFiniteNumber = false;
    content_ = m_.PageContent.Size();
    states_ = m_.GraphicsStateStack.size();
    x_ = m_.CurrentX;
    y_ = m_.CurrentY;
  }
  for (float number : numbers) valid_ = valid_ && std::isfinite(number);
  if (!valid_) m_.NonFiniteNumber = true;
}

ksPDF::Members::GuardedCall::~GuardedCall() {
  --m_.OpenCalls;
  if (!outer_ || !m_.NonFiniteNumber) return;
  m_.NonFiniteNumber = false;
  m_.PageContent.Truncate(content_);
  m_.GraphicsStateStack.resize(std::min(states_, m_.GraphicsStateStack.size()));
  m_.CurrentX = x_;
  m_.CurrentY = y_;
  m_.RecordError(method_, EDOM, "");
}

}  // namespace pdf
