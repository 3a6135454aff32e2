/*
 * Turns a finished run and its entry's options into a log line and a box through an ordered chain
 * of checks, where the first match returns.
 */
#include "window/run_outcome.h"

#include "base/json_member.h"

namespace nuvex {

namespace {

RunOutcome Failure(const std::string& text) {
    return RunOutcome{"[RunCommand] Error: " + text + "\n", RunOutcome::Box::Error, "Error", text};
}

RunOutcome Success(const std::string& text) {
    return RunOutcome{std::string(), RunOutcome::Box::Message, "Success", text};
}

}  // namespace

RunOutcome JudgeRun(const ExecuteResult& result, const rapidjson::Value& entry) {
    const bool check_exit_code = GetBoolOr(entry, "check_exit_code", false);
    const int32_t exit_success = GetIntOr(entry, "exit_success", 0);
    const bool show_last_line = GetBoolOr(entry, "show_last_line", false);
    const bool show_success_dialog = GetBoolOr(entry, "show_success_dialog", true);
    const bool check_stderr = GetBoolOr(entry, "check_stderr", true);

    // Tested first, so error text or an exit code left behind by stopping the command is not
    // reported as a failure.
    if (result.end == CommandEnd::Stopped) {
        RunOutcome stopped;
        stopped.log = "[RunCommand] Stopped\n";
        return stopped;
    }
    const bool ran = result.end == CommandEnd::Exited;
    // With check_stderr false, an exited run's error text is passed over and the exit code check
    // still applies; any other end still reports its message.
    if (!result.err_msg.empty() && (check_stderr || !ran)) return Failure(result.err_msg);
    if (check_exit_code && result.exit_code != exit_success) {
        return Failure(show_last_line
                           ? result.last_line
                           : "Invalid exit code (" + std::to_string(result.exit_code) + ")");
    }
    if (!show_success_dialog) {
        RunOutcome done;
        done.log = "[RunCommand] Done\n";
        return done;
    }
    // An empty last line falls back to the fixed text, so the success box always has something to
    // say.
    if (show_last_line && !result.last_line.empty()) return Success(result.last_line);
    return Success("Success!");
}

}  // namespace nuvex
