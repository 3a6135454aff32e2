#pragma once

#include <cstdint>

// Membership in a bracket set, decided by walking its text as written (ranges tested at every
// character, escapes, the hyphen rule). The walk costs a step per set character for every text
// character, so for all but the shortest sets the compiler also derives the answers for all
// ASCII characters in one pass and the matcher looks those up; the walk remains for the rest.

namespace vorn {

// Bit c is set when ASCII character c (1 to 127) is a member.
struct AsciiMembers {
    std::uint64_t bits[2];
};

// Whether the character ch of length ch_length (well-formed, not the terminating zero) is a
// member of the zero-terminated set text.
bool InSetText(const unsigned char* set, const unsigned char* ch, int ch_length);

// InSetText for an ASCII character c (1 to 127), inlined for the short sets it is used for.
// Escapes and multi-byte characters are left to the full walk, from the start again.
inline bool InSetAscii(const unsigned char* set, unsigned char c) {
    for (const unsigned char* at = set; *at != 0; ++at) {
        const unsigned char b = *at;
        if (b >= 0x80 || b == '\\') return InSetText(set, &c, 1);
        if (c != '-' && b != '-' && at[1] == '-' && at[2] != 0 && b <= c) {
            if (at[2] >= 0x80) return InSetText(set, &c, 1);  // a multi-byte bound
            if (c <= at[2]) return true;
        }
        if (b == c) return c != '-' || at == set || at[1] == 0;
    }
    return false;
}

// The answers InSetText gives for every ASCII character, from a single pass over the set text.
AsciiMembers AsciiMembersOf(const unsigned char* set);

// The ASCII members of \d \D \w \W \s \S, named by their letter.
AsciiMembers ShorthandAscii(unsigned char letter);

inline bool HasMember(const AsciiMembers& members, unsigned char c) {
    return (members.bits[c >> 6] >> (c & 63)) & 1;
}

}  // namespace vorn
