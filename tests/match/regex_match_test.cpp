#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libs/match/vorn_match.h"

namespace nuvex {

namespace {

constexpr int kMatch = 0;
constexpr int kNoMatch = 1;
constexpr int kBadPattern = 2;

struct Case {
    std::string pattern;
    std::string text;
    int expected;
};

void ExpectAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(vorn_regex_match(c.pattern.c_str(), c.text.c_str()), c.expected)
            << "pattern \"" << c.pattern << "\", text \"" << c.text << "\"";
    }
}

std::string Times(const std::string& piece, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += piece;
    return out;
}

// A bracket set whose text between the brackets is `size` bytes long.
std::string SetOf(int size) { return "[" + Times("a", size) + "]"; }

TEST(RegexMatch, AnchorsAndSearch) {
    ExpectAll({
        {"^[a-z]+$", "abc", kMatch},
        {"^[a-z]+$", "abC", kNoMatch},
        {"b", "abc", kMatch},
        {"^b", "abc", kNoMatch},
        {"c$", "abc", kMatch},
        {"b$", "abc", kNoMatch},
        {"$", "abc", kMatch},
        {"^$", "", kMatch},
        {"^$", "a", kNoMatch},
        {"a$b", "a$b", kNoMatch},
        {"a$b", "ab", kNoMatch},
        {"a$b", "a", kNoMatch},
        {"$a", "", kNoMatch},
        {"a^b", "a^b", kNoMatch},
        {"a^b", "ab", kNoMatch},
        {"^^a", "a", kNoMatch},
        // An anchored alternative is tried at the start only, the others everywhere.
        {"^b|c", "abc", kMatch},
        {"^b|^a", "ab", kMatch},
        {"^b|^c", "abc", kNoMatch},
        {"a$|b", "ab", kMatch},
        {"a$|x", "ab", kNoMatch},
    });
}

TEST(RegexMatch, AlternativesHaveNoGrouping) {
    ExpectAll({
        {"a|b", "xbx", kMatch},
        {"b|a", "a", kMatch},
        {"a|b", "xyz", kNoMatch},
        {"^ab|cd$", "abzz", kMatch},
        {"^ab|cd$", "zzcd", kMatch},
        {"^ab|cd$", "zabcdz", kNoMatch},
        {"^a|b$", "xa", kNoMatch},
        // An empty alternative matches at the first position of any well-formed text.
        {"", "", kMatch},
        {"", "anything", kMatch},
        {"a|", "zzz", kMatch},
        {"|a", "zzz", kMatch},
        {"a||b", "zzz", kMatch},
        {"|", "", kMatch},
    });
}

TEST(RegexMatch, EscapesAreLiterals) {
    ExpectAll({
        {"\\n", "n", kMatch},
        {"\\n", "\n", kNoMatch},
        {"\\t", "\t", kNoMatch},
        {"\\.", ".", kMatch},
        {"\\.", "a", kNoMatch},
        {"\\\\", "\\", kMatch},
        {"\\\\", "a", kNoMatch},
        {"a\\*", "a*", kMatch},
        {"^a\\*$", "aa", kNoMatch},
        {"a\\|b", "a|b", kMatch},
        {"a\\|b", "a", kNoMatch},
        {"\\{2\\}", "{2}", kMatch},
        {"\\[a\\]", "[a]", kMatch},
        {"\\$", "$", kMatch},
        {"\\^", "a^", kMatch},
        {"\\é", "é", kMatch},
        // Parentheses are ordinary characters to the matcher.
        {"(a)", "(a)", kMatch},
        {"(a)", "a", kNoMatch},
    });
}

TEST(RegexMatch, Shorthands) {
    ExpectAll({
        {"^\\d+$", "0123456789", kMatch},
        {"\\d", "abc", kNoMatch},
        {"^\\D+$", "ab-é", kMatch},
        {"\\D", "123", kNoMatch},
        {"^\\w+$", "azAZ09_", kMatch},
        {"\\w", "-+. ", kNoMatch},
        {"^\\W+$", "-+. ", kMatch},
        {"^\\s+$", " \t\n\v\f\r", kMatch},
        {"\\s", "a_b", kNoMatch},
        {"^\\S+$", "a_b", kMatch},
        {"\\S", " \t", kNoMatch},
        // A character outside ASCII is neither digit, word character nor white space.
        {"\\w", "é", kNoMatch},
        {"\\W", "é", kMatch},
        {"\\d", "٣", kNoMatch},
        {"\\D", "٣", kMatch},
        {"\\s", "\xC2\xA0", kNoMatch},
        {"\\S", "\xC2\xA0", kMatch},
        {"^\\W$", "😀", kMatch},
    });
}

TEST(RegexMatch, SetsRangesAndHyphens) {
    ExpectAll({
        {"[a-c]", "b", kMatch},
        {"[a-c]", "-", kNoMatch},
        {"[a-c]", "d", kNoMatch},
        {"[-a]", "-", kMatch},
        {"[a-]", "-", kMatch},
        {"[a-c-]", "-", kNoMatch},  // the inner hyphen decides first
        {"[a-c-]", "c", kMatch},
        {"[!--]", "-", kNoMatch},  // a hyphen never matches through a range
        {"[!--]", ",", kMatch},
        {"[a-cx-z]", "y", kMatch},  // ranges are tested at every set character
        {"[a-cx-z]", "m", kNoMatch},
        {"[ab-d]", "c", kMatch},
        {"[ab-d]", "a", kMatch},
        {"[^a-z]", "A", kMatch},
        {"[^a-z]", "q", kNoMatch},
        {"[^a-z]", "é", kMatch},
        {"[[]", "[", kMatch},
        {"[a]]", "a]", kMatch},
        {"[a]]", "a", kNoMatch},
        {"[\\]]", "]", kMatch},
        {"[\\d]", "7", kMatch},
        {"[\\d]", "d", kNoMatch},
        {"[\\Dx]", "y", kMatch},
        {"[\\s]", "\t", kMatch},
        {"[\\w-]", "-", kMatch},
        {"[\\\\]", "\\", kMatch},
        {"[\\-a]", "-", kMatch},
        // An escaped hyphen is a literal, never the end of a range from the backslash.
        {"[\\-a]", "_", kNoMatch},
        {"[.]", "x", kNoMatch},
        {"[.]", ".", kMatch},
        {"[^-]", "-", kNoMatch},
        {"[^-]", "a", kMatch},
    });
}

TEST(RegexMatch, MultiByteCharacters) {
    ExpectAll({
        {"é+", "ééé", kMatch},
        {"^é+$", "ééé", kMatch},
        {"^é+$", "éeé", kNoMatch},
        {"[à-ü]", "é", kMatch},
        {"[à-ü]", "a", kNoMatch},
        {"[à-ü]", "ÿ", kNoMatch},
        // A longer sequence sorts after a shorter one.
        {"[a-é]", "z", kMatch},
        {"[é-ü]", "z", kNoMatch},
        {"[€-€]", "€", kMatch},
        {"[é€😀]", "😀", kMatch},
        {"[é€😀]", "\xF0\x9F\x98\x81", kNoMatch},
        {"^.$", "é", kMatch},
        {"^.$", "€", kMatch},
        {"^.$", "😀", kMatch},
        {"^..$", "é", kNoMatch},
        {"^.é.$", "aéb", kMatch},
        // Backtracking steps back over whole characters.
        {"^é*é$", "ééé", kMatch},
        {"^.+é$", "aéé", kMatch},
        {"^.*€x$", "€€x", kMatch},
        {"^é{2}$", "éé", kMatch},
        {"^é{2}$", "é", kNoMatch},
        {"^[é]{3}$", "ééé", kMatch},
        {"^é?x$", "éx", kMatch},
        {"^é?x$", "x", kMatch},
    });
}

TEST(RegexMatch, QuantifiersAndRepeats) {
    ExpectAll({
        {"colou?r", "color", kMatch},
        {"colou?r", "colour", kMatch},
        {"colou?r", "colouur", kNoMatch},
        {"^a*$", "", kMatch},
        {"^a*$", "aaa", kMatch},
        {"^a*$", "aab", kNoMatch},
        {"^a+$", "", kNoMatch},
        {"^a*ab$", "aaab", kMatch},
        {"^a+ab$", "ab", kNoMatch},
        {"^.*x$", "abcx", kMatch},
        {"^.*x.*y$", "xxyxy", kMatch},
        {"a.b", "a\nb", kMatch},
        {"x{2,3}", "axxb", kMatch},
        {"^x{2,3}$", "xxxx", kNoMatch},
        {"^x{2,3}$", "xxx", kMatch},
        {"^x{2,3}$", "x", kNoMatch},
        {"^x{3}$", "xxx", kMatch},
        {"^x{3}$", "xx", kNoMatch},
        {"^x{2,}$", "xxxxxxxx", kMatch},
        {"^x{2,}$", "x", kNoMatch},
        {"^x{0}y$", "y", kMatch},
        {"^x{0}y$", "xy", kNoMatch},
        {"^\\d{3}-\\d{4}$", "555-1234", kMatch},
        {"^\\d{3}-\\d{4}$", "555-123", kNoMatch},
        {"^[0-9]{1,3}x$", "12x", kMatch},
        // A leading literal that may occur zero times does not have to start the match.
        {"x{0,2}y", "zy", kMatch},
        {"x*y", "zy", kMatch},
        {"x?y", "zy", kMatch},
        {"x+y", "zy", kNoMatch},
        {"x+y", "zxxy", kMatch},
        // Counts wrap modulo 65536: 65537 reads as 1.
        {"^a{65537}$", "a", kMatch},
    });
}

TEST(RegexMatch, CompileFailures) {
    ExpectAll({
        {"[]", "x", kBadPattern},
        {"[^]", "x", kBadPattern},
        {"[", "x", kBadPattern},
        {"[^", "x", kBadPattern},
        {"[abc", "x", kBadPattern},
        {"[a\\", "x", kBadPattern},
        {"[a\\]", "x", kBadPattern},
        {"a\\", "x", kBadPattern},
        {"a{2,1}", "aa", kBadPattern},
        {"a{}", "a", kBadPattern},
        {"a{,3}", "a", kBadPattern},
        {"a{1,2,3}", "a", kBadPattern},
        {"a{x}", "a", kBadPattern},
        {"a{2", "aa", kBadPattern},
        {"a{2,", "aa", kBadPattern},
        {"a{-1}", "a", kBadPattern},
        {"a{٣}", "a", kBadPattern},
        // Malformed UTF-8 in the pattern, outside and after a backslash.
        {"\xFF", "x", kBadPattern},
        {"\x80", "x", kBadPattern},
        {"a\xC3", "a", kBadPattern},
        {"\xE2\x82", "x", kBadPattern},
        {"\\\xC3", "x", kBadPattern},
        // Even when an earlier alternative would match.
        {"a|[", "a", kBadPattern},
    });
}

TEST(RegexMatch, TokenLimit) {
    ExpectAll({
        {Times("a", 29), Times("a", 29), kMatch},
        {Times("a", 30), Times("a", 30), kBadPattern},
        {Times("é", 29), Times("é", 29), kMatch},
        {Times("é", 30), Times("é", 30), kBadPattern},
        // A set, an escape and a repeat are one token each, however many bytes they take.
        {"^[ab]\\d{2,3}" + Times("x", 25), "a12" + Times("x", 25), kMatch},
        {"^[ab]\\d{2,3}" + Times("x", 26), "a12" + Times("x", 26), kBadPattern},
        {Times("a|", 14) + "b", "b", kMatch},
        {Times("a|", 15), "b", kBadPattern},
    });
}

TEST(RegexMatch, SetBufferLimit) {
    ExpectAll({
        {SetOf(38), "a", kMatch},
        {SetOf(39), "a", kBadPattern},
        {SetOf(18) + SetOf(18), "aa", kMatch},
        {SetOf(19) + SetOf(19), "aa", kBadPattern},
        {SetOf(18) + SetOf(18) + "[a]", "aaa", kBadPattern},
        {"[^" + Times("b", 38) + "]", "a", kMatch},
        // An escape is copied whole or not at all.
        {"[" + Times("a", 36) + "\\]]", "]", kMatch},
        {"[" + Times("a", 37) + "\\]]", "]", kBadPattern},
        // Multi-byte characters count by their bytes.
        {"[" + Times("é", 19) + "]", "é", kMatch},
        {"[" + Times("é", 19) + "b]", "é", kBadPattern},
    });
}

TEST(RegexMatch, EachCallStartsAFreshProgram) {
    // The buffer is reused from its start on every call, so a full set compiles again and again.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(vorn_regex_match(SetOf(38).c_str(), "a"), kMatch);
    // A set's walk ends at its own zero byte: the set after it, or a longer one left by an
    // earlier call, must not leak in as a range from that zero byte.
    EXPECT_EQ(vorn_regex_match("[a][-~]", "b~"), kNoMatch);
    EXPECT_EQ(vorn_regex_match("[a][-~]", "a~"), kMatch);
    EXPECT_EQ(vorn_regex_match("[x]", "b"), kNoMatch);
}

TEST(RegexMatch, RepeatedPatternsKeepTheirOwnAnswers) {
    // A pattern asked for again finds its compiled form; every other pattern, one that starts
    // or ends like it, a failing one, or one too long to be remembered, is compiled afresh.
    const std::string long_pattern = "^a{" + Times("0", 140) + "3}$";
    ExpectAll({
        {"^ab$", "ab", kMatch},
        {"^ab$", "abc", kNoMatch},
        {"^a", "abc", kMatch},
        {"^ab$", "abc", kNoMatch},
        {"^ab$x", "ab", kNoMatch},
        {"[", "a", kBadPattern},
        {"[", "a", kBadPattern},
        {"^ab$", "ab", kMatch},
        {long_pattern, "aaa", kMatch},
        {long_pattern, "aa", kNoMatch},
        {long_pattern + "|^$", "", kMatch},
        {long_pattern, "", kNoMatch},
    });
}

TEST(RegexMatch, MalformedText) {
    ExpectAll({
        // Before the first place where the pattern could match: no match, whatever follows.
        {"b", "a\377b", kNoMatch},
        {"b", "\200b", kNoMatch},
        {"x|a", "ab\xFF", kNoMatch},  // an alternative that would match earlier is not tried
        {"x|b", "a\377b", kNoMatch},
        {"", "\xFF", kNoMatch},
        {"^", "\xFF", kNoMatch},
        {"a|", "\xFF", kNoMatch},
        {"^.*$", "ab\xFF", kNoMatch},
        {"^a+$", "a\xE2\x82", kNoMatch},
        // A character that matched must be followed by a well-formed one.
        {"a", "a\xFF", kNoMatch},
        {"^a{2}", "aa\xFF", kNoMatch},
        {"^a{2}", "aab\xFF", kMatch},
        {"^a+", "aa\xFF", kNoMatch},
        {"ab", "ab\xFF", kNoMatch},
        // A match that ends before the character ahead of a malformed byte stands.
        {"ab", "abc\xFF", kMatch},
        {"a", "xa\xC3\xA9\xFF", kMatch},
        {"[a-z]", "\xFF", kNoMatch},
        {"[^a-z]", "\xFF", kNoMatch},
    });
}

TEST(RegexMatch, NullArguments) {
    EXPECT_EQ(vorn_regex_match(nullptr, "a"), kNoMatch);
    EXPECT_EQ(vorn_regex_match("a", nullptr), kNoMatch);
    EXPECT_EQ(vorn_regex_match(nullptr, nullptr), kNoMatch);
    // The null check comes before the pattern is compiled.
    EXPECT_EQ(vorn_regex_match("[", nullptr), kNoMatch);
}

TEST(RegexMatch, QuantifierWithoutOperandIsRefused) {
    for (const char* pattern : {"*", "+", "?", "{2}", "*a", "?a", "a|*b", "a|{2}", "^*", "^+a",
                                "a$?", "x^?", "a**", "a+*", "??", "a{2}?", "a?{2}", "[ab]*+"}) {
        EXPECT_EQ(vorn_regex_match(pattern, "a*b?"), kBadPattern) << pattern;
    }
    // Escaped, they are literals with nothing to repeat.
    EXPECT_EQ(vorn_regex_match("^\\*\\+\\?\\{2}$", "*+?{2}"), kMatch);
}

}  // namespace

}  // namespace nuvex
