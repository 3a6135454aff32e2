/*
 * Turns a token into a 128-bit mask of the ASCII characters it matches, with codes 0 to 63 in the
 * first word and 64 to 127 in the second.
 */
#include "libs/match/token_match.h"

namespace vorn {

AsciiMembers AsciiMaskOf(const Token& token) {
    constexpr std::uint64_t kAll = ~std::uint64_t{0};
    switch (token.kind) {
        case TokenKind::Literal:
            // A multi-byte literal has no ASCII member, and its lead byte would overrun the shift
            // below.
            if (token.bytes[0] >= 0x80) return AsciiMembers{{0, 0}};
            // 'A' is 65, so it sets bit 1 of the second word.
            return token.bytes[0] < 64
                       ? AsciiMembers{{std::uint64_t{1} << token.bytes[0], 0}}
                       : AsciiMembers{{0, std::uint64_t{1} << (token.bytes[0] - 64)}};
        case TokenKind::AnyChar:
            // Subtracting 1 clears bit 0, the zero byte that ends the text.
            return AsciiMembers{{kAll - 1, kAll}};
        case TokenKind::Class:
        case TokenKind::NegatedClass: {
            // Without a table, `members` is still all zero, so the set text is read.
            AsciiMembers members = token.tabulated ? token.members : AsciiMembersOf(token.set);
            if (token.kind == TokenKind::Class) return members;
            return AsciiMembers{{~members.bits[0] & (kAll - 1), ~members.bits[1]}};
        }
        case TokenKind::Digit:
            return ShorthandAscii('d');
        case TokenKind::NotDigit:
            return ShorthandAscii('D');
        case TokenKind::Word:
            return ShorthandAscii('w');
        case TokenKind::NotWord:
            return ShorthandAscii('W');
        case TokenKind::Space:
            return ShorthandAscii('s');
        case TokenKind::NotSpace:
            return ShorthandAscii('S');
        default:
            return AsciiMembers{{0, 0}};
    }
}

}  // namespace vorn
