// The child-process facility below ExecuteCommand, in the modes ExecuteCommand does not use.
#include "exec/child_process.h"

#include <gtest/gtest.h>

#include <string>

#include "exec/execute_result.h"
#include "tests/exec/exec_test_support.h"

namespace nuvex {

namespace {

// The streams that have something, once one has (at most 30 s).
unsigned WaitUntilReady(ChildProcess& child) {
    unsigned ready = 0;
    for (int i = 0; i < 1500 && ready == 0; ++i) {
        WaitForChildOutput(child, 20);
        ready = ChildOutputReady(child);
    }
    return ready;
}

// Reads a stream with blocking reads until its end.
std::string ReadToEnd(ChildProcess& child, ChildStream stream, size_t limit) {
    std::string text;
    char chunk[kChildChunkSize + 1];
    // The body is empty because the call itself adds to text. A result of 0 or below ends the
    // loop, so a read error looks like the end of the stream.
    while (ReadChildOutput(child, stream, chunk, text, limit) > 0) {
    }
    return text;
}

}  // namespace

TEST(ChildProcess, CombinesStandardErrorIntoStandardOutput) {
    ChildProcess child;
    ASSERT_EQ(SpawnWriter({Out("A"), Err("B"), Out("C"), "exit:4"}, kChildCombineOutput, child), 0);
    EXPECT_TRUE(child.alive);
    // With both streams in one pipe the writing order is preserved.
    EXPECT_EQ(ReadToEnd(child, kChildStdout, 1024), "ABC");
    int32_t code = 0;
    std::string message;
    JoinChild(child, &code, &message);
    EXPECT_EQ(code, 4);
    EXPECT_EQ(message, "");
    EXPECT_FALSE(child.alive);
}

TEST(ChildProcess, ReadsSeparateStreamsAndKeepsTheBytesAfterANul) {
    ChildProcess child;
    ASSERT_EQ(SpawnWriter({Err("to err"), Out(std::string("to out\0shown", 12))}, 0, child), 0);
    EXPECT_EQ(ReadToEnd(child, kChildStdout, 1024), std::string("to out\0shown", 12));
    EXPECT_EQ(ReadToEnd(child, kChildStderr, 1024), "to err");
    int32_t code = -1;
    std::string message;
    JoinChild(child, &code, &message);
    EXPECT_EQ(code, 0);
}

// What has come on one stream is told apart from the other, which has nothing yet, so the
// capture reads the streams in the order they have something.
TEST(ChildProcess, TellsWhichStreamHasSomethingToRead) {
    ScopedTempDir folder;
    const std::string go = folder.File("go");
    ChildProcess child;
    ASSERT_EQ(SpawnWriter({Err("first"), "waitfile:" + Hex(go), Out("second")}, kChildAsync, child),
              0);
    EXPECT_EQ(WaitUntilReady(child), 1u << kChildStderr);
    std::string err;
    char chunk[kChildChunkSize + 1];
    while (ReadChildOutput(child, kChildStderr, chunk, err, 1024) > 0) {
    }
    EXPECT_EQ(err, "first");
    EXPECT_EQ(ChildOutputReady(child), 0u);
    ASSERT_TRUE(WriteTextFile(go, ""));
    EXPECT_EQ(WaitUntilReady(child) & (1u << kChildStdout), 1u << kChildStdout);
    int32_t code = -1;
    std::string message;
    JoinChild(child, &code, &message);
    EXPECT_EQ(code, 0);
}

TEST(ChildProcess, JoiningAChildThatNeverStartedIsAJoinFailure) {
    ChildProcess child;
    // Starts at 0 so that the -1 must come from JoinChild.
    int32_t code = 0;
    std::string message;
    JoinChild(child, &code, &message);
    EXPECT_EQ(code, -1);
    EXPECT_EQ(message, kJoinFailureText);
}

}  // namespace nuvex
