// vorn_regex_match over arbitrary pattern and text bytes. The input is split at its first zero
// byte (neither string can hold one): the pattern before it, the text after it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "libs/match/char_set.h"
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
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string pattern = input.substr(0, split);
    std::string text = split == std::string::npos ? std::string() : input.substr(split + 1);
    text = text.substr(0, text.find('\0'));
    text.resize(std::min(text.size(), TextLimit(pattern)));

    const int first = vorn_regex_match(pattern.c_str(), text.c_str());
    if (first < 0 || first > 2) std::abort();
    // Fill the token array and the whole set buffer with something else, then ask again: the
    // answer may depend on nothing an earlier call left behind.
    static const std::string filler = "[" + Repeated("-~", 19) + "]" + Repeated(".", 28);
    vorn_regex_match(filler.c_str(), text.c_str());
    if (vorn_regex_match(pattern.c_str(), text.c_str()) != first) std::abort();
    CheckSetAgreement(pattern.substr(0, 39));
    return 0;
}
