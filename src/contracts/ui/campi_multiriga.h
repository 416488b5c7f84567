#pragma once

#include <functional>

class QPlainTextEdit;

namespace brivanto {

// A multi-line field of the template editor: a typed apostrophe becomes a
// backtick, the text holds at most `lunghezzaMassima` characters (0: no
// limit), the whole text is selected on entering with `selezionaEntrando`,
// and `lasciato` runs when the field loses the focus.
void preparaMultiriga(QPlainTextEdit* campo, int lunghezzaMassima, bool selezionaEntrando,
                      std::function<void()> lasciato = {});

}  // namespace brivanto
