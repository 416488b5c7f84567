#pragma once

class QWidget;

namespace brivanto {

// Puts a form back to its normal size in the middle of the window that
// opens it, or of its screen when no window is shown.
void centraForm(QWidget& form);

}  // namespace brivanto
