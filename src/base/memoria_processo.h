#pragma once

namespace brivanto {

// How the C library's heap serves the program, set once at the start of
// main(), before anything is allocated: memory freed stays with the process
// (up to 64 MB at the heap's top) instead of going back to the system at
// every free, and blocks up to 32 MB come from the heap, not from a mapping
// of their own. A print run, a store of receipts or a data upgrade frees
// and takes again the same memory thousands of times (each receipt is a
// savepoint whose release frees its pages): given back and taken again
// each time, half of composing a month's receipts went on the system
// trimming the heap and faulting its pages in again. The peak is the
// same; what the process keeps between two runs is at most the thresholds.
void tieniMemoriaLiberata();

}  // namespace brivanto
