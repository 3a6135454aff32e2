/*
 * Runs a table of byte strings through IsValidUtf8: characters of one to four bytes are accepted,
 * while code page text and malformed sequences are refused.
 */
#include "output/child_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nuvex {

TEST(IsValidUtf8, TellsUtf8FromOtherBytes) {
    struct Case {
        std::string bytes;
        bool valid;
    };
    // A literal breaks off after "\xE9" when "es" follows, because a hex escape would otherwise
    // take in the e as another digit.
    const std::vector<Case> cases = {
        {"", true},
        {"plain", true},
        {"Mes donn\xC3\xA9"
         "es \xC3\xA9t\xC3\xA9",
         true},
        {"\xE2\x9C\x93 \xF0\x9F\x98\x80", true},
        {"Mes donn\xE9"
         "es",
         false},                      // code page 1252
        {"\x82t\x82", false},         // code page 437
        {"\xC0\xAF", false},          // overlong
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xF4\x90\x80\x80", false},  // past U+10FFFF
        {"\xC3", false},              // cut short
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidUtf8(c.bytes.data(), c.bytes.size()), c.valid) << c.bytes;
}

}  // namespace nuvex
