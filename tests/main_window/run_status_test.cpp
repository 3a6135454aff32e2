/*
 * Checks the status texts of a run: RunningStatus for one still going, from its seconds alone, and
 * EndedStatus for a finished one, from its result and its seconds.
 */
#include "window/run_status.h"

#include <gtest/gtest.h>

namespace nuvex {
namespace {

ExecuteResult Ended(CommandEnd end, int32_t code) {
    ExecuteResult result;
    result.end = end;
    result.exit_code = code;
    return result;
}

// Fractions are cut, not rounded, so 59.9 stays below the minute. 3725 is 3600 + 2 * 60 + 5, hence
// 1 h 02 min 05 s, with the smaller units padded to two digits.
TEST(RunStatusTest, RunningShowsWholeSecondsAndLongRunsInMinutesAndHours) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0.0, "Running for 0 s"},
        {0.99, "Running for 0 s"},
        {59.9, "Running for 59 s"},
        {60.0, "Running for 1 min 00 s"},
        {3599.5, "Running for 59 min 59 s"},
        {3725.0, "Running for 1 h 02 min 05 s"},
        {-3.0, "Running for 0 s"},  // a clock that went back
    };
    for (const auto& c : cases) EXPECT_EQ(RunningStatus(c.seconds), c.text) << c.seconds;
}

// Below a minute one decimal is kept, also cut: 3.46 gives 3.4. Only an exited run names its code,
// and a failed start gives no time.
TEST(RunStatusTest, TheEndSaysHowTheRunEndedAndAfterHowLong) {
    const struct {
        ExecuteResult result;
        double seconds;
        const char* text;
    } cases[] = {
        {Ended(CommandEnd::Exited, 0), 3.46, "Exited with code 0 after 3.4 s"},
        {Ended(CommandEnd::Exited, -1073741510), 0.0, "Exited with code -1073741510 after 0.0 s"},
        {Ended(CommandEnd::Stopped, -1), 12.0, "Stopped after 12.0 s"},
        {Ended(CommandEnd::Stopped, -1), 75.0, "Stopped after 1 min 15 s"},
        {Ended(CommandEnd::StartFailed, -1), 0.1, "Could not be started"},
        {Ended(CommandEnd::JoinFailed, -1), 2.0, "Its end could not be read after 2.0 s"},
    };
    for (const auto& c : cases) EXPECT_EQ(EndedStatus(c.result, c.seconds), c.text) << c.text;
}

}  // namespace
}  // namespace nuvex
