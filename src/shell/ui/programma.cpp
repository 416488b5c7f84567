#include "programma.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "aggiornamento.h"
#include "ambiente_dati.h"
#include "apri_con_shell.h"
#include "cartella_dati.h"
#include "frm_main_new.h"
#include "impostazioni.h"
#include "interazione.h"
#include "orologio.h"
#include "postazione.h"
#include "riporta_errore.h"
#include "segnali_chiusura.h"
#include "pdf_services.h"
#include "sessione.h"
#include "traccia.h"

namespace brivanto {

namespace {

int fallito(Interazione& interazione, const QString& motivo) {
  riportaErrore(motivo);
  interazione.messaggio(motivo + QStringLiteral("\r\nIl programma verrà chiuso."), titoloAttenzione, Icona::errore);
  return 1;
}

}  // namespace

bool installaTraduzioniQt() {
  // Whatever the system's locale: the names of the file types (the MIME
  // database's comments, as the file dialog shows them) follow this one.
  QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
  static QTranslator traduzione;
  return traduzione.load(QLocale(QLocale::Italian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
         QCoreApplication::installTranslator(&traduzione);
}

int eseguiBrivanto(Sessione& sessione, Interazione& interazione, AzioniProgramma& azioni, ClienteHttp& http,
                   const FabbricaClienteHttp& clientiHttp, ArchivioZip& zip, PostaElettronica& posta) {
  // Before anything else: never run from a half-replaced program folder.
  if (!avvioConsentitoDopoAggiornamento(QCoreApplication::applicationDirPath(), interazione, azioni)) {
    riportaErrore(QStringLiteral("Un aggiornamento si è interrotto: avviare ZEMOliveUpdate dalla cartella del programma."));
    return 1;
  }
  const Esito<QString> cartella = cartellaDati();
  if (!cartella) return fallito(interazione, cartella.motivo());
  sessione.cartellaProgramma = *cartella;
  sessione.cartellaDistribuiti = cartellaFileDistribuiti();
  // Every run is traced, from the window's first moment.
  sessione.debugAttivo = true;
  OrologioDiSistema orologio;
  PostazioneDiSistema postazione;
  Traccia traccia(sessione, orologio, postazione.nomeComputer());
  AmbienteDati db(interazione, azioni);
  Impostazioni impostazioni;
  // Finished PDF documents open with the desktop's viewer; a PDF template
  // whose cross-reference cannot be read is told to the user.
  pdf::Services& servizi = pdf::Services::Default();
  servizi.Opener = [&azioni](const std::string& percorso) { apriConShell(QString::fromStdString(percorso), azioni); };
  servizi.Notice = [&interazione](const std::string& testo) {
    interazione.messaggio(QString::fromStdString(testo), titoloProgramma, Icona::nessuna);
  };
  frmMainNEW finestra(
      {sessione, db, impostazioni, interazione, azioni, orologio, traccia, postazione, http, clientiHttp, zip, posta});
  SegnaliChiusura segnali([&finestra] { finestra.chiudiPerSegnale(); });
  // A failed start has already written its reason on the error output.
  if (!finestra.avvia()) return finestra.avvio().errore().isEmpty() ? 0 : 1;
  return QApplication::exec();
}

}  // namespace brivanto
