#pragma once

// UTF-8 characters as both matchers see them: one to four bytes, judged only by the lead byte
// and whether the right number of continuation bytes follow. Overlong forms and surrogates pass;
// the matchers only need to know where a character ends.

namespace vorn {

// Length of the character starting at s: 1 to 4, or 0 when the sequence is malformed. The
// terminating zero byte is a character of length 1, so callers can step onto the end of a text.
int CharLength(const unsigned char* s);

// Orders characters of lengths la and lb: a longer sequence is greater, equal lengths compare
// byte by byte. For well-formed UTF-8 this is code-point order. Negative, zero or positive.
int CompareChars(const unsigned char* a, int la, const unsigned char* b, int lb);

inline bool SameChar(const unsigned char* a, int la, const unsigned char* b, int lb) {
    return CompareChars(a, la, b, lb) == 0;
}

// The \d, \w and \s classes look at a character's first byte only. Every byte above 0x7F counts
// as none of them, so the answers do not change with the locale or the C library.
bool IsDigitByte(unsigned char c);
bool IsWordByte(unsigned char c);
bool IsSpaceByte(unsigned char c);

}  // namespace vorn
