#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <functional>

#include "componi_immagini.h"
#include "componi_pdf.h"
#include "image_bytes.h"
#include "supporto_pdf.h"

namespace pdf {
namespace {

using test::Pixel;

int conta(const std::string& testo, const std::string& cosa) {
  int n = 0;
  for (std::size_t i = testo.find(cosa); i != std::string::npos; i = testo.find(cosa, i + 1)) ++n;
  return n;
}

class Immagini : public ::testing::Test {
 protected:
  std::string file(const std::string& nome, const std::string& byte) {
    const std::string percorso = cartella.percorso(nome);
    test::scriviFile(percorso, byte);
    return percorso;
  }

  // Writes a document of one page per call and returns the file's bytes,
  // after qpdf has found nothing to complain about.
  std::string scrivi(const std::vector<std::function<void(ksPDF&)>>& pagine) {
    test::DocumentoScritto scritto = test::scriviDocumento(uscita, pagine);
    errore = scritto.errore;
    prefisso = scritto.prefisso;
    return std::move(scritto.byte);
  }

  // The first page drawn by poppler at 72 dots per inch: one pixel a point.
  QImage pagina() {
    test::esegui("pdftoppm -r 72 -f 1 -l 1 -png -singlefile '" + uscita + "' '" + uscita + "'");
    return QImage(QString::fromStdString(uscita + ".png"));
  }

  test::CartellaProva cartella;
  const std::string uscita = cartella.percorso("uscita.pdf");
  std::string errore, prefisso;
};

// The picture of four colours drawn 100 points wide at (0, 0): each quarter
// of the box shows its colour, whatever the format and its order of rows.
TEST_F(Immagini, OgniFormatoMostraISuoiColoriAlPostoGiusto) {
  const auto q = test::quadrati();
  auto trasparente = q;
  for (auto& riga : trasparente)
    for (Pixel& p : riga) p.a = 0;
  QImage jpeg(2, 2, QImage::Format_RGB32);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) jpeg.setPixelColor(x, y, QColor(q[y][x].r, q[y][x].g, q[y][x].b));
  jpeg.scaled(16, 16).save(QString::fromStdString(cartella.percorso("foto.jpg")), "JPG", 100);
  struct Caso {
    std::string nome, byte;
  };
  const Caso casi[] = {
      {"colore.png", test::png(q, 2)},
      {"tavolozza.png", test::png(q, 3)},
      {"bmp24.bmp", test::bmp(q, 24)},
      {"bmp32.bmp", test::bmp(q, 32)},
      {"bmp16.bmp", test::bmp(q, 16)},
      {"bmp8.bmp", test::bmp(q, 8)},
      {"bmp8v4.bmp", test::bmp(q, 8, 108)},
      {"rle8.bmp", test::bmp(q, 8, 40, true)},
      {"quattro-colori.bmp", test::bmp(q, 8, 40, false, 4)},
      {"righe.gif", test::gif(q, false, 3)},
      {"intercalata.gif", test::gif(q, true, 3)},
      {"tga24.tga", test::tga(q, 24, false, false)},
      {"tga32.tga", test::tga(q, 32, true, true)},
      {"foto.jpg", ""},
  };
  for (const Caso& caso : casi) {
    const std::string percorso = caso.byte.empty() ? cartella.percorso(caso.nome) : file(caso.nome, caso.byte);
    scrivi({[&](ksPDF& doc) { doc.DrawImage(percorso, 0, 0, 100, 100, 2, ""); }});
    EXPECT_EQ(errore, "") << caso.nome;
    const QImage disegno = pagina();
    const std::pair<QPoint, QColor> punti[] = {
        {{25, 25}, Qt::red}, {{75, 25}, Qt::green}, {{25, 75}, Qt::blue}, {{75, 75}, Qt::white}};
    for (const auto& [punto, colore] : punti) {
      const QColor visto = disegno.pixelColor(punto);
      EXPECT_NEAR(visto.red(), colore.red(), 12) << caso.nome << " " << punto.x() << "," << punto.y();
      EXPECT_NEAR(visto.green(), colore.green(), 12) << caso.nome << " " << punto.x() << "," << punto.y();
      EXPECT_NEAR(visto.blue(), colore.blue(), 12) << caso.nome << " " << punto.x() << "," << punto.y();
    }
  }
}

// The logo of the Libro Unico: 300 × 100 pixels drawn 3.4 cm wide at 11 cm,
// 2.95 cm on three pages: one image object, its dictionary in the order of
// its keys, and the same placement on every page.
TEST_F(Immagini, IlLogoSiIncorporaUnaVoltaESiDisegnaSuOgniPagina) {
  const std::vector<std::vector<Pixel>> logo(100, std::vector<Pixel>(300, Pixel{0, 0, 255}));
  const std::string percorso = file("logoINAIL_BIG.png", test::png(logo, 2));
  const auto disegna = [&](ksPDF& doc) {
    doc.SetScale(3, 1);
    doc.DrawImage(percorso, 11, 2.95f, 3.4f, 0, 1, "");
  };
  const std::string pdf = scrivi({disegna, disegna, disegna});
  EXPECT_EQ(errore, "");
  EXPECT_EQ(conta(pdf, "/Subtype /Image"), 1);
  EXPECT_EQ(conta(pdf, "q 96.378 0 0 -32.126 311.811 115.748 cm /" + prefisso + "IMG_1 Do Q\r"), 3);
  EXPECT_NE(pdf.find("<< /Type /XObject /Subtype /Image /Name /" + prefisso +
                     "IMG_1 /Width 300 /Height 100\n/BitsPerComponent 8 /ColorSpace /DeviceRGB\n"
                     "/DecodeParms <</Predictor 15 /Colors 3 /BitsPerComponent 8 /Columns 300>>\n"
                     "/Filter /FlateDecode\n/Length "),
            std::string::npos)
      << pdf.substr(0, 2000);
  EXPECT_NE(pdf.find("/XObject <<\r/" + prefisso + "IMG_1 "), std::string::npos);
}

TEST_F(Immagini, ImisureSeguonoLeProporzioniDellImmagine) {
  const std::vector<std::vector<Pixel>> immagine(100, std::vector<Pixel>(300, Pixel{0, 0, 0}));
  const std::string percorso = file("larga.png", test::png(immagine, 0));
  struct Caso {
    float larghezza, altezza;
    std::string cm;
  };
  const Caso casi[] = {
      {0, 0, "q 300 0 0 -100 0 100 cm"}, {0, 2, "q 6 0 0 -2 0 2 cm"}, {30, 0, "q 30 0 0 -10 0 10 cm"},
      {10, 10, "q 10 0 0 -10 0 10 cm"}};
  for (const Caso& caso : casi) {
    const std::string pdf = scrivi({[&](ksPDF& doc) { doc.DrawImage(percorso, 0, 0, caso.larghezza, caso.altezza, 1, ""); }});
    EXPECT_NE(test::operatoriPrimaPagina(uscita).find(caso.cm + " /" + prefisso + "IMG_1 Do Q"), std::string::npos)
        << caso.cm << test::operatoriPrimaPagina(uscita);
  }
  // Frame 0 does not match the frame 1 a PNG's entry records: a second image.
  const std::string pdf = scrivi({[&](ksPDF& doc) {
    doc.DrawImage(percorso, 0, 0, 0, 0, 0, "");
    doc.DrawImage(percorso, 0, 0, 0, 0, 0, "");
  }});
  EXPECT_EQ(conta(pdf, "/Subtype /Image"), 2);
}

TEST_F(Immagini, LeMaschereDiColore) {
  const auto q = test::quadrati();
  // Blue (bottom row, read first) and red (top row, read last) fully
  // transparent: the last one in the file's order is the mask.
  auto alfa = q;
  alfa[1][0].a = 0;
  alfa[0][0].a = 0;
  struct Caso {
    std::string nome, byte, maschera, colore;
  };
  const Caso casi[] = {
      {"tavolozza.png", test::png(q, 3, std::string("\xFF\xFF\xFF\0\0", 5)), "/Mask [3 3]", ""},
      {"colore.png", test::png(q, 2, std::string("\0\xFF\0\0\0\0", 6)), "/Mask [255 255 0 0 0 0 ]", ""},
      {"sfondo.gif", test::gif(q, false), "/Mask [0 0 ]", ""},
      {"bianco.bmp", test::bmp(q, 24), "/Mask [255 255 255 255 255 255 ]", "White"},
      {"argento.bmp", test::bmp(q, 24), "/Mask [192 192 192 192 192 192 ]", "Silver"},
      {"tavolozza.bmp", test::bmp(q, 8), "/Mask [3 3 ]", "White"},
      {"quattro-colori.bmp", test::bmp(q, 8, 40, false, 4), "/Mask [3 3 ]", "White"},
      {"fuori-tavolozza.bmp", test::bmp(q, 8, 40, false, 4), "", "Black"},
      {"grigio.bmp", test::bmp(q, 24), "", "%50"},
      {"alfa.tga", test::tga(alfa, 32, false, false), "/Mask [255 255 0 0 0 0 ]", ""},
  };
  for (const Caso& caso : casi) {
    const std::string percorso = file(caso.nome, caso.byte);
    const std::string pdf = scrivi({[&](ksPDF& doc) { doc.DrawImage(percorso, 0, 0, 0, 0, 2, caso.colore); }});
    EXPECT_EQ(errore, "") << caso.nome;
    if (caso.maschera.empty())
      EXPECT_EQ(pdf.find("/Mask"), std::string::npos) << caso.nome;
    else
      EXPECT_NE(pdf.find("/Height 2\n" + caso.maschera + "\n"), std::string::npos) << caso.nome << pdf.substr(0, 1500);
  }
}

// A file that cannot be read is refused with its reason recorded, and leaves
// nothing behind: no image object, no resource, no drawing.
TEST_F(Immagini, UnFileIllegibileNonLasciaNulla) {
  const auto q = test::quadrati();
  const std::string colore = test::png(q, 2);
  const std::string gif = test::gif(q, false);
  const std::string unFotogramma = gif.substr(0, gif.rfind(std::string(",\0\0\0\0", 5)));
  std::string bmpCorta = test::bmp(q, 24);
  bmpCorta.resize(bmpCorta.size() - 4);
  struct Caso {
    std::string nome, byte, errore;
  };
  const Caso casi[] = {
      {"grigio-alfa.png", test::pngConIntestazione(colore, "\x08\x04"), "PNG colour type 4 with 8 bits is not supported"},
      {"alfa.png", test::pngConIntestazione(colore, "\x08\x06"), "PNG colour type 6 with 8 bits is not supported"},
      {"sedici.png", test::pngConIntestazione(colore, "\x10\x02"), "PNG colour type 2 with 16 bits is not supported"},
      {"intercalata.png", test::pngConIntestazione(colore, std::string("\x08\x02\0\0\x01", 5)), "Interlaced or unknown PNG method"},
      {"alta-zero.png", colore.substr(0, 20) + std::string(4, '\0') + colore.substr(24), "Image of no size"},
      {"tronca.png", colore.substr(0, colore.size() - 20), "File too short"},
      {"firma.bmp", "XY" + test::bmp(q, 24).substr(2), "Not a BMP file"},
      {"corta.bmp", bmpCorta, "File too short"},
      {"firma.gif", "GIF88a" + gif.substr(6), "Not a GIF file"},
      {"fotogramma.gif", unFotogramma + ";", "GIF without frame 2"},
      {"senza-tavolozza.gif", gif.substr(0, 10) + '\x01' + gif.substr(11, 2) + gif.substr(25), "GIF without a colour table"},
      {"mappa.tga", std::string(1, '\0') + std::string(1, '\1') + std::string(1, '\1') + test::tga(q, 24, false, false).substr(3), "TGA type 1 not supported"},
      {"vuota.jpg", std::string(30, 'x'), "Not a JPEG file"},
      {"altro.jpeg", colore, "Image format not supported"},
  };
  for (const Caso& caso : casi) {
    const std::string percorso = file(caso.nome, caso.byte);
    const std::string pdf = scrivi({[&](ksPDF& doc) { doc.DrawImage(percorso, 0, 0, 10, 0, 2, ""); }});
    EXPECT_EQ(errore, "ksPDF.DrawImage: " + caso.errore + " - " + percorso) << caso.nome;
    EXPECT_EQ(pdf.find("/Subtype /Image"), std::string::npos) << caso.nome;
    EXPECT_EQ(pdf.find(" Do "), std::string::npos) << caso.nome;
    EXPECT_EQ(pdf.find("/ImageC"), std::string::npos) << caso.nome;
  }
}

// A file beyond the size any image can have is refused before it is read
// (here a valid picture followed by a sparse stretch of zeros).
TEST_F(Immagini, UnFileTroppoGrandeSiRifiutaSenzaLeggerlo) {
  const std::string percorso = file("grande.bmp", test::bmp(test::quadrati(), 24));
  std::filesystem::resize_file(percorso, maxImageFileSize + 1);
  const std::string pdf = scrivi({[&](ksPDF& doc) { doc.DrawImage(percorso, 0, 0, 10, 0, 2, ""); }});
  EXPECT_EQ(errore, "ksPDF.DrawImage: File too large - " + percorso);
  EXPECT_EQ(pdf.find("/Subtype /Image"), std::string::npos);
}

std::vector<std::string> righe(const std::string& operatori) {
  std::vector<std::string> elenco;
  for (std::size_t da = 0, a; (a = operatori.find('\r', da)) != std::string::npos; da = a + 1)
    elenco.push_back(operatori.substr(da, a - da));
  return elenco;
}

// A metafile of window 1000 × 500 drawn 10 cm wide: its transform, pens and
// brushes, a hollow polygon (s), a filled and stroked one under the
// alternate fill mode (b*), a polyline (S); coordinates are signed; a pen
// created after deleting object 0 takes its slot; a record of size 0 ends
// the walk.
TEST_F(Immagini, IlMetafileDiventaTracciati) {
  std::string metafile = test::wmf({
      {0x020B, {0, 0}},
      {0x020C, {500, 1000}},
      {0x02FC, {1, 0, 0}},
      {0x02FA, {0, 20, 0, 0x00FF, 0}},
      {0x012D, {0}},
      {0x012D, {1}},
      {0x0324, {3, 0, 0, -10, 0, 0, 10}},
      {0x01F0, {0}},
      {0x02FC, {0, static_cast<int16_t>(0xFF00), 0}},
      {0x012D, {0}},
      {0x012D, {1}},
      {0x0106, {1}},
      {0x0324, {2, 1, 2, 3, 4}},
      {0x0325, {2, 5, 6, 7, 8}},
  });
  metafile.insert(metafile.size() - 6, std::string("\0\0\0\0\x24\x03", 6));
  metafile.insert(metafile.size() - 6, test::wmf({{0x0325, {2, 9, 9, 9, 9}}}).substr(18));
  const std::string percorso = file("disegno.wmf", metafile);
  scrivi({[&](ksPDF& doc) {
    doc.SetScale(3, 1);
    doc.DrawImage(percorso, 1, 2, 10, 0, 1, "");
  }});
  EXPECT_EQ(errore, "");
  const std::vector<std::string> attese = {
      "q", "0.283 0 0 0.283 28.346 56.693 cm", "1 0 0 1 0 0 cm", "[ ] 0 d", "1 0 0 RG", "2.54 w",
      "0 10 m", "-10 0 l", "0 0 l", "s", "0 1 0 rg", "[ ] 0 d", "1 0 0 RG", "2.54 w", "3 4 m", "1 2 l", "b*",
      "7 8 m", "5 6 l", "S", "Q"};
  EXPECT_EQ(righe(test::operatoriPrimaPagina(uscita)), attese) << test::operatoriPrimaPagina(uscita);
}

// An EPS file of bounding box 0 0 100 50, its lines ending in LF alone: the
// transform, its path with upper-case operators in lower case, F as f* and
// the stroke after it left out; lines whose operands are not numbers as PDF
// writes them, or are too large for a viewer, are not copied into the page.
// Without a usable bounding box nothing is drawn.
TEST_F(Immagini, IlFileEpsDiventaTracciati) {
  const std::string eps =
      "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 100 50\n%%EndProlog\n"
      "0.5 g\n0 0 m\n100 0 L\n100 50 l\nBT /F1 12 Tf (x) Tj ET 0 0 m\n1e3 0 l\n0 51111109681248358191 l\nF\nS\n"
      "1 0 0 Xa\n[3 1] 0 d\n0 0 m\n10 10 l\nS\n%%PageTrailer\n";
  const std::string percorso = file("disegno.eps", eps);
  scrivi({[&](ksPDF& doc) { doc.DrawImage(percorso, 0, 0, 0, 0, 1, ""); }});
  EXPECT_EQ(errore, "");
  const std::vector<std::string> attese = {"q", "0.278 0 0 0.278 0 0 cm", "1 0 0 -1 0 50 cm", "0.5 g", "0 0 m",
                                           "100 0 l", "100 50 l", "f*", "1 0 0 rg", "[3 1] 0 d", "0 0 m", "10 10 l",
                                           "S", "Q"};
  EXPECT_EQ(righe(test::operatoriPrimaPagina(uscita)), attese) << test::operatoriPrimaPagina(uscita);

  for (const std::string riquadro : {"", "%%BoundingBox: 0 0 100 51111109681248358191\r\n"}) {
    const std::string senza = file("senza.eps", "%!PS\r\n" + riquadro + "0 0 m\r\n10 10 l\r\nS\r\nshowpage\r\n");
    scrivi({[&](ksPDF& doc) { doc.DrawImage(senza, 0, 0, 0, 0, 1, ""); }});
    EXPECT_EQ(errore, "ksPDF.DrawImage: EPS without a usable %%BoundingBox - " + senza) << riquadro;
    EXPECT_EQ(righe(test::operatoriPrimaPagina(uscita)), std::vector<std::string>{}) << riquadro;
  }
}

// A dash line whose operator is glued to a string, dictionary, brace or
// array delimiter is no dash line: it is left out, and the page stays one a
// reader can parse, the lines after it each an operator of their own.
TEST_F(Immagini, IlFileEpsNonPortaNellaPaginaSimboliCheNonSonoOperatori) {
  for (const char delimitatore : test::delimitatoriEps) {
    const std::string percorso = file("delimitatore.eps", test::epsConDelimitatore(delimitatore));
    scrivi({[&](ksPDF& doc) { doc.DrawImage(percorso, 0, 0, 0, 0, 1, ""); }});
    EXPECT_EQ(errore, "") << delimitatore;
    const std::vector<std::string> attese = {"q",     "0.278 0 0 0.278 0 0 cm", "1 0 0 -1 0 50 cm", "1 0 0 rg",
                                             "0 0 m", "10 10 l",                "S",                "Q"};
    EXPECT_EQ(righe(test::operatoriPrimaPagina(uscita)), attese) << delimitatore;
  }
}

}  // namespace
}  // namespace pdf
