#pragma once

#include <QIcon>
#include <QStringList>

class QWidget;

// The pictures of the main window's command band: each command takes the
// first of its names that the desktop's icon theme (or the Tango theme the
// program installs) holds, else a picture of the widget style, so no
// button is ever left without one.
namespace brivanto {

// The icon of a command: the first theme name found, else the style's.
QIcon iconaComando(const QStringList& nomi, int iconaStile);

// Gives every button of the band its picture, its caption under it, and
// the size that shows the caption whole.
void preparaBanda(QWidget& finestra);

}  // namespace brivanto
