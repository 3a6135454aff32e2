/*
 * Keeps the backtracking answer unless that search gave up, then simulates from the start of text.
 */
#include "libs/match/regex_search.h"

#include "libs/match/regex_backtrack.h"

namespace nuvex {

int SearchRegex(const vorn::Token* program, const unsigned char* text, SearchWork* work) {
    std::uint64_t spent = 0;
    const int tried = vorn::BacktrackSearch(program, text, kBacktrackBudget, &spent);
    if (work != nullptr) work->backtracking = spent;
    if (tried != vorn::kBacktrackGaveUp) return tried;
    // Set but never cleared here, so a reused SearchWork keeps an earlier true.
    if (work != nullptr) work->simulated = true;
    return SimulateSearch(program, text, work != nullptr ? &work->simulation : nullptr);
}

}  // namespace nuvex
