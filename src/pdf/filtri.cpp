/*
 * Holds four independent encoders that read a view of bytes and build a new string. Run-length
 * encoding measures a run first and falls back to a literal when there is none. LZW keeps its
 * strings in TabellaLzw, which must be emptied before use, and packs its codes with ScrittoreBit
 * until chiudi hands over the result. Base 85 and hexadecimal work directly on groups of four
 * bytes and on single bytes.
 */
#include "filtri.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

namespace pdf {

namespace {

std::size_t lunghezzaSerie(std::string_view dati, std::size_t da) {
  std::size_t n = 1;
  while (da + n < dati.size() && n < 128 && dati[da + n] == dati[da]) ++n;
  return n;
}

// A literal run ends before two equal bytes, or after 128 bytes.
std::size_t lunghezzaLetterale(std::string_view dati, std::size_t da) {
  // Starts one byte on, because the caller has found no pair at da; a following pair is left for
  // the next run.
  std::size_t fine = da + 1;
  while (fine < dati.size() && fine - da < 128 && !(fine + 1 < dati.size() && dati[fine] == dati[fine + 1])) ++fine;
  return fine - da;
}

// Codes packed most significant bit first.
class ScrittoreBit {
 public:
  void scrivi(unsigned codice, int larghezza) {
    accumulatore_ = (accumulatore_ << larghezza) | codice;
    bit_ += larghezza;
    while (bit_ >= 8) {
      bit_ -= 8;
      uscita_ += static_cast<char>((accumulatore_ >> bit_) & 0xFF);
    }
  }
  std::string chiudi() {
    // Left-over bits move to the top of the last byte, with zeros below them.
    if (bit_ > 0) uscita_ += static_cast<char>((accumulatore_ << (8 - bit_)) & 0xFF);
    return std::move(uscita_);
  }

 private:
  std::uint64_t accumulatore_ = 0;
  int bit_ = 0;
  std::string uscita_;
};

// The LZW string table: prefix code and next byte to code, open addressing.
class TabellaLzw {
 public:
  static constexpr unsigned kVuoto = 0xFFFFFFFF;
  static constexpr std::size_t kPosti = 5021;

  // Has to run before the first search: the arrays start as zeros, and without kVuoto in them a
  // search for an absent key would never end. Old codes may stay, as they are read only after
  // their key matches.
  void svuota() { chiavi_.fill(kVuoto); }
  // Enters an absent key itself and leaves its code to the caller. Keys stay below 2^20, so none
  // can equal kVuoto.
  unsigned& posto(unsigned chiave, bool& trovato) {
    std::size_t i = chiave % kPosti;
    while (chiavi_[i] != kVuoto && chiavi_[i] != chiave) i = (i + 1) % kPosti;
    trovato = chiavi_[i] == chiave;
    chiavi_[i] = chiave;
    return codici_[i];
  }

 private:
  std::array<unsigned, kPosti> chiavi_{};
  std::array<unsigned, kPosti> codici_{};
};

constexpr unsigned kLzwClear = 256;
constexpr unsigned kLzwFine = 257;
constexpr unsigned kLzwPrimo = 258;

}  // namespace

std::string RunLengthEncode(std::string_view dati) {
  std::string uscita;
  uscita.reserve(dati.size() + dati.size() / 128 + 2);
  for (std::size_t i = 0; i < dati.size();) {
    const std::size_t serie = lunghezzaSerie(dati, i);
    if (serie >= 2) {
      uscita += static_cast<char>(257 - serie);
      uscita += dati[i];
      i += serie;
    } else {
      const std::size_t n = lunghezzaLetterale(dati, i);
      // Literal lengths 1 to 128 are written as 0 to 127, below the end marker 128.
      uscita += static_cast<char>(n - 1);
      uscita.append(dati.substr(i, n));
      i += n;
    }
  }
  uscita += static_cast<char>(128);
  return uscita;
}

// LZWDecode with EarlyChange 1. The table starts over after the entry
// 2^(9 + level) - 1, so level 0 keeps codes at 9 and 10 bits and level 3
// uses the whole 12-bit range; higher levels count as 3.
std::string LzwEncode(std::string_view dati, int livello) {
  const unsigned ultimaVoce = (1u << (9 + std::clamp(livello, 0, 3))) - 1;
  auto tabella = std::make_unique<TabellaLzw>();
  tabella->svuota();
  ScrittoreBit bit;
  int larghezza = 9;
  unsigned prossimo = kLzwPrimo;
  bit.scrivi(kLzwClear, larghezza);
  // Empty input still gives a full stream: 256 and 257 in 9 bits each, the bytes 80 40 40 in hex.
  if (dati.empty()) {
    bit.scrivi(kLzwFine, larghezza);
    return bit.chiudi();
  }
  unsigned prefisso = static_cast<unsigned char>(dati[0]);
  for (std::size_t i = 1; i < dati.size(); ++i) {
    const unsigned c = static_cast<unsigned char>(dati[i]);
    bool trovato = false;
    unsigned& codice = tabella->posto((prefisso << 8) | c, trovato);
    if (trovato) {
      prefisso = codice;
      continue;
    }
    codice = prossimo;
    bit.scrivi(prefisso, larghezza);
    // The byte that ended the match starts the next string, even across a clear code, so no input
    // is lost.
    prefisso = c;
    // Entry 511 is the last before codes need 10 bits; with EarlyChange 1 the very next code is
    // already wider, a clear code included.
    if (prossimo == 511 || prossimo == 1023 || prossimo == 2047) ++larghezza;
    if (prossimo++ == ultimaVoce) {
      bit.scrivi(kLzwClear, larghezza);
      tabella->svuota();
      larghezza = 9;
      prossimo = kLzwPrimo;
    }
  }
  bit.scrivi(prefisso, larghezza);
  bit.scrivi(kLzwFine, larghezza);
  return bit.chiudi();
}

std::string Ascii85Encode(std::string_view dati) {
  std::string uscita;
  uscita.reserve(dati.size() * 5 / 4 + 7);
  for (std::size_t i = 0; i < dati.size(); i += 4) {
    const std::size_t n = std::min<std::size_t>(4, dati.size() - i);
    std::uint32_t gruppo = 0;
    for (std::size_t k = 0; k < 4; ++k)
      gruppo = (gruppo << 8) | (k < n ? static_cast<unsigned char>(dati[i + k]) : 0u);
    // Only a full group may shrink to z; one trailing zero byte becomes "!!".
    if (n == 4 && gruppo == 0) {
      uscita += 'z';
      continue;
    }
    char cifre[5];
    // Digits come out lowest first, so the array is filled from its end.
    for (int k = 4; k >= 0; --k) {
      cifre[k] = static_cast<char>('!' + gruppo % 85);
      gruppo /= 85;
    }
    uscita.append(cifre, n + 1);
  }
  uscita += "~>";
  return uscita;
}

std::string AsciiHexEncode(std::string_view dati) {
  static constexpr char kCifre[] = "0123456789ABCDEF";
  std::string uscita;
  uscita.reserve(dati.size() * 2);
  // A signed byte such as E9 hex would give a negative index after the shift.
  for (unsigned char b : dati) {
    uscita += kCifre[b >> 4];
    uscita += kCifre[b & 0x0F];
  }
  return uscita;
}

}  // namespace pdf
