#pragma once

#include "libs/match/utf8_char.h"

// \d \D \w \W \s \S, in a pattern and inside a bracket set alike.

namespace vorn {

constexpr bool IsShorthandLetter(unsigned char c) {
    return c == 'd' || c == 'D' || c == 'w' || c == 'W' || c == 's' || c == 'S';
}

// Whether a character whose first byte is `first` is in the class that `letter` names.
constexpr bool InShorthand(unsigned char letter, unsigned char first) {
    switch (letter) {
        case 'd':
            return IsDigitByte(first);
        case 'D':
            return !IsDigitByte(first);
        case 'w':
            return IsWordByte(first);
        case 'W':
            return !IsWordByte(first);
        case 's':
            return IsSpaceByte(first);
        case 'S':
            return !IsSpaceByte(first);
        default:
            return false;
    }
}

}  // namespace vorn
