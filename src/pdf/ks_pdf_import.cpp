#include <algorithm>
#include <cmath>

#include "inflate.h"
#include "ks_pdf_private.h"
#include "object_copier.h"

namespace pdf {

namespace {

struct MediaBox {
  float llx, lly, urx, ury;
  float Width() const { return urx - llx; }
  float Height() const { return ury - lly; }
};

// A page without a media box, or with one of no area, is taken as US
// Letter, as viewers take it.
constexpr MediaBox letter{0, 0, 612, 792};

// The media box as four numbers, corners in either order, each of them
// possibly a reference to a number object.
MediaBox ReadMediaBox(PdfReader& reader, const std::optional<std::string>& text) {
  if (!text) return letter;
  if (!text->starts_with("[")) throw ReadError("Invalid /MediaBox");
  std::vector<std::string> words;
  for (std::size_t i = 1; i < text->size() && words.size() < 12;) {
    while (i < text->size() && IsPdfSpace((*text)[i])) ++i;
    const std::size_t start = i;
    while (i < text->size() && !IsPdfSpace((*text)[i]) && (*text)[i] != ']') ++i;
    if (i == start) break;
    words.push_back(text->substr(start, i - start));
  }
  std::vector<double> numbers;
  for (std::size_t w = 0; w < words.size() && numbers.size() < 4; ++w) {
    std::string word = words[w];
    if (w + 2 < words.size() && words[w + 2] == "R") {
      word = reader.GetObjectText(ReadRefArray(word + " " + words[w + 1] + " R").at(0));
      w += 2;
    }
    double value;
    if (!ReadPdfNumber(word, value) || std::abs(value) > 1e6) throw ReadError("Invalid /MediaBox");
    numbers.push_back(value);
  }
  if (numbers.size() < 4) throw ReadError("Invalid /MediaBox");
  const auto [x0, x1] = std::minmax(numbers[0], numbers[2]);
  const auto [y0, y1] = std::minmax(numbers[1], numbers[3]);
  const MediaBox box{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1), static_cast<float>(y1)};
  return box.Width() > 0 && box.Height() > 0 ? box : letter;
}

struct PageContents {
  std::string Data, Filter, Parameters;
};

// The page's content streams as one: a single stream as it is, several
// decoded and joined with a line break between them, so that the last token
// of one and the first of the next never merge.
PageContents ReadContents(PdfReader& reader, const std::string& page) {
  ReaderCursor c = reader.Cursor(page);
  if (!c.FindKey("Contents")) return {};
  std::vector<int32_t> streams;
  c.SkipWhitespace();
  if (!c.AtEnd() && c.Text()[c.Position()] == '[') {
    streams = c.ReadRefOrArray();
  } else if (const int32_t number = c.ReadReference(); reader.HasObject(number)) {
    const std::string text = reader.GetObjectText(number);
    streams = text.starts_with("[") ? ReadRefArray(text) : std::vector<int32_t>{number};
  }
  std::erase_if(streams, [&](int32_t number) { return !reader.HasObject(number); });
  PageContents contents;
  if (streams.size() == 1) {
    SourceObject stream = reader.ReadIndirectObject(streams.front(), 0, true);
    contents.Data = std::move(stream.Data);
    contents.Filter = std::move(stream.Filter);
    contents.Parameters = reader.Cursor(stream.Text).Value("DecodeParms", false);
    return contents;
  }
  for (std::size_t i = 0; i < streams.size(); ++i) {
    if (i > 0) contents.Data += '\n';
    contents.Data += reader.DecodeStream(reader.ReadIndirectObject(streams[i], 0, true));
    if (contents.Data.size() > maxInflatedSize) throw ReadError("Page content too large");
  }
  return contents;
}

}  // namespace

int32_t ksPDF::Members::OpenSource(const std::string& Filename) {
  return SourceDocuments->GetInfo(
      Filename, [&](const ReadError& e) { RecordReadError("GetInfo", e.Number(), e.what(), Filename); });
}

int32_t ksPDF::GetInfo(const std::string& Filename, std::string& PDFTitle, std::string& PDFSubject,
                       std::string& PDFAuthor, int16_t& PDFEncrypted, int16_t& PDFa) {
  const int32_t pages = m->OpenSource(Filename);
  const SourceDocument* source = m->SourceDocuments->Current();
  if (source == nullptr) return 0;
  PDFTitle = source->Title;
  PDFSubject = source->Subject;
  PDFAuthor = source->Author;
  PDFEncrypted = source->Encrypted ? -1 : 0;
  PDFa = source->PdfA ? -1 : 0;
  return pages;
}

// Places a page of a source PDF on the open page as a form XObject, copied
// into the output the first time and drawn at the given place every time. A
// page that cannot be read is not drawn, and its failure is recorded.
void ksPDF::ImportPage(const std::string& Filename, int32_t PageNumber, float DestX, float DestY, float xDim,
                       float YDim) {
  const Members::GuardedCall call(*m, "ImportPage", {DestX, DestY, xDim, YDim});
  if (!call.Valid() || m->OpenSource(Filename) == 0) return;
  PdfReader& reader = *m->SourceDocuments;
  SourceDocument& source = *reader.Current();
  if (PageNumber < 1 || PageNumber > static_cast<int32_t>(source.Pages.size())) return;
  SourcePage& page = source.Pages[PageNumber - 1];
  const std::string name =
      m->ResourcePrefix + "PDF_" + std::to_string(reader.CurrentIndex()) + "." + std::to_string(PageNumber);
  if (page.ObjectNumber > 0) {
    try {
      m->CopyPage(source, page, name);
    } catch (const ReadError& e) {
      return m->RecordReadError("ImportPage", e.Number(), e.what(), Filename);
    } catch (const std::exception& e) {
      return m->RecordReadError("ImportPage", invalidFileFormat, e.what(), Filename);
    }
  }
  SetXY(DestX, DestY);
  const float f = m->ScaleFactor;
  if (xDim == 0 && YDim == 0) {
    xDim = page.Width / f;
    YDim = page.Height / f;
  } else if (xDim == 0) {
    xDim = YDim * page.Width / page.Height;
  } else if (YDim == 0) {
    YDim = xDim * page.Height / page.Width;
  }
  const float sx = xDim * f / page.Width;
  const float sy = YDim * f / page.Height;
  m->AddToContent("q");
  using Num = Members::Num;
  // The media box's lower-left corner need not be the origin: the page is
  // moved so that its top-left corner lands at the destination.
  m->AddToContent(Num{sx}, " 0 0 ", Num{-sy}, " ", Num{DestX * f - page.Left * sx}, " ",
                  Num{(DestY + YDim) * f + page.Bottom * sy}, " cm");
  m->AddToContent("/", name, " Do");
  m->AddToContent("Q");
  SetMinVersion(source.VersionRaise);
}

// Reads the page and everything its resources use, then writes the copied
// objects and the form. Nothing reaches the file unless the whole page could
// be read: a failure leaves the output as it was.
void ksPDF::Members::CopyPage(SourceDocument& source, SourcePage& page, const std::string& name) {
  PdfReader& reader = *SourceDocuments;
  PdfReader::OpenFile open(reader);
  const std::string text = reader.GetObjectText(page.ObjectNumber);
  const std::optional<std::string> resources = reader.GetInheritedValue(text, "Resources");
  const MediaBox box = ReadMediaBox(reader, reader.GetInheritedValue(text, "MediaBox"));
  PageContents contents = ReadContents(reader, text);
  ObjectCopier copier(reader, source, LastObjectNumber);
  // Resources absent all along the chain give an empty dictionary; any that
  // cannot be read as one refuse the page, never drawn without its fonts.
  if (resources && !resources->starts_with("<<")) throw ReadError("Unreadable page /Resources");
  const std::string outputResources = resources ? copier.CopyResources(*resources) : "<< >>";
  const std::string filter = copier.CopyResources(contents.Filter);
  const std::string parameters = copier.CopyResources(contents.Parameters);
  copier.Commit();

  for (const ObjectCopier::CopiedObject& object : copier.Objects()) {
    NewObj(object.Number);
    WriteLine(object.Text);
    if (object.HasStream) WriteLine("stream\r\n" + object.Data + "\rendstream");
    EndObj();
  }
  const int32_t form = NewObj(0);
  WriteLine("<< /Type /XObject /Subtype /Form /FormType 1");
  WriteLine("   /BBox [" + FormatNum(box.llx) + " " + FormatNum(box.lly) + " " + FormatNum(box.urx) + " " +
            FormatNum(box.ury) + " ]");
  WriteLine("   /Resources " + outputResources);
  WriteLine("   /Length " + std::to_string(contents.Data.size()));
  if (!contents.Data.empty() && !filter.empty()) WriteLine("   /Filter " + filter);
  if (!contents.Data.empty() && !parameters.empty()) WriteLine("   /DecodeParms " + parameters);
  WriteLine(">>");
  WriteLine(contents.Data.empty() ? "stream\r\nendstream" : "stream\r\n" + contents.Data + "\rendstream");
  EndObj();
  CheckWrite("ImportPage");
  XObjectResources += "/" + name + " " + std::to_string(form) + " 0 R \r";
  page.ObjectNumber = -page.ObjectNumber;
  page.Left = box.llx;
  page.Bottom = box.lly;
  page.Width = box.Width();
  page.Height = box.Height();
}

}  // namespace pdf
