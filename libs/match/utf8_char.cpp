#include "libs/match/utf8_char.h"

namespace vorn {

int MultiByteLength(const unsigned char* s) {
    const unsigned char lead = s[0];
    int length = 0;
    if (lead < 0xC0) return 0;  // a continuation byte cannot start a character
    if (lead < 0xE0)
        length = 2;
    else if (lead < 0xF0)
        length = 3;
    else if (lead < 0xF8)
        length = 4;
    else
        return 0;
    // Checked one byte at a time: the terminating zero is not a continuation byte, so a sequence
    // cut short by the end of the string is caught before anything past it is read.
    for (int i = 1; i < length; ++i) {
        if (!IsContinuation(s[i])) return 0;
    }
    return length;
}

}  // namespace vorn
