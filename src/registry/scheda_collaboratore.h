#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

#include "archivio.h"
#include "elenchi.h"
#include "money.h"
#include "risultato_sql.h"

// The collaborator card: opening with the record lock, the checks and the
// save of the personal data, the deletion with everything of the
// collaborator, the compensation from other payers and the web credentials.
namespace brivanto {

class PresenzeWEB;

// The texts of the personal data the save checks, as the card holds them.
struct DatiAnagrafica {
  QString sesso;
  QString dnascita;
  QString lnascita;
  QString nome;
  QString cognome;
  qint64 idRegione = -1;
  qint64 idProvincia = -1;
  qint64 idComune = -1;
  bool estero = false;
  QString citta;  // the foreign state when `estero`
  QString iban;
  QString pagamPref;  // the text of the chosen mode: "Bonifico bancario"…
  QString indirizzo;
  QString cap;
  QString codFiscale;
  QString email;
};

// The birthplace as the card's two lists hold it.
struct LuogoNascita {
  bool estero = false;  // " STATO ESTERO" chosen as region
  qint64 id = -1;       // the comune or state chosen
  QString nome;
};

class SchedaCollaboratore {
 public:
  SchedaCollaboratore(const Contesto& contesto, PresenzeWEB& web) : c_(contesto), web_(web) {}

  // The collaborator of the card: below 1 a new one, not yet saved.
  qint64 idDip = 0;
  // Another PC holds the card: everything is shown, nothing may change.
  bool solaLettura = false;

  bool nuovo() const { return idDip < 1; }

  // The rows the card's place lists offer: the regions (Bolzano is none of
  // its own), the provinces or comuni of a region, the comune or province
  // of an id.
  static Filtro regioni();
  static Filtro dellaRegione(qint64 idRegione);
  static Filtro conId(qint64 id);

  // An existing collaborator: takes the lock, or tells who holds it and
  // leaves the card read-only.
  void apri(qint64 id);
  // Opens an existing collaborator (apri) and reads his row, which the card
  // shows; what the card keeps between two actions, the tax code as loaded
  // and his link to the web attendance service, comes from it. None when
  // the row is not there.
  std::optional<RisultatoSQL> carica(qint64 id);
  // The tax code as it was loaded, or as the web service last learnt it.
  const QString& codFiscaleAperto() const { return codFiscaleAperto_; }
  // The web attendance service knows him: his credentials can be sent.
  bool registratoWeb() const { return !nuovo() && idPresenze_ > 0; }
  // The card closes: pending prolongation and cessation rows of the contract
  // being edited are discarded, and the lock is released unless another PC
  // held it.
  void chiudi(qint64 idContrattoCorrente);
  // The card is about to close, giving up the typed work `perdite` names
  // (a sentence each): true when there is none, or the user lets it go
  // (No, the default, keeps the card open).
  bool lascia(const QStringList& perdite);

  // The checks of a save in their order; the first that fails is told and
  // names the control that takes the focus ("" for none).
  std::optional<Rifiuto> controlla(const DatiAnagrafica& dati);
  // Inserts or updates the row with the card's columns (group 1), its audit
  // stamps and the log line, all or nothing; then, for an update, tells the
  // web attendance service of a changed tax code and sends the data again.
  // A changed tax code is compared with the one loaded. False when nothing
  // was written (the user has been told).
  bool salva(QList<CampoSalvato> campi, const QString& nome, const QString& cognome);

  // Refused for a director of a centre, a web attendance supervisor or one
  // with live receipts paid in this or the previous calendar year (the
  // year's Certificazione Unica needs them), and asked twice; then the collaborator and everything of his is deleted in
  // one step, his published contract lines are withdrawn from the web
  // service, and his web and SportRick links are dropped.
  bool elimina(const QString& nome, const QString& cognome);

  // True when he has a live contract.
  bool haContratti();

  // The birthplace code: the comune's cadastral code or the state's code.
  // None, after a message, when a foreign state cannot be found; "" when a
  // comune has no code.
  std::optional<QString> codiceLuogo(const LuogoNascita& luogo);

  // The tax code of the personal data: none, silently, when one of them is
  // missing; none, after a message, when a foreign state is not found.
  std::optional<QString> codiceCalcolato(const DatiAnagrafica& dati, const LuogoNascita& luogo);
  // The "?" beside the tax code: what is missing to compute it, told and
  // named by the control that takes the focus.
  std::optional<Rifiuto> mancaPerCodice(const DatiAnagrafica& dati);
  // The region, province and comune of the first live centre, which a tax
  // domicile abroad takes for the surcharges; none without centres.
  std::optional<std::array<qint64, 3>> luogoPrimoCentro();
  // Offers the computed code; true when the user takes it. Where the field
  // holds another code (a homonym's, which no rule computes), Enter keeps it.
  bool offriCodice(const QString& codice, const QString& digitato = {});

  // The compensation from other payers of a year: refused on a
  // read-only card; nothing for a blank day and zero amount; the day must
  // be a date and the year chosen (0: the blank entry). Replaces the year's
  // figure and refreshes the yearly total. Refused when nothing was
  // stored, with the control at fault ("" for none).
  EsitoAzione<> salvaCompensoExtra(int anno, const QString& importo, const QString& giorno, const QString& nome,
                                   const QString& cognome);

  // The web credentials by SMS or e-mail, to the number and address stored
  // (`recapito` is what the card shows: blank refuses). `acquista` is
  // called when the SMS credit is used up and the user wants more.
  bool inviaCredenzialiSMS(const QString& recapito, const std::function<void()>& acquista);
  bool inviaCredenzialiEmail(const QString& recapito);

 private:
  bool inserisci(QList<CampoSalvato>& campi, const QString& nome, const QString& cognome);
  bool aggiorna(QList<CampoSalvato>& campi, const QString& nome, const QString& cognome);
  void avvisaServizioWEB(const QString& codFiscale);
  void leggiCollegamentoWeb();
  bool eliminaTutto(const QString& log);
  // The year of his latest live receipt paid from 1 January of last year
  // on; 0 when there is none, -1 when they cannot be read.
  int annoUltimoPagamentoRecente();
  void ritiraRigheWEB();
  bool consentito();

  Contesto c_;
  PresenzeWEB& web_;
  QString codFiscaleAperto_;
  qint64 idPresenze_ = 0;
};

// The threshold caption of the all-centres box for the year.
QString testoSogliaTuttiCentri(int anno);

}  // namespace brivanto
