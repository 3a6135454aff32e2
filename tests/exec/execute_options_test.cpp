// What ExecuteOptions adds to a run: the output handed over as it comes, and the stop.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "exec/execute.h"
#include "tests/exec/exec_test_support.h"

namespace nuvex {

namespace {

using Piece = std::pair<ChildStream, std::string>;

// The pieces as read, with neighbours from the same stream joined (a read may split a write).
struct Observed {
    std::vector<Piece> pieces;
    void Add(ChildStream stream, const char* bytes, size_t count) {
        if (pieces.empty() || pieces.back().first != stream) pieces.emplace_back(stream, "");
        pieces.back().second.append(bytes, count);
    }
    std::string Of(ChildStream stream) const {
        std::string text;
        for (const Piece& piece : pieces) {
            if (piece.first == stream) text += piece.second;
        }
        return text;
    }
};

std::string Repeat(const std::string& pattern, size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) text += pattern;
    return text;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string Words(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

}  // namespace

// The observer sees every byte of both streams, told apart and in the order they came, and the
// echo and the result stay what they are without it.
TEST(ExecuteCommand, HandsTheOutputToTheObserverAsItComes) {
    const std::string nul_line("c\0d\n", 4);
    Observed observed;
    ExecuteOptions options;
    options.on_output = [&observed](ChildStream stream, const char* bytes, size_t count) {
        observed.Add(stream, bytes, count);
    };
    StdoutCapture capture;
    ExecuteResult result = ExecuteCommand(
        WriterCommand({Out("a\n"), "sleep:300", Err("warn"), "sleep:300", Out(nul_line), "exit:2"}),
        options);
    std::string console = capture.Stop();
    const std::vector<Piece> expected = {
        {kChildStdout, "a\n"}, {kChildStderr, "warn"}, {kChildStdout, nul_line}};
    EXPECT_EQ(observed.pieces, expected);
    EXPECT_EQ(console, "a\n" + nul_line);
    EXPECT_EQ(result.err_msg, "warn");
    EXPECT_EQ(result.last_line, std::string("c\0d", 3));  // a NUL cuts nothing of the tail
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.end, CommandEnd::Exited);
}

// Combined, the two streams are one, in the order written even without a pause between: what the
// command wrote to standard error is output like the rest, echoed too, and no error text.
TEST(ExecuteCommand, CombinedOutputKeepsTheOrderItWasWrittenIn) {
    Observed observed;
    ExecuteOptions options;
    options.combine_output = true;
    options.on_output = [&observed](ChildStream stream, const char* bytes, size_t count) {
        observed.Add(stream, bytes, count);
    };
    StdoutCapture capture;
    ExecuteResult result = ExecuteCommand(
        WriterCommand({Out("a\n"), Err("b\n"), Out("c\n"), Err("d"), "exit:1"}), options);
    const std::vector<Piece> expected = {{kChildStdout, "a\nb\nc\nd"}};
    EXPECT_EQ(observed.pieces, expected);
    EXPECT_EQ(capture.Stop(), "a\nb\nc\nd");
    EXPECT_EQ(result.err_msg, "");
    EXPECT_EQ(result.last_line, "d");
    EXPECT_EQ(result.exit_code, ReportedExitCode(1));
}

TEST(ExecuteCommand, TheObserverSeesAFloodWhole) {
    Observed observed;
    ExecuteOptions options;
    options.on_output = [&observed](ChildStream stream, const char* bytes, size_t count) {
        observed.Add(stream, bytes, count);
    };
    StdoutCapture capture;
    ExecuteResult result = ExecuteCommand(
        WriterCommand({"outfill:300000:" + Hex("line\n"), "errfill:300000:" + Hex("E")}), options);
    EXPECT_EQ(capture.Stop(), Repeat("line\n", 60000));
    EXPECT_EQ(observed.Of(kChildStdout), Repeat("line\n", 60000));
    EXPECT_EQ(observed.Of(kChildStderr), std::string(300000, 'E'));
    EXPECT_EQ(result.exit_code, 0);
}

// The command starts a grandchild on the same output pipe and both sleep for a minute; the
// stop comes once both have written. Afterwards the grandchild is gone, which also means that
// nothing holds the pipe, whether it gave way to the polite signal or had to be killed.
TEST(ExecuteCommand, StopEndsTheCommandAndEverythingItStarted) {
    struct Case {
        const char* name;
        std::vector<std::string> grandchild_first;
    };
    const std::vector<Case> cases = {
        {"a grandchild holding the output pipe", {}},
        {"a grandchild that ignores the polite signal", {"ignoreterm"}},
        {"a grandchild in a session of its own", {"setsid"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedTempDir folder;
        const std::string pid_file = folder.File("grandchild.pid");
        std::vector<std::string> grandchild = c.grandchild_first;
        for (const std::string& action :
             {"pidfile:" + Hex(pid_file), Out("grandchild up\n"), std::string("sleep:60000")}) {
            grandchild.push_back(action);
        }
        std::atomic<bool> stop{false};
        std::string seen;
        ExecuteOptions options;
        options.stop = &stop;
        options.on_output = [&](ChildStream, const char* bytes, size_t count) {
            seen.append(bytes, count);
            if (Contains(seen, "grandchild up") && Contains(seen, "child up\n")) stop = true;
        };
        ExecuteResult result;
        {
            StdoutCapture capture;
            result = ExecuteCommand(WriterCommand({"spawn:" + Hex(Words(grandchild)),
                                                   Out("child up\n"), "sleep:60000"}),
                                    options);
            capture.Stop();
        }
        EXPECT_TRUE(stop.load());
        EXPECT_EQ(result.end, CommandEnd::Stopped);
        unsigned long pid = 0;
        std::ifstream(pid_file) >> pid;
        ASSERT_NE(pid, 0u);
        EXPECT_TRUE(ProcessEnds(pid, std::chrono::seconds(5)));
    }
}

// A flag that was never set changes nothing, and a flag set after the end stops nothing.
TEST(ExecuteCommand, AStopFlagAloneChangesNothing) {
    std::atomic<bool> stop{false};
    ExecuteOptions options;
    options.stop = &stop;
    StdoutCapture capture;
    ExecuteResult result =
        ExecuteCommand(WriterCommand({Out("one\n"), Err("e"), "exit:3"}), options);
    EXPECT_EQ(capture.Stop(), "one\n");
    EXPECT_EQ(result.exit_code, ReportedExitCode(3));
    EXPECT_EQ(result.err_msg, "e");
    EXPECT_EQ(result.last_line, "one");
    EXPECT_EQ(result.end, CommandEnd::Exited);
}

}  // namespace nuvex
