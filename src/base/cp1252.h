#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace brivanto {

// What a character that Windows-1252 cannot hold becomes.
enum class FuoriCodice {
  interrogativo,    // "?" for each UTF-16 unit: a text keeps its length
  riferimentoHtml,  // a numeric character reference, "&#321;" for "Ł"
  utf8,             // its UTF-8 bytes
};

// Windows-1252, the code page of the documents and exports the program
// writes.
QByteArray aCp1252(QStringView testo, FuoriCodice fuori = FuoriCodice::interrogativo);
QString daCp1252(QByteArrayView byte);
// Whether Windows-1252 holds the character (else aCp1252 writes "?").
bool inCp1252(QChar c);

}  // namespace brivanto
