// Opening a target on Linux: xdg-open gets the target as one argument. A fake xdg-open, put
// first on PATH, records what it was given, so no desktop is needed.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "exec/execute.h"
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

}  // namespace nuvex
