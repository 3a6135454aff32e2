#include "output/progress_reading.h"

#include <charconv>

#include "libs/match/vorn_match.h"

namespace nuvex {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The first number of `line`: its digits, and a decimal part when a point and a digit follow.
std::optional<double> FirstNumber(const std::string& line) {
    size_t begin = 0;
    while (begin < line.size() && !IsDigit(line[begin])) ++begin;
    if (begin == line.size()) return std::nullopt;
    size_t end = begin;
    while (end < line.size() && IsDigit(line[end])) ++end;
    if (end + 1 < line.size() && line[end] == '.' && IsDigit(line[end + 1])) {
        for (++end; end < line.size() && IsDigit(line[end]);) ++end;
    }
    // from_chars reads the point as the separator whatever the program's locale.
    double value = 0;
    std::from_chars_result read = std::from_chars(line.data() + begin, line.data() + end, value);
    if (read.ec != std::errc()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> ReadProgress(const std::string& pattern, const std::string& line) {
    if (vorn_regex_match(pattern.c_str(), line.c_str()) != 0) return std::nullopt;
    std::optional<double> number = FirstNumber(line);
    if (!number || *number > 100) return std::nullopt;
    return number;
}

}  // namespace nuvex
