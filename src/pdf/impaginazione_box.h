#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pdf {

// The lines of a text box: the text cut into paragraphs at CR and into words
// at spaces, words joined while they fit, never split.
struct RigaBox {
  std::string testo;
  bool primaDelParagrafo;
  bool ultimaDelParagrafo;
};

struct Impaginazione {
  std::vector<RigaBox> righe;
  // What did not fit: code 0 first when it continues a paragraph.
  std::string resto;
};

struct RegoleBox {
  float larghezza;     // inner width, user units
  float rientro;       // first-line indentation, user units
  float spazio;        // width of a space
  bool unaRigaPerParagrafo;
  bool giustifica;
  float passo;         // line advance, points
  float altezzaUtile;  // inner height, points
};

Impaginazione impaginaBox(std::string_view testo, const RegoleBox& regole,
                          const std::function<float(std::string_view)>& misura);

}  // namespace pdf
