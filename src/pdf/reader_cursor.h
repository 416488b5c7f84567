#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text parser of the PDF reader: values are handed on as text, exactly as
// they stand in the source, and every scan is bounded by the end of the text.
namespace pdf {

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The largest object number a source may use (the PDF implementation limit):
// anything above it is treated as no reference at all.
constexpr int32_t maxObjectNumber = 8388607;

// Gives the text of a source object by its number (the reader's GetObjectText).
using Resolver = std::function<std::string(int32_t)>;

bool IsPdfSpace(char c);
bool IsPdfDelimiter(char c);
// Outside literal strings: comments removed, line breaks to blanks, NULs
// removed, a blank before a line break dropped and double blanks made
// single; then the blanks at either end trimmed. How an object's text is kept.
std::string NormalizeText(std::string_view raw);
// Drops NULs and the bytes 254 and 255 and resolves the escapes of a literal
// string's content.
std::string UnescapeString(std::string_view text);
// Reads a number written as in PDF ("-12.5", ".5", "+3"); false if it is none.
bool ReadPdfNumber(std::string_view text, double& value);

class ReaderCursor {
 public:
  ReaderCursor() = default;
  explicit ReaderCursor(std::string text, const Resolver* resolve = nullptr)
      : text_(std::move(text)), resolve_(resolve) {}

  void LoadCursor(std::string text) {
    text_ = std::move(text);
    pos_ = 0;
  }
  const std::string& Text() const { return text_; }
  std::size_t Position() const { return pos_; }
  bool AtEnd() const { return pos_ >= text_.size(); }

  void SkipWhitespace();
  double ReadNumber();
  int32_t ReadReference();
  std::vector<int32_t> ReadRefOrArray();
  std::string ReadNumberOrRef();
  std::string ParseToken(bool resolve);
  // Finds the key /name among the entries of the first dictionary from the
  // cursor on; on success the cursor stands right after the key.
  bool FindKey(std::string_view name);
  // The value of a key of the first dictionary, or "" when it is absent.
  std::string Value(std::string_view key, bool resolve);

 private:
  std::string ReferredText(int32_t number) const;

  std::string text_;
  std::size_t pos_ = 0;
  const Resolver* resolve_ = nullptr;
};

std::vector<int32_t> ReadRefArray(std::string text);

// Where the text of an indirect object that starts at start ends: at the
// token endobj, or at the token stream right after the object's dictionary
// and followed by CR LF or LF. Strings, dictionaries, arrays and comments
// are stepped over whole: a keyword inside them is text. None when neither
// keyword comes before the end of the file.
struct ObjectEnd {
  std::size_t Position;
  bool Stream;
};
std::optional<ObjectEnd> FindObjectEnd(std::string_view file, std::size_t start);
// The positions of the "n g R" references in a text, skipping strings: start
// of n, end after R, and n itself.
struct TextReference {
  std::size_t Start, End;
  int32_t Number;
};
std::vector<TextReference> ReferencesInText(std::string_view text);

}  // namespace pdf
