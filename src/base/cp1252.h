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
// Whether Windows-1252 holds the character (else aCp1252 writes "?").
bool inCp1252(QChar c);

}  // namespace brivanto
