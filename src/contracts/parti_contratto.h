#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "contesto_programma.h"
#include "money.h"
#include "record_documenti.h"

// The values every contract model reads: the two parties, the contract and
// its printable qualification rows. Texts are kept as stored; what goes into
// a page passes through html() (documento_contratto.h) or comes out of the
// functions below already escaped.
namespace brivanto {

struct CentroDocumento {
  bool trovato = false;
  qint64 id = 0;
  QString ragioneSociale;
  QString piva;
  QString codFiscale;
  QString rappLegale;
  QString cfRappresentante;
  QString rappLegale2;
  QString cfRappresentante2;
  QString federazioni;
  QString entiProm;
  QString disciplina;
  QString via;
  QString cap;
  qint64 idComune = 0;
  QString email;
  QString emailPEC;
  QString indirizzo;  // street - postcode comune (province)
  // "Società" / "La Società" for a blank legal form or "SSD", otherwise
  // "Associazione" / "L'Associazione"; empty when the centre is missing.
  QString tipoEnte;
  QString soggettoEnte;
  bool dueRappresentanti = false;

  // soggettoEnte in lower case: glued to "dal", "del", "al" it gives
  // "dalla società", "dell'associazione".
  QString soggetto() const { return soggettoEnte.toLower(); }
  // The VAT number in eleven digits; "" when blank.
  QString partitaIva() const;
  // Escaped: ", P.I. " + VAT number, ", C.F. " + tax code, when present.
  QString numeriFiscali() const;
  // Escaped: the phrase for one or two representatives, then their names
  // with their tax codes in capitals.
  QString rappresentanti(const QString& singolare, const QString& plurale) const;
  // Escaped: the address, the tax numbers and the representatives.
  QString sede(const QString& singolare, const QString& plurale) const;
  // The tax code when it is not blank; "" otherwise.
  QString codiceFiscale() const { return codFiscale.trimmed().isEmpty() ? QString() : codFiscale; }
};

// The collaborator as the documents print him, from the Collaboratore record.
struct CollaboratoreDocumento {
  bool trovato = false;
  QString nominativo;  // surname in capitals, a blank, the first name
  QString lnascita;
  QString dnascita;    // dd/mm/yyyy
  QString indirizzo;
  QString codFiscale;
  QString iban;
  QString intestatarioIBAN;

  // Escaped: "nato/a a ... il ... e domiciliato in ... - Codice Fiscale ...".
  QString domicilio() const;
  // Escaped: "nato/a a ... il ..., residente in ... - C.F. ...".
  QString residenza() const;
};

// The contract as the documents print it.
struct ContrattoDocumento : Contratto {
  bool trovato = false;
  int mesi() const;
};

// A printable qualification row (not deleted, "print in the contract" on)
// with its qualification's name.
struct RigaCompenso {
  QString mansione;
  qint64 idDisciplina = 0;
  qint64 idCcosti = 0;
  qint64 idUM = 0;
  Money compenso;
  Money percentuale;
};

// The pay values of a row as the models print them, escaped.
struct VociCompenso {
  QString mansione;
  QString disciplina;   // "(NUOTO - ID CONI: 12)"; "" for the generic one
  QString centroCosto;  // " (Corsi adulti) " when the option is on and the centre is not the placeholder
  QString unita;
  QString importo;      // 1.234,50
  QString quota;        // the percentage, 12,50

  // "Istruttore (NUOTO) (Corsi adulti)": the parts there are, with no
  // blank left where one is missing.
  QString attivita() const;
};

// The qualification and discipline names of the printable rows that have a
// discipline, each name once, in row order, as stored.
struct ElenchiContratto {
  QString qualifiche;  // joined by ", "
  QString discipline;
};

// A share of takings stored as a real number (qualContr.percentuale), held
// as an amount so it prints through formatEuro.
Money percentualeLetta(const QVariant& valore);

CentroDocumento centroDocumento(Contesto c, qint64 idCentro);
CollaboratoreDocumento collaboratoreDocumento(Contesto c, qint64 idDip);
ContrattoDocumento contrattoDocumento(Contesto c, qint64 idContratto);
QList<RigaCompenso> righeStampabili(Contesto c, qint64 idContratto);
VociCompenso vociCompenso(Contesto c, const RigaCompenso& riga);
// `maiuscole`: whether "Istruttore" and "ISTRUTTORE" are two names.
ElenchiContratto elenchiContratto(Contesto c, qint64 idContratto, Qt::CaseSensitivity maiuscole);
// Adds a name to a list unless the list holds that very name.
void aggiungiDistinto(QStringList& elenco, const QString& nome, Qt::CaseSensitivity maiuscole);

// The signature table: the collaborator's cell, a spacer, the centre's
// cell (with a second rule for two representatives). Captions as given.
QString tabellaFirme(const QString& collaboratore, const QString& centro, bool dueRappresentanti);

}  // namespace brivanto
