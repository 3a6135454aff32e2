/*
 * Checks how a progress percentage is read from program output, first from single lines and then
 * from a list of them. ReadProgress takes a pattern that selects the line and returns a percentage
 * or nothing; LatestProgress looks for the newest line that yields one, from a given index on. The
 * last test joins it to OutputText, whose first_changed supplies that index.
 */
#include "output/progress_reading.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace nuvex {

TEST(ReadProgress, ReadsAMatchingLineAsAPersonWould) {
    struct Case {
        const char* pattern;
        const char* line;
        std::optional<double> progress;
    };
    // A percentage beats a count, so "2499 of 2500, 100%" gives 100, and the last of several
    // percentages wins. Without one, a count is turned into a percentage: 1,250 of 2,500 gives 50.
    // Values outside 0 to 100 and a zero total give nothing. A minus counts as a sign in "-5%" but
    // not straight after a letter, as in "x-5%".
    const std::vector<Case> cases = {
        {"%", "42%", 42},
        {"%", "0%", 0},
        {"%$", "  100%", 100},
        {"%", "Progress: 42.5% done", 42.5},
        {"^Progress", "Progress 7/10 (70%)", 70},
        {"\\d+%", "version 1.2.3 at 50%", 50},
        {"%", "3.% then", 3},
        {" of ", "file 3 of 10", 30},
        {"^\\[|%$", "[ 12 ] copying", 12},
        {"%", "no number here%", std::nullopt},
        {"%", "no sign 42", std::nullopt},
        {"^Progress", "  Progress 42%", std::nullopt},
        {"%", "150%", std::nullopt},
        {"%", "100.5%", std::nullopt},
        {"%", "123456789012345678901234567890123456789012345678901234567890%", std::nullopt},
        {"%", "-5%", std::nullopt},
        {"-", "step -5 of 10", std::nullopt},
        {"e", "1e309", std::nullopt},
        {"e", "2.5e1 done", 25},
        // What the tools that report progress write.
        {"%", "     62,914,560  30%   59.95MB/s    0:00:01", 30},  // rsync
        {"%", "    209,715,200 100%   60.01MB/s    0:00:03 (xfr#1, to-chk=0/1)", 100},
        {"^ *\\d+ ", "  45 1024M   45  463M    0     0  92.1M      0  0:00:11", 45},     // curl
        {"%", "  4150K .......... .......... .......... .......... 42% 1.23M 39s", 42},  // wget
        {"%", "file.iso            37%[======>         ] 370.00M  10.5MB/s", 37},
        {"copied", "2048000000 bytes (2.0 GB, 1.9 GiB) copied, 10 s, 205 MB/s", std::nullopt},
        {"complete", "Load/Image//[a.png]: 2499 of 2500, 100% complete", 100},  // convert
        {"Image", "Resize/Image: 1,250 of 2,500", 50},
        {"/", "file 1250/2500", 50},
        {"/", "12/10 done", std::nullopt},
        {"/", "3/0", std::nullopt},
        {"%", "cpu 80% done 30%", 30},
        {"%", "1,234.5 MB 7.5%", 7.5},
        {"%", "x-5%", 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadProgress(c.pattern, c.line), c.progress)
            << "pattern " << c.pattern << ", line " << c.line;
    }
}

OutputLine Line(const char* text) {
    OutputLine line;
    line.text = text;
    return line;
}

TEST(LatestProgress, TheNewestReportingLineAmongTheChangedOnesWins) {
    std::deque<OutputLine> lines;
    for (const char* text : {"10%", "copying", "20%", "done"}) lines.push_back(Line(text));
    // The 20% line has index 2, so starting at 0 or 2 finds it, starting at 3 sees only "done",
    // and 4 is the end of the list.
    EXPECT_EQ(LatestProgress("%", lines, 0), 20);
    EXPECT_EQ(LatestProgress("%", lines, 2), 20);
    EXPECT_EQ(LatestProgress("%", lines, 3), std::nullopt);
    EXPECT_EQ(LatestProgress("%", lines, 4), std::nullopt);
    // These quiet lines fill the whole stretch that is searched, which puts 20% out of reach even
    // from index 0.
    for (size_t i = 0; i < kProgressLinesLooked; ++i) lines.push_back(Line("quiet"));
    EXPECT_EQ(LatestProgress("%", lines, 0), std::nullopt);
}

TEST(LatestProgress, ALineLongerThanTheViewKeepsItsNumber) {
    OutputText text;
    const std::string line = "Progress 42% " + std::string(5 * 1024 * 1024, 'x') + "\n";
    text.Append(false, line.data(), line.size());
    text.Append(true, "note\n", 5);
    const OutputText::Change change = text.TakeChange();
    EXPECT_LE(text.bytes(), OutputText::kMaxBytes);
    // The pattern is anchored and the long tail holds no digits, so 42 can only come from the
    // start of the line.
    EXPECT_EQ(LatestProgress("^Progress", text.lines(), change.first_changed), 42);
    const std::string later = "Progress 7% " + std::string(100 * 1024, 'x') + "\n";
    text.Append(false, later.data(), later.size());
    // The newer line wins although the search starts at index 0.
    EXPECT_EQ(LatestProgress("^Progress", text.lines(), 0), 7);
}

}  // namespace nuvex
