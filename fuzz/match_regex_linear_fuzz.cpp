// The linear simulation against the backtracking search, over arbitrary pattern and text bytes
// split at the first zero byte. Wherever backtracking answers within its budget the two must
// agree; the matcher's own search (backtracking under a small budget, then the simulation) must
// give the simulation's answer everywhere; and the simulation's work must stay within the
// number of tokens times the number of characters, however long the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/pattern_input.h"
#include "libs/match/regex_backtrack.h"
#include "libs/match/regex_program.h"
#include "libs/match/regex_search.h"
#include "libs/match/regex_simulation.h"
#include "libs/match/vorn_match.h"

namespace {

constexpr std::uint64_t kOracleBudget = 1 << 20;

using Text = const unsigned char*;

std::uint64_t CharacterCount(const std::string& text) {
    std::uint64_t count = 1;
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

std::uint64_t TokenCount(const vorn::Token* program) {
    std::uint64_t count = 0;
    while (program[count].kind != vorn::TokenKind::End) ++count;
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const PatternInput input = SplitPatternInput(data, size);
    const auto* pattern = reinterpret_cast<Text>(input.pattern.c_str());
    const auto* text = reinterpret_cast<Text>(input.text.c_str());
    const vorn::Token* program = vorn::CompileRegex(pattern);
    if (program == nullptr) {
        if (vorn_regex_match(input.pattern.c_str(), input.text.c_str()) != 2) std::abort();
        return 0;
    }
    nuvex::RegexWork work;
    const int simulated = nuvex::SimulateSearch(program, text, &work);
    if (simulated != 0 && simulated != 1) std::abort();
    const std::uint64_t characters = CharacterCount(input.text);
    if (work.steps > characters) std::abort();
    if (work.token_tests > (TokenCount(program) + 1) * characters) std::abort();

    const int backtracked = vorn::BacktrackSearch(program, text, kOracleBudget);
    if (backtracked != vorn::kBacktrackGaveUp && backtracked != simulated) std::abort();
    if (nuvex::SearchRegex(program, text) != simulated) std::abort();
    if (vorn_regex_match(input.pattern.c_str(), input.text.c_str()) != simulated) std::abort();
    return 0;
}
