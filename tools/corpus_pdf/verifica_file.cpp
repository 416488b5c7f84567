#include "verifica_file.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "comandi.h"
#include "ks_pdf.h"

namespace corpus {

namespace {

// The page is as large as PDF allows, so that no source page, however large,
// has words outside it. The line drawn over the page goes near its bottom,
// below any real source page, so that poppler never joins its words to the
// source's.
constexpr float latoPagina = 14400;
constexpr float altezzaSovrastampa = 14300;

using Insieme = std::set<std::string>;

// The marks of writing direction that pdftotext puts around right-to-left
// runs (U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069) are no part of
// a word.
bool marcaDirezione(std::string_view t) {
  const auto b = [&](std::size_t k) { return k < t.size() ? static_cast<unsigned char>(t[k]) : 0; };
  if (b(0) != 0xE2) return false;
  if (b(1) == 0x80) return b(2) == 0x8E || b(2) == 0x8F || (b(2) >= 0xAA && b(2) <= 0xAE);
  return b(1) == 0x81 && b(2) >= 0xA6 && b(2) <= 0xA9;
}

Insieme parole(const std::string& testo) {
  std::string pulito;
  for (std::size_t i = 0; i < testo.size(); ++i) {
    if (marcaDirezione(std::string_view(testo).substr(i))) {
      pulito += ' ';
      i += 2;
    } else {
      pulito += testo[i];
    }
  }
  std::istringstream flusso(pulito);
  Insieme insieme;
  for (std::string parola; flusso >> parola;) insieme.insert(parola);
  return insieme;
}

// A tool's complaints, one a line, without the file's name, byte positions
// and object numbers, so that the same fault in the source and in our copy
// reads the same.
Insieme lamentele(const std::string& uscita, const std::string& file) {
  std::istringstream righe(uscita);
  Insieme insieme;
  for (std::string riga; std::getline(righe, riga);) {
    for (std::size_t i; (i = riga.find(file)) != std::string::npos;) riga.erase(i, file.size());
    std::string normale;
    for (char c : riga) {
      const bool cifra = std::isdigit(static_cast<unsigned char>(c));
      if (!cifra || normale.empty() || normale.back() != '#') normale += cifra ? '#' : c;
    }
    insieme.insert(normale);
  }
  return insieme;
}

template <typename Elenco>
std::string elenco(const Elenco& cose, std::size_t quante) {
  std::string testo;
  for (const std::string& cosa : cose) {
    if (quante-- == 0) return testo + " …";
    testo += (testo.empty() ? "" : " ") + cosa;
  }
  return testo;
}

std::vector<std::string> differenza(const Insieme& a, const Insieme& b) {
  std::vector<std::string> solo;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(solo));
  return solo;
}

// The source's words missing from the output. A word that stands inside a
// longer word of the output is kept: the output page is larger than the
// source's, so letters that ran past the source page's edge now show.
std::vector<std::string> perse(const Insieme& prima, const Insieme& dopo) {
  std::vector<std::string> mancanti = differenza(prima, dopo);
  std::erase_if(mancanti, [&](const std::string& parola) {
    return std::any_of(dopo.begin(), dopo.end(), [&](const std::string& p) { return p.find(parola) != std::string::npos; });
  });
  return mancanti;
}

struct TestoPagine {
  std::vector<Insieme> parole;
  Insieme lamentele;
};

// The words of the pages of a file, pages apart, and poppler's complaints.
TestoPagine testo(const std::string& pdf, const std::string& txt, const std::vector<std::string>& pagine = {}) {
  std::vector<std::string> comando = {"pdftotext", "-enc", "UTF-8"};
  comando.insert(comando.end(), pagine.begin(), pagine.end());
  comando.insert(comando.end(), {pdf, txt});
  const Esito esito = esegui(comando);
  TestoPagine letto{{}, lamentele(esito.uscita, pdf)};
  const std::string tutto = leggiFile(txt);
  for (std::size_t da = 0, a; (a = tutto.find('\f', da)) != std::string::npos; da = a + 1)
    letto.parole.push_back(parole(tutto.substr(da, a - da)));
  return letto;
}

// The source's pages the output holds, as qpdf copies them, without their
// annotations: the import places a page's content, not the form fields and
// notes laid over it, so their words are not the page's. Renaming the key to
// one of the same length keeps every offset of the file true. Where qpdf
// cannot copy the pages, the source itself, a page at a time.
TestoPagine testoSorgente(const std::string& sorgente, const std::vector<int>& pagine, const std::string& cartella) {
  const std::string copia = cartella + "/riferimento.pdf", txt = cartella + "/sorgente.txt";
  // A file with no annotation key anywhere (and no object streams that could
  // hide one, nor updates that qpdf and poppler may read apart) is read as it
  // is, its few pages at once.
  const std::string byte = leggiFile(sorgente);
  const auto manca = [&](std::string_view chiave) { return byte.find(chiave) == std::string::npos; };
  if (pagine.back() <= 5 && manca("/Annots") && manca("/ObjStm") && manca("/Prev")) {
    TestoPagine tutte = testo(sorgente, txt, {"-f", "1", "-l", std::to_string(pagine.back())});
    TestoPagine scelte{{}, std::move(tutte.lamentele)};
    for (int pagina : pagine)
      scelte.parole.push_back(pagina <= static_cast<int>(tutte.parole.size()) ? tutte.parole[pagina - 1] : Insieme{});
    return scelte;
  }
  std::string scelte;
  for (int pagina : pagine) scelte += (scelte.empty() ? "" : ",") + std::to_string(pagina);
  const Esito esito =
      esegui({"qpdf", "--qdf", "--object-streams=disable", "--empty", "--pages", sorgente, scelte, "--", copia});
  if (esito.codice == 0 || esito.codice == 3) {
    std::string file = leggiFile(copia);
    for (std::size_t i = 0; (i = file.find("/Annots", i)) != std::string::npos; i += 7) file[i + 1] = 'X';
    std::ofstream(copia, std::ios::binary) << file;
    return testo(copia, txt);
  }
  TestoPagine letto;
  for (int pagina : pagine) {
    const std::string n = std::to_string(pagina);
    TestoPagine una = testo(sorgente, txt, {"-f", n, "-l", n});
    letto.parole.push_back(una.parole.empty() ? Insieme{} : una.parole.front());
    letto.lamentele.merge(una.lamentele);
  }
  return letto;
}

// qpdf's warnings and errors, its other lines left out.
Insieme avvisiQpdf(const std::string& file) {
  Insieme avvisi = lamentele(esegui({"qpdf", "--check", file}).uscita, file);
  std::erase_if(avvisi, [](const std::string& riga) {
    return riga.find("WARNING") == std::string::npos && riga.find("ERROR") == std::string::npos;
  });
  return avvisi;
}

// A refusal is ours to mend unless the source is encrypted, has no pages
// or qpdf itself finds it damaged.
Risultato rifiuto(const std::string& sorgente, const std::string& errore, int pagine) {
  if (esegui({"qpdf", "--is-encrypted", sorgente}).codice == 0) return {"rifiutato-cifrato", false, pagine, errore};
  if (esegui({"qpdf", "--show-npages", sorgente}).uscita == "0\n")
    return {"rifiutato-senza-pagine", false, pagine, errore};
  if (esegui({"qpdf", "--check", sorgente}).codice != 0) return {"rifiutato-guasto", false, pagine, errore};
  return {"rifiutato-pulito", true, pagine, errore};
}

// What qpdf finds wrong in the output: nothing, or only what it finds wrong
// in the source too (a damaged stream copied as the source has it).
Risultato controllaUscita(const std::string& sorgente, const std::string& uscita) {
  if (esegui({"qpdf", "--check", uscita}).codice == 0) return {"importato", false, 0, ""};
  const std::vector<std::string> nuovi = differenza(avvisiQpdf(uscita), avvisiQpdf(sorgente));
  if (!nuovi.empty()) return {"uscita-rotta", true, 0, "qpdf: " + elenco(nuovi, 3)};
  return {"importato-guasto", false, 0, "qpdf vi trova i guasti della sorgente"};
}

// The source's words each imported page lost, and poppler's complaints of
// the output that it does not make of the source.
Risultato confronta(const std::string& sorgente, const std::string& uscita, const std::vector<int>& pagine,
                    const std::string& cartella) {
  const TestoPagine prima = testoSorgente(sorgente, pagine, cartella);
  const TestoPagine dopo = testo(uscita, cartella + "/uscita.txt");
  const std::vector<std::string> nuove = differenza(dopo.lamentele, prima.lamentele);
  if (!nuove.empty()) return {"lamentele-poppler", true, 0, elenco(nuove, 3)};
  for (std::size_t i = 0; i < pagine.size() && i < prima.parole.size(); ++i) {
    const std::string pagina = "pagina " + std::to_string(pagine[i]) + ": ";
    if (i >= dopo.parole.size() || !dopo.parole[i].contains("SOVRASTAMPA"))
      return {"senza-sovrastampa", true, 0, pagina};
    const std::vector<std::string> mancanti = perse(prima.parole[i], dopo.parole[i]);
    if (!mancanti.empty())
      return {"testo-perso", true, 0,
              pagina + std::to_string(mancanti.size()) + " di " + std::to_string(prima.parole[i].size()) +
                  " parole perse: " + elenco(mancanti, 6)};
  }
  return {"importato", false, 0, ""};
}

std::string errore(const pdf::ksPDF& doc) { return doc.ErrSource() + ": " + doc.ErrDescription(); }

}  // namespace

Risultato verificaFile(const std::string& sorgente, const std::string& cartella) {
  const std::string uscita = cartella + "/uscita.pdf";
  pdf::ksPDF doc;
  doc.BeginDoc(uscita);
  doc.SetPaperSize(255, latoPagina, latoPagina);
  std::string titolo, soggetto, autore;
  int16_t cifrato = 0, pdfa = 0;
  const int32_t totale = doc.GetInfo(sorgente, titolo, soggetto, autore, cifrato, pdfa);
  if (totale == 0) {
    doc.EndDoc();
    if (doc.ErrNumber() == 0) return {"muto", true, 0, "nessuna pagina e nessun errore"};
    return rifiuto(sorgente, errore(doc), 0);
  }
  std::vector<int> pagine = {1};
  if (totale > 1) pagine.push_back(totale);
  std::string rifiutate;
  for (int pagina : pagine) {
    int32_t n = 0;
    doc.BeginPage(n);
    doc.ImportPage(sorgente, pagina, 0, 0, 0, 0);
    if (doc.ErrNumber() != 0) rifiutate += "pagina " + std::to_string(pagina) + ": " + errore(doc) + " ";
    doc.SetFont("Helvetica", 14, 0, 0);
    doc.DrawText(20, altezzaSovrastampa, testoSovrastampa, 1);
  }
  if (!doc.EndDoc()) return {"uscita-rotta", true, totale, "EndDoc: " + errore(doc)};
  Risultato risultato = controllaUscita(sorgente, uscita);
  if (!risultato.difetto && !rifiutate.empty()) risultato = rifiuto(sorgente, rifiutate, totale);
  if (risultato.esito == "importato") risultato = confronta(sorgente, uscita, pagine, cartella);
  risultato.pagine = totale;
  return risultato;
}

}  // namespace corpus
