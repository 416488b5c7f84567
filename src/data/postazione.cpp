/*
 * Gives the machine's host name as Qt reports it.
 */
#include "postazione.h"

#include <QSysInfo>

namespace brivanto {

QString nomeComputer() { return QSysInfo::machineHostName(); }

}  // namespace brivanto
