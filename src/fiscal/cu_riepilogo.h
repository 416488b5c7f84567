#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QHash>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "esito.h"
#include "money.h"

// The yearly Certificazione Unica data of one withholding agent: the
// receipts of the year gathered into one summary per recipient, which
// every export format reads.
namespace brivanto {

class AmbienteDati;
class Ricerche;
struct Impostazioni;

// What one export gathers: the agent (its centres and tax code), the tax
// year, one collaborator or all (idDip <= 0), and the values every
// recipient shares.
struct RichiestaCU {
  QList<qint64> idCentri;
  QString cfSostituto;
  int anno = 0;
  qint64 idDip = -1;
  QString codice;      // of the other non-taxed sums (codiceAltreSomme)
  QString dataExport;  // "dd/mm/yyyy"
  QString oraExport;   // "hh:mm:ss"
};

// The live receipts of the agent's centres in the tax year, as a condition
// on table ricevute with its values: by reference year where OPZ_CALCOLO is
// 1, else paid within the year (a range of days, which the index of each
// collaborator's receipts serves); of one collaborator when idDip > 0.
struct CondizioneRicevuteCU {
  QString sql;
  QVariantList valori;
};
CondizioneRicevuteCU ricevuteDellAnno(const Impostazioni& impostazioni, const QList<qint64>& idCentri, int anno,
                                      qint64 idDip);

// The code of the other non-taxed sums of a tax year: "3" up to 2015, "6"
// for 2016, for 2019 the first character of the code chosen on the screen
// ("7" or "8"), "7" for every other year.
QString codiceAltreSomme(int anno, const QString& sceltaCampo6);

// One recipient's year. Texts as the export files carry them; amounts as
// amounts, formatted by each writer.
struct RiepilogoPercipiente {
  QString anno, dataExport, oraExport;
  QString nome, cognome;
  QString dataNascita;  // "dd/mm/yyyy"
  QString luogoNascita, provinciaNascita, sesso;
  QString codiceFiscale;  // in capitals, without blanks
  bool estero = false;    // resident abroad
  QString indirizzo, comune, codiceCatastale, codiceRegione, provincia, cap;
  QString paeseEstero;
  QString codiceStatoEstero;  // resident abroad: the state's number, "0" when none matches; else ""
  QString codiceTerStato;     // resident abroad: the state's territorial code; else ""
  QString email;
  Money lordo;
  Money imponibileImposta, irpefImposta, addRegImposta, addComImposta;
  Money imponibileAcconto, irpefAcconto, addRegAcconto, addComAcconto;
  Money rimborsi, rimborsiViaggio, trattFP, trattGA;
  Money netto;  // the receipts' net, before the two derived nets below
  Money compensoExtra;
  QString cfSostituto, siglaPartitario;
  QString causale = QStringLiteral("N");
  QString codice;

  Money totImponibile() const { return imponibileImposta + imponibileAcconto; }
  Money totIrpef() const { return irpefImposta + irpefAcconto; }
  Money totAddReg() const { return addRegImposta + addRegAcconto; }
  Money totAddCom() const { return addComImposta + addComAcconto; }
  // The compensation not subject to withholding.
  Money sommeNonSoggette() const { return lordo - totImponibile(); }
  Money speseRimborsate() const { return rimborsi + rimborsiViaggio; }
  Money nettoCompenso() const { return netto - rimborsi; }
  Money nettoRicevuta() const { return netto + rimborsiViaggio; }
  // Who the recipient is, in a message: surname, name and tax code.
  QString nominativo() const { return cognome + u' ' + nome + QStringLiteral(" (") + codiceFiscale + u')'; }
};

// The sums of one recipient's receipts of the year, by tax code as written
// (in capitals, without blanks): "RSS MRA…" and "RSSMRA…" are one person.
struct SommeCU {
  QString codiceFiscale;
  Money lordo, irpef, irpef2, imponibile, imponibile2, addReg, addReg2, addCom, addCom2;
  Money trattFP, trattGA, netto, rimborso, viaggio;
};

// The agent's centre as the exports name the agent: the first centre of
// its list. The comune, province and region by name and abbreviation.
struct CentroCU {
  QString codiceFiscale, ragioneSociale;
  QString indirizzo, comune, cap, provincia, regione;
  QString telefono, email;
  QString rappLegale;  // the legal representative: name, a blank, surname
  QString cfRappresentante;
};

// A collaborator whose card lacks what the CU needs: who, and the message
// that lists the faults.
struct PercipienteIncompleto {
  qint64 idDip = 0;
  QString messaggio;
};

// The readings of the gathering, each on a cursor of its own. A statement
// the engine refuses comes back as a failure with its reason. The cards of
// the recipients and what other payers gave them are read once, at the
// first summary, so an export reads the collaborators once whatever the
// number of recipients.
class RaccoltaCU {
 public:
  RaccoltaCU(AmbienteDati& db, const Impostazioni& impostazioni, Ricerche& ricerche);
  ~RaccoltaCU();
  RaccoltaCU(const RaccoltaCU&) = delete;
  RaccoltaCU& operator=(const RaccoltaCU&) = delete;

  // The first collaborator (by surname and name) with receipts of the year
  // whose card lacks the tax code, the residence or the sex; none when
  // every card is complete. Collaborators left out of the CU are not
  // looked at.
  Esito<std::optional<PercipienteIncompleto>> verificaPercipienti(const RichiestaCU& richiesta);
  // The year's sums, one row per tax code, in tax-code order.
  Esito<std::vector<SommeCU>> somme(const RichiestaCU& richiesta);
  // The summary of one row; refused, with the message that names them,
  // when the tax code is not of exactly one live collaborator.
  Esito<RiepilogoPercipiente> riepilogo(const RichiestaCU& richiesta, const SommeCU& somme);
  // The agent's first centre (the lowest id of its list); none when no
  // centre of the list is found.
  Esito<std::optional<CentroCU>> primoCentro(const RichiestaCU& richiesta);

 private:
  CondizioneRicevuteCU ricevute(const RichiestaCU& richiesta) const;
  // Reads the live cards not left out of the CU, by tax code as the sums
  // group it, and the other payers' compensations of the year.
  EsitoSemplice leggiSchede(int anno);
  // A catalogue's name or code that many recipients share, looked up once
  // per export.
  QString luogo(const QString& chiave, const std::function<QString()>& leggi);

  struct Schede;
  AmbienteDati& db_;
  const Impostazioni& imp_;
  Ricerche& ricerche_;
  std::unique_ptr<Schede> schede_;
  QHash<QString, QString> luoghi_;
};

// A postcode as the CU writes it, "00000": digits padded on the left.
QString capCU(const QString& cap);

}  // namespace brivanto
