#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pdf {

// Replaces every pair of spaces by one until none is left.
void CollapseSpaces(std::string& text);
// Replaces every occurrence, left to right and without overlap.
void ReplaceText(std::string& text, std::string_view find, std::string_view replacement);
// The pieces between the delimiters, empty pieces kept: one more than the
// delimiters found. An empty text or delimiter gives the text alone.
std::vector<std::string> SplitText(std::string_view text, std::string_view delimiter);
// The letters a to z made capitals, every other byte left as it is: the key
// under which a file name is kept, whatever the locale.
std::string UpperCase(std::string text);

}  // namespace pdf
