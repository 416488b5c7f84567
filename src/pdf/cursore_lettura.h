#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text parser of the PDF reader: values are handed on as text, exactly as
// they stand in the source, and every scan is bounded by the end of the text.
namespace pdf {

// The largest object number a source may use (the PDF implementation limit):
// anything above it is treated as no reference at all.
constexpr int32_t kMaxObjectNumber = 8388607;

// Gives the text of a source object by its number (the reader's GetObjectText).
using Risolutore = std::function<std::string(int32_t)>;

bool spazioPdf(char c);
bool delimitatorePdf(char c);
// Line breaks to blanks, NULs removed, a blank before a line break dropped and
// double blanks made single: how an object's text is kept.
std::string normalizzaTesto(std::string_view grezzo);
// Drops NULs and the bytes 254 and 255 and resolves the escapes of a literal
// string's content.
std::string UnescapeString(std::string_view testo);
// Reads a number written as in PDF ("-12.5", ".5", "+3"); false if it is none.
bool leggiNumeroPdf(std::string_view testo, double& valore);

class ReaderCursor {
 public:
  ReaderCursor() = default;
  explicit ReaderCursor(std::string testo, const Risolutore* risolvi = nullptr)
      : testo_(std::move(testo)), risolvi_(risolvi) {}

  void LoadCursor(std::string testo) {
    testo_ = std::move(testo);
    pos_ = 0;
  }
  const std::string& testo() const { return testo_; }
  std::size_t posizione() const { return pos_; }
  bool allaFine() const { return pos_ >= testo_.size(); }

  void SkipWhitespace();
  double ReadNumber();
  int32_t ReadReference();
  std::vector<int32_t> ReadRefOrArray();
  std::string ReadNumberOrRef();
  std::string ParseToken(bool resolve);
  // Finds the key /name among the entries of the first dictionary from the
  // cursor on; on success the cursor stands right after the key.
  bool FindKey(std::string_view nome);
  // The value of a key of the first dictionary, or "" when it is absent.
  std::string valore(std::string_view chiave, bool resolve);

 private:
  std::string testoRiferito(int32_t numero) const;

  std::string testo_;
  std::size_t pos_ = 0;
  const Risolutore* risolvi_ = nullptr;
};

std::vector<int32_t> ReadRefArray(std::string testo);

// Where the text of an indirect object that starts at inizio ends: at the
// token endobj, or at the token stream right after the object's dictionary
// and followed by CR LF or LF. Strings, dictionaries, arrays and comments
// are stepped over whole: a keyword inside them is text. None when neither
// keyword comes before the end of the file.
struct FineOggetto {
  std::size_t posizione;
  bool stream;
};
std::optional<FineOggetto> fineOggetto(std::string_view file, std::size_t inizio);
// The positions of the "n g R" references in a text, skipping strings: start
// of n, end after R, and n itself.
struct RiferimentoNelTesto {
  std::size_t inizio, fine;
  int32_t numero;
};
std::vector<RiferimentoNelTesto> riferimentiNelTesto(std::string_view testo);

}  // namespace pdf
