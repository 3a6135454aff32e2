#pragma once

#include <cstdint>

#include "libs/match/regex_program.h"

// Recursive backtracking over the compiled program, written to the letter of the dialect's rules:
// the matcher's first search. Its cost can grow exponentially with the number of quantifiers, so
// the matcher runs it only under a small budget of work before it hands the text to the linear
// search (regex_search.h); without a budget it is the reference that the linear search is held
// to by the tests and the differential fuzzer.

namespace vorn {

constexpr std::uint64_t kNoBudget = ~std::uint64_t{0};
constexpr int kBacktrackGaveUp = -1;

// 0 when the program matches somewhere in text, 1 when it does not, kBacktrackGaveUp when more
// than `budget` units of work would be needed to tell. A unit is bounded: a sequence match
// entered or a character taken in a run. The search notices the budget is spent
// within a few units per token of nesting. The units spent go to `work` if given.
int BacktrackSearch(const Token* program, const unsigned char* text,
                    std::uint64_t budget = kNoBudget, std::uint64_t* work = nullptr);

}  // namespace vorn
