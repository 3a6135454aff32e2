/*
 * Compares the output of two quoting functions with exact expected texts, one for a POSIX shell
 * and one for cmd. QuoteForShell returns its text directly, whereas QuoteForCmd can refuse a value
 * and so returns a result and writes through a pointer.
 */
#include "exec/argument_quoting.h"

#include <gtest/gtest.h>

namespace nuvex {

namespace {

struct QuoteCase {
    std::string value;
    const char* quoted;
};

// A single quote cannot appear inside single quotes, so each one closes the string, adds an
// escaped quote and reopens it: it's becomes 'it'\''s'. Everything else, line breaks included,
// stays as it is.
TEST(QuoteForShell, PutsEveryValueInSingleQuotes) {
    const QuoteCase cases[] = {
        {"", "''"},
        {"abc", "'abc'"},
        {"it's", R"('it'\''s')"},
        {"''", R"(''\'''\''')"},
        {R"(x"; touch p; echo "$(touch q) `id` \ $HOME)",
         R"('x"; touch p; echo "$(touch q) `id` \ $HOME')"},
        {"a\nb\r\tc", "'a\nb\r\tc'"},
        {"Grüße été", "'Grüße été'"},
    };
    for (const QuoteCase& c : cases) EXPECT_EQ(QuoteForShell(c.value), c.quoted) << c.value;
}

TEST(QuoteForCmd, QuotesForTheRuntimeAndEscapesWhatCmdWouldTake) {
    const QuoteCase cases[] = {
        // Plain double quotes: nothing in them is cmd's.
        {"", R"("")"},
        {"a b", R"("a b")"},
        {R"(a\b)", R"("a\b")"},
        {R"(C:\a b\)", R"("C:\a b\\")"},
        {"x&y|z<>()^ ;,=", R"("x&y|z<>()^ ;,=")"},
        {"Grüße été", R"("Grüße été")"},
        // A quote, % or !: carets throughout, each % outside the runtime's quotes.
        {R"(say "hi")", R"(^"say \^"hi\^"^")"},
        {R"(a\"b)", R"(^"a\\\^"b^")"},
        {R"(\")", R"(^"\\\^"^")"},
        {R"("")", R"(^"\^"\^"^")"},
        {"%PATH%", R"(^"^"^%^"PATH^"^%^"^")"},
        {"50%", R"(^"50^"^%^"^")"},
        {R"(a\%)", R"(^"a\\^"^%^"^")"},
        {"!x!", R"(^"^!x^!^")"},
        {R"(x" & echo %USERNAME% & echo "y)",
         R"(^"x\^" ^& echo ^"^%^"USERNAME^"^%^" ^& echo \^"y^")"},
    };
    for (const QuoteCase& c : cases) {
        std::string quoted;
        EXPECT_TRUE(QuoteForCmd(c.value, &quoted).ok) << c.value;
        EXPECT_EQ(quoted, c.quoted) << c.value;
    }
}

TEST(QuoteForCmd, RefusesWhatCmdCannotCarryNamingIt) {
    const struct {
        const char* value;
        const char* message;
    } cases[] = {
        {"a\nb", "A line feed cannot be passed to the command."},
        {"a\rb", "A carriage return cannot be passed to the command."},
        {"%\r\n", "A carriage return cannot be passed to the command."},
    };
    for (const auto& c : cases) {
        // Filled beforehand to show that a refusal leaves the caller's string untouched.
        std::string quoted = "kept";
        const OpResult result = QuoteForCmd(c.value, &quoted);
        EXPECT_FALSE(result.ok) << c.value;
        EXPECT_EQ(result.msg, c.message);
        EXPECT_EQ(quoted, "kept");
    }
}

}  // namespace

}  // namespace nuvex
