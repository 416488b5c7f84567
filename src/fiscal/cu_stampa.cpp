// The printed Certificazione Unica: the two pages of each recipient's form
// drawn over the pages of the official form of the model year, kept as the
// template "cu" + model year + ".dat" in the program folder.
#include <QDir>
#include <QFile>
#include <deque>

#include "cp1252.h"
#include "cu_kscu.h"
#include "file_testo.h"
#include "funzioni_testo.h"
#include "ks_pdf.h"
#include "modello_pdf.h"

namespace brivanto {

namespace {

constexpr int pagineModello = 2;
constexpr int32_t sinistra = 1, destra = 2, centro = 4;
constexpr int32_t grassetto = 1;

EsitoSemplice controllaModello(const QString& cartella, const QString& nome, const QString& annoModello) {
  const QString dove = QDir::toNativeSeparators(cartella);
  const QString modello = QDir(cartella).filePath(nome);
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
  const qint64 centesimi = importo.centesimi(Money::Arrotondamento::metaLontanoDaZero);
  const qint64 assoluti = centesimi < 0 ? -centesimi : centesimi;
  return (centesimi < 0 ? QStringLiteral("-") : QString()) + QString::number(assoluti / 100) + u',' +
         QStringLiteral("%1").arg(assoluti % 100, 2, 10, QLatin1Char('0'));
}

QString dataCU(const QString& data) { return QString(data).replace(u'/', QStringLiteral("  ")); }

// The fields of one recipient's two pages, in centimetres from the page's
// top-left corner, Courier 9 bold but for the year.
class PagineCU {
 public:
  PagineCU(pdf::ksPDF& doc, const QString& modello) : doc_(doc), modello_(QFile::encodeName(modello).toStdString()) {}

  void disegna(const QString& annoModello, const DatiSostituto& s, const DatiPercettore& p) {
    pagina(1);
    doc_.SetFont("Courier", 14, grassetto, 0);
    testo(17.5f, 2.9f, QString::number(annoModello.toInt() - 1), centro);
    doc_.SetFont("Courier", 9, grassetto, 0);
    sostituto(s.anagrafica);
    percettore(p.anagrafica);
    rappresentante(s.rappresentante, p);
    pagina(2);
    certificazione(p);
  }

 private:
  void pagina(int numero) {
    int32_t n = 0;
    doc_.BeginPage(n);
    doc_.ImportPage(modello_, numero, 0, 0, 0, 0);
  }

  // Upper-cased and cut to `massimo` characters (0: not cut).
  void testo(float x, float y, const QString& t, int32_t allineamento, int massimo = 0) {
    const QString maiuscolo = t.toUpper();
    doc_.DrawText(x, y, aCp1252(massimo > 0 ? maiuscolo.left(massimo) : maiuscolo).toStdString(), allineamento);
  }

  void importo(float x, float y, Money valore) {
    if (valore != Money()) testo(x, y, importoCU(valore), destra);
  }

  void sostituto(const AnagraficaSostituto& a) {
    testo(4.5f, 5.4f, a.codiceFiscale, sinistra, 16);
    if (!a.denominazione.isEmpty()) {
      testo(9.5f, 5.4f, a.denominazione, sinistra, 30);
    } else {
      testo(9.5f, 5.4f, a.cognome, sinistra, 30);
      testo(15.7f, 5.4f, a.nome, sinistra, 21);
    }
    testo(4.5f, 6.2f, a.comune, sinistra, 33);
    testo(11.5f, 6.2f, a.provincia, centro, 2);
    testo(12.3f, 6.2f, a.cap, sinistra, 5);
    testo(14.2f, 6.2f, a.indirizzo, sinistra, 29);
    testo(9.5f, 7.0f, a.email, sinistra, 34);
    testo(16.6f, 7.0f, a.codiceAteco, sinistra, 6);
  }

  void domicilio(float y, const DomicilioFiscale& d) {
    if (d.comune.isEmpty()) return;
    testo(4.5f, y, d.comune, sinistra, 54);
    testo(15.7f, y, d.provincia, centro, 2);
    testo(17.1f, y, d.codiceComune, centro, 4);
  }

  void percettore(const AnagraficaPercettore& a) {
    testo(4.5f, 8.0f, a.codiceFiscale, sinistra, 16);
    testo(9.5f, 8.0f, a.cognome, sinistra, 30);
    testo(15.7f, 8.0f, a.nome, sinistra, 21);
    testo(4.5f, 9.2f, a.sesso, sinistra);
    testo(5.3f, 9.2f, dataCU(a.dataNascita), sinistra);
    testo(8.3f, 9.2f, a.comuneNascita, sinistra, 31);
    testo(13.1f, 9.2f, a.provinciaNascita, centro, 2);
    domicilio(10.5f, a.domicilioAnno);
    domicilio(11.7f, a.domicilioAnnoSuccessivo);
    if (!a.cfRappresentante.isEmpty()) testo(4.5f, 13.0f, a.cfRappresentante, sinistra, 16);
  }

  void rappresentante(const RappresentanteCU& r, const DatiPercettore& p) {
    testo(4.5f, 16.8f, dataCU(p.certificazione.data), sinistra);
    if (!r.codiceFiscale.isEmpty())
      testo(7.8f, 16.8f, (r.cognome + u' ' + r.nome).trimmed(), sinistra, 62);
  }

  void certificazione(const DatiPercettore& p) {
    const CertificazioneCU& c = p.certificazione;
    testo(4.5f, 1.2f, p.anagrafica.codiceFiscale, sinistra);
    testo(19.2f, 1.2f, QStringLiteral("0 1"), sinistra);
    testo(4.6f, 4.1f, c.causale, centro);
    if (c.causale == QLatin1String("G") || c.causale == QLatin1String("H") || c.causale == QLatin1String("I"))
      doc_.DrawText(3.2f, 5.4f, aCp1252(c.anno).toStdString(), centro);
    importo(14.0f, 5.4f, c.lordo);
    importo(19.3f, 5.4f, c.sommeRegimeConvenzionale);
    if (c.altreSomme > Money()) {
      testo(4.6f, 6.6f, QString::number(c.codice), centro);
      importo(9.0f, 6.6f, c.altreSomme);
    }
    if (c.imponibile() > Money()) importo(14.0f, 6.6f, c.imponibile());
    importo(19.3f, 6.6f, c.ritenuteAcconto);
    importo(9.0f, 8.0f, c.ritenuteImposta);
    importo(14.0f, 8.0f, c.ritenuteSospese);
    importo(19.3f, 8.0f, c.addRegionaleAcconto);
    importo(9.0f, 9.2f, c.addRegionaleImposta);
    importo(14.0f, 9.2f, c.addRegionaleSospesa);
    importo(19.3f, 9.2f, c.addComunaleAcconto);
    importo(9.0f, 10.5f, c.addComunaleImposta);
    importo(14.0f, 10.5f, c.addComunaleSospesa);
    importo(19.3f, 10.5f, c.imponibileAnniPrecedenti);
    importo(9.0f, 11.7f, c.ritenuteAnniPrecedenti);
    importo(14.0f, 11.7f, c.speseRimborsate);
    if ((c.causale == QLatin1String("X") || c.causale == QLatin1String("Y")) && c.ritenuteRimborsate > Money())
      importo(19.3f, 11.7f, c.ritenuteRimborsate);
  }

  pdf::ksPDF& doc_;
  std::string modello_;
};

struct DocumentoCU {
  QString nome;
  QList<const DatiPercettore*> percettori;
};

QList<DocumentoCU> documenti(const QString& annoModello, const DatiSostituto& s,
                             const std::vector<DatiPercettore>& percettori, bool separa) {
  const auto nome = [&](const QString& codiceFiscale) {
    return soloAlfanumerici(codiceFiscale).toUpper() + QStringLiteral("_CU_") + annoModello;
  };
  QList<DocumentoCU> elenco;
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

Esito<QStringList> ksCU::Stampa(const QString& annoModello, const QString& cartellaProgramma, const QString& cartella,
                                bool separa, const std::function<void(int, int)>& avanzamento) const {
  const auto& percettori = fornitura_.percettori;
  if (percettori.empty()) return QStringList();
  const QString nomeModello = QStringLiteral("cu") + annoModello + QStringLiteral(".dat");
  if (const EsitoSemplice pronto = controllaModello(cartellaProgramma, nomeModello, annoModello); !pronto)
    return Esito<QStringList>::fallito(pronto.motivo());
  const QString modello = QDir(cartellaProgramma).filePath(nomeModello);
  const int totale = int(percettori.size());
  int fatti = 0;
  if (avanzamento) avanzamento(0, totale);

  std::deque<FileInSostituzione> file;
  for (const DocumentoCU& documento : documenti(annoModello, fornitura_.sostituto, percettori, separa)) {
    const FileInSostituzione& f = file.emplace_back(QDir(cartella).filePath(documento.nome));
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
      scritto = doc.EndDoc() && doc.ErrNumber() == 0;
    }
    if (!scritto) {
      if (avanzamento) avanzamento(0, 0);
      return Esito<QStringList>::fallito(messaggioFileNonCreato(f.percorso()) + QStringLiteral("\r\n\r\n") +
                                         QString::fromStdString(doc.ErrDescription()));
    }
  }
  if (avanzamento) avanzamento(0, 0);
  return sostituisciDocumenti(file);
}

}  // namespace brivanto
