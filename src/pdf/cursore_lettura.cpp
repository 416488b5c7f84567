/*
 * Scans PDF syntax held in memory. The helpers take a text and an index and return the index after
 * a token, or the text's size if the token is never closed, so a broken text ends a scan instead
 * of overrunning it. ReaderCursor builds on them and keeps its place in pos_: FindKey stops behind
 * a key and ParseToken reads the value there. The free functions at the end search raw text for an
 * object's end and for references.
 */
#include "cursore_lettura.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace pdf {

namespace {

bool cifra(char c) { return c >= '0' && c <= '9'; }

// Index after the literal string that starts at i, inner parentheses balanced.
std::size_t fineStringa(std::string_view t, std::size_t i) {
  // The opening parenthesis at i raises the level to 1, and the character after a backslash is
  // passed over. In "(a(b)\))" the level goes 1, 2, 1, the escaped parenthesis is skipped, and the
  // last one gives index 8.
  int livello = 0;
  for (; i < t.size(); ++i) {
    if (t[i] == '\\') {
      ++i;
    } else if (t[i] == '(') {
      ++livello;
    } else if (t[i] == ')' && --livello == 0) {
      return i + 1;
    }
  }
  return t.size();
}

std::size_t fineHex(std::string_view t, std::size_t i) {
  const std::size_t fine = t.find('>', i + 1);
  return fine == std::string_view::npos ? t.size() : fine + 1;
}

bool apreDizionario(std::string_view t, std::size_t i) { return t.substr(i, 2) == "<<"; }

// Index after the dictionary or array that starts at i, nesting counted
// without recursion so that no depth of brackets can exhaust the stack.
std::size_t fineComposto(std::string_view t, std::size_t i) {
  // One counter serves both kinds of bracket: in "[1 <</A [2]>>]" it goes 1, 2, 3, 2, 1, 0.
  // Strings are skipped whole, so brackets inside them do not count.
  long livello = 0;
  while (i < t.size()) {
    const char c = t[i];
    if (c == '(') {
      i = fineStringa(t, i);
      continue;
    }
    // Must come before the test for a single "<", or a dictionary would be taken for a hexadecimal
    // string.
    if (apreDizionario(t, i)) {
      ++livello;
      i += 2;
      continue;
    }
    if (t.substr(i, 2) == ">>") {
      i += 2;
      if (--livello <= 0) return i;
      continue;
    }
    if (c == '<') {
      i = fineHex(t, i);
      continue;
    }
    ++i;
    if (c == '[') ++livello;
    if (c == ']' && --livello <= 0) return i;
  }
  return t.size();
}

std::size_t fineNome(std::string_view t, std::size_t i) {
  std::size_t j = i + 1;
  while (j < t.size() && !spazioPdf(t[j]) && !delimitatorePdf(t[j])) ++j;
  return j;
}

// Index after the single token or composite value at i (never i itself).
std::size_t fineToken(std::string_view t, std::size_t i) {
  const char c = t[i];
  if (c == '(') return fineStringa(t, i);
  if (c == '[' || apreDizionario(t, i)) return fineComposto(t, i);
  if (c == '<') return fineHex(t, i);
  if (c == '/') return fineNome(t, i);
  std::size_t j = i;
  while (j < t.size() && !spazioPdf(t[j]) && !delimitatorePdf(t[j])) ++j;
  // A lone delimiter such as ")" has no length of its own; stepping over it keeps the callers'
  // loops moving.
  return j == i ? i + 1 : j;
}

std::size_t saltaSpazi(std::string_view t, std::size_t i) {
  while (i < t.size() && spazioPdf(t[i])) ++i;
  return i;
}

// Digits at i; the value saturates above the largest object number.
bool intero(std::string_view t, std::size_t& i, int64_t& valore) {
  const std::size_t inizio = i;
  valore = 0;
  for (; i < t.size() && cifra(t[i]); ++i) {
    // Once the value passes the limit, further digits are consumed but not added, so it cannot
    // overflow and still shows as too large.
    if (valore <= kMaxObjectNumber) valore = valore * 10 + (t[i] - '0');
  }
  return i > inizio;
}

// "n g R" at i: on success fine is after the R and numero is n, or 0 when n
// is no valid object number.
bool riferimentoA(std::string_view t, std::size_t i, std::size_t& fine, int32_t& numero) {
  int64_t n, g;
  if (!intero(t, i, n)) return false;
  std::size_t j = saltaSpazi(t, i);
  // j == i means that no white space separates the two numbers. The generation in g is required
  // but not used.
  if (j == i || !intero(t, j, g)) return false;
  const std::size_t k = saltaSpazi(t, j);
  if (k == j || k >= t.size() || t[k] != 'R') return false;
  // The R must stand alone, so "1 0 RG" is not a reference.
  if (k + 1 < t.size() && !spazioPdf(t[k + 1]) && !delimitatorePdf(t[k + 1])) return false;
  fine = k + 1;
  numero = n >= 1 && n <= kMaxObjectNumber ? static_cast<int32_t>(n) : 0;
  return true;
}

int valoreEsadecimale(char c) {
  if (cifra(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The characters of a hexadecimal string; only those from blank to "~" stay.
std::string decodificaHex(std::string_view cifre) {
  std::string uscita;
  int alta = -1;
  const auto aggiungi = [&](int byte) {
    // Dropping the other bytes reduces two-byte text to its plain characters: "FEFF0041" gives
    // "A".
    if (byte >= 0x20 && byte <= 0x7E) uscita += static_cast<char>(byte);
  };
  for (char c : cifre) {
    const int v = valoreEsadecimale(c);
    if (v < 0) continue;
    if (alta < 0) {
      alta = v;
    } else {
      aggiungi(alta * 16 + v);
      alta = -1;
    }
  }
  // A missing last digit counts as 0, so "414" gives 41 and 40, that is "A@".
  if (alta >= 0) aggiungi(alta * 16);
  return uscita;
}

}  // namespace

bool spazioPdf(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }

// strchr also finds the terminating zero of its list, so code 0 has to be excluded first.
bool delimitatorePdf(char c) { return c != '\0' && std::strchr("()<>[]{}/%", c) != nullptr; }

// Zero bytes vanish, and line breaks and runs of blanks shrink to one blank: "a", blank, CR, LF,
// blank, "b" gives "a b". Tabs stay, and so does one blank at the start.
std::string normalizzaTesto(std::string_view grezzo) {
  std::string testo;
  testo.reserve(grezzo.size());
  for (char c : grezzo) {
    if (c == '\0') continue;
    if (c == '\r' || c == '\n') {
      if (!testo.empty() && testo.back() == ' ') testo.pop_back();
      c = ' ';
    }
    if (c == ' ' && !testo.empty() && testo.back() == ' ') continue;
    testo += c;
  }
  return testo;
}

std::string UnescapeString(std::string_view testo) {
  std::string uscita;
  for (std::size_t i = 0; i < testo.size(); ++i) {
    const auto c = static_cast<unsigned char>(testo[i]);
    // These are the bytes of a UTF-16 byte-order mark and the zero high bytes of its Latin
    // characters, so such text comes out one byte per character.
    if (c == 0 || c == 254 || c == 255) continue;
    if (c != '\\' || i + 1 == testo.size()) {
      uscita += static_cast<char>(c);
      continue;
    }
    const char dopo = testo[++i];
    if (dopo == '\\' || dopo == '(' || dopo == ')') {
      uscita += dopo;
    } else if (dopo >= '0' && dopo <= '7') {
      int codice = 0;
      int cifre = 0;
      // Takes at most three octal digits: "\101" is 1*64 + 0*8 + 1 = 65, "A", and a fourth digit
      // is ordinary text.
      for (; cifre < 3 && i < testo.size() && testo[i] >= '0' && testo[i] <= '7'; ++cifre, ++i)
        codice = codice * 8 + (testo[i] - '0');
      // The digit loop stops one past the last digit and the outer loop advances again.
      --i;
      if (codice >= 1 && codice <= 253) uscita += static_cast<char>(codice);
    }
  }
  return uscita;
}

bool leggiNumeroPdf(std::string_view testo, double& valore) {
  if (!testo.empty() && testo.front() == '+') testo.remove_prefix(1);
  if (testo.empty() || testo.front() == '+') return false;
  const auto [fine, errore] = std::from_chars(testo.data(), testo.data() + testo.size(), valore);
  // The whole text must be one finite number, so "1-2" is refused, although valore may already
  // hold 1.
  return errore == std::errc() && fine == testo.data() + testo.size() && std::isfinite(valore);
}

void ReaderCursor::SkipWhitespace() { pos_ = saltaSpazi(testo_, pos_); }

double ReaderCursor::ReadNumber() {
  SkipWhitespace();
  const std::size_t inizio = pos_;
  while (pos_ < testo_.size() && (cifra(testo_[pos_]) || testo_[pos_] == '-' || testo_[pos_] == '.')) ++pos_;
  double valore = 0;
  // A refused text can leave part of a number in valore, hence the reset.
  if (!leggiNumeroPdf(std::string_view(testo_).substr(inizio, pos_ - inizio), valore)) valore = 0;
  // Skipping the blanks here lets ReadReference find the next number, or the R, directly at pos_.
  SkipWhitespace();
  return valore;
}

int32_t ReaderCursor::ReadReference() {
  const double numero = ReadNumber();
  // The generation number is read to get past it and then dropped.
  ReadNumber();
  if (pos_ >= testo_.size() || testo_[pos_] != 'R') return 0;
  ++pos_;
  // ReadNumber also takes fractions, so "1.5 0 R" is refused here; pos_ is already past the R.
  if (numero < 1 || numero > kMaxObjectNumber || numero != std::floor(numero)) return 0;
  return static_cast<int32_t>(numero);
}

std::vector<int32_t> ReaderCursor::ReadRefOrArray() {
  SkipWhitespace();
  std::vector<int32_t> lista;
  if (pos_ < testo_.size() && testo_[pos_] == '[') {
    const std::size_t fine = fineComposto(testo_, pos_);
    // References nested deeper in the array are listed too, in text order; those with an invalid
    // number, reported as 0, are left out.
    for (const RiferimentoNelTesto& r : riferimentiNelTesto(std::string_view(testo_).substr(pos_ + 1, fine - pos_ - 1)))
      if (r.numero != 0) lista.push_back(r.numero);
    pos_ = fine;
    return lista;
  }
  if (const int32_t numero = ReadReference(); numero != 0) lista.push_back(numero);
  return lista;
}

std::string ReaderCursor::testoRiferito(int32_t numero) const {
  if (numero == 0 || risolvi_ == nullptr) return "";
  return normalizzaTesto((*risolvi_)(numero));
}

// Tries a reference first, since it also begins with a number. "12 0 R" gives the text of object
// 12 and "12" gives "12", while two integers without an R give an empty string and are both
// passed.
std::string ReaderCursor::ReadNumberOrRef() {
  SkipWhitespace();
  std::size_t fine;
  int32_t numero;
  if (riferimentoA(testo_, pos_, fine, numero)) {
    pos_ = fine;
    return testoRiferito(numero);
  }
  const std::size_t inizio = pos_;
  while (pos_ < testo_.size() && (cifra(testo_[pos_]) || testo_[pos_] == '-' || testo_[pos_] == '.')) ++pos_;
  std::string primo = testo_.substr(inizio, pos_ - inizio);
  std::size_t dopo = saltaSpazi(testo_, pos_);
  int64_t secondo;
  if (dopo > pos_ && intero(testo_, dopo, secondo)) {
    pos_ = dopo;
    return "";
  }
  return primo;
}

// Names, arrays and dictionaries come back as written, with slash or brackets; strings come back
// decoded. An empty result can also mean the end of the text or a token not handled here, such as
// true, on which pos_ then stays.
std::string ReaderCursor::ParseToken(bool resolve) {
  SkipWhitespace();
  if (pos_ >= testo_.size()) return "";
  const std::string_view t = testo_;
  const std::size_t inizio = pos_;
  const char c = t[pos_];
  if (c == '/' || c == '[' || apreDizionario(t, pos_)) {
    pos_ = fineToken(t, pos_);
    return testo_.substr(inizio, pos_ - inizio);
  }
  if (c == '(') {
    pos_ = fineStringa(t, pos_);
    // An unclosed string may lack the final parenthesis; its content then runs to the end of the
    // text. The second test keeps a single "(" from being read as its own end.
    const std::size_t fineContenuto = t[pos_ - 1] == ')' && pos_ - 1 > inizio ? pos_ - 1 : pos_;
    return UnescapeString(t.substr(inizio + 1, fineContenuto - inizio - 1));
  }
  if (c == '<') {
    pos_ = fineHex(t, pos_);
    // The closing ">" is passed along, but the decoder ignores what is not a hexadecimal digit.
    return decodificaHex(t.substr(inizio + 1, pos_ - inizio - 1));
  }
  if (!cifra(c)) return "";
  if (resolve) return ReadNumberOrRef();
  std::size_t fine;
  int32_t numero;
  if (riferimentoA(t, pos_, fine, numero)) {
    pos_ = fine;
    return normalizzaTesto(t.substr(inizio, fine - inizio));
  }
  int64_t valore;
  intero(t, pos_, valore);
  std::string primo = testo_.substr(inizio, pos_ - inizio);
  std::size_t dopo = saltaSpazi(t, pos_);
  if (dopo > pos_ && intero(t, dopo, valore)) {
    pos_ = dopo;
    return "";
  }
  return primo;
}

// Searches the first dictionary at or after pos_, at its own level only, as nested values are
// skipped whole. On failure pos_ does not move.
bool ReaderCursor::FindKey(std::string_view nome) {
  const std::string_view t = testo_;
  std::size_t i = t.find("<<", pos_);
  if (i == std::string_view::npos) return false;
  i += 2;
  while (true) {
    i = saltaSpazi(t, i);
    if (i >= t.size() || t.substr(i, 2) == ">>") return false;
    if (t[i] != '/') {
      i = fineToken(t, i);
      continue;
    }
    const std::size_t fine = fineNome(t, i);
    if (t.substr(i + 1, fine - i - 1) == nome) {
      pos_ = fine;
      return true;
    }
    // The value is stepped over, never compared: in "<</Type /Pages /Pages 3 0 R>>" the key Pages
    // matches at its second appearance.
    i = saltaSpazi(t, fine);
    if (i >= t.size() || t.substr(i, 2) == ">>") return false;
    std::size_t dopoRiferimento;
    int32_t numero;
    i = riferimentoA(t, i, dopoRiferimento, numero) ? dopoRiferimento : fineToken(t, i);
  }
}

std::string ReaderCursor::valore(std::string_view chiave, bool resolve) {
  // Starting from the beginning makes the result independent of earlier reads, but the caller's
  // place is lost.
  pos_ = 0;
  return FindKey(chiave) ? ParseToken(resolve) : "";
}

std::vector<int32_t> ReadRefArray(std::string testo) {
  ReaderCursor cursore(std::move(testo));
  return cursore.ReadRefOrArray();
}

// Returns where the closing keyword starts, with true for stream and false for endobj. Whole
// tokens are compared, so these words inside a string or an array do not count.
std::optional<FineOggetto> fineOggetto(std::string_view t, std::size_t i) {
  bool dopoDizionario = false;
  while ((i = saltaSpazi(t, i)) < t.size()) {
    if (t[i] == '%') {
      // Without a line end i becomes npos, which ends the loop.
      i = t.find_first_of("\r\n", i);
      continue;
    }
    const std::size_t fine = fineToken(t, i);
    const std::string_view token = t.substr(i, fine - i);
    if (token == "endobj") return FineOggetto{i, false};
    // The keyword counts only after a dictionary and before CR LF or LF; a lone CR does not do.
    if (token == "stream" && dopoDizionario && (t.substr(fine, 2) == "\r\n" || t.substr(fine, 1) == "\n"))
      return FineOggetto{i, true};
    dopoDizionario = apreDizionario(t, i);
    i = fine;
  }
  return std::nullopt;
}

std::vector<RiferimentoNelTesto> riferimentiNelTesto(std::string_view t) {
  std::vector<RiferimentoNelTesto> riferimenti;
  std::size_t i = 0;
  while (i < t.size()) {
    const char c = t[i];
    if (c == '(' || c == '/' || (c == '<' && !apreDizionario(t, i))) {
      i = fineToken(t, i);
      continue;
    }
    std::size_t fine;
    int32_t numero;
    // A number must begin after white space or a delimiter. In "10 20 0 R" the try at 10 fails, as
    // no R follows 20, and the one at 20 succeeds.
    if (cifra(c) && (i == 0 || spazioPdf(t[i - 1]) || delimitatorePdf(t[i - 1])) && riferimentoA(t, i, fine, numero)) {
      riferimenti.push_back({i, fine, numero});
      i = fine;
      continue;
    }
    // Both characters of "<<" are passed at once, since the second alone would look like the start
    // of a hexadecimal string and hide the references behind it.
    i = c == '<' ? i + 2 : i + 1;
    while (cifra(c) && i < t.size() && cifra(t[i])) ++i;
  }
  return riferimenti;
}

}  // namespace pdf
