#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pdf {

// Replaces every pair of spaces by one until none is left.
void togliSpaziDoppi(std::string& testo);
// Replaces every occurrence, left to right and without overlap.
void ReplaceText(std::string& testo, std::string_view trova, std::string_view sostituto);
// The pieces between the delimiters, empty pieces kept: one more than the
// delimiters found. An empty text or delimiter gives the text alone.
std::vector<std::string> SplitText(std::string_view testo, std::string_view delimitatore);

}  // namespace pdf
