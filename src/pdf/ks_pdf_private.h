#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "background_deflater.h"
#include "buffered_file.h"
#include "deflater.h"
#include "font_metrics.h"
#include "ks_pdf.h"
#include "pdf_format.h"
#include "pdf_reader.h"
#include "raster_image.h"
#include "rich_text.h"
#include "text_buffer.h"

// The inside of ksPDF, shared by the ks_pdf_*.cpp files: its state, split
// into what Abort sets back and what Abort keeps, and the operations its
// public calls are made of.
namespace pdf {

enum class StreamCategory { Text = 0, Image = 1, EmbeddedFile = 2 };

// The bits of the Align argument of the text and box calls.
constexpr int32_t alignRight = 2, alignCentre = 4, alignBottom = 16, alignMiddle = 32, justify = 64, fit = 128,
                  fitAlways = 256;
// The Options of a box drawn without its frame.
constexpr int32_t withoutFrame = 1;
// The characters that open and close a tag's name in rich text.
constexpr char openTag = '\x01', closeTag = '\x02';

struct SavedGraphicsState {
  float ScaleFactor, CurrentX, CurrentY;
  std::string FillColor;
  bool FillColorUnset;
  std::string LineColor;
  bool LineColorUnset;
  std::string TextColor;
  bool TextColorUnset;
  float LineWidth;
  std::string FontFamily;
  float FontSize;
  int32_t FontStyle, Encoding;
  int32_t Font;
};

// A closed page: the number reserved for its object and the paper size in
// force when it was closed, from which EndDoc writes its dictionary.
struct PageRecord {
  int32_t ObjectNumber = 0;
  float Width = 0, Height = 0;
};

// An image embedded in the document: the caller's file name upper-cased,
// its frame, its size in pixels and the order of its rows. Its index in the
// table (from 1) names its resource.
struct ImageEntry {
  std::string Key;
  int32_t Frame = 1;
  int32_t PixelWidth = 0, PixelHeight = 0;
  bool BottomUp = false;
};

// The font record a SetFont request found, by the request's own family
// string, style bits and character set.
struct FontRequest {
  std::string Family;
  int32_t StyleBits = 0, Encoding = 0, Index = 0;
};

// What Abort sets back to these values: the document being written (an open
// output is closed unfinished), its pages and resources, the cache of source
// files, the compression settings, the units and paper, and the text and
// graphics state of the pages to come. The creation date is taken from the
// clock and a new resource prefix is drawn.
struct ResetByAbort {
  explicit ResetByAbort(const Services& services);

  BufferedFile OutputFile;
  std::string OutputPath;
  int32_t LastObjectNumber = 0;
  // The tables that grow with the document grow in blocks and never move
  // what they hold: no copy of a long table ever stands beside the table.
  std::deque<std::uint64_t> XrefOffsets;
  int32_t MinVersion = 0;
  std::string ResourcePrefix;
  std::string DocTitle = "(senza titolo)", DocSubject, DocKeywords, DocAuthor = "Software", DocCreator = "Brivanto",
              DocProducer = "ksPDF Library 2017.1";
  std::string CreationDate, DocId;
  float PageWidth = 596, PageHeight = 842;
  float ScaleFactor = 1;
  float CurrentX = 0, CurrentY = 0;
  int32_t PageCount = 0;
  int32_t CurrentPage = 0;
  bool PageOpen = false;
  std::deque<PageRecord> PageTable;
  std::deque<int32_t> PageOrder;
  TextBuffer PageContent;
  // The content stream of the page being closed, its room kept from page to page.
  std::string StreamData;
  // From the second page of a document compressed with Flate alone, where
  // the process may run on more than one core, each page's content is
  // compressed while the next one is drawn; its object (its number kept)
  // is written before the next object the file gets. On one core the
  // hand-over would only add switches: the content is compressed in line.
  std::unique_ptr<BackgroundDeflater> PageDeflater;
  bool OneCoreOnly = false;
  int32_t PendingContent = 0;
  std::string FontResources, XObjectResources;
  int32_t ImageCount = 0;
  std::vector<ImageEntry> ImageTable;
  int32_t ErrNumber = 0;
  // A failure is recorded and the caller has not read it yet.
  bool ErrorUnread = false;
  bool WriteFailed = false;
  int32_t OutputErrNumber = 0;
  // The first source file (a template, an image) that could not be read,
  // and why (see ksPDF::SourceError).
  std::string SourceErrPath;
  int32_t SourceErrNumber = 0;

  std::array<uint8_t, 3> FilterFlags{};
  std::array<int32_t, 3> FilterLevel{};

  std::string CurrentFamily;
  int32_t CurrentEncoding = 0;
  float CurrentFontSize = 0;
  std::string CurrentFontKey;
  int32_t CurrentFont = 0;
  std::vector<FontRecord> FontTable;
  std::vector<FontRequest> FontRequests;

  std::string FillColor = "#1 1 1";
  bool FillColorUnset = false;
  std::string LineColor = "#0 0 0";
  bool LineColorUnset = false;
  std::string TextColor = "#0 0 0";
  bool TextColorUnset = false;
  std::vector<SavedGraphicsState> GraphicsStateStack;

  float CharSpacing = 0, WordSpacing = 0, HorizontalScaling = 100, LineSpacing = 1;
  int32_t BoxBorderMask = 15;

  // On the heap: the cursors it hands out keep its address.
  std::unique_ptr<PdfReader> SourceDocuments;

  // The rich texts laid out; their fonts are indices in FontTable.
  RichLayouts RichLayoutsDone;
};

// What Abort keeps: the services, the description of the last failure, the
// style bits and line width last set, the box style but its border, the text
// tags and the Flate compressor.
struct KeptByAbort {
  explicit KeptByAbort(const Services& services) : AppServices(services) {}

  Services AppServices;
  std::string ErrSource, ErrDescription;
  int32_t CurrentStyle = 0;
  float LineWidth = 0;
  float BoxIndent = 0;
  struct {
    float Left = 0, Top = 0, Right = 0, Bottom = 0;
  } BoxPadding;
  float BoxRadius = 0;
  std::vector<TextTag> TagTable;
  // Counts the changes of TagTable, which a rich layout depends on.
  std::uint64_t TagTableVersion = 0;
  Deflater Flate;
};

class ksPDF::Members : public KeptByAbort, public ResetByAbort {
 public:
  explicit Members(const Services& services) : KeptByAbort(services), ResetByAbort(AppServices) {}

  // A public call that writes or keeps numbers. They must be finite: a number
  // that is not, given or reached while computing (an overflow), makes the
  // call record the error and undo what it added to the page, its move of the
  // position and the graphics states it saved. A call made inside another is
  // part of the outer one.
  class GuardedCall {
   public:
    GuardedCall(Members& m, const char* method, std::initializer_list<float> numbers);
    ~GuardedCall();
    GuardedCall(const GuardedCall&) = delete;
    GuardedCall& operator=(const GuardedCall&) = delete;
    // False when a number given is not finite: the call then does nothing.
    bool Valid() const { return valid_; }

   private:
    Members& m_;
    const char* method_;
    bool outer_, valid_ = true;
    std::size_t content_ = 0, states_ = 0;
    float x_ = 0, y_ = 0;
  };

  // Pieces of a line: texts as they are, whole numbers in decimal, and the
  // numbers of the page spelled as FormatNum spells them: Num in points,
  // Coord in user units; Escaped is the content of a literal string.
  struct Num {
    float Value;
  };
  struct Coord {
    float Value;
  };
  struct Escaped {
    std::string_view Text;
  };

  // File writer primitives. A line is written with one LF after it.
  void WriteLine(std::string_view text);
  template <typename... Pieces>
    requires(sizeof...(Pieces) > 1)
  void WriteLine(const Pieces&... pieces) {
    WriteText(pieces...);
    OutputFile.Write("\n");
  }
  // Writes the pieces as they are, with no line end.
  template <typename... Pieces>
  void WriteText(const Pieces&... pieces) {
    Line.Reset();
    AppendPieces(Line, pieces...);
    OutputFile.Write(Line.Text());
  }
  int32_t NewObj(int32_t n);
  void EndObj();
  // Appends one operator line, given in pieces, and a CR to the open page.
  // Outside a page nothing is written, but its numbers are still checked.
  template <typename... Pieces>
  void AddToContent(const Pieces&... pieces) {
    if (!PageOpen) {
      (NoteNumber(pieces), ...);
      return;
    }
    AppendPieces(PageContent, pieces..., "\r");
  }
  // The pieces one after the other, room for all of them made once.
  template <typename... Pieces>
  void AppendPieces(TextBuffer& out, const Pieces&... pieces) const {
    char* p = out.Room((PieceRoom(pieces) + ... + 0));
    ((p = PutPiece(p, pieces)), ...);
    out.Commit(p);
  }
  // The most characters a piece takes. A character array is a string
  // literal: its length is known without reading it.
  template <std::size_t N>
  static constexpr std::size_t PieceRoom(const char (&)[N]) {
    return N - 1;
  }
  static std::size_t PieceRoom(std::string_view text) { return text.size(); }
  static constexpr std::size_t PieceRoom(int64_t) { return 24; }
  static constexpr std::size_t PieceRoom(Num) { return numberRoom; }
  static constexpr std::size_t PieceRoom(Coord) { return numberRoom; }
  static std::size_t PieceRoom(Escaped text) { return 2 * text.Text.size(); }
  template <std::size_t N>
  static char* PutPiece(char* out, const char (&text)[N]) {
    std::memcpy(out, text, N - 1);
    return out + N - 1;
  }
  static char* PutPiece(char* out, std::string_view text) {
    if (!text.empty()) std::memcpy(out, text.data(), text.size());
    return out + text.size();
  }
  static char* PutPiece(char* out, int64_t whole) { return std::to_chars(out, out + 24, whole).ptr; }
  char* PutPiece(char* out, Num number) const {
    NoteNumber(number);
    return WriteNum(out, number.Value);
  }
  char* PutPiece(char* out, Coord length) const { return PutPiece(out, Num{length.Value * ScaleFactor}); }
  static char* PutPiece(char* out, Escaped text) { return WriteEscaped(out, text.Text); }
  template <typename Piece>
  void NoteNumber(const Piece&) const {}
  void NoteNumber(Num number) const {
    if (!std::isfinite(number.Value)) NonFiniteNumber = true;
  }
  void NoteNumber(Coord length) const { NoteNumber(Num{length.Value * ScaleFactor}); }
  // The free FormatNum, noting a number that is not finite: the call that
  // writes it is then undone (GuardedCall).
  std::string FormatNum(float value) const;
  std::string FormatCoord(float length) const;
  void WriteStream(std::string& data, std::string_view presetFilter, int32_t fontLength, StreamCategory category);
  // The text streams go through Flate alone, as flateFilter names it.
  bool TextFlateOnly() const;
  static constexpr std::string_view flateFilter = "/FlateDecode ";
  // The end of a stream object whose data went through its filters.
  void WriteFilteredStream(const std::string& data, std::string list, int32_t fontLength);
  std::string ApplyFilters(std::string& data, std::string_view presetFilter, StreamCategory category);

  // Structure written by EndPage and EndDoc.
  void WritePageContent();
  void WritePendingContent();
  bool CompressAside();
  void WriteDocumentObjects();
  int32_t WriteMetadata();
  std::string ResourceText() const;
  void WritePageObjects();
  void WriteXrefTable();
  void WritePageTree();
  int32_t WriteCatalog(int32_t metadata);
  int32_t WriteInfo();
  void WriteXrefAndTrailer(int32_t info, int32_t catalog);

  // Fonts.
  void SelectFont(std::string_view family, float size, int32_t style, int32_t encoding);
  int32_t RecordFor(std::string_view family, int32_t style, int32_t encoding);
  int32_t FindFont(const std::string& key, StandardFamily family, int32_t encoding) const;
  void WriteFontObject(const FontRecord& record, StandardFamily family);

  // Colours, paths and graphics states.
  void FillColorOp(const std::string& color);
  void StrokeColorOp(const std::string& color);
  void PaintPath(int32_t style);
  void WriteLineWidth(float points);
  void PushGraphicsState();
  void PopGraphicsState();

  // Text output.
  struct TextLine {
    std::string_view Text;
    // A justified line's text, its spaces cleaned up.
    std::string Cleaned;
    float a = 0, b = 0, N = 0, Offset = 0;
    int Spaces = 0;
    std::string Prefix, Suffix;
  };
  void ResetSpacing();
  float TextRunWidth(std::string_view text, int32_t font, float size) const;
  float WidthFromSums(long total, long spaces, long characters, float size) const;
  float TextWidth(std::string_view text) const;
  float TextHeight() const;
  void MeasureLine(TextLine& line, int32_t A);
  void PlaceLine(TextLine& line, float W, float s, int32_t A) const;
  void EmitTextLine(float x, float y, float W, std::string_view text, float s, int32_t A);
  void WriteDecorations(float X, float y, float N);
  float FirstBaseline(float y, float F, float m, float lines, int32_t Align) const;

  // Rich text.
  struct BoxGeometry {
    float L, B, T, F, Indent;
  };
  std::string EncodeTags(std::string_view text) const;
  std::vector<RichLine> LayoutRich(const std::string& text, const TagState& base, bool continued, float B,
                                   float indent, float& total);
  // The font and colours a rich text starts from: the current ones.
  TagState RichBase() const;
  // The text of a rich box laid out in lines of inner width B: its leading
  // continuation mark read, its CR LF made one break, its tags encoded.
  const std::vector<RichLine>& LayoutRichText(std::string_view Text, const TagState& base, float B, float indent,
                                              float& total);
  // The current font as a layout left it, without selecting it anew.
  void RestoreFont(const TagState& font, const std::string& key);
  TagState EnterTag(const TagState& outer, const TextTag& tag);
  void AddRichRun(std::vector<RichLine>& lines, std::string text, const TagState& state);
  void AddSpace(RichLine& line, bool takenFromTag);
  void SelectTagFont(const TagState& state);
  void DrawRichLines(const std::vector<RichLine>& lines, const BoxGeometry& box, float total, int32_t Align);
  void DrawRun(const RichRun& run, float extra);

  // Images.
  int32_t FindImage(const std::string& key, int32_t frame) const;
  int32_t EmbedImage(const std::string& Filename, const std::string& key, int32_t FrameNumber,
                     std::string_view ColorMask);
  int32_t WriteImageXObject(const RasterImage& image, const std::string& name);
  void DrawVector(const std::string& Filename, bool metafile, float DestX, float DestY, float ImgWidth,
                  float ImgHeight);

  // Page import.
  int32_t OpenSource(const std::string& Filename);
  void CopyPage(SourceDocument& source, SourcePage& page, const std::string& name);

  // Errors.
  void RecordError(const std::string& method, int number, const std::string& path);
  void RecordError(const std::string& method, int number, const std::string& description, const std::string& path);
  void CheckWrite(const char* method);
  // A source file that could not be read: recorded as RecordError does,
  // and kept as the first unreadable source.
  void RecordReadError(const std::string& method, int number, const std::string& description,
                       const std::string& path);

  // The public calls open at the moment, and whether a number of the outer
  // one was not finite.
  int OpenCalls = 0;
  mutable bool NonFiniteNumber = false;
  // Where a line of the file is put together.
  TextBuffer Line;
};

}  // namespace pdf
