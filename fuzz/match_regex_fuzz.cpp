// vorn_regex_match over arbitrary pattern and text bytes. The input is split at its first zero
// byte (neither string can hold one): the pattern before it, the text after it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/pattern_input.h"
#include "libs/match/char_set.h"
#include "libs/match/regex_program.h"
#include "libs/match/shorthand.h"
#include "libs/match/utf8_char.h"
#include "libs/match/vorn_match.h"

namespace {

// Backtracking costs about (text length)^(quantifiers) by design, so a few quantifiers on a
// long text would only measure patience. The text is cut so that bound stays near 2^20 steps.
std::size_t TextLimit(const std::string& pattern) {
    int quantifiers = 0;
    for (char c : pattern) quantifiers += c == '*' || c == '+' || c == '?' || c == '{';
    if (quantifiers == 0) return 4096;
    std::size_t length = 0;
    for (;;) {
        double steps = 1;
        for (int i = 0; i < quantifiers; ++i) steps *= static_cast<double>(length + 2);
        if (steps > 1048576.0) return length;
        ++length;
    }
}

// The search written out plainly over the compiled program, without the matcher's shortcuts
// (set tables, sweeps over ASCII runs, skipping positions that cannot start a match): both
// must give the same answer.
namespace plain {

using vorn::Token;
using vorn::TokenKind;
using Text = const unsigned char*;

bool One(const Token& t, Text s, int& length) {
    length = vorn::CharLength(s);
    if (length == 0) return false;
    switch (t.kind) {
        case TokenKind::AnyChar:
            return true;
        case TokenKind::Literal:
            return vorn::SameChar(t.bytes, t.length, s, length);
        case TokenKind::Class:
            return vorn::InSetText(t.set, s, length);
        case TokenKind::NegatedClass:
            return !vorn::InSetText(t.set, s, length);
        case TokenKind::Digit:
            return vorn::InShorthand('d', *s);
        case TokenKind::NotDigit:
            return vorn::InShorthand('D', *s);
        case TokenKind::Word:
            return vorn::InShorthand('w', *s);
        case TokenKind::NotWord:
            return vorn::InShorthand('W', *s);
        case TokenKind::Space:
            return vorn::InShorthand('s', *s);
        case TokenKind::NotSpace:
            return vorn::InShorthand('S', *s);
        default:
            return false;
    }
}

bool Stop(const Token& t) { return t.kind == TokenKind::End || t.kind == TokenKind::Separator; }

bool Sequence(const Token* t, Text s);

bool OneOrMore(const Token& t, const Token* rest, Text s) {
    Text at = s;
    int length = 0;
    while (*at != 0 && One(t, at, length)) {
        at += length;
        if (vorn::CharLength(at) == 0) return false;
    }
    for (; at > s;) {
        if (Sequence(rest, at)) return true;
        do --at;
        while (at > s && (*at & 0xC0) == 0x80);
    }
    return false;
}

bool Optional(const Token& t, const Token* rest, Text s) {
    int length = 0;
    return Sequence(rest, s) || (*s != 0 && One(t, s, length) && Sequence(rest, s + length));
}

bool Repeat(const Token& t, int min, int max, const Token* rest, Text s) {
    for (int count = 0;;) {
        if (count >= min && Sequence(rest, s)) return true;
        int length = 0;
        if (*s == 0 || !One(t, s, length)) return false;
        s += length;
        if (vorn::CharLength(s) == 0) return false;
        if (++count > max) return false;
    }
}

bool Sequence(const Token* t, Text s) {
    for (;;) {
        if (Stop(t[0])) return true;
        const TokenKind next = t[1].kind;
        if (next == TokenKind::Optional) return Optional(t[0], t + 2, s);
        if (t[0].kind == TokenKind::Repeat) return false;
        if (next == TokenKind::Star) return OneOrMore(t[0], t + 2, s) || Sequence(t + 2, s);
        if (next == TokenKind::Plus) return OneOrMore(t[0], t + 2, s);
        if (t[0].kind == TokenKind::EndAnchor) return Stop(t[1]) && *s == 0;
        if (next == TokenKind::Repeat) return Repeat(t[0], t[1].min, t[1].max, t + 2, s);
        int length = 0;
        if (*s == 0 || !One(t[0], s, length)) return false;
        s += length;
        if (vorn::CharLength(s) == 0) return false;
        ++t;
    }
}

int Search(const Token* alternative, Text text) {
    for (;;) {
        if (alternative->kind == TokenKind::StartAnchor) {
            if (vorn::CharLength(text) == 0) return 1;
            if (Sequence(alternative + 1, text)) return 0;
        } else {
            for (Text s = text;; s += vorn::CharLength(s)) {
                if (vorn::CharLength(s) == 0) return 1;
                if (Sequence(alternative, s)) return 0;
                if (*s == 0) break;
            }
        }
        while (!Stop(*alternative)) ++alternative;
        if (alternative->kind == TokenKind::End) return 1;
        ++alternative;
    }
}

}  // namespace plain

// The pattern's bytes read as the text of a bracket set: the quick walk and the table must give
// the walk's answer for every ASCII character.
void CheckSetAgreement(const std::string& pattern) {
    const auto* set = reinterpret_cast<const unsigned char*>(pattern.c_str());
    const vorn::AsciiMembers table = vorn::AsciiMembersOf(set);
    for (unsigned value = 1; value < 128; ++value) {
        const auto c = static_cast<unsigned char>(value);
        const bool walked = vorn::InSetText(set, &c, 1);
        if (vorn::InSetAscii(set, c) != walked || vorn::HasMember(table, c) != walked) std::abort();
    }
}

std::string Repeated(const char* piece, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += piece;
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PatternInput input = SplitPatternInput(data, size);
    const std::string& pattern = input.pattern;
    std::string& text = input.text;
    text.resize(std::min(text.size(), TextLimit(pattern)));

    const int first = vorn_regex_match(pattern.c_str(), text.c_str());
    if (first < 0 || first > 2) std::abort();
    if (first != 2) {
        const auto* program =
            vorn::CompileRegex(reinterpret_cast<const unsigned char*>(pattern.c_str()));
        if (program == nullptr) std::abort();
        const int expected =
            plain::Search(program, reinterpret_cast<const unsigned char*>(text.c_str()));
        if (expected != first) std::abort();
    }
    // Fill the token array and the whole set buffer with something else, then ask again: the
    // answer may depend on nothing an earlier call left behind.
    static const std::string filler = "[" + Repeated("-~", 19) + "]" + Repeated(".", 28);
    vorn_regex_match(filler.c_str(), text.c_str());
    if (vorn_regex_match(pattern.c_str(), text.c_str()) != first) std::abort();
    CheckSetAgreement(pattern.substr(0, 39));
    return 0;
}
