#pragma once

#include <QString>
#include <QStringView>

namespace brivanto {

// MD5 of a text as 32 lower-case hexadecimal digits, over its Windows-1252
// bytes: "è" is 0xE8, "€" is 0x80, "’" is 0x92, as the digests stored by
// earlier versions of the program were made. A character Windows-1252 lacks
// ("Ł", "Ω") counts as its UTF-8 bytes, which no other such character
// shares. Stored passwords and rights marks depend on this rule.
QString MD5(QStringView testo);

}  // namespace brivanto
