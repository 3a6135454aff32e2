// Recursive backtracking over the compiled program. Recursion happens only at quantifiers, so
// its depth is bounded by the token count, not by the length of the text.
#include "libs/match/regex_program.h"
#include "libs/match/utf8_char.h"
#include "libs/match/vorn_match.h"

namespace vorn {

namespace {

using Text = const unsigned char*;

bool IsStop(const Token& token) {
    return token.kind == TokenKind::End || token.kind == TokenKind::Separator;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

bool InShorthand(unsigned char letter, unsigned char first) {
    switch (letter) {
        case 'd': return IsDigitByte(first);
        case 'D': return !IsDigitByte(first);
        case 'w': return IsWordByte(first);
        case 'W': return !IsWordByte(first);
        case 's': return IsSpaceByte(first);
        case 'S': return !IsSpaceByte(first);
        default: return false;
    }
}

bool IsShorthandLetter(unsigned char c) {
    return c == 'd' || c == 'D' || c == 'w' || c == 'W' || c == 's' || c == 'S';
}

// a-b at `at`: only when neither the text character nor the range start is a hyphen, so a
// hyphen in the text can match only as itself. An escape never starts a range: \- is a hyphen
// the author took care to make literal, not the bound of a range from the backslash.
bool InRange(Text at, int length, Text ch, int ch_length) {
    if (*ch == '-' || *at == '-' || *at == '\\') return false;
    if (at[length] != '-' || at[length + 1] == 0) return false;
    Text last = at + length + 1;
    const int last_length = CharLength(last);
    return last_length != 0 && CompareChars(at, length, ch, ch_length) <= 0 &&
           CompareChars(ch, ch_length, last, last_length) <= 0;
}

// Walks the set text one character at a time, testing ranges at every character. The walk
// stops at the set's zero byte before looking past it: what follows belongs to the next set or
// to an earlier compile.
bool InSet(Text set, Text ch, int ch_length) {
    for (Text at = set; *at != 0;) {
        const int length = CharLength(at);
        if (length == 0) return false;
        if (InRange(at, length, ch, ch_length)) return true;
        if (*at == '\\') {
            Text escaped = at + 1;
            const int escaped_length = *escaped == 0 ? 0 : CharLength(escaped);
            if (escaped_length == 0) return false;
            if (IsShorthandLetter(*escaped) ? InShorthand(*escaped, *ch)
                                            : SameChar(escaped, escaped_length, ch, ch_length))
                return true;
            at = escaped + escaped_length;
            continue;
        }
        if (SameChar(at, length, ch, ch_length)) {
            // A hyphen stands for itself only at either edge of the set.
            return *ch != '-' || at == set || at[1] == 0;
        }
        at += length;
    }
    return false;
}

// Whether the character at s (not the end of the text) matches the token; its length goes to
// `length`. A malformed character matches nothing.
bool MatchOne(const Token& token, Text s, int& length) {
    length = CharLength(s);
    if (length == 0) return false;
    switch (token.kind) {
        case TokenKind::AnyChar: return true;
        case TokenKind::Literal: return SameChar(token.bytes, token.length, s, length);
        case TokenKind::Class: return InSet(token.set, s, length);
        case TokenKind::NegatedClass: return !InSet(token.set, s, length);
        case TokenKind::Digit: return InShorthand('d', *s);
        case TokenKind::NotDigit: return InShorthand('D', *s);
        case TokenKind::Word: return InShorthand('w', *s);
        case TokenKind::NotWord: return InShorthand('W', *s);
        case TokenKind::Space: return InShorthand('s', *s);
        case TokenKind::NotSpace: return InShorthand('S', *s);
        default: return false;  // anchors, quantifiers without an operand, separators
    }
}

// Moves past the character at s, which matched; false when the one after it is malformed.
bool StepOn(Text& s, int length) {
    s += length;
    return CharLength(s) != 0;
}

bool MatchSequence(const Token* token, Text s);

bool MatchOneOrMore(const Token& token, const Token* rest, Text s) {
    Text at = s;
    int length = 0;
    while (*at != 0 && MatchOne(token, at, length)) {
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

// Fewest repetitions first.
bool MatchRepeat(const Token& token, int min, int max, const Token* rest, Text s) {
    for (int count = 0;;) {
        if (count >= min && MatchSequence(rest, s)) return true;
        int length = 0;
        if (*s == 0 || !MatchOne(token, s, length)) return false;
        if (!StepOn(s, length)) return false;
        if (++count > max) return false;
    }
}

bool MatchSequence(const Token* token, Text s) {
    for (;;) {
        const Token& current = token[0];
        if (IsStop(current)) return true;
        const Token& next = token[1];
        if (next.kind == TokenKind::Optional) return MatchOptional(current, token + 2, s);
        if (current.kind == TokenKind::Repeat) return false;
        if (next.kind == TokenKind::Star)
            return MatchOneOrMore(current, token + 2, s) || MatchSequence(token + 2, s);
        if (next.kind == TokenKind::Plus) return MatchOneOrMore(current, token + 2, s);
        if (current.kind == TokenKind::EndAnchor) return IsStop(next) && *s == 0;
        if (next.kind == TokenKind::Repeat)
            return MatchRepeat(current, next.min, next.max, token + 2, s);
        int length = 0;
        if (*s == 0 || !MatchOne(current, s, length)) return false;
        if (!StepOn(s, length)) return false;
        ++token;
    }
}

enum class Search { Found, NotFound, Malformed };

Search SearchAlternative(const Token* alternative, Text s) {
    if (alternative->kind == TokenKind::StartAnchor) {
        if (CharLength(s) == 0) return Search::Malformed;
        return MatchSequence(alternative + 1, s) ? Search::Found : Search::NotFound;
    }
    for (;;) {
        const int length = CharLength(s);
        if (length == 0) return Search::Malformed;
        if (MatchSequence(alternative, s)) return Search::Found;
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
