#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "output/output_text.h"

namespace nuvex {

// The progress an output line reports, by an entry's "progress_regex": a line the pattern
// matches (anywhere in it, in the validators' dialect) is read as a person reads it, since the
// dialect has no groups to point at the number. A number directly followed by "%" comes first
// (the last of them, as in "62,914,560  30%" or "Load: 2499 of 2500, 100% complete"), then a
// fraction "N/M" or "N of M" (its share in percent), then the line's first number. Numbers may
// have thousands separators ("62,914,560"), a decimal part ("42.5") and an exponent ("2.5e1").
// Nothing when the line does not match or holds no number, or when the number chosen is
// negative or above 100: that is no percentage, and a bar pinned at its end would tell the
// user the run is nearly done when it may not be.
std::optional<double> ReadProgress(const std::string& pattern, const std::string& line);

// How many of the newest lines LatestProgress looks at: a line that a flood of later lines has
// followed within one read is stale already, and matching every line would cost the view.
constexpr size_t kProgressLinesLooked = 64;

// The whole line that the line at `index` is a piece of (see OutputLine::continued), as far as
// it is kept, and the index of its first kept piece.
template <typename Lines>
std::string WholeLine(const Lines& lines, size_t index, size_t* first) {
    const bool from_stderr = lines[index].from_stderr;
    size_t begin = index;
    // Back to the first piece, or to the first one kept when the view dropped those before it.
    for (size_t i = index; i > 0 && lines[begin].continued && lines[begin].dropped_head.empty();) {
        --i;
        if (lines[i].from_stderr == from_stderr) begin = i;
    }
    *first = begin;
    std::string whole = lines[begin].dropped_head;
    bool more = true;
    for (size_t i = begin; i < lines.size() && more; ++i) {
        if (lines[i].from_stderr != from_stderr) continue;
        whole += lines[i].text;
        more = lines[i].cut;
    }
    return whole;
}

// The progress of the newest line that reports one among `lines` from `first` on (the lines an
// OutputText::Change says changed), looking at kProgressLinesLooked lines at most. A line that
// the view holds in pieces is read whole.
// Lines is OutputLines, a std::deque<OutputLine> or any such sequence with size() and [].
template <typename Lines>
std::optional<double> LatestProgress(const std::string& pattern, const Lines& lines, size_t first) {
    size_t looked = 0;
    size_t pieces_from = lines.size();  // the pieces of the last whole line read
    bool pieces_stderr = false;
    for (size_t i = lines.size(); i > first && looked < kProgressLinesLooked; --i, ++looked) {
        const OutputLine& line = lines[i - 1];
        if (i - 1 >= pieces_from && line.from_stderr == pieces_stderr) continue;
        std::optional<double> progress;
        if (line.continued || line.cut) {
            progress = ReadProgress(pattern, WholeLine(lines, i - 1, &pieces_from));
            pieces_stderr = line.from_stderr;
        } else {
            progress = ReadProgress(pattern, line.text);
        }
        if (progress) return progress;
    }
    return std::nullopt;
}

}  // namespace nuvex
