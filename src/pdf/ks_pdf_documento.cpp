/*
 * Opens the output file, collects pages and closes the document, keeping its state in the object's
 * own fields. PageOrder_ follows the page numbers and holds indexes into PageTable_, so a page can
 * be inserted before earlier ones without moving their records.
 */
#include <cstdio>

#include "casuale.h"
#include "ks_pdf.h"
#include "servizi_applicazione.h"

namespace pdf {

namespace {

const std::string kIntestazione = std::string("%PDF-1.3\n%\xFF\xFF\xFF\xFF\n% ksPDF Library 2017.1\n");

std::string nomeSenzaTitolo() {
  char nome[16];
  std::snprintf(nome, sizeof nome, "~%06X.pdf", numeroCasuale24());
  return nome;
}

}  // namespace

std::string ksPDF::BeginDoc(const std::string& strFileName) {
  const std::string percorso = strFileName.empty() ? nomeSenzaTitolo() : strFileName;
  if (const int numero = OutputFile_.apri(percorso); numero != 0) {
    RecordError("BeginDoc", numero, percorso);
    return "";
  }
  OutputPath_ = percorso;
  OutputFile_.scrivi(kIntestazione);
  LastObjectNumber_ = 3;
  controllaScrittura("BeginDoc");
  return percorso;
}

int32_t ksPDF::BeginPage(int32_t& PageNumber) {
  if (PageOpen_) EndPage();
  ++PageCount_;
  if (PageNumber < 1 || PageNumber >= PageCount_) PageNumber = PageCount_;
  // The 0 only holds the place; EndPage replaces it with the index of the page's record.
  PageOrder_.insert(PageOrder_.begin() + (PageNumber - 1), 0);
  CurrentPage_ = PageNumber;
  PageContent_.clear();
  PageOpen_ = true;
  CurrentX_ = CurrentY_ = 0;
  azzeraSpaziatura();
  return CurrentPage_;
}

void ksPDF::EndPage() {
  if (!PageOpen_) return;
  // From here AddToContent drops what it is given, as it tests this flag.
  PageOpen_ = false;
  scriviContenutoPagina();
  PageOrder_[CurrentPage_ - 1] = static_cast<int32_t>(PageTable_.size() - 1);
  controllaScrittura("EndPage");
}

bool ksPDF::EndDoc() {
  if (PageCount_ == 0) {
    int32_t nuova = 0;
    BeginPage(nuova);
  }
  EndPage();
  scriviOggettiDocumento();
  if (MinVersion_ > 0) OutputFile_.riscriviInizio("%PDF-1." + std::to_string(3 + MinVersion_) + "\n");
  OutputFile_.chiudi();
  // Checked after closing, so that an error raised by closing can still reach the result.
  controllaScrittura("EndDoc");
  return !scritturaFallita_;
}

void ksPDF::OpenDoc() const {
  if (OutputPath_.find_first_not_of(' ') == std::string::npos) return;
  apriDocumento(OutputPath_);
}

void ksPDF::SetMinVersion(int32_t v) {
  if (v > MinVersion_) MinVersion_ = v;
}

}  // namespace pdf
