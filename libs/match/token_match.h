#pragma once

#include <cstdint>

#include "libs/match/char_set.h"
#include "libs/match/regex_program.h"
#include "libs/match/shorthand.h"
#include "libs/match/utf8_char.h"

// Whether one text character matches one compiled token. Both searches over a compiled program
// use these, so they can differ only in how they combine the answers.

namespace vorn {

inline bool InTokenSet(const Token& token, unsigned char c) {
    return token.tabulated ? HasMember(token.members, c) : InSetAscii(token.set, c);
}

inline bool MatchesFirstByte(const Token& token, unsigned char first) {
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
// byte alone. Both searches call it in their innermost loops, where it must be inlined.
[[gnu::always_inline]] inline bool MatchOne(const Token& token, const unsigned char* s,
                                            int& length) {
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
AsciiMembers AsciiMaskOf(const Token& token);

// MatchOne with the ASCII answers taken from `ascii`, the token's AsciiMaskOf.
inline bool MatchOneUsing(const AsciiMembers& ascii, const Token& token, const unsigned char* s,
                          int& length) {
    if (*s < 0x80) {
        length = 1;
        return HasMember(ascii, *s);
    }
    return MatchOne(token, s, length);
}

}  // namespace vorn
