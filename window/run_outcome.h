#pragma once

#include <rapidjson/document.h>

#include <string>

#include "exec/execute_result.h"

namespace nuvex {

// How a finished command is reported: at most one log line and at most one box.
struct RunOutcome {
    enum class Box { None, Message, Error };
    std::string log;  // a whole line with its line feed, or empty
    Box box = Box::None;
    std::string title;
    std::string text;
};

// Judges a run by the entry's "check_exit_code", "exit_success", "show_last_line",
// "show_success_dialog" and "check_stderr": any standard-error text is a failure whatever the
// exit code (unless "check_stderr" is false: then only a start or join failure is, and the run
// is judged by its exit code as if "check_exit_code" were true), the exit code counts only when
// the entry asks for the check, and a success may go unannounced. A run the user stopped is
// logged and gets no box. The texts shown are the command's with any NUL dropped, in UTF-8
// (ChildTextToUtf8).
RunOutcome JudgeRun(const ExecuteResult& result, const rapidjson::Value& entry);

}  // namespace nuvex
