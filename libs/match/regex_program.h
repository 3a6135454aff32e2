#pragma once

#include <cstdint>

#include "libs/match/char_set.h"

// The compiled form of a regular expression: a fixed array of tokens and one small buffer that
// holds the text of every bracket set. Both live in static storage and are overwritten by each
// compile, which is why vorn_regex_match may not be re-entered.

namespace vorn {

// Grouped so the matcher can tell the families apart with one or two comparisons: first the
// two that end an alternative, then the quantifiers, the anchors, and last the kinds that
// consume one character.
enum class TokenKind : std::uint8_t {
    End,  // after the last token
    Separator,
    Optional,
    Star,
    Plus,
    Repeat,
    StartAnchor,
    EndAnchor,
    AnyChar,
    Literal,
    Class,
    NegatedClass,
    Digit,
    NotDigit,
    Word,
    NotWord,
    Space,
    NotSpace,
};

inline bool EndsAlternative(TokenKind kind) { return kind <= TokenKind::Separator; }
inline bool IsQuantifier(TokenKind kind) {
    return kind >= TokenKind::Optional && kind <= TokenKind::Repeat;
}
inline bool ConsumesCharacter(TokenKind kind) { return kind >= TokenKind::AnyChar; }

struct Token {
    TokenKind kind = TokenKind::End;
    std::uint8_t length = 0;             // Literal: number of bytes in `bytes`
    unsigned char bytes[4] = {};         // Literal: the character
    std::uint16_t min = 0;               // Repeat: fewest repetitions
    std::uint16_t max = 0;               // Repeat: most repetitions, 65535 for no limit
    const unsigned char* set = nullptr;  // Class, NegatedClass: zero-terminated set text
    bool tabulated = false;              // Class, NegatedClass: whether `members` is filled in
    AsciiMembers members = {{0, 0}};     // Class, NegatedClass: the ASCII members of `set`
};

// Sets of at most this many bytes are walked on each lookup outside loops, which costs less
// than building their table.
constexpr int kLongestWalkedSet = 3;

constexpr int kMaxTokens = 29;
constexpr int kTokenSlots = kMaxTokens + 1;  // room for the end marker
constexpr int kClassBufferSize = 40;
constexpr std::uint16_t kUnlimited = 65535;

// Compiles pattern into the static program and returns its first token, or nullptr when the
// pattern cannot be compiled. An empty pattern gives a program that is only the end marker.
// The same pattern as the compile before (up to 127 bytes long) gives that compile's answer
// again without compiling.
const Token* CompileRegex(const unsigned char* pattern);

}  // namespace vorn
