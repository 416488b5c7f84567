#include <algorithm>
#include <cmath>

#include "inflate.h"
#include "pdf_reader.h"
#include "reader_cursor.h"

namespace pdf {

namespace {

// More sections than any file updated by hand could hold.
constexpr std::size_t maxXrefSections = 4096;
constexpr std::size_t trailerBytes = 1024;


std::size_t SkipLineEnds(std::string_view f, std::size_t i) {
  while (i < f.size() && (f[i] == '\r' || f[i] == '\n' || f[i] == ' ')) ++i;
  return i;
}

int64_t Digits(std::string_view f, std::size_t& i) {
  int64_t value = 0;
  for (; i < f.size() && IsDigit(f[i]); ++i)
    if (value <= maxObjectNumber) value = value * 10 + (f[i] - '0');
  return value;
}

// The whole numbers of an array text such as "[1 2 1]"; anything else in it
// counts as -1.
std::vector<int64_t> ArrayNumbers(const std::string& text) {
  std::vector<int64_t> numbers;
  ReaderCursor c(text.empty() ? "" : text.substr(1));
  while (true) {
    c.SkipWhitespace();
    if (c.AtEnd() || c.Text()[c.Position()] == ']') return numbers;
    const std::size_t before = c.Position();
    const double value = c.ReadNumber();
    if (c.Position() == before) {
      c.ParseToken(false);
      if (c.Position() == before) return numbers;
      numbers.push_back(-1);
      continue;
    }
    numbers.push_back(value >= 0 && value <= 1e15 && value == std::floor(value) ? static_cast<int64_t>(value) : -1);
  }
}

struct XrefLine {
  uint64_t Offset;
  bool InUse;
};

// One entry of a classic table: offset, generation and n or f, then the rest
// of its line. An entry is meant to be 20 bytes, but writers end it with a
// lone LF, add blanks or even a remark, and readers take it all the same.
std::optional<XrefLine> ReadXrefLine(std::string_view f, std::size_t& i) {
  std::size_t j = i;
  if (j >= f.size() || !IsDigit(f[j])) return std::nullopt;
  uint64_t offset = 0;
  for (; j < f.size() && IsDigit(f[j]); ++j)
    if (offset < (uint64_t{1} << 40)) offset = offset * 10 + static_cast<uint64_t>(f[j] - '0');
  while (j < f.size() && f[j] == ' ') ++j;
  if (j >= f.size() || !IsDigit(f[j])) return std::nullopt;
  Digits(f, j);
  while (j < f.size() && f[j] == ' ') ++j;
  if (j >= f.size() || (f[j] != 'n' && f[j] != 'f')) return std::nullopt;
  const bool inUse = f[j] == 'n';
  while (j < f.size() && f[j] != '\r' && f[j] != '\n') ++j;
  i = j;
  return XrefLine{offset, inUse};
}

uint64_t BigEndian(std::string_view field) {
  uint64_t value = 0;
  for (char c : field) value = (value << 8) | static_cast<unsigned char>(c);
  return value;
}

}  // namespace

// Reads the section at the offset and the older ones its /Prev chain leads
// to, newest first: an entry set by a newer section is never replaced. The
// chain is followed without recursion and never twice through one offset.
void PdfReader::ParseXref(uint64_t offset, SourceDocument& doc, Roots& roots) {
  std::set<uint64_t> seen;
  std::optional<uint64_t> section = offset;
  while (section && seen.insert(*section).second && seen.size() <= maxXrefSections && !doc.Encrypted) {
    // Writers that pad a linearized file's first section point at the
    // blanks before it.
    uint64_t start = *section;
    while (start < file_.size() && IsPdfSpace(file_[start])) ++start;
    const char first = start < file_.size() ? file_[start] : '\0';
    if (first == 'x') {
      section = ClassicTable(static_cast<std::size_t>(start) + 4, doc, roots);
    } else if (IsDigit(first)) {
      section = XrefStream(start, doc, roots);
    } else {
      if (notice_) notice_("Parsing XRef error");
      throw ReadError("Parsing XRef error");
    }
  }
}

std::optional<uint64_t> PdfReader::ClassicTable(std::size_t i, SourceDocument& doc, Roots& roots) {
  const std::string_view f = file_;
  i = SkipLineEnds(f, i);
  while (i < f.size() && IsDigit(f[i])) {
    const int64_t first = Digits(f, i);
    while (i < f.size() && f[i] == ' ') ++i;
    const int64_t count = Digits(f, i);
    i = SkipLineEnds(f, i);
    for (int64_t k = 0; k < count; ++k) {
      i = SkipLineEnds(f, i);
      const std::optional<XrefLine> line = ReadXrefLine(f, i);
      if (!line) break;
      const int64_t number = first + k;
      if (number > maxObjectNumber) throw ReadError("Object number out of range");
      if (doc.Xref.contains(static_cast<int32_t>(number))) continue;
      SourceXrefEntry& entry = doc.Xref[static_cast<int32_t>(number)];
      entry.Offset = line->Offset;
      if (line->InUse) entry.Kind = 1;
    }
    i = SkipLineEnds(f, i);
  }
  if (i >= f.size() || f[i] != 't') return std::nullopt;
  return ReadTrailer(NormalizeText(f.substr(i, trailerBytes + 1)), doc, roots);
}

// What a trailer or a cross-reference stream dictionary says of the file;
// returns the offset of the previous section, if any.
std::optional<uint64_t> PdfReader::ReadTrailer(const std::string& text, SourceDocument& doc, Roots& roots) {
  ReaderCursor c = Cursor(text);
  if (c.FindKey("Encrypt")) doc.Encrypted = true;
  c.LoadCursor(text);
  if (c.FindKey("Size"))
    doc.Size = std::max(doc.Size, static_cast<int32_t>(std::clamp<double>(c.ReadNumber(), 0, maxObjectNumber)));
  c.LoadCursor(text);
  if (roots.Info == 0 && c.FindKey("Info")) roots.Info = c.ReadReference();
  c.LoadCursor(text);
  if (roots.Root == 0 && c.FindKey("Root")) roots.Root = c.ReadReference();
  c.LoadCursor(text);
  if (!c.FindKey("Prev")) return std::nullopt;
  const double prev = c.ReadNumber();
  if (prev < 0 || prev >= static_cast<double>(file_.size())) return std::nullopt;
  return static_cast<uint64_t>(prev);
}

std::optional<uint64_t> PdfReader::XrefStream(uint64_t offset, SourceDocument& doc, Roots& roots) {
  const SourceObject object = ReadIndirectObject(0, offset, true);
  if (object.Type != "XRef" || !object.HasStream) return std::nullopt;
  const std::optional<uint64_t> prev = ReadTrailer(object.Text, doc, roots);
  if (doc.Encrypted) return std::nullopt;
  ReaderCursor c = Cursor(object.Text);
  const std::vector<int64_t> w = ArrayNumbers(c.Value("W", true));
  if (w.size() < 3 || w[0] < 0 || w[0] > 8 || w[1] < 0 || w[1] > 8 || w[2] < 0 || w[2] > 8 || w[0] + w[1] + w[2] == 0)
    throw ReadError("Invalid /W in the cross-reference stream");
  std::string data = DecodeStream(object);
  ReaderCursor parameters = Cursor(c.Value("DecodeParms", true));
  double predictor = 1, columns = 1;
  if (parameters.FindKey("Predictor")) predictor = parameters.ReadNumber();
  parameters.LoadCursor(parameters.Text());
  if (parameters.FindKey("Columns")) columns = parameters.ReadNumber();
  if (predictor >= 10 || predictor == 2) {
    if (columns < 1 || columns > static_cast<double>(data.size())) throw ReadError("Invalid /Columns");
    const auto width = static_cast<std::size_t>(columns);
    data = predictor == 2 ? UndoTiffPredictor(data, width) : UndoPngPredictor(data, width);
  }
  std::vector<int64_t> index = ArrayNumbers(c.Value("Index", true));
  if (index.empty()) index = {0, doc.Size};
  const std::size_t row = static_cast<std::size_t>(w[0] + w[1] + w[2]);
  std::size_t r = 0;
  for (std::size_t p = 0; p + 1 < index.size(); p += 2) {
    const int64_t first = index[p], count = index[p + 1];
    if (first < 0 || count < 0) throw ReadError("Invalid /Index in the cross-reference stream");
    for (int64_t k = 0; k < count && (r + 1) * row <= data.size(); ++k, ++r) {
      const int64_t number = first + k;
      if (number == 0) continue;
      if (number > maxObjectNumber) throw ReadError("Object number out of range");
      if (doc.Xref.contains(static_cast<int32_t>(number))) continue;
      const std::string_view fields = std::string_view(data).substr(r * row, row);
      const uint64_t type = w[0] == 0 ? 1 : BigEndian(fields.substr(0, w[0]));
      const uint64_t field2 = BigEndian(fields.substr(w[0], w[1]));
      const uint64_t field3 = BigEndian(fields.substr(w[0] + w[1]));
      SourceXrefEntry& entry = doc.Xref[static_cast<int32_t>(number)];
      if (type == 1) {
        entry.Kind = 1;
        entry.Offset = field2;
      } else if (type == 2 && field2 >= 1 && field2 <= maxObjectNumber && field3 <= maxObjectNumber) {
        entry.Kind = 2;
        entry.StreamNumber = static_cast<int32_t>(field2);
        entry.StreamIndex = static_cast<int32_t>(field3);
      }
    }
  }
  return prev;
}

}  // namespace pdf
