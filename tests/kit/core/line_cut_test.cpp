/*
 * Checks kit::CutLongLines, which shortens each line of a text by itself: first a table of texts
 * with the limit 4, then the limit that applies when none is passed.
 */
#include "kit/core/line_cut.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A space and the UTF-8 bytes of U+2026. The mark comes on top of the kept characters, so a cut
// line ends up longer than the limit.
const std::string kMark = " \xE2\x80\xA6";

TEST(LineCutTest, LinesPastTheLimitAreCutWithAMarkAndTheOthersKept) {
    const std::string e_acute = "\xC3\xA9";  // two bytes, one character
    std::string accents;
    for (int i = 0; i < 6; ++i) accents += e_acute;
    const struct {
        std::string text, shown;
    } cases[] = {
        {"", ""},
        {"abcd", "abcd"},
        {"abcdef", "abcd" + kMark},
        {"abcdef\nxy\n", "abcd" + kMark + "\nxy\n"},
        {"xy\nabcdefgh\nabcde", "xy\nabcd" + kMark + "\nabcd" + kMark},
        {"\n\n\n\n\n\n", "\n\n\n\n\n\n"},
        // Characters are counted, not bytes, and a cut never splits one.
        {e_acute + e_acute + e_acute + e_acute, e_acute + e_acute + e_acute + e_acute},
        {accents, e_acute + e_acute + e_acute + e_acute + kMark},
    };
    for (const auto& c : cases) EXPECT_EQ(kit::CutLongLines(c.text, 4), c.shown) << c.text;
}

// Line one has exactly 4096 characters and stays whole; line two has one more and loses its y.
TEST(LineCutTest, TheViewsLimitIsFourThousandNinetySixCharacters) {
    const std::string longest(4096, 'x');
    EXPECT_EQ(kit::CutLongLines(longest + "\n" + longest + "y"), longest + "\n" + longest + kMark);
}

}  // namespace
