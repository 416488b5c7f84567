// What the image fuzz targets share: the input is drawn as an image file of
// the kind each target names, at a few sizes on two pages of an uncompressed
// document, and the document is then read back. It must hold both pages,
// and each page's content as many restores as saves of the graphics state.
// With FUZZ_USCITE set, each output is kept there for qpdf to check.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "cartella_fuzz.h"
#include "inflate.h"
#include "prova_ks_pdf.h"
#include "pdf_reader.h"

namespace fuzz {

inline void fallisce(const std::string& perche) {
  std::fprintf(stderr, "%s\n", perche.c_str());
  std::abort();
}

inline int righe(const std::string& contenuto, const std::string& riga) {
  int n = 0;
  for (std::size_t i = 0; (i = contenuto.find("\r" + riga + "\r", i)) != std::string::npos; ++i) ++n;
  return n;
}

inline void verifica(const std::string& uscita) {
  pdf::PdfReader lettore;
  if (lettore.GetInfo(uscita, [](const pdf::ReadError& e) { fallisce(e.what()); }) != 2) fallisce("pages lost");
  pdf::PdfReader::OpenFile aperto(lettore);
  for (const pdf::SourcePage& pagina : lettore.Current()->Pages) {
    pdf::ReaderCursor c = lettore.Cursor(lettore.GetObjectText(pagina.ObjectNumber));
    c.FindKey("Contents");
    const std::string contenuto = "\r" + lettore.ReadIndirectObject(c.ReadReference(), 0, true).Data;
    if (righe(contenuto, "q") != righe(contenuto, "Q")) fallisce("graphics state unbalanced");
  }
}

inline void conserva(const std::string& uscita) {
  const char* cartella = std::getenv("FUZZ_USCITE");
  if (cartella == nullptr) return;
  static int numero = 0;
  std::filesystem::copy_file(uscita, std::string(cartella) + "/uscita-" + std::to_string(++numero) + ".pdf",
                             std::filesystem::copy_options::overwrite_existing);
}

inline void disegna(const uint8_t* dati, size_t dimensione, const std::string& estensione, int32_t fotogramma,
                    const std::string& maschera) {
  const std::string sorgente = cartella() + "/immagine" + estensione;
  std::ofstream(sorgente, std::ios::binary).write(reinterpret_cast<const char*>(dati), dimensione);
  const std::string uscita = cartella() + "/uscita.pdf";
  {
    pdf::ksPDF doc(pdf::ProvaKsPDF::ServiziFissi());
    pdf::ProvaKsPDF::RendiRipetibile(doc);
    doc.BeginDoc(uscita);
    for (const float larghezza : {0.0f, 50.0f}) {
      int32_t pagina = 0;
      doc.BeginPage(pagina);
      doc.DrawImage(sorgente, 10, 20, larghezza, 0, fotogramma, maschera);
      doc.DrawImage(sorgente, 5, 5, 0, 30, fotogramma, maschera);
    }
    if (!doc.EndDoc()) fallisce("EndDoc failed");
  }
  verifica(uscita);
  conserva(uscita);
}

}  // namespace fuzz
