#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// What the edit fields of every form do: select their whole text when they
// take the focus, and let the focus be put on the field of a column.
namespace brivanto {

class Orologio;

// The field bound (Tag) to the column, or the control of that name.
QWidget* campoDellaColonna(QWidget* form, const QString& colonna);
// Puts the focus on it, when there is one (none for an empty name: a
// refusal that names no control).
void metteFuoco(QWidget* form, const QString& colonna);
// Every edit field of the form selects its text on focus and filters its
// keys as kind `tipo`, unless given another filter first.
void preparaCampi(QWidget* form, QChar tipo);
// Every edit field of the form selects its text on focus; keys are left to
// the filters each field was given.
void selezionaAlFuoco(QWidget* form);
// A date field: date keys only, today's date on Enter while it is empty,
// "dd/mm/yyyy" when it is left holding a date.
void preparaCampoData(QLineEdit* campo, const Orologio& orologio);

}  // namespace brivanto
