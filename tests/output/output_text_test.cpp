/*
 * Feeds chunks of bytes, each marked with its stream, into OutputText and checks the lines it
 * keeps, its bounds, its count of dropped lines and the changes it reports. One table of cases
 * runs twice, with whole chunks and byte by byte, so parser state carried between calls must give
 * the same lines. MirrorView stands in for a display: it applies TakeChange to its own copy, which
 * must then equal the text. A change's indices refer to the lines as they stand when it is taken,
 * so a view reads those lines before the next Append.
 */
#include "output/output_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nuvex {

namespace {

struct Chunk {
    bool from_stderr;
    std::string bytes;
};
Chunk Out(const std::string& bytes) { return {false, bytes}; }
Chunk Err(const std::string& bytes) { return {true, bytes}; }

// A line as the tests write it: its text, and "!" in front when it came from standard error.
std::vector<std::string> Shown(const OutputText& text) {
    std::vector<std::string> lines;
    for (const OutputLine& line : text.lines()) {
        lines.push_back((line.from_stderr ? "!" : "") + line.text);
    }
    return lines;
}

// What a view that applies every change shows.
class MirrorView {
  public:
    void Apply(OutputText& text) {
        OutputText::Change change = text.TakeChange();
        // The front goes first because first_changed counts from the first line still kept. If the
        // mirror holds a, Bc, e1 and the text now keeps e1 to e4, dropped is 2 and the mirror
        // shrinks to e1 before new lines are copied. The clamp covers a flood that drops more
        // lines than the mirror ever held.
        lines_.erase(lines_.begin(), lines_.begin() + std::min(change.dropped, lines_.size()));
        // The resize below may only cut: an index past the end would pad the mirror with empty
        // lines. A failure here leaves Apply but not the calling test, whose own comparison still
        // runs.
        ASSERT_LE(change.first_changed, lines_.size());
        lines_.resize(change.first_changed);
        for (size_t i = change.first_changed; i < text.lines().size(); ++i) {
            lines_.push_back(text.lines()[i].text);
        }
    }
    // Holds the text alone, so the stream of a line is checked through Shown and not through the
    // mirror.
    std::vector<std::string> lines_;
};

std::vector<std::string> Texts(const OutputText& text) {
    std::vector<std::string> lines;
    for (const OutputLine& line : text.lines()) lines.push_back(line.text);
    return lines;
}

// U+FFFD in UTF-8. It stands before kTextCases because that table reads it during static
// initialisation, which follows the order of definition here.
const std::string kReplacement = "\xEF\xBF\xBD";

struct TextCase {
    const char* name;
    std::vector<Chunk> chunks;
    std::vector<std::string> lines;
};

// Overwriting and erasing work on columns, one per character. After "abc" the cursor is at column
// 3, and erasing the whole line leaves it there, so d lands behind three blanks. After "abcd" and
// two backspaces it is at column 2; erasing up to the cursor includes that column, so only d
// survives. Malformed input gives one replacement for a cut-short prefix such as E2 82, but one
// per byte for a surrogate or overlong form. The case with an embedded zero passes its length of
// 10, since a plain literal would end at the zero.
const std::vector<TextCase> kTextCases = {
    {"lines", {Out("a\nb\n")}, {"a", "b"}},
    {"an unfinished last line", {Out("a\nb")}, {"a", "b"}},
    {"empty lines", {Out("\n\n")}, {"", ""}},
    {"CR LF endings", {Out("one\r\ntwo\r\n")}, {"one", "two"}},
    {"a progress line rewritten", {Out("10%\r20%\r100%\n")}, {"100%"}},
    {"a shorter rewrite leaves the rest, as on a terminal", {Out("hello\rab")}, {"abllo"}},
    {"erased to the end after a carriage return", {Out("hello\r\x1b[Kab\n")}, {"ab"}},
    {"erased whole, the cursor keeps its column", {Out("abc\x1b[2Kd")}, {"   d"}},
    {"erased up to the cursor", {Out("abcd\b\b\x1b[1K")}, {"   d"}},
    {"a backspace steps back", {Out("ab\bc")}, {"ac"}},
    {"characters overwritten whatever their length",
     {Out("\xC3\xA9\xC3\xA9\xC3\xA9\rab")},
     {"ab\xC3\xA9"}},
    {"colours removed", {Out("\x1b[1;31mred\x1b[0m plain\x1b[38;2;1;2;3m!\n")}, {"red plain!"}},
    {"private and cursor sequences removed", {Out("\x1b[?25l\x1b[2Aup\x1b[10C\n")}, {"up"}},
    {"an OSC ended by BEL", {Out("\x1b]0;title\x07text\n")}, {"text"}},
    {"an OSC ended by ST", {Out("\x1b]8;;http://x\x1b\\link\x1b]8;;\x1b\\\n")}, {"link"}},
    {"an unterminated OSC ends at the line feed", {Out("\x1b]0;oops\nnext")}, {"", "next"}},
    {"two-byte escapes and charsets removed",
     {Out("\x1b"
          "7a\x1b(Bb\x1b"
          "8\n")},
     {"ab"}},
    {"valid UTF-8 kept",
     {Out("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\n")},
     {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"}},
    {"an invalid byte",
     {Out("a\xFF"
          "b")},
     {"a" + kReplacement + "b"}},
    {"a sequence cut short", {Out("\xE2\x82x")}, {kReplacement + "x"}},
    {"an overlong form", {Out("\xC0\xAF")}, {kReplacement + kReplacement}},
    {"a surrogate", {Out("\xED\xA0\x80")}, {kReplacement + kReplacement + kReplacement}},
    {"past U+10FFFF",
     {Out("\xF4\x90\x80\x80")},
     {kReplacement + kReplacement + kReplacement + kReplacement}},
    {"controls dropped, the tab kept",
     {Out(std::string("a\x07\0\x7F\tb\xC2\x9B"
                      "c\n",
                      10))},
     {"a\tbc"}},
    {"standard error told apart",
     {Out("out\n"), Err("err\n"), Out("out again\n")},
     {"out", "!err", "out again"}},
    {"the streams keep their own lines",
     {Out("partial"), Err("warning\n"), Out(" rest\n")},
     {"partial rest", "!warning"}},
    {"a carriage return rewrites its own stream's line only",
     {Err("50%"), Out("line\n"), Err("\r75%")},
     {"!75%", "line"}},
};

}  // namespace

TEST(OutputText, ShowsTheOutputAsATerminalWould) {
    for (const TextCase& c : kTextCases) {
        SCOPED_TRACE(c.name);
        OutputText text;
        for (const Chunk& chunk : c.chunks) {
            text.Append(chunk.from_stderr, chunk.bytes.data(), chunk.bytes.size());
        }
        // Finish isn't called, so a last line without a line feed must show already.
        EXPECT_EQ(Shown(text), c.lines);
    }
}

// Reads may split a UTF-8 sequence or an escape sequence anywhere: byte by byte, every case
// comes out as whole.
TEST(OutputText, ChunksSplitAnywhereGiveTheSameText) {
    for (const TextCase& c : kTextCases) {
        SCOPED_TRACE(c.name);
        OutputText text;
        for (const Chunk& chunk : c.chunks) {
            // The same object takes every byte, so an unfinished sequence has to be remembered
            // between calls, and separately for each stream.
            for (char byte : chunk.bytes) text.Append(chunk.from_stderr, &byte, 1);
        }
        EXPECT_EQ(Shown(text), c.lines);
    }
}

TEST(OutputText, ACharacterCutShortAtTheEndShowsAsReplacement) {
    OutputText text;
    // E2 82 begins a three-byte character. It is held back while a third byte may still come, and
    // Finish turns both bytes into a single replacement.
    text.Append(false, "a\xE2\x82", 3);
    EXPECT_EQ(Shown(text), std::vector<std::string>{"a"});
    text.Finish();
    EXPECT_EQ(Shown(text), std::vector<std::string>{"a" + kReplacement});
}

TEST(OutputText, KeepsTheLastLinesWithinItsBounds) {
    OutputText text;
    std::string flood;
    for (int i = 0; i < 200000; ++i) flood += "line " + std::to_string(i) + "\n";
    // The whole flood arrives in one call, and the numbers in the text show which lines stayed:
    // 190000 to 199999, the newest 10000.
    text.Append(false, flood.data(), flood.size());
    ASSERT_EQ(text.lines().size(), OutputText::kMaxLines);
    EXPECT_EQ(text.lines().front().text, "line 190000");
    EXPECT_EQ(text.lines().back().text, "line 199999");
    EXPECT_EQ(text.lines_dropped(), 190000u);

    const std::string long_lines(1000, 'x');
    // Now the byte bound is the one that bites. The lower limit of kMaxBytes - 1000 shows that no
    // more lines go than needed, as each long line holds 1000 bytes.
    for (int i = 0; i < 5000; ++i) {
        text.Append(true, long_lines.data(), long_lines.size());
        text.Append(true, "\n", 1);
    }
    EXPECT_LE(text.bytes(), OutputText::kMaxBytes);
    EXPECT_GE(text.bytes(), OutputText::kMaxBytes - 1000);
    EXPECT_EQ(text.lines().back().text, long_lines);
    // Every line ended with a line feed, so lines fed minus lines kept is exactly the number
    // dropped.
    EXPECT_EQ(text.lines_dropped(), 200000u + 5000u - text.lines().size());
}

TEST(OutputText, CountsTheLinesDroppedInEveryWay) {
    // Lines dropped one by one, then floods passed over without building their lines, begun
    // on a line of the stream that is open already or not applied yet.
    std::string flood = " end\n";
    for (int i = 0; i < 100; ++i) flood += "x\n";
    const std::string more(20, '\n');
    for (bool applied : {true, false}) {
        SCOPED_TRACE(applied ? "open line applied" : "open line held");
        OutputText text(3);
        // Five lines against a limit of three drop two; "open" then makes a sixth line and drops a
        // third.
        text.Append(false, "a\nb\nc\nd\ne\n", 10);
        EXPECT_EQ(text.lines_dropped(), 2u);
        text.Append(true, "open", 4);
        // Asking for the count applies the held "open" line. The other round skips the question,
        // so the flood meets that line while it is still waiting.
        if (applied) {
            EXPECT_EQ(text.lines_dropped(), 3u);
        }
        text.Append(true, flood.data(), flood.size());
        text.Append(true, more.data(), more.size());
        EXPECT_EQ(text.lines().size(), 3u);
        // Five lines, then 101 from the flood (" end" completes "open", followed by 100 of x),
        // then 20 empty ones, less the three kept: 123 in both rounds.
        EXPECT_EQ(text.lines_dropped(), 5u + 101u + 20u - 3u);
        text.Clear();
        EXPECT_EQ(text.lines_dropped(), 0u);
    }
}

TEST(OutputText, ALineTooLongGoesOnInTheNext) {
    OutputText text;
    std::string line(3 * OutputText::kMaxLineBytes + 100, 'y');
    line[OutputText::kMaxLineBytes - 1] = '\xC3';  // a character across the cut moves whole
    line[OutputText::kMaxLineBytes] = '\xA9';
    text.Append(false, line.data(), line.size());
    ASSERT_EQ(text.lines().size(), 4u);
    EXPECT_EQ(text.lines()[0].text.size(), OutputText::kMaxLineBytes - 1);
    EXPECT_EQ(text.lines()[1].text.substr(0, 2), "\xC3\xA9");
    std::string joined;
    for (const OutputLine& piece : text.lines()) joined += piece.text;
    // Joining the pieces shows that cutting neither loses nor inserts a byte.
    EXPECT_EQ(joined, line);
}

// A view that applies each change holds exactly the kept lines, through appends, rewrites of a
// line in the middle, drops at the top and a clear; and appending lines costs it no rewrite.
TEST(OutputText, ReportsWhatChangedForAView) {
    OutputText text(4);
    MirrorView view;
    // "c" and a carriage return extend the open "b" to "bc", then "B" rewrites it to "Bc" in the
    // middle, between a and e1. The next step makes six lines in all, so the limit of four drops a
    // and Bc.
    const std::vector<Chunk> steps = {
        Out("a\n"), Out("b"),   Err("e1\n"), Out("c\r"), Out("B\n"), Err("e2\ne3\ne4\n"),
        Out("\n"),  Err("x\r"), Out("y\n"),  Err("z\n"), Out(""),
    };
    for (const Chunk& step : steps) {
        text.Append(step.from_stderr, step.bytes.data(), step.bytes.size());
        view.Apply(text);
        ASSERT_EQ(view.lines_, Texts(text)) << step.bytes;
        EXPECT_TRUE(text.Unchanged());
    }
    text.Clear();
    // A clear counts as a change even though no text was added; without it a view would go on
    // showing the old lines.
    EXPECT_FALSE(text.Unchanged());
    view.Apply(text);
    EXPECT_TRUE(view.lines_.empty());
    text.Append(false, "new\n", 4);
    view.Apply(text);
    EXPECT_EQ(view.lines_, std::vector<std::string>{"new"});

    text.Append(false, "more\n", 5);
    OutputText::Change change = text.TakeChange();
    EXPECT_EQ(change.dropped, 0u);
    // Only the line at index 1 is new, so a view keeps "new" at index 0 untouched.
    EXPECT_EQ(change.first_changed, 1u);
}

// Chunks read only at the end may be passed over unbuilt when a flood drops their lines; the
// text must come out as from chunks read one by one, whatever the rewrites, the partial lines,
// the sequences across chunks and the other stream's lines.
TEST(OutputText, ReadingLateGivesWhatReadingEachChunkGives) {
    const std::vector<Chunk> pieces = {
        Out("a\nb\n"),    Out("x\n"),        Err("ing\n"),       Out("y\n"),
        Out("half"),      Out(" line\nd\n"), Err("warn"),        Out("f\ng\nh\n"),
        Err("ing\n"),     Out("\x1b]0;ti"),  Out("tle\nx\ny\n"), Out("50%\r"),
        Out("75%\n"),     Out("\xC3"),       Out("\xA9\n\n\n"),  Out("k\x1b[2K\nl\nm\n"),
        Err("e\ne\ne\n"), Err("open"),
    };
    for (size_t max_lines : {1, 2, 3, 5}) {
        // The 18 pieces go round three times, so a piece left open at the end meets the start of
        // the next round: "open" and "ing" become one standard error line. With periods 4 and 7
        // the reads also fall on different pieces in each round.
        for (size_t period : {3, 4, 7}) {
            SCOPED_TRACE(testing::Message() << max_lines << " lines, read every " << period);
            OutputText late(max_lines), each(max_lines);
            MirrorView view;
            for (size_t i = 0; i < 3 * pieces.size(); ++i) {
                const Chunk& piece = pieces[i % pieces.size()];
                late.Append(piece.from_stderr, piece.bytes.data(), piece.bytes.size());
                each.Append(piece.from_stderr, piece.bytes.data(), piece.bytes.size());
                // Taking the change after each chunk makes this object build its lines at once,
                // which makes it the reference for the one read late.
                each.TakeChange();
                if (i % period != period - 1) continue;
                view.Apply(late);
                ASSERT_EQ(Shown(late), Shown(each)) << i;
                ASSERT_EQ(view.lines_, Texts(late));
                // Equal lines could still hide a byte count that went wrong when lines were passed
                // over, and the byte bound depends on that count.
                ASSERT_EQ(late.bytes(), each.bytes());
            }
        }
    }
}

}  // namespace nuvex
