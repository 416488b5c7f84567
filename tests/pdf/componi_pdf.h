#pragma once

#include <map>
#include <utility>
#include <string>
#include <vector>

// Small PDF files put together object by object, for the structures of
// source files that our writer never produces itself.
namespace pdf::test {

// Data in the zlib format, as a /FlateDecode stream holds it.
std::string comprimiZlib(const std::string& dati);
// A stream object's text: the dictionary's entries, /Length and the data.
std::string flusso(const std::string& voci, const std::string& dati);
// How an object's text stands between "n 0 obj" and "endobj": producers put
// a line break, blanks or blank lines there.
struct Cornice {
  std::string dopoObj = "\n", primaEndobj = "\n";
};
// A whole file of these objects, numbered from 1, with a classic
// cross-reference table; the trailer holds /Size and the given entries.
std::string componiPdf(const std::vector<std::string>& oggetti, const std::string& trailer = "/Root 1 0 R",
                       const std::string& versione = "1.4", const Cornice& cornice = {});
// The file with an incremental update appended: the objects given by number,
// a cross-reference section of their own and a trailer with /Prev.
std::string aggiornaPdf(const std::string& file, const std::map<int, std::string>& oggetti,
                        const std::string& trailer);
void scriviFile(const std::string& percorso, const std::string& byte);
// A source whose strings hold the keywords stream and endobj: the Info's
// title "Live stream notes", subject and author "Rossi", and the dictionaries
// of its one page's content stream and font. The page shows VISTO.
std::string sorgenteParoleChiaveInStringhe();
// One page of text "PRIMO" and "SECONDO" in Helvetica on a 300 × 200 media
// box, as real producers write it, by producer: pdfTeX ("obj <<" and
// ">> endobj" on one line), xdvipdfmx ("obj \n<<"), iText and pdftk
// ("obj\n\n<<"), with an indirect /Length and media box standing after such
// blanks, and a page dictionary full of comments whose content streams are
// Flate under a filter array and under the abbreviation /Fl.
std::vector<std::pair<std::string, std::string>> sorgentiDeiProduttori();
// A template as our writer makes it: one A4 page per text, the text drawn
// near the top of the page in Arial, the content Flate-compressed; the same
// texts give the same bytes.
void scriviModello(const std::string& percorso, const std::vector<std::string>& testi);

}  // namespace pdf::test
