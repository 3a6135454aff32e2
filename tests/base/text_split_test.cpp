/*
 * Runs a table of texts and delimiters through SplitString. An empty piece is kept except after
 * the last delimiter, so "%%" gives two pieces, not three.
 */
#include "base/text_split.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nuvex {

namespace {

struct SplitCase {
    const char* text;
    const char* delimiter;
    std::vector<std::string> pieces;
};

TEST(SplitStringTest, CutsAtEveryDelimiter) {
    // Delimiters match from the left without overlap: in "a:::b" the first two colons are the cut
    // and ":b" remains.
    const SplitCase cases[] = {
        {"a%b%%c", "%", {"a", "b", "", "c"}},
        {"a%", "%", {"a"}},
        {"%", "%", {""}},
        {"%a", "%", {"", "a"}},
        {"%%", "%", {"", ""}},
        {"", "%", {}},
        {"abc", "", {"abc"}},
        {"", "", {""}},
        {"1.2.3", ".", {"1", "2", "3"}},
        {"a::b::", "::", {"a", "b"}},
        {"a:::b", "::", {"a", ":b"}},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(SplitString(c.text, c.delimiter), c.pieces)
            << "'" << c.text << "' at '" << c.delimiter << "'";
    }
}

}  // namespace

}  // namespace nuvex
