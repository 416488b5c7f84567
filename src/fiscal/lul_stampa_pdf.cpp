#include "lul_stampa_pdf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <algorithm>
#include <cstdlib>
#include <span>

#include "ambiente_dati.h"
#include "apri_con_shell.h"
#include "cartella_dati.h"
#include "cp1252.h"
#include "date.h"
#include "file_in_sostituzione.h"
#include "file_testo.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "interazione.h"
#include "ks_pdf.h"
#include "md5.h"
#include "motivo_pdf.h"
#include "posizioni_moduli.h"
#include "ricevute.h"
#include "ripartizione_righe.h"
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

struct VoceLUL {
  QString descrizione, tipo, base, qta, competenza, trattenuta;
};

struct PaginaLUL {
  QHash<QString, QString> campi;  // by column name in lower case
  QList<VoceLUL> voci;
  QString campo(const char* nome) const { return campi.value(QString::fromLatin1(nome).toLower()); }
  qint64 id() const { return campo("id").toLongLong(); }
  int anno() const { return campo("anno").toInt(); }
  int mese() const { return campo("mese").toInt(); }
  QString stato() const { return campo("stato").trimmed().toUpper(); }
  // Validated or cancelled: the page carries the INAIL block.
  bool vidimata() const { return stato() == QLatin1String("V") || stato() == QLatin1String("A"); }
};

const QString nomeLogo = QStringLiteral("logoINAIL_BIG.png");

QString logoMancante(const QString& cartellaDati) {
  return QStringLiteral("Il logo INAIL (il file \"%1\") non è stato trovato: i cedolini vidimati e annullati sono "
                        "stampati senza il logo, al suo posto resta uno spazio vuoto.\r\n\r\nPer stampare il logo, "
                        "copiare il file \"%1\" nella cartella\r\n%2")
      .arg(nomeLogo, QDir::toNativeSeparators(cartellaDati));
}

void avvisa(const Contesto& c, const QString& testo) { c.interazione.messaggio(testo, titoloAttenzione, Icona::errore); }

std::optional<QList<PaginaLUL>> leggiPagine(const Contesto& c) {
  QuerySlot pagine(c.db, QStringLiteral("stampaCedoliniPDF"));
  QuerySlot voci(c.db, QStringLiteral("vociCedoliniPDF"));
  QList<PaginaLUL> elenco;
  if (!pagine.esegui(QStringLiteral("select * from LibroUnico where stampa = 1 order by anno, mese, Nominativo, "
                                    "Periodo, id")))
    return std::nullopt;
  for (RisultatoSQL& rs = pagine.rs(); !rs.fine(); rs.avanti()) {
    PaginaLUL p;
    for (const QString& colonna : rs.colonne()) p.campi.insert(colonna.toLower(), rs.testo(colonna));
    if (!voci.esegui(QStringLiteral("select * from LibroUnico_voci where idLUL = ? order by id"), {p.id()}))
      return std::nullopt;
    for (RisultatoSQL& v = voci.rs(); !v.fine(); v.avanti())
      p.voci << VoceLUL{v.testo(QStringLiteral("descrizione")), v.testo(QStringLiteral("Tipo")),
                        v.testo(QStringLiteral("Base")),        v.testo(QStringLiteral("qta")),
                        v.testo(QStringLiteral("Competenza")),  v.testo(QStringLiteral("trattenuta"))};
    elenco << p;
  }
  return elenco;
}

// The sum of a page's competenze against its "totale competenze", and how
// far rounding alone could set them apart: a cent for each competenza's own
// rounding, and half a ten-thousandth of a euro for each of its units (a
// unit amount kept to four decimals, times its units: the competenza over
// its base, whether the page shows the quantity or not), rounded up to the
// cent. Pages of receipts stored by earlier releases miss so (a net spread
// over lines of many units, partials below the cent).
struct Quadratura {
  Money competenze;
  std::optional<Money> totale;
  Money arrotondamento;
  bool quadra() const { return totale && *totale == competenze; }
  Money scarto() const { return totale ? *totale - competenze : Money(); }
  bool perArrotondamento() const {
    return totale && (scarto() < Money() ? -scarto() : scarto()) <= arrotondamento;
  }
};

constexpr qint64 unitaPerCentesimoDiArrotondamento = 200;  // 0,00005 € each

Money leggiImporto(const QString& testo) { return Money::leggi(testo.trimmed()).value_or(Money()); }

Quadratura quadratura(const PaginaLUL& p) {
  Quadratura q;
  for (const VoceLUL& v : p.voci) {
    if (v.tipo != QLatin1String("C")) continue;
    const Money competenza = leggiImporto(v.competenza), base = leggiImporto(v.base);
    q.competenze += competenza;
    qint64 centesimi = 1;
    if (base > Money() && competenza > Money()) {
      const __int128 passi = __int128(base.decimillesimi()) * unitaPerCentesimoDiArrotondamento;
      centesimi += qint64((competenza.decimillesimi() + passi - 1) / passi);
    }
    q.arrotondamento += Money::daCentesimi(centesimi);
  }
  q.totale = Money::leggi(p.campo("totLordo").trimmed());
  return q;
}

// What the receipt of a page that misses its total tells of it: its
// number; whether it was stored adding up by construction, so that any miss
// on its page is real; whether the page's draft left one of its lines out
// (a line whose qualification or discipline was gone). A receipt no longer
// there tells nothing: its page is judged as an earlier release's.
struct RicevutaDellaPagina {
  std::optional<qint64> numero;
  bool ripartitaAlCentesimo = false;
  bool rigaLasciata = false;
};

std::optional<RicevutaDellaPagina> leggiRicevutaDellaPagina(QuerySlot& q, const PaginaLUL& p) {
  // A retired receipt's lines are retired with it: they are its lines.
  if (!q.esegui(QStringLiteral("select numRic, versione, dataINS, (select count(*) from qualRic where "
                               "qualRic.idRicevuta = ricevute.id and (qualRic.deleted = 0 or ricevute.deleted <> 0)) "
                               "as linee from ricevute where id = ?"),
                {p.campo("idRicevuta").toLongLong()}))
    return std::nullopt;
  RicevutaDellaPagina r;
  if (RisultatoSQL& rs = q.rs(); !rs.fine()) {
    r.numero = rs.intero(QStringLiteral("numRic"));
    r.ripartitaAlCentesimo =
        ricevutaRipartitaAlCentesimo(rs.testo(QStringLiteral("versione")), rs.testo(QStringLiteral("dataINS")));
    const qint64 competenze = std::count_if(p.voci.cbegin(), p.voci.cend(),
                                            [](const VoceLUL& v) { return v.tipo == QLatin1String("C"); });
    r.rigaLasciata = competenze < rs.intero(QStringLiteral("linee"));
    rs.chiudi();
  }
  return r;
}

bool stessoSegno(Money a, Money b) { return (a > Money() && b > Money()) || (a < Money() && b < Money()); }

// The competenze of a page that misses its total by rounding, shown so that
// they add up to it: the difference spread over them by their amounts, to
// the cent, where no line changes sign or comes to nought (a line that
// would takes no share, a line of nought none), and a note under the lines
// that says so, on two lines within the column of the descriptions. False,
// the page as it was, when no line can take it. The page's stored lines
// stay as they are.
bool quadraPerArrotondamento(PaginaLUL& p, const Quadratura& k) {
  QList<qsizetype> competenze;
  QList<Money> importi;
  QList<qint64> pesi;
  for (qsizetype i = 0; i < p.voci.size(); ++i)
    if (p.voci[i].tipo == QLatin1String("C")) {
      competenze << i;
      importi << leggiImporto(p.voci[i].competenza);
      pesi << std::abs(importi.back().decimillesimi());
    }
  QList<Money> quote;
  for (bool spostata = true; spostata;) {
    if (std::all_of(pesi.cbegin(), pesi.cend(), [](qint64 peso) { return peso == 0; })) return false;
    quote = ripartisciAlCentesimo(k.scarto(), pesi);
    spostata = false;
    for (qsizetype j = 0; j < pesi.size() && !spostata; ++j)
      if (pesi[j] > 0 && !stessoSegno(importi[j] + quote[j], importi[j])) {
        pesi[j] = 0;
        spostata = true;
      }
  }
  for (qsizetype j = 0; j < competenze.size(); ++j)
    p.voci[competenze[j]].competenza = formatEuro(importi[j] + quote[j]);
  const Money scarto = k.scarto() < Money() ? -k.scarto() : k.scarto();
  p.voci << VoceLUL{QStringLiteral("* Competenze adeguate di %1 € per arrotondamento:").arg(formatEuro(scarto)),
                    {}, {}, {}, {}, {}}
         << VoceLUL{QStringLiteral("  la loro somma è il totale pagato"), {}, {}, {}, {}, {}};
  return true;
}

// A quantity printed beside a base and a competenza only where the base
// times it gives that competenza to the cent (pages drafted before this
// rule, competenze adjusted above).
void quantitaCoerenti(PaginaLUL& p) {
  for (VoceLUL& v : p.voci) {
    if (v.tipo != QLatin1String("C") || v.qta.trimmed().isEmpty()) continue;
    const std::optional<Money> base = Money::leggi(v.base.trimmed()), qta = Money::leggi(v.qta.trimmed());
    if (base && qta && !basePerQuantitaDa(*base, *qta, leggiImporto(v.competenza))) v.qta.clear();
  }
}

// "BARONE ELISA, ricevuta n. 3 del 10/12/2026 (Novembre 2026): competenze
// 355,00 €, totale competenze 405,48 €", and the line the draft left out.
QString paginaNonQuadrata(const PaginaLUL& p, const Quadratura& k, const RicevutaDellaPagina& r) {
  QString ricevuta = QStringLiteral("ricevuta");
  if (r.numero) ricevuta += QStringLiteral(" n. ") + QString::number(*r.numero);
  if (const QDate pagata = leggiData(p.campo("dataPag")); pagata.isValid())
    ricevuta += QStringLiteral(" del ") + testoData(pagata);
  const QString periodo = p.campo("Periodo").section(a_capo, 0, 0).trimmed();
  QString testo = testoMostrato(p.campo("Nominativo").trimmed()) + QStringLiteral(", ") + ricevuta +
                  (periodo.isEmpty() ? QString() : QStringLiteral(" (") + periodo + u')') +
                  QStringLiteral(": competenze ") + formatEuro(k.competenze) +
                  QStringLiteral(" €, totale competenze ") +
                  (k.totale ? formatEuro(*k.totale) + QStringLiteral(" €") : QStringLiteral("non leggibile"));
  if (r.rigaLasciata)
    testo += QStringLiteral("; una riga della ricevuta non è nel cedolino perché la sua qualifica o disciplina non "
                            "esiste più");
  return testo;
}

// The pages as they are printed: quantities only where they agree; a page
// that misses its total by rounding, of a receipt stored before receipts
// added up by construction and with all its lines, adjusted to it with its
// note. The other pages that miss are left out of the run and named to the
// user, with the steps that mend them; the rest are printed. False when a
// receipt could not be read: nothing is printed then.
bool preparaVoci(const Contesto& c, QList<PaginaLUL>& pagine) {
  QuerySlot q(c.db, QStringLiteral("ricevutaCedolinoPDF"));
  QStringList escluse;
  QList<PaginaLUL> stampate;
  for (PaginaLUL& p : pagine) {
    const Quadratura k = quadratura(p);
    if (!k.quadra()) {
      const std::optional<RicevutaDellaPagina> r = leggiRicevutaDellaPagina(q, p);
      if (!r) return false;
      if (r->ripartitaAlCentesimo || r->rigaLasciata || !k.perArrotondamento() || !quadraPerArrotondamento(p, k)) {
        escluse << QStringLiteral("- ") + paginaNonQuadrata(p, k, *r);
        continue;
      }
    }
    quantitaCoerenti(p);
    stampate << std::move(p);
  }
  pagine = std::move(stampate);
  if (escluse.isEmpty()) return true;
  c.interazione.messaggio(
      QStringLiteral("I cedolini seguenti non sono stati stampati perché la somma delle competenze non corrisponde al "
                     "totale competenze:") +
          a_capo + escluse.join(a_capo) + a_capo + a_capo +
          QStringLiteral("Modificare la ricevuta dalla scheda del collaboratore (sezione «Ricevute») e creare di nuovo "
                         "il cedolino con «Crea bozze dei cedolini»; un cedolino vidimato va prima annullato con "
                         "«Annulla vidimazione». Gli altri cedolini sono stampati."),
      titoloAttenzione, Icona::avviso);
  return true;
}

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
      testo(voceDescrizione.x, y, v.descrizione, voceDescrizione.allineamento);
      testo(voceBase.x, y, v.base, voceBase.allineamento);
      quantita(y, v.qta);
      if (v.tipo == QLatin1String("C"))
        testo(voceCompetenza.x, y, v.competenza, voceCompetenza.allineamento);
      else
        testo(voceTrattenuta.x, y, v.trattenuta, voceTrattenuta.allineamento);
      y += h;
    }
  }

  // A quantity of many units ("10.000,00") is drawn narrower rather than
  // over the base or the amount beside it.
  void quantita(float y, const QString& q) {
    const float larga = doc_.GetTextWidth(cp(q));
    const bool stretta = larga > voceQuantita.larghezza;
    if (stretta) doc_.SetTextHorizontalScaling(100 * voceQuantita.larghezza / larga);
    testo(voceQuantita.x, y, q, voceQuantita.allineamento);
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
  std::optional<QList<PaginaLUL>> pagine = leggiPagine(c);
  if (!pagine || !preparaVoci(c, *pagine)) {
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
