#pragma once

#include <cstdint>

#include "libs/match/regex_program.h"

// The linear search: every way the program can be matched is followed at once, one text
// character at a time, as a set of token positions. Its work is proportional to the text's
// length times the token count, whatever the pattern, and its answer is the one that trying
// each way in turn gives (regex_backtrack.h), quirks at malformed text included.

namespace nuvex {

// What one search did, for tests that hold it to its bound.
struct RegexWork {
    std::uint64_t steps = 0;        // text positions the search stood on
    std::uint64_t token_tests = 0;  // single-token tests of a text character
};

// 0 when the program matches somewhere in text, 1 when it does not. Uses static storage for
// counted repeats, so like the compiler it must not be re-entered.
int SimulateSearch(const vorn::Token* program, const unsigned char* text,
                   RegexWork* work = nullptr);

}  // namespace nuvex
