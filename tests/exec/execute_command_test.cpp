// ExecuteCommand end to end: the real interpreter runs the child_writer helper, and the test
// captures its own standard output to see the echo.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exec/argument_quoting.h"
#include "exec/execute.h"
#include "tests/exec/exec_test_support.h"

namespace nuvex {

namespace {

struct WriterRun {
    ExecuteResult result;
    std::string console;  // what reached the program's standard output
};

WriterRun RunWriter(const std::vector<std::string>& actions) {
    StdoutCapture capture;
    ExecuteResult result = ExecuteCommand(WriterCommand(actions));
    return WriterRun{result, capture.Stop()};
}

std::string Repeat(const std::string& pattern, size_t size) {
    std::string text;
    while (text.size() < size) text += pattern;
    text.resize(size);
    return text;
}

}  // namespace

TEST(ExecuteCommand, CapturesTheLastLineTheErrorTextAndTheExitCode) {
    struct Case {
        const char* name;
        std::vector<std::string> actions;
        std::string out, err, last_line;
        int exit_code;
    };
    const std::vector<Case> cases = {
        {"nothing written", {}, "", "", "", 0},
        {"nothing written, exit 3", {"exit:3"}, "", "", "", 3},
        {"CR LF endings", {Out("one\r\ntwo\r\n")}, "one\r\ntwo\r\n", "", "two", 0},
        {"no final line feed", {Out("a\nb")}, "a\nb", "", "b", 0},
        {"one-character last line", {Out("x\ny\n")}, "x\ny\n", "", "y", 0},
        {"two trailing line feeds", {Out("a\n\n")}, "a\n\n", "", "", 0},
        {"warning, exit 0", {Err("warning: careful\n")}, "", "warning: careful\n", "", 0},
        {"negative exit code", {Out("bye\n"), "exit:-5"}, "bye\n", "", "bye", -5},
        {"both streams in turn",
         {Out("1\n"), Err("e1 "), Out("2\n"), Err("e2"), "exit:7"},
         "1\n2\n",
         "e1 e2",
         "2",
         7},
        {"reads its input", {"stdin"}, "stdin:0\n", "", "stdin:0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriterRun run = RunWriter(c.actions);
        EXPECT_EQ(run.result.exit_code, ReportedExitCode(c.exit_code));
        EXPECT_EQ(run.result.err_msg, c.err);
        EXPECT_EQ(run.result.last_line, c.last_line);
        EXPECT_EQ(run.console, c.out);  // standard output echoed as it is, standard error never
    }
}

TEST(ExecuteCommand, KeepsOnlyTheEndOfALongLine) {
    const std::string line = Repeat("0123456789", 5000);
    WriterRun run = RunWriter({"outfill:5000:" + Hex("0123456789")});
    EXPECT_EQ(run.console, line);
    const std::string& last = run.result.last_line;
    EXPECT_GE(last.size(), 1024u);
    EXPECT_LE(last.size(), 2048u);
    EXPECT_EQ(line.substr(line.size() - last.size()), last);
}

TEST(ExecuteCommand, KeepsOnlyTheEndOfALongErrorText) {
    const std::string text = Repeat("abcdefghij", 10000);
    WriterRun run = RunWriter({"errfill:10000:" + Hex("abcdefghij")});
    const std::string& err = run.result.err_msg;
    EXPECT_GE(err.size(), 2048u);
    EXPECT_LE(err.size(), 4096u);
    EXPECT_EQ(text.substr(text.size() - err.size()), err);
    EXPECT_EQ(run.console, "");
}

// More than any pipe holds, on both streams: neither stream may block the child.
TEST(ExecuteCommand, EchoesLargeOutputWholeWhileDrainingStandardError) {
    WriterRun run =
        RunWriter({"outfill:300000:" + Hex("line\n"), "errfill:300000:" + Hex("E"), Out("last")});
    EXPECT_EQ(run.result.exit_code, 0);
    EXPECT_EQ(run.console, Repeat("line\n", 300000) + "last");
    EXPECT_EQ(run.result.last_line, "last");
    EXPECT_EQ(run.result.err_msg, std::string(2048, 'E'));
}

// The program splits its command line itself: quotes group, with or without blanks inside.
TEST(ExecuteCommand, PassesQuotedArgumentsWithAndWithoutBlanks) {
    WriterRun run = RunWriter({"args", "\"abc\"", "\"a b\"", "plain"});
    EXPECT_EQ(run.result.last_line, "[abc][a b][plain]");
    EXPECT_EQ(run.result.exit_code, 0);
}

// Values quoted by the build's rule reach the program through the real interpreter as one
// argument each, unchanged, whatever the interpreter would otherwise make of them.
TEST(ExecuteCommand, QuotedValuesReachTheProgramUnchanged) {
    const std::vector<std::string> values = {"",
                                             "a  b",
                                             R"(x" & echo INJECTED %USERNAME% & echo "y)",
                                             "%PATH%",
                                             "%PATH:~0,3%",
                                             "!PATH!",
                                             "$HOME `id` $(id)",
                                             "it's",
                                             R"(C: b\)",
                                             R"(a"b)",
                                             R"(\")",
                                             "^",
                                             "&|<>();",
                                             "50%",
                                             "%%",
                                             R"(x"; echo injected; echo "$(echo sub))"};
    std::vector<std::string> actions = {"args"};
    std::string expected;
    for (const std::string& value : values) {
        std::string quoted;
        ASSERT_TRUE(QuoteForInterpreter(value, &quoted).ok) << value;
        actions.push_back(quoted);
        expected += "[" + value + "]";
    }
    WriterRun run = RunWriter(actions);
    EXPECT_EQ(run.result.last_line, expected);
    EXPECT_EQ(run.result.err_msg, "");
    EXPECT_EQ(run.result.exit_code, 0);
}

// The line goes to the interpreter whole, so its own syntax works.
TEST(ExecuteCommand, RunsTheLineThroughTheInterpreter) {
    WriterRun run;
    {
        StdoutCapture capture;
        run.result = ExecuteCommand(WriterCommand({Out("one\n")}) + " && " +
                                    WriterCommand({Out("two\n"), "exit:6"}));
        run.console = capture.Stop();
    }
    EXPECT_EQ(run.console, "one\ntwo\n");
    EXPECT_EQ(run.result.last_line, "two");
    EXPECT_EQ(run.result.exit_code, 6);
}

// The child writes a marker and then waits for a file that the test makes only once it has
// seen the marker on its own standard output: the child ends with 0 only if the echo came
// while it was still running, and with 3 (after a minute) if not.
TEST(ExecuteCommand, EchoesOutputWhileTheChildStillRuns) {
    ScopedTempDir folder;
    const std::string flag = folder.File("seen");
    const std::string marker = "marker-7f3a\n";
    StdoutCapture capture;
    std::thread watcher([&] {
        if (capture.WaitFor(marker, std::chrono::seconds(90))) WriteTextFile(flag, "");
    });
    ExecuteResult result = ExecuteCommand(
        WriterCommand({Err("hidden"), Out(marker), "waitfile:" + Hex(flag), Out("done\n")}));
    std::string console = capture.Stop();
    watcher.join();
    EXPECT_EQ(result.exit_code, 0) << "the marker did not reach the console while the child ran";
    EXPECT_EQ(result.last_line, "done");
    EXPECT_EQ(result.err_msg, "hidden");
    EXPECT_EQ(console, marker + "done\n");
}

TEST(ExecuteCommand, AnEmptyCommandRunsTheInterpreterAlone) {
    WriterRun run;
    {
        StdoutCapture capture;
        run.result = ExecuteCommand("");
        run.console = capture.Stop();
    }
    EXPECT_EQ(run.result.exit_code, 0);
    EXPECT_EQ(run.result.err_msg, "");
    EXPECT_EQ(run.result.last_line, "");
    EXPECT_EQ(run.console, "");
}

TEST(ExecuteCommand, ReportsAnInterpreterThatCannotBeStarted) {
    ExecuteResult result = ExecuteCommandWith("nuvex-no-such-interpreter", "echo hi");
    EXPECT_EQ(result.exit_code, -1);
    EXPECT_EQ(result.err_msg, "Failed to create a subprocess.\n");
    EXPECT_EQ(result.last_line, "");
}

// The caller's hook runs while a quiet child sleeps, and while a busy one floods the pipe, and
// the command's result is what it would be without it.
TEST(ExecuteCommand, CallsTheWaitingHookWhileTheCommandRuns) {
    struct Case {
        const char* name;
        std::vector<std::string> actions;
        int min_calls;
        const char* last_line;
    };
    const std::vector<Case> cases = {
        {"quiet for 300 ms", {"sleep:300", Out("done\n")}, 5, "done"},
        // 36364 whole lines of 11 bytes.
        {"writing for a while", {"outfill:400004:" + Hex("0123456789\n")}, 1, "0123456789"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        ExecuteResult result;
        {
            StdoutCapture capture;
            result = ExecuteCommand(WriterCommand(c.actions), [&calls] { ++calls; });
            capture.Stop();
        }
        EXPECT_EQ(result.exit_code, 0);
        EXPECT_EQ(result.err_msg, "");
        EXPECT_EQ(result.last_line, c.last_line);
        EXPECT_GE(calls, c.min_calls);
    }
}

}  // namespace nuvex
