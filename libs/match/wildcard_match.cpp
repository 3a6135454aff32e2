// Wildcards are matched without recursion: on a mismatch only the latest asterisk needs to take
// one more character, because anything an earlier asterisk could swallow the latest one can
// too. That gives the same answers as trying every split, in time proportional to the pattern
// length times the text length, and a pattern of many asterisks can neither exhaust the stack
// nor stall the window.
#include "libs/match/utf8_char.h"
#include "libs/match/vorn_match.h"

namespace vorn {

namespace {

using Text = const unsigned char*;

// Every path to a match reads every character of both strings, so a malformed sequence
// anywhere means no match; checking first lets the matching loop trust the lengths.
bool IsWellFormed(Text s) {
    while (*s != 0) {
        const int length = CharLength(s);
        if (length == 0) return false;
        s += length;
    }
    return true;
}

bool WildcardMatches(Text p, Text t) {
    Text after_star = nullptr;  // pattern just after the latest asterisk
    Text swallowed = nullptr;   // text that asterisk has taken up to
    while (*t != 0) {
        const int t_length = CharLength(t);
        if (*p == '*') {
            after_star = ++p;
            swallowed = t;
            continue;
        }
        const int p_length = CharLength(p);
        if (*p != 0 && (*p == '?' || SameChar(p, p_length, t, t_length))) {
            p += p_length;
            t += t_length;
            continue;
        }
        if (after_star == nullptr) return false;
        swallowed += CharLength(swallowed);
        t = swallowed;
        p = after_star;
    }
    while (*p == '*') ++p;
    return *p == 0;
}

}  // namespace

}  // namespace vorn

extern "C" VORN_API int vorn_wildcard_match(const char* pattern, const char* text) {
    using namespace vorn;
    if (pattern == nullptr || text == nullptr) return 1;
    const auto* p = reinterpret_cast<const unsigned char*>(pattern);
    const auto* t = reinterpret_cast<const unsigned char*>(text);
    if (!IsWellFormed(p) || !IsWellFormed(t)) return 1;
    return WildcardMatches(p, t) ? 0 : 1;
}
