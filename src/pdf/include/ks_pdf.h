#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "pdf_services.h"

namespace pdf {

// One PDF document: created, filled page by page and closed by its caller.
// Coordinates are in user units (see SetScale) with the origin at the top-left
// corner of the page and y growing downwards. Texts are single bytes of
// Windows-1252 (or of the font's Windows character set). Failures are kept on
// the object (ErrNumber, ErrSource, ErrDescription), never thrown.
class ksPDF {
 public:
  // The document uses the given services for its whole life; by default those
  // of the process (Services::Default()) as they are when it is created.
  explicit ksPDF(const Services& services = Services::Default());
  ~ksPDF();
  ksPDF(const ksPDF&) = delete;
  ksPDF& operator=(const ksPDF&) = delete;

  void Abort();
  void SetScale(int32_t ScaleMode, float UserFactor);
  void SetPaperSize(int32_t PaperSize, float UserWidth, float UserHeight);
  void SetCompression(int32_t ForText, int32_t ForImage, int32_t ForEmbeddedFile);
  std::string BeginDoc(const std::string& strFileName);
  int32_t BeginPage(int32_t& PageNumber);
  void EndPage();
  // True when the whole file was written and closed without a failure.
  bool EndDoc();
  void OpenDoc() const;
  void SetMinVersion(int32_t v);

  float GetPageWidth(bool KeepMargins) const;
  float GetPageHeight(bool KeepMargins) const;
  float GetY() const;
  void SetXY(float x, float y);

  void SetFont(std::string_view FontFamily, float Size, int32_t Style, int32_t Encoding);

  // Graphics state and vector drawing. Path styles: 1 no stroke, 2 close,
  // 4 fill (even-odd), 128 clip. Border: 1 left, 2 right, 4 top, 8 bottom,
  // 16/32/64/128 rounded top-left/top-right/bottom-right/bottom-left corner.
  void SetLineWidth(float Width);
  void DrawRect(float x, float y, float xDim, float YDim, int32_t Options, int32_t Border, float Ray);
  void BeginSpace(float NewX, float NewY, float ScaleX, float ScaleY, float Angle);
  void EndSpace();
  void AxisRotation(float Angle);

  // Text. Align bits: 1 left, 2 right, 4 centre; boxes also 16 bottom,
  // 32 middle, 64 justify, 128 fit when too wide, 256 fit always.
  // Character and word spacing are in points, as PDF's Tc and Tw.
  void SetCharSpacing(float w);
  void SetWordSpacing(float w);
  void SetTextHorizontalScaling(float Percent);
  void SetColorText(std::string_view Color);
  void SetBoxStyle(float LineSpacing, float Indentation, float PaddingLeft, float PaddingTop, float PaddingRight,
                   float PaddingBottom, int32_t BoxBorder, float Radius);
  float GetTextWidth(std::string_view Phrase) const;
  float GetTextHeight() const;
  void DrawText(float x, float y, std::string_view Text, int32_t Align);
  // Returns the text that did not fit, to be continued in another box.
  std::string DrawTextBox(float x, float y, float Width, float Height, std::string_view Text, int32_t Align,
                          int32_t Options);

  // Rich text: "<name>" and "</name>" switch to a tag defined beforehand.
  // An empty TagName removes every tag. Lines that do not fit are dropped.
  void SetTextTag(std::string_view TagName, std::string_view FontFamily, float FontSize, int32_t FontStyle,
                  int32_t Encoding, std::string_view FontColor, std::string_view BackColor);
  void DrawTextRich(float x, float y, float Width, float Height, std::string_view Text, int32_t Align,
                    int32_t Options);
  // How far below y DrawTextRich with height 0 and no frame leaves GetY for
  // the text in a box of that width, in the current font and box style: what
  // a caller measures before it draws, to move a paragraph that would pass
  // the foot of the page onto the next one. 0 for a blank text.
  float GetTextRichHeight(float Width, std::string_view Text);

  // Images: PNG, JPEG (.JPG), BMP, GIF and TGA files embedded once per
  // document and frame, Windows metafiles (.WMF) and EPS or AI files drawn as
  // paths. A height or width of 0 follows the picture's proportions; both 0
  // give its natural size. A file that cannot be read is not drawn, and its
  // failure is recorded.
  void DrawImage(const std::string& Filename, float DestX, float DestY, float ImgWidth, float ImgHeight,
                 int32_t FrameNumber, std::string_view ColorMask);

  // Source PDF files: their facts, and their pages placed as forms.
  int32_t GetInfo(const std::string& Filename, std::string& PDFTitle, std::string& PDFSubject,
                  std::string& PDFAuthor, int16_t& PDFEncrypted, int16_t& PDFa);
  void ImportPage(const std::string& Filename, int32_t PageNumber, float DestX, float DestY, float xDim,
                  float YDim);

  // The first failure recorded since the error was last read (or since the
  // object was reset): reading it lets the next failure take its place.
  int32_t ErrNumber() const;
  const std::string& ErrSource() const;
  const std::string& ErrDescription() const;
  // The errno of the first failure to create or write the document's file
  // (whatever failed before it), 0 when there was none; read without
  // touching the failure above.
  int32_t OutputError() const;
  const std::string& OutputPath() const;
  // The first source file (a template, an image) that could not be read, ""
  // when none; and the errno of its failure, 0 when the file was read but
  // is not what it should be. Read without touching the failure above.
  const std::string& SourceErrorPath() const;
  int32_t SourceError() const;
  int32_t PageCount() const;

 private:
  // Tests look at the writer's primitives and state through this peer.
  friend class ProvaKsPDF;

  // The document's state and the operations the ks_pdf_*.cpp files share.
  class Members;
  std::unique_ptr<Members> m;
};

}  // namespace pdf
