#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <optional>

#include "motore_ritenute.h"
#include "tabelle_addizionali.h"

namespace brivanto {

class AmbienteDati;
class Orologio;
struct Impostazioni;

// IRPEF rates of a collaborator and year; 23 and 23, not found, when
// neither a personal rate nor a row of the year exists.
struct AliquoteIRPEF {
  Aliquota aliquotaIRPEF = Aliquota::percento(23);
  Aliquota aliquotaIRPEF2 = Aliquota::percento(23);
  bool aliquoteTrovate = false;
};

// The residence the surcharges were looked up for, for the callers'
// messages.
struct ResidenzaAddizionali {
  qint64 idRegioneAdd = 0;
  qint64 idComuneAdd = 0;
  QString nomeRegioneAdd;
  QString nomeComuneAdd;
};

// The receipt being computed: the centre of its contract, and the receipt it
// edits or replaces (0 for none), which never counts in its own year.
struct RicevutaInCalcolo {
  qint64 idCentroCorrente = 0;
  qint64 idRicevutaCorrente = 0;
};

// The withholding of a compensation from the database: the year's earlier
// receipts, the rates and the surcharge bands of the collaborator's
// residence. It reads and never writes.
class CalcoloRitenute {
 public:
  CalcoloRitenute(AmbienteDati& db, const Impostazioni& impostazioni, const Orologio& orologio);

  // A blank year becomes the current one, and the caller sees it.
  AliquoteIRPEF caricaAliquoteIRPEF(QString& anno, qint64 idDip);
  Money totaleAnnuo(qint64 idDip, int annoRif, const QDate& dataPag, const RicevutaInCalcolo& ricevuta);
  DatiAddizionale datiAddizionale(TipoAddizionale tipo, qint64 idDip, int anno, const Soglie& soglie);

  // What the engine needs for a compensation: everything read once, so a
  // caller that tries several gross amounts (the net-to-gross search)
  // changes only `lordo` and computes again without reading.
  IngressoRitenute ingresso(qint64 idDip, QString annoRif, const QDate& dataPag, Money extra, Money lordo,
                            const RicevutaInCalcolo& ricevuta, const Soglie& soglie);
  // The thresholds are those of the year the caller set.
  Ritenute calcolaRitenute(qint64 idDip, QString annoRif, const QDate& dataPag, Money extra, Money lordo,
                           const RicevutaInCalcolo& ricevuta, const Soglie& soglie);

  const AliquoteIRPEF& aliquote() const { return aliquote_; }
  const ResidenzaAddizionali& residenza() const { return residenza_; }
  // The collaborator of the last computation and his personal rates that
  // are no rate from 0 to 100 ("ROSSI MARCO (IRPEF «1.000,5»)"), for which
  // the tables applied; empty when every one was read.
  const QString& aliquoteIlleggibili() const { return aliquoteIlleggibili_; }

  // From now on ingresso reads a collaborator's rates, residence, surcharge
  // tables and centres counted once per year and thresholds, and only the
  // year's total again; the year's IRPEF rates, and the names and surcharge
  // tables of a place, once for all the collaborators who share them: for a
  // run of many receipts, which changes none of them.
  void ricordaDatiCollaboratori() { ricorda_ = true; }

 private:
  // What the withholding takes from the collaborator's own row.
  struct RigaCollaboratore {
    bool trovata = false;
    std::optional<Aliquota> irpef;  // personal, above 0
    std::optional<Aliquota> addREG, addCOM;
    qint64 idRegione = 0, idComune = 0;
    bool tuttiICentri = true;
    QString aliquoteIlleggibili;
  };
  // A place's name and, for a comune, its cadastral code.
  struct NomeLuogo {
    QString nome;
    QString codCatastale;
  };
  // What ingresso read of a collaborator besides the year's total.
  struct DatiCollaboratore {
    int anno = 0;
    Soglie soglie;
    AliquoteIRPEF aliquote;
    ResidenzaAddizionali residenza;
    DatiAddizionale regionale, comunale;
    bool tuttiICentri = true;
    QString aliquoteIlleggibili;
  };

  // The rates, residence and surcharge tables of the collaborator and year
  // (a blank year becomes the current one), read or as read before.
  DatiCollaboratore datiCollaboratore(qint64 idDip, QString& annoRif, const Soglie& soglie);
  RigaCollaboratore rigaCollaboratore(qint64 idDip);
  AliquoteIRPEF aliquoteIRPEF(const RigaCollaboratore& riga, int anno);
  DatiAddizionale datiAddizionale(TipoAddizionale tipo, const RigaCollaboratore& riga, int anno, const Soglie& soglie);
  NomeLuogo nomeLuogo(bool regione, qint64 id);
  TabelleInVigore tabelleDelLuogo(TipoAddizionale tipo, int anno, const LuogoAddizionali& luogo);
  // The year's total, of every centre (the collaborator's ExtraXtuttiCS) or
  // of the receipt's.
  Money sommaAnno(qint64 idDip, int annoRif, const QDate& dataPag, const RicevutaInCalcolo& ricevuta, bool tuttiICentri);

  AmbienteDati& db_;
  const Impostazioni& imp_;
  const Orologio& orologio_;
  AliquoteIRPEF aliquote_;
  ResidenzaAddizionali residenza_;
  QString aliquoteIlleggibili_;
  bool ricorda_ = false;
  QHash<qint64, DatiCollaboratore> ricordati_;
  QHash<int, std::optional<AliquoteAnno>> aliquoteAnni_;
  QHash<qint64, NomeLuogo> regioni_, comuni_;
  QHash<QString, TabelleInVigore> tabelle_;
};

}  // namespace brivanto
