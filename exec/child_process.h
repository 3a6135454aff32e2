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
    kChildOwnGroup = 0x20,      // the child and all it starts form a process group (POSIX) or a
                                // job (Windows) of their own, so StopChildTree reaches them all
};

enum ChildStream { kChildStdout = 0, kChildStderr = 1 };

// The most a read takes; a chunk buffer holds this many bytes and a NUL. Every read is a system
// call, and under Wine a round trip to its server as well: 1024-byte reads made a child's large
// output cost Nuvex several times as long as 64 KiB reads (bench/exec_bench.py).
constexpr size_t kChildChunkSize = 64 * 1024;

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
// the tail rule with `limit`. In asynchronous mode it does not wait for output to come, and once
// WaitForChildEnd has seen the child's end, 0 means for sure that the pipe held nothing more.
// Returns the byte count, 0 when nothing was available or the pipe is closed.
size_t ReadChildOutput(ChildProcess& child, ChildStream stream, char* chunk, std::string& text,
                       size_t limit);

// Waits up to `timeout_ms` (0: just asks) for the child to end; true once it has ended. It may
// return early when output arrives, so a caller that waits after an empty read still sees output
// as soon as it is written.
bool WaitForChildEnd(ChildProcess& child, int timeout_ms);

// Waits up to `timeout_ms` for output (or the end of an output pipe), whether or not the child
// has ended: for the while after a stop, when what the child started may still hold its pipes.
void WaitForChildOutput(ChildProcess& child, int timeout_ms);

// The streams (bits 1 << kChildStdout, 1 << kChildStderr) that have something to read now: bytes,
// or the end of the pipe. Once the child has ended, every stream whose end has not been read.
unsigned ChildOutputReady(ChildProcess& child);

// True once both output pipes have reached their end: nothing holds their writing ends any more.
bool ChildOutputEnded(const ChildProcess& child);

// Ends the child and, when it was started with kChildOwnGroup, everything it started: on POSIX
// a SIGTERM to the group, or a SIGKILL when `force` is set; on Windows the job (or the child
// alone) is terminated either way. True when that end cannot be refused (SIGKILL, Windows).
bool StopChildTree(ChildProcess& child, bool force);

// Closes the child's input, waits without limit for it to end, stores its exit code and
// releases everything. When the code cannot be read: -1 and `message` set to kJoinFailureText.
void JoinChild(ChildProcess& child, int32_t* exit_code, std::string* message);

}  // namespace nuvex
