#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "deflatore.h"
#include "file_uscita.h"
#include "lettore_pdf.h"
#include "metriche_font.h"
#include "testo_ricco.h"

namespace pdf {

enum class StreamCategory { Text = 0, Image = 1, EmbeddedFile = 2 };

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

struct PageRecord {
  int32_t ObjectNumber = 0;
  std::string Dictionary;
};

// One PDF document: created, filled page by page and closed by its caller.
// Coordinates are in user units (see SetScale) with the origin at the top-left
// corner of the page and y growing downwards. Texts are single bytes of
// Windows-1252 (or of the font's Windows character set). Failures are kept on
// the object (ErrNumber, ErrSource, ErrDescription), never thrown.
class ksPDF {
 public:
  ksPDF();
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

  // Source PDF files: their facts, and their pages placed as forms.
  int32_t GetInfo(const std::string& Filename, std::string& PDFTitle, std::string& PDFSubject,
                  std::string& PDFAuthor, int16_t& PDFEncrypted, int16_t& PDFa);
  void ImportPage(const std::string& Filename, int32_t PageNumber, float DestX, float DestY, float xDim,
                  float YDim);

  // The first failure recorded since the error was last read (or since the
  // object was reset): reading it lets the next failure take its place.
  int32_t ErrNumber() const { return letto(ErrNumber_); }
  const std::string& ErrSource() const { return letto(ErrSource_); }
  const std::string& ErrDescription() const { return letto(ErrDescription_); }
  const std::string& OutputPath() const { return OutputPath_; }
  int32_t PageCount() const { return PageCount_; }

 private:
  // Tests look at the writer's primitives and state through this peer.
  friend class ProvaKsPDF;

  // File writer primitives.
  void WriteLine(std::string_view testo);
  int32_t NewObj(int32_t n);
  void EndObj();
  // Appends one operator line, given in pieces, and a CR to the open page.
  template <typename... Pezzi>
  void AddToContent(const Pezzi&... pezzi) {
    if (!PageOpen_) return;
    (PageContent_.append(pezzi), ...);
    PageContent_ += '\r';
  }
  // The free FormatNum, noting a number that is not finite: the call that
  // writes it is then undone (Chiamata).
  std::string FormatNum(float valore) const;
  std::string FormatCoord(float lunghezza) const;
  void WriteStream(std::string& dati, std::string_view presetFilter, int32_t fontLength, StreamCategory categoria);
  std::string applicaFiltri(std::string& dati, std::string_view presetFilter, StreamCategory categoria);

  // Structure written by EndPage and EndDoc.
  void scriviContenutoPagina();
  void scriviOggettiDocumento();
  int32_t scriviMetadati();
  std::string testoRisorse() const;
  void scriviPagine();
  void scriviAlberoPagine();
  int32_t scriviCatalogo(int32_t metadati);
  int32_t scriviInformazioni();
  void scriviXrefTrailer(int32_t informazioni, int32_t catalogo);

  // Fonts.
  int32_t cercaFont(const std::string& chiave, FamigliaFont famiglia, int32_t encoding) const;
  void WriteFontObject(const FontRecord& record, FamigliaFont famiglia);

  // Colours and paths.
  void FillColorOp(const std::string& colore);
  void StrokeColorOp(const std::string& colore);
  void PaintPath(int32_t stile);
  void PushGraphicsState();
  void PopGraphicsState();

  // Text output.
  float TextRunWidth(std::string_view testo, int32_t font, float size) const;
  float larghezzaDaSomme(long totale, long spazi, long caratteri, float size) const;
  struct RigaTesto {
    std::string testo;
    float a = 0, b = 0, N = 0, scostamento = 0;
    int spazi = 0;
    std::string prima, dopo;
  };
  void misuraRiga(RigaTesto& riga, int32_t A);
  void collocaRiga(RigaTesto& riga, float W, float s, int32_t A) const;
  void EmitTextLine(float x, float y, float W, std::string testo, float s, int32_t A);
  void scriviDecorazioni(float X, float y, float N);
  void azzeraSpaziatura();
  float primaLineaDiBase(float y, float F, float m, float righe, int32_t Align) const;

  // Rich text.
  struct GeometriaBox;
  std::string codificaTag(std::string_view testo) const;
  std::vector<RichLine> impaginaRicco(const std::string& testo, const TagState& base, bool continua, float B,
                                      float indent, float& totale);
  TagState statoDelTag(const TagState& esterno, const TextTag& tag);
  void AddRichRun(std::vector<RichLine>& righe, std::string testo, const TagState& stato);
  void aggiungiSpazio(RichLine& riga, bool presoDalTag);
  void selezionaFont(const TagState& stato);
  void disegnaRigheRicche(const std::vector<RichLine>& righe, const GeometriaBox& box, float totale, int32_t Align);
  void disegnaRun(const RichRun& run, float extra);

  // Page import.
  int32_t apriSorgente(const std::string& Filename);
  void copiaPagina(SourceDocument& sorgente, SourcePage& pagina, const std::string& nome);

  // A public call that writes or keeps numbers. They must be finite: a number
  // that is not, given or reached while computing (an overflow), makes the
  // call record the error and undo what it added to the page, its move of the
  // position and the graphics states it saved. A call made inside another is
  // part of the outer one.
  class Chiamata {
   public:
    Chiamata(ksPDF& doc, const char* metodo, std::initializer_list<float> numeri);
    ~Chiamata();
    Chiamata(const Chiamata&) = delete;
    Chiamata& operator=(const Chiamata&) = delete;
    // False when a number given is not finite: the call then does nothing.
    bool valida() const { return valida_; }

   private:
    ksPDF& doc_;
    const char* metodo_;
    bool esterna_, valida_ = true;
    std::size_t contenuto_ = 0, stati_ = 0;
    float x_ = 0, y_ = 0;
  };

  // Errors.
  void RecordError(const std::string& metodo, int numero, const std::string& percorso);
  void RecordError(const std::string& metodo, int numero, const std::string& descrizione,
                   const std::string& percorso);
  void controllaScrittura(const char* metodo);
  template <typename T>
  const T& letto(const T& campo) const {
    erroreDaLeggere_ = false;
    return campo;
  }

  FileUscita OutputFile_;
  std::string OutputPath_;
  int32_t LastObjectNumber_ = 0;
  std::vector<std::uint64_t> XrefOffsets_;
  int32_t MinVersion_ = 0;
  std::string ResourcePrefix_;
  std::string DocTitle_, DocSubject_, DocKeywords_, DocAuthor_, DocCreator_, DocProducer_;
  std::string CreationDate_, DocId_;
  float PageWidth_ = 596, PageHeight_ = 842;
  float ScaleFactor_ = 1;
  float CurrentX_ = 0, CurrentY_ = 0;
  int32_t PageCount_ = 0;
  int32_t CurrentPage_ = 0;
  bool PageOpen_ = false;
  std::vector<PageRecord> PageTable_;
  std::vector<int32_t> PageOrder_;
  std::string PageContent_;
  std::string contenutoStream_;
  std::string FontResources_, XObjectResources_;
  int32_t ImageCount_ = 0;
  int32_t ErrNumber_ = 0;
  std::string ErrSource_, ErrDescription_;
  // A failure is recorded and the caller has not read it yet.
  mutable bool erroreDaLeggere_ = false;
  bool scritturaFallita_ = false;
  int chiamateAperte_ = 0;
  mutable bool numeroNonFinito_ = false;

  std::array<uint8_t, 3> FilterFlags_{};
  std::array<int32_t, 3> FilterLevel_{};
  Deflatore deflatore_;

  std::string CurrentFamily_;
  int32_t CurrentStyle_ = 0;
  int32_t CurrentEncoding_ = 0;
  float CurrentFontSize_ = 0;
  std::string CurrentFontKey_;
  int32_t CurrentFont_ = 0;
  std::vector<FontRecord> FontTable_;

  std::string FillColor_;
  bool FillColorUnset_ = false;
  std::string LineColor_;
  bool LineColorUnset_ = false;
  std::string TextColor_;
  bool TextColorUnset_ = false;
  float LineWidth_ = 0;
  std::vector<SavedGraphicsState> GraphicsStateStack_;

  float CharSpacing_ = 0, WordSpacing_ = 0, HorizontalScaling_ = 100, LineSpacing_ = 1;
  float BoxIndent_ = 0;
  struct {
    float Left = 0, Top = 0, Right = 0, Bottom = 0;
  } BoxPadding_;
  int32_t BoxBorderMask_ = 15;
  float BoxRadius_ = 0;

  std::vector<TextTag> TagTable_;
  LettorePdf SourceDocuments_;
};

}  // namespace pdf
