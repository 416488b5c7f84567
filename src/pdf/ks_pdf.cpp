#include "ks_pdf.h"

#include <cstdio>
#include <system_error>

#include "casuale.h"
#include "servizi_applicazione.h"

namespace pdf {

namespace {

struct Carta {
  int32_t codice;
  float larghezza, altezza;
};

// Whole points, as the printers of the program's documents expect them.
constexpr Carta kCarte[] = {
    {0, 596, 842},    {1, 842, 596},    {2, 421, 596},    {3, 596, 421},     {4, 298, 421},
    {5, 421, 298},    {6, 210, 298},    {7, 298, 210},    {8, 612, 792},     {9, 792, 612},
    {10, 792, 1224},  {11, 1224, 792},  {12, 612, 1008},  {13, 1008, 612},   {14, 396, 612},
    {15, 612, 396},   {16, 522, 756},   {17, 756, 522},   {-1, 1192, 842},   {-2, 842, 1192},
    {-3, 1685, 1192}, {-4, 1192, 1685}, {-5, 2384, 1685}, {-6, 1685, 2384},  {-7, 3371, 2384},
    {-8, 2384, 3371},
};

std::string dataCreazione() {
  const std::tm ora = oraLocale();
  char testo[80];
  std::snprintf(testo, sizeof testo, "D:%04d%02d%02d%02d%02d%02d+01'00'", ora.tm_year + 1900, ora.tm_mon + 1,
                ora.tm_mday, ora.tm_hour, ora.tm_min, ora.tm_sec);
  return testo;
}

}  // namespace

ksPDF::ksPDF() { Abort(); }

void ksPDF::Abort() {
  OutputFile_.chiudi();
  OutputFile_.prendiErrore();
  OutputPath_.clear();
  LastObjectNumber_ = 0;
  XrefOffsets_.clear();
  MinVersion_ = 0;
  DocTitle_ = "(senza titolo)";
  DocSubject_.clear();
  DocKeywords_.clear();
  DocAuthor_ = "Software";
  DocCreator_ = "Brivanto";
  DocProducer_ = "ksPDF Library 2017.1";
  PageCount_ = 0;
  CurrentPage_ = 0;
  PageOpen_ = false;
  PageTable_.clear();
  PageOrder_.clear();
  PageContent_.clear();
  FontResources_.clear();
  XObjectResources_.clear();
  ImageCount_ = 0;
  ErrNumber_ = 0;
  erroreDaLeggere_ = false;
  scritturaFallita_ = false;
  CreationDate_ = dataCreazione();
  DocId_ = CreationDate_;
  char prefisso[16];
  std::snprintf(prefisso, sizeof prefisso, "A%X+", numeroCasuale24());
  ResourcePrefix_ = prefisso;
  SetScale(0, 1);
  SetPaperSize(0, 0, 0);
  FilterFlags_.fill(0);
  FilterLevel_.fill(0);
  CurrentFamily_.clear();
  CurrentEncoding_ = 0;
  CurrentFontSize_ = 0;
  CurrentFontKey_.clear();
  CurrentFont_ = 0;
  FontTable_.clear();
  FillColor_ = "#1 1 1";
  FillColorUnset_ = false;
  LineColor_ = "#0 0 0";
  LineColorUnset_ = false;
  TextColor_ = "#0 0 0";
  TextColorUnset_ = false;
  GraphicsStateStack_.clear();
  azzeraSpaziatura();
  BoxBorderMask_ = 15;
  SourceDocuments_.svuota();
  CurrentX_ = CurrentY_ = 0;
}

void ksPDF::SetScale(int32_t ScaleMode, float UserFactor) {
  // Every length is divided by the factor somewhere: 0 is no factor either.
  const bool proprio = ScaleMode == 255;
  const Chiamata chiamata(*this, "SetScale", {proprio ? UserFactor : 1, proprio ? 1 / UserFactor : 1});
  if (!chiamata.valida()) return;
  switch (ScaleMode) {
    case 0: ScaleFactor_ = 1; break;
    case 1: ScaleFactor_ = 72; break;
    case 2: ScaleFactor_ = 2.8346455f; break;
    case 3: ScaleFactor_ = 28.346457f; break;
    case 255: ScaleFactor_ = UserFactor; break;
    default: break;
  }
}

void ksPDF::SetPaperSize(int32_t PaperSize, float UserWidth, float UserHeight) {
  if (PaperSize == 255) {
    const Chiamata chiamata(*this, "SetPaperSize", {UserWidth * ScaleFactor_, UserHeight * ScaleFactor_});
    if (!chiamata.valida()) return;
    PageWidth_ = UserWidth * ScaleFactor_;
    PageHeight_ = UserHeight * ScaleFactor_;
    return;
  }
  for (const Carta& carta : kCarte) {
    if (carta.codice != PaperSize) continue;
    PageWidth_ = carta.larghezza;
    PageHeight_ = carta.altezza;
  }
}

float ksPDF::GetPageWidth(bool) const { return PageWidth_ / ScaleFactor_; }
float ksPDF::GetPageHeight(bool) const { return PageHeight_ / ScaleFactor_; }
float ksPDF::GetY() const { return CurrentY_ / ScaleFactor_; }

void ksPDF::SetXY(float x, float y) {
  const Chiamata chiamata(*this, "SetXY", {x * ScaleFactor_, y * ScaleFactor_});
  if (!chiamata.valida()) return;
  CurrentX_ = x * ScaleFactor_;
  CurrentY_ = y * ScaleFactor_;
}

void ksPDF::RecordError(const std::string& metodo, int numero, const std::string& percorso) {
  RecordError(metodo, numero, std::generic_category().message(numero), percorso);
}

void ksPDF::RecordError(const std::string& metodo, int numero, const std::string& descrizione,
                        const std::string& percorso) {
  // A failure usually causes others (no file open after BeginDoc failed):
  // the first one stays until the caller has seen it.
  if (erroreDaLeggere_) return;
  erroreDaLeggere_ = true;
  ErrNumber_ = numero;
  ErrSource_ = "ksPDF." + metodo;
  ErrDescription_ = descrizione;
  if (!percorso.empty()) ErrDescription_ += " - " + percorso;
}

void ksPDF::controllaScrittura(const char* metodo) {
  const int numero = OutputFile_.prendiErrore();
  if (numero == 0) return;
  RecordError(metodo, numero, OutputPath_);
  scritturaFallita_ = true;
}

}  // namespace pdf
