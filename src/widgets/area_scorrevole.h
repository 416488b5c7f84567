#pragma once

#include <QScrollArea>

namespace brivanto {

// A part of a form that scrolls when the form is smaller than what it
// holds. It asks for the room its contents want, where a plain scroll area
// asks for a few dozen lines at most, so a form sized to its wishes opens
// with nothing to scroll wherever the screen has the room. No frame, and
// the focus goes straight to the fields it holds.
class AreaScorrevole final : public QScrollArea {
 public:
  explicit AreaScorrevole(QWidget* genitore = nullptr);
  // The area holding `contenuto`.
  explicit AreaScorrevole(QWidget* contenuto, QWidget* genitore);
  QSize sizeHint() const override;
};

}  // namespace brivanto
