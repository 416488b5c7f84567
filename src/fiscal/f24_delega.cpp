/*
 * Nets a form's six sections.
 */
#include "f24_delega.h"

namespace brivanto::f24 {

Money saldoFinale(const Delega& d) {
  const Money saldo = totali(d.erario).saldo() + totali(d.inps).saldo() + totali(d.regioni).saldo() +
                      totali(d.comuni).saldo() + totali(d.inail).saldo() + totali(d.altriEnti).saldo();
  // Floored only after summing: sections of 100 and -30 net to 70.
  return saldo < Money() ? Money() : saldo;
}

}  // namespace brivanto::f24
