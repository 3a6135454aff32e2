/*
 * Splits the text in one pass, with a flag telling whether the current piece is a name or a
 * pattern; a filter is emitted when a bar, or the end of the text, closes its patterns.
 */
#include "components/filter_text.h"

namespace nuvex {

std::vector<FileFilter> ParseFilterText(std::string_view text) {
    std::vector<FileFilter> filters;
    FileFilter current;
    bool in_patterns = false;
    size_t piece_start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '|' && !(c == ';' && in_patterns)) continue;
        std::string piece(text.substr(piece_start, i - piece_start));
        piece_start = i + 1;
        if (c == ';') {
            current.patterns.push_back(std::move(piece));
        } else if (!in_patterns) {
            current.name = std::move(piece);
            in_patterns = true;
        } else {
            current.patterns.push_back(std::move(piece));
            filters.push_back(std::move(current));
            // A moved-from filter has unspecified contents, so it is reset before the next name.
            current = FileFilter{};
            in_patterns = false;
        }
    }
    // The last pattern needs no closing bar. "A|" reaches this point with an empty remainder and
    // gives filter "A" with one empty pattern.
    if (in_patterns) {
        current.patterns.emplace_back(text.substr(piece_start));
        filters.push_back(std::move(current));
    }
    return filters;
}

}  // namespace nuvex
