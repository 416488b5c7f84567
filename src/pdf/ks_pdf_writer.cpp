#include <cstdio>
#include <utility>

#include "filters.h"
#include "ks_pdf_private.h"
#include "pdf_format.h"
#include "xmp.h"

namespace pdf {

void ksPDF::Members::WriteLine(std::string_view text) {
  OutputFile.Write(text);
  OutputFile.Write("\n");
}

int32_t ksPDF::Members::NewObj(int32_t n) {
  WritePendingContent();
  if (n == 0) n = LastObjectNumber + 1;
  if (n > LastObjectNumber) LastObjectNumber = n;
  if (XrefOffsets.size() <= static_cast<std::size_t>(n)) XrefOffsets.resize(n + 1);
  XrefOffsets[n] = OutputFile.Position();
  WriteLine(n, " 0 obj");
  return n;
}

void ksPDF::Members::EndObj() { WriteLine("endobj"); }

// The content stream of the page being closed; its page object is written by
// EndDoc. The content begins with the transform onto the top-left,
// y-downwards coordinates the drawing operators use.
void ksPDF::Members::WritePageContent() {
  WritePendingContent();
  const int32_t page = LastObjectNumber + 1;
  StreamData = "1 0 0 -1 0 ";
  AppendNum(StreamData, PageHeight);
  StreamData += " cm \r";
  StreamData += PageContent.Text();
  PageContent.Reset();
  PageTable.push_back({page, PageWidth, PageHeight});
  if (PageTable.size() > 1 && TextFlateOnly() && CompressAside()) {
    PageDeflater->Start(std::move(StreamData), FilterLevel[0]);
    PendingContent = LastObjectNumber = page + 1;
    return;
  }
  NewObj(page + 1);
  WriteLine("<<");
  WriteStream(StreamData, "", 0, StreamCategory::Text);
  EndObj();
}

// Whether the pages' contents go to the thread of their own, made with the
// first of them; asked once a document.
bool ksPDF::Members::CompressAside() {
  if (!PageDeflater && !OneCoreOnly) {
    OneCoreOnly = CoresAvailable() < 2;
    if (!OneCoreOnly) PageDeflater = std::make_unique<BackgroundDeflater>();
  }
  return PageDeflater != nullptr;
}

// The content of the last page closed, once compressed, as WriteStream would
// have written it.
void ksPDF::Members::WritePendingContent() {
  if (PendingContent == 0) return;
  const int32_t n = std::exchange(PendingContent, 0);
  StreamData = PageDeflater->Finish();
  NewObj(n);
  WriteLine("<<");
  WriteFilteredStream(StreamData, std::string(flateFilter), 0);
  EndObj();
}

void ksPDF::Members::WriteDocumentObjects() {
  const int32_t metadata = WriteMetadata();
  const std::string resources = ResourceText();
  NewObj(3);
  WriteLine(resources);
  EndObj();
  NewObj(2);
  WriteLine(resources);
  EndObj();
  WritePageObjects();
  WritePageTree();
  const int32_t catalog = WriteCatalog(metadata);
  const int32_t info = WriteInfo();
  WriteXrefAndTrailer(info, catalog);
}

int32_t ksPDF::Members::WriteMetadata() {
  const int32_t n = NewObj(0);
  WriteLine("<< /Type /Metadata /Subtype /XML");
  std::string xmp =
      WriteXmpMetadata({DocTitle, DocSubject, DocKeywords, DocAuthor, DocCreator, DocProducer, CreationDate});
  WriteStream(xmp, "none", 0, StreamCategory::Text);
  EndObj();
  return n;
}

std::string ksPDF::Members::ResourceText() const {
  std::string r = "<< ";
  if (!FontResources.empty()) r += "/Font <<\r" + FontResources + ">>\r";
  r += "/ProcSet [/PDF /Text";
  if (ImageCount > 0) r += " /ImageB /ImageC /ImageI";
  r += "]\r";
  if (!XObjectResources.empty()) r += "/XObject <<\r" + XObjectResources + ">>\r";
  return r + ">>";
}

// Each page's dictionary: its content, the page tree, its boxes (the whole
// paper it was closed with) and the resources every page shares.
void ksPDF::Members::WritePageObjects() {
  for (int32_t index : PageOrder) {
    const PageRecord& page = PageTable[index];
    NewObj(page.ObjectNumber);
    WriteLine("<< /Type /Page /Contents ", page.ObjectNumber + 1, " 0 R ");
    const Num width{page.Width}, height{page.Height};
    WriteLine("/Parent 1 0 R \r/MediaBox [0 0 ", width, " ", height, "]\r/CropBox [0 0 ", width, " ", height,
              "]\r/BleedBox [0 0 ", width, " ", height, "]\r/Resources 2 0 R>>");
    EndObj();
  }
}

// The kids go to the file one by one: their text would grow with the document.
void ksPDF::Members::WritePageTree() {
  NewObj(1);
  WriteText("<<\r/Type /Pages /Count ", PageCount, "\r/Kids [");
  for (int32_t index : PageOrder) WriteText(PageTable[index].ObjectNumber, " 0 R ");
  WriteLine("] \r>>");
  EndObj();
}

int32_t ksPDF::Members::WriteCatalog(int32_t metadata) {
  const int32_t n = NewObj(0);
  WriteLine("<< /Type /Catalog\r/Pages 1 0 R");
  WriteLine("/Metadata ", metadata, " 0 R");
  WriteLine("/ViewerPreferences <<  >>");
  WriteLine(">>");
  EndObj();
  return n;
}

int32_t ksPDF::Members::WriteInfo() {
  const int32_t n = NewObj(0);
  WriteLine("<<\r/Title " + PdfString(DocTitle) + "\r/Author " + PdfString(DocAuthor) + "\r/Creator " +
            PdfString(DocCreator) + "\r/Producer " + PdfString(DocProducer) + "\r/CreationDate " +
            PdfString(CreationDate) + "\r/Subject " + PdfString(DocSubject) + "\r/Keywords " + PdfString(DocKeywords) +
            "\r>>");
  EndObj();
  return n;
}

// The cross-reference lines go straight to the file, 20 bytes each with the
// LF: the table would grow with the document.
void ksPDF::Members::WriteXrefTable() {
  XrefOffsets.resize(LastObjectNumber + 1);
  WriteLine("xref\n0 ", LastObjectNumber + 1);
  OutputFile.Write("0000000000 65535 f\r\n");
  for (int32_t n = 1; n <= LastObjectNumber; ++n) {
    char line[32];
    std::snprintf(line, sizeof line, "%010llu 00000 n\r\n", static_cast<unsigned long long>(XrefOffsets[n]));
    OutputFile.Write(line);
  }
}

void ksPDF::Members::WriteXrefAndTrailer(int32_t info, int32_t catalog) {
  const std::uint64_t xrefStart = OutputFile.Position();
  WriteXrefTable();
  const std::string id = AsciiHexEncode(DocId);
  WriteLine("trailer");
  WriteLine("<< /Size ", LastObjectNumber + 1, " /Info ", info, " 0 R /Root ", catalog, " 0 R");
  WriteLine("/ID [<", id, "><", id, ">] ");
  WriteLine(">>");
  WriteLine("startxref\n", xrefStart);
  WriteLine("%%EOF");
}

}  // namespace pdf
