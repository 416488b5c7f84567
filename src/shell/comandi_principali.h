#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "elenchi.h"

// The command band of the main window: the hover title and description of
// each control, and the right a button needs with the text of its refusal.
namespace brivanto {

class AmbienteDati;
struct Impostazioni;
struct Sessione;

struct DescrizioneComando {
  QString controllo;  // the control's name
  QString titolo;
  QString descrizione;
};

// Every control that describes itself when the pointer is over it.
const QList<DescrizioneComando>& descrizioniComandi();

// The text shown (without title) when the user lacks the button's right;
// none when the button needs no right or the user holds it.
std::optional<QString> rifiutoComando(const QString& controllo, const Impostazioni& impostazioni,
                                      const Sessione& sessione);

// The entries of the list's filters of centres, cost centres and sites: the
// ones the user may see, with the blank entry that stands for all.
Elenco filtroCentri(AmbienteDati& db, const Impostazioni& impostazioni);
Elenco filtroCentriDiCosto(AmbienteDati& db);
Elenco filtroSedi(AmbienteDati& db, const Impostazioni& impostazioni);

// The online PCs as the "?" button lists them: a blank, then one PC a line.
QString elencoUtentiOnline(const QString& descrizioneEtichetta);

// The web attendance service this run talks to, as the hidden environment
// switch chooses it: production unless `test`.
struct AmbientePresenze {
  QString indirizzo;
  QString didascalia;
  bool prova = false;  // drawn green; production red
};
AmbientePresenze ambientePresenze(bool test, const Impostazioni& impostazioni);

}  // namespace brivanto
