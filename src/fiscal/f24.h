#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "cartella_dati.h"
#include "esito.h"
#include "f24_delega.h"
#include "money.h"

namespace brivanto {

// The F24 payment form: one object per supply. The caller sets the supply
// kind and the supplier, then for each form (delega) appends it, gives its
// contributor (with signatory and co-obligor where wanted) and adds its
// payment rows; finally it writes the telematic file (Salva) and prints the
// forms over the official form's pages (Stampa).
//
// Names, places and addresses are kept as given and cut to each field's
// width where they are written. A member given another value that does not
// fit its field (a code, a date, an amount) refuses it, naming the field,
// and changes nothing. Members called out of order (a form member
// before the first AggiungiDelega, a contributor before Fornitura) are
// misuse and throw.
class ksF24 {
 public:
  // Who holds the debit account: 0 or 1 the contributor, 2 the supplier,
  // any other value nobody. 1 also marks record A as its own kind of supply.
  void Fornitura(qint32 Addebito);

  EsitoSemplice FornitorePF(const QString& CodiceFiscale, const QString& Cognome, const QString& Nome,
                            const QString& Sesso, const QDate& NatoData, const QString& NatoComune,
                            const QString& NatoProvincia, const QString& DomComune, const QString& DomProvincia,
                            const QString& DomIndirizzo, const QString& DomCap);
  EsitoSemplice FornitoreNPF(const QString& CodiceFiscale, const QString& Denominazione, const QString& SedeComune,
                             const QString& SedeProvincia, const QString& SedeIndirizzo, const QString& SedeCap,
                             const QString& DomComune, const QString& DomProvincia, const QString& DomIndirizzo,
                             const QString& DomCap);

  // Appends a form, which becomes the current one.
  EsitoSemplice AggiungiDelega(const QDate& DataVersamento, const QString& IBAN);
  EsitoSemplice Coobbligato(const QString& CodiceFiscaleCobbligato, qint32 Codice);
  EsitoSemplice Firmatario(const QString& CodiceFiscale, qint32 TipoFirmatario, const QString& Cognome,
                           const QString& Nome, const QString& Sesso, const QDate& NatoData,
                           const QString& NatoComune, const QString& NatoProvincia, const QString& ResComune,
                           const QString& ResProvincia, const QString& ResCap, const QString& ResIndirizzo);
  // The contributor, then the account holder the supply kind gives.
  EsitoSemplice ContribuentePF(const QString& CodiceFiscale, const QString& Cognome, const QString& Nome,
                               const QString& Sesso, const QDate& NatoData, const QString& NatoComune,
                               const QString& NatoProvincia, const QString& ResComune, const QString& ResProvincia,
                               const QString& ResCap, const QString& ResIndirizzo);
  EsitoSemplice ContribuenteNPF(const QString& CodiceFiscale, const QString& Denominazione, const QString& ResComune,
                                const QString& ResProvincia, const QString& ResCap, const QString& ResIndirizzo);

  // Payment rows. A row goes into the current form, or into the first later
  // form whose section has room, or into a new form that copies the last
  // one's contributor, signatory, co-obligor, account and payment date.
  // Amounts are rounded to the cent, half away from zero.
  EsitoSemplice SezioneErario(const QString& Tributo, const QString& Rateazione, int anno, Money Debito,
                              Money Credito, const QString& CodiceAtto, const QString& CodiceUfficio);
  EsitoSemplice SezioneINPS(int Sede, const QString& Causale, const QString& Matricola, const QString& PeriodoDal,
                            const QString& PeriodoAl, Money Debito, Money Credito);
  EsitoSemplice SezioneRegioni(int Regione, const QString& Tributo, const QString& Rateazione, int anno,
                               Money Debito, Money Credito);
  EsitoSemplice SezioneComuni(const QString& Comune, const QString& Tributo, const QString& Rateazione, int anno,
                              Money Debito, Money Credito, bool Ravvedimento, bool ImmobiliVariati, bool Acconto,
                              bool Saldo, int NumImmobili, Money Detrazione, const QString& IdentificativoOperazione);
  EsitoSemplice SezioneINAIL(qint32 Sede, qint32 Ditta, int CodControllo, const QString& Riferimento,
                             const QString& Causale, Money Debito, Money Credito);
  EsitoSemplice SezioneAltriEnti(int Ente, const QString& Sede, const QString& Causale, const QString& Posizione,
                                 const QString& PeriodoDal, const QString& PeriodoAl, Money Debito, Money Credito);

  // Writes the telematic file Folder/Filename, replacing an older one only
  // when the new one is whole; the path written, or why it was not.
  Esito<QString> Salva(const QString& Folder, const QString& Filename) const;

  // Prints the chosen copies of every form over the pages of the template
  // "f24.dat" (the data folder's, else the one installed with the
  // program): one document "F24_<supplier's tax
  // code>.pdf" ("F24_<supplier's tax code>_<periodo>.pdf" when a period is
  // given), or with Separa one per form "F24_<contributor's tax
  // code>_<form number on five digits>.pdf", in Folder. The paths written
  // (none when there are no forms), or why not: with Separa, the reason
  // also says which forms took the place of their older files and which
  // did not.
  Esito<QStringList> Stampa(const CartelleModelli& modelli, const QString& Folder, bool CopiaContribuente,
                            bool CopiaIstituto1, bool CopiaIstituto2, bool Separa,
                            const QString& periodo = {}) const;

  // The forms as filled, numbered from 1 in the files.
  const QList<f24::Delega>& deleghe() const { return deleghe_; }

 private:
  f24::Delega& delegaCorrente();
  f24::Delega& delegaDelContribuente();
  void impostaTitolare(f24::Delega& delega) const;
  // The form that takes a new row of the section, appended when needed.
  template <typename Riga>
  f24::Delega& delegaConPosto(QList<Riga> f24::Delega::*sezione, int limite);

  std::optional<qint32> addebito_;
  f24::Soggetto fornitore_;
  QList<f24::Delega> deleghe_;
  qsizetype corrente_ = -1;
};

}  // namespace brivanto
