#pragma once

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "comando_prova.h"
#include "money.h"
#include "posizioni_moduli.h"

// A printed Libro Unico page read back from its PDF (pdftotext -bbox): the
// words where the page draws each line's base, quantity and competenza or
// deduction, and its boxes of amounts and totals, by their places on the
// sheet. Header only: it needs the page's positions, of the programs that
// print pages.
namespace brivanto::test {

struct VoceLetta {
  std::optional<Money> base, quantita;
  bool quantitaNellaColonna = true;  // clear of the base's end and of the amount's place
  Money competenza;
  QString descrizione;
};

// A line with an amount in the deductions' column.
struct TrattenutaLetta {
  QString descrizione;
  Money importo;
};

struct CedolinoLetto {
  QList<VoceLetta> voci;
  QList<TrattenutaLetta> trattenute;
  std::optional<Money> totale;
  // The boxes of amounts and totals that were read, by their column
  // ("ImpostaIRPEF", "totTrattenute", "totNetto"...).
  QHash<QString, Money> importi;
  QString note;  // the texts of the lines without an amount
  Money competenze() const {
    Money s;
    for (const VoceLetta& v : voci) s += v.competenza;
    return s;
  }
  // IRPEF and surcharges of both rows, and the deduction lines.
  Money sommaTrattenute() const {
    Money s;
    for (const char* c : {"ImpostaIRPEF", "ImpostaREG", "ImpostaCOM", "AccontoIRPEF", "AccontoREG", "AccontoCOM"})
      s += importi.value(QString::fromLatin1(c));
    for (const TrattenutaLetta& t : trattenute) s += t.importo;
    return s;
  }
};

namespace dettaglio {

struct Parola {
  double xMin, yMin, xMax;
  QString testo;
};

inline double punti(float cm) { return double(cm) * 72.0 / 2.54; }

inline QList<Parola> parole(const QString& pdf, int pagina) {
  const QString xml = esegui("pdftotext", {"-enc", "UTF-8", "-bbox", "-f", QString::number(pagina), "-l",
                                           QString::number(pagina), pdf, "-"})
                          .testo;
  static const QRegularExpression parola(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
  QList<Parola> elenco;
  for (auto m = parola.globalMatch(xml); m.hasNext();) {
    const auto p = m.next();
    elenco << Parola{p.captured(1).toDouble(), p.captured(2).toDouble(), p.captured(3).toDouble(),
                     p.captured(4).replace("&amp;", "&")};
  }
  return elenco;
}

}  // namespace dettaglio

// Page `pagina` (from 1) of the PDF.
inline CedolinoLetto leggiCedolino(const QString& pdf, int pagina = 1) {
  using namespace moduli::lul;
  using dettaglio::punti;
  const QList<dettaglio::Parola> parole = dettaglio::parole(pdf, pagina);
  const auto fineA = [](const dettaglio::Parola& p, float cm) { return std::abs(p.xMax - punti(cm)) < 2; };
  const auto centroA = [](const dettaglio::Parola& p, float cm) {
    return std::abs((p.xMin + p.xMax) / 2 - punti(cm)) < 4;
  };
  CedolinoLetto c;
  // The lines: a row of words between the first line's place and the note
  // on other payers, right of the authorisation line up the left edge.
  const auto nelleVoci = [](const dettaglio::Parola& p) { return p.xMax > punti(voceDescrizione.x); };
  QList<double> righe;
  for (const dettaglio::Parola& p : parole)
    if (nelleVoci(p) && p.yMin > punti(inizioVoci - 0.5f) && p.yMin < punti(fineVoci + 0.3f) &&
        std::none_of(righe.cbegin(), righe.cend(), [&p](double y) { return std::abs(y - p.yMin) < 2; }))
      righe << p.yMin;
  for (const double y : righe) {
    VoceLetta v;
    bool competenza = false;
    std::optional<Money> trattenuta;
    QString riga;
    for (const dettaglio::Parola& p : parole) {
      if (std::abs(p.yMin - y) >= 2 || !nelleVoci(p)) continue;
      riga += (riga.isEmpty() ? "" : " ") + p.testo;
      if (fineA(p, voceCompetenza.x) && Money::leggi(p.testo)) {
        v.competenza = *Money::leggi(p.testo);
        competenza = true;
      } else if (fineA(p, voceTrattenuta.x) && Money::leggi(p.testo)) {
        trattenuta = Money::leggi(p.testo);
      } else if (fineA(p, voceBase.x)) {
        v.base = Money::leggi(p.testo);
      } else if (centroA(p, voceQuantita.x)) {
        v.quantita = Money::leggi(p.testo);
        v.quantitaNellaColonna = p.xMin > punti(voceBase.x) && p.xMax < punti(voceCompetenza.x - voceCompetenza.larghezza);
      } else if (p.xMax < punti(voceBase.x - voceBase.larghezza) + 0.5) {  // a text drawn to its column's end
        v.descrizione += (v.descrizione.isEmpty() ? "" : " ") + p.testo;
      }
    }
    if (competenza)
      c.voci << v;
    else if (trattenuta)
      c.trattenute << TrattenutaLetta{v.descrizione, *trattenuta};
    else
      c.note += (c.note.isEmpty() ? "" : "\n") + riga;
  }
  for (const std::span<const Importo> riquadri :
       {std::span<const Importo>(moduli::lul::importi), std::span<const Importo>(totali)})
    for (const Importo& i : riquadri)
      for (const dettaglio::Parola& p : parole)
        if (fineA(p, i.x) && std::abs(p.yMin - punti(i.y)) < 15)
          if (const std::optional<Money> m = Money::leggi(p.testo)) c.importi.insert(QString::fromLatin1(i.colonna), *m);
  if (c.importi.contains(QStringLiteral("totLordo"))) c.totale = c.importi.value(QStringLiteral("totLordo"));
  return c;
}

}  // namespace brivanto::test
