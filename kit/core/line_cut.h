// Lines too long for a text view to lay out at the cost of short ones, cut for showing.
#pragma once

#include <cstddef>
#include <string>

namespace kit {

// A line shows at most this many characters, and then " …" in place of the rest.
constexpr size_t kLongestShownLine = 4096;

// The text with every line (line feeds separate them) of more than max characters (UTF-8 code
// points) cut to its first max ones and " …"; other lines, and the line feeds, as they were.
std::string CutLongLines(const std::string& text, size_t max = kLongestShownLine);

}  // namespace kit
