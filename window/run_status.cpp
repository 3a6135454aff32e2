/*
 * Builds the status texts from elapsed seconds; both go through Duration, which picks units by
 * size and cuts fractions off instead of rounding.
 */
#include "window/run_status.h"

#include <cmath>
#include <cstdio>

namespace nuvex {

namespace {

std::string Duration(double seconds, bool tenths) {
    // The negated comparison also catches NaN, which becomes 0 like a negative value.
    if (!(seconds > 0.0)) seconds = 0.0;
    char text[48];
    if (seconds < 60.0) {
        // Without the floor, 59.97 would print as "60.0 s" in the branch for less than a minute;
        // with it, "59.9 s".
        if (tenths)
            std::snprintf(text, sizeof text, "%.1f s", std::floor(seconds * 10.0) / 10.0);
        else
            std::snprintf(text, sizeof text, "%d s", static_cast<int>(seconds));
        return text;
    }
    const long long whole = static_cast<long long>(seconds);
    if (whole < 3600) {
        std::snprintf(text, sizeof text, "%lld min %02lld s", whole / 60, whole % 60);
    } else {
        // 3725 seconds gives "1 h 02 min 05 s".
        std::snprintf(text, sizeof text, "%lld h %02lld min %02lld s", whole / 3600,
                      whole / 60 % 60, whole % 60);
    }
    return text;
}

}  // namespace

std::string RunningStatus(double seconds) { return "Running for " + Duration(seconds, false); }

std::string EndedStatus(const ExecuteResult& result, double seconds) {
    const std::string after = " after " + Duration(seconds, true);
    switch (result.end) {
        case CommandEnd::Stopped:
            return "Stopped" + after;
        // No time is added, as nothing ran.
        case CommandEnd::StartFailed:
            return "Could not be started";
        case CommandEnd::JoinFailed:
            return "Its end could not be read" + after;
        case CommandEnd::Exited:
            break;
    }
    return "Exited with code " + std::to_string(result.exit_code) + after;
}

}  // namespace nuvex
