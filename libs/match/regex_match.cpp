// Recursive backtracking over the compiled program. Recursion happens only at quantifiers, so
// its depth is bounded by the token count, not by the length of the text.
#include "libs/match/char_set.h"
#include "libs/match/regex_program.h"
#include "libs/match/shorthand.h"
#include "libs/match/utf8_char.h"
#include "libs/match/vorn_match.h"

namespace vorn {

namespace {

using Text = const unsigned char*;

bool IsStop(const Token& token) { return EndsAlternative(token.kind); }

bool InTokenSet(const Token& token, unsigned char c) {
    return token.tabulated ? HasMember(token.members, c) : InSetAscii(token.set, c);
}

bool MatchesFirstByte(const Token& token, unsigned char first) {
    switch (token.kind) {
        case TokenKind::Digit:
            return InShorthand('d', first);
        case TokenKind::NotDigit:
            return InShorthand('D', first);
        case TokenKind::Word:
            return InShorthand('w', first);
        case TokenKind::NotWord:
            return InShorthand('W', first);
        case TokenKind::Space:
            return InShorthand('s', first);
        case TokenKind::NotSpace:
            return InShorthand('S', first);
        default:
            return false;  // anchors, quantifiers without an operand, separators
    }
}

// Whether the character at s (not the end of the text) matches the token; its length goes to
// `length`. A malformed character matches nothing. ASCII, the common case, is decided by the
// byte alone.
inline bool MatchOne(const Token& token, Text s, int& length) {
    const unsigned char first = *s;
    if (first < 0x80) {
        length = 1;
        switch (token.kind) {
            case TokenKind::Literal:
                return token.bytes[0] == first;
            case TokenKind::AnyChar:
                return true;
            case TokenKind::Class:
                return InTokenSet(token, first);
            case TokenKind::NegatedClass:
                return !InTokenSet(token, first);
            default:
                return MatchesFirstByte(token, first);
        }
    }
    length = MultiByteLength(s);
    if (length == 0) return false;
    switch (token.kind) {
        case TokenKind::Literal:
            return SameChar(token.bytes, token.length, s, length);
        case TokenKind::AnyChar:
            return true;
        case TokenKind::Class:
            return InSetText(token.set, s, length);
        case TokenKind::NegatedClass:
            return !InSetText(token.set, s, length);
        default:
            return MatchesFirstByte(token, first);
    }
}

// The ASCII characters the token matches, for loops that test many characters against one
// token: MatchOne gives the same answer for each of them.
AsciiMembers AsciiMaskOf(const Token& token) {
    constexpr std::uint64_t kAll = ~std::uint64_t{0};
    switch (token.kind) {
        case TokenKind::Literal:
            if (token.bytes[0] >= 0x80) return AsciiMembers{{0, 0}};
            return token.bytes[0] < 64
                       ? AsciiMembers{{std::uint64_t{1} << token.bytes[0], 0}}
                       : AsciiMembers{{0, std::uint64_t{1} << (token.bytes[0] - 64)}};
        case TokenKind::AnyChar:
            return AsciiMembers{{kAll - 1, kAll}};
        case TokenKind::Class:
        case TokenKind::NegatedClass: {
            AsciiMembers members = token.tabulated ? token.members : AsciiMembersOf(token.set);
            if (token.kind == TokenKind::Class) return members;
            return AsciiMembers{{~members.bits[0] & (kAll - 1), ~members.bits[1]}};
        }
        case TokenKind::Digit:
            return ShorthandAscii('d');
        case TokenKind::NotDigit:
            return ShorthandAscii('D');
        case TokenKind::Word:
            return ShorthandAscii('w');
        case TokenKind::NotWord:
            return ShorthandAscii('W');
        case TokenKind::Space:
            return ShorthandAscii('s');
        case TokenKind::NotSpace:
            return ShorthandAscii('S');
        default:
            return AsciiMembers{{0, 0}};
    }
}

// MatchOne with the ASCII answers taken from `ascii`, the token's AsciiMaskOf.
bool MatchOneUsing(const AsciiMembers& ascii, const Token& token, Text s, int& length) {
    if (*s < 0x80) {
        length = 1;
        return HasMember(ascii, *s);
    }
    return MatchOne(token, s, length);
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
// character, which stepping onto would have refused.
bool TakeAsciiMembers(const AsciiMembers& ascii, int limit, Text& at, int& taken) {
    const Text start = at;
    while (taken < limit && *at != 0 && *at < 0x80 && HasMember(ascii, *at)) {
        ++at;
        ++taken;
    }
    return *at < 0x80 || at == start || MultiByteLength(at) != 0;
}

bool MatchOneOrMore(const Token& token, const Token* rest, Text s) {
    const AsciiMembers ascii = AsciiMaskOf(token);
    Text at = s;
    int length = 0, taken = 0;
    if (!TakeAsciiMembers(ascii, kNoLimit, at, taken)) return false;
    while (*at != 0 && MatchOneUsing(ascii, token, at, length)) {
        if (!StepOn(at, length)) return false;
    }
    while (at > s) {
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
    return *s != 0 && MatchOne(token, s, length) && MatchSequence(rest, s + length);
}

// Fewest repetitions first. The repetitions below the minimum need no look at the rest, so
// a run of ASCII members is taken for them in one sweep.
bool MatchRepeat(const Token& token, int min, int max, const Token* rest, Text s) {
    const AsciiMembers ascii = AsciiMaskOf(token);
    int count = 0;
    if (!TakeAsciiMembers(ascii, min, s, count)) return false;
    for (;;) {
        if (count >= min && MatchSequence(rest, s)) return true;
        int length = 0;
        if (*s == 0 || !MatchOneUsing(ascii, token, s, length)) return false;
        if (!StepOn(s, length)) return false;
        if (++count > max) return false;
    }
}

bool MatchSequence(const Token* token, Text s) {
    for (;;) {
        const Token& current = token[0];
        if (IsStop(current)) return true;
        const Token& next = token[1];
        int length = 0;
        // The common case first: a character token with no quantifier after it. None of the
        // steps before the last applies to it.
        if (ConsumesCharacter(current.kind) && !IsQuantifier(next.kind)) {
            if (*s == 0 || !MatchOne(current, s, length)) return false;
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
        if (*s == 0 || !MatchOne(current, s, length)) return false;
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
        if ((first < 0 || *s == first) && MatchSequence(alternative, s)) return Search::Found;
        if (*s == 0) return Search::NotFound;
        s += length;
    }
}

}  // namespace

}  // namespace vorn

extern "C" VORN_API int vorn_regex_match(const char* pattern, const char* text) {
    using namespace vorn;
    if (pattern == nullptr || text == nullptr) return 1;
    const Token* alternative = CompileRegex(reinterpret_cast<const unsigned char*>(pattern));
    if (alternative == nullptr) return 2;
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    for (;;) {
        const Search result = SearchAlternative(alternative, s);
        if (result == Search::Found) return 0;
        // Malformed text ends the search: no later alternative gets to look past it either.
        if (result == Search::Malformed) return 1;
        while (!IsStop(*alternative)) ++alternative;
        if (alternative->kind == TokenKind::End) return 1;
        ++alternative;
    }
}
