#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace brivanto {

// Windows-1252, the code page of the documents and exports the program
// writes. Characters it cannot hold become "?".
QByteArray aCp1252(QStringView testo);
QString daCp1252(QByteArrayView byte);

}  // namespace brivanto
