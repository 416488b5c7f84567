/*
 * Drives the help desk dialog, with supporto_ doing the actual contact work. Remote help, e-mail
 * and chat start straight from their picture buttons, while the message button swaps the opening
 * labels for a small form. That form's description is normalised at each change, checked by pronta
 * and then sent by invia, which reports the waiting state back through a callback. The dialog
 * closes itself only after remote help has started or a message has been sent.
 */
#include "frm_supporto.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QToolButton>

#include "attesa_form.h"
#include "campi_form.h"
#include "centra_form.h"
#include "chiusura_form.h"
#include "impostazioni.h"
#include "ui_frm_supporto.h"

namespace brivanto {

namespace {

constexpr int lunghezzaDescrizione = 250;

enum class Figura { schermo, busta, messaggio, chat };

// A fumetto with its tail at the bottom left.
QPainterPath fumetto(const QRectF& r) {
  // The tail starts 4 units above the lower edge, inside the rectangle, so united() merges the two
  // shapes into one outline with no line between them.
  QPainterPath p;
  p.addRoundedRect(r, 10, 10);
  QPainterPath coda;
  coda.moveTo(r.left() + 14, r.bottom() - 4);
  coda.lineTo(r.left() + 8, r.bottom() + 16);
  coda.lineTo(r.left() + 32, r.bottom() - 4);
  return p.united(coda);
}

// The pictures of the four buttons, drawn so they need no image files.
QIcon figura(Figura f) {
  QPixmap immagine(96, 96);
  immagine.fill(Qt::transparent);
  QPainter g(&immagine);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(QColor(0, 0, 128), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  g.setBrush(QColor(220, 230, 250));
  switch (f) {
    case Figura::schermo:
      g.drawRoundedRect(QRectF(8, 12, 80, 54), 6, 6);
      g.drawLine(48, 66, 48, 80);
      g.drawLine(28, 82, 68, 82);
      g.drawPolyline(QPolygonF({{38, 30}, {58, 39}, {38, 48}}));
      break;
    case Figura::busta:
      g.drawRect(QRectF(8, 20, 80, 56));
      g.drawPolyline(QPolygonF({{8, 20}, {48, 52}, {88, 20}}));
      break;
    case Figura::messaggio:
      g.drawPath(fumetto(QRectF(8, 10, 80, 58)));
      // The last of the three text lines is shorter: it ends at 56 instead of 74.
      for (int y : {28, 40, 52}) g.drawLine(22, y, y == 52 ? 56 : 74, y);
      break;
    case Figura::chat:
      g.drawPath(fumetto(QRectF(6, 8, 58, 42)));
      g.setBrush(QColor(250, 235, 200));
      // The transform maps x to 96 - x, so the rectangle from 6 to 64 lands between 32 and 90 with
      // its tail at the right. Drawn second, it covers part of the first fumetto.
      g.drawPath(QTransform(-1, 0, 0, 1, 96, 0).map(fumetto(QRectF(6, 40, 58, 36))));
      break;
  }
  return QIcon(immagine);
}

}  // namespace

frmSupporto::frmSupporto(const Contesto& contesto, QString titoloPrincipale, QWidget* genitore)
    : QDialog(genitore),
      c_(contesto),
      titoloPrincipale_(std::move(titoloPrincipale)),
      ui_(std::make_unique<Ui::frmSupporto>()),
      supporto_(contesto) {
  ui_->setupUi(this);
  ui_->labEmail->setText(QStringLiteral("Email: ") + c_.impostazioni.opzHdEmail);
  // Hidden before adjustSize, so the dialog opens at its small size; cmdMessaggio_Click shows the
  // frame and measures again.
  ui_->fraRichiesta->hide();
  ui_->labInvio->hide();
  const std::pair<QToolButton*, Figura> pulsanti[] = {{ui_->cmdRemoto, Figura::schermo},
                                                      {ui_->cmdEmail, Figura::busta},
                                                      {ui_->cmdMessaggio, Figura::messaggio},
                                                      {ui_->cmdChat, Figura::chat}};
  for (const auto& [pulsante, immagine] : pulsanti) {
    pulsante->setIcon(figura(immagine));
    pulsante->installEventFilter(this);
  }
  selezionaAlFuoco(this);
  connect(ui_->cmdRemoto, &QToolButton::clicked, this, &frmSupporto::cmdRemoto_Click);
  connect(ui_->cmdEmail, &QToolButton::clicked, this, [this] { supporto_.scriviEmail(); });
  connect(ui_->cmdChat, &QToolButton::clicked, this, [this] { supporto_.apriChat(); });
  connect(ui_->cmdMessaggio, &QToolButton::clicked, this, &frmSupporto::cmdMessaggio_Click);
  connect(ui_->cmdInvia, &QPushButton::clicked, this, &frmSupporto::cmdInvia_Click);
  connect(ui_->tDescrHelp, &QPlainTextEdit::textChanged, this, &frmSupporto::tDescrHelp_Change);
  adjustSize();
  centraForm(*this);
}

frmSupporto::~frmSupporto() { staccaForm(this); }

// Each picture button writes its name while the mouse is over it or it has
// the focus.
bool frmSupporto::eventFilter(QObject* oggetto, QEvent* evento) {
  if (auto* pulsante = qobject_cast<QToolButton*>(oggetto)) {
    if (evento->type() == QEvent::Enter || evento->type() == QEvent::FocusIn)
      ui_->lTitoloPulsante->setText(pulsante->text());
    else if (evento->type() == QEvent::Leave || evento->type() == QEvent::FocusOut)
      ui_->lTitoloPulsante->clear();
  }
  return QDialog::eventFilter(oggetto, evento);
}

void frmSupporto::cmdRemoto_Click() {
  // A false result leaves the dialog open and the main window in place. Otherwise the dialog
  // closes first, then the top-level window that holds the parent is minimised.
  if (!supporto_.assistenzaRemota()) return;
  accept();
  if (parentWidget()) parentWidget()->window()->showMinimized();
}

void frmSupporto::cmdMessaggio_Click() {
  ui_->lblScegli->hide();
  ui_->labEmail->hide();
  ui_->fraRichiesta->show();
  adjustSize();
  ui_->tDescrHelp->setFocus();
}

// At most 250 characters, apostrophes kept as backticks, however the text
// came in.
void frmSupporto::tDescrHelp_Change() {
  QPlainTextEdit* campo = ui_->tDescrHelp;
  const QString testo = campo->toPlainText();
  // The cut comes before the replacement, which swaps one character for one, so the length and the
  // cursor positions still agree.
  const QString tenuto = testo.left(lunghezzaDescrizione).replace(u'\'', u'`');
  // Leaving unchanged text alone matters: setPlainText would reset the cursor and the undo history
  // at every key.
  if (tenuto == testo) return;
  // Read before setPlainText moves the cursor to the start, and limited to the kept text: with 260
  // characters pasted and the cursor at 260, it goes back to 250.
  const int posizione = qMin(campo->textCursor().position(), int(tenuto.size()));
  // Without the blocker setPlainText would emit textChanged and enter this handler again.
  const QSignalBlocker blocco(campo);
  campo->setPlainText(tenuto);
  QTextCursor cursore = campo->textCursor();
  cursore.setPosition(posizione);
  campo->setTextCursor(cursore);
}

// The typed text stays when the request could not be sent.
void frmSupporto::cmdInvia_Click() {
  const RichiestaAssistenza richiesta{ui_->tDescrHelp->toPlainText(), ui_->txtRefContatto->text(),
                                      ui_->txtTelContatto->text()};
  if (!supporto_.pronta(richiesta)) {
    // campoDaCorreggere is used as an object name to find the widget to correct; if no widget has
    // that name the focus stays where it is.
    if (QWidget* campo = findChild<QWidget*>(supporto_.campoDaCorreggere)) campo->setFocus();
    return;
  }
  // invia calls the lambda with the waiting state, which switches the sending label and the form's
  // wait mode together.
  const bool inviata = supporto_.invia(richiesta, titoloPrincipale_, [this](bool attesa) {
    ui_->labInvio->setVisible(attesa);
    attesaForm(*this, attesa);
  });
  if (!inviata) return;
  ui_->tDescrHelp->clear();
  accept();
}

}  // namespace brivanto
