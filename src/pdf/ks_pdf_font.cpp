#include "ks_pdf.h"

namespace pdf {

// Makes the requested font current; its font record and object are created
// the first time the combination is asked for. A family outside the standard
// ones is measured, named and keyed as Arial, so that one resource name always
// stands for one font object and the text drawn names an existing resource.
void ksPDF::SetFont(std::string_view FontFamily, float Size, int32_t Style, int32_t Encoding) {
  const Chiamata chiamata(*this, "SetFont", {Size});
  if (!chiamata.valida()) return;
  // The same font again (the usual case: every line and run selects its
  // font) changes only the size.
  const bool stessoFont = CurrentFont_ > 0 && FontFamily == CurrentFamily_ && Encoding == CurrentEncoding_ &&
                          (Style & 3) == (CurrentStyle_ & 3);
  CurrentFamily_ = FontFamily;
  CurrentEncoding_ = Encoding;
  CurrentStyle_ = Style;
  if (Size != 0) CurrentFontSize_ = Size;
  if (CurrentFontSize_ == 0) CurrentFontSize_ = 10;
  if (stessoFont) return;

  const FamigliaFont famiglia = normalizzaFamiglia(FontFamily);
  FontRecord richiesta;
  richiesta.Encoding = Encoding;
  caricaMetriche(richiesta, famiglia, Style);
  int32_t indice = cercaFont(richiesta.Key, famiglia, Encoding);
  if (indice == 0) {
    richiesta.ResourceKey = chiaveFont(famiglia, Style, Encoding);
    if (!senzaStile(famiglia) && Encoding != 0) richiesta.Differences = CharsetDifferences(Encoding);
    FontTable_.push_back(std::move(richiesta));
    indice = static_cast<int32_t>(FontTable_.size());
    WriteFontObject(FontTable_.back(), famiglia);
    controllaScrittura("SetFont");
  }
  CurrentFontKey_ = FontTable_[indice - 1].ResourceKey;
  CurrentFont_ = indice;
}

// Index from 1 of the record of that font and character set, 0 when none.
// Symbol and ZapfDingbats have one record whatever the character set.
int32_t ksPDF::cercaFont(const std::string& chiave, FamigliaFont famiglia, int32_t encoding) const {
  for (std::size_t i = 0; i < FontTable_.size(); ++i) {
    const FontRecord& record = FontTable_[i];
    if (record.Key != chiave) continue;
    if (senzaStile(famiglia) || record.Encoding == encoding) return static_cast<int32_t>(i + 1);
  }
  return 0;
}

void ksPDF::WriteFontObject(const FontRecord& record, FamigliaFont famiglia) {
  const int32_t n = NewObj(0);
  const std::string nome = ResourcePrefix_ + record.ResourceKey;
  FontResources_ += "/" + nome + " " + std::to_string(n) + " 0 R ";
  WriteLine("<< /Type /Font /Subtype /Type1 /Name /" + nome + " /BaseFont /" + record.BaseFont +
            " /FirstChar 32 /LastChar 255");
  if (!senzaStile(famiglia)) {
    std::string encoding = "/Encoding << /Type /Encoding /BaseEncoding /WinAnsiEncoding ";
    if (!record.Differences.empty()) encoding += "/Differences " + record.Differences;
    WriteLine(encoding + " >>");
  }
  WriteLine(" >>");
  EndObj();
}

}  // namespace pdf
