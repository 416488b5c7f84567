#include "pdf_reader.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "inflate.h"

namespace pdf {

namespace {

// Limits that no form template comes near: beyond them the file is corrupt or
// hostile, and reading it is given up instead of exhausting memory or stack.
constexpr uint64_t maxFileSize = 256u << 20;
constexpr int maxObjectNesting = 32;
constexpr int maxPageTreeDepth = 64;
constexpr std::size_t block = 4096;

std::string UpperCase(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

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

bool IsFlateFilter(const std::string& filter) { return filter == "/FlateDecode" || filter == "[/FlateDecode]"; }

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
    return static_cast<int32_t>(SourceDocuments_[i].Pages.size());
  }
  SourceDocument& doc = SourceDocuments_.emplace_back();
  doc.CacheKey = key;
  doc.Path = Filename;
  current_ = static_cast<int32_t>(SourceDocuments_.size());
  Step(
      [&] {
        OpenFile open(*this);
        ReadStructure(doc, report);
      },
      report);
  if (doc.Encrypted) {
    SourceDocuments_.pop_back();
    current_ = 0;
    report(ReadError("Invalid file format"));
    return 0;
  }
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

void PdfReader::ReadInfo(SourceDocument& doc, int32_t info) {
  if (info == 0) return;
  ReaderCursor c = Cursor(GetObjectText(info));
  doc.Title = c.Value("Title", false);
  doc.Author = c.Value("Author", false);
  doc.Creator = c.Value("Creator", false);
  doc.Producer = c.Value("Producer", false);
  doc.Subject = c.Value("Subject", false);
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

std::string PdfReader::GetObjectText(int32_t number) { return ReadIndirectObject(number, 0, false).Text; }

SourceObject PdfReader::ReadIndirectObject(int32_t number, uint64_t offset, bool wantStream) {
  Nesting nesting(depth_);
  SourceObject object;
  if (number != 0) {
    const SourceXrefEntry& entry = Entry(number);
    if (entry.Kind == 2) {
      object.Text = NormalizeText(TextInStream(entry));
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
  while (!object.Text.empty() && object.Text.back() == ' ') object.Text.pop_back();
  ReaderCursor c = Cursor(object.Text);
  object.Type = c.Value("Type", false);
  if (!object.Type.empty()) object.Type.erase(0, 1);
  if (!stream || !wantStream) return object;
  object.Filter = c.Value("Filter", false);
  c.LoadCursor(object.Text);
  if (!c.FindKey("Length")) return object;
  const int64_t length = IntegerFrom(c.ReadNumberOrRef(), static_cast<int64_t>(f.size()));
  std::size_t data = end + 6;
  data += f.substr(data, 1) == "\r" ? 2 : 1;
  if (data > f.size() || static_cast<uint64_t>(length) > f.size() - data)
    throw ReadError("Stream data beyond the end of the file");
  object.Data = f.substr(data, static_cast<std::size_t>(length));
  object.HasStream = true;
  return object;
}

std::string PdfReader::DecodeStream(const SourceObject& object) {
  if (object.Filter.empty()) return object.Data;
  if (IsFlateFilter(object.Filter)) return DecodeFlate(object.Data);
  throw ReadError("Unsupported filter " + object.Filter.substr(0, 40));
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
  std::size_t i = 0;
  for (int64_t word = 0; offsets.size() < static_cast<std::size_t>(n); ++word) {
    while (i < first && IsPdfSpace(data[i])) ++i;
    if (i >= first) break;
    const std::size_t start = i;
    while (i < first && !IsPdfSpace(data[i])) ++i;
    if (word % 2 == 0) continue;
    double position = 0;
    ReadPdfNumber(std::string_view(data).substr(start, i - start), position);
    const double maximum = static_cast<double>(data.size() - first);
    offsets.push_back(position > 0 ? static_cast<std::size_t>(std::min(position, maximum)) : 0);
  }
  offsets.push_back(data.size() - first);
  stream.Data = data.substr(first);
  stream.Offsets = std::move(offsets);
  stream.N = static_cast<int32_t>(stream.Offsets.size() - 1);
}

// An object kept in an object stream: the stretch of the stream's data from
// its offset to the next one.
std::string PdfReader::TextInStream(const SourceXrefEntry& entry) {
  ReadObjStream(entry.StreamNumber);
  const SourceXrefEntry& stream = Entry(entry.StreamNumber);
  const std::size_t index = stream.N == 1 ? 0 : static_cast<std::size_t>(entry.StreamIndex);
  if (index >= static_cast<std::size_t>(stream.N)) throw ReadError("Object outside its object stream");
  const std::size_t from = stream.Offsets[index], to = stream.Offsets[index + 1];
  return to > from ? stream.Data.substr(from, to - from) : "";
}

std::string PdfReader::GetInheritedValue(const std::string& dictionary, std::string_view key) {
  std::string text = dictionary;
  std::set<int32_t> seen;
  for (int level = 0; level <= maxPageTreeDepth; ++level) {
    ReaderCursor c = Cursor(text);
    if (c.FindKey(key)) return c.ParseToken(true);
    c.LoadCursor(text);
    const int32_t parent = c.FindKey("Parent") ? c.ReadReference() : 0;
    if (parent == 0 || !seen.insert(parent).second) return "";
    text = GetObjectText(parent);
  }
  return "";
}

}  // namespace pdf
