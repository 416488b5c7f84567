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
#include <QTimer>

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

// How long a word beside the field stays, unless a key takes it away.
constexpr int durataAvviso = 8000;

// The word beside a field: a label of its own just under it, which (unlike
// a tooltip) stays while a menu closes and the focus comes back.
QLabel* etichettaAvviso(QLineEdit* campo) {
  auto* avviso = campo->findChild<QLabel*>(QLatin1String(nomeAvvisoCampo), Qt::FindDirectChildrenOnly);
  if (avviso) return avviso;
  avviso = new QLabel(campo, Qt::ToolTip);
  avviso->setObjectName(QLatin1String(nomeAvvisoCampo));
  avviso->setForegroundRole(QPalette::ToolTipText);
  avviso->setBackgroundRole(QPalette::ToolTipBase);
  avviso->setAutoFillBackground(true);
  avviso->setMargin(3);
  auto* timer = new QTimer(avviso);
  timer->setSingleShot(true);
  timer->setInterval(durataAvviso);
  QObject::connect(timer, &QTimer::timeout, avviso, &QWidget::hide);
  return avviso;
}

}  // namespace

FiltroTasti::FiltroTasti(QChar tipo, QLineEdit* campo) : QObject(campo), tipo_(tipo), campo_(campo) {}

FiltroTasti::FiltroTasti(GenereNumero genere, QLineEdit* campo)
    : QObject(campo), tipo_(u'S'), numero_(genere), campo_(campo) {
  campo->setMaxLength(lunghezzaMassima(genere));
  connect(campo, &QLineEdit::textEdited, this, &FiltroTasti::mostraLettura);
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
  if (evento->type() != QEvent::KeyPress) return false;
  nascondiAvviso();
  auto* tasto = static_cast<QKeyEvent*>(evento);
  if (numero_ && tasto->matches(QKeySequence::Paste)) {
    if (!campo_->isReadOnly()) incolla(QGuiApplication::clipboard()->text());
    return true;
  }
  const QString chiave = tasto->text();
  if (chiave.size() != 1 || chiave[0].unicode() < primoCarattereStampabile || chiave[0].unicode() == canc)
    return false;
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
  if (tenuto.isNull() && tasto == u'-' && !conSegno(*numero_))
    avvisa(QStringLiteral("non accetta valori negativi."));
  if (tenuto == tasto) return false;
  if (!tenuto.isNull()) campo_->insert(QString(tenuto));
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

void FiltroTasti::mostraLettura() {
  const QString testo = campo_->text();
  if (letturaDubbia(*numero_, testo)) avvisa(QStringLiteral("Letto come %1").arg(valoreLetto(*numero_, testo)), false);
  // A text an edit left unreadable (a digit taken out of a group of
  // thousands), and that no further digit would mend, is told at once: the
  // field keeps its value and does not take it.
  if (!testo.trimmed().isEmpty() && !valoreDigitato(*numero_, testo) && !valoreDigitato(*numero_, testo + u'0'))
    avvisa(QStringLiteral("non riconosce «%1» come un numero.").arg(testo.trimmed()));
}

void FiltroTasti::avvisa(const QString& testo, bool nominaIlCampo) {
  QLabel* avviso = etichettaAvviso(campo_);
  avviso->setText(nominaIlCampo ? QStringLiteral("Il campo «%1» %2").arg(nomeCampo(campo_), testo) : testo);
  avviso->adjustSize();
  avviso->move(campo_->mapToGlobal(QPoint(0, campo_->height())));
  avviso->show();
  avviso->findChild<QTimer*>()->start();
}

void FiltroTasti::nascondiAvviso() {
  if (auto* avviso = campo_->findChild<QLabel*>(QLatin1String(nomeAvvisoCampo), Qt::FindDirectChildrenOnly))
    avviso->hide();
}

void installaFiltroTasti(QLineEdit* campo, QChar tipo) {
  if (tipo.toUpper() == u'S') return installaFiltroTasti(campo, GenereNumero::importo);
  campo->installEventFilter(new FiltroTasti(tipo, campo));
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
