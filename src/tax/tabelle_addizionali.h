#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "motore_ritenute.h"

// The rate tables as the withholding reads them. The engine and the rate
// viewer both look here, so the viewer shows what the engine applies.
namespace brivanto {

class AmbienteDati;

// Where the surcharges are looked up: the region, and the comune by its id
// (rows up to 2017) or by its cadastral code (rows from 2018).
struct LuogoAddizionali {
  qint64 idRegione = 0;
  qint64 idComune = 0;
  QString codCatastale;
};

struct EsenzioneComunale {
  Money importo;
  bool sulImponibile = false;  // the row marks a threshold on taxable income
};

// The surcharge bands of one year, with a rate above 0, in increasing order
// of `minimo`; every row counts, whatever its deleted flag.
QList<Fascia> fasceAnno(AmbienteDati& db, TipoAddizionale tipo, int anno, const LuogoAddizionali& luogo);
// The municipal exemption of one year; none without a row above 0.
std::optional<EsenzioneComunale> esenzioneAnno(AmbienteDati& db, int anno, const LuogoAddizionali& luogo);

// The bands in force for a reference year: those of the latest year that
// has any, at most two years back, with that year's municipal exemption
// (the reference year's when no year has bands).
struct TabelleInVigore {
  QList<Fascia> fasce;
  std::optional<EsenzioneComunale> esenzione;
};
TabelleInVigore tabelleInVigore(AmbienteDati& db, TipoAddizionale tipo, int anno, const LuogoAddizionali& luogo);

// A municipal exemption measured on taxable income in the reference year:
// the engine raises it by the exemption threshold.
bool esenzioneSulReddito(const EsenzioneComunale& esenzione, int annoRif, bool opzEsenzComSoglia);

// The IRPEF rates of a year's row, the newest when there are several (a
// correction the updater added after the shipped row); none when the year
// has no row.
struct AliquoteAnno {
  Aliquota irpef;
  Aliquota irpef2;
};
std::optional<AliquoteAnno> aliquoteAnno(AmbienteDati& db, int anno);

}  // namespace brivanto
