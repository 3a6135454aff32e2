#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "output/output_text.h"

namespace nuvex {

// The progress an output line reports, by an entry's "progress_regex": a line the pattern
// matches (anywhere in it, in the validators' dialect) gives the first number in it, digits
// with an optional decimal part ("42", "42.5"), read as a percentage. Nothing when the line does
// not match, holds no number, or its first number is above 100: that is no percentage, and a bar
// pinned at its end would tell the user the run is nearly done when it may not be.
std::optional<double> ReadProgress(const std::string& pattern, const std::string& line);

// How many of the newest lines LatestProgress looks at: a line that a flood of later lines has
// followed within one read is stale already, and matching every line would cost the view.
constexpr size_t kProgressLinesLooked = 64;

// The progress of the newest line that reports one among `lines` from `first` on (the lines an
// OutputText::Change says changed), looking at kProgressLinesLooked lines at most.
// Lines is OutputLines, a std::deque<OutputLine> or any such sequence with size() and [].
template <typename Lines>
std::optional<double> LatestProgress(const std::string& pattern, const Lines& lines, size_t first) {
    size_t looked = 0;
    for (size_t i = lines.size(); i > first && looked < kProgressLinesLooked; --i, ++looked) {
        std::optional<double> progress = ReadProgress(pattern, lines[i - 1].text);
        if (progress) return progress;
    }
    return std::nullopt;
}

}  // namespace nuvex
