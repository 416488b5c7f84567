#pragma once

#include <cstdint>
#include <string>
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

// A rich text laid out in lines, with everything its layout depends on
// beside the font table: the same text met again with the same settings
// (a page measures a paragraph's height, then draws it) takes these lines.
struct RichLayoutKey {
  std::string Text;
  TagState Base;
  float B = 0, Indent = 0, LineSpacing = 0, ScaleFactor = 0, CharSpacing = 0, WordSpacing = 0,
        HorizontalScaling = 0;
  std::uint64_t TagTableVersion = 0;

  bool operator==(const RichLayoutKey&) const = default;
};

struct RichLayout {
  RichLayoutKey Key;
  std::vector<RichLine> Lines;
  float Total = 0;
  // The current font the layout left, its tags having selected theirs.
  TagState FontAfter;
  std::string FontKeyAfter;
  bool Valid = false;
};

}  // namespace pdf
