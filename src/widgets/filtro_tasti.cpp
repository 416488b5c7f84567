#include "filtro_tasti.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QFocusEvent>
#include <algorithm>

#include "interazione.h"
#include "legame_tag.h"

namespace brivanto {

namespace {

constexpr int primoCarattereStampabile = 32;
constexpr int canc = 127;

// The standard menu's paste, whatever language it speaks.
QAction* azioneIncolla(QMenu* menu) {
  for (QAction* a : menu->actions())
    if (a->objectName() == QLatin1String("edit-paste") ||
        a->text().contains(QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText)))
      return a;
  return nullptr;
}

// The word just under the field, within the field's window: as wide as its
// text, its lines wrapped where the window is narrower; moved left where it
// would pass the window's right edge, and above the field where there is
// no room under it.
void posizionaAvviso(QLabel* avviso, const QLineEdit* campo) {
  const QRect area = campo->window()->rect();
  if (avviso->wordWrap()) avviso->setWordWrap(false);
  QSize misura = avviso->sizeHint();
  if (misura.width() > area.width()) {
    avviso->setWordWrap(true);
    misura = QSize(area.width(), avviso->heightForWidth(area.width()));
  }
  const QPoint posto = campo->mapTo(campo->window(), QPoint(0, 0));
  int y = posto.y() + campo->height();
  if (y + misura.height() > area.bottom() + 1) y = std::max(area.top(), posto.y() - misura.height());
  const int x = std::clamp(posto.x(), area.left(), std::max(area.left(), area.right() + 1 - misura.width()));
  avviso->setGeometry(QRect(QPoint(x, y), misura));
}

}  // namespace

FiltroTasti::FiltroTasti(QChar tipo, QLineEdit* campo) : QObject(campo), tipo_(tipo), campo_(campo) {}

// The word lives in the field's window, not in the field: it goes with the
// field all the same.
FiltroTasti::~FiltroTasti() { delete avviso_; }

FiltroTasti::FiltroTasti(GenereNumero genere, QLineEdit* campo)
    : QObject(campo), tipo_(u'S'), numero_(genere), campo_(campo) {
  // No length cuts a key off without a word: a text longer than any number
  // of the kind is refused by its reading.
  campo->setMaxLength(lunghezzaMassimaCampo);
  connect(campo, &QLineEdit::textEdited, this, [this] { mostraLettura(); });
}

QString FiltroTasti::rifiuto(bool finito) const {
  return numero_ ? rifiutoDigitato(*numero_, campo_->text(), finito) : QString();
}

bool FiltroTasti::eventFilter(QObject* oggetto, QEvent* evento) {
  if (oggetto != campo_) return false;
  if (numero_ && !campo_->isReadOnly()) {
    switch (evento->type()) {
      case QEvent::ContextMenu:
        menu(static_cast<QContextMenuEvent*>(evento)->globalPos());
        return true;
      case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(evento)->button() != Qt::MiddleButton) return false;
        if (QGuiApplication::clipboard()->supportsSelection())
          incolla(QGuiApplication::clipboard()->text(QClipboard::Selection));
        return true;
      case QEvent::Drop: {
        auto* caduta = static_cast<QDropEvent*>(evento);
        if (caduta->source() == campo_) return false;  // a part of its own text moved: the field's own
        if (caduta->mimeData()->hasText()) {
          campo_->setCursorPosition(campo_->cursorPositionAt(caduta->position().toPoint()));
          incolla(caduta->mimeData()->text());
        }
        caduta->acceptProposedAction();
        return true;
      }
      default:
        break;
    }
  }
  if (evento->type() == QEvent::Hide) nascondiAvviso();
  // The word lasts while the field has the focus (a menu, or the window
  // left for a moment, taken apart), and comes back with it while it is
  // still true.
  const bool menuDelCampo = (evento->type() == QEvent::FocusOut || evento->type() == QEvent::FocusIn) &&
                            (static_cast<QFocusEvent*>(evento)->reason() == Qt::PopupFocusReason ||
                             static_cast<QFocusEvent*>(evento)->reason() == Qt::ActiveWindowFocusReason);
  if (evento->type() == QEvent::FocusOut && !menuDelCampo) nascondiAvviso();
  // Back in the field, what its text means shows again; a word of a paste
  // refused meanwhile (the focus back from the menu) stays.
  if (numero_ && evento->type() == QEvent::FocusIn && !menuDelCampo) mostraLettura(false);
  if (evento->type() != QEvent::KeyPress) return false;
  if (!numero_) nascondiAvviso();
  auto* tasto = static_cast<QKeyEvent*>(evento);
  if (numero_ && tasto->matches(QKeySequence::Paste)) {
    if (!campo_->isReadOnly()) incolla(QGuiApplication::clipboard()->text());
    return true;
  }
  const QString chiave = tasto->text();
  if (chiave.size() != 1 || chiave[0].unicode() < primoCarattereStampabile || chiave[0].unicode() == canc)
    return false;
  // A shortcut (Ctrl+A, Ctrl+Z) is the field's, whatever text it carries.
  if ((tasto->modifiers() & Qt::ControlModifier) && !(tasto->modifiers() & Qt::AltModifier)) return false;
  if (numero_) return tastoNumero(chiave[0]);
  const int codice = chiave[0].unicode();
  // The key lands where the selection is, which it replaces.
  const QString testo = campo_->text();
  const int inizio = campo_->hasSelectedText() ? campo_->selectionStart() : campo_->cursorPosition();
  const int fine = campo_->hasSelectedText() ? campo_->selectionEnd() : inizio;
  const int tenuto = filtraTasto(tipo_, codice, testo.left(inizio), testo.mid(fine));
  if (tenuto == codice) return false;
  if (tenuto != 0) campo_->insert(QString(QChar(tenuto)));
  return true;
}

// True when the key is dealt with here; false lets the field take it.
bool FiltroTasti::tastoNumero(QChar tasto) {
  const QString testo = campo_->text();
  const int inizio = campo_->hasSelectedText() ? campo_->selectionStart() : campo_->cursorPosition();
  const int fine = campo_->hasSelectedText() ? campo_->selectionEnd() : inizio;
  const QChar tenuto = tastoDigitato(*numero_, tasto, testo.left(inizio), testo.mid(fine));
  // A character that is no part of a number gets in as typed: the text is
  // then refused, and says why, until it is corrected. Left out, the "m"
  // next to the comma would make 1.250,00 of "12m50".
  if (tenuto.isNull() || tenuto == tasto) return false;
  campo_->insert(QString(tenuto));
  return true;
}

void FiltroTasti::incolla(const QString& testo) {
  const QString prima = campo_->text();
  const int inizio = campo_->hasSelectedText() ? campo_->selectionStart() : campo_->cursorPosition();
  const int fine = campo_->hasSelectedText() ? campo_->selectionEnd() : inizio;
  const TestoIncollato esito = testoIncollato(*numero_, testo, prima.left(inizio), prima.mid(fine));
  if (!esito.rifiuto.isEmpty()) return avvisa(esito.rifiuto);
  if (!esito.testo.isEmpty()) campo_->insert(esito.testo);
}

// The field's own menu, its "Incolla" through the rule of the keys.
void FiltroTasti::menu(const QPoint& dove) {
  QMenu* menu = campo_->createStandardContextMenu();
  if (QAction* incolla = azioneIncolla(menu)) {
    disconnect(incolla, &QAction::triggered, nullptr, nullptr);
    connect(incolla, &QAction::triggered, this, [this] { this->incolla(QGuiApplication::clipboard()->text()); });
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(dove);
}

// What the text means now: a refusal while it is no number of the field
// (and no more typing could make it one), else how a point that could have
// meant the other thing was read, else nothing.
void FiltroTasti::mostraLettura(bool nascondi) {
  const QString testo = campo_->text();
  if (const QString r = rifiuto(false); !r.isEmpty())
    avvisa(r);
  else if (letturaDubbia(*numero_, testo))
    avvisa(QStringLiteral("Letto come %1").arg(valoreLetto(*numero_, testo)), false);
  else if (nascondi)
    nascondiAvviso();
}

bool FiltroTasti::accettato() {
  const QString r = rifiuto(true);
  if (!r.isEmpty()) avvisa(r);
  return r.isEmpty();
}

// The word beside a field: a label just under it, which (unlike a tooltip)
// stays while a menu closes and the focus comes back. It is drawn in the
// field's window over what lies there, and lets every click through to it:
// a button under the word still takes its click.
QLabel* FiltroTasti::etichettaAvviso() {
  QWidget* finestra = campo_->window();
  if (!avviso_) {
    avviso_ = new QLabel(finestra);
    avviso_->setObjectName(QLatin1String(nomeAvvisoCampo));
    avviso_->setAttribute(Qt::WA_TransparentForMouseEvents);
    avviso_->setForegroundRole(QPalette::ToolTipText);
    avviso_->setBackgroundRole(QPalette::ToolTipBase);
    avviso_->setAutoFillBackground(true);
    avviso_->setMargin(3);
  } else if (avviso_->parentWidget() != finestra) {
    avviso_->setParent(finestra);
  }
  return avviso_;
}

void FiltroTasti::avvisa(const QString& testo, bool nominaIlCampo) {
  QLabel* avviso = etichettaAvviso();
  avviso->setText(nominaIlCampo ? QStringLiteral("Il campo «%1» %2").arg(nomeCampo(campo_), testo) : testo);
  posizionaAvviso(avviso, campo_);
  avviso->show();
  avviso->raise();
}

void FiltroTasti::nascondiAvviso() {
  if (avviso_) avviso_->hide();
}

void installaFiltroTasti(QLineEdit* campo, QChar tipo) {
  if (tipo.toUpper() == u'S') return installaFiltroTasti(campo, GenereNumero::importo);
  if (tipo.toUpper() == u'Q') return installaFiltroTasti(campo, GenereNumero::quantita);
  if (tipo.toUpper() == u'P') return installaFiltroTasti(campo, GenereNumero::percentuale);
  campo->installEventFilter(new FiltroTasti(tipo, campo));
}

FiltroTasti* filtroDelCampo(const QLineEdit* campo) {
  return campo->findChild<FiltroTasti*>(QString(), Qt::FindDirectChildrenOnly);
}

bool numeriAccettati(QWidget* radice, Interazione& interazione) {
  return numeriAccettati(radice->findChildren<QLineEdit*>(), interazione);
}

bool numeriAccettati(const QList<QLineEdit*>& campi, Interazione& interazione) {
  for (QLineEdit* campo : campi) {
    // A closed cell's editor waits hidden for its deletion: not a field.
    FiltroTasti* filtro = filtroDelCampo(campo);
    if (!filtro || !campo->isEnabled() || !campo->isVisibleTo(campo->window())) continue;
    if (const QString r = filtro->rifiuto(true); !r.isEmpty()) {
      interazione.messaggio(QStringLiteral("Il campo «%1» %2").arg(nomeCampo(campo), r), titoloAttenzione,
                            Icona::errore);
      campo->setFocus();
      return false;
    }
  }
  return true;
}

void installaFiltroTasti(QLineEdit* campo, GenereNumero genere) {
  campo->installEventFilter(new FiltroTasti(genere, campo));
}

QString nomeCampo(const QLineEdit* campo) {
  if (!campo->accessibleName().isEmpty()) return campo->accessibleName();
  if (const QWidget* finestra = campo->window())
    for (const QLabel* etichetta : finestra->findChildren<QLabel*>())
      if (etichetta->buddy() == campo || etichetta->objectName() == QStringLiteral("et_") + campo->objectName())
        return etichetta->text().remove(u'&').remove(u':').trimmed();
  return campo->objectName();
}

}  // namespace brivanto
