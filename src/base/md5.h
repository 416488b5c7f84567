#pragma once

#include <QString>
#include <QStringView>

namespace brivanto {

// MD5 of a text as 32 lower-case hexadecimal digits. Each character counts
// as one byte, the low byte of its UTF-16 code: "è" is 0xE8, "€" is 0xAC.
// Stored passwords and rights marks depend on this rule.
QString MD5(QStringView testo);

}  // namespace brivanto
