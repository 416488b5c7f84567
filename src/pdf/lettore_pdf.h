#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cursore_lettura.h"
#include "errore_lettura.h"

namespace pdf {

struct SourcePage {
  // Made negative once the page has been copied into the current output.
  int32_t ObjectNumber = 0;
  float Width = 0, Height = 0;
};

struct SourceXrefEntry {
  // 0 free, 1 at a byte offset, 2 inside an object stream.
  uint8_t Kind = 0;
  uint64_t Offset = 0;
  int32_t StreamNumber = 0, StreamIndex = 0;
  // The number the object received in the output, 0 while not copied.
  int32_t OutputNumber = 0;
  // An object stream once loaded: its objects' offsets in Data (plus one
  // more, the data's length) and its decoded data from /First on.
  int32_t N = 0;
  std::vector<std::size_t> Offsets;
  std::string Data;
};

struct SourceDocument {
  int32_t VersionRaise = 0;
  // The cache key (the path upper-cased) and the path as first given.
  std::string Path, Percorso;
  std::vector<SourcePage> Pages;
  // Only the object numbers the file lists; a number absent here is no object.
  std::unordered_map<int32_t, SourceXrefEntry> Xref;
  int32_t Size = 0;
  std::string Title, Author, Creator, Producer, Subject;
  bool Encrypted = false, PdfA = false;
};

// An object as read: its normalised text (for a stream, its dictionary), its
// /Type without the slash and, when asked for, its raw stream data and /Filter.
struct OggettoSorgente {
  std::string Text, Type, Data, Filter;
  bool HasStream = false;
};

// The source PDF files a document has opened, each read once and kept with
// its cross-reference table, pages and the output numbers of what was copied.
// Whatever a file holds, the reader stays inside its buffers, follows no
// chain forever and allocates nothing larger than the file justifies.
class LettorePdf {
 public:
  using Segnala = std::function<void(const ErroreLettura&)>;

  LettorePdf() = default;
  LettorePdf(const LettorePdf&) = delete;
  LettorePdf& operator=(const LettorePdf&) = delete;

  // Opens the source, or finds it in the cache, and makes it current; returns
  // its page count, 0 on failure. Each failure is handed to segnala and the
  // next step goes on.
  int32_t GetInfo(const std::string& Filename, const Segnala& segnala);
  SourceDocument* corrente();
  int32_t posizioneCorrente() const { return corrente_; }
  void svuota();

  // Keeps the current source's file in memory while a page is being copied.
  class FileAperto {
   public:
    explicit FileAperto(LettorePdf& lettore);
    ~FileAperto();
    FileAperto(const FileAperto&) = delete;
    FileAperto& operator=(const FileAperto&) = delete;

   private:
    LettorePdf& lettore_;
  };

  OggettoSorgente ReadIndirectObject(int32_t numero, uint64_t offset, bool wantStream);
  std::string GetObjectText(int32_t numero);
  std::string GetInheritedValue(const std::string& dizionario, std::string_view chiave);
  // A cursor on the text whose references resolve through this reader.
  ReaderCursor cursore(std::string testo) const { return ReaderCursor(std::move(testo), &risolvi_); }
  // The decoded data of a stream whose filter is Flate or none.
  static std::string decodificaStream(const OggettoSorgente& oggetto);

 private:
  struct Radici {
    int32_t Root = 0, Info = 0;
  };

  void leggiFile(const std::string& percorso);
  void leggiStruttura(SourceDocument& doc, const Segnala& segnala);
  uint64_t offsetStartxref() const;
  void ParseXref(uint64_t offset, SourceDocument& doc, Radici& radici);
  std::optional<uint64_t> tabellaClassica(std::size_t i, SourceDocument& doc, Radici& radici);
  std::optional<uint64_t> streamXref(uint64_t offset, SourceDocument& doc, Radici& radici);
  std::optional<uint64_t> leggiTrailer(const std::string& testo, SourceDocument& doc, Radici& radici);
  void leggiInfo(SourceDocument& doc, int32_t info);
  void leggiPagine(SourceDocument& doc, int32_t root);
  void CollectPages(int32_t nodo, SourceDocument& doc, std::set<int32_t>& visti, int profondita);
  bool cercaPdfA(int32_t root);
  SourceXrefEntry& voce(int32_t numero);
  void ReadObjStream(int32_t numero);
  std::string testoInStream(const SourceXrefEntry& voce);

  std::deque<SourceDocument> SourceDocuments_;
  int32_t corrente_ = 0;
  std::string file_;
  int profondita_ = 0;
  Risolutore risolvi_ = [this](int32_t numero) { return GetObjectText(numero); };
};

}  // namespace pdf
