/*
 * Feeds ReadProgress single lines and LatestProgress a growing queue, and compares the optional
 * number that comes back. The pattern only decides whether a line counts. The number is the first
 * one in that line, wherever the pattern matched, and one above 100 gives no progress.
 */
#include "output/progress_reading.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace nuvex {

TEST(ReadProgress, TakesTheFirstNumberOfAMatchingLine) {
    struct Case {
        const char* pattern;
        const char* line;
        std::optional<double> progress;
    };
    // A leading minus is not part of the number, so "-5%" reads as 5.
    const std::vector<Case> cases = {
        {"%", "42%", 42},
        {"%", "0%", 0},
        {"%$", "  100%", 100},
        {"%", "Progress: 42.5% done", 42.5},
        {"^Progress", "Progress 7/10 (70%)", 7},
        {"\\d+%", "version 1.2.3 at 50%", 1.2},
        {"%", "3.% then", 3},
        {" of ", "file 3 of 10", 3},
        {"^\\[|%$", "[ 12 ] copying", 12},
        {"%", "no number here%", std::nullopt},
        {"%", "no sign 42", std::nullopt},
        {"^Progress", "  Progress 42%", std::nullopt},
        {"%", "150%", std::nullopt},
        {"%", "100.5%", std::nullopt},
        {"%", "123456789012345678901234567890123456789012345678901234567890%", std::nullopt},
        {"%", "-5%", 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadProgress(c.pattern, c.line), c.progress)
            << "pattern " << c.pattern << ", line " << c.line;
    }
}

TEST(LatestProgress, TheNewestReportingLineAmongTheChangedOnesWins) {
    // The third argument is the index of the first changed line: from 2 "20%" still counts, from 3
    // only "done" is left, and 4 is past the end.
    std::deque<OutputLine> lines;
    for (const char* text : {"10%", "copying", "20%", "done"}) lines.push_back({text, false});
    EXPECT_EQ(LatestProgress("%", lines, 0), 20);
    EXPECT_EQ(LatestProgress("%", lines, 2), 20);
    EXPECT_EQ(LatestProgress("%", lines, 3), std::nullopt);
    EXPECT_EQ(LatestProgress("%", lines, 4), std::nullopt);
    // These push "20%" out of the range searched, although index 0 counts it as changed.
    for (size_t i = 0; i < kProgressLinesLooked; ++i) lines.push_back({"quiet", false});
    EXPECT_EQ(LatestProgress("%", lines, 0), std::nullopt);
}

}  // namespace nuvex
