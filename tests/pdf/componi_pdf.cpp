/*
 * Builds PDF files as strings and writes them to disk. Each object's text is appended while its
 * position goes into a cross-reference table, and table and trailer follow once the offsets are
 * known. An update starts from a finished file and points back to its last table. The fixed
 * sources take this same path, while the template is drawn by ksPDF itself.
 */
#include "componi_pdf.h"

#include <cstdio>
#include <fstream>

#include <zlib.h>

#include "prova_ks_pdf.h"

namespace pdf::test {

namespace {

// A classic entry is exactly 20 bytes, CR LF included, because readers may reach entry n by
// multiplication. Offset 15 gives "0000000015 00000 n" and the line end.
std::string rigaXref(std::size_t offset) {
  char riga[32];
  std::snprintf(riga, sizeof riga, "%010zu 00000 n\r\n", offset);
  return riga;
}

// Searching from the end finds the newest section of a file already updated. The 9 skips the
// keyword itself; stoul then passes over the line break and stops after the digits. The keyword
// must be present.
std::size_t ultimoStartxref(const std::string& file) {
  const std::size_t chiave = file.rfind("startxref");
  return std::stoul(file.substr(chiave + 9));
}

}  // namespace

std::string comprimiZlib(const std::string& dati) {
  // The worst-case size, so compress2 has room even for data that does not shrink; the call then
  // overwrites it with the real length.
  uLongf dimensione = compressBound(dati.size());
  std::string uscita(dimensione, '\0');
  compress2(reinterpret_cast<Bytef*>(uscita.data()), &dimensione, reinterpret_cast<const Bytef*>(dati.data()),
            dati.size(), 9);
  // Without this cut the unused zero bytes would be counted in the /Length that flusso writes.
  uscita.resize(dimensione);
  return uscita;
}

// /Length counts the data alone, not the line break before endstream: "abc" gives /Length 3.
std::string flusso(const std::string& voci, const std::string& dati) {
  return "<< " + voci + " /Length " + std::to_string(dati.size()) + " >>\nstream\n" + dati + "\nendstream";
}

std::string componiPdf(const std::vector<std::string>& oggetti, const std::string& trailer,
                       const std::string& versione, const Cornice& cornice) {
  std::string file = "%PDF-" + versione + "\n%\xE2\xE3\xCF\xD3\n";
  std::string tabella = "xref\n0 " + std::to_string(oggetti.size() + 1) + "\n0000000000 65535 f\r\n";
  for (std::size_t i = 0; i < oggetti.size(); ++i) {
    // The offset must be taken before the object is appended. With version "1.4" the two header
    // lines fill 15 bytes, so object 1 is entered at 15.
    tabella += rigaXref(file.size());
    file += std::to_string(i + 1) + " 0 obj" + cornice.dopoObj + oggetti[i] + cornice.primaEndobj + "endobj\n";
  }
  const std::size_t xref = file.size();
  return file + tabella + "trailer\n<< /Size " + std::to_string(oggetti.size() + 1) + " " + trailer +
         " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
}

std::string aggiornaPdf(const std::string& file, const std::map<int, std::string>& oggetti,
                        const std::string& trailer) {
  std::string aggiornato = file;
  std::string tabella = "xref\n";
  // The last /Size is the one in force; stoi stops at the blank after it.
  int dimensione = std::stoi(file.substr(file.rfind("/Size ") + 6));
  for (const auto& [numero, testo] : oggetti) {
    // Each object gets a subsection of its own, so the numbers may have gaps.
    tabella += std::to_string(numero) + " 1\n" + rigaXref(aggiornato.size());
    aggiornato += std::to_string(numero) + " 0 obj\n" + testo + "\nendobj\n";
    // Replacing object 5 of a file with /Size 7 leaves 7; adding object 9 raises it to 10.
    dimensione = std::max(dimensione, numero + 1);
  }
  const std::size_t xref = aggiornato.size();
  return aggiornato + tabella + "trailer\n<< /Size " + std::to_string(dimensione) + " /Prev " +
         std::to_string(ultimoStartxref(file)) + " " + trailer + " >>\nstartxref\n" + std::to_string(xref) +
         "\n%%EOF\n";
}

void scriviFile(const std::string& percorso, const std::string& byte) {
  std::ofstream(percorso, std::ios::binary) << byte;
}

// A reader that searches for bare keywords would end object 3 at the endobj inside its subject, or
// take the font, object 6, for a stream.
std::string sorgenteParoleChiaveInStringhe() {
  return componiPdf({"<< /Type /Catalog /Pages 2 0 R >>",
                     "<< /Type /Pages /Kids [4 0 R] /Count 1 >>",
                     "<< /Title (Live stream notes) /Subject (a>stream\nendobj b) /Author (Rossi) >>",
                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 5 0 R "
                     "/Resources << /Font << /F1 6 0 R >> >> >>",
                     flusso("/Nota (contenuto stream)", "BT /F1 12 Tf 20 50 Td (VISTO) Tj ET"),
                     "<< /Type /Font /Subtype /Type1 /Nota (font\nstream) /BaseFont /Helvetica >>"},
                    "/Root 1 0 R /Info 3 0 R");
}

std::vector<std::pair<std::string, std::string>> sorgentiDeiProduttori() {
  const std::string primo = "BT /F1 24 Tf 20 120 Td (PRIMO) Tj ET";
  const std::string secondo = "BT /F1 24 Tf 20 60 Td (SECONDO) Tj ET";
  // All ten objects stand in every file; the page and object 4 decide whether the plain stream 7
  // or the compressed 9 and 10 are shown. Object 8 is the length of 7: 36 + 37 bytes and the blank
  // between them, 74.
  const auto oggetti = [&](const std::string& pagina, const std::string& contenuti) {
    return std::vector<std::string>{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        pagina,
        contenuti,
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "[0 0 300 200]",
        "<< /Length 8 0 R >>\nstream\n" + primo + " " + secondo + "\nendstream",
        "   " + std::to_string(primo.size() + secondo.size() + 1),
        flusso("/Filter [ /FlateDecode ]", comprimiZlib(primo)),
        flusso("/Filter /Fl", comprimiZlib(secondo)),
    };
  };
  const std::string semplice =
      "<< /Type /Page /Parent 2 0 R /MediaBox 6 0 R /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>";
  // A comment runs to the end of its line, so the first ">>" after "two streams" closes nothing,
  // while the percent sign within the string starts no comment. /Contents is direct here, hence
  // the null object 4.
  const std::string commentata =
      "<< /Type /Page % the page\n/Parent 2 0 R /MediaBox 6 0 R\n/Resources << % fonts\n/Font << /F1 5 0 R >> >> "
      "/Nota (100% testo)\n/Contents [9 0 R 10 0 R] %% two streams >>\n>>";
  const auto file = [&](const std::string& pagina, const std::string& contenuti, const Cornice& cornice) {
    return componiPdf(oggetti(pagina, contenuti), "/Root 1 0 R", "1.4", cornice);
  };
  return {
      {"pdftex", file(semplice, "[7 0 R]", {" ", " "})},
      {"xdvipdfmx", file(semplice, "[9 0 R 10 0 R]", {" \n", "\n"})},
      {"itext", file(semplice, "[7 0 R]", {"\n\n", "\n\n"})},
      {"commenti", file(commentata, "null", {})},
  };
}

void scriviModello(const std::string& percorso, const std::vector<std::string>& testi) {
  ksPDF doc(ProvaKsPDF::ServiziFissi());
  // The fixed date alone is not enough: the resource prefix and the single thread are set here
  // too, before anything is drawn.
  ProvaKsPDF::RendiRipetibile(doc);
  doc.SetCompression(2, 0, 0);
  doc.BeginDoc(percorso);
  doc.SetFont("Arial", 12, 0, 0);
  for (const std::string& testo : testi) {
    int32_t n = 0;
    doc.BeginPage(n);
    doc.DrawText(72, 100, testo, 1);
  }
  doc.EndDoc();
}

}  // namespace pdf::test
