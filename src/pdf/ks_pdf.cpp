/*
 * Keeps the state of a ksPDF object: page size, scale, position and recorded failures. Lengths
 * come in user units, are multiplied by ScaleFactor and stored in points, and the getters divide
 * by the factor in force when they are called. RecordError holds one failure until an Err getter
 * is called; the first failed source file and the output error number are kept apart from it and
 * outlast that reading.
 */
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "ks_pdf_private.h"
#include "random_number.h"
#include "read_error.h"

namespace pdf {

namespace {

struct Paper {
  int32_t code;
  float width, height;
};

// Whole points, as the printers of the program's documents expect them.
constexpr Paper papers[] = {
    {0, 596, 842},    {1, 842, 596},    {2, 421, 596},    {3, 596, 421},     {4, 298, 421},
    {5, 421, 298},    {6, 210, 298},    {7, 298, 210},    {8, 612, 792},     {9, 792, 612},
    {10, 792, 1224},  {11, 1224, 792},  {12, 612, 1008},  {13, 1008, 612},   {14, 396, 612},
    {15, 612, 396},   {16, 522, 756},   {17, 756, 522},   {-1, 1192, 842},   {-2, 842, 1192},
    {-3, 1685, 1192}, {-4, 1192, 1685}, {-5, 2384, 1685}, {-6, 1685, 2384},  {-7, 3371, 2384},
    {-8, 2384, 3371},
};

std::string CreationDateNow(const Services& services) {
  const std::tm now = services.LocalTime();
  char text[80];
  std::snprintf(text, sizeof text, "D:%04d%02d%02d%02d%02d%02d+01'00'", now.tm_year + 1900, now.tm_mon + 1,
                now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec);
  return text;
}

std::string NewResourcePrefix() {
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "A%X+", Random24());
  return prefix;
}

}  // namespace

// Members are initialised in the order of their declaration, so CreationDate must be declared
// before DocId, which is built from it.
ResetByAbort::ResetByAbort(const Services& services)
    : ResourcePrefix(NewResourcePrefix()),
      CreationDate(CreationDateNow(services)),
      DocId(CreationDate),
      SourceDocuments(std::make_unique<PdfReader>(services.Notice)) {}

ksPDF::ksPDF(const Services& services) : m(std::make_unique<Members>(services)) {}

ksPDF::~ksPDF() = default;

// Assigns only the ResetByAbort part, so what Members declares itself survives; the prefix, date
// and source reader are made anew.
void ksPDF::Abort() { static_cast<ResetByAbort&>(*m) = ResetByAbort(m->AppServices); }

void ksPDF::SetScale(int32_t ScaleMode, float UserFactor) {
  // Every length is divided by the factor somewhere: 0 is no factor either.
  const bool own = ScaleMode == 255;
  // The inverse is passed too, so that a factor of 0 shows up as an infinite number; the other
  // modes ignore UserFactor and pass 1.
  const Members::GuardedCall call(*m, "SetScale", {own ? UserFactor : 1, own ? 1 / UserFactor : 1});
  if (!call.Valid()) return;
  switch (ScaleMode) {
    case 0: m->ScaleFactor = 1; break;
    case 1: m->ScaleFactor = 72; break;
    case 2: m->ScaleFactor = 2.8346455f; break;
    case 3: m->ScaleFactor = 28.346457f; break;
    case 255: m->ScaleFactor = UserFactor; break;
    default: break;
  }
}

// Code 255 uses the scale in force now: at 72, 8.5 by 11 becomes 612 by 792 points, and a later
// SetScale leaves those points unchanged. A code not in the table changes nothing.
void ksPDF::SetPaperSize(int32_t PaperSize, float UserWidth, float UserHeight) {
  if (PaperSize == 255) {
    const Members::GuardedCall call(*m, "SetPaperSize", {UserWidth * m->ScaleFactor, UserHeight * m->ScaleFactor});
    if (!call.Valid()) return;
    m->PageWidth = UserWidth * m->ScaleFactor;
    m->PageHeight = UserHeight * m->ScaleFactor;
    return;
  }
  for (const Paper& paper : papers) {
    if (paper.code != PaperSize) continue;
    m->PageWidth = paper.width;
    m->PageHeight = paper.height;
  }
}

float ksPDF::GetPageWidth(bool) const { return m->PageWidth / m->ScaleFactor; }
float ksPDF::GetPageHeight(bool) const { return m->PageHeight / m->ScaleFactor; }
float ksPDF::GetY() const { return m->CurrentY / m->ScaleFactor; }

void ksPDF::SetXY(float x, float y) {
  // The products are checked, not the arguments, since a finite x can overflow once scaled.
  const Members::GuardedCall call(*m, "SetXY", {x * m->ScaleFactor, y * m->ScaleFactor});
  if (!call.Valid()) return;
  m->CurrentX = x * m->ScaleFactor;
  m->CurrentY = y * m->ScaleFactor;
}

// Any one of the three Err getters frees the slot, so read all three before a call that may fail
// again.
int32_t ksPDF::ErrNumber() const {
  m->ErrorUnread = false;
  return m->ErrNumber;
}

const std::string& ksPDF::ErrSource() const {
  m->ErrorUnread = false;
  return m->ErrSource;
}

const std::string& ksPDF::ErrDescription() const {
  m->ErrorUnread = false;
  return m->ErrDescription;
}

int32_t ksPDF::OutputError() const { return m->OutputErrNumber; }

const std::string& ksPDF::OutputPath() const { return m->OutputPath; }
const std::string& ksPDF::SourceErrorPath() const { return m->SourceErrPath; }
int32_t ksPDF::SourceError() const { return m->SourceErrNumber; }
int32_t ksPDF::PageCount() const { return m->PageCount; }

void ksPDF::Members::RecordError(const std::string& method, int number, const std::string& path) {
  RecordError(method, number, std::generic_category().message(number), path);
}

void ksPDF::Members::RecordError(const std::string& method, int number, const std::string& description,
                                 const std::string& path) {
  // A failure usually causes others (no file open after BeginDoc failed):
  // the first one stays until the caller has seen it.
  if (ErrorUnread) return;
  ErrorUnread = true;
  ErrNumber = number;
  ErrSource = "ksPDF." + method;
  ErrDescription = description;
  if (!path.empty()) ErrDescription += " - " + path;
}

void ksPDF::Members::RecordReadError(const std::string& method, int number, const std::string& description,
                                     const std::string& path) {
  RecordError(method, number, description, path);
  // Reached even when RecordError ignored the failure because an older one is unread.
  if (!SourceErrPath.empty()) return;
  SourceErrPath = path;
  // A format error gives 0, so a non-empty SourceErrPath, not the number, tells that a source
  // failed.
  SourceErrNumber = number == fileNotFound ? ENOENT : number == invalidFileFormat ? 0 : number;
}

// Collects the pending error after a group of writes. WriteFailed is set even when RecordError
// drops the failure, so EndDoc still returns false.
void ksPDF::Members::CheckWrite(const char* method) {
  const int number = OutputFile.TakeError();
  if (number == 0) return;
  RecordError(method, number, OutputPath);
  WriteFailed = true;
  if (OutputErrNumber == 0) OutputErrNumber = number;
}

}  // namespace pdf
