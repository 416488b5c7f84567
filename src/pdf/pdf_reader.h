#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "read_error.h"
#include "reader_cursor.h"

namespace pdf {

struct SourcePage {
  // Made negative once the page has been copied into the current output.
  int32_t ObjectNumber = 0;
  // The media box: its lower-left corner, width and height.
  float Left = 0, Bottom = 0, Width = 0, Height = 0;
};

struct SourceXrefEntry {
  // 0 free, 1 at a byte offset, 2 inside an object stream.
  uint8_t Kind = 0;
  uint64_t Offset = 0;
  int32_t StreamNumber = 0, StreamIndex = 0;
  // The number the object received in the output, 0 while not copied.
  int32_t OutputNumber = 0;
  // An object stream once loaded: its objects' offsets in Data (plus one
  // more, the data's length) and its decoded data from /First on.
  int32_t N = 0;
  std::vector<std::size_t> Offsets;
  // The object numbers its header gives, one for each offset but the last.
  std::vector<int32_t> Numbers;
  std::string Data;
};

struct SourceDocument {
  int32_t VersionRaise = 0;
  // The path upper-cased (the cache key) and the path as first given.
  std::string CacheKey, Path;
  std::vector<SourcePage> Pages;
  // Only the object numbers the file lists; a number absent here is no object.
  std::unordered_map<int32_t, SourceXrefEntry> Xref;
  int32_t Size = 0;
  std::string Title, Author, Creator, Producer, Subject;
  bool Encrypted = false, PdfA = false;
};

// An object as read: its normalised text (for a stream, its dictionary), its
// /Type without the slash and, when asked for, its raw stream data and /Filter.
struct SourceObject {
  std::string Text, Type, Data, Filter;
  bool HasStream = false;
};

// The source PDF files a document has opened, each read once and kept with
// its cross-reference table, pages and the output numbers of what was copied.
// Whatever a file holds, the reader stays inside its buffers, follows no
// chain forever and allocates nothing larger than the file justifies.
class PdfReader {
 public:
  using Report = std::function<void(const ReadError&)>;

  // The notice tells the user of a source whose cross-reference data cannot
  // be read; without one it is only reported.
  explicit PdfReader(std::function<void(const std::string& text)> notice = {}) : notice_(std::move(notice)) {}
  PdfReader(const PdfReader&) = delete;
  PdfReader& operator=(const PdfReader&) = delete;

  // Opens the source, or finds it in the cache, and makes it current; returns
  // its page count, 0 on failure. Each failure is handed to report and the
  // next step goes on.
  int32_t GetInfo(const std::string& Filename, const Report& report);
  SourceDocument* Current();
  int32_t CurrentIndex() const { return current_; }

  // Keeps the current source's file in memory while a page is being copied.
  class OpenFile {
   public:
    explicit OpenFile(PdfReader& reader);
    ~OpenFile();
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

   private:
    PdfReader& reader_;
  };

  SourceObject ReadIndirectObject(int32_t number, uint64_t offset, bool wantStream);
  std::string GetObjectText(int32_t number);
  // Whether the current source has the object: a reference to one it does
  // not have stands for null.
  bool HasObject(int32_t number) const;
  // The value of the key in the dictionary or, failing that, in its /Parent
  // chain; none when no dictionary of the chain has it.
  std::optional<std::string> GetInheritedValue(const std::string& dictionary, std::string_view key);
  // A cursor on the text whose references resolve through this reader.
  ReaderCursor Cursor(std::string text) const { return ReaderCursor(std::move(text), &resolve_); }
  // The decoded data of a stream whose filter is Flate or none.
  std::string DecodeStream(const SourceObject& object);

 private:
  struct Roots {
    int32_t Root = 0, Info = 0;
  };

  void ReadFile(const std::string& path);
  void ReadStructure(SourceDocument& doc, const Report& report);
  uint64_t StartxrefOffset() const;
  void ParseXref(uint64_t offset, SourceDocument& doc, Roots& roots);
  std::optional<uint64_t> ClassicTable(std::size_t i, SourceDocument& doc, Roots& roots);
  std::optional<uint64_t> XrefStream(uint64_t offset, SourceDocument& doc, Roots& roots);
  std::optional<uint64_t> ReadTrailer(const std::string& text, SourceDocument& doc, Roots& roots);
  void ReadInfo(SourceDocument& doc, int32_t info);
  void ReadPages(SourceDocument& doc, int32_t root);
  void CollectPages(int32_t node, SourceDocument& doc, std::set<int32_t>& seen, int depth);
  bool FindPdfA(int32_t root);
  SourceXrefEntry& Entry(int32_t number);
  void ReadObjStream(int32_t number);
  std::string TextInStream(int32_t number, const SourceXrefEntry& entry);

  std::function<void(const std::string& text)> notice_;
  std::deque<SourceDocument> SourceDocuments_;
  int32_t current_ = 0;
  std::string file_;
  int depth_ = 0;
  Resolver resolve_ = [this](int32_t number) { return GetObjectText(number); };
};

}  // namespace pdf
