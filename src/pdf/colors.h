#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pdf {

// A caller's colour string in the internal form the colour operators are
// written from: "#r g b" (rg/RG), "@c m y k" (k/K), "%v" (g/G), or "" for an
// unset colour. Forms: "#" and hexadecimal digits, "%" and the percentage of
// black, "@c;m;y;k" in percent, "@r;g;b" from 0 to 255, a colour name.
// A string that is none of these (a name not in the table, digits that are
// not hexadecimal) gives no colour at all: the caller keeps the one in force.
std::optional<std::string> ParseColor(std::string_view color);

}  // namespace pdf
