#pragma once

namespace brivanto {

struct Contesto;

// In 2018 the exempt threshold rose from 7500 to 10000 euro: receipts for
// 2017 work paid in 2018 may have been taxed against the new one. Lists the
// collaborators so affected, with the receipt where the old threshold was
// passed, in an HTML report of the reports folder, tells the user and
// offers to open it. True when it found any; with none, nothing is shown
// and no file is left.
bool verificaRicevute2018(const Contesto& c);

}  // namespace brivanto
