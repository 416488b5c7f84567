#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

#include "esito.h"

// The records of a SportRick reply: the elements a path selects in an XML
// document, each with its fields in document order.
namespace brivanto {

// One field of a record: the element's name and its text, as received.
using CampoSR = std::pair<QString, QString>;
using RecordSR = QList<CampoSR>;

// The most a reply of SportRick may hold: a larger body is none of its.
inline constexpr qsizetype byteMassimiSR = 32 * 1024 * 1024;
// Why such a body is refused.
QString motivoRispostaSREnorme();

// Parses the whole document, then selects the record elements by `percorso`
// ("ArrayOfIntestazione/Intestazione": the root element, then its children
// of that name), matching local names, namespaces aside. A child element of
// a record with fewer than two child nodes is a field (its text is the text
// it holds, also inside a single child element); one with more is left out,
// and attributes are ignored. A document that cannot be read fails with the
// reader's reason, "Linea " with the line's and the column's number, and a
// short excerpt of the document around that place; a document whose root is
// not the path's fails too (another page answered). The reason is said in
// Italian.
Esito<QList<RecordSR>> leggiRecordSR(const QByteArray& documento, const QString& percorso);

}  // namespace brivanto
