#include "exec/argument_quoting.h"

#include <cstring>

namespace nuvex {

std::string QuoteForShell(const std::string& value) {
    std::string quoted = "'";
    for (char c : value) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

namespace {

// What cmd would take as its own outside double quotes, and what makes it leave a value's
// plain quotes (a quote ends them, % and ! expand variables even inside them).
constexpr char kCmdSpecial[] = "\"&|<>()^%!";
constexpr char kLeavesPlainQuotes[] = "\"%!";

bool IsOneOf(char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; }

const char* RefusedByCmd(char c) {
    if (c == '\n') return "line feed";
    if (c == '\r') return "carriage return";
    return nullptr;
}

// The C runtime's quoting: 2n backslashes and a quote read as n backslashes and a delimiter, so
// n literal backslashes before a quote that is kept or closes the argument need 2n of them (and
// one more for a kept quote). With `percent_outside`, each % closes the quotes, stands alone and
// opens them again.
std::string QuoteForRuntime(const std::string& value, bool percent_outside) {
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (char c : value) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            quoted.append(2 * backslashes + 1, '\\');
        } else if (c == '%' && percent_outside) {
            quoted.append(2 * backslashes, '\\').append("\"%\"");
            backslashes = 0;
            continue;
        } else {
            quoted.append(backslashes, '\\');
        }
        backslashes = 0;
        quoted += c;
    }
    return quoted.append(2 * backslashes, '\\') + "\"";
}

std::string EscapeForCmd(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        if (IsOneOf(c, kCmdSpecial)) escaped += '^';
        escaped += c;
    }
    return escaped;
}

}  // namespace

OpResult QuoteForCmd(const std::string& value, std::string* quoted) {
    bool plain = true;
    for (char c : value) {
        if (const char* name = RefusedByCmd(c)) {
            return OpResult::Failure(std::string("A ") + name +
                                     " cannot be passed to the command.");
        }
        if (IsOneOf(c, kLeavesPlainQuotes)) plain = false;
    }
    *quoted = plain ? QuoteForRuntime(value, false) : EscapeForCmd(QuoteForRuntime(value, true));
    return OpResult{};
}

}  // namespace nuvex
