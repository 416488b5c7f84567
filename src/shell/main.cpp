#include <QApplication>
#include <QDir>

#include "ambiente_dati.h"
#include "apri_con_shell.h"
#include "cartella_dati.h"
#include "cliente_http_qt.h"
#include "frm_main_new.h"
#include "impostazioni.h"
#include "interazione_widget.h"
#include "orologio.h"
#include "postazione.h"
#include "servizi_applicazione.h"
#include "sessione.h"
#include "traccia.h"

int main(int argc, char* argv[]) {
  using namespace brivanto;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Brivanto"));

  Sessione sessione;
  sessione.cartellaProgramma = cartellaDati();
  sessione.cartellaProfilo = QDir::homePath();
  // Every run is traced, from the window's first moment.
  sessione.debugAttivo = true;
  InterazioneWidget interazione;
  AzioniDesktop azioni(sessione);
  OrologioDiSistema orologio;
  PostazioneDiSistema postazione;
  Traccia traccia(sessione, orologio, postazione.nomeComputer());
  AmbienteDati db(interazione, azioni);
  Impostazioni impostazioni;

  ClienteHttpQt http(impostazioni.opzTimeoutWeb);
  // Finished PDF documents open with the desktop's viewer.
  pdf::impostaApriDocumento(
      [&azioni](const std::string& percorso) { apriConShell(QString::fromStdString(percorso), azioni); });
  // A PDF template whose cross-reference cannot be read is told to the user.
  pdf::impostaMostraAvviso([&interazione](const std::string& testo) {
    interazione.messaggio(QString::fromStdString(testo), titoloProgramma, Icona::nessuna);
  });
  frmMainNEW finestra({sessione, db, impostazioni, interazione, azioni, orologio, traccia, postazione, http});
  if (!finestra.avvia()) return 0;
  return app.exec();
}
