#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace pdf {

// A markup tag of the rich text boxes: what it changes in the text it encloses.
struct TextTag {
  std::string Name;
  std::string FontFamily;  // "" inherits family and character set
  int32_t FontStyle = -1;  // ORed into the enclosing style; -1 inherits
  float FontSize = 0;      // 0 inherits
  int32_t Encoding = 0;
  std::string FontColor;  // internal colour form; "" inherits
  std::string BackColor;

  bool operator==(const TextTag&) const = default;
};

// The font and colours in force at a point of a rich text.
struct TagState {
  std::string FontFamily;
  int32_t FontStyle = 0, Encoding = 0;
  float FontSize = 0;
  int32_t Font = 0;
  std::string FontColor, BackColor;

  bool operator==(const TagState&) const = default;
};

// A piece of a line drawn with one font and colour.
struct RichRun {
  std::string Text;
  float Width = 0;
  TagState State;
  float SpaceWidth = 0;
  bool TrailingSpace = false;
};

struct RichLine {
  float Width = 0;
  int Spaces = 0;
  float Ascent = 0, Descent = 0;
  std::vector<RichRun> Runs;
  bool EndsParagraph = false, Indented = false;
};

// Everything the layout of a rich text depends on beside the font table,
// which only grows while a document is written.
struct RichLayoutKey {
  std::string Text;
  TagState Base;
  float B = 0, Indent = 0, LineSpacing = 0, ScaleFactor = 0, CharSpacing = 0, WordSpacing = 0,
        HorizontalScaling = 0;
  std::uint64_t TagTableVersion = 0;

  bool operator==(const RichLayoutKey&) const = default;
};

struct RichLayoutKeyHash {
  std::size_t operator()(const RichLayoutKey& k) const {
    const std::size_t text = std::hash<std::string>{}(k.Text);
    return text ^ (std::hash<float>{}(k.B) * 31 + std::hash<float>{}(k.Base.FontSize) * 17 +
                   static_cast<std::size_t>(k.Base.Font) + static_cast<std::size_t>(k.TagTableVersion));
  }
};

struct RichLayout {
  std::vector<RichLine> Lines;
  float Total = 0;
  // The current font the layout left, its tags having selected theirs.
  TagState FontAfter;
  std::string FontKeyAfter;
};

// The rich texts a document has laid out: the same text met again with the
// same settings takes its lines (a page measures a paragraph's height, then
// draws it; the receipts of a month repeat their labels and their closing
// paragraph). It is emptied when it has this many, so that the texts met once
// (names, amounts) do not pile up.
constexpr std::size_t richLayoutsKept = 256;
using RichLayouts = std::unordered_map<RichLayoutKey, RichLayout, RichLayoutKeyHash>;

}  // namespace pdf
