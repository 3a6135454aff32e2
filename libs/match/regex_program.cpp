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

// `length` comes from CharLength, so it is 1 to 4; the bound says so to the compiler as well.
void MakeLiteral(Token& token, const unsigned char* bytes, int length) {
    token.kind = TokenKind::Literal;
    token.length = static_cast<std::uint8_t>(length);
    for (int i = 0; i < length && i < 4; ++i) token.bytes[i] = bytes[i];
}

bool ShorthandKind(unsigned char letter, TokenKind& kind) {
    switch (letter) {
        case 'd':
            kind = TokenKind::Digit;
            return true;
        case 'D':
            kind = TokenKind::NotDigit;
            return true;
        case 'w':
            kind = TokenKind::Word;
            return true;
        case 'W':
            kind = TokenKind::NotWord;
            return true;
        case 's':
            kind = TokenKind::Space;
            return true;
        case 'S':
            kind = TokenKind::NotSpace;
            return true;
        default:
            return false;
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
    for (;; ++q) {
        const unsigned char b = *q;
        if (b == ']' || b == 0) break;
        if (b == '\\') {
            if (q[1] == 0 || end + 2 > kClassBufferSize) return false;
            g_sets[end++] = b;
            g_sets[end++] = *++q;
        } else {
            if (end + 1 > kClassBufferSize) return false;
            g_sets[end++] = b;
        }
    }
    if (end == start || end >= kClassBufferSize) return false;
    g_sets[end++] = 0;
    if (*q == 0) return false;  // unterminated
    token.set = g_sets + start;
    token.tabulated = end - 1 - start > kLongestWalkedSet;
    if (token.tabulated) token.members = AsciiMembersOf(token.set);
    c.set_end = end;
    c.at = q + 1;
    return true;
}

// The token each ASCII byte gives by itself, or End for an escape, a repeat count or a set,
// which read further.
struct AsciiKinds {
    TokenKind kinds[128];
};

constexpr AsciiKinds MakeAsciiKinds() {
    AsciiKinds table{};
    for (auto& kind : table.kinds) kind = TokenKind::Literal;
    table.kinds[static_cast<unsigned char>('.')] = TokenKind::AnyChar;
    table.kinds[static_cast<unsigned char>('^')] = TokenKind::StartAnchor;
    table.kinds[static_cast<unsigned char>('$')] = TokenKind::EndAnchor;
    table.kinds[static_cast<unsigned char>('?')] = TokenKind::Optional;
    table.kinds[static_cast<unsigned char>('*')] = TokenKind::Star;
    table.kinds[static_cast<unsigned char>('+')] = TokenKind::Plus;
    table.kinds[static_cast<unsigned char>('|')] = TokenKind::Separator;
    table.kinds[static_cast<unsigned char>('\\')] = TokenKind::End;
    table.kinds[static_cast<unsigned char>('{')] = TokenKind::End;
    table.kinds[static_cast<unsigned char>('[')] = TokenKind::End;
    return table;
}

constexpr AsciiKinds kAsciiKinds = MakeAsciiKinds();

// An escape, a repeat count, a set or a multi-byte literal: the tokens that read further.
bool ParseLongToken(Compiler& c, Token& token) {
    const unsigned char lead = *c.at;
    if (lead == '\\') return ParseEscape(c, token);
    if (lead == '{') return ParseRepeat(c, token);
    if (lead == '[') return ParseClass(c, token);
    const int length = MultiByteLength(c.at);
    if (length == 0) return false;
    MakeLiteral(token, c.at, length);
    c.at += length;
    return true;
}

// Whether the quantifier at `index` follows a token it can repeat. Without one (at the start of
// an alternative, after an anchor or after another quantifier) it would stand for no character
// and the pattern would silently match nothing, or everything; refusing it tells the author.
bool HasOperand(const Token* tokens, int index) {
    if (index == 0) return false;
    return ConsumesCharacter(tokens[index - 1].kind);
}

// The pattern the program in g_tokens was compiled from, when it fits here, and what that
// compile gave. A validator asks with the same pattern for every text it checks, on every
// keystroke in its field, and the program is then still there.
constexpr int kRememberedPatternSize = 128;
unsigned char g_compiled_from[kRememberedPatternSize];
bool g_remembered = false;
const Token* g_compiled = nullptr;

bool IsRemembered(const unsigned char* pattern) {
    if (!g_remembered) return false;
    for (int i = 0; i < kRememberedPatternSize; ++i) {
        if (pattern[i] != g_compiled_from[i]) return false;
        if (pattern[i] == 0) return true;
    }
    return false;
}

// Every compile overwrites the program, a failed one too, so the last one is what is kept.
void Remember(const unsigned char* pattern, const Token* program) {
    int length = 0;
    while (length < kRememberedPatternSize && pattern[length] != 0) {
        g_compiled_from[length] = pattern[length];
        ++length;
    }
    g_remembered = length < kRememberedPatternSize;  // with its zero byte
    if (g_remembered) g_compiled_from[length] = 0;
    g_compiled = program;
}

const Token* CompileTokens(const unsigned char* pattern) {
    Compiler c{pattern, 1};
    // The position lives in a local while simple tokens are read, so it can stay in a register;
    // the long tokens get it through `c`.
    const unsigned char* at = pattern;
    int count = 0;
    // Each token fills in the fields its kind uses; the others keep what an earlier compile
    // left, which nothing reads.
    while (*at != 0) {
        if (count == kMaxTokens) return nullptr;
        Token& token = g_tokens[count];
        const unsigned char lead = *at;
        const TokenKind kind = lead < 0x80 ? kAsciiKinds.kinds[lead] : TokenKind::End;
        if (kind != TokenKind::End) {
            // One byte, one token; a literal's character is that byte.
            token.kind = kind;
            token.length = 1;
            token.bytes[0] = lead;
            ++at;
            if (IsQuantifier(kind) && !HasOperand(g_tokens, count)) return nullptr;
        } else {
            c.at = at;
            if (!ParseLongToken(c, token)) return nullptr;
            at = c.at;
            if (token.kind == TokenKind::Repeat && !HasOperand(g_tokens, count)) return nullptr;
        }
        ++count;
    }
    g_tokens[count].kind = TokenKind::End;
    return g_tokens;
}

}  // namespace

const Token* CompileRegex(const unsigned char* pattern) {
    if (IsRemembered(pattern)) return g_compiled;
    const Token* program = CompileTokens(pattern);
    Remember(pattern, program);
    return program;
}

}  // namespace vorn
