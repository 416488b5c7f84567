#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "contesto_programma.h"
#include "elenchi.h"
#include "interazione.h"
#include "profilo_smtp.h"

// The outgoing-mail profiles of the options' "Email" tab (table
// SMTPserver): a profile is saved only after a test message to its own
// sender has gone out with the values being saved.
namespace brivanto {

class ProfiliSmtp {
 public:
  explicit ProfiliSmtp(Contesto contesto) : c_(contesto) {}

  // The live profiles, for the combo, and its closing "<<nuovo profilo>>".
  Elenco elenco();

  // Any change to the fields: the profile must be tested again.
  void modificato() { testato_ = false; }
  bool testato() const { return testato_; }

  // "Test di invio": the checks, then the test message to the sender,
  // with `attesa` called true before the wait for the server and false
  // after it. True when it went out; the profile may then be saved. After
  // a refusal campoDaCorreggere names the control to focus.
  bool prova(const ProfiloSmtp& profilo, const std::function<void(bool)>& attesa = {});
  // "Salva profilo" / "Modifica": refused without a test, without the
  // options right, or when a field is missing. The id of the saved profile.
  std::optional<qint64> salva(const ProfiloSmtp& profilo);
  // "Elimina profilo": after the user's Yes (No is the default answer) the
  // profile is flagged deleted.
  bool elimina(qint64 id);

  QString campoDaCorreggere;

 private:
  bool rifiuta(const QString& testo, const char* campo, const QString& titolo = titoloAttenzione,
               Icona icona = Icona::avviso);
  bool controllaSalvataggio(const ProfiloSmtp& p);
  std::optional<qint64> scrivi(const ProfiloSmtp& p);

  Contesto c_;
  // The values of the last test that went out, while no field has changed.
  bool testato_ = false;
  ProfiloSmtp provato_;
};

inline const QString voceNuovoProfilo = QStringLiteral("<<nuovo profilo>>");

}  // namespace brivanto
