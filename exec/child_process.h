#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace nuvex {

// A child process with its standard streams on pipes: started by SpawnChild (declared per
// platform, since the argument vector is in the platform's own characters), read without
// blocking, and joined. Everything happens on the calling thread.

// Start options of SpawnChild.
enum ChildOption : unsigned {
    kChildCombineOutput = 0x1,  // standard error goes into the standard-output pipe
    kChildInheritEnv = 0x2,     // accepted; the child always inherits the environment
    kChildAsync = 0x4,          // output pipes that never block a read
    kChildNoWindow = 0x8,       // Windows: no console window for the child
    kChildSearchPath = 0x10,    // accepted; the program is always searched for by the system
};

enum ChildStream { kChildStdout = 0, kChildStderr = 1 };

// The most a read takes; a chunk buffer holds this many bytes and a NUL. POSIX pipes are read in
// larger pieces: there every read is a system call, and 1024-byte reads made a child's large
// output cost Nuvex seven times as long as 64 KiB reads (bench/exec_bench.py).
#ifdef _WIN32
constexpr size_t kChildChunkSize = 1024;
#else
constexpr size_t kChildChunkSize = 64 * 1024;
#endif

struct ChildPipes;  // the platform's pipes and process, private to child_process_<platform>.cpp

struct ChildProcess {
    ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();  // releases what a join did not, without waiting

    std::unique_ptr<ChildPipes> pipes;
    // Set by the start; cleared by the owner once it sees the child has ended, and by the join.
    bool alive = false;
};

// Reads what the chosen pipe holds, at most kChildChunkSize bytes, into `chunk` (at least
// kChildChunkSize + 1 bytes, NUL-terminated after the bytes read) and appends them to `text` by
// the tail rule with `limit`. In asynchronous mode it never waits. Returns the byte count, 0
// when nothing was available or the pipe is closed.
size_t ReadChildOutput(ChildProcess& child, ChildStream stream, char* chunk, std::string& text,
                       size_t limit);

// Waits up to `timeout_ms` (0: just asks) for the child to end; true once it has ended. It may
// return early when output arrives, so a caller that waits after an empty read still sees output
// as soon as it is written.
bool WaitForChildEnd(ChildProcess& child, int timeout_ms);

// Closes the child's input, waits without limit for it to end, stores its exit code and
// releases everything. When the code cannot be read: -1 and `message` set to kJoinFailureText.
void JoinChild(ChildProcess& child, int32_t* exit_code, std::string* message);

}  // namespace nuvex
