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

}  // namespace pdf
