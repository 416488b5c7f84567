#pragma once

#include <QString>
#include <QUrl>

namespace brivanto {

enum class Icona { nessuna, informazione, avviso, errore, domanda };

// What the program asks of the person in front of it. The forms answer with
// message boxes; tests answer with a recorder.
class Interazione {
 public:
  virtual ~Interazione() = default;
  virtual void messaggio(const QString& testo, const QString& titolo, Icona icona) = 0;
  // A Yes/No question: true for Yes. `noPredefinito`: No is the button
  // preselected (Enter answers No).
  virtual bool domanda(const QString& testo, const QString& titolo, Icona icona, bool noPredefinito = false) = 0;
  // The busy pointer while the program waits (for a server, say).
  virtual void cursoreAttesa(bool) {}
};

// The busy pointer for as long as this object lives, whichever way the
// work ends.
class AttesaInterazione {
 public:
  explicit AttesaInterazione(Interazione& i) : i_(i) { i_.cursoreAttesa(true); }
  ~AttesaInterazione() { i_.cursoreAttesa(false); }
  AttesaInterazione(const AttesaInterazione&) = delete;
  AttesaInterazione& operator=(const AttesaInterazione&) = delete;

 private:
  Interazione& i_;
};

// Actions that leave the program's own world: starting the updater, opening a
// document or page, ending at once without the shut-down steps.
class AzioniProgramma {
 public:
  virtual ~AzioniProgramma() = default;
  // Starts the installed updater; false when it could not be started.
  virtual bool avviaAggiornatore() = 0;
  // Opens a document, folder or page with the desktop's default program.
  virtual void apri(const QUrl& indirizzo) = 0;
  // The same for a file or folder whose place the user is told anyway:
  // when the desktop has no program for it, nothing more is said here.
  // Whether the desktop took it.
  virtual bool apriGiaIndicato(const QUrl& indirizzo) {
    apri(indirizzo);
    return true;
  }
  // Starts the remote-assistance program installed beside this one (never
  // one from the data folder); false when it could not be started.
  virtual bool avviaAssistenzaRemota() { return false; }
  // Ends with the exit code; a failure's reason also goes to the error output.
  virtual void terminaSubito(int codice = 0, const QString& motivo = {}) = 0;
};

inline const QString titoloProgramma = QStringLiteral("Brivanto");
inline const QString titoloAttenzione = QStringLiteral("Attenzione!");

}  // namespace brivanto
