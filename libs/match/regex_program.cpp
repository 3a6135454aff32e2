#include "libs/match/regex_program.h"

#include "libs/match/utf8_char.h"

namespace vorn {

namespace {

Token g_tokens[kTokenSlots];
// Byte 0 is never written: set texts start at 1, so a zero before a set always reads as the
// end of the previous one.
unsigned char g_sets[kClassBufferSize];

struct Compiler {
    const unsigned char* at;  // next pattern byte
    int set_end;              // first free byte of g_sets
};

void MakeLiteral(Token& token, const unsigned char* bytes, int length) {
    token.kind = TokenKind::Literal;
    token.length = static_cast<std::uint8_t>(length);
    for (int i = 0; i < length; ++i) token.bytes[i] = bytes[i];
}

bool ShorthandKind(unsigned char letter, TokenKind& kind) {
    switch (letter) {
        case 'd': kind = TokenKind::Digit; return true;
        case 'D': kind = TokenKind::NotDigit; return true;
        case 'w': kind = TokenKind::Word; return true;
        case 'W': kind = TokenKind::NotWord; return true;
        case 's': kind = TokenKind::Space; return true;
        case 'S': kind = TokenKind::NotSpace; return true;
        default: return false;
    }
}

bool ParseEscape(Compiler& c, Token& token) {
    const unsigned char* next = c.at + 1;
    if (*next == 0) return false;
    if (ShorthandKind(*next, token.kind)) {
        c.at += 2;
        return true;
    }
    const int length = CharLength(next);
    if (length == 0) return false;
    MakeLiteral(token, next, length);
    c.at = next + length;
    return true;
}

// {m}, {m,} or {m,n}. Digits accumulate modulo 65536, as an unsigned 16-bit count does.
bool ParseRepeat(Compiler& c, Token& token) {
    const unsigned char* q = c.at + 1;
    std::uint16_t value = 0, min = 0;
    bool digits = false, comma = false;
    for (;; ++q) {
        if (*q == 0) return false;
        if (IsDigitByte(*q)) {
            value = static_cast<std::uint16_t>(value * 10 + (*q - '0'));
            digits = true;
        } else if (*q == ',') {
            if (comma || !digits) return false;
            min = value;
            comma = true;
            value = 0;
            digits = false;
        } else {
            break;
        }
    }
    if (*q != '}' || q == c.at + 1) return false;
    if (!comma) min = digits ? value : 0;
    const std::uint16_t max = digits ? value : kUnlimited;
    if (max < min) return false;
    token.kind = TokenKind::Repeat;
    token.min = min;
    token.max = max;
    c.at = q + 1;
    return true;
}

// Copies the raw bytes between the brackets into g_sets; they are decoded only when matched.
// Running out of room fails at once rather than stopping short, so a set is never cut in two
// with its tail read back as pattern tokens.
bool ParseClass(Compiler& c, Token& token) {
    const unsigned char* q = c.at + 1;
    token.kind = TokenKind::Class;
    if (*q == '^') {
        token.kind = TokenKind::NegatedClass;
        if (*++q == 0) return false;
    }
    const int start = c.set_end;
    int end = start;
    while (*q != ']' && *q != 0) {
        const int size = *q == '\\' ? 2 : 1;
        if (size == 2 && q[1] == 0) return false;
        if (end + size > kClassBufferSize) return false;
        for (int i = 0; i < size; ++i) g_sets[end++] = *q++;
    }
    if (end == start || end >= kClassBufferSize) return false;
    g_sets[end++] = 0;
    if (*q == 0) return false;  // unterminated
    token.set = g_sets + start;
    c.set_end = end;
    c.at = q + 1;
    return true;
}

bool ParseToken(Compiler& c, Token& token, int length) {
    TokenKind simple = TokenKind::End;
    switch (*c.at) {
        case '.': simple = TokenKind::AnyChar; break;
        case '^': simple = TokenKind::StartAnchor; break;
        case '$': simple = TokenKind::EndAnchor; break;
        case '?': simple = TokenKind::Optional; break;
        case '*': simple = TokenKind::Star; break;
        case '+': simple = TokenKind::Plus; break;
        case '|': simple = TokenKind::Separator; break;
        case '\\': return ParseEscape(c, token);
        case '{': return ParseRepeat(c, token);
        case '[': return ParseClass(c, token);
        default:
            MakeLiteral(token, c.at, length);
            c.at += length;
            return true;
    }
    token.kind = simple;
    c.at += 1;
    return true;
}

}  // namespace

const Token* CompileRegex(const unsigned char* pattern) {
    Compiler c{pattern, 1};
    int count = 0;
    while (*c.at != 0) {
        if (count == kMaxTokens) return nullptr;
        const int length = CharLength(c.at);
        if (length == 0) return nullptr;
        g_tokens[count] = Token{};
        if (!ParseToken(c, g_tokens[count], length)) return nullptr;
        ++count;
    }
    g_tokens[count] = Token{};
    return g_tokens;
}

}  // namespace vorn
