#pragma once

#include <QString>

namespace brivanto {

// The name of this computer.
QString nomeComputer();

}  // namespace brivanto
