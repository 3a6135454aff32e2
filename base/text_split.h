#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nuvex {

// Cuts `text` at every `delimiter`: adjacent delimiters give an empty piece, a leading one a
// leading empty piece, a trailing one no trailing piece; the empty text gives no pieces and an
// empty delimiter gives `text` alone.
std::vector<std::string> SplitString(std::string_view text, std::string_view delimiter);

// SplitString without copies: the pieces point into `text`.
std::vector<std::string_view> SplitStringView(std::string_view text, std::string_view delimiter);

}  // namespace nuvex
