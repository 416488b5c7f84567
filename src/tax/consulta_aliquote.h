#pragma once

#include <QList>
#include <QString>

#include "motore_ritenute.h"

namespace brivanto {

class AmbienteDati;
class Orologio;
struct Impostazioni;

// One band of a surcharge grid as it is shown: "1,23 %", "15.000,00 €",
// "28.000,00 €".
struct RigaFascia {
  QString aliquota;
  QString minimo;
  QString massimo;
  bool operator==(const RigaFascia&) const = default;
};

// What the rate viewer shows for a year, a region and a comune: the rates
// the withholding applies, found as the withholding finds them, and the
// thresholds of the viewed year, which are the viewer's own (the program's
// thresholds stay those of the current year). It also stores the two
// settings that change how the withholding works.
class ConsultaAliquote {
 public:
  ConsultaAliquote(AmbienteDati& db, Impostazioni& impostazioni, const Orologio& orologio);

  // The years of the rate table, and the current one when it has no row,
  // in increasing order.
  QList<int> anni();
  int annoCorrente() const;

  void scegliAnno(int anno);
  int anno() const { return anno_; }
  // The IRPEF rates of the year ("23", "1,23"); blank when it has no row.
  const QString& imposta() const { return imposta_; }
  const QString& acconto() const { return acconto_; }
  // "(importi € 10.000,00 -  € 30.658,28)", "(importi maggiori di  € 30.658,28)".
  QString didascaliaImposta() const;
  QString didascaliaAcconto() const;

  QList<RigaFascia> fasceRegionali(qint64 idRegione);
  QList<RigaFascia> fasceComunali(qint64 idComune);
  // "N.B.: Esenzione fino a € 23.000,00 imponibile"; blank without one.
  QString notaEsenzione(qint64 idComune);

  // The settings as stored: the totals over the reference year of the
  // service, and the municipal surcharge computed.
  bool competenza() const;
  bool addizionaleComunale() const;

  // OPZ_CALCOLO (1: the reference year of the service, "COMPETENZA"; 0: the
  // payment year, "CASSA") and OPZ_SICOM, both or neither. False, after the
  // write slot's message, when they could not be stored.
  bool salva(bool competenza, bool addizionaleComunale);

  // The Department of Finance's page of the surcharge rates of this year.
  QString indirizzoFinanze() const;

 private:
  QList<RigaFascia> righe(TipoAddizionale tipo, qint64 idRegione, qint64 idComune);

  AmbienteDati& db_;
  Impostazioni& imp_;
  const Orologio& orologio_;
  int anno_ = 0;
  Soglie soglie_;
  QString imposta_;
  QString acconto_;
};

// A rate in the form "0.00#" with the decimal comma: "1,23", "0,90", "0,123".
QString formatoAliquota(Aliquota aliquota);

}  // namespace brivanto
