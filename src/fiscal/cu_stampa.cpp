// The printed Certificazione Unica: the two pages of each recipient's form
// drawn over the pages of the form of the model year, the template "cu" +
// model year + ".dat": ours, installed with the program, or the official
// one the user put in the data folder.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "cp1252.h"
#include "cu_kscu.h"
#include "file_testo.h"
#include "funzioni_testo.h"
#include "ks_pdf.h"
#include "modello_pdf.h"
#include "motivo_pdf.h"
#include "posizioni_moduli.h"
#include "sostituzioni_insieme.h"

namespace brivanto {

namespace {

// The least number of pages the template must have: a longer PDF passes the check too, and only
// its pages 1 and 2 are drawn.
constexpr int pagineModello = 2;
using namespace moduli;
// The style given to SetFont for the year as well as for the other fields.
constexpr int32_t grassetto = 1;

// The template of the model year can be read: the reason to show when it
// cannot.
EsitoSemplice controllaModello(const QString& modello, const QString& annoModello) {
  // The template's path is split into name and folder for the two messages, with the separators of
  // the platform, so that the user can find the folder as written.
  const QString nome = QFileInfo(modello).fileName();
  const QString dove = QDir::toNativeSeparators(QFileInfo(modello).absolutePath());
  if (!QFile::exists(modello))
    return EsitoSemplice::fallito(
        QStringLiteral("Manca il modello della Certificazione Unica %1.\r\n\r\nCopiare il modello CU %1 ufficiale in "
                       "formato PDF (le due pagine della certificazione dei redditi di lavoro autonomo) nella "
                       "cartella\r\n%2\r\ncon il nome \"%3\" e riprovare.")
            .arg(annoModello, dove, nome));
  if (pagineModelloPdf(modello) < pagineModello)
    return EsitoSemplice::fallito(
        QStringLiteral("Il file \"%1\" della cartella\r\n%2\r\nnon è il modello della Certificazione Unica %3 in "
                       "formato PDF con le sue due pagine.\r\n\r\nSostituirlo con il modello ufficiale e riprovare.")
            .arg(nome, dove, annoModello));
  return riuscito();
}

// "0.00" with the decimal comma and no thousands separator: "1234,50".
QString importoCU(Money importo) {
  // The sign is set apart before the cents are split: -5 cents would give 0 whole euros and lose
  // its minus, while here 5 gives "0" and "05" and the result is "-0,05". The half cent is rounded
  // away from zero.
  const qint64 centesimi = importo.centesimi(Money::Arrotondamento::metaLontanoDaZero);
  const qint64 assoluti = centesimi < 0 ? -centesimi : centesimi;
  return (centesimi < 0 ? QStringLiteral("-") : QString()) + QString::number(assoluti / 100) + u',' +
         QStringLiteral("%1").arg(assoluti % 100, 2, 10, QLatin1Char('0'));
}

// The replacement works on a copy, since QString::replace changes its object: "01/02/1980" is
// drawn as "01  02  1980", two spaces for each slash, and an empty date stays empty.
QString dataCU(const QString& data) { return QString(data).replace(u'/', QStringLiteral("  ")); }

// The fields of one recipient's two pages where the form's table puts
// them, Courier 9 bold but for the year.
class PagineCU {
 public:
  // The document is held by reference and must outlive this object. The path is encoded once, as
  // the same template is imported for each page.
  PagineCU(pdf::ksPDF& doc, const QString& modello) : doc_(doc), modello_(QFile::encodeName(modello).toStdString()) {}

  // The order matters: a page must be open before its fields are drawn, and the year has its own
  // type size, so the font is set twice on page 1. Page 2 sets none and counts on the one left by
  // page 1.
  void disegna(const QString& annoModello, const DatiSostituto& s, const DatiPercettore& p) {
    pagina(1);
    doc_.SetFont("Courier", cu::corpoAnno, grassetto, 0);
    // The model year is the year after the tax year: model 2024 prints 2023.
    testo(cu::annoImposta, QString::number(annoModello.toInt() - 1));
    doc_.SetFont("Courier", cu::corpo, grassetto, 0);
    sostituto(s.anagrafica);
    percettore(p.anagrafica);
    // The whole recipient is passed along with the representative because the date of the
    // certification is kept there.
    rappresentante(s.rappresentante, p);
    pagina(2);
    certificazione(p);
  }

 private:
  // The template page goes in first, so that the fields are drawn over it. Its number counts from
  // 1.
  void pagina(int numero) {
    int32_t n = 0;
    doc_.BeginPage(n);
    doc_.ImportPage(modello_, numero, 0, 0, 0, 0);
  }

  // Composed, upper-cased and cut to the field's characters: a letter and
  // its combining accent are drawn, and counted, as the one letter.
  void testo(const Campo& campo, const QString& t) {
    // Upper case comes before the cut because it can lengthen the text: "ß" becomes "SS", and the
    // limit must count the letters that are drawn.
    const QString maiuscolo = testoComposto(t).toUpper();
    // A field with 0 characters has no limit and takes the whole text.
    doc_.DrawText(campo.x, campo.y,
                  aCp1252(campo.caratteri > 0 ? maiuscolo.left(campo.caratteri) : maiuscolo).toStdString(),
                  campo.allineamento);
  }

  // A zero amount leaves its field blank instead of printing "0,00"; a negative one is drawn with
  // its minus.
  void importo(const Campo& campo, Money valore) {
    if (valore != Money()) testo(campo, importoCU(valore));
  }

  void sostituto(const AnagraficaSostituto& a) {
    testo(cu::cfSostituto, a.codiceFiscale);
    // The first field holds either the company name or the surname; the name field is filled only
    // in the second case.
    if (!a.denominazione.isEmpty()) {
      testo(cu::denominazioneSostituto, a.denominazione);
    } else {
      testo(cu::denominazioneSostituto, a.cognome);
      testo(cu::nomeSostituto, a.nome);
    }
    testo(cu::comuneSostituto, a.comune);
    testo(cu::provinciaSostituto, a.provincia);
    testo(cu::capSostituto, a.cap);
    testo(cu::indirizzoSostituto, a.indirizzo);
    testo(cu::emailSostituto, a.email);
    testo(cu::atecoSostituto, a.codiceAteco);
  }

  void domicilio(const cu::Domicilio& campi, const DomicilioFiscale& d) {
    // The municipality decides for the group: without it the province and the code are left blank
    // as well.
    if (d.comune.isEmpty()) return;
    testo(campi.comune, d.comune);
    testo(campi.provincia, d.provincia);
    testo(campi.codice, d.codiceComune);
  }

  void percettore(const AnagraficaPercettore& a) {
    testo(cu::cfPercettore, a.codiceFiscale);
    testo(cu::cognomePercettore, a.cognome);
    testo(cu::nomePercettore, a.nome);
    testo(cu::sessoPercettore, a.sesso);
    testo(cu::dataNascita, dataCU(a.dataNascita));
    testo(cu::comuneNascita, a.comuneNascita);
    testo(cu::provinciaNascita, a.provinciaNascita);
    domicilio(cu::domicilioAnno, a.domicilioAnno);
    domicilio(cu::domicilioAnnoSuccessivo, a.domicilioAnnoSuccessivo);
    if (!a.cfRappresentante.isEmpty()) testo(cu::cfRappresentante, a.cfRappresentante);
  }

  // The date is drawn for every recipient, the signature only when the representative has a tax
  // code. Trimming drops the joining space when one of the two names is missing.
  void rappresentante(const RappresentanteCU& r, const DatiPercettore& p) {
    testo(cu::dataCertificazione, dataCU(p.certificazione.data));
    if (!r.codiceFiscale.isEmpty()) testo(cu::firma, (r.cognome + u' ' + r.nome).trimmed());
  }

  void certificazione(const DatiPercettore& p) {
    const CertificazioneCU& c = p.certificazione;
    testo(cu::cfPercettore2, p.anagrafica.codiceFiscale);
    // Each recipient has a single second page, so the module number is fixed.
    testo(cu::moduloN, QStringLiteral("0 1"));
    testo(cu::causale, c.causale);
    // The year belongs to these three reasons for payment alone. It is drawn directly, so the
    // upper-casing and the cut of testo do not apply to it.
    if (c.causale == QLatin1String("G") || c.causale == QLatin1String("H") || c.causale == QLatin1String("I"))
      doc_.DrawText(cu::anno.x, cu::anno.y, aCp1252(c.anno).toStdString(), cu::anno.allineamento);
    importo(cu::lordo, c.lordo);
    importo(cu::sommeConvenzionali, c.sommeRegimeConvenzionale);
    // The code goes with its amount: without this test a recipient with no other sums would show a
    // code "0", since only importo skips zeros.
    if (c.altreSomme > Money()) {
      testo(cu::codice, QString::number(c.codice));
      importo(cu::altreSomme, c.altreSomme);
    }
    // importo alone would leave out just the zero; this test keeps a negative taxable amount off
    // the form too.
    if (c.imponibile() > Money()) importo(cu::imponibile, c.imponibile());
    importo(cu::ritenuteAcconto, c.ritenuteAcconto);
    importo(cu::ritenuteImposta, c.ritenuteImposta);
    importo(cu::ritenuteSospese, c.ritenuteSospese);
    importo(cu::addRegionaleAcconto, c.addRegionaleAcconto);
    importo(cu::addRegionaleImposta, c.addRegionaleImposta);
    importo(cu::addRegionaleSospesa, c.addRegionaleSospesa);
    importo(cu::addComunaleAcconto, c.addComunaleAcconto);
    importo(cu::addComunaleImposta, c.addComunaleImposta);
    importo(cu::addComunaleSospesa, c.addComunaleSospesa);
    importo(cu::imponibileAnniPrecedenti, c.imponibileAnniPrecedenti);
    importo(cu::ritenuteAnniPrecedenti, c.ritenuteAnniPrecedenti);
    importo(cu::speseRimborsate, c.speseRimborsate);
    // Reimbursed withholdings are shown for these two reasons only, whatever amount the record
    // carries.
    if ((c.causale == QLatin1String("X") || c.causale == QLatin1String("Y")) && c.ritenuteRimborsate > Money())
      importo(cu::ritenuteRimborsate, c.ritenuteRimborsate);
  }

  pdf::ksPDF& doc_;
  std::string modello_;
};

// One PDF to write. The recipients are pointers into the supply's vector, which must not change
// while the list is in use.
struct DocumentoCU {
  QString nome;
  QList<const DatiPercettore*> percettori;
};

// Either one document with all the recipients, named after the agent, or one for each, named after
// the recipient and numbered from 1: the third for model 2024 ends in "_CU_2024_00003.pdf". The
// number keeps the names apart even when a tax code occurs twice.
QList<DocumentoCU> documenti(const QString& annoModello, const DatiSostituto& s,
                             const std::vector<DatiPercettore>& percettori, bool separa) {
  const auto nome = [&](const QString& codiceFiscale) {
    return soloAlfanumerici(codiceFiscale).toUpper() + QStringLiteral("_CU_") + annoModello;
  };
  QList<DocumentoCU> elenco;
  // The single document is added before the loop, because each pass appends to the last element
  // and the list must not be empty there.
  if (!separa) elenco.append({nome(s.anagrafica.codiceFiscale) + QStringLiteral(".pdf"), {}});
  for (std::size_t i = 0; i < percettori.size(); ++i) {
    if (separa)
      elenco.append({nome(percettori[i].anagrafica.codiceFiscale) +
                         QStringLiteral("_%1.pdf").arg(i + 1, 5, 10, QLatin1Char('0')),
                     {}});
    elenco.last().percettori.append(&percettori[i]);
  }
  return elenco;
}

}  // namespace

DocumentiSostituiti ksCU::Stampa(const QString& annoModello, const CartelleModelli& modelli, const QString& cartella,
                                 bool separa, const std::function<void(int, int)>& avanzamento) const {
  const auto& percettori = fornitura_.percettori;
  if (percettori.empty()) return {};
  const QString modello = modelli.percorso(QStringLiteral("cu") + annoModello + QStringLiteral(".dat"));
  // The template is checked before progress is first reported, so this exit has no progress to
  // close.
  if (const EsitoSemplice pronto = controllaModello(modello, annoModello); !pronto) return {{}, pronto.motivo()};
  // Progress counts recipients, not files, so it runs on across separate documents. The call with
  // (0, 0) closes it on each way out from here on.
  const int totale = int(percettori.size());
  int fatti = 0;
  if (avanzamento) avanzamento(0, totale);

  // Every document is written whole before any takes the place of an older
  // one of the same name.
  SostituzioniInsieme file;
  for (const DocumentoCU& documento : documenti(annoModello, fornitura_.sostituto, percettori, separa)) {
    // The PDF is written under the provisional name; the final path appears only in the messages
    // until the replacement.
    const FileInSostituzione& f = file.nuovo(QDir(cartella).filePath(documento.nome));
    if (!f.creato()) {
      if (avanzamento) avanzamento(0, 0);
      return {{}, messaggioFileNonCreato(f.percorso(), f.creato().motivo())};
    }
    pdf::ksPDF doc;
    doc.Abort();
    bool scritto = !doc.BeginDoc(QFile::encodeName(f.provvisorio()).toStdString()).empty();
    if (scritto) {
      doc.SetScale(3, 1);
      doc.SetFont("Courier", 0, 0, 0);
      PagineCU pagine(doc, modello);
      for (const DatiPercettore* p : documento.percettori) {
        pagine.disegna(annoModello, fornitura_.sostituto, *p);
        if (avanzamento) avanzamento(++fatti, totale);
      }
      // The drawing calls are not tested one by one: the document counts as written only if it
      // closes well and the error number is still 0 at the end.
      scritto = doc.EndDoc() && doc.ErrNumber() == 0;
    }
    // Leaving here skips the replacement at the end, also for the documents already completed in
    // earlier passes.
    if (!scritto) {
      if (avanzamento) avanzamento(0, 0);
      return {{}, messaggioFileNonCreato(f.percorso(), motivoPdfNonScritto(doc, f.percorso()))};
    }
    file.scritto();
  }
  if (avanzamento) avanzamento(0, 0);
  return file.sostituisci();
}

}  // namespace brivanto
