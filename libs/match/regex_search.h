#pragma once

#include <cstdint>

#include "libs/match/regex_program.h"
#include "libs/match/regex_simulation.h"

// The matcher's search over a compiled program. Backtracking answers the short field texts a
// validator sees in a fraction of the simulation's time, but can take exponential time, so it is
// tried first under a fixed budget of work; past that the simulation answers. Either way the
// cost is at most the budget plus the simulation's, linear in the length of the text.

namespace nuvex {

// The units of backtracking work tried before the simulation takes over: enough for typical
// validator patterns on form fields, a few microseconds at most.
constexpr std::uint64_t kBacktrackBudget = 2048;

struct SearchWork {
    std::uint64_t backtracking = 0;  // units spent backtracking
    bool simulated = false;          // whether the simulation gave the answer
    RegexWork simulation;
};

// 0 when the program matches somewhere in text, 1 when it does not.
int SearchRegex(const vorn::Token* program, const unsigned char* text, SearchWork* work = nullptr);

}  // namespace nuvex
