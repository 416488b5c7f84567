#include "inflate.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace pdf {

namespace {

constexpr unsigned kFinestra = 1u << 15;

int paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

}  // namespace

int InflateData(std::string& dati, std::size_t dimensioneIniziale) {
  z_stream stato{};
  if (inflateInit2(&stato, -15) != Z_OK) return 254;
  std::string uscita(std::clamp<std::size_t>(dimensioneIniziale, 1, kMaxInflatedSize), '\0');
  stato.next_in = reinterpret_cast<Bytef*>(dati.data());
  int esito = Z_OK;
  std::size_t consumati = 0;
  while (esito == Z_OK) {
    if (stato.total_out == uscita.size()) {
      if (uscita.size() >= kMaxInflatedSize) break;
      uscita.resize(std::min(kMaxInflatedSize, uscita.size() * 2));
    }
    const std::size_t restanti = dati.size() - consumati;
    stato.avail_in = static_cast<uInt>(std::min<std::size_t>(restanti, kFinestra));
    stato.next_out = reinterpret_cast<Bytef*>(uscita.data() + stato.total_out);
    stato.avail_out = static_cast<uInt>(std::min<std::size_t>(uscita.size() - stato.total_out, kFinestra));
    const uInt primaIn = stato.avail_in;
    const uLong primaOut = stato.total_out;
    esito = inflate(&stato, Z_NO_FLUSH);
    consumati += primaIn - stato.avail_in;
    if (esito == Z_BUF_ERROR) esito = Z_OK;
    // No progress: the data ended before its last block.
    if (esito == Z_OK && stato.total_out == primaOut && primaIn == stato.avail_in) break;
  }
  int stato_finale = esito == Z_STREAM_END ? 0 : 254;
  if (esito == Z_DATA_ERROR && stato.msg != nullptr && std::string_view(stato.msg) == "invalid block type")
    stato_finale = 255;
  uscita.resize(stato.total_out);
  inflateEnd(&stato);
  dati = std::move(uscita);
  return stato_finale;
}

std::string decodificaFlate(std::string_view grezzi) {
  std::string dati(grezzi.substr(std::min<std::size_t>(2, grezzi.size())));
  InflateData(dati, 1000);
  return dati;
}

std::string annullaPredittorePng(std::string_view dati, std::size_t colonne) {
  std::string uscita;
  if (colonne == 0) return uscita;
  const std::size_t righe = dati.size() / (colonne + 1);
  uscita.reserve(righe * colonne);
  std::vector<unsigned char> sopra(colonne, 0), riga(colonne);
  for (std::size_t r = 0; r < righe; ++r) {
    const std::string_view grezza = dati.substr(r * (colonne + 1), colonne + 1);
    const int filtro = static_cast<unsigned char>(grezza[0]);
    for (std::size_t i = 0; i < colonne; ++i) {
      const int x = static_cast<unsigned char>(grezza[i + 1]);
      const int a = i > 0 ? riga[i - 1] : 0;
      const int b = sopra[i];
      const int c = i > 0 ? sopra[i - 1] : 0;
      int predetto = 0;
      switch (filtro) {
        case 1: predetto = a; break;
        case 2: predetto = b; break;
        case 3: predetto = (a + b) / 2; break;
        case 4: predetto = paeth(a, b, c); break;
        default: break;
      }
      riga[i] = static_cast<unsigned char>(x + predetto);
    }
    uscita.append(reinterpret_cast<const char*>(riga.data()), colonne);
    sopra = riga;
  }
  return uscita;
}

}  // namespace pdf
