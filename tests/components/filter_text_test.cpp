#include "components/filter_text.h"

#include <gtest/gtest.h>

namespace nuvex {

namespace {

struct FilterCase {
    const char* text;
    std::vector<FileFilter> filters;
};

TEST(ParseFilterText, AlternatesNamesAndPatternLists) {
    const std::vector<FilterCase> cases = {
        {"any files (*.*)|*.*", {{"any files (*.*)", {"*.*"}}}},
        {"Images|*.png;*.jpg|All|*.*", {{"Images", {"*.png", "*.jpg"}}, {"All", {"*.*"}}}},
        // A trailing name without patterns is dropped with its unfinished filter.
        {"Text|*.txt|Orphan", {{"Text", {"*.txt"}}}},
        {"Text|*.txt|", {{"Text", {"*.txt"}}}},
        // A semicolon is a separator only among patterns.
        {"a;b|*.x", {{"a;b", {"*.x"}}}},
        // Pieces are kept as they are: empty ones and blanks too.
        {"Docs|*.doc;;*.txt", {{"Docs", {"*.doc", "", "*.txt"}}}},
        {"a|", {{"a", {""}}}},
        {"|", {{"", {""}}}},
        {" x | *.y ;", {{" x ", {" *.y ", ""}}}},
        {"", {}},
        {"no bar at all", {}},
    };
    for (const FilterCase& c : cases) {
        EXPECT_EQ(ParseFilterText(c.text), c.filters) << "filter text: " << c.text;
    }
}

}  // namespace

}  // namespace nuvex
