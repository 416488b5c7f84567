#pragma once

class QWidget;

namespace brivanto {

// While a form waits for a server (true): the form disabled under the busy
// pointer, painted at once; false gives both back. No message may be shown
// in between: a box over a disabled form would be disabled too.
void attesaForm(QWidget& form, bool attesa);

}  // namespace brivanto
