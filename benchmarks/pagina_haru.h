#pragma once

#include <string>

// The receipt-like page drawn with libHaru, the document written to a file.
void scriviHaru(const std::string& percorso, int pagine);
