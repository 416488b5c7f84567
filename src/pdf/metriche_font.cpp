/*
 * Maps a font family name, style bits and a Windows character set to one of five families and to
 * the names, vertical metrics and widths that go with it. normalizzaFamiglia chooses the family,
 * whose enumerator value then indexes the tables here. Style and character set choose among width
 * tables only for Arial and TimesNewRoman. caricaMetriche takes the character set from
 * record.Encoding, so that field has to be filled before the call.
 */
#include "metriche_font.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "metriche_font_tabelle.h"

namespace pdf {

namespace {

constexpr int32_t kGrassetto = 1;
constexpr int32_t kCorsivo = 2;

struct MetricheVerticali {
  int16_t altezzaRiga;
  int32_t discesa;
};

// Indexed by the numeric value of FamigliaFont, like kNomi in nomeBase, so both must keep the
// enumerators' order.
constexpr std::array<MetricheVerticali, 5> kVerticali = {{
    {1221, -221},  // Arial
    {1107, -216},  // TimesNewRoman
    {1133, -300},  // CourierNew
    {1225, -220},  // Symbol
    {1221, -221},  // ZapfDingbats
}};

constexpr std::array<int16_t, 256> larghezzeCourier() {
  std::array<int16_t, 256> larghezze{};
  larghezze.fill(600);
  return larghezze;
}
constexpr std::array<int16_t, 256> kLarghezzeCourier = larghezzeCourier();

std::string maiuscolo(std::string testo) {
  std::transform(testo.begin(), testo.end(), testo.begin(), [](unsigned char c) { return std::toupper(c); });
  return testo;
}

// Position of the Windows character set's code page in the generated tables.
int indiceCodePage(int32_t encoding) {
  switch (encoding) {
    case 238: return 1;  // Central European, 1250
    case 204: return 2;  // Cyrillic, 1251
    case 161: return 3;  // Greek, 1253
    case 162: return 4;  // Turkish, 1254
    case 186: return 5;  // Baltic, 1257
    default: return 0;   // Western, 1252
  }
}

// Bits other than the two tested are ignored, which keeps the index within the four styles: 3
// gives 3, and 6 gives 2.
int indiceStile(int32_t stile) {
  return ((stile & kGrassetto) ? 1 : 0) + ((stile & kCorsivo) ? 2 : 0);
}

const char* suffissoStile(int32_t stile) {
  static constexpr const char* kSuffissi[] = {"", ",Bold", ",Italic", ",BoldItalic"};
  return kSuffissi[indiceStile(stile)];
}

}  // namespace

// Spaces and case don't count, so "Times New Roman" matches TIMESNEWROMAN. An empty or unknown
// name falls back to Arial rather than failing.
FamigliaFont normalizzaFamiglia(std::string_view famiglia) {
  std::string nome;
  for (char c : famiglia)
    if (c != ' ') nome += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (nome == "TIMES" || nome == "TIMESNEWROMAN") return FamigliaFont::TimesNewRoman;
  if (nome == "COURIER" || nome == "COURIERNEW") return FamigliaFont::CourierNew;
  if (nome == "SYMBOL") return FamigliaFont::Symbol;
  if (nome == "ZAPFDINGBATS") return FamigliaFont::ZapfDingbats;
  return FamigliaFont::Arial;
}

const char* nomeBase(FamigliaFont famiglia) {
  static constexpr const char* kNomi[] = {"Arial", "TimesNewRoman", "CourierNew", "Symbol", "ZapfDingbats"};
  return kNomi[static_cast<int>(famiglia)];
}

bool senzaStile(FamigliaFont famiglia) {
  return famiglia == FamigliaFont::Symbol || famiglia == FamigliaFont::ZapfDingbats;
}

// Bold Arial with encoding 238 gives "Arial,Bold-238"; encoding 0 adds no suffix. Symbol and
// ZapfDingbats ignore both style and encoding, so each has a single key.
std::string chiaveFont(FamigliaFont famiglia, int32_t stile, int32_t encoding) {
  if (senzaStile(famiglia)) return nomeBase(famiglia);
  std::string chiave = std::string(nomeBase(famiglia)) + suffissoStile(stile);
  if (encoding != 0) chiave += "-" + std::to_string(encoding);
  return chiave;
}

void caricaMetriche(FontRecord& record, FamigliaFont famiglia, int32_t stile) {
  const auto& verticali = kVerticali[static_cast<int>(famiglia)];
  record.LineHeight = verticali.altezzaRiga;
  record.Descent = verticali.discesa;
  record.BaseFont = nomeBase(famiglia);
  if (!senzaStile(famiglia)) record.BaseFont += suffissoStile(stile);
  const int s = indiceStile(stile);
  const int cp = indiceCodePage(record.Encoding);
  switch (famiglia) {
    case FamigliaFont::Arial: record.Widths = kLarghezzeArial[s][cp]; break;
    case FamigliaFont::TimesNewRoman: record.Widths = kLarghezzeTimes[s][cp]; break;
    // A single table serves all four Courier styles and all code pages, since each width is 600.
    case FamigliaFont::CourierNew: record.Widths = kLarghezzeCourier.data(); break;
    case FamigliaFont::Symbol: record.Widths = kLarghezzeSymbol; break;
    case FamigliaFont::ZapfDingbats: record.Widths = kLarghezzeZapfDingbats; break;
  }
  record.Key = maiuscolo(record.BaseFont);
}

std::string CharsetDifferences(int32_t encoding) {
  return kDifferenze[indiceCodePage(encoding)];
}

}  // namespace pdf
