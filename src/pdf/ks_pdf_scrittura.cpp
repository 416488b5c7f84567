/*
 * Writes the PDF's object structure to the output file: each page's content stream as the page
 * closes, then the shared objects, the cross-reference table and the trailer. NewObj is the hub,
 * since it hands out numbers and notes the file offset at which each object starts. Pages refer to
 * objects 1 (page tree) and 2 (resources) before these are written, so those numbers are fixed.
 * scriviOggettiDocumento must run after the last page is closed, and scriviXrefTrailer after every
 * other object, because the table lists the offsets gathered until then.
 */
#include <cstdio>

#include "filtri.h"
#include "formato.h"
#include "ks_pdf.h"
#include "xmp.h"

namespace pdf {

namespace {

std::string rif(int32_t oggetto) { return std::to_string(oggetto) + " 0 R"; }

// The cross-reference line of an object at this offset: 20 bytes with the LF.
std::string rigaXref(std::uint64_t offset) {
  char riga[32];
  std::snprintf(riga, sizeof riga, "%010llu 00000 n\r\n", static_cast<unsigned long long>(offset));
  return riga;
}

}  // namespace

void ksPDF::WriteLine(std::string_view testo) {
  OutputFile_.scrivi(testo);
  OutputFile_.scrivi("\n");
}

// Zero asks for the next free number; any other value is used as given and raises the highest
// number if it lies above it. The offset is taken before the header is written, because a
// cross-reference entry must point at the "n 0 obj" line itself.
int32_t ksPDF::NewObj(int32_t n) {
  if (n == 0) n = LastObjectNumber_ + 1;
  if (n > LastObjectNumber_) LastObjectNumber_ = n;
  if (XrefOffsets_.size() <= static_cast<std::size_t>(n)) XrefOffsets_.resize(n + 1);
  XrefOffsets_[n] = OutputFile_.posizione();
  WriteLine(std::to_string(n) + " 0 obj");
  return n;
}

void ksPDF::EndObj() { WriteLine("endobj"); }

// The content stream of the page being closed, and the tail of its page
// dictionary for EndDoc. The content begins with the transform onto the
// top-left, y-downwards coordinates the drawing operators use.
void ksPDF::scriviContenutoPagina() {
  // The page takes the next number but is written later, by scriviPagine; its content takes the
  // one after. With 7 as the last number, the page is 8 and the content 9, and NewObj(9) moves the
  // count past 8 so that it stays reserved.
  const int32_t pagina = LastObjectNumber_ + 1;
  // At a page height of 800, y = 100 lands at 800 - 100 = 700 in PDF coordinates.
  contenutoStream_ = "1 0 0 -1 0 " + FormatNum(PageHeight_) + " cm \r";
  contenutoStream_ += PageContent_;
  PageContent_.clear();
  NewObj(pagina + 1);
  WriteLine("<<");
  WriteStream(contenutoStream_, "", 0, StreamCategory::Text);
  EndObj();
  const std::string box = "[0 0 " + FormatNum(PageWidth_) + " " + FormatNum(PageHeight_) + "]";
  PageTable_.push_back({pagina, "/Parent " + rif(1) + " \r/MediaBox " + box + "\r/CropBox " + box +
                                    "\r/BleedBox " + box + "\r/Resources " + rif(2) + ">>"});
}

// The metadata number is drawn from the running count, so the count must already be at 3 or more
// here, or it would collide with the fixed objects 1 to 3.
void ksPDF::scriviOggettiDocumento() {
  const int32_t metadati = scriviMetadati();
  const std::string risorse = testoRisorse();
  NewObj(3);
  WriteLine(risorse);
  EndObj();
  NewObj(2);
  WriteLine(risorse);
  EndObj();
  scriviPagine();
  scriviAlberoPagine();
  const int32_t catalogo = scriviCatalogo(metadati);
  const int32_t informazioni = scriviInformazioni();
  scriviXrefTrailer(informazioni, catalogo);
}

int32_t ksPDF::scriviMetadati() {
  const int32_t n = NewObj(0);
  WriteLine("<< /Type /Metadata /Subtype /XML");
  std::string xmp =
      WriteXmpMetadata({DocTitle_, DocSubject_, DocKeywords_, DocAuthor_, DocCreator_, DocProducer_, CreationDate_});
  WriteStream(xmp, "none", 0, StreamCategory::Text);
  EndObj();
  return n;
}

std::string ksPDF::testoRisorse() const {
  std::string r = "<< ";
  if (!FontResources_.empty()) r += "/Font <<\r" + FontResources_ + ">>\r";
  r += "/ProcSet [/PDF /Text";
  if (ImageCount_ > 0) r += " /ImageB /ImageC /ImageI";
  r += "]\r";
  if (!XObjectResources_.empty()) r += "/XObject <<\r" + XObjectResources_ + ">>\r";
  return r + ">>";
}

void ksPDF::scriviPagine() {
  for (int32_t indice : PageOrder_) {
    const PageRecord& pagina = PageTable_[indice];
    NewObj(pagina.ObjectNumber);
    // Relies on scriviContenutoPagina numbering the content one above its page. The stored
    // dictionary text brings the closing brackets.
    WriteLine("<< /Type /Page /Contents " + rif(pagina.ObjectNumber + 1) + " ");
    WriteLine(pagina.Dictionary);
    EndObj();
  }
}

void ksPDF::scriviAlberoPagine() {
  std::string figli;
  // PageOrder_ holds indexes into PageTable_, so the reading order can differ from the order in
  // which pages were closed.
  for (int32_t indice : PageOrder_) figli += rif(PageTable_[indice].ObjectNumber) + " ";
  NewObj(1);
  WriteLine("<<\r/Type /Pages /Count " + std::to_string(PageCount_) + "\r/Kids [" + figli + "] \r>>");
  EndObj();
}

int32_t ksPDF::scriviCatalogo(int32_t metadati) {
  const int32_t n = NewObj(0);
  WriteLine("<< /Type /Catalog\r/Pages " + rif(1));
  WriteLine("/Metadata " + rif(metadati));
  WriteLine("/ViewerPreferences <<  >>");
  WriteLine(">>");
  EndObj();
  return n;
}

// Carries the same seven fields as the XMP metadata, so a change to one belongs in both.
int32_t ksPDF::scriviInformazioni() {
  const int32_t n = NewObj(0);
  WriteLine("<<\r/Title " + PdfString(DocTitle_) + "\r/Author " + PdfString(DocAuthor_) + "\r/Creator " +
            PdfString(DocCreator_) + "\r/Producer " + PdfString(DocProducer_) + "\r/CreationDate " +
            PdfString(CreationDate_) + "\r/Subject " + PdfString(DocSubject_) + "\r/Keywords " +
            PdfString(DocKeywords_) + "\r>>");
  EndObj();
  return n;
}

void ksPDF::scriviXrefTrailer(int32_t informazioni, int32_t catalogo) {
  // Taken before the table is written, since startxref must give the offset of the word "xref".
  const std::uint64_t inizioXref = OutputFile_.posizione();
  // One more than the highest number, because entry 0, the head of the free list, counts too.
  const std::string dimensione = std::to_string(LastObjectNumber_ + 1);
  XrefOffsets_.resize(LastObjectNumber_ + 1);
  std::string tabella = "xref\n0 " + dimensione + "\n0000000000 65535 f\r\n";
  for (int32_t n = 1; n <= LastObjectNumber_; ++n) tabella += rigaXref(XrefOffsets_[n]);
  OutputFile_.scrivi(tabella);
  const std::string id = AsciiHexEncode(DocId_);
  WriteLine("trailer");
  WriteLine("<< /Size " + dimensione + " /Info " + rif(informazioni) + " /Root " + rif(catalogo));
  WriteLine("/ID [<" + id + "><" + id + ">] ");
  WriteLine(">>");
  WriteLine("startxref");
  WriteLine(std::to_string(inizioXref));
  WriteLine("%%EOF");
}

}  // namespace pdf
