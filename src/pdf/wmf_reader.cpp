/*
 * Turns the records of a Windows metafile into PDF operators. WmfLines walks the records and hands
 * each to one WmfDrawer, which keeps the object table, the window, the fill mode and the null pen
 * and brush between them. The order matters: the window's transform is held back until the first
 * selection or drawing record, and then stands before everything those write.
 */
#include <cmath>
#include <optional>

#include "image_bytes.h"
#include "pdf_format.h"
#include "vector_image.h"

namespace pdf {

namespace {

constexpr std::string_view placeableKey = "\xD7\xCD\xC6\x9A";
constexpr std::size_t maxObjects = 65536;

struct Slot {
  bool Free = false;
  char Kind = 'D';
  int Style = 0;
  float Width = 0;
  uint8_t Red = 0, Green = 0, Blue = 0;
};

// One record: its function and its parameters, each read within the record.
class Record {
 public:
  Record(std::string_view file, uint64_t at, uint64_t size) : data_(BytesAt(file, at, size)) {}
  // A record starts with four bytes of size, then two of function; the parameters follow from byte
  // 6.
  int Function() const { return ReadLeInt(data_, 4, 2); }
  // Parameters are signed 16-bit values, counted from 1.
  int Param(int n) const {
    // Parameter 1 is at byte 6 and parameter 2 at byte 8; a stored 0xFFFF comes out as -1.
    const int value = ReadLeInt(data_, 6 + 2 * static_cast<uint64_t>(n - 1), 2);
    return value >= 0x8000 ? value - 0x10000 : value;
  }
  // Unlike Param, the offset counts bytes and starts at 0.
  uint8_t ParamByte(int offset) const { return ByteAt(data_, 6 + static_cast<uint64_t>(offset)); }

 private:
  std::string_view data_;
};

std::string Fraction(uint8_t byte) { return FormatByteFraction(byte); }

class WmfDrawer {
 public:
  explicit WmfDrawer(const VectorPlacement& place) : place_(place) {}

  void Handle(const Record& r) {
    const int f = r.Function();
    // These records write lines, so the transform has to go out before them.
    if (f == 0x012D || f == 0x0324 || f == 0x0325 || f == 0x0538) WriteTransform();
    switch (f) {
      case 0x020B: Window(r, origin_, originKnown_); break;
      case 0x020C: Window(r, extent_, extentKnown_); break;
      case 0x0106: fillMode_ = r.Param(1); break;
      case 0x02FA: {
        Slot& pen = NewSlot('P', r.Param(1));
        pen.Width = r.Param(2) * 72.0f / (20 * place_.ScaleFactor);
        // Style, width and a second width word take bytes 0 to 5, so the colour starts at 6; a
        // brush has only its style before it.
        pen.Red = r.ParamByte(6), pen.Green = r.ParamByte(7), pen.Blue = r.ParamByte(8);
        break;
      }
      case 0x02FC: {
        Slot& brush = NewSlot('B', r.Param(1));
        brush.Red = r.ParamByte(2), brush.Green = r.ParamByte(3), brush.Blue = r.ParamByte(4);
        break;
      }
      // Objects that are not drawn still take a slot, or the indices of later pens and brushes
      // would shift.
      case 0x00F7: case 0x00F8: case 0x0142: case 0x01F9: case 0x02FB: case 0x02FD: case 0x06FE: case 0x06FF:
        NewSlot('D', 0);
        break;
      case 0x01F0:
        // A negative index becomes a huge unsigned one and fails the bounds test.
        if (const std::size_t i = static_cast<std::size_t>(r.Param(1)); i < slots_.size()) slots_[i].Free = true;
        break;
      case 0x012D: Select(r.Param(1)); break;
      case 0x0324: Polygons(r, false, PolygonOperator()); break;
      case 0x0325: Polygons(r, false, "S"); break;
      case 0x0538: Polygons(r, true, PolygonOperator()); break;
      default: break;
    }
    ComposeTransform();
  }

  // Moves the lines out, so it is meant to be called once, at the end.
  std::vector<std::string> Lines() {
    lines_.insert(lines_.begin(), "q");
    lines_.push_back("Q");
    return std::move(lines_);
  }

 private:
  struct Pair {
    int x = 0, y = 0;
  };

  // Origin and extent records give y first, then x. Once the transform is
  // written they change nothing.
  void Window(const Record& r, Pair& value, bool& known) {
    if (transformWritten_) return;
    value = {r.Param(2), r.Param(1)};
    known = true;
    ComposeTransform();
  }

  void ComposeTransform() {
    if (!originKnown_ || !extentKnown_ || transformWritten_) return;
    const VectorPlacement::Scale s = place_.ScaleFor(static_cast<float>(extent_.x), static_cast<float>(extent_.y));
    // PDF applies the later cm to the points first: they are moved by the negated origin, then
    // scaled and placed in the box. Assigning replaces any pair composed earlier.
    transform_ = {FormatNum(s.x) + " 0 0 " + FormatNum(s.y) + " " + place_.Coord(place_.DestX) + " " +
                      place_.Coord(place_.DestY) + " cm",
                  "1 0 0 1 " + FormatNum(static_cast<float>(-origin_.x)) + " " +
                      FormatNum(static_cast<float>(-origin_.y)) + " cm"};
    // The next transform needs both a new origin and a new extent; until then this one stands.
    originKnown_ = extentKnown_ = false;
  }

  void WriteTransform() {
    if (transformWritten_) return;
    transformWritten_ = true;
    lines_.insert(lines_.end(), transform_.begin(), transform_.end());
  }

  // Takes the lowest free slot, as metafile indices require: after objects 0, 1 and 2, deleting 1
  // makes the next object number 1. The reference holds only until the table grows, so fill the
  // slot before asking for another.
  Slot& NewSlot(char kind, int style) {
    std::size_t i = 0;
    while (i < slots_.size() && !slots_[i].Free) ++i;
    if (i == slots_.size()) {
      if (slots_.size() >= maxObjects) throw Refused("Too many metafile objects");
      slots_.emplace_back();
    }
    slots_[i] = Slot{false, kind, style, 0, 0, 0, 0};
    return slots_[i];
  }

  void Select(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= slots_.size()) return;
    const Slot& s = slots_[static_cast<std::size_t>(index)];
    const std::string color = Fraction(s.Red) + " " + Fraction(s.Green) + " " + Fraction(s.Blue);
    if (s.Kind == 'B') {
      // A null brush or pen writes nothing; its flag changes the operator PolygonOperator picks.
      nullBrush_ = s.Style == 1;
      if (!nullBrush_) lines_.push_back(color + " rg");
    } else if (s.Kind == 'P') {
      nullPen_ = s.Style == 5;
      if (nullPen_) return;
      static const char* dashes[] = {"[ ] 0 d", "[3 1] 0 d", "[0.5 0.5] 0 d", "[2 1 0.5 1] 0 d",
                                     "[2 1 0.5 1 0.5 1] 0 d"};
      // Style 0 writes the empty pattern, which ends an earlier pen's dashes.
      if (s.Style >= 0 && s.Style <= 4) lines_.push_back(dashes[s.Style]);
      lines_.push_back(color + " RG");
      lines_.push_back(FormatNum(s.Width) + " w");
    }
  }

  // n drops the path, s closes and strokes, f fills, and b closes, fills and strokes. Mode 1 adds
  // the star, the even-odd rule; other modes keep the nonzero rule.
  std::string PolygonOperator() const {
    if (nullPen_ && nullBrush_) return "n";
    if (nullBrush_) return "s";
    const std::string op = nullPen_ ? "f" : "b";
    return fillMode_ == 1 ? op + "*" : op;
  }

  // Each polygon's points written from the last to the first, then the
  // painting operator once.
  void Polygons(const Record& r, bool several, const std::string& paint) {
    const int count = several ? r.Param(1) : 1;
    // With several polygons the point counts come before all coordinates: for 2 polygons of 3 and
    // 4 points, parameters 2 and 3 hold the counts, the first points start at 4 and the second at
    // 4 + 6 = 10.
    int next = several ? 2 + count : 2;
    bool drawn = false;
    for (int p = 0; p < count; ++p) {
      const int points = several ? r.Param(2 + p) : r.Param(1);
      for (int k = points - 1; k >= 0; --k) {
        const float x = static_cast<float>(r.Param(next + 2 * k)), y = static_cast<float>(r.Param(next + 2 * k + 1));
        lines_.push_back(FormatNum(x) + " " + FormatNum(y) + (k == points - 1 ? " m" : " l"));
        drawn = true;
      }
      // A negative count writes no points and must not move the position back.
      next += 2 * std::max(points, 0);
    }
    // One operator paints all the polygons as a single path, so an inner one can cut a hole;
    // without points there is no path to paint.
    if (drawn) lines_.push_back(paint);
  }

  const VectorPlacement& place_;
  std::vector<Slot> slots_;
  std::vector<std::string> lines_, transform_;
  Pair origin_, extent_;
  bool originKnown_ = false, extentKnown_ = false, transformWritten_ = false;
  bool nullPen_ = false, nullBrush_ = false;
  int fillMode_ = 0;
};

}  // namespace

// Records are walked to the end record, to one whose size is too small to
// advance (a size of 0 would never end), or to the end of the file.
std::vector<std::string> WmfLines(std::string_view file, const VectorPlacement& place) {
  WmfDrawer drawer(place);
  // The records follow an 18-byte header, which a placeable file puts after 22 bytes of its own.
  for (uint64_t at = file.starts_with(placeableKey) ? 40 : 18; at + 6 <= file.size();) {
    // Sizes count 16-bit words. The unsigned cast stops sign extension, and doubling in 64 bits
    // cannot wrap.
    const uint64_t size = 2 * static_cast<uint64_t>(static_cast<uint32_t>(ReadLeInt(file, at, 4)));
    if (size < 6) break;
    const Record record(file, at, size);
    if (record.Function() == 0) break;
    drawer.Handle(record);
    at += size;
  }
  return drawer.Lines();
}

}  // namespace pdf
