#include "window/run_outcome.h"

#include <algorithm>

#include "base/json_member.h"
#include "output/child_text.h"

namespace nuvex {

namespace {

RunOutcome Failure(const std::string& text) {
    return RunOutcome{"[RunCommand] Error: " + text + "\n", RunOutcome::Box::Error, "Error", text};
}

RunOutcome Success(const std::string& text) {
    return RunOutcome{std::string(), RunOutcome::Box::Message, "Success", text};
}

// A box takes its text as a C string: a NUL the command wrote would end it there and hide the
// rest. It is dropped, as the output view drops it. The rest is read as the view reads it.
std::string BoxText(const std::string& output) {
    std::string text = output;
    text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
    return ChildTextToUtf8(text);
}

}  // namespace

RunOutcome JudgeRun(const ExecuteResult& result, const rapidjson::Value& entry) {
    const bool check_stderr = GetBoolOr(entry, "check_stderr", true);
    // A run whose standard error is not judged is judged by its exit code: were it judged by
    // neither, a program that is not even found would be a success.
    const bool check_exit_code = GetBoolOr(entry, "check_exit_code", false) || !check_stderr;
    const int32_t exit_success = GetIntOr(entry, "exit_success", 0);
    const bool show_last_line = GetBoolOr(entry, "show_last_line", false);
    const bool show_success_dialog = GetBoolOr(entry, "show_success_dialog", true);
    const std::string err_text = BoxText(result.err_msg);
    const std::string last_line = BoxText(result.last_line);

    if (result.end == CommandEnd::Stopped) {
        RunOutcome stopped;
        stopped.log = "[RunCommand] Stopped\n";
        return stopped;
    }
    const bool ran = result.end == CommandEnd::Exited;
    if (!result.err_msg.empty() && (check_stderr || !ran)) return Failure(err_text);
    if (check_exit_code && result.exit_code != exit_success) {
        return Failure(show_last_line
                           ? last_line
                           : "Invalid exit code (" + std::to_string(result.exit_code) + ")");
    }
    if (!show_success_dialog) {
        RunOutcome done;
        done.log = "[RunCommand] Done\n";
        return done;
    }
    if (show_last_line && !last_line.empty()) return Success(last_line);
    return Success("Success!");
}

}  // namespace nuvex
