/*
 * Counts the delimiters first, then slices views; SplitString copies those views into strings.
 */
#include "base/text_split.h"

namespace nuvex {

std::vector<std::string_view> SplitStringView(std::string_view text, std::string_view delimiter) {
    // find would match an empty delimiter without advancing, and the loops would never end.
    if (delimiter.empty()) return {text};
    std::vector<std::string_view> pieces;
    size_t count = 1;
    for (size_t at = text.find(delimiter); at != std::string_view::npos;
         at = text.find(delimiter, at + delimiter.size())) {
        ++count;
    }
    // An upper bound: "a,b," cut at "," reserves 3 but yields 2.
    pieces.reserve(count);
    size_t position = 0;
    // After a trailing delimiter position equals text.size(), so no empty last piece is added.
    while (position < text.size()) {
        size_t found = text.find(delimiter, position);
        if (found == std::string_view::npos) {
            pieces.push_back(text.substr(position));
            break;
        }
        pieces.push_back(text.substr(position, found - position));
        position = found + delimiter.size();
    }
    return pieces;
}

std::vector<std::string> SplitString(std::string_view text, std::string_view delimiter) {
    const std::vector<std::string_view> views = SplitStringView(text, delimiter);
    return std::vector<std::string>(views.begin(), views.end());
}

}  // namespace nuvex
