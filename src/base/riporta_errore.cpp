/*
 * Prints the reason to stderr, each CR LF pair made a blank.
 */
#include "riporta_errore.h"

#include <cstdio>

namespace brivanto {

void riportaErrore(const QString& motivo) {
  std::fprintf(stderr, "Brivanto: %s\n", qUtf8Printable(QString(motivo).replace(QStringLiteral("\r\n"), QStringLiteral(" "))));
}

}  // namespace brivanto
