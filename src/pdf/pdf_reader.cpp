#include "pdf_reader.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "inflate.h"
#include "words.h"

namespace pdf {

namespace {

// Limits that no form template comes near: beyond them the file is corrupt or
// hostile, and reading it is given up instead of exhausting memory or stack.
constexpr uint64_t maxFileSize = 256u << 20;
constexpr int maxObjectNesting = 32;
constexpr int maxPageTreeDepth = 64;
constexpr std::size_t block = 4096;

// Counts the objects being read one inside another (an object stream whose
// length is in another object stream, and so on), so that no chain of
// references can recurse without end.
class Nesting {
 public:
  explicit Nesting(int& depth) : depth_(depth) {
    if (++depth_ > maxObjectNesting) {
      --depth_;
      throw ReadError("Objects nested too deeply");
    }
  }
  ~Nesting() { --depth_; }
  Nesting(const Nesting&) = delete;
  Nesting& operator=(const Nesting&) = delete;

 private:
  int& depth_;
};

int64_t IntegerFrom(const std::string& text, int64_t maximum) {
  double value;
  if (!ReadPdfNumber(text, value) || value < 0 || value > static_cast<double>(maximum) || value != std::floor(value))
    throw ReadError("Invalid number: " + text.substr(0, 20));
  return static_cast<int64_t>(value);
}

// Runs one step of opening a source and reports its failure, so that the
// next step can go on; true when the step succeeded.
bool Step(const std::function<void()>& action, const PdfReader::Report& report) {
  try {
    action();
    return true;
  } catch (const ReadError& e) {
    report(e);
  } catch (const std::exception& e) {
    report(ReadError(e.what()));
  }
  return false;
}

// The names of a /Filter value, one name or an array of them, in the order
// they are undone.
std::vector<std::string_view> FilterNames(std::string_view filter) {
  std::vector<std::string_view> names;
  for (std::size_t i = filter.find('/'); i != std::string_view::npos; i = filter.find('/', i + 1)) {
    std::size_t end = i + 1;
    while (end < filter.size() && !IsPdfSpace(filter[end]) && !IsPdfDelimiter(filter[end])) ++end;
    names.push_back(filter.substr(i, end - i));
  }
  return names;
}

// A /Filter value that names no filter: none, null or an empty array.
bool WithoutFilter(std::string_view filter) {
  std::string compact;
  for (const char c : filter)
    if (!IsPdfSpace(c)) compact += c;
  return compact.empty() || compact == "null" || compact == "[]";
}

bool EndstreamAt(std::string_view f, std::size_t i) {
  while (i < f.size() && IsPdfSpace(f[i])) ++i;
  return f.substr(i, 9) == "endstream";
}

// The length of the stream data that starts at data: its /Length when the
// keyword endstream follows it. A /Length that does not reach the keyword
// is wrong, and the data then runs to the line end before the keyword, as
// other readers take it.
std::size_t StreamLength(std::string_view f, std::size_t data, const std::string& length) {
  double value = -1;
  if (ReadPdfNumber(length, value) && value >= 0 && value == std::floor(value) &&
      value <= static_cast<double>(f.size() - data) && EndstreamAt(f, data + static_cast<std::size_t>(value)))
    return static_cast<std::size_t>(value);
  std::size_t keyword = f.find("endstream", data);
  if (keyword == std::string_view::npos) throw ReadError("Stream data beyond the end of the file");
  if (keyword > data && f[keyword - 1] == '\n') --keyword;
  if (keyword > data && f[keyword - 1] == '\r') --keyword;
  return keyword - data;
}

}  // namespace

PdfReader::OpenFile::OpenFile(PdfReader& reader) : reader_(reader) { reader_.ReadFile(reader_.Current()->Path); }

PdfReader::OpenFile::~OpenFile() { std::string().swap(reader_.file_); }

SourceDocument* PdfReader::Current() { return current_ == 0 ? nullptr : &SourceDocuments_[current_ - 1]; }

void PdfReader::ReadFile(const std::string& path) {
  std::error_code error;
  const uint64_t size = std::filesystem::file_size(path, error);
  if (error) throw ReadError(error.message(), error.value());
  if (size > maxFileSize) throw ReadError("File too large");
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) throw ReadError(std::generic_category().message(errno), errno);
  file_.resize(size);
  const std::size_t read = std::fread(file_.data(), 1, file_.size(), file);
  std::fclose(file);
  file_.resize(read);
}

int32_t PdfReader::GetInfo(const std::string& Filename, const Report& report) {
  current_ = 0;
  std::error_code error;
  if (!std::filesystem::exists(Filename, error)) {
    report(ReadError("File not found", fileNotFound));
    return 0;
  }
  const std::string key = UpperCase(Filename);
  for (std::size_t i = 0; i < SourceDocuments_.size(); ++i) {
    if (SourceDocuments_[i].CacheKey != key) continue;
    current_ = static_cast<int32_t>(i + 1);
    if (SourceDocuments_[i].Pages.empty()) report(ReadError("No pages"));
    return static_cast<int32_t>(SourceDocuments_[i].Pages.size());
  }
  SourceDocument& doc = SourceDocuments_.emplace_back();
  doc.CacheKey = key;
  doc.Path = Filename;
  current_ = static_cast<int32_t>(SourceDocuments_.size());
  // A source without pages is a failure even when no step failed: the
  // caller's count of 0 always comes with its reason.
  bool failed = false;
  const Report noted = [&](const ReadError& e) {
    failed = true;
    report(e);
  };
  Step(
      [&] {
        OpenFile open(*this);
        ReadStructure(doc, noted);
      },
      noted);
  if (doc.Encrypted) {
    SourceDocuments_.pop_back();
    current_ = 0;
    report(ReadError("Invalid file format"));
    return 0;
  }
  if (doc.Pages.empty() && !failed) report(ReadError("No pages"));
  return static_cast<int32_t>(doc.Pages.size());
}

// The steps of opening a source, each under its own trap: a step that fails
// is reported and the next one runs on what the earlier ones found.
void PdfReader::ReadStructure(SourceDocument& doc, const Report& report) {
  if (file_.size() >= 8 && file_[7] >= '0' && file_[7] <= '9') doc.VersionRaise = file_[7] - '0' - 3;
  Roots roots;
  // Without any cross-reference data there is nothing more to read, and the
  // failure to report is that one.
  if (!Step([&] { ParseXref(StartxrefOffset(), doc, roots); }, report) && doc.Xref.empty()) return;
  if (doc.Encrypted) return;
  Step([&] { ReadInfo(doc, roots.Info); }, report);
  Step([&] { ReadPages(doc, roots.Root); }, report);
  Step([&] { doc.PdfA = roots.Root != 0 && FindPdfA(roots.Root); }, report);
}

// The number after "startxref" in the last 65 bytes; 0 (no cross-reference
// data there) when it is missing.
uint64_t PdfReader::StartxrefOffset() const {
  const std::string_view tail = std::string_view(file_).substr(file_.size() > 65 ? file_.size() - 65 : 0);
  const std::size_t keyword = tail.find("startxref");
  if (keyword == std::string_view::npos) return 0;
  uint64_t offset = 0;
  for (std::size_t i = keyword + 9; i < tail.size() && tail[i] != '%'; ++i) {
    if (tail[i] < '0' || tail[i] > '9') continue;
    offset = offset * 10 + static_cast<uint64_t>(tail[i] - '0');
    if (offset > maxFileSize) return 0;
  }
  return offset;
}

// The document's facts are shown on one line: their line breaks become blanks.
void PdfReader::ReadInfo(SourceDocument& doc, int32_t info) {
  if (info == 0) return;
  ReaderCursor c = Cursor(GetObjectText(info));
  const auto text = [&](std::string_view key) {
    std::string value = c.Value(key, false);
    std::replace_if(value.begin(), value.end(), [](char k) { return k == '\r' || k == '\n'; }, ' ');
    return value;
  };
  doc.Title = text("Title");
  doc.Author = text("Author");
  doc.Creator = text("Creator");
  doc.Producer = text("Producer");
  doc.Subject = text("Subject");
}

void PdfReader::ReadPages(SourceDocument& doc, int32_t root) {
  if (root == 0) throw ReadError("No catalog");
  ReaderCursor catalog = Cursor(GetObjectText(root));
  if (!catalog.FindKey("Pages")) throw ReadError("No page tree");
  std::set<int32_t> seen;
  CollectPages(catalog.ReadReference(), doc, seen, 0);
}

// Pages in /Kids order, depth first. A node already walked is not walked
// again (a cycle, or a node listed twice), and a tree deeper than any real
// one is given up.
void PdfReader::CollectPages(int32_t node, SourceDocument& doc, std::set<int32_t>& seen, int depth) {
  if (depth > maxPageTreeDepth) throw ReadError("Page tree too deep");
  if (node == 0 || !seen.insert(node).second) return;
  ReaderCursor c = Cursor(GetObjectText(node));
  if (!c.FindKey("Kids")) return;
  for (int32_t kid : c.ReadRefOrArray()) {
    const std::string type = Cursor(GetObjectText(kid)).Value("Type", false);
    if (type == "/Page") doc.Pages.push_back({kid});
    if (type == "/Pages") CollectPages(kid, doc, seen, depth + 1);
  }
}

bool PdfReader::FindPdfA(int32_t root) {
  ReaderCursor catalog = Cursor(GetObjectText(root));
  if (catalog.FindKey("Metadata")) {
    const int32_t metadata = catalog.ReadReference();
    return metadata != 0 && ReadIndirectObject(metadata, 0, true).Data.find("xmlns:pdfaid=") != std::string::npos;
  }
  std::string intents = catalog.Value("OutputIntents", false);
  if (intents.find("<<") == std::string::npos) {
    const std::vector<int32_t> references = ReadRefArray(intents);
    intents = references.empty() ? "" : GetObjectText(references.front());
  }
  return intents.find("/GTS_PDFA1") != std::string::npos;
}

SourceXrefEntry& PdfReader::Entry(int32_t number) {
  SourceDocument& doc = *Current();
  const auto found = doc.Xref.find(number);
  if (found == doc.Xref.end() || found->second.Kind == 0)
    throw ReadError("Object " + std::to_string(number) + " not found");
  return found->second;
}

bool PdfReader::HasObject(int32_t number) const {
  if (current_ == 0) return false;
  const SourceDocument& doc = SourceDocuments_[current_ - 1];
  const auto found = doc.Xref.find(number);
  return found != doc.Xref.end() && found->second.Kind != 0;
}

std::string PdfReader::GetObjectText(int32_t number) { return ReadIndirectObject(number, 0, false).Text; }

SourceObject PdfReader::ReadIndirectObject(int32_t number, uint64_t offset, bool wantStream) {
  Nesting nesting(depth_);
  SourceObject object;
  if (number != 0) {
    const SourceXrefEntry& entry = Entry(number);
    if (entry.Kind == 2) {
      object.Text = NormalizeText(TextInStream(number, entry));
      object.Type = Cursor(object.Text).Value("Type", false);
      if (!object.Type.empty()) object.Type.erase(0, 1);
      return object;
    }
    offset = entry.Offset;
  }
  if (offset >= file_.size()) throw ReadError("Object offset outside the file");
  const std::string_view f = file_;
  const std::size_t obj = f.substr(offset, block).find("obj");
  if (obj == std::string_view::npos) throw ReadError("No object at offset " + std::to_string(offset));
  std::size_t start = offset + obj + 3;
  if (f.substr(start, 2) == "\r\n") {
    start += 2;
  } else if (start < f.size() && (f[start] == '\r' || f[start] == '\n')) {
    ++start;
  }
  const std::optional<ObjectEnd> textEnd = FindObjectEnd(f, start);
  if (!textEnd) throw ReadError("Object without endobj at offset " + std::to_string(offset));
  const auto [end, stream] = *textEnd;
  object.Text = NormalizeText(f.substr(start, end - start));
  ReaderCursor c = Cursor(object.Text);
  object.Type = c.Value("Type", false);
  if (!object.Type.empty()) object.Type.erase(0, 1);
  if (!stream || !wantStream) return object;
  object.Filter = c.Value("Filter", false);
  c.LoadCursor(object.Text);
  if (!c.FindKey("Length")) return object;
  std::size_t data = end + 6;
  data += f.substr(data, 1) == "\r" ? 2 : 1;
  if (data > f.size()) throw ReadError("Stream data beyond the end of the file");
  object.Data = f.substr(data, StreamLength(f, data, c.ReadNumberOrRef()));
  object.HasStream = true;
  return object;
}

// Flate may be named in full or by its abbreviation, alone or as an array
// (of one or more Flate filters), directly or through a reference; no other
// filter is decoded, and a value that names none but is not empty is refused
// rather than taking the encoded bytes for the content.
std::string PdfReader::DecodeStream(const SourceObject& object) {
  const int32_t referred = ReaderCursor(object.Filter).ReadReference();
  const std::string filter = referred == 0 ? object.Filter : HasObject(referred) ? GetObjectText(referred) : "null";
  const std::vector<std::string_view> names = FilterNames(filter);
  if (names.empty() && !WithoutFilter(filter)) throw ReadError("Unsupported filter " + object.Filter.substr(0, 40));
  std::string data = object.Data;
  for (const std::string_view name : names) {
    if (name != "/FlateDecode" && name != "/Fl") throw ReadError("Unsupported filter " + object.Filter.substr(0, 40));
    data = DecodeFlate(data);
  }
  return data;
}

void PdfReader::ReadObjStream(int32_t number) {
  SourceXrefEntry& stream = Entry(number);
  if (stream.N > 0) return;
  const SourceObject object = ReadIndirectObject(number, 0, true);
  if (!object.HasStream) throw ReadError("Object stream " + std::to_string(number) + " without data");
  ReaderCursor c = Cursor(object.Text);
  const int64_t n = IntegerFrom(c.Value("N", true), maxObjectNumber);
  const std::string data = DecodeStream(object);
  const auto first = static_cast<std::size_t>(IntegerFrom(c.Value("First", true), static_cast<int64_t>(data.size())));
  // The header: pairs of object number and offset, separated by blanks.
  std::vector<std::size_t> offsets;
  std::vector<int32_t> numbers;
  std::size_t i = 0;
  for (int64_t word = 0; offsets.size() < static_cast<std::size_t>(n); ++word) {
    while (i < first && IsPdfSpace(data[i])) ++i;
    if (i >= first) break;
    const std::size_t start = i;
    while (i < first && !IsPdfSpace(data[i])) ++i;
    double position = 0;
    ReadPdfNumber(std::string_view(data).substr(start, i - start), position);
    if (word % 2 == 0) {
      numbers.push_back(position >= 1 && position <= maxObjectNumber ? static_cast<int32_t>(position) : 0);
      continue;
    }
    const double maximum = static_cast<double>(data.size() - first);
    offsets.push_back(position > 0 ? static_cast<std::size_t>(std::min(position, maximum)) : 0);
  }
  offsets.push_back(data.size() - first);
  stream.Data = data.substr(first);
  stream.Offsets = std::move(offsets);
  numbers.resize(stream.Offsets.size() - 1);
  stream.Numbers = std::move(numbers);
  stream.N = static_cast<int32_t>(stream.Offsets.size() - 1);
}

// An object kept in an object stream: the stretch of the stream's data from
// its offset to the next one. It is found by its number in the stream's
// header, as other readers find it, and by the cross-reference entry's index
// only when the header does not list it.
std::string PdfReader::TextInStream(int32_t number, const SourceXrefEntry& entry) {
  ReadObjStream(entry.StreamNumber);
  const SourceXrefEntry& stream = Entry(entry.StreamNumber);
  const auto listed = std::find(stream.Numbers.begin(), stream.Numbers.end(), number);
  const std::size_t index = listed != stream.Numbers.end() ? static_cast<std::size_t>(listed - stream.Numbers.begin())
                            : stream.N == 1                 ? 0
                                                            : static_cast<std::size_t>(entry.StreamIndex);
  if (index >= static_cast<std::size_t>(stream.N)) throw ReadError("Object outside its object stream");
  const std::size_t from = stream.Offsets[index], to = stream.Offsets[index + 1];
  return to > from ? stream.Data.substr(from, to - from) : "";
}

// A key whose value is null counts as absent, as PDF defines it, and the
// search goes on in the parent.
std::optional<std::string> PdfReader::GetInheritedValue(const std::string& dictionary, std::string_view key) {
  std::string text = dictionary;
  std::set<int32_t> seen;
  for (int level = 0; level <= maxPageTreeDepth; ++level) {
    ReaderCursor c = Cursor(text);
    if (c.FindKey(key)) {
      c.SkipWhitespace();
      if (std::string_view(c.Text()).substr(c.Position(), 4) != "null") return c.ParseToken(true);
    }
    c.LoadCursor(text);
    const int32_t parent = c.FindKey("Parent") ? c.ReadReference() : 0;
    if (parent == 0 || !seen.insert(parent).second) return std::nullopt;
    text = GetObjectText(parent);
  }
  return std::nullopt;
}

}  // namespace pdf
