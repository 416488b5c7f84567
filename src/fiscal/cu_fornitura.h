#pragma once

#include <QString>
#include <vector>

#include "money.h"

// One yearly Certificazione Unica supply as the program holds it before it
// writes the telematic file or prints the forms. Texts are kept as
// received: trimming, capitals and widths are the writer's business.
namespace brivanto {

// The withholding agent, the club that paid the compensations.
struct AnagraficaSostituto {
  QString codiceFiscale;
  QString denominazione;  // empty for a natural person
  QString cognome, nome;  // of a natural person
  QString comune, provincia, indirizzo, cap;
  QString codiceAteco;  // without dots
  QString email;
};

// The agent's legal representative, who signs the supply. Without a tax
// code there is no representative.
struct RappresentanteCU {
  QString cognome, nome, codiceFiscale;
  int codiceCarica = 0;
};

struct DatiSostituto {
  AnagraficaSostituto anagrafica;
  RappresentanteCU rappresentante;
};

// Who sends the supply: the agent itself or an intermediary.
struct DatiInvio {
  static constexpr int invioDiretto = 1;
  static constexpr int invioIntermediario = 10;

  int tipoFornitore = 0;
  QString codiceFiscale;  // the agent's own when it sends directly
  int tipoImpegno = 0;
  QString dataImpegno;  // "ddmmyyyy"; empty when the agent sends directly
};

struct DomicilioFiscale {
  QString provincia, comune, codiceComune;
};

struct AnagraficaPercettore {
  QString codiceFiscale;
  QString denominazione;  // kept, never written nor printed
  QString cognome, nome, sesso;
  QString dataNascita;  // "dd/mm/yyyy"
  QString provinciaNascita, comuneNascita;
  QString cfRappresentante;
  DomicilioFiscale domicilioAnno;            // on 1 January of the tax year
  DomicilioFiscale domicilioAnnoSuccessivo;  // on 1 January of the year after
};

// The certification of self-employment and other income of one recipient.
struct CertificazioneCU {
  QString data;  // "dd/mm/yyyy"
  QString causale;
  QString anno;  // the year of arrears, for causali "G", "H" and "I"
  Money lordo;
  Money sommeRegimeConvenzionale;
  int codice = 0;  // the kind of the other non-taxed sums
  Money altreSomme;
  Money ritenuteAcconto, ritenuteImposta, ritenuteSospese;
  Money addRegionaleAcconto, addRegionaleImposta, addRegionaleSospesa;
  Money addComunaleAcconto, addComunaleImposta, addComunaleSospesa;
  Money imponibileAnniPrecedenti, ritenuteAnniPrecedenti;
  Money speseRimborsate, ritenuteRimborsate;

  // The taxable amount: gross less the two kinds of non-taxed sums.
  Money imponibile() const { return lordo - sommeRegimeConvenzionale - altreSomme; }
};

struct DatiPercettore {
  AnagraficaPercettore anagrafica;
  CertificazioneCU certificazione;
};

struct FornituraCU {
  DatiSostituto sostituto;
  DatiInvio invio;
  std::vector<DatiPercettore> percettori;  // recipient i is number i + 1 in the file
};

}  // namespace brivanto
