/*
 * Pins the answers of vorn_wildcard_match with tables of pattern, text and expected code, run
 * through one helper. Together the tables require the pattern to cover the whole text, an asterisk
 * to take a run that may be empty, and a question mark to take one UTF-8 character rather than one
 * byte. Null and malformed input share the no-match code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libs/match/vorn_match.h"

namespace nuvex {

namespace {

// Zero means a match, so the result must not be tested as a truth value.
constexpr int kMatch = 0;
constexpr int kNoMatch = 1;

struct Case {
    std::string pattern;
    std::string text;
    int expected;
};

// EXPECT_EQ does not stop the loop, so one run reports each failing row with its pattern and text.
void ExpectAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(vorn_wildcard_match(c.pattern.c_str(), c.text.c_str()), c.expected)
            << "pattern \"" << c.pattern << "\", text \"" << c.text << "\"";
    }
}

TEST(WildcardMatch, WholeText) {
    ExpectAll({
        {"*.txt", "notes.txt", kMatch},
        {"*.txt", "notes.txt.bak", kNoMatch},
        {"*.txt", ".txt", kMatch},
        {"*.TXT", "notes.txt", kNoMatch},
        {"abc", "abc", kMatch},
        {"abc", "abcd", kNoMatch},
        {"abcd", "abc", kNoMatch},
        {"", "", kMatch},
        {"", "a", kNoMatch},
        {"*", "", kMatch},
        {"*", "anything at all", kMatch},
        {"***", "", kMatch},
        {"a*", "a", kMatch},
        {"*a", "ba", kMatch},
        {"*a", "ab", kNoMatch},
    });
}

TEST(WildcardMatch, QuestionMarkTakesOneCharacter) {
    ExpectAll({
        {"a?c", "abc", kMatch},
        {"a?c", "aéc", kMatch},
        {"a?c", "a€c", kMatch},
        {"a?c", "a😀c", kMatch},
        {"a?c", "ac", kNoMatch},
        {"a??c", "aéc", kNoMatch},
        {"?", "", kNoMatch},
        {"*?", "", kNoMatch},
        {"*?b", "b", kNoMatch},
        {"*?b", "ab", kMatch},
        {"??*", "é€", kMatch},
    });
}

// For "*ab" on "aab" the asterisk first takes nothing and b fails on the second a; it must then
// take one a and try again.
TEST(WildcardMatch, StarBacktracks) {
    ExpectAll({
        {"a*b*c", "aXbYc", kMatch},
        {"a*b*c", "aXbY", kNoMatch},
        {"*ab", "aab", kMatch},
        {"a*bc", "abxbc", kMatch},
        {"a*bc", "abxbcx", kNoMatch},
        {"*a*b", "xaybzb", kMatch},
        {"*é*", "caféine", kMatch},
        {"*é", "éeé", kMatch},
        {"report-*-v?.pdf", "report-2024-05-v3.pdf", kMatch},
        {"report-*-v?.pdf", "report-2024-05-v10.pdf", kNoMatch},
        // Many asterisks against a text that almost fits: still answered, and answered right.
        {"*a*a*a*a*a*a*a*a*a*a*a*a*a*b", std::string(60, 'a'), kNoMatch},
        {"*a*a*a*a*a*a*a*a*a*a*a*a*a*b", std::string(60, 'a') + "b", kMatch},
        {std::string(100000, '*') + "x", "yx", kMatch},
    });
}

// The C++ literal "a\\*" is a, backslash, asterisk: the backslash is matched as itself and the
// asterisk stays special.
TEST(WildcardMatch, OnlyAsteriskAndQuestionMarkAreSpecial) {
    ExpectAll({
        {"a\\*", "a\\bc", kMatch},
        {"a\\*", "a*", kNoMatch},
        {"a\\?", "a\\", kNoMatch},
        {"[ab]", "a", kNoMatch},
        {"[ab]", "[ab]", kMatch},
        {"a.c", "abc", kNoMatch},
        {"^a$", "^a$", kMatch},
    });
}

// € and ₭ share their first two bytes, so the third must be compared too.
TEST(WildcardMatch, MultiByteLiterals) {
    ExpectAll({
        {"café", "café", kMatch},
        {"café", "cafe", kNoMatch},
        {"caf?", "café", kMatch},
        // Same lead byte, different continuation: different characters.
        {"é", "è", kNoMatch},
        {"€", "₭", kNoMatch},
    });
}

TEST(WildcardMatch, MalformedOrNull) {
    ExpectAll({
        {"*", "a\xFF", kNoMatch},
        {"*", "\x80", kNoMatch},
        {"*", "ab\xC3", kNoMatch},
        {"?", "\xFF", kNoMatch},
        {"\xFF", "\xFF", kNoMatch},
        {"a*\xE2\x82", "abc", kNoMatch},
        {"a*", "a\xF8\x88\x80\x80\x80", kNoMatch},
        // Malformed bytes after the point where the answer is already no.
        {"b*", "a\xFF", kNoMatch},
    });
    // Nulls stay out of the tables because a std::string cannot be built from a null pointer.
    EXPECT_EQ(vorn_wildcard_match(nullptr, "a"), kNoMatch);
    EXPECT_EQ(vorn_wildcard_match("*", nullptr), kNoMatch);
    EXPECT_EQ(vorn_wildcard_match(nullptr, nullptr), kNoMatch);
}

}  // namespace

}  // namespace nuvex
