/*
 * Turns text with named tags into boxes of lines whose fonts and colours change from run to run.
 * SetTextTag fills TagTable_, which must hold a tag before a text using it is drawn. DrawTextRich
 * encodes the tags as two-character codes, has impaginaRicco build the lines through AddRichRun,
 * then draws the frame and the lines over it. Lines and boxes are measured in user units, while
 * CurrentX_ and CurrentY_ are multiplied by ScaleFactor_.
 */
#include <algorithm>

#include "colori.h"
#include "formato.h"
#include "ks_pdf.h"
#include "parole.h"

namespace pdf {

namespace {

// A tag's number travels in one character and counts from 1, as the layout skips the number 0; 255
// is therefore the highest.
constexpr std::size_t kMassimoTag = 255;
constexpr char kApreTag = '\x01', kChiudeTag = '\x02', kContinua = '\0';
constexpr int32_t kDestra = 2, kCentro = 4, kBasso = 16, kMezzo = 32, kGiustifica = 64;
constexpr int32_t kSenzaCornice = 1;
constexpr int32_t kRiempiSenzaTratto = 5;

}  // namespace

// The room inside the padding, in user units: left edge, width, top edge, height, and the indent
// of a paragraph's first line.
struct ksPDF::GeometriaBox {
  float L, B, T, F, indent;
};

// A colour that cannot be read is stored empty: the tag then inherits it.
void ksPDF::SetTextTag(std::string_view TagName, std::string_view FontFamily, float FontSize, int32_t FontStyle,
                       int32_t Encoding, std::string_view FontColor, std::string_view BackColor) {
  const Chiamata chiamata(*this, "SetTextTag", {FontSize});
  if (!chiamata.valida()) return;
  if (TagName.empty()) {
    TagTable_.clear();
    return;
  }
  auto tag = std::find_if(TagTable_.begin(), TagTable_.end(), [&](const TextTag& t) { return t.Name == TagName; });
  // A known name is overwritten in place and keeps its number; a new name is ignored once the
  // table is full.
  if (tag == TagTable_.end()) {
    if (TagTable_.size() == kMassimoTag) return;
    tag = TagTable_.insert(TagTable_.end(), TextTag{});
  }
  *tag = {std::string(TagName),
          std::string(FontFamily),
          FontStyle,
          FontSize,
          Encoding,
          ParseColor(FontColor).value_or(""),
          ParseColor(BackColor).value_or("")};
}

// Each defined tag becomes code 1 (opening) or 2 (closing) followed by the
// character of its number; anything else in angle brackets stays text. The
// codes 1 and 2 of the text itself (from the database, from an import) are
// dropped first, so that every code the layout meets is one written here.
std::string ksPDF::codificaTag(std::string_view testo) const {
  std::string codificato(testo);
  std::erase_if(codificato, [](char c) { return c == kApreTag || c == kChiudeTag; });
  // The third tag, if named b, turns <b> into codes 1, 3 and </b> into 2, 3. The layout skips the
  // number after a closing code and ends the innermost open tag.
  for (std::size_t n = 0; n < TagTable_.size(); ++n) {
    const char numero = static_cast<char>(n + 1);
    ReplaceText(codificato, "<" + TagTable_[n].Name + ">", std::string{kApreTag, numero});
    ReplaceText(codificato, "</" + TagTable_[n].Name + ">", std::string{kChiudeTag, numero});
  }
  return codificato;
}

void ksPDF::selezionaFont(const TagState& stato) {
  if (stato.Font == 0 && stato.FontFamily.empty()) return;
  SetFont(stato.FontFamily, stato.FontSize, stato.FontStyle, stato.Encoding);
}

// Adds a run to the last line; the line takes the metrics of its run with the
// largest advance, and only lines after the first get the line spacing.
void ksPDF::AddRichRun(std::vector<RichLine>& righe, std::string testo, const TagState& stato) {
  RichLine& riga = righe.back();
  RichRun run;
  run.Width = TextRunWidth(testo, stato.Font, stato.FontSize);
  run.Text = std::move(testo);
  run.Stato = stato;
  riga.Width += run.Width;
  if (stato.Font > 0) {
    const FontRecord& font = FontTable_[stato.Font - 1];
    const float interlinea = righe.size() > 1 ? LineSpacing_ : 1;
    // Font metrics are thousandths of the size: at size 10, line height 1200, spacing 1 and factor
    // 1 the advance is 12; a descent of -200 gives -2, so Ascent becomes 10 and Ascent - Descent
    // is again the advance.
    const float avanzamento = interlinea * stato.FontSize * font.LineHeight / 1000 / ScaleFactor_;
    const float discesa = stato.FontSize * font.Descent / 1000 / ScaleFactor_;
    if (avanzamento > riga.Ascent - riga.Descent) {
      riga.Descent = discesa;
      riga.Ascent = avanzamento + discesa;
    }
  }
  riga.Runs.push_back(std::move(run));
}

void ksPDF::DrawTextRich(float x, float y, float Width, float Height, std::string_view Text, int32_t Align,
                         int32_t Options) {
  const Chiamata chiamata(*this, "DrawTextRich", {x, y, Width, Height});
  // Past this test the text is not empty, which testo.front() below relies on.
  if (!chiamata.valida() || Text.find_first_not_of(' ') == std::string_view::npos) return;
  if (Width == 0) Width = PageWidth_ / ScaleFactor_ - x;
  const GeometriaBox box{
      x + BoxPadding_.Left / ScaleFactor_, Width - (BoxPadding_.Left + BoxPadding_.Right) / ScaleFactor_,
      y + BoxPadding_.Top / ScaleFactor_,
      (Height != 0 ? Height : PageHeight_ / ScaleFactor_ - y) - (BoxPadding_.Top + BoxPadding_.Bottom) / ScaleFactor_,
      BoxIndent_ / ScaleFactor_};
  // Taken before the layout, which selects each tag's font to measure with it and may leave
  // another font current.
  const TagState base{CurrentFamily_, CurrentStyle_, CurrentEncoding_, CurrentFontSize_, CurrentFont_,
                      TextColorUnset_ ? "" : TextColor_, FillColorUnset_ ? "" : FillColor_};
  std::string testo(Text);
  // A leading NUL marks the rest of a paragraph begun elsewhere: its first line gets no indent.
  const bool continua = testo.front() == kContinua;
  if (continua) testo.erase(0, 1);
  ReplaceText(testo, "\r\n", "\r");
  float totale = 0;
  const std::vector<RichLine> righe =
      impaginaRicco(codificaTag(testo), base, continua, box.B, box.indent, totale);
  // With no Height the frame fits the text, though box.F still reaches to the page's end and
  // limits the lines drawn.
  const float altezzaBox = Height != 0 ? Height : totale + (BoxPadding_.Top + BoxPadding_.Bottom) / ScaleFactor_;
  if (Options != kSenzaCornice) DrawRect(x, y, Width, altezzaBox, Options, BoxBorderMask_, BoxRadius_);
  selezionaFont(base);
  TextColor_ = base.FontColor;
  disegnaRigheRicche(righe, box, totale, Align);
  SetXY(x, Options == kSenzaCornice ? CurrentY_ / ScaleFactor_ : y + altezzaBox);
  selezionaFont(base);
  TextColor_ = base.FontColor;
  FillColorOp(base.BackColor);
}

void ksPDF::disegnaRigheRicche(const std::vector<RichLine>& righe, const GeometriaBox& box, float totale,
                               int32_t Align) {
  const float scostamento = (Align & kMezzo) ? (box.F - totale) / 2 : (Align & kBasso) ? box.F - totale : 0;
  CurrentY_ = ScaleFactor_ * (box.T + scostamento);
  for (const RichLine& riga : righe) {
    CurrentY_ += ScaleFactor_ * riga.Ascent;
    // Stops at the first line whose descent would pass the bottom: with T 10, F 30 and Descent -2,
    // a baseline beyond 38.
    if (CurrentY_ > ScaleFactor_ * (box.T + box.F + riga.Descent)) return;
    const float libero = box.B - riga.Width;
    float X = box.L + ((Align & kDestra) ? libero : (Align & kCentro) ? libero / 2 : 0);
    const bool giustifica = (Align & kGiustifica) && !(Align & (kDestra | kCentro));
    // Free width of 12 over 4 spaces adds 3 after each; a paragraph's last line keeps its natural
    // spacing.
    const float extra = giustifica && !riga.EndsParagraph && riga.Spaces > 0 ? libero / riga.Spaces : 0;
    // The layout already counted the indent in riga.Width, so libero is free of it.
    if (riga.Indented) X += box.indent;
    CurrentX_ = ScaleFactor_ * X;
    for (const RichRun& run : riga.Runs) disegnaRun(run, run.SpaceWidth > 0 ? extra : 0);
    CurrentY_ -= ScaleFactor_ * riga.Descent;
  }
}

// A run over its background rectangle, from a quarter of the line height
// below the baseline to three quarters above it.
void ksPDF::disegnaRun(const RichRun& run, float extra) {
  selezionaFont(run.Stato);
  if (!run.Stato.BackColor.empty()) {
    FillColorOp(run.Stato.BackColor);
    // The background also covers the justification gap, but not a space taken from behind the
    // closing tag.
    const float larghezza = run.Width + extra - (run.TrailingSpace ? run.SpaceWidth : 0);
    AddToContent(FormatNum(CurrentX_), " ", FormatCoord(GetY() + GetTextHeight() / 4), " ", FormatCoord(larghezza), " ",
                 FormatCoord(-GetTextHeight()), " re");
    PaintPath(kRiempiSenzaTratto);
  }
  TextColor_ = run.Stato.FontColor;
  EmitTextLine(CurrentX_ / ScaleFactor_, CurrentY_ / ScaleFactor_, 0, run.Text, 0, 1);
  CurrentX_ += ScaleFactor_ * extra;
}

}  // namespace pdf
