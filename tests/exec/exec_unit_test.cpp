// The pure rules under ExecuteCommand: the last line, the tail of captured output, the Windows
// command line and the target handed to the open call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exec/execute.h"
#include "exec/output_tail.h"
#include "exec/windows_argv.h"

namespace nuvex {

TEST(LastLine, TakesTheLastLineWithoutItsEnding) {
    struct Case {
        std::string text, expected;
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"\n", ""},
        {"\r\n", ""},
        {"one line", "one line"},
        {"a\nb", "b"},
        {"a\nb\n", "b"},
        {"one\r\ntwo\r\n", "two"},
        {"x\ny", "y"},
        {"y\n", "y"},
        {"a\n\n", ""},
        {"a\r\n\r\n", ""},
        {"a\nb\r\r\n", "b\r"},  // only one carriage return belongs to the ending
        {"a\rb\n", "a\rb"},     // a carriage return does not end a line
        {"a\n\r", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(LastLine(c.text), c.expected) << "text: " << c.text;
}

TEST(OutputTail, KeepsTheEndOnceTheTextPassesTwiceTheLimit) {
    std::string text;
    std::string chunk(10, 'a');
    AppendOutputTail(text, chunk.data(), chunk.size(), 10);
    AppendOutputTail(text, "bbbbbbbbbb", 10, 10);
    EXPECT_EQ(text, "aaaaaaaaaabbbbbbbbbb");  // exactly twice the limit: kept whole
    AppendOutputTail(text, "c", 1, 10);
    EXPECT_EQ(text, "bbbbbbbbbc");
}

TEST(OutputTail, StaysWithinTwiceTheLimitAndEndsWithTheLastByte) {
    std::string text, all;
    for (int i = 0; i < 500; ++i) {
        std::string chunk(1 + i % 97, static_cast<char>('a' + i % 26));
        all += chunk;
        AppendOutputTail(text, chunk.data(), chunk.size(), 64);
        ASSERT_LE(text.size(), 128u);
        ASSERT_EQ(all.substr(all.size() - text.size()), text);
    }
    EXPECT_GE(text.size(), 64u);
}

TEST(OutputTail, ANulKeepsTheBytesAfterIt) {
    std::string text = "x";
    const char chunk[] = {'a', '\0', '\n', 'l', 'a', 's', 't'};
    AppendOutputTail(text, chunk, sizeof chunk, 1024);
    EXPECT_EQ(text, std::string("xa\0\nlast", 8));
    EXPECT_EQ(LastLine(text), "last");
}

TEST(JoinCommandLine, QuotesAndEscapesAsTheSplitterExpects) {
    struct Case {
        std::vector<const wchar_t*> argv;
        std::wstring expected;
    };
    const std::vector<Case> cases = {
        {{L"cmd.exe", L"/c", L"echo", L"hi"}, L"cmd.exe /c echo hi"},
        {{L"a", L""}, L"a \"\""},
        {{L"a b"}, L"\"a b\""},
        {{L"a\tb", L"a\vb"}, L"\"a\tb\" \"a\vb\""},
        {{L"say\"hi"}, L"say\\\"hi"},
        {{L"a\\b\\c"}, L"a\\b\\c"},                  // backslashes alone are literal
        {{L"a\\\"b"}, L"a\\\\\\\"b"},                // one backslash before a quote
        {{L"a\\\\\"b"}, L"a\\\\\\\\\\\"b"},          // two backslashes before a quote
        {{L"C:\\my dir\\"}, L"\"C:\\my dir\\\\\""},  // before the closing quote
        {{L"C:\\dir\\"}, L"C:\\dir\\"},              // unquoted: nothing to protect
        {{L"\"quoted words\""}, L"\"\\\"quoted words\\\"\""},
    };
    for (const Case& c : cases) {
        std::vector<const wchar_t*> argv = c.argv;
        argv.push_back(nullptr);
        EXPECT_EQ(JoinCommandLine(argv.data()), c.expected);
    }
}

TEST(DefaultAppTarget, TakesTheFileSchemeOffAFileTarget) {
    EXPECT_EQ(DefaultAppTarget("file:/home/me/read me.txt"), "/home/me/read me.txt");
    EXPECT_EQ(DefaultAppTarget("file:C:\\docs\\a.pdf"), "C:\\docs\\a.pdf");
    EXPECT_EQ(DefaultAppTarget("https://example.com/file:x"), "https://example.com/file:x");
    EXPECT_EQ(DefaultAppTarget("filed"), "filed");
    EXPECT_EQ(DefaultAppTarget(""), "");
}

}  // namespace nuvex
