#include "libs/match/utf8_char.h"

namespace vorn {

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

int LengthFromLead(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead < 0xC0) return 0;  // a continuation byte cannot start a character
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    if (lead < 0xF8) return 4;
    return 0;
}

}  // namespace

int CharLength(const unsigned char* s) {
    const int length = LengthFromLead(s[0]);
    // Checked one byte at a time: the terminating zero is not a continuation byte, so a sequence
    // cut short by the end of the string is caught before anything past it is read.
    for (int i = 1; i < length; ++i) {
        if (!IsContinuation(s[i])) return 0;
    }
    return length;
}

int CompareChars(const unsigned char* a, int la, const unsigned char* b, int lb) {
    if (la != lb) return la < lb ? -1 : 1;
    for (int i = 0; i < la; ++i) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

bool IsDigitByte(unsigned char c) { return c >= '0' && c <= '9'; }

bool IsWordByte(unsigned char c) {
    return IsDigitByte(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsSpaceByte(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace vorn
