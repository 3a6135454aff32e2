#pragma once

// UTF-8 characters as both matchers see them: one to four bytes, judged only by the lead byte
// and whether the right number of continuation bytes follow. Overlong forms and surrogates pass;
// the matchers only need to know where a character ends.
//
// These run for every character of every attempt, so they live here to be inlined, with ASCII
// decided by one comparison.

namespace vorn {

inline bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the multi-byte character at s (lead byte 0x80 or above), or 0 when malformed.
int MultiByteLength(const unsigned char* s);

// Length of the character starting at s: 1 to 4, or 0 when the sequence is malformed. The
// terminating zero byte is a character of length 1, so callers can step onto the end of a text.
inline int CharLength(const unsigned char* s) { return s[0] < 0x80 ? 1 : MultiByteLength(s); }

// Orders characters of lengths la and lb: a longer sequence is greater, equal lengths compare
// byte by byte. For well-formed UTF-8 this is code-point order. Negative, zero or positive.
inline int CompareChars(const unsigned char* a, int la, const unsigned char* b, int lb) {
    if (la != lb) return la < lb ? -1 : 1;
    for (int i = 0; i < la; ++i) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

inline bool SameChar(const unsigned char* a, int la, const unsigned char* b, int lb) {
    if (la != lb || a[0] != b[0]) return false;
    for (int i = 1; i < la; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

// The \d, \w and \s classes look at a character's first byte only. Every byte above 0x7F counts
// as none of them, so the answers do not change with the locale or the C library.
constexpr bool IsDigitByte(unsigned char c) { return c >= '0' && c <= '9'; }

constexpr bool IsWordByte(unsigned char c) {
    return IsDigitByte(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

constexpr bool IsSpaceByte(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace vorn
