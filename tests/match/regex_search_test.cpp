// The linear simulation against the backtracking search it replaces, and the work both do.
#include "libs/match/regex_search.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "libs/match/regex_backtrack.h"
#include "libs/match/regex_program.h"
#include "libs/match/regex_simulation.h"
#include "libs/match/vorn_match.h"

namespace {

using Text = const unsigned char*;

Text Bytes(const std::string& s) { return reinterpret_cast<Text>(s.c_str()); }

std::string Times(const std::string& piece, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += piece;
    return out;
}

// Characters in the text, the terminating zero and any malformed byte counted as one each.
std::uint64_t CharacterCount(const std::string& text) {
    std::uint64_t count = 1;
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

int TokenCount(const std::string& pattern) {
    const vorn::Token* program = vorn::CompileRegex(Bytes(pattern));
    int count = 0;
    while (program[count].kind != vorn::TokenKind::End) ++count;
    return count;
}

// How far past its budget the backtracking search may go before it notices.
std::uint64_t Overshoot(const std::string& pattern) {
    return 4 * static_cast<std::uint64_t>(TokenCount(pattern) + 1);
}

// Every combination of up to three pieces, each a quantified character token, an anchor or a
// separator, against every text of up to three characters from a small alphabet that holds a
// multi-byte character and a malformed byte: the simulation must give the backtracking
// search's answer on each, and so must the matcher.
TEST(RegexSearch, SimulationAgreesWithBacktracking) {
    std::vector<std::string> pieces = {"^", "$", "|"};
    for (const char* atom : {"a", ".", "[ab]", "é"}) {
        for (const char* quantifier : {"", "?", "*", "+", "{2}", "{0,1}", "{1,2}", "{0}"})
            pieces.push_back(std::string(atom) + quantifier);
    }
    std::vector<std::string> texts = {""};
    for (std::size_t begin = 0, length = 0; length < 3; ++length) {
        const std::size_t end = texts.size();
        for (std::size_t i = begin; i < end; ++i) {
            for (const char* c : {"a", "b", "é", "\xFF"}) texts.push_back(texts[i] + c);
        }
        begin = end;
    }
    std::vector<std::string> patterns = {""};
    for (std::size_t begin = 0, length = 0; length < 3; ++length) {
        const std::size_t end = patterns.size();
        for (std::size_t i = begin; i < end; ++i) {
            for (const std::string& piece : pieces) patterns.push_back(patterns[i] + piece);
        }
        begin = end;
    }
    int compared = 0, failures = 0;
    for (const std::string& pattern : patterns) {
        const vorn::Token* program = vorn::CompileRegex(Bytes(pattern));
        if (program == nullptr) continue;  // a quantifier with nothing to repeat
        for (const std::string& text : texts) {
            const int expected = vorn::BacktrackSearch(program, Bytes(text));
            const int simulated = nuvex::SimulateSearch(program, Bytes(text));
            ++compared;
            if (simulated == expected) continue;
            if (++failures <= 20) {
                ADD_FAILURE() << "pattern \"" << pattern << "\", text \"" << text
                              << "\": backtracking " << expected << ", simulation " << simulated;
            }
        }
    }
    EXPECT_EQ(failures, 0) << "of " << compared;
}

struct Case {
    std::string pattern;
    std::string text;
    int expected;
};

// Longer texts and counts than the table above reaches. The backtracking search confirms each
// answer where it can give one within a generous budget.
TEST(RegexSearch, SimulationGivesTheDocumentedAnswers) {
    const std::string as = Times("a", 70000);
    const std::vector<Case> cases = {
        // A star or plus whose run of its token ends on a malformed character fails outright,
        // as the backtracking search tries the longest run first.
        {"^a+", "aa\xFF", 1},
        {"a+", "ba\xFF", 1},
        {"a+", "ab\xFF", 0},
        {"^a*$", "aa\xFF", 1},
        {"^a*", "aa\xFF", 0},
        {"^.*b", "ab\xFF", 1},
        {"^.*b", "abc\xFF", 1},
        {"^[ab]*b", "abc\xFF", 0},
        {"a*b", "xab\xFF", 1},  // the b that matches stands before the malformed byte
        {"a*b", "xabc\xFF", 0},
        {"^a{2}", "aa\xFF", 1},
        {"^a{2}", "aab\xFF", 0},
        {"^a{1,3}", "aa\xFF", 0},
        // Only the alternatives up to the first unanchored one see a text with a malformed
        // character.
        {"x|a", "ab\xFF", 1},
        {"^x|^a|b", "ab\xFF", 0},
        {"^x|b|a", "ab\xFF", 1},
        {"^x|b|a", "abc\xFF", 0},
        {"^x|c|a", "ab\xFF", 1},
        // Counts at and past the largest, where the ring of entries wraps.
        {"^a{65535}$", Times("a", 65535), 0},
        {"^a{65535}$", Times("a", 65536), 1},
        {"^a{2,}$", Times("a", 65535), 0},
        {"^a{2,}$", Times("a", 65536), 1},
        {"^a{0,65535}b", Times("a", 65535) + "b", 0},
        {"^a{0,65535}b", Times("a", 65536) + "b", 1},
        {"^a*a{65535}b", as + "b", 0},
        {"ba{65535}c", "b" + as + "c", 1},
        {"ba{65535}c", "b" + Times("a", 65535) + "c", 0},
        {"[ab]a{65535}c", "b" + as + "c", 0},
        {"^.{65535}.{1000}b$", Times("x", 66535) + "b", 0},
        {"^.{65535}.{1000}b$", Times("x", 66536) + "b", 1},
        // A count that starts afresh after a refused character.
        {"^[ab]*b{3}c", "abbabbbc", 0},
        {"^[ab]*b{3}c", "abbabbc", 1},
        {"a{3}b{2}", "aaabaaabb", 0},
        {"a{3}b{2}", "aaabaaab", 1},
    };
    int confirmed = 0;
    for (const Case& c : cases) {
        const vorn::Token* program = vorn::CompileRegex(Bytes(c.pattern));
        ASSERT_NE(program, nullptr) << c.pattern;
        const int backtracked = vorn::BacktrackSearch(program, Bytes(c.text), 50000000);
        if (backtracked != vorn::kBacktrackGaveUp) {
            EXPECT_EQ(backtracked, c.expected) << "backtracking, pattern \"" << c.pattern << "\"";
            ++confirmed;
        }
        EXPECT_EQ(nuvex::SimulateSearch(program, Bytes(c.text)), c.expected)
            << "pattern \"" << c.pattern << "\", text of " << c.text.size() << " bytes";
        EXPECT_EQ(vorn_regex_match(c.pattern.c_str(), c.text.c_str()), c.expected)
            << "pattern \"" << c.pattern << "\", text of " << c.text.size() << " bytes";
    }
    // The large counts only are too slow to confirm.
    EXPECT_GE(confirmed, static_cast<int>(cases.size()) - 4);
}

// The patterns that made the backtracking search take seconds, on long texts: the answers, and
// the work bounded by the number of tokens times the number of characters.
TEST(RegexSearch, WorkIsLinearInTheText) {
    const std::string as = Times("a", 100000);
    const std::vector<Case> cases = {
        {"a*a*a*a*a*a*a*a*a*a*b", as, 1},
        {"a*a*a*a*a*a*a*a*a*a*b", as + "b", 0},
        {"a+b", as, 1},
        {"a+b", as + "b", 0},
        {".*.*.*.*.*.*x", as, 1},
        {"a?a?a?a?a?a?a?aaaaaaab", as, 1},
        {"a{1,1000}a{1,1000}b", as, 1},
        {"\\w{2,}\\w{2,}\\w{2,}!", as, 1},
        {"é*é*é*é*é*x", Times("é", 100000), 1},
        {"a*a*a*a*a*b", as + "\xFF", 1},
        {"a*a*a*c|a*a*a*b", as, 1},
    };
    for (const Case& c : cases) {
        const vorn::Token* program = vorn::CompileRegex(Bytes(c.pattern));
        ASSERT_NE(program, nullptr) << c.pattern;
        nuvex::SearchWork work;
        EXPECT_EQ(nuvex::SearchRegex(program, Bytes(c.text), &work), c.expected) << c.pattern;
        EXPECT_TRUE(work.simulated) << c.pattern;
        const std::uint64_t bound =
            static_cast<std::uint64_t>(TokenCount(c.pattern) + 1) * CharacterCount(c.text);
        EXPECT_LE(work.backtracking, nuvex::kBacktrackBudget + Overshoot(c.pattern)) << c.pattern;
        EXPECT_LE(work.simulation.steps, CharacterCount(c.text)) << c.pattern;
        EXPECT_LE(work.simulation.token_tests, bound) << c.pattern;
        EXPECT_EQ(vorn_regex_match(c.pattern.c_str(), c.text.c_str()), c.expected) << c.pattern;
    }
}

// The same bound, held against the backtracking search on a text short enough for it to finish:
// the measure counts the blow-up the simulation removes.
TEST(RegexSearch, BacktrackingExceedsTheBound) {
    const std::string pattern = "a*a*a*a*a*a*a*a*a*a*b";
    const std::string text = Times("a", 16);
    const vorn::Token* program = vorn::CompileRegex(Bytes(pattern));
    ASSERT_NE(program, nullptr);
    std::uint64_t work = 0;
    EXPECT_EQ(vorn::BacktrackSearch(program, Bytes(text), vorn::kNoBudget, &work), 1);
    const std::uint64_t bound =
        static_cast<std::uint64_t>(TokenCount(pattern) + 1) * CharacterCount(text);
    EXPECT_GT(work, 100 * bound);
    // Under a budget it stops and says so.
    EXPECT_EQ(vorn::BacktrackSearch(program, Bytes(text), 1000, &work), vorn::kBacktrackGaveUp);
    EXPECT_LE(work, 1000 + Overshoot(pattern));
}

}  // namespace
