/*
 * A frameless, resizable scroll area whose size hint is taken from the widget it holds.
 */
#include "area_scorrevole.h"

namespace brivanto {

AreaScorrevole::AreaScorrevole(QWidget* genitore) : QScrollArea(genitore) {
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::NoFocus);
  setWidgetResizable(true);
}

AreaScorrevole::AreaScorrevole(QWidget* contenuto, QWidget* genitore) : AreaScorrevole(genitore) {
  setWidget(contenuto);
}

QSize AreaScorrevole::sizeHint() const {
  if (!widget()) return QScrollArea::sizeHint();
  const int cornice = 2 * frameWidth();
  // The larger of the two hints in each direction, plus the frame on both sides.
  return widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) + QSize(cornice, cornice);
}

}  // namespace brivanto
