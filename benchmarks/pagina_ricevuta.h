#pragma once

#include <string>
#include <vector>

// The content of a receipt-like page, the same for both writers.
struct RigaRicevuta {
  std::string etichetta;
  std::string importo;
};

const std::vector<std::string>& intestazione();
const std::vector<RigaRicevuta>& righeImporti();
const std::string& dichiarazione();
