#include "libs/match/char_set.h"

#include "libs/match/shorthand.h"
#include "libs/match/utf8_char.h"

namespace vorn {

namespace {

using Text = const unsigned char*;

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

// Characters first to last, both included, when first <= last; both are below 128.
void AddRange(std::uint64_t bits[2], unsigned first, unsigned last) {
    constexpr std::uint64_t kAll = ~std::uint64_t{0};
    if (first > last) return;
    if (first < 64) bits[0] |= (kAll << first) & (kAll >> (63 - (last < 64 ? last : 63)));
    if (last >= 64) bits[1] |= (kAll << (first < 64 ? 0 : first - 64)) & (kAll >> (127 - last));
}

constexpr AsciiMembers ShorthandMembers(unsigned char letter) {
    AsciiMembers members{{0, 0}};
    for (unsigned c = 1; c < 128; ++c) {
        if (InShorthand(letter, static_cast<unsigned char>(c)))
            members.bits[c >> 6] |= std::uint64_t{1} << (c & 63);
    }
    return members;
}

constexpr unsigned char kShorthandLetters[] = {'d', 'D', 'w', 'W', 's', 'S'};
constexpr AsciiMembers kShorthandMembers[] = {
    ShorthandMembers('d'), ShorthandMembers('D'), ShorthandMembers('w'),
    ShorthandMembers('W'), ShorthandMembers('s'), ShorthandMembers('S'),
};

void AddShorthand(std::uint64_t bits[2], unsigned char letter) {
    for (int i = 0; i < 6; ++i) {
        if (kShorthandLetters[i] != letter) continue;
        bits[0] |= kShorthandMembers[i].bits[0];
        bits[1] |= kShorthandMembers[i].bits[1];
    }
}

}  // namespace

AsciiMembers ShorthandAscii(unsigned char letter) {
    std::uint64_t bits[2] = {0, 0};
    AddShorthand(bits, letter);
    return AsciiMembers{{bits[0], bits[1]}};
}

// The set text is read one character at a time. The walk stops at the set's zero byte before
// looking past it: what follows belongs to the next set or to an earlier compile.
bool InSetText(Text set, Text ch, int ch_length) {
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

// The same walk for all ASCII characters at once. An ASCII character is a member when some
// position before the first malformed one accepts it, since only acceptance or a malformed
// character ends the walk early; the one exception is the hyphen, which an unescaped hyphen in
// the set decides on the spot, so the hyphen is followed on its own.
AsciiMembers AsciiMembersOf(Text set) {
    std::uint64_t bits[2] = {0, 0};
    int hyphen = -1;  // whether a hyphen is a member; -1 while the walk has not decided
    for (Text at = set; *at != 0;) {
        const unsigned char c = *at;
        if (c < 0x80 && c != '\\' && c != '-') {
            bits[c >> 6] |= std::uint64_t{1} << (c & 63);
            if (at[1] == '-' && at[2] != 0) {
                const int last_length = CharLength(at + 2);
                // A multi-byte bound sorts after every ASCII character.
                if (last_length != 0) AddRange(bits, c, last_length == 1 ? at[2] : 127);
            }
            ++at;
        } else if (c == '-') {
            if (hyphen < 0) hyphen = at == set || at[1] == 0;
            ++at;
        } else if (c >= 0x80) {
            // Never equal to an ASCII character, nor the start of a range that holds one.
            const int length = MultiByteLength(at);
            if (length == 0) break;
            at += length;
        } else {
            Text escaped = at + 1;
            const int escaped_length = *escaped == 0 ? 0 : CharLength(escaped);
            if (escaped_length == 0) break;
            const bool shorthand = IsShorthandLetter(*escaped);
            if (shorthand)
                AddShorthand(bits, *escaped);
            else if (escaped_length == 1)
                bits[*escaped >> 6] |= std::uint64_t{1} << (*escaped & 63);
            if (hyphen < 0 && (shorthand ? InShorthand(*escaped, '-') : *escaped == '-'))
                hyphen = 1;
            at = escaped + escaped_length;
        }
    }
    constexpr std::uint64_t kHyphen = std::uint64_t{1} << '-';
    bits[0] &= ~(kHyphen | 1);  // the zero byte is never a text character
    if (hyphen == 1) bits[0] |= kHyphen;
    return AsciiMembers{{bits[0], bits[1]}};
}

}  // namespace vorn
