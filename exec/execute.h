#pragma once

#include <functional>
#include <string>

#include "exec/execute_options.h"
#include "exec/execute_result.h"

namespace nuvex {

// Running the window's commands and opening help targets.

// Runs a UTF-8 command line through the platform's command interpreter (cmd.exe /v:off /s /c
// with the line as it is on Windows, /bin/sh -c with the whole line on Linux) and returns when it
// has ended. Its standard output is echoed on the program's standard output as it arrives; its
// standard error is kept, never shown. An empty line runs the interpreter with no command.
// `while_waiting`, when given, is called while the command runs (see CaptureChildOutput), so a
// window can keep painting meanwhile.
ExecuteResult ExecuteCommand(const std::string& command,
                             const std::function<void()>& while_waiting = {});

// The same run with what ExecuteOptions adds: the output as it comes, and a way to stop it.
ExecuteResult ExecuteCommand(const std::string& command, const ExecuteOptions& options);

// ExecuteCommand with another interpreter program in place of the platform's (kept separate so a
// start failure can be shown; the window always uses ExecuteCommand).
ExecuteResult ExecuteCommandWith(const std::string& interpreter, const std::string& command,
                                 const std::function<void()>& while_waiting = {});
ExecuteResult ExecuteCommandWith(const std::string& interpreter, const std::string& command,
                                 const ExecuteOptions& options);

// The platform's interpreter: "cmd.exe" or "/bin/sh".
extern const char* const kCommandInterpreter;

// Opens a web address or a file ("file:" and its full path) with its default application,
// through the platform's open call and never through an interpreter, so no character of the
// target can change what is run. exit_code is 0 once the target was handed over, non-zero when
// it could not be.
//
// Where the open call is a program that may go on running the application itself (xdg-open
// without a desktop runs the browser in the foreground), it is waited for only a moment, with
// `while_waiting` called meanwhile: an opener that ends within kOpenerWaitMs gives its verdict;
// one that still runs then has handed the target over as far as the caller is concerned, and is
// left to go on alone (it is reaped when it ends).
constexpr int kOpenerWaitMs = 1500;
ExecuteResult OpenWithDefaultApp(const std::string& target,
                                 const std::function<void()>& while_waiting = {});

// The program OpenWithDefaultApp hands its targets to, when that is a program the system may
// lack ("xdg-open" on Linux) and it is not found; otherwise empty (Windows' shell is always
// there).
std::string MissingOpener();

// What the open call gets: a file target without its leading "file:", anything else unchanged.
std::string DefaultAppTarget(const std::string& target);

}  // namespace nuvex
