/*
 * Scans PDF object text without building a tree: small index functions find where a token ends,
 * and the cursor uses them to read numbers, references, strings and dictionary values from the
 * text it holds. A lookup runs FindKey, which leaves the position just behind the key, and then a
 * read such as ParseToken, which moves past the value. References come back as text or, on
 * request, as what the resolver gives for them. Unclosed values run to the end of the text, and
 * values that cannot be read come back empty or zero.
 */
#include "reader_cursor.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace pdf {

namespace {

// Index after the literal string that starts at i, inner parentheses balanced.
std::size_t StringEnd(std::string_view t, std::size_t i) {
  int depth = 0;
  for (; i < t.size(); ++i) {
    // The character after a backslash is skipped unseen, so the "\)" in "(a\)b)" does not close
    // the string.
    if (t[i] == '\\') {
      ++i;
    } else if (t[i] == '(') {
      ++depth;
    } else if (t[i] == ')' && --depth == 0) {
      return i + 1;
    }
  }
  return t.size();
}

std::size_t HexEnd(std::string_view t, std::size_t i) {
  const std::size_t end = t.find('>', i + 1);
  return end == std::string_view::npos ? t.size() : end + 1;
}

bool OpensDictionary(std::string_view t, std::size_t i) { return t.substr(i, 2) == "<<"; }

// Index after the dictionary or array that starts at i, nesting counted
// without recursion so that no depth of brackets can exhaust the stack.
std::size_t CompositeEnd(std::string_view t, std::size_t i) {
  // One counter serves both bracket kinds. Strings are jumped over whole, so brackets inside them
  // do not count.
  long depth = 0;
  while (i < t.size()) {
    const char c = t[i];
    if (c == '(') {
      i = StringEnd(t, i);
      continue;
    }
    if (OpensDictionary(t, i)) {
      ++depth;
      i += 2;
      continue;
    }
    if (t.substr(i, 2) == ">>") {
      i += 2;
      if (--depth <= 0) return i;
      continue;
    }
    if (c == '<') {
      i = HexEnd(t, i);
      continue;
    }
    ++i;
    if (c == '[') ++depth;
    if (c == ']' && --depth <= 0) return i;
  }
  return t.size();
}

std::size_t NameEnd(std::string_view t, std::size_t i) {
  std::size_t j = i + 1;
  while (j < t.size() && !IsPdfSpace(t[j]) && !IsPdfDelimiter(t[j])) ++j;
  return j;
}

// Index after the single token or composite value at i (never i itself).
std::size_t TokenEnd(std::string_view t, std::size_t i) {
  const char c = t[i];
  if (c == '(') return StringEnd(t, i);
  if (c == '[' || OpensDictionary(t, i)) return CompositeEnd(t, i);
  if (c == '<') return HexEnd(t, i);
  if (c == '/') return NameEnd(t, i);
  std::size_t j = i;
  while (j < t.size() && !IsPdfSpace(t[j]) && !IsPdfDelimiter(t[j])) ++j;
  // A stray delimiter such as ")" has no length of its own; stepping over it keeps the callers'
  // loops moving.
  return j == i ? i + 1 : j;
}

std::size_t SkipSpaces(std::string_view t, std::size_t i) {
  while (i < t.size() && IsPdfSpace(t[i])) ++i;
  return i;
}

// Digits at i; the value saturates above the largest object number.
bool ReadInteger(std::string_view t, std::size_t& i, int64_t& value) {
  const std::size_t start = i;
  value = 0;
  for (; i < t.size() && IsDigit(t[i]); ++i) {
    // Further digits are still consumed but no longer added, so a digit run of any length cannot
    // overflow the value.
    if (value <= maxObjectNumber) value = value * 10 + (t[i] - '0');
  }
  return i > start;
}

// "n g R" at i: on success end is after the R and number is n, or 0 when n
// is no valid object number.
bool ReferenceAt(std::string_view t, std::size_t i, std::size_t& end, int32_t& number) {
  int64_t n, g;
  if (!ReadInteger(t, i, n)) return false;
  std::size_t j = SkipSpaces(t, i);
  // An unmoved index means no blank between the parts. For "12 0 R", n is 12 and g is 0, and end
  // lies just past the R.
  if (j == i || !ReadInteger(t, j, g)) return false;
  const std::size_t k = SkipSpaces(t, j);
  if (k == j || k >= t.size() || t[k] != 'R') return false;
  // The R must stand alone: "1 0 Rx" is no reference.
  if (k + 1 < t.size() && !IsPdfSpace(t[k + 1]) && !IsPdfDelimiter(t[k + 1])) return false;
  end = k + 1;
  number = n >= 1 && n <= maxObjectNumber ? static_cast<int32_t>(n) : 0;
  return true;
}

int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The characters of a hexadecimal string; only those from blank to "~" stay.
std::string DecodeHex(std::string_view digits) {
  std::string decoded;
  int high = -1;
  const auto add = [&](int byte) {
    if (byte >= 0x20 && byte <= 0x7E) decoded += static_cast<char>(byte);
  };
  for (char c : digits) {
    const int v = HexValue(c);
    // Blanks are passed over here, and so is the closing ">", which ParseToken hands in with the
    // digits.
    if (v < 0) continue;
    if (high < 0) {
      high = v;
    } else {
      add(high * 16 + v);
      high = -1;
    }
  }
  // An odd last digit counts as if a 0 followed: "414" gives 0x41 and 0x40, so "A@".
  if (high >= 0) add(high * 16);
  return decoded;
}

}  // namespace

bool IsPdfSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }

// strchr also finds the terminating NUL of its list, so NUL has to be ruled out first.
bool IsPdfDelimiter(char c) { return c != '\0' && std::strchr("()<>[]{}/%", c) != nullptr; }

// A literal string is kept byte for byte: its line breaks, NULs and runs of
// blanks are its content (a colour table, a font name). A comment runs from
// % outside a string to the end of its line; the line break stays, so the
// tokens on either side stay apart.
std::string NormalizeText(std::string_view raw) {
  std::string text;
  text.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    if (c == '(') {
      const std::size_t end = StringEnd(raw, i);
      text.append(raw.substr(i, end - i));
      // One short of the end, because the loop's own increment follows.
      i = end - 1;
      continue;
    }
    if (c == '%') {
      while (i + 1 < raw.size() && raw[i + 1] != '\r' && raw[i + 1] != '\n') ++i;
      continue;
    }
    if (c == '\0') continue;
    if (c == '\r' || c == '\n') {
      // A blank before the break gives way to the one the break becomes, and the next test drops
      // blanks after it, so "a", blank, CR, LF, blank, "b" ends as "a b".
      if (!text.empty() && text.back() == ' ') text.pop_back();
      c = ' ';
    }
    if (c == ' ' && !text.empty() && text.back() == ' ') continue;
    text += c;
  }
  const std::size_t first = text.find_first_not_of(" \t\f");
  if (first == std::string::npos) return "";
  text.erase(text.find_last_not_of(" \t\f") + 1);
  text.erase(0, first);
  return text;
}

std::string UnescapeString(std::string_view text) {
  std::string unescaped;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Dropping these bytes turns UTF-16 text of plain Latin letters into single bytes: FE FF 00 41
    // becomes "A".
    if (c == 0 || c == 254 || c == 255) continue;
    if (c != '\\' || i + 1 == text.size()) {
      unescaped += static_cast<char>(c);
      continue;
    }
    const char next = text[++i];
    if (next == '\\' || next == '(' || next == ')') {
      unescaped += next;
    } else if (next >= '0' && next <= '7') {
      int code = 0;
      int digits = 0;
      for (; digits < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7'; ++digits, ++i)
        code = code * 8 + (text[i] - '0');
      // The digit loop stops one past the last digit, and the outer loop steps on again. "\101"
      // gives 65, "A"; codes 0, 254 and 255 are dropped like the raw bytes above, as are larger
      // ones.
      --i;
      if (code >= 1 && code <= 253) unescaped += static_cast<char>(code);
    }
  }
  return unescaped;
}

bool ReadPdfNumber(std::string_view text, double& value) {
  // from_chars accepts no leading plus, so one is removed here. The whole text must then be a
  // finite number: "1.2.3" fails, as does "inf".
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

void ReaderCursor::SkipWhitespace() { pos_ = SkipSpaces(text_, pos_); }

// Blanks on both sides are skipped. When no number characters follow, the result is 0 and the
// position stays at the offending character, which is how ArrayNumbers tells a missing number from
// a real 0.
double ReaderCursor::ReadNumber() {
  SkipWhitespace();
  const std::size_t start = pos_;
  while (pos_ < text_.size() && (IsDigit(text_[pos_]) || text_[pos_] == '-' || text_[pos_] == '.')) ++pos_;
  double value = 0;
  // A failed parse may have stored a leading part, such as 1.2 from "1.2.3", so the value is
  // reset.
  if (!ReadPdfNumber(std::string_view(text_).substr(start, pos_ - start), value)) value = 0;
  SkipWhitespace();
  return value;
}

int32_t ReaderCursor::ReadReference() {
  const double number = ReadNumber();
  ReadNumber();
  // ReadNumber has already skipped the blanks after the generation, so the R must be right here.
  // On failure the position stays behind the numbers read.
  if (pos_ >= text_.size() || text_[pos_] != 'R') return 0;
  ++pos_;
  if (number < 1 || number > maxObjectNumber || number != std::floor(number)) return 0;
  return static_cast<int32_t>(number);
}

std::vector<int32_t> ReaderCursor::ReadRefOrArray() {
  SkipWhitespace();
  std::vector<int32_t> numbers;
  if (pos_ < text_.size() && text_[pos_] == '[') {
    // References to number 0 are left out of the list: "[3 0 R 0 0 R 5 0 R]" gives 3 and 5.
    const std::size_t end = CompositeEnd(text_, pos_);
    for (const TextReference& r : ReferencesInText(std::string_view(text_).substr(pos_ + 1, end - pos_ - 1)))
      if (r.Number != 0) numbers.push_back(r.Number);
    pos_ = end;
    return numbers;
  }
  if (const int32_t number = ReadReference(); number != 0) numbers.push_back(number);
  return numbers;
}

std::string ReaderCursor::ReferredText(int32_t number) const {
  if (number == 0 || resolve_ == nullptr) return "";
  return NormalizeText((*resolve_)(number));
}

std::string ReaderCursor::ReadNumberOrRef() {
  SkipWhitespace();
  std::size_t end;
  int32_t number;
  // The reference is tried first, since its object number alone would read as a plain number.
  if (ReferenceAt(text_, pos_, end, number)) {
    pos_ = end;
    return ReferredText(number);
  }
  const std::size_t start = pos_;
  while (pos_ < text_.size() && (IsDigit(text_[pos_]) || text_[pos_] == '-' || text_[pos_] == '.')) ++pos_;
  std::string first = text_.substr(start, pos_ - start);
  std::size_t after = SkipSpaces(text_, pos_);
  int64_t second;
  // Two whole numbers in a row that form no reference are both consumed and give an empty result.
  if (after > pos_ && ReadInteger(text_, after, second)) {
    pos_ = after;
    return "";
  }
  return first;
}

// Names, arrays and dictionaries come back as written, strings decoded. Any other token not
// starting with a digit, such as "true", gives an empty result and does not move the position, so
// a caller that loops must check for progress.
std::string ReaderCursor::ParseToken(bool resolve) {
  SkipWhitespace();
  if (pos_ >= text_.size()) return "";
  const std::string_view t = text_;
  const std::size_t start = pos_;
  const char c = t[pos_];
  if (c == '/' || c == '[' || OpensDictionary(t, pos_)) {
    pos_ = TokenEnd(t, pos_);
    return text_.substr(start, pos_ - start);
  }
  if (c == '(') {
    pos_ = StringEnd(t, pos_);
    // Only a closing parenthesis is cut off; a string that runs out without one keeps its last
    // character.
    const std::size_t contentEnd = t[pos_ - 1] == ')' && pos_ - 1 > start ? pos_ - 1 : pos_;
    return UnescapeString(t.substr(start + 1, contentEnd - start - 1));
  }
  if (c == '<') {
    pos_ = HexEnd(t, pos_);
    return DecodeHex(t.substr(start + 1, pos_ - start - 1));
  }
  if (!IsDigit(c)) return "";
  if (resolve) return ReadNumberOrRef();
  std::size_t end;
  int32_t number;
  if (ReferenceAt(t, pos_, end, number)) {
    pos_ = end;
    return NormalizeText(t.substr(start, end - start));
  }
  int64_t value;
  ReadInteger(t, pos_, value);
  std::string first = text_.substr(start, pos_ - start);
  std::size_t after = SkipSpaces(t, pos_);
  if (after > pos_ && ReadInteger(t, after, value)) {
    pos_ = after;
    return "";
  }
  return first;
}

// Searches the first dictionary at or after the position, at its top level only, since values are
// skipped whole. On failure the position is unchanged. After a hit it lies inside the dictionary,
// so the next search must start from a reset position or it would look for a later "<<".
bool ReaderCursor::FindKey(std::string_view name) {
  const std::string_view t = text_;
  std::size_t i = t.find("<<", pos_);
  if (i == std::string_view::npos) return false;
  i += 2;
  while (true) {
    i = SkipSpaces(t, i);
    if (i >= t.size() || t.substr(i, 2) == ">>") return false;
    if (t[i] != '/') {
      i = TokenEnd(t, i);
      continue;
    }
    const std::size_t end = NameEnd(t, i);
    if (t.substr(i + 1, end - i - 1) == name) {
      pos_ = end;
      return true;
    }
    // Skipping the value keeps a name used as a value from passing for a key: in "<< /Type /Size
    // /Size 5 >>", Size is found at its second place.
    i = SkipSpaces(t, end);
    if (i >= t.size() || t.substr(i, 2) == ">>") return false;
    std::size_t afterReference;
    int32_t number;
    i = ReferenceAt(t, i, afterReference, number) ? afterReference : TokenEnd(t, i);
  }
}

std::string ReaderCursor::Value(std::string_view key, bool resolve) {
  // Starting over makes lookups independent of their order. A missing key and an empty value look
  // the same to the caller.
  pos_ = 0;
  return FindKey(key) ? ParseToken(resolve) : "";
}

std::vector<int32_t> ReadRefArray(std::string text) {
  ReaderCursor cursor(std::move(text));
  return cursor.ReadRefOrArray();
}

std::optional<ObjectEnd> FindObjectEnd(std::string_view t, std::size_t i) {
  bool afterDictionary = false;
  while ((i = SkipSpaces(t, i)) < t.size()) {
    if (t[i] == '%') {
      // Without a line end this becomes npos, which fails the loop's bound and ends the search.
      i = t.find_first_of("\r\n", i);
      continue;
    }
    const std::size_t end = TokenEnd(t, i);
    const std::string_view token = t.substr(i, end - i);
    if (token == "endobj") return ObjectEnd{i, false};
    // The word counts only right after a dictionary and before CR LF or LF. Going token by token
    // also keeps an "endobj" inside a string from ending the object.
    if (token == "stream" && afterDictionary && (t.substr(end, 2) == "\r\n" || t.substr(end, 1) == "\n"))
      return ObjectEnd{i, true};
    afterDictionary = OpensDictionary(t, i);
    i = end;
  }
  return std::nullopt;
}

std::vector<TextReference> ReferencesInText(std::string_view t) {
  std::vector<TextReference> references;
  std::size_t i = 0;
  while (i < t.size()) {
    const char c = t[i];
    // Strings and names are passed whole, so "(1 0 R)" yields nothing, while arrays and
    // dictionaries are entered by stepping over just their opening bracket.
    if (c == '(' || c == '/' || (c == '<' && !OpensDictionary(t, i))) {
      i = TokenEnd(t, i);
      continue;
    }
    std::size_t end;
    int32_t number;
    // A number must begin a token, so the 5 in "1.5 0 R" starts no reference.
    if (IsDigit(c) && (i == 0 || IsPdfSpace(t[i - 1]) || IsPdfDelimiter(t[i - 1])) && ReferenceAt(t, i, end, number)) {
      references.push_back({i, end, number});
      i = end;
      continue;
    }
    // After a failed match only this digit run is passed: in "1 2 0 R" the 1 fails, and the scan
    // then finds 2 0 R.
    i = c == '<' ? i + 2 : i + 1;
    while (IsDigit(c) && i < t.size() && IsDigit(t[i])) ++i;
  }
  return references;
}

}  // namespace pdf
