#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "image_bytes.h"
#include "pdf_format.h"
#include "reader_cursor.h"
#include "vector_image.h"

namespace pdf {

namespace {

// Lines end in CR LF, CR or LF.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  for (std::size_t i = 0; i < line.size();) {
    while (i < line.size() && IsPdfSpace(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !IsPdfSpace(line[i])) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Operands pass into the page as the file writes them: only a number as PDF
// spells it (a sign, digits and one point, no exponent) whose size viewers
// accept is copied.
constexpr double maxEpsNumber = 1e6;

bool ReadEpsNumber(std::string_view word, double& value) {
  const std::string_view body = word.substr(!word.empty() && (word[0] == '-' || word[0] == '+') ? 1 : 0);
  const bool spelled = body.find_first_not_of("0123456789.") == std::string_view::npos &&
                       body.find_first_of("0123456789") != std::string_view::npos &&
                       std::count(body.begin(), body.end(), '.') <= 1;
  return spelled && ReadPdfNumber(word, value) && std::fabs(value) <= maxEpsNumber;
}

bool IsNumber(std::string_view word) {
  double value;
  return ReadEpsNumber(word, value);
}

// The operands a path operator takes; -1 for the dash operator, whose
// operands are an array of numbers and a number; -2 for any other word.
int OperandCount(std::string_view op) {
  static const std::pair<std::string_view, int> counts[] = {
      {"m", 2}, {"l", 2}, {"c", 6}, {"v", 4}, {"y", 4}, {"g", 1}, {"G", 1}, {"k", 4}, {"K", 4}, {"w", 1},
      {"j", 1}, {"J", 1}, {"M", 1}, {"n", 0}, {"s", 0}, {"S", 0}, {"f", 0}, {"F", 0}, {"b", 0}, {"B", 0},
      {"L", 2}, {"C", 6}, {"V", 4}, {"Y", 4}, {"N", 0}, {"Xa", 3}, {"d", -1}};
  for (const auto& [name, count] : counts)
    if (name == op) return count;
  return -2;
}

// The line is copied into the page as the file writes it, so its operator
// must be one of ours and its operands what the operator takes: numbers
// (and the dash array). A line with anything else is no path line of ours
// and is skipped.
bool OperandsValid(const std::vector<std::string_view>& words, std::string_view op) {
  const int count = OperandCount(op);
  if (count == -2) return false;
  const std::vector<std::string_view> operands(words.begin(), words.end() - 1);
  if (count >= 0) return static_cast<int>(operands.size()) == count && std::all_of(operands.begin(), operands.end(), IsNumber);
  std::string joined;
  for (std::string_view w : operands) joined += std::string(w) + " ";
  if (joined.empty() || joined.front() != '[') return false;
  const std::size_t close = joined.find(']');
  if (close == std::string::npos) return false;
  const std::vector<std::string_view> inside = Words(std::string_view(joined).substr(1, close - 1));
  const std::vector<std::string_view> after = Words(std::string_view(joined).substr(close + 1));
  return std::all_of(inside.begin(), inside.end(), IsNumber) && after.size() == 1 && IsNumber(after[0]);
}

struct BoundingBox {
  float llx, lly, urx, ury;
};

std::optional<BoundingBox> ReadBoundingBox(std::string_view line) {
  const std::vector<std::string_view> words = Words(line.substr(14));
  double v[4];
  if (words.size() < 4) return std::nullopt;
  for (int i = 0; i < 4; ++i)
    if (!ReadEpsNumber(words[i], v[i])) return std::nullopt;
  return BoundingBox{static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
                     static_cast<float>(v[3])};
}

// The path state of the drawing: a path begun and not yet painted, or one
// painted by a fill, after which its stroke is not written again.
class EpsPath {
 public:
  void Line(std::string_view line, std::vector<std::string>& out) {
    const std::vector<std::string_view> words = Words(line);
    if (words.empty()) return;
    const std::string_view op = words.back();
    if (!OperandsValid(words, op)) return;
    const std::string operands(line.substr(0, line.rfind(op)));
    if (op == "Xa") return out.push_back(operands + "rg");
    if (op == "s" || op == "S") {
      if (!painted_) out.push_back(std::string(line));
      return;
    }
    if (op == "f" || op == "F" || op == "b" || op == "B") {
      if (open_) out.push_back(op == "f" || op == "F" ? "f*" : std::string(op) + "*");
      open_ = false;
      painted_ = true;
      return;
    }
    const bool upper = op == "L" || op == "C" || op == "V" || op == "Y" || op == "N";
    out.push_back(upper ? operands + static_cast<char>(op[0] - 'A' + 'a') : std::string(line));
    open_ = true;
    painted_ = false;
  }

 private:
  bool open_ = false, painted_ = false;
};

}  // namespace

// The drawing runs from the line after the last %%EndSetup (else
// %%EndProlog, else %%BoundingBox) to the last %%PageTrailer (else the last
// line beginning with showpage). A file without a bounding box cannot be
// sized and is refused: the page's graphics state stays as it was.
std::vector<std::string> EpsLines(std::string_view file, const VectorPlacement& place) {
  const std::vector<std::string_view> lines = Lines(file);
  std::optional<BoundingBox> box;
  std::optional<std::size_t> setup, prolog, boxLine, trailer, showpage;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view l = lines[i];
    if (l.starts_with("%%BoundingBox:")) {
      if (!box) box = ReadBoundingBox(l);
      boxLine = i;
    }
    if (l.starts_with("%%EndSetup")) setup = i;
    if (l.starts_with("%%EndProlog")) prolog = i;
    if (l.starts_with("%%PageTrailer")) trailer = i;
    if (l.starts_with("showpage")) showpage = i;
  }
  if (!box) throw Refused("EPS without a usable %%BoundingBox");
  const VectorPlacement::Scale s = place.ScaleFor(box->urx - box->llx, box->ury - box->lly);
  std::vector<std::string> out = {"q",
                                  FormatNum(s.x) + " 0 0 " + FormatNum(s.y) + " " + place.Coord(place.DestX) + " " +
                                      place.Coord(place.DestY) + " cm",
                                  "1 0 0 -1 " + FormatNum(-box->llx) + " " + FormatNum(box->ury) + " cm"};
  const std::size_t start = (setup ? *setup : prolog ? *prolog : *boxLine) + 1;
  const std::optional<std::size_t> end = trailer ? trailer : showpage;
  EpsPath path;
  for (std::size_t i = start; end && i < *end; ++i) {
    const std::string_view l = lines[i];
    if (l.empty() || l.front() == '%' || l.front() == '/' || l.front() == '(') continue;
    path.Line(l, out);
  }
  out.push_back("Q");
  return out;
}

}  // namespace pdf
