#pragma once

class QWidget;

namespace brivanto {

// Puts a form back to its normal size in the middle of its screen.
void centraForm(QWidget& form);

}  // namespace brivanto
