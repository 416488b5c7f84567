#include <algorithm>
#include <cmath>

#include "copia_oggetti.h"
#include "formato.h"
#include "inflate.h"
#include "ks_pdf.h"

namespace pdf {

namespace {

struct Riquadro {
  float llx, lly, urx, ury;
  float larghezza() const { return urx - llx; }
  float altezza() const { return ury - lly; }
};

// The media box as four numbers, corners in either order. A box that is
// missing, malformed or of zero width or height cannot be placed: the
// placement divides by its size.
Riquadro leggiMediaBox(std::string_view testo) {
  std::vector<double> numeri;
  std::size_t i = testo.starts_with("[") ? 1 : testo.size();
  while (numeri.size() < 4) {
    while (i < testo.size() && spazioPdf(testo[i])) ++i;
    const std::size_t inizio = i;
    while (i < testo.size() && !spazioPdf(testo[i]) && testo[i] != ']' && testo[i] != '[') ++i;
    double valore;
    if (i == inizio || !leggiNumeroPdf(testo.substr(inizio, i - inizio), valore) || std::abs(valore) > 1e6) break;
    numeri.push_back(valore);
  }
  if (numeri.size() < 4) throw ErroreLettura("Invalid /MediaBox");
  const auto [x0, x1] = std::minmax(numeri[0], numeri[2]);
  const auto [y0, y1] = std::minmax(numeri[1], numeri[3]);
  const Riquadro riquadro{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1),
                          static_cast<float>(y1)};
  if (!(riquadro.larghezza() > 0) || !(riquadro.altezza() > 0)) throw ErroreLettura("Zero-size /MediaBox");
  return riquadro;
}

struct Contenuto {
  std::string dati, filtro, parametri;
};

// The page's content streams as one: a single stream as it is, several
// decoded and joined with a line break between them, so that the last token
// of one and the first of the next never merge.
Contenuto leggiContenuto(LettorePdf& lettore, const std::string& pagina) {
  ReaderCursor c = lettore.cursore(pagina);
  if (!c.FindKey("Contents")) return {};
  std::vector<int32_t> flussi;
  c.SkipWhitespace();
  if (!c.allaFine() && c.testo()[c.posizione()] == '[') {
    flussi = c.ReadRefOrArray();
  } else if (const int32_t numero = c.ReadReference(); numero != 0) {
    const std::string testo = lettore.GetObjectText(numero);
    flussi = testo.starts_with("[") ? ReadRefArray(testo) : std::vector<int32_t>{numero};
  }
  Contenuto contenuto;
  if (flussi.size() == 1) {
    OggettoSorgente flusso = lettore.ReadIndirectObject(flussi.front(), 0, true);
    contenuto.dati = std::move(flusso.Data);
    contenuto.filtro = std::move(flusso.Filter);
    contenuto.parametri = lettore.cursore(flusso.Text).valore("DecodeParms", false);
    return contenuto;
  }
  for (std::size_t i = 0; i < flussi.size(); ++i) {
    if (i > 0) contenuto.dati += '\n';
    contenuto.dati += LettorePdf::decodificaStream(lettore.ReadIndirectObject(flussi[i], 0, true));
    if (contenuto.dati.size() > kMaxInflatedSize) throw ErroreLettura("Page content too large");
  }
  return contenuto;
}

}  // namespace

int32_t ksPDF::apriSorgente(const std::string& Filename) {
  return SourceDocuments_.GetInfo(
      Filename, [&](const ErroreLettura& e) { RecordError("GetInfo", e.numero(), e.what(), Filename); });
}

int32_t ksPDF::GetInfo(const std::string& Filename, std::string& PDFTitle, std::string& PDFSubject,
                       std::string& PDFAuthor, int16_t& PDFEncrypted, int16_t& PDFa) {
  const int32_t pagine = apriSorgente(Filename);
  const SourceDocument* sorgente = SourceDocuments_.corrente();
  if (sorgente == nullptr) return 0;
  PDFTitle = sorgente->Title;
  PDFSubject = sorgente->Subject;
  PDFAuthor = sorgente->Author;
  PDFEncrypted = sorgente->Encrypted ? -1 : 0;
  PDFa = sorgente->PdfA ? -1 : 0;
  return pagine;
}

// Places a page of a source PDF on the open page as a form XObject, copied
// into the output the first time and drawn at the given place every time. A
// page that cannot be read is not drawn, and its failure is recorded.
void ksPDF::ImportPage(const std::string& Filename, int32_t PageNumber, float DestX, float DestY, float xDim,
                       float YDim) {
  const Chiamata chiamata(*this, "ImportPage", {DestX, DestY, xDim, YDim});
  if (!chiamata.valida() || apriSorgente(Filename) == 0) return;
  SourceDocument& sorgente = *SourceDocuments_.corrente();
  if (PageNumber < 1 || PageNumber > static_cast<int32_t>(sorgente.Pages.size())) return;
  SourcePage& pagina = sorgente.Pages[PageNumber - 1];
  const std::string nome = ResourcePrefix_ + "PDF_" + std::to_string(SourceDocuments_.posizioneCorrente()) + "." +
                           std::to_string(PageNumber);
  if (pagina.ObjectNumber > 0) {
    try {
      copiaPagina(sorgente, pagina, nome);
    } catch (const ErroreLettura& e) {
      return RecordError("ImportPage", e.numero(), e.what(), Filename);
    } catch (const std::exception& e) {
      return RecordError("ImportPage", kInvalidFileFormat, e.what(), Filename);
    }
  }
  SetXY(DestX, DestY);
  if (xDim == 0 && YDim == 0) {
    xDim = pagina.Width / ScaleFactor_;
    YDim = pagina.Height / ScaleFactor_;
  } else if (xDim == 0) {
    xDim = YDim * pagina.Width / pagina.Height;
  } else if (YDim == 0) {
    YDim = xDim * pagina.Height / pagina.Width;
  }
  const float sx = xDim * ScaleFactor_ / pagina.Width;
  const float sy = YDim * ScaleFactor_ / pagina.Height;
  AddToContent("q");
  AddToContent(FormatNum(sx) + " 0 0 " + FormatNum(-sy) + " " + FormatCoord(DestX) + " " + FormatCoord(DestY + YDim) +
               " cm");
  AddToContent("/" + nome + " Do");
  AddToContent("Q");
  SetMinVersion(sorgente.VersionRaise);
}

// Reads the page and everything its resources use, then writes the copied
// objects and the form. Nothing reaches the file unless the whole page could
// be read: a failure leaves the output as it was.
void ksPDF::copiaPagina(SourceDocument& sorgente, SourcePage& pagina, const std::string& nome) {
  LettorePdf::FileAperto aperto(SourceDocuments_);
  const std::string testo = SourceDocuments_.GetObjectText(pagina.ObjectNumber);
  const std::string risorse = SourceDocuments_.GetInheritedValue(testo, "Resources");
  const Riquadro box = leggiMediaBox(SourceDocuments_.GetInheritedValue(testo, "MediaBox"));
  Contenuto contenuto = leggiContenuto(SourceDocuments_, testo);
  CopiaOggetti copia(SourceDocuments_, sorgente, LastObjectNumber_);
  // Resources absent all along the chain, or not a dictionary, give an empty one.
  const std::string risorseUscita = risorse.starts_with("<<") ? copia.CopyResources(risorse) : "<< >>";
  const std::string filtro = copia.CopyResources(contenuto.filtro);
  const std::string parametri = copia.CopyResources(contenuto.parametri);
  copia.conferma();

  for (const CopiaOggetti::OggettoCopiato& oggetto : copia.oggetti()) {
    NewObj(oggetto.numero);
    WriteLine(oggetto.testo);
    if (oggetto.conStream) WriteLine("stream\r\n" + oggetto.dati + "\rendstream");
    EndObj();
  }
  const int32_t forma = NewObj(0);
  WriteLine("<< /Type /XObject /Subtype /Form /FormType 1");
  WriteLine("   /BBox [" + FormatNum(box.llx) + " " + FormatNum(box.lly) + " " + FormatNum(box.urx) + " " +
            FormatNum(box.ury) + " ]");
  WriteLine("   /Resources " + risorseUscita);
  WriteLine("   /Length " + std::to_string(contenuto.dati.size()));
  if (!contenuto.dati.empty() && !filtro.empty()) WriteLine("   /Filter " + filtro);
  if (!contenuto.dati.empty() && !parametri.empty()) WriteLine("   /DecodeParms " + parametri);
  WriteLine(">>");
  WriteLine(contenuto.dati.empty() ? "stream\r\nendstream" : "stream\r\n" + contenuto.dati + "\rendstream");
  EndObj();
  controllaScrittura("ImportPage");
  XObjectResources_ += "/" + nome + " " + std::to_string(forma) + " 0 R \r";
  pagina.ObjectNumber = -pagina.ObjectNumber;
  pagina.Width = box.larghezza();
  pagina.Height = box.altezza();
}

}  // namespace pdf

