#include "interazione_widget.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

#include "apri_con_shell.h"
#include "riporta_errore.h"
#include <cstdio>
#include <cstdlib>

namespace brivanto {

namespace {

QMessageBox::Icon iconaBox(Icona icona) {
  switch (icona) {
    case Icona::informazione: return QMessageBox::Information;
    case Icona::avviso: return QMessageBox::Warning;
    case Icona::errore: return QMessageBox::Critical;
    case Icona::domanda: return QMessageBox::Question;
    case Icona::nessuna: break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

void InterazioneWidget::messaggio(const QString& testo, const QString& titolo, Icona icona) {
  QMessageBox box(iconaBox(icona), titolo, testo, QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

bool InterazioneWidget::domanda(const QString& testo, const QString& titolo, Icona icona, bool noPredefinito) {
  QMessageBox box(iconaBox(icona), titolo, testo, QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
  box.setDefaultButton(noPredefinito ? QMessageBox::No : QMessageBox::Yes);
  return box.exec() == QMessageBox::Yes;
}

bool AzioniDesktop::avviaAggiornatore() {
  sessione_.aggiornamentoAvviato = true;
  return QProcess::startDetached(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ZEMOliveUpdate")),
                                 {});
}

void AzioniDesktop::apri(const QUrl& indirizzo) {
  if (!QDesktopServices::openUrl(indirizzo))
    interazione_.messaggio(testoNonAperto(indirizzo), titoloAttenzione, Icona::avviso);
}

bool AzioniDesktop::apriGiaIndicato(const QUrl& indirizzo) { return QDesktopServices::openUrl(indirizzo); }

bool AzioniDesktop::avviaAssistenzaRemota() {
  return QProcess::startDetached(
      QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("BrivantoAssistenza")), {});
}

void AzioniDesktop::terminaSubito(int codice, const QString& motivo) {
  if (!motivo.isEmpty()) riportaErrore(motivo);
  std::fflush(nullptr);
  std::_Exit(codice);
}

}  // namespace brivanto
