#pragma once

#include <QAbstractButton>
#include <QDateTime>

#include "avvio.h"
#include "contesto_di_prova.h"
#include "finestra_registrata.h"
#include "frm_main_new.h"
#include "momenti_prova.h"
#include "risposta_dialogo.h"

namespace brivanto::test {

// One run of the program's start-up on a data folder, with a recorded main
// window, on the PC of that machine-id number (0: none).
struct Esecuzione : ContestoDiProva {
  explicit Esecuzione(const QString& cartella, qint32 seriale = 1234567)
      : ContestoDiProva(cartella, seriale, "PC UFFICIO", lunediMattina) {}

  StatoFinestraPrincipale stato;
  FinestraRegistrata finestra;
  Avvio avvio{contesto(), stato, finestra};
};

// The user ticks both privacy declarations and accepts them.
inline void accettaPrivacy(QWidget& dialogo) {
  for (const char* casella : {"ckPrivacy_0", "ckPrivacy_1"}) dialogo.findChild<QAbstractButton*>(casella)->setChecked(true);
  dialogo.findChild<QAbstractButton*>("cmdChiudi")->click();
}

// The real main window on a new data folder, whose user answers the privacy
// declarations when the start-up asks for them: by default, accepting them.
struct FinestraDiProva {
  explicit FinestraDiProva(std::function<void(QWidget&)> rispostaPrivacy = accettaPrivacy)
      : privacy("frmPrivacy", std::move(rispostaPrivacy)) {}

  CartellaDiProva cartella;
  ContestoDiProva c{cartella.path(), 1234567, "pc", lunediMattina};
  RispostaDialogo privacy;
  frmMainNEW finestra{c.contesto()};
};

}  // namespace brivanto::test
