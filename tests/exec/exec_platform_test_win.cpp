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
#include "tests/support/beside_program_win.h"
#include "tests/support/wide_text.h"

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

// tree_holder.exe running the child_writer actions as its command; null when it did not start.
HANDLE StartHolder(const std::string& ended_file, const std::vector<std::string>& actions) {
    std::wstring line =
        L"\"" + BesideThisProgram(L"tree_holder.exe") + L"\" \"" + Widen(ended_file) + L"\"";
    for (const std::string& action : actions) line += L" " + Widen(action);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION holder = {};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &holder)) {
        return nullptr;
    }
    CloseHandle(holder.hThread);
    return holder.hProcess;
}

// As taskkill /f does: the program has no chance to end anything itself.
void KillHolder(HANDLE holder) {
    TerminateProcess(holder, 9);
    WaitForSingleObject(holder, INFINITE);
    CloseHandle(holder);
}

// The command's tree ends with the program that ran it even when that program is killed.
TEST(CommandTree, EndsWhenTheProgramIsKilled) {
    ScopedTempDir folder;
    const std::string child_file = folder.File("child.pid");
    const std::string grandchild_file = folder.File("grandchild.pid");
    HANDLE holder = StartHolder(
        folder.File("ended.txt"),
        {Spawn({PidFile(grandchild_file), "sleep:60000"}), PidFile(child_file), "sleep:60000"});
    ASSERT_NE(holder, nullptr);
    unsigned long child = WaitForPidFile(child_file, std::chrono::seconds(30));
    unsigned long grandchild = WaitForPidFile(grandchild_file, std::chrono::seconds(30));
    KillHolder(holder);
    ASSERT_NE(child, 0u);
    ASSERT_NE(grandchild, 0u);
    EXPECT_TRUE(ProcessEnds(child, std::chrono::seconds(10)));
    EXPECT_TRUE(ProcessEnds(grandchild, std::chrono::seconds(10)));
}

// What a run that has ended left running on purpose (a program it started to go on alone) goes
// on when the program that ran it ends.
TEST(CommandTree, LeavesWhatAnEndedRunLeftRunning) {
    ScopedTempDir folder;
    const std::string left_file = folder.File("left.pid");
    const std::string ended = folder.File("ended.txt");
    HANDLE holder = StartHolder(ended, {Spawn({PidFile(left_file), "sleep:60000"})});
    ASSERT_NE(holder, nullptr);
    unsigned long left = WaitForPidFile(left_file, std::chrono::seconds(30));
    ASSERT_NE(left, 0u);
    for (int i = 0; i < 1500 && !std::filesystem::exists(Widen(ended)); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    KillHolder(holder);
    EXPECT_FALSE(ProcessEnds(left, std::chrono::seconds(3)));
    if (HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(left))) {
        TerminateProcess(process, 9);
        CloseHandle(process);
    }
}

}  // namespace nuvex
