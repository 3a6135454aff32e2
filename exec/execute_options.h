#pragma once

#include <atomic>
#include <cstddef>
#include <functional>

#include "exec/child_process.h"

namespace nuvex {

// What a caller may add to a command's run. None of it changes what is echoed on the console or
// what the result holds, except that a stop makes the result say so.
struct ExecuteOptions {
    // Called while the command runs (see CaptureChildOutput), so a window can keep painting.
    std::function<void()> while_waiting;

    // Called with every piece of output as it is read, standard output and standard error in the
    // order they were read, each piece whole (NUL bytes included) and at most kChildChunkSize
    // bytes. It runs on the caller's thread between reads, so it should be quick.
    std::function<void(ChildStream stream, const char* bytes, size_t count)> on_output;

    // When given, the command runs with everything it starts in a process group (Linux) or a job
    // object (Windows) of its own, and once the flag is set the whole tree is ended: on Linux a
    // SIGTERM to the group, then a SIGKILL after kStopGraceMs (or at once when the command and
    // whatever held its output have gone before); on Windows the job is terminated. The run then
    // returns with `end` set to CommandEnd::Stopped. The flag may be set from any thread, or
    // from the two callbacks above.
    const std::atomic<bool>* stop = nullptr;

    // Standard error goes into the pipe of standard output, so the two reach the caller in the
    // order the command wrote them, which no reading of two pipes can tell for sure. Everything
    // then counts as standard output: it is echoed, handed over as kChildStdout and may be the
    // last line, and the result's err_msg holds only a start or join failure.
    bool combine_output = false;
};

// How long a stopped command may take to end after the polite signal, and then how long the
// capture waits for the killed tree to let go of its output before it returns anyway.
constexpr int kStopGraceMs = 2000;

// The SpawnChild options of a command run with `options`: a child that may be stopped gets a
// group of its own (a terminal's Ctrl+C then reaches it through the program, see
// exec/program_end.h), and combined output its one pipe.
unsigned CommandSpawnOptions(const ExecuteOptions& options);

}  // namespace nuvex
