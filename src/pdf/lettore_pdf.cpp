/*
 * Opens source PDF files and reads their objects so that pages can be copied from them. GetInfo
 * finds a source in the cache or adds one, loads its bytes into file_ and lets leggiStruttura fill
 * in the cross-reference table, the document information, the page list and the PDF/A flag. The
 * bytes are released afterwards while what was parsed stays cached, so a later read at a byte
 * offset needs a FileAperto alive and a current source. Object reads meet in ReadIndirectObject,
 * which cuts the text out of file_ or takes it from an object stream loaded on first use.
 */
#include "lettore_pdf.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "inflate.h"

namespace pdf {

namespace {

// Limits that no form template comes near: beyond them the file is corrupt or
// hostile, and reading it is given up instead of exhausting memory or stack.
constexpr uint64_t kMaxFileSize = 256u << 20;
// The 33rd read nested inside the others is the one that throws.
constexpr int kMaxObjectNesting = 32;
// Bounds both the descent in CollectPages and the climb through /Parent in GetInheritedValue.
constexpr int kMaxPageTreeDepth = 64;
// How far past an object's offset the word "obj" is looked for.
constexpr std::size_t kBlock = 4096;

// Changes ASCII letters only, so two spellings of a path that differ in the case of an accented
// letter get separate cache entries.
std::string maiuscole(std::string testo) {
  for (char& c : testo)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return testo;
}

// Counts the objects being read one inside another (an object stream whose
// length is in another object stream, and so on), so that no chain of
// references can recurse without end.
class Annidamento {
 public:
  explicit Annidamento(int& livello) : livello_(livello) {
    // The count is put back before throwing because a destructor does not run for an object whose
    // constructor failed; otherwise one refused read would leave the level raised for good.
    if (++livello_ > kMaxObjectNesting) {
      --livello_;
      throw ErroreLettura("Objects nested too deeply");
    }
  }
  ~Annidamento() { --livello_; }
  Annidamento(const Annidamento&) = delete;
  Annidamento& operator=(const Annidamento&) = delete;

 private:
  int& livello_;
};

// Accepts whole numbers from 0 to massimo: "12" passes, while "12.5" and "-1" throw. The message
// quotes at most 20 characters, however long the bad text is.
int64_t interoDa(const std::string& testo, int64_t massimo) {
  double valore;
  if (!leggiNumeroPdf(testo, valore) || valore < 0 || valore > static_cast<double>(massimo) ||
      valore != std::floor(valore))
    throw ErroreLettura("Invalid number: " + testo.substr(0, 20));
  return static_cast<int64_t>(valore);
}

// Runs one step of opening a source and reports its failure, so that the
// next step can go on; true when the step succeeded.
bool passo(const std::function<void()>& azione, const LettorePdf::Segnala& segnala) {
  try {
    azione();
    return true;
  } catch (const ErroreLettura& e) {
    segnala(e);
  } catch (const std::exception& e) {
    segnala(ErroreLettura(e.what()));
  }
  return false;
}

// The comparison is exact, so the array form matches only with a single filter and no blanks
// inside the brackets.
bool filtroFlate(const std::string& filtro) { return filtro == "/FlateDecode" || filtro == "[/FlateDecode]"; }

}  // namespace

// A source must be current. The file is opened by Percorso, since the upper-cased Path would not
// name it on a case-sensitive file system.
LettorePdf::FileAperto::FileAperto(LettorePdf& lettore) : lettore_(lettore) {
  lettore_.leggiFile(lettore_.corrente()->Percorso);
}

// Swapping with a temporary gives the memory back, where clear() could keep a buffer as large as
// the file.
LettorePdf::FileAperto::~FileAperto() { std::string().swap(lettore_.file_); }

// corrente_ counts from 1, with 0 for no source. The pointer outlasts the opening of further
// sources, because a deque growing at its end leaves its elements in place.
SourceDocument* LettorePdf::corrente() { return corrente_ == 0 ? nullptr : &SourceDocuments_[corrente_ - 1]; }

// The output numbers of copied objects go with the sources, and pointers obtained from corrente()
// stop being valid.
void LettorePdf::svuota() {
  SourceDocuments_.clear();
  corrente_ = 0;
}

void LettorePdf::leggiFile(const std::string& percorso) {
  std::error_code errore;
  const uint64_t dimensione = std::filesystem::file_size(percorso, errore);
  if (errore) throw ErroreLettura(errore.message(), errore.value());
  // Tested before the buffer is sized, so an oversized file costs no memory.
  if (dimensione > kMaxFileSize) throw ErroreLettura("File too large");
  std::FILE* file = std::fopen(percorso.c_str(), "rb");
  if (file == nullptr) throw ErroreLettura(std::generic_category().message(errno), errno);
  file_.resize(dimensione);
  const std::size_t letti = std::fread(file_.data(), 1, file_.size(), file);
  std::fclose(file);
  // The file may have shrunk since its size was asked; the buffer keeps only the bytes really
  // read.
  file_.resize(letti);
}

// A cached source returns its page count without being read again. That includes one whose opening
// partly failed: its entry stays, perhaps with no pages, and its errors are not reported a second
// time.
int32_t LettorePdf::GetInfo(const std::string& Filename, const Segnala& segnala) {
  // Cleared first, so that a file not found leaves no source current.
  corrente_ = 0;
  std::error_code errore;
  if (!std::filesystem::exists(Filename, errore)) {
    segnala(ErroreLettura("File not found", kFileNotFound));
    return 0;
  }
  const std::string chiave = maiuscole(Filename);
  for (std::size_t i = 0; i < SourceDocuments_.size(); ++i) {
    if (SourceDocuments_[i].Path != chiave) continue;
    corrente_ = static_cast<int32_t>(i + 1);
    return static_cast<int32_t>(SourceDocuments_[i].Pages.size());
  }
  SourceDocument& doc = SourceDocuments_.emplace_back();
  doc.Path = chiave;
  doc.Percorso = Filename;
  corrente_ = static_cast<int32_t>(SourceDocuments_.size());
  // FileAperto lives inside the step, so a failure to load is reported like the others and the
  // bytes are freed as soon as the structure is read.
  passo(
      [&] {
        FileAperto aperto(*this);
        leggiStruttura(doc, segnala);
      },
      segnala);
  // An encrypted source is not kept in the cache; asking for it again reads it again.
  if (doc.Encrypted) {
    SourceDocuments_.pop_back();
    corrente_ = 0;
    segnala(ErroreLettura("Invalid file format"));
    return 0;
  }
  return static_cast<int32_t>(doc.Pages.size());
}

// The steps of opening a source, each under its own trap: a step that fails
// is reported and the next one runs on what the earlier ones found.
void LettorePdf::leggiStruttura(SourceDocument& doc, const Segnala& segnala) {
  // In a header such as "%PDF-1.7" byte 7 is the minor version: '7' gives 7 - 3 = 4, and '3' gives
  // 0.
  if (file_.size() >= 8 && file_[7] >= '0' && file_[7] <= '9') doc.VersionRaise = file_[7] - '0' - 3;
  Radici radici;
  // Without any cross-reference data there is nothing more to read, and the
  // failure to report is that one.
  if (!passo([&] { ParseXref(offsetStartxref(), doc, radici); }, segnala) && doc.Xref.empty()) return;
  if (doc.Encrypted) return;
  passo([&] { leggiInfo(doc, radici.Info); }, segnala);
  passo([&] { leggiPagine(doc, radici.Root); }, segnala);
  passo([&] { doc.PdfA = radici.Root != 0 && cercaPdfA(radici.Root); }, segnala);
}

// The number after "startxref" in the last 65 bytes; 0 (no cross-reference
// data there) when it is missing.
uint64_t LettorePdf::offsetStartxref() const {
  const std::string_view coda = std::string_view(file_).substr(file_.size() > 65 ? file_.size() - 65 : 0);
  const std::size_t chiave = coda.find("startxref");
  if (chiave == std::string_view::npos) return 0;
  uint64_t offset = 0;
  // Starts after the 9 letters of the keyword and gathers digits up to the '%' of "%%EOF", passing
  // over line ends: "startxref", a line break and 1234 give 1234.
  for (std::size_t i = chiave + 9; i < coda.size() && coda[i] != '%'; ++i) {
    if (coda[i] < '0' || coda[i] > '9') continue;
    offset = offset * 10 + static_cast<uint64_t>(coda[i] - '0');
    // No loaded file reaches this offset, and stopping here also keeps the sum from overflowing.
    if (offset > kMaxFileSize) return 0;
  }
  return offset;
}

// A file without an information dictionary is no failure; the fields just stay empty.
void LettorePdf::leggiInfo(SourceDocument& doc, int32_t info) {
  if (info == 0) return;
  ReaderCursor c = cursore(GetObjectText(info));
  doc.Title = c.valore("Title", false);
  doc.Author = c.valore("Author", false);
  doc.Creator = c.valore("Creator", false);
  doc.Producer = c.valore("Producer", false);
  doc.Subject = c.valore("Subject", false);
}

void LettorePdf::leggiPagine(SourceDocument& doc, int32_t root) {
  if (root == 0) throw ErroreLettura("No catalog");
  ReaderCursor catalogo = cursore(GetObjectText(root));
  if (!catalogo.FindKey("Pages")) throw ErroreLettura("No page tree");
  std::set<int32_t> visti;
  CollectPages(catalogo.ReadReference(), doc, visti, 0);
}

// Pages in /Kids order, depth first. A node already walked is not walked
// again (a cycle, or a node listed twice), and a tree deeper than any real
// one is given up.
void LettorePdf::CollectPages(int32_t nodo, SourceDocument& doc, std::set<int32_t>& visti, int profondita) {
  if (profondita > kMaxPageTreeDepth) throw ErroreLettura("Page tree too deep");
  // insert tests and records the node in one step, before its children are read, so a child
  // pointing back up finds it already there.
  if (nodo == 0 || !visti.insert(nodo).second) return;
  ReaderCursor c = cursore(GetObjectText(nodo));
  if (!c.FindKey("Kids")) return;
  for (int32_t figlio : c.ReadRefOrArray()) {
    const std::string tipo = cursore(GetObjectText(figlio)).valore("Type", false);
    // Only tree nodes are recorded in visti, so a page listed twice in /Kids gives two entries.
    // Width and Height stay 0 here.
    if (tipo == "/Page") doc.Pages.push_back({figlio});
    if (tipo == "/Pages") CollectPages(figlio, doc, visti, profondita + 1);
  }
}

bool LettorePdf::cercaPdfA(int32_t root) {
  ReaderCursor catalogo = cursore(GetObjectText(root));
  // When the catalog has /Metadata, that alone decides and the output intents are not looked at.
  // The stream's bytes are searched as stored, without decoding.
  if (catalogo.FindKey("Metadata")) {
    const int32_t metadati = catalogo.ReadReference();
    return metadati != 0 &&
           ReadIndirectObject(metadati, 0, true).Data.find("xmlns:pdfaid=") != std::string::npos;
  }
  std::string intenti = catalogo.valore("OutputIntents", false);
  // Without "<<" the value holds references instead of dictionaries: "[12 0 R]" leads to the text
  // of object 12. Only the first reference is followed.
  if (intenti.find("<<") == std::string::npos) {
    const std::vector<int32_t> riferimenti = ReadRefArray(intenti);
    intenti = riferimenti.empty() ? "" : GetObjectText(riferimenti.front());
  }
  return intenti.find("/GTS_PDFA1") != std::string::npos;
}

// Needs a current source; a free entry counts as not found, like an unlisted number. The reference
// stays valid while other entries are added, as unordered_map does not move its elements.
SourceXrefEntry& LettorePdf::voce(int32_t numero) {
  SourceDocument& doc = *corrente();
  const auto trovata = doc.Xref.find(numero);
  if (trovata == doc.Xref.end() || trovata->second.Kind == 0)
    throw ErroreLettura("Object " + std::to_string(numero) + " not found");
  return trovata->second;
}

// References met by a cursor are resolved through here, so each one counts towards the nesting
// limit.
std::string LettorePdf::GetObjectText(int32_t numero) { return ReadIndirectObject(numero, 0, false).Text; }

// With a nonzero numero the place comes from the cross-reference table and offset is ignored. With
// 0 the object is read straight at offset, which is how streamXref reads a section before the
// table lists it.
OggettoSorgente LettorePdf::ReadIndirectObject(int32_t numero, uint64_t offset, bool wantStream) {
  Annidamento annidamento(profondita_);
  OggettoSorgente oggetto;
  if (numero != 0) {
    const SourceXrefEntry& v = voce(numero);
    // An object inside an object stream cannot be a stream itself, so HasStream stays false even
    // when wantStream is set.
    if (v.Kind == 2) {
      oggetto.Text = normalizzaTesto(testoInStream(v));
      oggetto.Type = cursore(oggetto.Text).valore("Type", false);
      if (!oggetto.Type.empty()) oggetto.Type.erase(0, 1);
      return oggetto;
    }
    offset = v.Offset;
  }
  if (offset >= file_.size()) throw ErroreLettura("Object offset outside the file");
  const std::string_view f = file_;
  // The object number before the keyword is skipped, not compared: for "12 0 obj" at offset 100,
  // obj is 5 and the text starts at 108.
  const std::size_t obj = f.substr(offset, kBlock).find("obj");
  if (obj == std::string_view::npos) throw ErroreLettura("No object at offset " + std::to_string(offset));
  std::size_t inizio = offset + obj + 3;
  if (f.substr(inizio, 2) == "\r\n") {
    inizio += 2;
  } else if (inizio < f.size() && (f[inizio] == '\r' || f[inizio] == '\n')) {
    ++inizio;
  }
  const std::optional<FineOggetto> fineTesto = fineOggetto(f, inizio);
  if (!fineTesto) throw ErroreLettura("Object without endobj at offset " + std::to_string(offset));
  const auto [fine, stream] = *fineTesto;
  oggetto.Text = normalizzaTesto(f.substr(inizio, fine - inizio));
  while (!oggetto.Text.empty() && oggetto.Text.back() == ' ') oggetto.Text.pop_back();
  ReaderCursor c = cursore(oggetto.Text);
  oggetto.Type = c.valore("Type", false);
  if (!oggetto.Type.empty()) oggetto.Type.erase(0, 1);
  if (!stream || !wantStream) return oggetto;
  oggetto.Filter = c.valore("Filter", false);
  c.LoadCursor(oggetto.Text);
  // Without /Length the object comes back with HasStream false, which is what callers test before
  // using Data.
  if (!c.FindKey("Length")) return oggetto;
  // /Length may be a reference, and resolving it reads another object inside this one.
  const int64_t lunghezza = interoDa(c.ReadNumberOrRef(), static_cast<int64_t>(f.size()));
  // Skips the 6 letters of "stream" and its line end: with fine at 200, a CR at 206 puts the data
  // at 208 and a lone LF puts it at 207.
  std::size_t dati = fine + 6;
  dati += f.substr(dati, 1) == "\r" ? 2 : 1;
  // dati is compared first so that the subtraction cannot wrap around.
  if (dati > f.size() || static_cast<uint64_t>(lunghezza) > f.size() - dati)
    throw ErroreLettura("Stream data beyond the end of the file");
  oggetto.Data = f.substr(dati, static_cast<std::size_t>(lunghezza));
  oggetto.HasStream = true;
  return oggetto;
}

// Only the filter is undone; a predictor is left in the data, and streamXref removes it itself.
std::string LettorePdf::decodificaStream(const OggettoSorgente& oggetto) {
  if (oggetto.Filter.empty()) return oggetto.Data;
  if (filtroFlate(oggetto.Filter)) return decodificaFlate(oggetto.Data);
  throw ErroreLettura("Unsupported filter " + oggetto.Filter.substr(0, 40));
}

void LettorePdf::ReadObjStream(int32_t numero) {
  SourceXrefEntry& flusso = voce(numero);
  // A positive N marks the stream as loaded. It is set last, so a failure halfway leaves the entry
  // to be read afresh next time.
  if (flusso.N > 0) return;
  const OggettoSorgente oggetto = ReadIndirectObject(numero, 0, true);
  if (!oggetto.HasStream) throw ErroreLettura("Object stream " + std::to_string(numero) + " without data");
  ReaderCursor c = cursore(oggetto.Text);
  const int64_t n = interoDa(c.valore("N", true), kMaxObjectNumber);
  const std::string dati = decodificaStream(oggetto);
  // Held to the data's length, so the subtractions and the substr below stay in range.
  const auto primo = static_cast<std::size_t>(interoDa(c.valore("First", true), static_cast<int64_t>(dati.size())));
  // The header: pairs of object number and offset, separated by blanks.
  std::vector<std::size_t> offsets;
  std::size_t i = 0;
  // Words alternate between object number and offset. With 100 bytes of data, /First 11 and the
  // header "11 0 12 35 ", the offsets are 0 and 35, closed by 100 - 11 = 89. They grow with the
  // words found, so a huge /N alone allocates nothing.
  for (int64_t parola = 0; offsets.size() < static_cast<std::size_t>(n); ++parola) {
    while (i < primo && spazioPdf(dati[i])) ++i;
    if (i >= primo) break;
    const std::size_t inizio = i;
    while (i < primo && !spazioPdf(dati[i])) ++i;
    // Object numbers are dropped because testoInStream looks objects up by index.
    if (parola % 2 == 0) continue;
    double posizione = 0;
    leggiNumeroPdf(std::string_view(dati).substr(inizio, i - inizio), posizione);
    const double massimo = static_cast<double>(dati.size() - primo);
    offsets.push_back(posizione > 0 ? static_cast<std::size_t>(std::min(posizione, massimo)) : 0);
  }
  offsets.push_back(dati.size() - primo);
  flusso.Data = dati.substr(primo);
  flusso.Offsets = std::move(offsets);
  flusso.N = static_cast<int32_t>(flusso.Offsets.size() - 1);
}

// An object kept in an object stream: the stretch of the stream's data from
// its offset to the next one.
std::string LettorePdf::testoInStream(const SourceXrefEntry& v) {
  ReadObjStream(v.StreamNumber);
  const SourceXrefEntry& flusso = voce(v.StreamNumber);
  // A stream holding one object yields it whatever index the table gives.
  const std::size_t indice = flusso.N == 1 ? 0 : static_cast<std::size_t>(v.StreamIndex);
  if (indice >= static_cast<std::size_t>(flusso.N)) throw ErroreLettura("Object outside its object stream");
  const std::size_t da = flusso.Offsets[indice], a = flusso.Offsets[indice + 1];
  // Offsets out of order give an empty text instead of a wrapped length.
  return a > da ? flusso.Data.substr(da, a - da) : "";
}

// Climbs from the given dictionary through /Parent until the key turns up, as for a page whose
// /MediaBox stands on its parent node. The result is empty when the chain ends, returns to a
// parent already visited, or exceeds 65 dictionaries.
std::string LettorePdf::GetInheritedValue(const std::string& dizionario, std::string_view chiave) {
  std::string testo = dizionario;
  std::set<int32_t> visti;
  for (int livello = 0; livello <= kMaxPageTreeDepth; ++livello) {
    ReaderCursor c = cursore(testo);
    if (c.FindKey(chiave)) return c.ParseToken(true);
    c.LoadCursor(testo);
    const int32_t genitore = c.FindKey("Parent") ? c.ReadReference() : 0;
    if (genitore == 0 || !visti.insert(genitore).second) return "";
    testo = GetObjectText(genitore);
  }
  return "";
}

}  // namespace pdf
