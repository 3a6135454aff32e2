// The exported entry point: compile, then search in time linear in the text.
#include "libs/match/regex_program.h"
#include "libs/match/regex_search.h"
#include "libs/match/vorn_match.h"

extern "C" VORN_API int vorn_regex_match(const char* pattern, const char* text) {
    if (pattern == nullptr || text == nullptr) return 1;
    const vorn::Token* program =
        vorn::CompileRegex(reinterpret_cast<const unsigned char*>(pattern));
    if (program == nullptr) return 2;
    return nuvex::SearchRegex(program, reinterpret_cast<const unsigned char*>(text));
}
