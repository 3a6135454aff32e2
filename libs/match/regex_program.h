#pragma once

#include <cstdint>

// The compiled form of a regular expression: a fixed array of tokens and one small buffer that
// holds the text of every bracket set. Both live in static storage and are overwritten by each
// compile, which is why vorn_regex_match may not be re-entered.

namespace vorn {

enum class TokenKind : std::uint8_t {
    End,  // after the last token
    AnyChar,
    StartAnchor,
    EndAnchor,
    Optional,
    Star,
    Plus,
    Literal,
    Class,
    NegatedClass,
    Digit,
    NotDigit,
    Word,
    NotWord,
    Space,
    NotSpace,
    Separator,
    Repeat,
};

struct Token {
    TokenKind kind = TokenKind::End;
    std::uint8_t length = 0;             // Literal: number of bytes in `bytes`
    unsigned char bytes[4] = {};         // Literal: the character
    std::uint16_t min = 0;               // Repeat: fewest repetitions
    std::uint16_t max = 0;               // Repeat: most repetitions, 65535 for no limit
    const unsigned char* set = nullptr;  // Class, NegatedClass: zero-terminated set text
};

constexpr int kMaxTokens = 29;
constexpr int kTokenSlots = kMaxTokens + 1;  // room for the end marker
constexpr int kClassBufferSize = 40;
constexpr std::uint16_t kUnlimited = 65535;

// Compiles pattern into the static program and returns its first token, or nullptr when the
// pattern cannot be compiled. An empty pattern gives a program that is only the end marker.
const Token* CompileRegex(const unsigned char* pattern);

}  // namespace vorn
