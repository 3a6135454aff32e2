// The matcher answers ASCII set lookups three ways (the walk of the set text, a quick walk for
// short sets, and a table built in one pass); all three must agree with the walk everywhere.
#include "libs/match/char_set.h"

#include <gtest/gtest.h>

#include <string>

namespace nuvex {

namespace {

// Set texts as they stand between the brackets, ended by the null byte. They mix dashes in every
// position, reversed ranges, escapes, multi-byte characters and bytes that are not valid UTF-8,
// where the three lookups could most easily differ.
const char* const kSetTexts[] = {
    "a",          "-",
    "-a",         "a-",
    "a-c",        "a-c-",
    "!--",        "--a",
    "a--",        "---",
    "a-cx-z",     "ab-d",
    "a-c-e",      "z-a",
    "\\-a",       "\\--z",
    "a-\\",       "\\\\",
    "\\]",        "\\d",
    "\\D-",       "\\w-",
    "\\W",        "\\s",
    "\\S",        "\\n",
    "\\-",        "-\\d",
    "0-9a-fA-F",  "A-Za-z0-9_",
    "^@ ",        " -~",
    "\x01-\x7F",  "é",
    "a-é",        "é-ü",
    "à-ü-",       "-é",
    "é-",         "a\377b",
    "\377a",      "a\xC3",
    "\\\xC3\xA9", "\\\xC3",
    "a-\xC3",     "b-\xE2\x82\xAC",
    "€-a",        "a-c\\",
    "x-\\d",
};

TEST(CharSet, EveryAsciiAnswerAgreesWithTheWalk) {
    for (const char* text : kSetTexts) {
        const auto* set = reinterpret_cast<const unsigned char*>(text);
        const vorn::AsciiMembers table = vorn::AsciiMembersOf(set);
        // Starts at 1 because 0 ends a set text, and stops at 127, the last ASCII value.
        for (unsigned value = 1; value < 128; ++value) {
            const auto c = static_cast<unsigned char>(value);
            const bool walked = vorn::InSetText(set, &c, 1);
            EXPECT_EQ(vorn::InSetAscii(set, c), walked)
                << "set \"" << text << "\", character " << value;
            EXPECT_EQ(vorn::HasMember(table, c), walked)
                << "set \"" << text << "\", character " << value;
        }
    }
}

TEST(CharSet, WalkFollowsTheSetRules) {
    struct Case {
        const char* set;
        const char* ch;
        bool member;
    };
    // A dash is a member at the start or end of "-a" and "a-", but not after the range in "a-c-".
    // In "\\-a" the escaped dash opens no range: "_" lies between the backslash and "a" in ASCII,
    // yet is no member. Ranges compare whole characters, so "à-ü" holds "é" but not "ÿ". A
    // malformed byte hides what follows it, not what precedes it.
    const Case cases[] = {
        {"a-c", "b", true},   {"a-c", "-", false}, {"-a", "-", true},      {"a-", "-", true},
        {"a-c-", "-", false}, {"\\-a", "-", true}, {"\\-a", "_", false},   {"à-ü", "é", true},
        {"à-ü", "ÿ", false},  {"a-é", "z", true},  {"é-ü", "z", false},    {"\\w", "é", false},
        {"\\W", "é", true},   {"\\é", "é", true},  {"a\377é", "é", false}, {"é\xFF", "é", true},
        {"\\d", "5", true},   {"\\D", "5", false},
    };
    for (const Case& c : cases) {
        const auto* set = reinterpret_cast<const unsigned char*>(c.set);
        const auto* ch = reinterpret_cast<const unsigned char*>(c.ch);
        // The length is in bytes, so "é" is passed as 2.
        EXPECT_EQ(vorn::InSetText(set, ch, static_cast<int>(std::string(c.ch).size())), c.member)
            << "set \"" << c.set << "\", character \"" << c.ch << "\"";
    }
}

}  // namespace

}  // namespace nuvex
