#pragma once

#include <map>
#include <string>
#include <vector>

// Small PDF files put together object by object, for the structures of
// source files that our writer never produces itself.
namespace pdf::test {

// Data in the zlib format, as a /FlateDecode stream holds it.
std::string comprimiZlib(const std::string& dati);
// A stream object's text: the dictionary's entries, /Length and the data.
std::string flusso(const std::string& voci, const std::string& dati);
// A whole file of these objects, numbered from 1, with a classic
// cross-reference table; the trailer holds /Size and the given entries.
std::string componiPdf(const std::vector<std::string>& oggetti, const std::string& trailer = "/Root 1 0 R",
                       const std::string& versione = "1.4");
// The file with an incremental update appended: the objects given by number,
// a cross-reference section of their own and a trailer with /Prev.
std::string aggiornaPdf(const std::string& file, const std::map<int, std::string>& oggetti,
                        const std::string& trailer);
void scriviFile(const std::string& percorso, const std::string& byte);
// A source whose strings hold the keywords stream and endobj: the Info's
// title "Live stream notes", subject and author "Rossi", and the dictionaries
// of its one page's content stream and font. The page shows VISTO.
std::string sorgenteParoleChiaveInStringhe();
// A template as our writer makes it: one A4 page per text, the text drawn
// near the top of the page in Arial, the content Flate-compressed.
void scriviModello(const std::string& percorso, const std::vector<std::string>& testi);

}  // namespace pdf::test
