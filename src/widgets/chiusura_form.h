#pragma once

class QWidget;

// What a form does first in its destructor when its handlers read its own
// members: Qt destroys the form's widgets only after those members are
// gone, and a field that loses the focus then (the window hiding itself as
// it goes) would run a focus-out or editingFinished handler on freed state.
namespace brivanto {

// From now on no signal or event of the form's widgets reaches the form,
// and the focus has left its fields while the form is still whole (an
// editor left open commits its text now), and the form is hidden.
void staccaForm(QWidget* form);

}  // namespace brivanto
