// Recursion happens only at quantifiers, so its depth is bounded by the token count, not by the
// length of the text.
#include "libs/match/regex_backtrack.h"

#include <cstdint>

#include "libs/match/token_match.h"
#include "libs/match/utf8_char.h"

namespace vorn {

namespace {

using Text = const unsigned char*;

// Work done so far and the amount after which the search gives up. A unit is a sequence match
// entered (which tests at most one token per pattern token before it enters another) or a
// character taken in a run. Positions that cannot start a match are passed over uncounted, at
// one comparison each.
std::int64_t g_fuel = 0;  // units left; negative once the budget is spent
std::int64_t g_budget = 0;

bool Exhausted() { return g_fuel < 0; }

bool IsStop(const Token& token) { return EndsAlternative(token.kind); }

[[gnu::always_inline]] inline bool TestOne(const Token& token, Text s, int& length) {
    return MatchOne(token, s, length);
}

// For loops over a run, which may be as long as the text.
bool TestOneUsing(const AsciiMembers& ascii, const Token& token, Text s, int& length) {
    --g_fuel;
    return MatchOneUsing(ascii, token, s, length);
}

// Moves past the character at s, which matched; false when the one after it is malformed.
bool StepOn(Text& s, int length) {
    s += length;
    return CharLength(s) != 0;
}

bool MatchSequence(const Token* token, Text s);

constexpr int kNoLimit = 1 << 30;

// Moves `at` over at most `limit` ASCII characters that `ascii` holds, stopping at the first
// other byte; `taken` counts them. False when it stops, after taking one, on a malformed
// character, which stepping onto would have refused. A run that the budget cuts short takes
// one character past it, so the search sees that it is spent.
bool TakeAsciiMembers(const AsciiMembers& ascii, int limit, Text& at, int& taken) {
    const Text start = at;
    const std::int64_t room = g_fuel > 0 ? g_fuel : 0;
    if (room < limit) limit = static_cast<int>(room) + 1;
    while (taken < limit && *at != 0 && *at < 0x80 && HasMember(ascii, *at)) {
        ++at;
        ++taken;
    }
    g_fuel -= at - start;
    return *at < 0x80 || at == start || MultiByteLength(at) != 0;
}

bool MatchOneOrMore(const Token& token, const Token* rest, Text s) {
    const AsciiMembers ascii = AsciiMaskOf(token);
    Text at = s;
    int length = 0, taken = 0;
    if (!TakeAsciiMembers(ascii, kNoLimit, at, taken)) return false;
    while (!Exhausted() && *at != 0 && TestOneUsing(ascii, token, at, length)) {
        if (!StepOn(at, length)) return false;
    }
    while (at > s && !Exhausted()) {
        if (MatchSequence(rest, at)) return true;
        do {
            --at;
        } while (at > s && IsContinuation(*at));
    }
    return false;
}

bool MatchOptional(const Token& token, const Token* rest, Text s) {
    if (MatchSequence(rest, s)) return true;
    int length = 0;
    return *s != 0 && TestOne(token, s, length) && MatchSequence(rest, s + length);
}

// Fewest repetitions first. The repetitions below the minimum need no look at the rest, so
// a run of ASCII members is taken for them in one sweep.
bool MatchRepeat(const Token& token, int min, int max, const Token* rest, Text s) {
    const AsciiMembers ascii = AsciiMaskOf(token);
    int count = 0;
    if (!TakeAsciiMembers(ascii, min, s, count)) return false;
    for (;;) {
        if (count >= min && MatchSequence(rest, s)) return true;
        if (Exhausted()) return false;
        int length = 0;
        if (*s == 0 || !TestOneUsing(ascii, token, s, length)) return false;
        if (!StepOn(s, length)) return false;
        if (++count > max) return false;
    }
}

bool MatchSequence(const Token* token, Text s) {
    if (--g_fuel < 0) return false;
    for (;;) {
        const Token& current = token[0];
        if (IsStop(current)) return true;
        const Token& next = token[1];
        int length = 0;
        // The common case first: a character token with no quantifier after it. None of the
        // steps before the last applies to it.
        if (ConsumesCharacter(current.kind) && !IsQuantifier(next.kind)) {
            if (*s == 0 || !TestOne(current, s, length)) return false;
            if (!StepOn(s, length)) return false;
            ++token;
            continue;
        }
        if (next.kind == TokenKind::Optional) return MatchOptional(current, token + 2, s);
        if (current.kind == TokenKind::Repeat) return false;
        if (next.kind == TokenKind::Star)
            return MatchOneOrMore(current, token + 2, s) || MatchSequence(token + 2, s);
        if (next.kind == TokenKind::Plus) return MatchOneOrMore(current, token + 2, s);
        if (current.kind == TokenKind::EndAnchor) return IsStop(next) && *s == 0;
        if (next.kind == TokenKind::Repeat)
            return MatchRepeat(current, next.min, next.max, token + 2, s);
        if (*s == 0 || !TestOne(current, s, length)) return false;
        if (!StepOn(s, length)) return false;
        ++token;
    }
}

enum class Search { Found, NotFound, Malformed };

// Whether every match of the alternative must begin with its first token's literal character,
// so a position whose first byte differs cannot start one.
bool StartsWithLiteral(const Token* alternative) {
    if (alternative[0].kind != TokenKind::Literal) return false;
    const TokenKind next = alternative[1].kind;
    return next != TokenKind::Optional && next != TokenKind::Star && next != TokenKind::Repeat;
}

Search SearchAlternative(const Token* alternative, Text s) {
    if (alternative->kind == TokenKind::StartAnchor) {
        if (CharLength(s) == 0) return Search::Malformed;
        return MatchSequence(alternative + 1, s) ? Search::Found : Search::NotFound;
    }
    // Positions passed over are still checked for malformed characters, as an attempt would be.
    const int first = StartsWithLiteral(alternative) ? alternative->bytes[0] : -1;
    for (;;) {
        const int length = CharLength(s);
        if (length == 0) return Search::Malformed;
        if (first < 0 || *s == first) {
            if (MatchSequence(alternative, s)) return Search::Found;
            if (Exhausted()) return Search::NotFound;
        }
        if (*s == 0) return Search::NotFound;
        s += length;
    }
}

int SearchAlternatives(const Token* alternative, Text text) {
    for (;;) {
        const Search result = SearchAlternative(alternative, text);
        if (result == Search::Found) return 0;
        // A search cut short may have missed a match anywhere, so it gives no answer.
        if (Exhausted()) return kBacktrackGaveUp;
        // Malformed text ends the search: no later alternative gets to look past it either.
        if (result == Search::Malformed) return 1;
        while (!IsStop(*alternative)) ++alternative;
        if (alternative->kind == TokenKind::End) return 1;
        ++alternative;
    }
}

}  // namespace

int BacktrackSearch(const Token* program, Text text, std::uint64_t budget, std::uint64_t* work) {
    constexpr auto kMostFuel = static_cast<std::uint64_t>(INT64_MAX);
    g_budget = static_cast<std::int64_t>(budget < kMostFuel ? budget : kMostFuel);
    g_fuel = g_budget;
    const int result = SearchAlternatives(program, text);
    if (work != nullptr) *work = static_cast<std::uint64_t>(g_budget - g_fuel);
    return result;
}

}  // namespace vorn
