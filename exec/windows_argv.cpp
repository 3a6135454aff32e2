#include "exec/windows_argv.h"

#include <cwchar>

namespace nuvex {

namespace {

bool NeedsQuotes(const wchar_t* arg) { return *arg == L'\0' || std::wcspbrk(arg, L" \t\v"); }

void AppendArgument(std::wstring& line, const wchar_t* arg) {
    bool quoted = NeedsQuotes(arg);
    if (quoted) line += L'"';
    size_t backslashes = 0;
    for (const wchar_t* c = arg; *c; ++c) {
        if (*c == L'\\') {
            ++backslashes;
        } else if (*c == L'"') {
            // The splitter reads 2n backslashes and a quote as n backslashes and a delimiter, so
            // n literal backslashes and a literal quote need 2n + 1 backslashes before it.
            line.append(backslashes + 1, L'\\');
            backslashes = 0;
        } else {
            backslashes = 0;
        }
        line += *c;
    }
    // Backslashes before the closing quote would escape it.
    if (quoted) line.append(backslashes, L'\\').append(1, L'"');
}

}  // namespace

std::wstring JoinCommandLine(const wchar_t* const* argv) {
    std::wstring line;
    for (const wchar_t* const* arg = argv; *arg; ++arg) {
        if (arg != argv) line += L' ';
        AppendArgument(line, *arg);
    }
    return line;
}

}  // namespace nuvex
