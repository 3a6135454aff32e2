/*
 * Supplies the Linux side of the exec test support: starting the child_writer beside the test
 * program, sending standard output into a pipe, and reading CPU time and process states. The
 * redirect works on descriptor 1 itself, so it catches whatever this process writes there, through
 * stdio or not.
 */
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "exec/child_process_posix.h"
#include "tests/exec/exec_test_support.h"

namespace nuvex {

namespace {

std::string WriterPath() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "child_writer")
        .string();
}

class PipeRedirect : public StdoutRedirect {
  public:
    PipeRedirect() {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        read_ = fds[0];
        saved_ = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
        dup2(fds[1], STDOUT_FILENO);
        // Descriptor 1 is now the writing end; a second one left open here would keep Read from
        // reaching its end after Restore.
        close(fds[1]);
    }
    ~PipeRedirect() override {
        Restore();
        if (read_ >= 0) close(read_);
    }
    size_t Read(char* buffer, size_t size) override {
        // A pipe that was never made and a read error both look like the end of the output.
        ssize_t count = read_ < 0 ? 0 : read(read_, buffer, size);
        return count > 0 ? static_cast<size_t>(count) : 0;
    }
    // Putting the saved descriptor back closes the pipe's only writing end.
    void Restore() override {
        // Makes a second call harmless: the destructor calls this again after an explicit Restore.
        if (saved_ < 0) return;
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
        saved_ = -1;
    }

  private:
    int read_ = -1;
    int saved_ = -1;
};

}  // namespace

std::string WriterCommand(const std::vector<std::string>& actions) {
    // Only the path is quoted; the interpreter sees the actions as they are and strips any quotes
    // they carry.
    std::string command = "\"" + WriterPath() + "\"";
    for (const std::string& action : actions) command += " " + action;
    return command;
}

int SpawnWriter(const std::vector<std::string>& actions, unsigned options, ChildProcess& child) {
    std::string path = WriterPath();
    std::vector<const char*> argv = {path.c_str()};
    for (const std::string& action : actions) argv.push_back(action.c_str());
    argv.push_back(nullptr);
    return SpawnChild(argv.data(), options, child);
}

// A POSIX exit status keeps only the low eight bits, so -5 is reported as 251.
int32_t ReportedExitCode(int code) { return code & 0xFF; }

std::unique_ptr<StdoutRedirect> RedirectStdout() { return std::make_unique<PipeRedirect>(); }

double ProcessCpuSeconds() {
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

const char* NullDevice() { return "/dev/null"; }

namespace {

// The state letter of /proc/<pid>/stat, after the parenthesised name; '\0' when there is none.
char ProcessState(unsigned long pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The name may itself hold parentheses, so the last one counts: in "7 (a) b) S 1" the state S
    // stands two characters after it.
    size_t name_end = stat.rfind(')');
    return name_end == std::string::npos || name_end + 2 >= stat.size() ? '\0' : stat[name_end + 2];
}

}  // namespace

bool ProcessEnds(unsigned long pid, std::chrono::seconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        char state = ProcessState(pid);
        // A missing entry means the process is gone; Z is a zombie and X a dead process.
        if (state == '\0' || state == 'Z' || state == 'X') return true;
        // Checked after the state, so even a zero timeout looks once.
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace nuvex
