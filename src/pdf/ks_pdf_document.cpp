/*
 * Takes a document from opening its file to closing it. BeginDoc writes the header, each BeginPage
 * and EndPage pair fills one place in PageOrder, and EndDoc writes the closing objects. Write
 * errors are gathered by CheckWrite at the end of BeginDoc, EndPage and EndDoc, not after each
 * write.
 */
#include <cstdio>

#include "ks_pdf_private.h"
#include "random_number.h"

namespace pdf {

namespace {

const std::string header = std::string("%PDF-1.3\n%\xFF\xFF\xFF\xFF\n% ksPDF Library 2017.1\n");

std::string UntitledName() {
  char name[16];
  std::snprintf(name, sizeof name, "~%06X.pdf", Random24());
  return name;
}

}  // namespace

std::string ksPDF::BeginDoc(const std::string& strFileName) {
  const std::string path = strFileName.empty() ? UntitledName() : strFileName;
  if (const int number = m->OutputFile.Open(path); number != 0) {
    m->RecordError("BeginDoc", number, path);
    m->OutputErrNumber = number;
    return "";
  }
  m->OutputPath = path;
  m->OutputFile.Write(header);
  m->LastObjectNumber = 3;
  m->CheckWrite("BeginDoc");
  return path;
}

int32_t ksPDF::BeginPage(int32_t& PageNumber) {
  if (m->PageOpen) EndPage();
  ++m->PageCount;
  // With three pages present, asking for 2 inserts before the old page 2, while 0 or 9 appends
  // page 4.
  if (PageNumber < 1 || PageNumber >= m->PageCount) PageNumber = m->PageCount;
  m->PageOrder.insert(m->PageOrder.begin() + (PageNumber - 1), 0);
  m->CurrentPage = PageNumber;
  m->PageContent.Reset();
  m->PageOpen = true;
  m->CurrentX = m->CurrentY = 0;
  m->ResetSpacing();
  return m->CurrentPage;
}

void ksPDF::EndPage() {
  if (!m->PageOpen) return;
  m->PageOpen = false;
  m->WritePageContent();
  m->PageOrder[m->CurrentPage - 1] = static_cast<int32_t>(m->PageTable.size() - 1);
  m->CheckWrite("EndPage");
}

bool ksPDF::EndDoc() {
  if (m->PageCount == 0) {
    int32_t first = 0;
    BeginPage(first);
  }
  EndPage();
  m->WriteDocumentObjects();
  // Takes the place of the header's first line, so the length must match: MinVersion 4 gives 1.7,
  // and a value above 6 would add a digit.
  if (m->MinVersion > 0) m->OutputFile.RewriteStart("%PDF-1." + std::to_string(3 + m->MinVersion) + "\n");
  m->OutputFile.Close();
  m->CheckWrite("EndDoc");
  return !m->WriteFailed;
}

void ksPDF::OpenDoc() const {
  if (m->OutputPath.find_first_not_of(' ') == std::string::npos) return;
  m->AppServices.OpenDocument(m->OutputPath);
}

void ksPDF::SetMinVersion(int32_t v) {
  if (v > m->MinVersion) m->MinVersion = v;
}

}  // namespace pdf
