/*
 * Supplies the Windows side of the exec test support: starting child_writer.exe from beside the
 * test program, sending standard output into a pipe, and reading CPU time and process ends. Paths
 * and arguments are wide for a direct start and narrow for the interpreter's command line.
 */
#include <windows.h>

#include "exec/child_process_win.h"
#include "tests/exec/exec_test_support.h"
#include "tests/support/beside_program_win.h"
#include "tests/support/wide_text.h"

namespace nuvex {

namespace {

std::wstring WriterPathWide() { return BesideThisProgram(L"child_writer.exe"); }

// The program writes its echo to the standard-output handle, so swapping that handle is enough.
// The pipe is not inheritable: children must not hold its writing end open.
class PipeRedirect : public StdoutRedirect {
  public:
    PipeRedirect() {
        // On failure the handles stay null, so Restore does nothing and Read reports the end at
        // once.
        if (!CreatePipe(&read_, &write_, nullptr, 0)) return;
        saved_ = GetStdHandle(STD_OUTPUT_HANDLE);
        SetStdHandle(STD_OUTPUT_HANDLE, write_);
    }
    ~PipeRedirect() override {
        Restore();
        if (read_) CloseHandle(read_);
    }
    size_t Read(char* buffer, size_t size) override {
        DWORD count = 0;
        // Once the writing end is closed and the pipe is empty, ReadFile fails; that failure is
        // the normal end of the capture.
        if (!read_ || !ReadFile(read_, buffer, static_cast<DWORD>(size), &count, nullptr)) return 0;
        return count;
    }
    void Restore() override {
        if (!write_) return;
        SetStdHandle(STD_OUTPUT_HANDLE, saved_);
        // Closing the writing end is what lets a blocked Read finish; the null then turns later
        // calls into no-ops.
        CloseHandle(write_);
        write_ = nullptr;
    }

  private:
    HANDLE read_ = nullptr;
    HANDLE write_ = nullptr;
    HANDLE saved_ = nullptr;
};

}  // namespace

std::string WriterCommand(const std::vector<std::string>& actions) {
    std::string command = "\"" + nuvex::Narrow(WriterPathWide()) + "\"";
    for (const std::string& action : actions) command += " " + action;
    return command;
}

int SpawnWriter(const std::vector<std::string>& actions, unsigned options, ChildProcess& child) {
    std::vector<std::wstring> words = {WriterPathWide()};
    for (const std::string& action : actions) words.push_back(nuvex::Widen(action));
    std::vector<const wchar_t*> argv;
    // Pointers are taken only after words is complete, because growing it could move the strings
    // and leave them dangling.
    for (const std::wstring& word : words) argv.push_back(word.c_str());
    argv.push_back(nullptr);
    return SpawnChild(argv.data(), options, child);
}

// Windows keeps the whole 32-bit exit code, so -5 comes back as -5.
int32_t ReportedExitCode(int code) { return code; }

std::unique_ptr<StdoutRedirect> RedirectStdout() { return std::make_unique<PipeRedirect>(); }

double ProcessCpuSeconds() {
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
    auto seconds = [](const FILETIME& time) {
        // A FILETIME counts 100 ns units in two halves; 15,000,000 of them make 1.5 seconds.
        return ((static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime) /
               1e7;
    };
    return seconds(kernel) + seconds(user);
}

const char* NullDevice() { return "NUL"; }

bool ProcessEnds(unsigned long pid, std::chrono::seconds timeout) {
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    // A process that cannot be opened is taken as ended.
    if (!process) return true;
    // The process handle becomes signalled when the process ends; the wait takes milliseconds, so
    // 5 seconds is passed as 5000.
    DWORD waited = WaitForSingleObject(process, static_cast<DWORD>(timeout.count() * 1000));
    CloseHandle(process);
    return waited == WAIT_OBJECT_0;
}

}  // namespace nuvex
