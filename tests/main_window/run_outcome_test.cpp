/*
 * Runs JudgeRun over a table of finished commands and checks what the user would be told. Each row
 * pairs an ExecuteResult with the entry's options as JSON text; the loop parses the text, passes
 * both to JudgeRun and compares the log text, box kind, box text and title. No command is started
 * and no window is needed. The rows also pin precedence: a stopped run is settled before its error
 * output or code counts, and checked error output before the exit code.
 */
#include "window/run_outcome.h"

#include <gtest/gtest.h>

#include "base/json_file.h"

namespace nuvex {

namespace {

using Box = RunOutcome::Box;

// One row of inputs and expected results. The title has no field because the loop derives it from
// the box kind.
struct OutcomeCase {
    const char* name;
    // Keys left out take their defaults: with "{}" error output fails the run, exit code 3 does
    // not, and a success gets a box.
    const char* entry;  // the GuiEntry's outcome keys
    // Filled by position: exit code, error output, last line of output, then how the command
    // ended, which most rows leave at its default.
    ExecuteResult result;
    // The whole log text, where empty means nothing is logged. An error adds its own newline, so
    // the error output "warning: x\n" ends in two.
    const char* log;
    Box box;
    const char* text;  // the box's text
};

TEST(JudgeRun, TakesTheFirstCaseThatApplies) {
    // Expects code 0, so 3 and -7 fail with the number in the text. The -1 of a failed start is
    // not reported that way, because its error output is judged first.
    const char* checked = R"({"check_exit_code":true,"exit_success":0})";
    // On a wrong code the last line replaces the "Invalid exit code" text even when it is empty;
    // on success an empty last line falls back to "Success!".
    const char* checked_last = R"({"check_exit_code":true,"show_last_line":true})";
    // Error output no longer fails the run by itself, but the code is then judged even without
    // check_exit_code: with a warning present, 0 passes and 127 fails.
    const char* unchecked_err = R"({"check_stderr":false})";
    const char* unchecked_err_code = R"({"check_stderr":false,"check_exit_code":true})";
    const OutcomeCase cases[] = {
        {"error output fails whatever the code",
         "{}",
         {0, "warning: x\n", "out"},
         "[RunCommand] Error: warning: x\n\n",
         Box::Error,
         "warning: x\n"},
        {"a start failure",
         checked,
         {-1, "Failed to create a subprocess.\n", ""},
         "[RunCommand] Error: Failed to create a subprocess.\n\n",
         Box::Error,
         "Failed to create a subprocess.\n"},
        {"a wrong exit code",
         checked,
         {3, "", "last"},
         "[RunCommand] Error: Invalid exit code (3)\n",
         Box::Error,
         "Invalid exit code (3)"},
        {"a negative exit code",
         checked,
         {-7, "", ""},
         "[RunCommand] Error: Invalid exit code (-7)\n",
         Box::Error,
         "Invalid exit code (-7)"},
        {"a wrong code shows the last line",
         checked_last,
         {3, "", "it broke"},
         "[RunCommand] Error: it broke\n",
         Box::Error,
         "it broke"},
        {"even an empty last line",
         checked_last,
         {3, "", ""},
         "[RunCommand] Error: \n",
         Box::Error,
         ""},
        {"another expected code",
         R"({"check_exit_code":true,"exit_success":2})",
         {2, "", ""},
         "",
         Box::Message,
         "Success!"},
        {"the code is judged only on request", "{}", {3, "", ""}, "", Box::Message, "Success!"},
        {"a quiet success",
         R"({"show_success_dialog":false,"show_last_line":true})",
         {0, "", "x"},
         "[RunCommand] Done\n",
         Box::None,
         ""},
        {"the last line as the success text",
         R"({"show_last_line":true})",
         {0, "", "done"},
         "",
         Box::Message,
         "done"},
        {"no output gives the plain success",
         R"({"show_last_line":true})",
         {0, "", ""},
         "",
         Box::Message,
         "Success!"},
        {"error output judged by the code alone",
         unchecked_err,
         {0, "warning: x\n", "out"},
         "",
         Box::Message,
         "Success!"},
        {"error output with a wrong code",
         unchecked_err_code,
         {3, "warning: x\n", "out"},
         "[RunCommand] Error: Invalid exit code (3)\n",
         Box::Error,
         "Invalid exit code (3)"},
        {"error output with the right code, quietly",
         R"({"check_stderr":false,"check_exit_code":true,"show_success_dialog":false})",
         {0, "warning: x\n", ""},
         "[RunCommand] Done\n",
         Box::None,
         ""},
        {"unchecked error output: a missing program fails by its code",
         unchecked_err,
         {127, "sh: 1: nuvex_missing: not found\n", ""},
         "[RunCommand] Error: Invalid exit code (127)\n",
         Box::Error,
         "Invalid exit code (127)"},
        {"unchecked error output: the expected code is exit_success",
         R"({"check_stderr":false,"exit_success":3})",
         {3, "warning: x\n", ""},
         "",
         Box::Message,
         "Success!"},
        {"a NUL in the output does not cut the last line",
         R"({"show_last_line":true})",
         {0, "", std::string("last\0line", 9)},
         "",
         Box::Message,
         "lastline"},
        {"nor the error text",
         "{}",
         {0, std::string("a\0\nwarning\n", 11), ""},
         "[RunCommand] Error: a\nwarning\n\n",
         Box::Error,
         "a\nwarning\n"},
        {"error output still fails when asked",
         R"({"check_stderr":true})",
         {0, "warning: x\n", "out"},
         "[RunCommand] Error: warning: x\n\n",
         Box::Error,
         "warning: x\n"},
        {"a start failure fails whatever the entry",
         unchecked_err,
         {-1, "Failed to create a subprocess.\n", "", CommandEnd::StartFailed},
         "[RunCommand] Error: Failed to create a subprocess.\n\n",
         Box::Error,
         "Failed to create a subprocess.\n"},
        {"a join failure too",
         unchecked_err,
         {-1, "Failed to join a subprocess.\n", "", CommandEnd::JoinFailed},
         "[RunCommand] Error: Failed to join a subprocess.\n\n",
         Box::Error,
         "Failed to join a subprocess.\n"},
        {"a stopped run is logged, with no box",
         checked,
         {143, "Terminated\n", "half", CommandEnd::Stopped},
         "[RunCommand] Stopped\n",
         Box::None,
         ""},
    };
    for (const OutcomeCase& c : cases) {
        // The checks below sit on the same lines for each row, so the name is what tells a failing
        // row apart.
        SCOPED_TRACE(c.name);
        rapidjson::Document entry;
        // A row whose JSON does not parse ends the whole test, leaving the later rows unchecked.
        ASSERT_TRUE(ParseJsonText(c.entry, entry).ok);
        const RunOutcome outcome = JudgeRun(c.result, entry);
        // A success shown in a box logs nothing, while a quiet one logs "Done".
        EXPECT_EQ(outcome.log, c.log);
        EXPECT_EQ(outcome.box, c.box);
        EXPECT_EQ(outcome.text, c.text);
        // The title follows the kind alone: it is "Success" even when the text is a last line such
        // as "done", and empty without a box.
        const char* title = c.box == Box::Error ? "Error" : c.box == Box::Message ? "Success" : "";
        EXPECT_EQ(outcome.title, title);
    }
}

}  // namespace

}  // namespace nuvex
