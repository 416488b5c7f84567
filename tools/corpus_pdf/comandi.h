#pragma once

#include <string>
#include <vector>

// Runs the PDF tools we check our outputs with, without a shell between: a
// file name is always one argument, whatever characters it holds.
namespace corpus {

struct Esito {
  int codice;  // the exit code, -1 when the program could not run or was killed
  std::string uscita;  // standard output and error together
};

Esito esegui(const std::vector<std::string>& argomenti);
std::string leggiFile(const std::string& percorso);

}  // namespace corpus
