#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTreeView>
#include <QWidget>
#include <gtest/gtest.h>

namespace brivanto::test {

// A control of a form by name; fails the test when there is none.
template <typename T>
T* controllo(QWidget& f, const char* nome) {
  auto* w = f.findChild<T*>(QLatin1String(nome));
  EXPECT_TRUE(w) << nome;
  return w;
}

// The desktop's font at the points given while it lives, as a desktop set
// larger has it; the font before again afterwards.
class CarattereDesktop {
 public:
  explicit CarattereDesktop(int punti) {
    QFont carattere = prima_;
    carattere.setPointSize(punti);
    QApplication::setFont(carattere);
  }
  ~CarattereDesktop() { QApplication::setFont(prima_); }
  CarattereDesktop(const CarattereDesktop&) = delete;
  CarattereDesktop& operator=(const CarattereDesktop&) = delete;

 private:
  const QFont prima_ = QApplication::font();
};

// The visible fields (line edits, lists) of a part of a form that are drawn
// lower than their text needs, cut: their names. The line edit of an
// editable list is its list's, as tall as the list makes it.
inline QStringList campiSchiacciati(const QWidget& parte) {
  QStringList schiacciati;
  for (const QWidget* campo : parte.findChildren<QWidget*>()) {
    if (!campo->isVisible() || (!qobject_cast<const QLineEdit*>(campo) && !qobject_cast<const QComboBox*>(campo)) ||
        qobject_cast<const QComboBox*>(campo->parentWidget()))
      continue;
    if (campo->height() < campo->minimumSizeHint().height()) schiacciati << campo->objectName();
  }
  return schiacciati;
}

namespace dettaglio {

// The width a line edit shows its text in: its frame and the two-pixel
// margin it keeps on each side taken away.
inline int larghezzaTesto(const QLineEdit& campo) {
  const int cornice = campo.hasFrame() ? campo.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &campo) : 0;
  const QMargins margini = campo.textMargins();
  return campo.width() - 2 * cornice - 4 - margini.left() - margini.right();
}

// The width a combo shows its choice in, as the style draws it.
inline int larghezzaTesto(const QComboBox& scelta) {
  QStyleOptionComboBox opzione;
  opzione.initFrom(&scelta);
  opzione.editable = scelta.isEditable();
  opzione.frame = scelta.hasFrame();
  opzione.subControls = QStyle::SC_All;
  return scelta.style()->subControlRect(QStyle::CC_ComboBox, &opzione, QStyle::SC_ComboBoxEditField, &scelta).width() - 2;
}

inline bool testoTagliato(const QWidget& w) {
  if (const auto* l = qobject_cast<const QLabel*>(&w)) {
    if (l->text().isEmpty()) return false;
    const QSize minima = l->minimumSizeHint();
    return l->width() < minima.width() || l->height() < (l->wordWrap() ? l->heightForWidth(l->width()) : minima.height());
  }
  if (const auto* e = qobject_cast<const QLineEdit*>(&w))
    return e->fontMetrics().horizontalAdvance(e->displayText()) > larghezzaTesto(*e);
  if (const auto* s = qobject_cast<const QComboBox*>(&w))
    return !s->isEditable() && s->fontMetrics().horizontalAdvance(s->currentText()) > larghezzaTesto(*s);
  if (qobject_cast<const QCheckBox*>(&w) || qobject_cast<const QRadioButton*>(&w))
    return w.width() < w.minimumSizeHint().width() || w.height() < w.minimumSizeHint().height();
  if (const auto* p = qobject_cast<const QPushButton*>(&w)) {
    // The style's own least width of a button with a caption is no measure
    // of its caption: the caption within its frame and margin is.
    const QStyle* stile = p->style();
    const int cornice = 2 * stile->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, p) +
                        stile->pixelMetric(QStyle::PM_ButtonMargin, nullptr, p);
    QString didascalia = p->text();
    didascalia.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return p->width() < p->fontMetrics().horizontalAdvance(didascalia) + cornice;
  }
  return false;
}

}  // namespace dettaglio

// The visible controls of a part of a form whose text does not show whole:
// a label narrower or lower than its text (as it wraps, where it wraps), a
// button or box narrower than its caption, a field or a combo narrower
// than the text it holds, a list's column narrower than its heading. Their
// names; a column as the list's name and the heading.
inline QStringList testiTagliati(const QWidget& parte) {
  QStringList tagliati;
  for (const QWidget* w : parte.findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    if (dettaglio::testoTagliato(*w)) tagliati << w->objectName();
    const auto* testa = qobject_cast<const QHeaderView*>(w);
    if (!testa || testa->orientation() != Qt::Horizontal) continue;
    for (int colonna = 0; colonna < testa->count(); ++colonna) {
      if (testa->isSectionHidden(colonna) || testa->sectionSize(colonna) <= 1) continue;
      if (testa->sectionSize(colonna) < testa->sectionSizeHint(colonna))
        tagliati << testa->parentWidget()->objectName() + QStringLiteral(": ") +
                        testa->model()->headerData(colonna, Qt::Horizontal).toString();
    }
  }
  return tagliati;
}

// The columns of the visible lists and tables of a part of a form
// narrower than their widest row in view, whose text is elided: as the
// list's name and the heading.
inline QStringList celleTagliate(const QWidget& parte) {
  QStringList tagliate;
  for (const QAbstractItemView* vista : parte.findChildren<QAbstractItemView*>()) {
    const QHeaderView* testa = nullptr;
    if (const auto* albero = qobject_cast<const QTreeView*>(vista)) testa = albero->header();
    if (const auto* tabella = qobject_cast<const QTableView*>(vista)) testa = tabella->horizontalHeader();
    if (!testa || !vista->isVisible()) continue;
    for (int colonna = 0; colonna < testa->count(); ++colonna) {
      if (testa->isSectionHidden(colonna) || testa->sectionSize(colonna) <= 1) continue;
      if (testa->sectionSize(colonna) < vista->sizeHintForColumn(colonna))
        tagliate << vista->objectName() + QStringLiteral(": ") +
                        vista->model()->headerData(colonna, Qt::Horizontal).toString();
    }
  }
  return tagliate;
}

}  // namespace brivanto::test
