#pragma once

#include <QString>

namespace brivanto {

class Orologio;

// The footer of every HTML report and printed list: the moment of printing,
// the selection criteria when there are any (already HTML), the product with
// its version and web site.
QString piePaginaReport(const QString& criteri, const Orologio& orologio);

}  // namespace brivanto
