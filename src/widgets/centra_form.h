#pragma once

#include <QSize>

class QWidget;

namespace brivanto {

// Puts a form back to its normal size in the middle of the window that
// opens it, or of its screen when no window is shown.
void centraForm(QWidget& form);

// The form takes the size `voluta`, or less where the screen's available
// area, less the frame the desktop draws around a window, has less room;
// its least size, too, within that room.
void dimensionaNelloSchermo(QWidget& form, QSize voluta);

// A form on screen whose contents grew (a row shown) takes the room they
// need: at least their least width, and the height they need at its width,
// wrapped labels as they wrap; it never shrinks. Qt grows a window only to
// the least size it was given or its layout's, which counts a wrapped label
// as one line.
void cresciAlContenuto(QWidget& form);

}  // namespace brivanto
