// Windows only: the joined command line splits back into its arguments, and a file target is
// opened through the shell with its "file:" taken off.
#include <windows.h>

#include <gtest/gtest.h>
#include <shellapi.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "exec/execute.h"
#include "exec/windows_argv.h"
#include "tests/exec/exec_test_support.h"

namespace nuvex {

TEST(JoinCommandLine, SplitsBackIntoTheSameArguments) {
    const std::vector<std::vector<const wchar_t*>> vectors = {
        {L"prog", L"plain", L"", L"a b", L"tab\there"},
        {L"prog", L"say \"hi\"", L"\\\"", L"a\\\\\"b", L"trail\\", L"trail space\\\\"},
        {L"prog", L"\\\\server\\share\\x y\\", L"\"", L"\"\"", L"end\\\"x y"},
    };
    for (std::vector<const wchar_t*> argv : vectors) {
        argv.push_back(nullptr);
        std::wstring line = JoinCommandLine(argv.data());
        int count = 0;
        LPWSTR* words = CommandLineToArgvW(line.c_str(), &count);
        ASSERT_NE(words, nullptr);
        ASSERT_EQ(count, static_cast<int>(argv.size() - 1));
        for (int i = 0; i < count; ++i) EXPECT_STREQ(words[i], argv[i]) << i;
        LocalFree(words);
    }
}

// cmd gets the line as it is: the quotes and backslashes of a raw command stay where its author
// wrote them, also at the line's two ends.
TEST(ExecuteCommand, GivesTheLineToCmdAsItIs) {
    const struct {
        std::string line, last_line;
    } cases[] = {
        {R"(echo "abc" a\"b "c d"\)", R"("abc" a\"b "c d"\)"},
        {WriterCommand({"args", R"("a b")"}), "[a b]"},
    };
    for (const auto& c : cases) {
        ExecuteResult result = ExecuteCommand(c.line);
        EXPECT_EQ(result.last_line, c.last_line) << c.line;
        EXPECT_EQ(result.exit_code, 0) << c.line;
    }
}

// A .cmd file opened by its default application runs, and it says so by leaving a file behind.
TEST(OpenWithDefaultApp, OpensAFileTarget) {
    ScopedTempDir folder;
    std::string script = folder.File("open_me.cmd");
    std::string opened = folder.File("opened.txt");
    ASSERT_TRUE(WriteTextFile(script, "@echo opened> \"" + opened + "\"\r\n"));
    ExecuteResult result = OpenWithDefaultApp("file:" + script);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.err_msg, "");
    EXPECT_EQ(result.last_line, "");
    bool seen = false;
    for (int i = 0; i < 600 && !seen; ++i) {
        seen = std::filesystem::exists(opened);
        if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(seen) << "the file target was not opened";
}

TEST(OpenWithDefaultApp, FailsForAMissingFile) {
    ScopedTempDir folder;
    ExecuteResult result = OpenWithDefaultApp("file:" + folder.File("missing.txt"));
    EXPECT_NE(result.exit_code, 0);
}

}  // namespace nuvex
