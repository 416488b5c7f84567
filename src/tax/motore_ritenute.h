#pragma once

#include <QList>
#include <QVarLengthArray>
#include <QString>
#include <array>
#include <optional>

#include "aliquota.h"
#include "money.h"

// The withholding on one compensation of an amateur sports collaborator:
// IRPEF and the regional and municipal surcharges, in the two brackets
// above the yearly exemption. Pure computation: the database reads that
// feed it live apart.
namespace brivanto {

struct Soglie {
  Money sogliaEsenzione;
  Money sogliaMassima;
};
// The thresholds of a year (the year's figures).
Soglie impostaSoglie(int anno);

// One band of a surcharge scale.
struct Fascia {
  Money minimo;
  Money massimo;
  Aliquota aliquota;
};

// What the surcharge of one kind needs to know of the collaborator.
struct DatiAddizionale {
  bool collaboratore = false;         // a collaborator row was found
  std::optional<Aliquota> personale;  // personal rate (0 is a rate)
  QList<Fascia> fasce;                // bands of the latest year that has them
  Money esenzione;                    // municipal exemption, already raised where due
};

// The band entries of one surcharge and bracket, each ended by ";".
struct TestiAddizionale {
  QString aliquote;
  QString importi;
  QString imponibili;
};

enum class TipoAddizionale { regionale, comunale };

// One entry of a surcharge's detail: a rate applied to a taxable part.
struct VoceAddizionale {
  enum class Genere {
    fascia,             // a band of the scale
    conguaglio,         // surcharge spared on earlier compensations, recovered
    personale,          // the collaborator's own rate
    dentroEsenzione,    // within the municipal exemption: nothing due
    fissa,              // fixed rate of the early years
  };
  Genere genere = Genere::fascia;
  Aliquota aliquota;
  Money importo;
  Money imponibile;
  Money esenzione;  // of a recovery
};

// The entries of one surcharge and bracket. Kept as numbers while
// computing; the texts the receipt stores are made only when asked for.
// A stored receipt's are kept as it stored them, until it is computed
// again.
struct DettaglioAddizionale {
  TipoAddizionale tipo = TipoAddizionale::regionale;
  QVarLengthArray<VoceAddizionale, 8> voci;
  std::optional<TestiAddizionale> letti;
  TestiAddizionale testi() const;
};

struct EsitoAddizionale {
  Money importo;
  bool trovata = false;
  Aliquota aliquota;  // personal or fixed rate applied; 0 for bands
  DettaglioAddizionale dettaglio;
};

struct ParametriAddizionale {
  TipoAddizionale tipo;
  int fascia;  // 1 or 2
  Money totale;  // lower edge of this bracket's part, without the extra
  Money extra;
  Money imponibile;
  Money lordo;
  Money esente;
  Soglie soglie;
  int anno;
  bool opzAddFisse = false;
  // The yearly total paid before this compensation, whatever the bracket:
  // the municipal exemption is measured on it.
  Money totaleAnno;
  // The surcharge spared on earlier compensations is recovered once per
  // payment: in its first bracket only.
  bool recuperaEsenzione = true;
};

EsitoAddizionale calcolaAddizionale(const ParametriAddizionale& p, const DatiAddizionale& dati);

struct IngressoRitenute {
  Money totale;  // compensations already paid in the year
  Money extra;   // compensations from other payers
  Money lordo;   // this compensation
  Soglie soglie;
  Aliquota irpef;
  Aliquota irpef2;
  int anno = 0;
  bool opzSiCom = true;
  bool opzAddFisse = false;
  DatiAddizionale regionale;
  DatiAddizionale comunale;
};

struct Ritenute {
  Money irpef, irpef2, addreg, addreg2, addcom, addcom2;
  Money imponibileTotale;  // taxable part of both brackets
  Money imponibile2;       // taxable part of the second bracket
  Money imponibile() const { return imponibileTotale - imponibile2; }

  bool addRegTrovata = false;
  bool addComTrovata = false;
  Aliquota aliquotaAddReg;
  Aliquota aliquotaAddCom;
  std::array<DettaglioAddizionale, 2> dettaglioReg;  // [0] first bracket, [1] second
  std::array<DettaglioAddizionale, 2> dettaglioCom;
  TestiAddizionale testiReg(int fascia) const { return dettaglioReg[fascia - 1].testi(); }
  TestiAddizionale testiCom(int fascia) const { return dettaglioCom[fascia - 1].testi(); }

  // The eight amounts joined by "-", for the callers that store or show it.
  QString testo() const;
};

Ritenute calcolaRitenute(const IngressoRitenute& in);

}  // namespace brivanto
