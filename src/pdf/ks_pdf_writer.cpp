#include <cstdio>

#include "filters.h"
#include "ks_pdf_private.h"
#include "pdf_format.h"
#include "xmp.h"

namespace pdf {

namespace {

std::string Ref(int32_t object) { return std::to_string(object) + " 0 R"; }

// The cross-reference line of an object at this offset: 20 bytes with the LF.
std::string XrefLine(std::uint64_t offset) {
  char line[32];
  std::snprintf(line, sizeof line, "%010llu 00000 n\r\n", static_cast<unsigned long long>(offset));
  return line;
}

}  // namespace

void ksPDF::Members::WriteLine(std::string_view text) {
  OutputFile.Write(text);
  OutputFile.Write("\n");
}

int32_t ksPDF::Members::NewObj(int32_t n) {
  if (n == 0) n = LastObjectNumber + 1;
  if (n > LastObjectNumber) LastObjectNumber = n;
  if (XrefOffsets.size() <= static_cast<std::size_t>(n)) XrefOffsets.resize(n + 1);
  XrefOffsets[n] = OutputFile.Position();
  WriteLine(std::to_string(n) + " 0 obj");
  return n;
}

void ksPDF::Members::EndObj() { WriteLine("endobj"); }

// The content stream of the page being closed, and the tail of its page
// dictionary for EndDoc. The content begins with the transform onto the
// top-left, y-downwards coordinates the drawing operators use.
void ksPDF::Members::WritePageContent() {
  const int32_t page = LastObjectNumber + 1;
  StreamData = "1 0 0 -1 0 " + FormatNum(PageHeight) + " cm \r";
  StreamData += PageContent;
  PageContent.clear();
  NewObj(page + 1);
  WriteLine("<<");
  WriteStream(StreamData, "", 0, StreamCategory::Text);
  EndObj();
  const std::string box = "[0 0 " + FormatNum(PageWidth) + " " + FormatNum(PageHeight) + "]";
  PageTable.push_back({page, "/Parent " + Ref(1) + " \r/MediaBox " + box + "\r/CropBox " + box + "\r/BleedBox " + box +
                                 "\r/Resources " + Ref(2) + ">>"});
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

void ksPDF::Members::WritePageObjects() {
  for (int32_t index : PageOrder) {
    const PageRecord& page = PageTable[index];
    NewObj(page.ObjectNumber);
    WriteLine("<< /Type /Page /Contents " + Ref(page.ObjectNumber + 1) + " ");
    WriteLine(page.Dictionary);
    EndObj();
  }
}

void ksPDF::Members::WritePageTree() {
  std::string kids;
  for (int32_t index : PageOrder) kids += Ref(PageTable[index].ObjectNumber) + " ";
  NewObj(1);
  WriteLine("<<\r/Type /Pages /Count " + std::to_string(PageCount) + "\r/Kids [" + kids + "] \r>>");
  EndObj();
}

int32_t ksPDF::Members::WriteCatalog(int32_t metadata) {
  const int32_t n = NewObj(0);
  WriteLine("<< /Type /Catalog\r/Pages " + Ref(1));
  WriteLine("/Metadata " + Ref(metadata));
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

void ksPDF::Members::WriteXrefAndTrailer(int32_t info, int32_t catalog) {
  const std::uint64_t xrefStart = OutputFile.Position();
  const std::string size = std::to_string(LastObjectNumber + 1);
  XrefOffsets.resize(LastObjectNumber + 1);
  std::string table = "xref\n0 " + size + "\n0000000000 65535 f\r\n";
  for (int32_t n = 1; n <= LastObjectNumber; ++n) table += XrefLine(XrefOffsets[n]);
  OutputFile.Write(table);
  const std::string id = AsciiHexEncode(DocId);
  WriteLine("trailer");
  WriteLine("<< /Size " + size + " /Info " + Ref(info) + " /Root " + Ref(catalog));
  WriteLine("/ID [<" + id + "><" + id + ">] ");
  WriteLine(">>");
  WriteLine("startxref");
  WriteLine(std::to_string(xrefStart));
  WriteLine("%%EOF");
}

}  // namespace pdf
