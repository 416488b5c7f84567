#pragma once

namespace brivanto::test {

struct DatabaseDiProva;

// The program's tables with one receipt (id 7) of Anna Neri, marked for
// printing, its contract, centre and one qualification line.
void ricevutaDaStampare(DatabaseDiProva& p);

}  // namespace brivanto::test
