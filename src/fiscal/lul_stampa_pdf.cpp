#include "lul_stampa_pdf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <span>

#include "ambiente_dati.h"
#include "apri_con_shell.h"
#include "cartella_dati.h"
#include "cp1252.h"
#include "file_in_sostituzione.h"
#include "file_testo.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "interazione.h"
#include "ks_pdf.h"
#include "lul_pagine_stampate.h"
#include "md5.h"
#include "motivo_pdf.h"
#include "posizioni_moduli.h"
#include "sessione.h"

namespace brivanto {

namespace {

using namespace moduli::lul;
using moduli::Campo;
using moduli::destra;
using moduli::sinistra;
constexpr int32_t centrato = moduli::centro, inMezzo = 32;
// Boxes of text are drawn without frame: the template draws the form.
constexpr int32_t soloTesto = 1;
const QString a_capo = QStringLiteral("\r\n");

// Composed, then Windows-1252: a letter and its combining accent are drawn
// as the one accented letter, a stored backtick as the apostrophe it
// stands for.
std::string cp(const QString& testo) { return aCp1252(testoMostrato(testoComposto(testo))).toStdString(); }

const QString nomeLogo = QStringLiteral("logoINAIL_BIG.png");

QString logoMancante(const QString& cartellaDati) {
  return QStringLiteral("Il logo INAIL (il file \"%1\") non è stato trovato: i cedolini vidimati e annullati sono "
                        "stampati senza il logo, al suo posto resta uno spazio vuoto.\r\n\r\nPer stampare il logo, "
                        "copiare il file \"%1\" nella cartella\r\n%2")
      .arg(nomeLogo, QDir::toNativeSeparators(cartellaDati));
}

void avvisa(const Contesto& c, const QString& testo) { c.interazione.messaggio(testo, titoloAttenzione, Icona::errore); }

class Disegno {
 public:
  Disegno(pdf::ksPDF& doc, const QString& modello, const QString& logo, const Impostazioni& imp)
      : doc_(doc), modello_(QFile::encodeName(modello).toStdString()), logo_(QFile::encodeName(logo).toStdString()),
        imp_(imp) {}

  // The page on as many sheets as its lines need.
  void pagina(const PaginaLUL& p) {
    qsizetype prima = 0;
    do {
      int32_t n = 0;
      doc_.BeginPage(n);
      filigrana(p);
      doc_.ImportPage(modello_, 1, 0, 0, 0, 0);
      doc_.SetFont("Courier", 9, 0, 0);
      const float h = doc_.GetTextHeight();
      const qsizetype perFoglio = std::max<qsizetype>(1, qsizetype((fineVoci - inizioVoci) / h));
      const qsizetype fine = std::min(p.voci.size(), prima + perFoglio);
      intestazione(p);
      if (fine == p.voci.size()) importi(p);
      voci(std::span<const VoceLUL>(p.voci.constData() + prima, std::size_t(fine - prima)), h);
      doc_.EndPage();
      prima = fine;
    } while (prima < p.voci.size());
  }

 private:
  void testo(float x, float y, const QString& t, int32_t allineamento) { doc_.DrawText(x, y, cp(t), allineamento); }
  void testo(const Campo& c, const QString& t) { testo(c.x, c.y, t, c.allineamento); }
  void riquadro(float x, float y, float w, float h, const QString& t, int32_t allineamento) {
    doc_.DrawTextBox(x, y, w, h, cp(t), allineamento, soloTesto);
  }
  void riquadro(const Riquadro& r, const QString& t, int32_t allineamento) {
    riquadro(r.x, r.y, r.larghezza, r.altezza, t, allineamento);
  }

  // Under the template: "BOZZA" or "ANNULLATO" across the sheet.
  void filigrana(const PaginaLUL& p) {
    const QString stato = p.stato();
    if (stato == QLatin1String("V")) return;
    const bool annullato = stato == QLatin1String("A");
    const float w = doc_.GetPageWidth(false), h = doc_.GetPageHeight(false);
    doc_.SetColorText("#e0e0e0");
    doc_.SetTextHorizontalScaling(120);
    doc_.BeginSpace(w / 2, h / 2, 1, 1, 60);
    doc_.SetFont("Arial", annullato ? 120 : 190, 0, 0);
    riquadro(-w / 2, -h / 2, w, h, annullato ? QStringLiteral("ANNULLATO") : QStringLiteral("BOZZA"),
             centrato | inMezzo);
    doc_.EndSpace();
    doc_.SetColorText("Black");
    doc_.SetTextHorizontalScaling(100);
    if (!annullato) {
      doc_.SetFont("Arial", 24, 1, 0);
      testo(centroVidimazione, 3.5f, QStringLiteral("*BOZZA*"), centrato);
    }
  }

  void intestazione(const PaginaLUL& p) {
    const bool vidimata = p.vidimata();
    if (vidimata) {
      testo(centroVidimazione, 2.9f, QStringLiteral("VIDIMAZIONE"), centrato);
      // Without the logo its place stays blank: the page is the record.
      if (!logo_.empty()) doc_.DrawImage(logo_, 11, 2.95f, 3.4f, 0, 0, "");
      doc_.SetFont("Courier", 8, 0, 0);
      testo(centroVidimazione, 3.9f, p.campo("AutSede"), centrato);
      doc_.SetFont("Courier", 9, 0, 0);
      riquadro(autorizzazione,
               QStringLiteral("Aut. n. ") + p.campo("AutNum") + a_capo + QStringLiteral("del ") + p.campo("AutData") +
                   a_capo + QStringLiteral("Codice Unità: ") + p.campo("AutCodiceSede"),
               centrato | inMezzo);
      doc_.BeginSpace(1.1f, 23.5f, 1, 1, 90);
      testo(0, 0, imp_.opzAutorizzazioneLUL, sinistra);
      doc_.EndSpace();
    }
    riquadro(ragioneSociale, p.campo("ragioneSociale"), sinistra);
    if (vidimata)
      riquadro(numeroLibro,
               QStringLiteral("LIBRO UNICO DEL LAVORO") + a_capo + QStringLiteral("N° ") + p.campo("NumeroLUL").trimmed(),
               centrato);
    riquadro(vociTariffa, QStringLiteral("Voci di tariffa") + a_capo + p.campo("VociTariffa").trimmed(),
             centrato);
    for (const Casella& c : caselle)
      riquadro(c.x, c.y, c.larghezza, altezzaCasella, p.campo(c.colonna), c.allineamento);
  }

  // The amounts, the payment and the totals: on the page's last sheet.
  void importi(const PaginaLUL& p) {
    const QString extra = p.campo("CompensiEXTRA").trimmed();
    if (const std::optional<Money> m = Money::leggi(extra); !extra.isEmpty() && (!m || *m != Money()))
      testo(notaAltriSostituti,
            QStringLiteral("* Imponibile corrisposto da altri sostituti d’imposta: ") + extra + QStringLiteral(" €"));
    for (const Importo& i : moduli::lul::importi) testo(i.x, i.y, p.campo(i.colonna), destra);
    testo(accredito, p.campo("Accredito"));
    testo(elaborato, p.campo("Elaborato"));
    testo(dataStampa, p.campo("StampaData"));
    testo(oraStampa, p.campo("StampaOra"));
    doc_.SetFont("Courier", 10, 1, 0);
    for (const Importo& i : totali) testo(i.x, i.y, p.campo(i.colonna), destra);
    riquadro(conguaglio, p.campo("Conguaglio"), sinistra);
    riquadro(ratei, p.campo("Ratei"), sinistra);
    doc_.SetFont("Courier", 9, 0, 0);
  }

  void voci(std::span<const VoceLUL> voci, float h) {
    doc_.SetFont("Courier", 9, 0, 0);
    float y = inizioVoci;
    for (const VoceLUL& v : voci) {
      nellaColonna(voceDescrizione, y, v.descrizione);
      testo(voceBase.x, y, v.base, voceBase.allineamento);
      nellaColonna(voceQuantita, y, v.qta);
      if (v.tipo == QLatin1String("C"))
        testo(voceCompetenza.x, y, v.competenza, voceCompetenza.allineamento);
      else
        testo(voceTrattenuta.x, y, v.trattenuta, voceTrattenuta.allineamento);
      y += h;
    }
  }

  // A text wider than its column (a quantity of many units, "10.000,00"; a
  // long description, "qualifica non più in archivio (disciplina non più
  // in archivio)") is drawn narrower rather than over the column beside it.
  void nellaColonna(const Campo& colonna, float y, const QString& t) {
    const float larga = doc_.GetTextWidth(cp(t));
    const bool stretta = larga > colonna.larghezza;
    if (stretta) doc_.SetTextHorizontalScaling(100 * colonna.larghezza / larga);
    testo(colonna.x, y, t, colonna.allineamento);
    if (stretta) doc_.SetTextHorizontalScaling(100);
  }

  pdf::ksPDF& doc_;
  std::string modello_, logo_;
  const Impostazioni& imp_;
};

EsitoSemplice scriviDocumento(const QString& percorso, std::span<const PaginaLUL> pagine, const QString& modello,
                              const QString& logo, const Impostazioni& imp) {
  FileInSostituzione file(percorso);
  if (!file.creato()) return file.creato();
  pdf::ksPDF doc;
  doc.SetPaperSize(0, 0, 0);
  doc.SetScale(3, 1);
  doc.SetCompression(2, 0, 0);
  if (!doc.BeginDoc(QFile::encodeName(file.provvisorio()).toStdString()).empty()) {
    Disegno disegno(doc, modello, logo, imp);
    for (const PaginaLUL& p : pagine) disegno.pagina(p);
    if (doc.EndDoc() && doc.ErrNumber() == 0) return file.sostituisci();
  }
  return EsitoSemplice::fallito(motivoPdfNonScritto(doc, percorso));
}

QString cartellaMese(const Contesto& c, int anno, int mese) {
  return QDir(c.sessione.cartellaLibroUnico)
      .filePath(QStringLiteral("%1/%2").arg(anno).arg(mese, 2, 10, QLatin1Char('0')));
}

// The ids of the pages in runs, "12-15_18_20-22": a month's document is
// named by the pages it holds, so printing other pages of the month never
// replaces it, and printing the same pages again replaces only its own copy.
// A list too long for a file name keeps its first and last id and a digest
// of the whole list.
QString pagineDelDocumento(std::span<const PaginaLUL> pagine) {
  QList<qint64> ids;
  for (const PaginaLUL& p : pagine) ids << p.id();
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  QStringList tratti;
  for (qsizetype i = 0, fine = 0; i < ids.size(); i = fine) {
    fine = i + 1;
    while (fine < ids.size() && ids[fine] == ids[fine - 1] + 1) ++fine;
    tratti << (fine - i == 1 ? QString::number(ids[i])
                             : QStringLiteral("%1-%2").arg(ids[i]).arg(ids[fine - 1]));
  }
  const QString elenco = tratti.join(u'_');
  constexpr qsizetype lunghezzaMassima = 60;
  if (elenco.size() <= lunghezzaMassima) return elenco;
  return QStringLiteral("%1-%2-%3").arg(ids.front()).arg(ids.back()).arg(MD5(elenco).left(8));
}

QString nomeDocumento(std::span<const PaginaLUL> pagine, bool unFilePerDocumento) {
  const PaginaLUL& p = pagine.front();
  const QString prefisso = QStringLiteral("%1-%2-").arg(p.anno()).arg(p.mese(), 2, 10, QLatin1Char('0'));
  if (!unFilePerDocumento) return prefisso + QStringLiteral("LUL-ID") + pagineDelDocumento(pagine) + QStringLiteral(".PDF");
  return prefisso + soloAlfanumerici(p.campo("codFiscale")) + QStringLiteral("-ID") + QString::number(p.id()) +
         QStringLiteral(".PDF");
}

bool registraFile(const Contesto& c, qint64 idPagina, const QString& percorso) {
  SlotScrittura scrittura(c.db, QStringLiteral("nomeFileLUL"));
  return scrittura.esegui(QStringLiteral("update LibroUnico set nomeFile = ? where id = ?"), {percorso, idPagina});
}

}  // namespace

bool azzeraLULDaStampare(AmbienteDati& db) {
  return db.strSQL3.esegui(QStringLiteral("update LibroUnico set stampa = 0, nomeFile = '' where stampa <> 0 or "
                                          "nomeFile <> ''"));
}

bool marcaLULDaStampare(AmbienteDati& db, const QList<qint64>& idPagine) {
  Transazione t(db);
  for (qint64 id : idPagine)
    if (!db.strSQL3.esegui(QStringLiteral("update LibroUnico set stampa = 1 where id = ?"), {id})) return false;
  return t.conferma();
}

int stampaCedoliniPDF(const Contesto& c, bool unFilePerDocumento, bool apri) {
  const CartelleModelli modelli = c.sessione.cartelleModelli();
  const QString modello = modelli.percorso(QStringLiteral("modello.pdf"));
  if (!QFileInfo::exists(modello)) {
    avvisa(c, QStringLiteral("Prima di procedere con la stampa dei cedolini è necessario effettuare l'aggiornamento "
                             "di Brivanto tramite la funzione LiveUpdate"));
    return 0;
  }
  std::optional<QList<PaginaLUL>> pagine = leggiPagineDaStampare(c);
  if (!pagine || !preparaPagineDaStampare(c, *pagine)) {
    avvisa(c, QStringLiteral("Non è stato possibile leggere i cedolini da stampare: i file PDF non sono stati creati."));
    return 0;
  }
  // INAIL's logo is not ours to ship: without it the pages that carry it
  // are printed with its place blank, and the user is told once.
  QString logo = modelli.percorso(nomeLogo);
  if (!QFileInfo::exists(logo)) {
    logo.clear();
    if (std::any_of(pagine->cbegin(), pagine->cend(), [](const PaginaLUL& p) { return p.vidimata(); }))
      c.interazione.messaggio(logoMancante(modelli.dati), titoloAttenzione, Icona::avviso);
  }
  AttesaInterazione attesa(c.interazione);
  int stampate = 0;
  QStringList creati;
  for (qsizetype i = 0, fine = 0; i < pagine->size(); i = fine) {
    const PaginaLUL& prima = pagine->at(i);
    fine = i + 1;
    while (!unFilePerDocumento && fine < pagine->size() && pagine->at(fine).anno() == prima.anno() &&
           pagine->at(fine).mese() == prima.mese())
      ++fine;
    const std::span<const PaginaLUL> documento(pagine->constData() + i, std::size_t(fine - i));
    const QString cartella = cartellaMese(c, prima.anno(), prima.mese());
    const QString percorso = QDir(cartella).filePath(nomeDocumento(documento, unFilePerDocumento));
    EsitoSemplice scritto = creaCartelle(cartella);
    if (scritto)
      scritto = scriviDocumento(percorso, documento, modello, logo, c.impostazioni);
    else
      scritto = EsitoSemplice::fallito(QDir::toNativeSeparators(cartella) + QStringLiteral(": ") + scritto.motivo());
    if (!scritto) {
      // The reason first, then the advice, then the documents made before,
      // which stay.
      QString messaggio = QStringLiteral("Non è stato possibile creare il documento nella cartella ") + a_capo +
                          QDir::toNativeSeparators(cartella) + a_capo + a_capo + scritto.motivo() + a_capo + a_capo +
                          QStringLiteral("Verificare i diritti di scrittura e la capienza del disco!");
      if (!creati.isEmpty())
        messaggio += a_capo + a_capo + QStringLiteral("Documenti creati prima: %1").arg(creati.size()) + a_capo +
                     elencoFile(creati);
      avvisa(c, messaggio);
      return 0;
    }
    if (unFilePerDocumento && !registraFile(c, prima.id(), percorso)) return 0;
    creati << percorso;
    stampate += int(fine - i);
    if (apri) apriConShell(percorso, c.azioni);
  }
  return stampate;
}

}  // namespace brivanto
