// Opening a target on Linux: xdg-open gets the target as one argument. A fake xdg-open, put
// first on PATH, records what it was given, so no desktop is needed.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "exec/child_reaper_posix.h"
#include "exec/execute.h"
#include "exec/process_spawn_posix.h"
#include "tests/exec/exec_test_support.h"

namespace nuvex {

namespace {

class FakeOpener : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* path = getenv("PATH");
        saved_path_ = path ? path : "";
        log_ = folder_.File("opener.log");
        std::string script = folder_.File("xdg-open");
        ASSERT_TRUE(WriteTextFile(
            script,
            "#!/bin/sh\necho $$ > '" + log_ + ".pid'\nprintf '%s\\n' \"$#\" \"$@\" > '" + log_ +
                "'\nsleep ${NUVEX_FAKE_OPENER_SLEEP:-0}\nexit ${NUVEX_FAKE_OPENER_CODE:-0}\n"));
        chmod(script.c_str(), 0755);
        setenv("PATH", (folder_.path().string() + ":" + saved_path_).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", saved_path_.c_str(), 1);
        unsetenv("NUVEX_FAKE_OPENER_CODE");
        unsetenv("NUVEX_FAKE_OPENER_SLEEP");
    }
    std::string Logged(const std::string& suffix = "") const {
        std::ifstream file(log_ + suffix);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    ScopedTempDir folder_;
    std::string saved_path_;
    std::string log_;
};

}  // namespace

TEST_F(FakeOpener, HandsTheTargetOverAsOneArgument) {
    struct Case {
        std::string target, argument;
    };
    const Case cases[] = {
        {"https://example.com/?a=1&b=2;echo x|y $(id)",
         "https://example.com/?a=1&b=2;echo x|y $(id)"},
        {"file:/tmp/with space/read me.txt", "/tmp/with space/read me.txt"},
    };
    for (const Case& c : cases) {
        ExecuteResult result = OpenWithDefaultApp(c.target);
        EXPECT_EQ(result.exit_code, 0);
        EXPECT_EQ(result.err_msg, "");
        EXPECT_EQ(result.last_line, "");
        EXPECT_EQ(Logged(), "1\n" + c.argument + "\n");
    }
}

TEST_F(FakeOpener, ReportsTheOpenersFailure) {
    setenv("NUVEX_FAKE_OPENER_CODE", "4", 1);
    EXPECT_EQ(OpenWithDefaultApp("https://example.com").exit_code, 4);
}

// xdg-open without a desktop runs the browser in the foreground: the caller is held only a
// moment, served meanwhile, and the opener goes on alone.
TEST_F(FakeOpener, AnOpenerThatGoesOnRunningIsLeftToItself) {
    setenv("NUVEX_FAKE_OPENER_SLEEP", "5", 1);
    int served = 0;
    ExecuteResult result = OpenWithDefaultApp("https://example.com", [&served] { ++served; });
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_GT(served, 0);
    pid_t opener = static_cast<pid_t>(std::stol(Logged(".pid")));
    EXPECT_EQ(kill(opener, 0), 0) << "the opener was ended";
    kill(opener, SIGTERM);
}

// A failure the opener reports while the caller waits for it is still a failure.
TEST_F(FakeOpener, AFailureReportedDuringTheWaitIsReported) {
    setenv("NUVEX_FAKE_OPENER_SLEEP", "0.3", 1);
    setenv("NUVEX_FAKE_OPENER_CODE", "4", 1);
    int served = 0;
    EXPECT_EQ(OpenWithDefaultApp("https://example.com", [&served] { ++served; }).exit_code, 4);
    EXPECT_GT(served, 0);
}

TEST_F(FakeOpener, ReportsAMissingOpener) {
    setenv("PATH", folder_.File("nothing-here").c_str(), 1);
    ExecuteResult result = OpenWithDefaultApp("https://example.com");
    EXPECT_NE(result.exit_code, 0);
    EXPECT_EQ(result.err_msg, "Failed to create a subprocess.\n");
}

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

unsigned long long SignalBit(int signal) { return 1ULL << (signal - 1); }

// A set of /proc/<pid>/status ("SigIgn:\t0000000000001000"); all bits set when it is missing.
unsigned long long SignalSet(const std::string& status, const std::string& name) {
    size_t at = status.find(name);
    if (at == std::string::npos) return ~0ULL;
    return std::stoull(status.substr(at + name.size()), nullptr, 16);
}

}  // namespace

// What the program changes of its own signals must not reach what it starts: the opener and
// the browser it starts, and a command, all start with no signal ignored or blocked that the
// program itself ignores or blocks. What the opener and the command start reports the sets it
// got (the shell's own mask, read while it waits for a child, may hold signals for a moment).
TEST_F(FakeOpener, ChildrenGetTheDefaultSignalsBack) {
    ScopedTempDir folder;
    const std::string report = folder.File("signals.txt");
    std::string script = folder_.File("xdg-open");
    ASSERT_TRUE(WriteTextFile(
        script, "#!/bin/sh\ngrep -E '^Sig(Ign|Blk)' /proc/self/status > '" + report + "'\n"));
    chmod(script.c_str(), 0755);
    struct Case {
        const char* name;
        std::function<void()> start;
    };
    const Case cases[] = {
        {"the opener", [] { OpenWithDefaultApp("https://example.com"); }},
        {"a command",
         [&report] {
             StdoutCapture capture;
             ExecuteCommand("grep -E '^Sig(Ign|Blk)' /proc/self/status > '" + report + "'");
         }},
    };
    // As the program's main sets them: SIGPIPE and SIGXFSZ ignored, the ending signals blocked.
    sigset_t blocked, saved;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGTERM);
    sigaddset(&blocked, SIGHUP);
    auto pipe_action = signal(SIGPIPE, SIG_IGN);
    auto size_action = signal(SIGXFSZ, SIG_IGN);
    pthread_sigmask(SIG_BLOCK, &blocked, &saved);
    std::vector<std::pair<std::string, std::string>> seen;
    for (const Case& c : cases) {
        std::filesystem::remove(report);
        c.start();
        seen.emplace_back(c.name, ReadText(report));
    }
    pthread_sigmask(SIG_SETMASK, &saved, nullptr);
    signal(SIGPIPE, pipe_action);
    signal(SIGXFSZ, size_action);
    const unsigned long long program_ignores = SignalBit(SIGPIPE) | SignalBit(SIGXFSZ);
    for (const auto& [name, lines] : seen) {
        SCOPED_TRACE(name + ":\n" + lines);
        EXPECT_EQ(SignalSet(lines, "SigIgn:") & program_ignores, 0u);
        EXPECT_EQ(SignalSet(lines, "SigBlk:"), 0u);
    }
}

// The browser an opener starts is the user's: a command's stop leaves it alone, and once it
// ends it is reaped, though it became this program's child when the opener ended.
TEST_F(FakeOpener, WhatTheOpenerStartsOutlivesAStopAndIsReaped) {
    const std::string browser_file = folder_.File("browser.pid");
    std::string script = folder_.File("xdg-open");
    ASSERT_TRUE(WriteTextFile(
        script, "#!/bin/sh\nsleep 60 >/dev/null 2>&1 &\necho $! > '" + browser_file + "'\n"));
    chmod(script.c_str(), 0755);
    EXPECT_EQ(OpenWithDefaultApp("https://example.com").exit_code, 0);
    const pid_t browser =
        static_cast<pid_t>(WaitForPidFile(browser_file, std::chrono::seconds(20)));
    ASSERT_GT(browser, 0);
    std::atomic<bool> stop{false};
    ExecuteOptions options;
    options.stop = &stop;
    options.on_output = [&stop](ChildStream, const char*, size_t) { stop = true; };
    StdoutCapture capture;
    ExecuteResult result = ExecuteCommand(WriterCommand({Out("up\n"), "sleep:60000"}), options);
    capture.Stop();
    EXPECT_EQ(result.end, CommandEnd::Stopped);
    EXPECT_FALSE(ProcessEnds(browser, std::chrono::seconds(0))) << "a stop ended the browser";
    kill(browser, SIGTERM);
    const std::string entry = "/proc/" + std::to_string(browser);
    for (int i = 0; i < 500 && std::filesystem::exists(entry); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(std::filesystem::exists(entry)) << "the browser was left a zombie";
}

namespace {

std::string HolderPath() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tree_holder").string();
}

// Starts tree_holder, which runs child_writer with `actions` as the window runs a command. It is
// started as the program starts its children, so the reaper of orphans leaves it to the test.
pid_t StartHolder(const std::string& ended_file, const std::vector<std::string>& actions) {
    std::vector<std::string> words = {HolderPath(), ended_file};
    words.insert(words.end(), actions.begin(), actions.end());
    std::vector<const char*> argv;
    for (const std::string& word : words) argv.push_back(word.c_str());
    argv.push_back(nullptr);
    SpawnRequest request;
    request.argv = argv.data();
    pid_t pid = -1;
    return SpawnProcess(request, &pid) ? pid : -1;
}

// The signal that ended the process, 0 when it exited by itself or could not be waited for.
int EndingSignal(pid_t pid) {
    int status = 0;
    pid_t waited;
    do {
        waited = waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    ForgetWaitedChild(pid);
    return waited == pid && WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

}  // namespace

// The command's child, a grandchild in its group and one gone to a session of its own all end
// when the program that ran them is told to end, and the program then ends by that signal.
TEST(CommandTree, EndsWithTheProgramThatRanIt) {
    for (int ending : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(ending));
        ScopedTempDir folder;
        const std::vector<std::string> pid_files = {
            folder.File("child.pid"), folder.File("grandchild.pid"), folder.File("away.pid")};
        pid_t holder = StartHolder(folder.File("ended.txt"),
                                   {Spawn({PidFile(pid_files[1]), "sleep:60000"}),
                                    Spawn({"setsid", PidFile(pid_files[2]), "sleep:60000"}),
                                    PidFile(pid_files[0]), "sleep:60000"});
        ASSERT_GT(holder, 0);
        std::vector<unsigned long> pids;
        for (const std::string& file : pid_files) {
            pids.push_back(WaitForPidFile(file, std::chrono::seconds(20)));
        }
        kill(holder, ending);
        EXPECT_EQ(EndingSignal(holder), ending);
        for (unsigned long pid : pids) {
            ASSERT_NE(pid, 0u);
            EXPECT_TRUE(ProcessEnds(pid, std::chrono::seconds(10))) << pid;
        }
    }
}

// What a run that has ended left running on purpose (a program it started to go on alone) is
// not the program's to end, however the program ends: by a signal it handles, or by SIGKILL,
// after which only the guard is left to act.
TEST(CommandTree, LeavesWhatAnEndedRunLeftRunning) {
    for (int ending : {SIGTERM, SIGKILL}) {
        SCOPED_TRACE(strsignal(ending));
        ScopedTempDir folder;
        const std::string left_file = folder.File("left.pid");
        const std::string ended = folder.File("ended.txt");
        pid_t holder = StartHolder(ended, {Spawn({PidFile(left_file), "sleep:60000"})});
        ASSERT_GT(holder, 0);
        const unsigned long left = WaitForPidFile(left_file, std::chrono::seconds(20));
        ASSERT_NE(left, 0u);
        for (int i = 0; i < 500 && ReadText(ended).empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_EQ(ReadText(ended), "ended 0\n");
        kill(holder, ending);
        EXPECT_EQ(EndingSignal(holder), ending);
        // Longer than the end's grace before its SIGKILL.
        EXPECT_FALSE(ProcessEnds(left, std::chrono::seconds(3)));
        kill(static_cast<pid_t>(left), SIGKILL);
    }
}

// A terminal's Ctrl+C reaches the command, which has a group of its own, and not the program;
// with no command running it ends the program as it always did.
TEST(CommandTree, PassesCtrlCOnToTheCommand) {
    ScopedTempDir folder;
    const std::string child_file = folder.File("child.pid");
    const std::string grandchild_file = folder.File("grandchild.pid");
    const std::string ended = folder.File("ended.txt");
    pid_t holder = StartHolder(ended, {Spawn({PidFile(grandchild_file), "sleep:60000"}),
                                       PidFile(child_file), "sleep:60000"});
    ASSERT_GT(holder, 0);
    unsigned long child = WaitForPidFile(child_file, std::chrono::seconds(20));
    unsigned long grandchild = WaitForPidFile(grandchild_file, std::chrono::seconds(20));
    kill(holder, SIGINT);
    EXPECT_TRUE(ProcessEnds(child, std::chrono::seconds(10)));
    EXPECT_TRUE(ProcessEnds(grandchild, std::chrono::seconds(10)));
    for (int i = 0; i < 500 && ReadText(ended).empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(ReadText(ended), "ended 130\n");
    kill(holder, SIGINT);
    EXPECT_EQ(EndingSignal(holder), SIGINT);
}

}  // namespace nuvex
