#include "lul_pagine_stampate.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "ambiente_dati.h"
#include "date.h"
#include "funzioni_testo.h"
#include "interazione.h"
#include "lul_bozze.h"
#include "ricevute.h"
#include "ripartizione_righe.h"

namespace brivanto {

namespace {

const QString a_capo = QStringLiteral("\r\n");
const QString voceArrotondamento = QStringLiteral("Arrotondamento");

Money leggiImporto(const QString& testo) { return Money::leggi(testo.trimmed()).value_or(Money()); }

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

// What a page withholds as it shows it: its boxes of IRPEF and surcharges
// (final and on account) and its deduction lines.
Money trattenuteMostrate(const PaginaLUL& p) {
  Money somma;
  for (const char* colonna : {"ImpostaIRPEF", "ImpostaREG", "ImpostaCOM", "AccontoIRPEF", "AccontoREG", "AccontoCOM"})
    somma += leggiImporto(p.campo(colonna));
  for (const VoceLUL& v : p.voci)
    if (v.tipo == QLatin1String("T")) somma += leggiImporto(v.trattenuta);
  return somma;
}

// What the page's net holds beyond its gross less what it shows withheld:
// the receipt's documented refund, less its "Trattenute varie" where the
// page has no line for them (pages drafted by earlier releases, which
// netted both into "totale trattenute").
Money restoDelNetto(const PaginaLUL& p) {
  return leggiImporto(p.campo("totNetto")) - leggiImporto(p.campo("totLordo")) + trattenuteMostrate(p);
}

// What the receipt of a page tells of it: its number; whether it was
// stored adding up by construction, so that any miss of its competenze is
// real; whether the page's draft left one of its lines out (a line whose
// qualification or discipline was gone, left out by earlier releases); its
// refund and "Trattenute varie"; how far its amounts below the cent, each
// shown rounded to the cent on the page, can set the page's totals apart.
// A receipt no longer there tells nothing: its page is judged as an
// earlier release's, its totals as stored.
struct RicevutaDellaPagina {
  std::optional<qint64> numero;
  bool ripartitaAlCentesimo = false;
  bool rigaLasciata = false;
  Money rimborso, trattVarie;
  Money arrotondamento;
};

// The sum of what rounding each amount to the cent moves it, rounded up to
// the cent.
Money arrotondamentoAlCentesimo(std::initializer_list<Money> importi) {
  qint64 decimillesimi = 0;
  for (Money m : importi) decimillesimi += std::abs((alCentesimo(m) - m).decimillesimi());
  return Money::daCentesimi((decimillesimi + 99) / 100);
}

std::optional<RicevutaDellaPagina> leggiRicevutaDellaPagina(QuerySlot& q, const PaginaLUL& p) {
  // A retired receipt's lines are retired with it: they are its lines.
  if (!q.esegui(QStringLiteral("select numRic, versione, rimborso, TrattVarie, totCompenso, netto, irpef, irpef2, "
                               "addReg, addReg2, addCom, addCom2, TrattFP, TrattGA, (select count(*) from qualRic "
                               "where qualRic.idRicevuta = ricevute.id and (qualRic.deleted = 0 or ricevute.deleted "
                               "<> 0)) as linee from ricevute where id = ?"),
                {p.campo("idRicevuta").toLongLong()}))
    return std::nullopt;
  RicevutaDellaPagina r;
  if (RisultatoSQL& rs = q.rs(); !rs.fine()) {
    const auto importo = [&rs](const char* colonna) { return rs.importo(QString::fromLatin1(colonna)); };
    r.numero = rs.intero(QStringLiteral("numRic"));
    r.ripartitaAlCentesimo = ricevutaRipartitaAlCentesimo(rs.testo(QStringLiteral("versione")));
    const qint64 competenze = std::count_if(p.voci.cbegin(), p.voci.cend(),
                                            [](const VoceLUL& v) { return v.tipo == QLatin1String("C"); });
    r.rigaLasciata = competenze < rs.intero(QStringLiteral("linee"));
    r.rimborso = importo("rimborso");
    r.trattVarie = importo("TrattVarie");
    r.arrotondamento = arrotondamentoAlCentesimo(
        {importo("totCompenso"), importo("netto"), r.rimborso, r.trattVarie, importo("irpef"), importo("irpef2"),
         importo("addReg"), importo("addReg2"), importo("addCom"), importo("addCom2"), importo("TrattFP"),
         importo("TrattGA")});
    rs.chiudi();
  }
  return r;
}

// The page's totals as what they are, where its receipt explains what its
// net holds beyond gross less withholdings: "Trattenute varie" a line of
// their own where the page has none, "totale trattenute" the sum of what
// it withholds, and the refund a note under the lines. Where the receipt
// keeps amounts below the cent, each shown rounded, the cent or so that
// their roundings leave between the net and the rest is a line
// "Arrotondamento" among the deductions, so that the page adds up as
// printed. A page without any of these, or whose receipt does not explain
// its net, keeps its totals as stored.
void trattenuteERimborso(PaginaLUL& p, const RicevutaDellaPagina& r) {
  const bool varieInUnaVoce = std::any_of(p.voci.cbegin(), p.voci.cend(), [](const VoceLUL& v) {
    return v.tipo == QLatin1String("T") && v.descrizione == voceTrattenuteVarie;
  });
  const Money varie = varieInUnaVoce ? Money() : alCentesimo(r.trattVarie);
  const Money rimborso = alCentesimo(r.rimborso);
  const Money scarto = restoDelNetto(p) - (rimborso - varie);
  if (!r.numero || (varie == Money() && rimborso == Money() && scarto == Money()) ||
      (scarto < Money() ? -scarto : scarto) > r.arrotondamento)
    return;
  if (varie != Money()) p.voci << VoceLUL{voceTrattenuteVarie, QStringLiteral("T"), {}, {}, {}, formatEuro(varie)};
  if (scarto != Money()) p.voci << VoceLUL{voceArrotondamento, QStringLiteral("T"), {}, {}, {}, formatEuro(-scarto)};
  p.imposta("totTrattenute", formatEuro(trattenuteMostrate(p)));
  if (rimborso != Money())
    p.voci << VoceLUL{QStringLiteral("* Rimborso documentato compreso nel netto: %1 €").arg(formatEuro(rimborso)),
                      {}, {}, {}, {}, {}};
}

bool stessoSegno(Money a, Money b) { return (a > Money() && b > Money()) || (a < Money() && b < Money()); }

// The competenze of a page that misses its total by rounding, shown so that
// they add up to it: the difference spread over them by their amounts, to
// the cent, where no line changes sign or comes to nought (a line that
// would takes no share, a line of nought none), and a note under the lines
// that says so, on two lines within the column of the descriptions. False,
// the page as it was, when no line can take it.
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

}  // namespace

std::optional<QList<PaginaLUL>> leggiPagineDaStampare(const Contesto& c) {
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

bool preparaPagineDaStampare(const Contesto& c, QList<PaginaLUL>& pagine) {
  QuerySlot q(c.db, QStringLiteral("ricevutaCedolinoPDF"));
  QStringList escluse;
  QList<PaginaLUL> stampate;
  for (PaginaLUL& p : pagine) {
    const std::optional<RicevutaDellaPagina> r = leggiRicevutaDellaPagina(q, p);
    if (!r) return false;
    trattenuteERimborso(p, *r);
    const Quadratura k = quadratura(p);
    if (!k.quadra() &&
        (r->ripartitaAlCentesimo || r->rigaLasciata || !k.perArrotondamento() || !quadraPerArrotondamento(p, k))) {
      escluse << QStringLiteral("- ") + paginaNonQuadrata(p, k, *r);
      continue;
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

}  // namespace brivanto
