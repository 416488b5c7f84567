#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "money.h"

// What an F24 supply holds: the supplier of the telematic file and its forms
// (deleghe), each with its contributor, signatory, co-obligor, debit account
// and the payment rows of its six sections. Texts are kept as given; the
// record writers put them in capitals.
namespace brivanto::f24 {

// The subject kinds of the telematic file.
constexpr int personaFisica = 4;
constexpr int altroSoggetto = 14;

// Rows per section on one form.
constexpr int righeErario = 6;
constexpr int righeINPS = 4;
constexpr int righeRegioni = 4;
constexpr int righeComuni = 4;
constexpr int righeINAIL = 3;
constexpr int righeAltriEnti = 2;

struct Recapito {
  QString comune, provincia, indirizzo, cap;
};

// The supplier of the file or a form's contributor: a natural person (its
// names and birth) or another subject (its company name).
struct Soggetto {
  int tipo = 0;  // personaFisica, altroSoggetto, 0 not set
  QString codiceFiscale, denominazione, cognome, nome, sesso;
  QDate natoData;
  QString natoComune, natoProvincia;
  Recapito sede;       // the supplier's registered office
  Recapito domicilio;  // the fiscal domicile
};

struct Firmatario {
  QString codiceFiscale;
  int codice = 0;
  QString cognome, nome, sesso;
  QDate natoData;
  QString natoComune, natoProvincia;
  Recapito residenza;
};

struct Coobbligato {
  int codice = 0;  // 0: none
  QString codiceFiscale;
};

struct ContoAddebito {
  QString iban;
  int tipoTitolare = 0;  // personaFisica, altroSoggetto, 0 none
  QString cfTitolare;
};

// Every row carries its debit and its credit, rounded to the cent when it is
// added, so that the totals are the sums of the amounts written.
struct Importi {
  Money debito, credito;
};

struct RigaErario : Importi {
  QString tributo, rateazione;
  int anno = 0;
};

struct RigaINPS : Importi {
  int sede = 0;
  QString causale, matricola, periodoDal, periodoAl;
};

struct RigaRegioni : Importi {
  int regione = 0;
  QString tributo, rateazione;
  int anno = 0;
};

struct RigaComuni : Importi {
  QString comune;
  bool ravvedimento = false, immobiliVariati = false, acconto = false, saldo = false;
  int numImmobili = 0;
  Money detrazione;
  QString tributo, rateazione;
  int anno = 0;
};

struct RigaINAIL : Importi {
  qint32 sede = 0, ditta = 0;
  int codControllo = 0;
  QString riferimento, causale;
};

struct RigaAltriEnti : Importi {
  QString sede, causale, posizione, periodoDal, periodoAl;
};

struct Delega {
  QDate dataVersamento;
  Soggetto contribuente;
  Firmatario firmatario;
  Coobbligato coobbligato;
  ContoAddebito conto;
  QString codiceUfficio, codiceAtto;  // of the Erario section
  QString identificativoOperazione;   // of the Comuni section
  int ente = 0;                       // of the Altri enti section
  // The rows added, in order; never more than the section's limit.
  QList<RigaErario> erario;
  QList<RigaINPS> inps;
  QList<RigaRegioni> regioni;
  QList<RigaComuni> comuni;
  QList<RigaINAIL> inail;
  QList<RigaAltriEnti> altriEnti;
};

// A section's totals over all its rows: the file and the printed form both
// show these.
struct Totali {
  Money debiti, crediti;
  Money saldo() const { return debiti - crediti; }
};

template <typename Riga>
Totali totali(const QList<Riga>& righe) {
  Totali t;
  for (const Riga& r : righe) {
    t.debiti += r.debito;
    t.crediti += r.credito;
  }
  return t;
}

// The form's net: the sum of its six section balances, 0 when the credits
// exceed the debits (a form never pays a negative amount). Record M, record V
// and the printed final balance all show this one value.
Money saldoFinale(const Delega& delega);

}  // namespace brivanto::f24
