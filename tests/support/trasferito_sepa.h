#pragma once

#include <QMap>
#include <QString>

#include "money.h"

namespace brivanto::test {

// What the SEPA files in a folder and its subfolders transfer, summed by the
// creditor's IBAN over the transfers of every XML file: per collaborator,
// each being paid on his own account. A file that cannot be read, or a
// transfer without its amount or account, fails the test.
QMap<QString, Money> trasferitoPerIBAN(const QString& cartella);

}  // namespace brivanto::test
