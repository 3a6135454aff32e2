// vorn_wildcard_match over arbitrary pattern and text bytes, split at the first zero byte, and
// compared with a direct transcription of the recursive definition of a wildcard match wherever
// that one finishes within its step budget.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/pattern_input.h"
#include "libs/match/vorn_match.h"

namespace {

int Length(const unsigned char* s) {
    const unsigned char b = s[0];
    const int n = b < 0x80 ? 1 : b < 0xC0 ? 0 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : b < 0xF8 ? 4 : 0;
    for (int i = 1; i < n; ++i) {
        if ((s[i] & 0xC0) != 0x80) return 0;
    }
    return n;
}

bool Same(const unsigned char* a, int la, const unsigned char* b, int lb) {
    if (la != lb) return false;
    for (int i = 0; i < la; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

enum class Answer { Match, NoMatch, OutOfSteps };

// The definition step by step: 0 match, 1 no match, with every asterisk trying each split.
Answer Reference(const unsigned char* p, const unsigned char* t, long& budget) {
    for (;;) {
        if (--budget < 0) return Answer::OutOfSteps;
        if (*p == 0) return *t == 0 ? Answer::Match : Answer::NoMatch;
        const int pl = Length(p), tl = Length(t);
        if (pl == 0 || tl == 0) return Answer::NoMatch;
        if (*p == '*') {
            const Answer rest = Reference(p + 1, t, budget);
            if (rest != Answer::NoMatch) return rest;
            if (*t == 0) return Answer::NoMatch;
            // Step 3 keeps p at the asterisk: only t moves on.
            t += tl;
            continue;
        }
        if (*p == '?') {
            if (*t == 0) return Answer::NoMatch;
        } else if (!Same(p, pl, t, tl)) {
            return Answer::NoMatch;
        }
        p += pl;
        t += tl;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PatternInput input = SplitPatternInput(data, size);
    const std::string& pattern = input.pattern;
    const std::string& text = input.text;

    const int answer = vorn_wildcard_match(pattern.c_str(), text.c_str());
    if (answer != 0 && answer != 1) std::abort();
    long budget = 200000;
    const Answer expected = Reference(reinterpret_cast<const unsigned char*>(pattern.c_str()),
                                      reinterpret_cast<const unsigned char*>(text.c_str()), budget);
    if (expected != Answer::OutOfSteps && answer != (expected == Answer::Match ? 0 : 1))
        std::abort();
    return 0;
}
