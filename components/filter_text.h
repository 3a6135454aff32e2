#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nuvex {

// One entry of an open-file dialog's type list: the name shown and its patterns ("*.png").
struct FileFilter {
    std::string name;
    std::vector<std::string> patterns;

    bool operator==(const FileFilter& other) const {
        return name == other.name && patterns == other.patterns;
    }
};

// Reads a file picker's filter text, "name|pattern;pattern|name|pattern...": bars alternate
// between a name and its patterns, semicolons separate patterns (in a name they are plain
// characters). Pieces are kept exactly, empty ones included; a trailing name without patterns
// is dropped, so the empty text gives no filter at all.
std::vector<FileFilter> ParseFilterText(std::string_view text);

}  // namespace nuvex
