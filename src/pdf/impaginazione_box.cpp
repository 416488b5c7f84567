/*
 * Breaks the text of a box into lines and returns what does not fit. impaginaBox strips the
 * continuation mark, splits the prepared text into paragraphs and hands them to an Impaginatore,
 * which fills lines word by word until the height runs out. The remainder is written so that it
 * can be passed to impaginaBox again for the next box.
 */
#include "impaginazione_box.h"

#include "parole.h"

namespace pdf {

namespace {

// Code 0 first marks a text that continues a paragraph begun in another box.
constexpr char kContinua = '\0';

// CR LF becomes CR and an empty line holds one space, so that it takes a line.
std::string preparaTesto(std::string testo, bool giustifica) {
  if (giustifica) togliSpaziDoppi(testo);
  ReplaceText(testo, "\r\n", "\r");
  for (auto i = testo.find("\r\r"); i != std::string::npos; i = testo.find("\r\r", i)) testo.insert(i + 1, " ");
  if (testo == "\r") testo = "\r ";
  return testo;
}

std::string unisci(const std::vector<std::string>& parole, std::size_t da) {
  std::string testo;
  for (std::size_t i = da; i < parole.size(); ++i) testo += (i > da ? " " : "") + parole[i];
  return testo;
}

// Holds references to the rules and the measuring function, which must outlive it, and moves its
// result out: one object serves one call of impagina.
class Impaginatore {
 public:
  Impaginatore(const RegoleBox& regole, const std::function<float(std::string_view)>& misura)
      : regole_(regole), misura_(misura) {}

  Impaginazione impagina(const std::vector<std::string>& paragrafi, bool continua) {
    for (std::size_t p = 0; p < paragrafi.size(); ++p) {
      if (!impaginaParagrafo(paragrafi, p, continua && p == 0)) break;
    }
    return std::move(risultato_);
  }

 private:
  // False when the box is full and the rest has been kept aside.
  bool impaginaParagrafo(const std::vector<std::string>& paragrafi, std::size_t p, bool continua) {
    const std::vector<std::string> parole = SplitText(paragrafi[p], " ");
    std::vector<float> larghezze;
    for (const std::string& parola : parole) larghezze.push_back(misura_(parola));
    for (std::size_t i = 0; i < parole.size();) {
      const bool prima = i == 0 && !continua;
      const float rientro = prima ? regole_.rientro : 0;
      // The first word is taken without a width test, so one wider than the box gets its own line
      // and the loop still advances.
      std::string riga = parole[i];
      float somma = larghezze[i];
      std::size_t j = i + 1;
      for (int k = 0; j < parole.size(); ++j, ++k) {
        // k + 1 counts the spaces up to the new word: indentation 10, words of 30 and 20 and a
        // space of 5 need 65.
        const bool entra = regole_.larghezza >= rientro + somma + (k + 1) * regole_.spazio + larghezze[j];
        if (!regole_.unaRigaPerParagrafo && !entra) break;
        riga += " " + parole[j];
        somma += larghezze[j];
      }
      risultato_.righe.push_back({std::move(riga), prima, j == parole.size()});
      i = j;
      const bool altro = i < parole.size() || p + 1 < paragrafi.size();
      // Asks whether one more line would fit, and only when text is left. With an advance of 12
      // and a height of 30, 24 passes and 36 does not, so two lines are kept. The first line is
      // placed whatever the height.
      if (altro && (risultato_.righe.size() + 1) * regole_.passo > regole_.altezzaUtile) {
        conservaResto(paragrafi, p, parole, i);
        return false;
      }
    }
    return true;
  }

  void conservaResto(const std::vector<std::string>& paragrafi, std::size_t p, const std::vector<std::string>& parole,
                     std::size_t da) {
    std::string& resto = risultato_.resto;
    // The mark is set only when the cut falls inside a paragraph; otherwise the next box starts a
    // new one, with its indentation.
    if (da < parole.size()) resto = kContinua + unisci(parole, da);
    for (std::size_t q = p + 1; q < paragrafi.size(); ++q) {
      if (!resto.empty()) resto += "\r\n";
      resto += paragrafi[q];
    }
  }

  const RegoleBox& regole_;
  const std::function<float(std::string_view)>& misura_;
  Impaginazione risultato_;
};

}  // namespace

Impaginazione impaginaBox(std::string_view testo, const RegoleBox& regole,
                          const std::function<float(std::string_view)>& misura) {
  const bool continua = !testo.empty() && testo.front() == kContinua;
  if (continua) testo.remove_prefix(1);
  const std::vector<std::string> paragrafi = SplitText(preparaTesto(std::string(testo), regole.giustifica), "\r");
  return Impaginatore(regole, misura).impagina(paragrafi, continua);
}

}  // namespace pdf
