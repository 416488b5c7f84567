#pragma once

namespace pdf {

// A whole number from 0 to 16777215 from a generator seeded from the clock,
// one per thread: the resource prefix of a document and the name of an
// unnamed file.
unsigned Random24();

}  // namespace pdf
