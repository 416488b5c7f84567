// Fuzz target of a paste into a field of a number (the clipboard, a drop):
// the input's first line is the field's text before the cursor, the rest
// the text pasted there. Into each kind of number the paste is taken or
// refused: taken, the field holds a number of the kind within its length;
// refused, the words quote only a piece of it.
#include <cstdint>

#include "numeri_digitati.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
  using namespace brivanto;
  const QString ingresso = QString::fromUtf8(reinterpret_cast<const char*>(dati), qsizetype(dimensione));
  const qsizetype capo = ingresso.indexOf(u'\n');
  const QString prima = capo < 0 ? QString() : ingresso.left(capo);
  const QString incollato = capo < 0 ? ingresso : ingresso.mid(capo + 1);
  for (const GenereNumero genere : {GenereNumero::importo, GenereNumero::importoConSegno, GenereNumero::quantita,
                                    GenereNumero::percentuale, GenereNumero::importoAlCentesimo,
                                    GenereNumero::importoAlCentesimoConSegno}) {
    const TestoIncollato esito = testoIncollato(genere, incollato, prima, {});
    if (!esito.rifiuto.isEmpty()) {
      if (!esito.testo.isEmpty() || esito.rifiuto.size() > 100) __builtin_trap();
      continue;
    }
    if (esito.testo.isEmpty()) continue;
    const QString campo = prima + esito.testo;
    if (campo.size() > lunghezzaMassima(genere) || !valoreDigitato(genere, campo)) __builtin_trap();
  }
  return 0;
}
