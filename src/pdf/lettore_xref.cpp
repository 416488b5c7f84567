/*
 * Fills a source's cross-reference table from the sections of the file held in file_. ParseXref
 * goes from the newest section to older ones and tells by the first byte whether to call
 * tabellaClassica or streamXref. Both pass their dictionary to leggiTrailer, which gathers /Root,
 * /Info, /Size and /Encrypt and gives back the offset of the previous section. Since newer
 * sections come first, whatever is already set wins, for entries as for the roots.
 */
#include <algorithm>
#include <cmath>

#include "inflate.h"
#include "lettore_pdf.h"
#include "servizi_applicazione.h"

namespace pdf {

namespace {

// More sections than any file updated by hand could hold.
constexpr std::size_t kMaxXrefSections = 4096;
// Keys lying further than this after the start of "trailer" are not seen.
constexpr std::size_t kTrailerBytes = 1024;

// Unlike isdigit, this is independent of the locale and defined for negative char values.
bool cifra(char c) { return c >= '0' && c <= '9'; }

std::size_t saltaFineRiga(std::string_view f, std::size_t i) {
  while (i < f.size() && (f[i] == '\r' || f[i] == '\n' || f[i] == ' ')) ++i;
  return i;
}

// The value stops growing once it passes kMaxObjectNumber, so a long run of digits cannot
// overflow, yet i still moves past the whole run. With no digit at i the result is 0.
int64_t cifre(std::string_view f, std::size_t& i) {
  int64_t valore = 0;
  for (; i < f.size() && cifra(f[i]); ++i)
    if (valore <= kMaxObjectNumber) valore = valore * 10 + (f[i] - '0');
  return valore;
}

// The whole numbers of an array text such as "[1 2 1]"; anything else in it
// counts as -1.
std::vector<int64_t> numeriArray(const std::string& testo) {
  std::vector<int64_t> numeri;
  // Drops the opening bracket. An empty text gives an empty list, which streamXref takes as an
  // absent /Index.
  ReaderCursor c(testo.empty() ? "" : testo.substr(1));
  while (true) {
    c.SkipWhitespace();
    if (c.allaFine() || c.testo()[c.posizione()] == ']') return numeri;
    const std::size_t prima = c.posizione();
    const double valore = c.ReadNumber();
    // A cursor that has not moved means no number stood there: the token is skipped and counted as
    // -1. If even that does not advance, the list ends here, or the loop would never finish.
    if (c.posizione() == prima) {
      c.ParseToken(false);
      if (c.posizione() == prima) return numeri;
      numeri.push_back(-1);
      continue;
    }
    // Up to 1e15 a double holds whole numbers exactly, so the conversion loses nothing.
    numeri.push_back(valore >= 0 && valore <= 1e15 && valore == std::floor(valore) ? static_cast<int64_t>(valore)
                                                                                   : -1);
  }
}

// The bytes 01 2C give 1 * 256 + 44 = 300, and an empty field gives 0. Eight bytes are the most
// that fit, hence the width limit in streamXref.
uint64_t bigEndian(std::string_view campo) {
  uint64_t valore = 0;
  for (char c : campo) valore = (valore << 8) | static_cast<unsigned char>(c);
  return valore;
}

}  // namespace

// Reads the section at the offset and the older ones its /Prev chain leads
// to, newest first: an entry set by a newer section is never replaced. The
// chain is followed without recursion and never twice through one offset.
void LettorePdf::ParseXref(uint64_t offset, SourceDocument& doc, Radici& radici) {
  std::set<uint64_t> viste;
  std::optional<uint64_t> sezione = offset;
  while (sezione && viste.insert(*sezione).second && viste.size() <= kMaxXrefSections && !doc.Encrypted) {
    const uint64_t inizio = *sezione;
    // An offset outside the file yields '\0' and so ends in the error below. Otherwise 'x' begins
    // "xref" and a digit begins the object header of a cross-reference stream.
    const char primo = inizio < file_.size() ? file_[inizio] : '\0';
    if (primo == 'x') {
      sezione = tabellaClassica(static_cast<std::size_t>(inizio) + 4, doc, radici);
    } else if (cifra(primo)) {
      sezione = streamXref(inizio, doc, radici);
    } else {
      mostraAvviso("Parsing XRef error");
      // Entries from sections already read stay in doc.Xref, and leggiStruttura carries on with
      // them.
      throw ErroreLettura("Parsing XRef error");
    }
  }
}

std::optional<uint64_t> LettorePdf::tabellaClassica(std::size_t i, SourceDocument& doc, Radici& radici) {
  const std::string_view f = file_;
  i = saltaFineRiga(f, i);
  while (i < f.size() && cifra(f[i])) {
    const int64_t primo = cifre(f, i);
    while (i < f.size() && f[i] == ' ') ++i;
    const int64_t quanti = cifre(f, i);
    i = saltaFineRiga(f, i);
    // Entries are fixed at 20 bytes: in "0000000017 00000 n" plus its line end, the offset takes
    // 10 characters and the letter stands at index 17. The size test keeps that index inside the
    // file.
    for (int64_t k = 0; k < quanti && i + 20 <= f.size(); ++k, i += 20) {
      const int64_t numero = primo + k;
      if (numero > kMaxObjectNumber) throw ErroreLettura("Object number out of range");
      if (doc.Xref.contains(static_cast<int32_t>(numero))) continue;
      // A free entry is stored too, with Kind 0, so an older section cannot bring a deleted object
      // back.
      SourceXrefEntry& v = doc.Xref[static_cast<int32_t>(numero)];
      std::size_t j = i;
      v.Offset = static_cast<uint64_t>(cifre(f, j));
      if (f[i + 17] != 'f') v.Kind = 1;
    }
    i = saltaFineRiga(f, i);
  }
  // A table with no trailer after it ends the chain, keeping the entries read so far.
  if (i >= f.size() || f[i] != 't') return std::nullopt;
  return leggiTrailer(normalizzaTesto(f.substr(i, kTrailerBytes + 1)), doc, radici);
}

// What a trailer or a cross-reference stream dictionary says of the file;
// returns the offset of the previous section, if any.
std::optional<uint64_t> LettorePdf::leggiTrailer(const std::string& testo, SourceDocument& doc, Radici& radici) {
  ReaderCursor c = cursore(testo);
  if (c.FindKey("Encrypt")) doc.Encrypted = true;
  c.LoadCursor(testo);
  if (c.FindKey("Size"))
    doc.Size = std::max(doc.Size, static_cast<int32_t>(std::clamp<double>(c.ReadNumber(), 0, kMaxObjectNumber)));
  c.LoadCursor(testo);
  if (radici.Info == 0 && c.FindKey("Info")) radici.Info = c.ReadReference();
  c.LoadCursor(testo);
  if (radici.Root == 0 && c.FindKey("Root")) radici.Root = c.ReadReference();
  c.LoadCursor(testo);
  if (!c.FindKey("Prev")) return std::nullopt;
  const double prev = c.ReadNumber();
  // A /Prev outside the file ends the chain quietly instead of failing the sections already read.
  if (prev < 0 || prev >= static_cast<double>(file_.size())) return std::nullopt;
  return static_cast<uint64_t>(prev);
}

std::optional<uint64_t> LettorePdf::streamXref(uint64_t offset, SourceDocument& doc, Radici& radici) {
  const OggettoSorgente oggetto = ReadIndirectObject(0, offset, true);
  if (oggetto.Type != "XRef" || !oggetto.HasStream) return std::nullopt;
  // The stream's own dictionary serves as the trailer. It is read before the data is decoded so
  // that an encrypted file stops here, and so that doc.Size is ready for the default /Index.
  const std::optional<uint64_t> prev = leggiTrailer(oggetto.Text, doc, radici);
  if (doc.Encrypted) return std::nullopt;
  ReaderCursor c = cursore(oggetto.Text);
  const std::vector<int64_t> w = numeriArray(c.valore("W", true));
  // A row width of zero is refused because the size test in the loop below would then hold for any
  // number of rows.
  if (w.size() < 3 || w[0] < 0 || w[0] > 8 || w[1] < 0 || w[1] > 8 || w[2] < 0 || w[2] > 8 || w[0] + w[1] + w[2] == 0)
    throw ErroreLettura("Invalid /W in the cross-reference stream");
  std::string dati = decodificaStream(oggetto);
  ReaderCursor parametri = cursore(c.valore("DecodeParms", true));
  double predittore = 1, colonne = 1;
  if (parametri.FindKey("Predictor")) predittore = parametri.ReadNumber();
  parametri.LoadCursor(parametri.testo());
  if (parametri.FindKey("Columns")) colonne = parametri.ReadNumber();
  // Values from 10 up are the PNG predictors, whose row length depends on /Columns; limiting it to
  // the data's size rules out absurd rows.
  if (predittore >= 10) {
    if (colonne < 1 || colonne > static_cast<double>(dati.size())) throw ErroreLettura("Invalid /Columns");
    dati = annullaPredittorePng(dati, static_cast<std::size_t>(colonne));
  }
  std::vector<int64_t> indice = numeriArray(c.valore("Index", true));
  // Without /Index the rows cover the objects from 0 to /Size - 1.
  if (indice.empty()) indice = {0, doc.Size};
  const std::size_t riga = static_cast<std::size_t>(w[0] + w[1] + w[2]);
  std::size_t r = 0;
  for (std::size_t p = 0; p + 1 < indice.size(); p += 2) {
    const int64_t primo = indice[p], quanti = indice[p + 1];
    if (primo < 0 || quanti < 0) throw ErroreLettura("Invalid /Index in the cross-reference stream");
    // r runs on across the subsections while k restarts: with /Index [3 1 10 2], row 0 is object 3
    // and rows 1 and 2 are objects 10 and 11.
    for (int64_t k = 0; k < quanti && (r + 1) * riga <= dati.size(); ++k, ++r) {
      const int64_t numero = primo + k;
      // Object 0 heads the free list and is never a real object; its row is still counted.
      if (numero == 0) continue;
      if (numero > kMaxObjectNumber) throw ErroreLettura("Object number out of range");
      if (doc.Xref.contains(static_cast<int32_t>(numero))) continue;
      const std::string_view campi = std::string_view(dati).substr(r * riga, riga);
      // With /W [1 2 1] the row 01 01 2C 00 means type 1 at offset 300. A type field of width 0
      // stands for type 1.
      const uint64_t tipo = w[0] == 0 ? 1 : bigEndian(campi.substr(0, w[0]));
      const uint64_t campo2 = bigEndian(campi.substr(w[0], w[1]));
      const uint64_t campo3 = bigEndian(campi.substr(w[0] + w[1]));
      // The entry is made before its type is judged, so a free or unusable row keeps Kind 0: voce
      // reports it as not found and older sections do not fill it.
      SourceXrefEntry& v = doc.Xref[static_cast<int32_t>(numero)];
      if (tipo == 1) {
        v.Kind = 1;
        v.Offset = campo2;
      } else if (tipo == 2 && campo2 >= 1 && campo2 <= kMaxObjectNumber && campo3 <= kMaxObjectNumber) {
        v.Kind = 2;
        v.StreamNumber = static_cast<int32_t>(campo2);
        v.StreamIndex = static_cast<int32_t>(campo3);
      }
    }
  }
  return prev;
}

}  // namespace pdf
