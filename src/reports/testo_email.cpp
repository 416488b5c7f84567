/*
 * Holds the texts of one kind of mail while they are edited, and offers the merge fields for that
 * kind. The constructor takes the stored row or the defaults and records which in predefiniti_;
 * that flag decides whether salva asks first and whether chiudi writes at all. Both write through
 * scrivi, which clears the flag once the new row is in.
 */
#include "testo_email.h"

#include "ambiente_dati.h"
#include "interazione.h"

namespace brivanto {

namespace {

struct CampoUnione {
  const char* descrizione;
  const char* token;
  // True for a field offered for kind U alone, false for one offered for the other kinds.
  bool certificazione;
};

const CampoUnione campiDisponibili[] = {
    {"Nome collaboratore", "\\\\NOME\\\\", false},
    {"Cognome collaboratore", "\\\\COGNOME\\\\", false},
    {"Periodo di riferimento", "\\\\PERIODO\\\\", false},
    {"Ragione sociale Centro Sportivo", "\\\\CENTRO\\\\", false},
    {"Collaboratore", "\\\\COLLABORATORE\\\\", true},
};

}  // namespace

TestoEmail::TestoEmail(const Contesto& contesto, QChar tipo) : c_(contesto), tipo_(tipo) {
  const auto salvati = testiSalvati(c_.db, tipo);
  predefiniti_ = !salvati;
  testi_ = salvati.value_or(testiPredefiniti(tipo));
}

// An item's data is the index in campiDisponibili, not its place in the list: for kind U the list
// is the blank item and "Collaboratore", whose data is 4.
Elenco TestoEmail::campiUnione() const {
  Elenco e;
  e.voci << VoceElenco{QString(), -1};
  for (int i = 0; i < int(std::size(campiDisponibili)); ++i)
    if (campiDisponibili[i].certificazione == (tipo_ == u'U')) e.voci << VoceElenco{QString::fromUtf8(campiDisponibili[i].descrizione), i};
  return e;
}

QString TestoEmail::campoUnione(int dato) const {
  return dato >= 0 && dato < int(std::size(campiDisponibili)) ? QString::fromLatin1(campiDisponibili[dato].token) : QString();
}

std::pair<QString, int> TestoEmail::inserisciCampo(const QString& testo, int cursore, const QString& token) {
  const int dove = qBound(0, cursore, int(testo.size()));
  const QString inserito = token + u' ';
  return {testo.left(dove) + inserito + testo.mid(dove), dove + int(inserito.size())};
}

bool TestoEmail::salva(const TestiEmail& testi) {
  if (!predefiniti_ && !c_.interazione.domanda(QStringLiteral("Sei sicuro di voler salvare le modifiche?"),
                                               titoloAttenzione, Icona::domanda, true))
    return false;
  return scrivi(testi);
}

bool TestoEmail::chiudi(const TestiEmail& testi) { return !predefiniti_ || scrivi(testi); }

bool TestoEmail::scrivi(const TestiEmail& testi) {
  if (testi.oggetto.size() > lunghezzaOggettoEmail) {
    c_.interazione.messaggio(QStringLiteral("L'oggetto dell'email non può superare i %1 caratteri (ne contiene %2): "
                                            "accorciarlo prima di salvare.")
                                 .arg(lunghezzaOggettoEmail)
                                 .arg(testi.oggetto.size()),
                             titoloAttenzione, Icona::errore);
    return false;
  }
  Transazione t(c_.db);
  // The delete comes first so that the kind ends with a single row; a step that fails stops the
  // chain before conferma.
  const bool scritto =
      c_.db.strSQL3.esegui(QStringLiteral("delete from ModelliEmail where tipo = ?"), {QString(tipo_)}) &&
      c_.db.strSQL3.esegui(QStringLiteral("insert into ModelliEmail (tipo, oggetto, testo) values (?, ?, ?)"),
                           {QString(tipo_), testi.oggetto, testi.testo}) &&
      t.conferma();
  if (!scritto) return true;
  testi_ = testi;
  predefiniti_ = false;
  return true;
}

}  // namespace brivanto
