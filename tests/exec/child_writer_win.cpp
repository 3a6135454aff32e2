/*
 * Supplies the helper's process calls through the Windows API; the signal and session calls do
 * nothing here.
 */
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "tests/exec/child_writer.h"

void UseBinaryStdio() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

unsigned long CurrentProcessId() { return GetCurrentProcessId(); }

// The actions are plain words, so the command line needs quotes only around the program.
bool StartAgain(const std::vector<std::string>& args) {
    char self[MAX_PATH];
    DWORD size = GetModuleFileNameA(nullptr, self, MAX_PATH);
    // A result of MAX_PATH means the path was cut short, so it cannot name the program.
    if (size == 0 || size == MAX_PATH) return false;
    std::string line = std::string("\"") + self + "\"";
    for (const std::string& arg : args) line += " " + arg;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    // The three handles count only with this flag, and CreateProcessA must also be told to inherit
    // handles.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION info = {};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &info)) {
        return false;
    }
    // Closing these handles does not end the child.
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return true;
}

void IgnoreTerminationSignal() {}

void LeaveSession() {}
