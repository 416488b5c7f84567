#pragma once

#include <QString>

namespace brivanto {

class Orologio;

// The footer of every HTML report and printed list: the moment of printing
// and the program with its version as the program shows it everywhere
// ("Brivanto V. 3.05.012").
QString piePaginaReport(const Orologio& orologio);

// The stamp in a report's file name: "05dic2026-090507" (day, the Italian
// month's abbreviation, year, then hours, minutes and seconds).
QString timbroReport(const Orologio& orologio);

}  // namespace brivanto
