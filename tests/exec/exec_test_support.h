#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "exec/child_process.h"
#include "tests/support/scoped_temp_dir.h"

namespace nuvex {

// What the exec tests need of the platform, and a capture of the program's own standard output.

// The command that runs the child_writer helper (beside the test program) with `actions`.
std::string WriterCommand(const std::vector<std::string>& actions);

// Starts child_writer with `actions` directly (no interpreter) through SpawnChild.
int SpawnWriter(const std::vector<std::string>& actions, unsigned options, ChildProcess& child);

// The exit code the interpreter reports for a child that exits with `code`.
int32_t ReportedExitCode(int code);

bool WriteTextFile(const std::string& path, const std::string& text);

// Child_writer arguments for bytes given as text.
std::string Hex(const std::string& bytes);
std::string Out(const std::string& bytes);  // "out:<hex>"
std::string Err(const std::string& bytes);  // "err:<hex>"

// The program's standard output, sent into a pipe while this object captures it.
class StdoutRedirect {
  public:
    virtual ~StdoutRedirect() = default;
    virtual size_t Read(char* buffer, size_t size) = 0;  // blocks; 0 at the end
    virtual void Restore() = 0;  // gives standard output back; Read then reaches its end
};
std::unique_ptr<StdoutRedirect> RedirectStdout();

class StdoutCapture {
  public:
    StdoutCapture();
    ~StdoutCapture();

    // Gives standard output back and returns everything written to it meanwhile.
    std::string Stop();
    // True once `text` has been written, false when the time is up or the capture stopped.
    bool WaitFor(const std::string& text, std::chrono::seconds timeout);

  private:
    std::unique_ptr<StdoutRedirect> redirect_;
    std::thread reader_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string text_;
    bool stopped_ = false;
};

// CPU time (user and system) this process has spent so far, in seconds.
double ProcessCpuSeconds();

// The platform's null device, as the interpreter names it in a redirection.
const char* NullDevice();

// The process id a child_writer "pidfile:" action wrote, once it is there; 0 when it has not
// come after `timeout`.
unsigned long WaitForPidFile(const std::string& path, std::chrono::seconds timeout);

// The pidfile: action that writes to `path`, and the words of a spawn: action.
std::string PidFile(const std::string& path);
std::string Spawn(const std::vector<std::string>& actions);

// True once the process with this id is no longer running (an unreaped zombie counts as ended),
// false when it still runs after `timeout`.
bool ProcessEnds(unsigned long pid, std::chrono::seconds timeout);

}  // namespace nuvex
