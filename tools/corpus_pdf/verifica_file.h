#pragma once

#include <string>

// The check of one source PDF: its first and last page imported into a new
// document, a line of text drawn over each, and the output read back by qpdf
// and poppler against the source.
namespace corpus {

struct Risultato {
  std::string esito;
  // The outcome is a fault of ours: a refusal of a clean file, a silent
  // failure, an output the tools complain about or one that lost text.
  bool difetto = false;
  int pagine = 0;
  std::string dettaglio;
};

// The output and the tools' texts go into the work folder, which the caller
// empties afterwards.
Risultato verificaFile(const std::string& sorgente, const std::string& cartellaLavoro);

// The line drawn over every imported page.
inline constexpr const char* testoSovrastampa = "SOVRASTAMPA BRIVANTO";

}  // namespace corpus
