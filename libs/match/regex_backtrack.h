#pragma once

#include <cstdint>

#include "libs/match/regex_program.h"

// The matcher's first search: recursive backtracking over the compiled program, written to the
// letter of the dialect's rules. Its cost can grow exponentially with the number of quantifiers,
// so the matcher no longer uses it; it stays as the reference that the linear search is held to
// by the tests and the differential fuzzer.

namespace vorn {

// 0 when the program matches somewhere in text, 1 when it does not. When `token_tests` is given
// it receives the number of single-token tests made, which measures the work done.
int BacktrackSearch(const Token* program, const unsigned char* text,
                    std::uint64_t* token_tests = nullptr);

}  // namespace vorn
