/*
 * Puts the program's messages and questions in modal boxes, and starts other programs, opens
 * addresses or ends the process at once. Both kinds of box take the active window as parent and
 * are widened for their title before they run. The desktop actions report a failed start by their
 * return value, except `apri`, which shows a message through the `Interazione` it was given.
 */
#include "interazione_widget.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFontMetrics>
#include <QGridLayout>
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

// A short text makes a narrow box, whose title the window manager cuts
// ("Elimin… cevuta"): the box is at least as wide as its title in a bold
// font, with room for the title bar's icon and buttons.
void titoloIntero(QMessageBox& box) {
  auto* griglia = qobject_cast<QGridLayout*>(box.layout());
  if (!griglia) return;
  QFont grassetto = box.font();
  grassetto.setBold(true);
  const QFontMetrics misura(grassetto);
  // With a bold font 16 pixels high, the title gets 128 pixels beyond its own width.
  const int larghezza = misura.horizontalAdvance(box.windowTitle()) + 8 * misura.height();
  // A spacer of no height, in a new row across all the columns, widens the box without making it
  // taller.
  griglia->addItem(new QSpacerItem(larghezza, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), griglia->rowCount(), 0,
                   1, griglia->columnCount());
}

}  // namespace

void InterazioneWidget::messaggio(const QString& testo, const QString& titolo, Icona icona) {
  QMessageBox box(iconaBox(icona), titolo, testo, QMessageBox::Ok, QApplication::activeWindow());
  titoloIntero(box);
  box.exec();
}

bool InterazioneWidget::domanda(const QString& testo, const QString& titolo, Icona icona, bool noPredefinito) {
  QMessageBox box(iconaBox(icona), titolo, testo, QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
  box.setDefaultButton(noPredefinito ? QMessageBox::No : QMessageBox::Yes);
  titoloIntero(box);
  // Closing the box or pressing Escape counts as No, so the result is true only for an explicit
  // Yes.
  return box.exec() == QMessageBox::Yes;
}

bool AzioniDesktop::avviaAggiornatore() {
  sessione_.aggiornamentoAvviato = true;
  // Detached, the updater outlives this process; true means only that it started.
  return QProcess::startDetached(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ZEMOliveUpdate")),
                                 {});
}

void AzioniDesktop::apri(const QUrl& indirizzo) {
  if (!QDesktopServices::openUrl(indirizzo))
    interazione_.messaggio(testoNonAperto(indirizzo), titoloAttenzione, Icona::avviso);
}

// Shows no message on failure: the caller learns of it from the result.
bool AzioniDesktop::apriGiaIndicato(const QUrl& indirizzo) { return QDesktopServices::openUrl(indirizzo); }

bool AzioniDesktop::avviaAssistenzaRemota() {
  return QProcess::startDetached(
      QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("BrivantoAssistenza")), {});
}

void AzioniDesktop::terminaSubito(int codice, const QString& motivo) {
  if (!motivo.isEmpty()) riportaErrore(motivo);
  // `_Exit` runs no destructors or exit handlers and need not flush C streams, so they are flushed
  // here first.
  std::fflush(nullptr);
  std::_Exit(codice);
}

}  // namespace brivanto
