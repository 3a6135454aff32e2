#include "output/progress_reading.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "libs/match/vorn_match.h"

namespace nuvex {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsAlphanumeric(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A number as a person reads it in a line: "62,914,560", "42.5", "-5", "2.5e1".
struct Number {
    size_t begin = 0;  // its first digit
    size_t end = 0;    // just after it
    double value = 0;
    bool negative = false;
    bool readable = true;  // false: too large for a double
};

size_t DigitsFrom(const std::string& line, size_t at) {
    while (at < line.size() && IsDigit(line[at])) ++at;
    return at;
}

// Where the number whose first digit is at `begin` ends: a comma followed by exactly three
// digits separates thousands after a first group of at most three, a point and digits are its
// decimal part, and an "e" with digits its exponent.
size_t NumberEnd(const std::string& line, size_t begin) {
    size_t end = DigitsFrom(line, begin);
    if (end - begin <= 3) {
        while (end < line.size() && line[end] == ',' && DigitsFrom(line, end + 1) == end + 4)
            end += 4;
    }
    if (end + 1 < line.size() && line[end] == '.' && IsDigit(line[end + 1]))
        end = DigitsFrom(line, end + 1);
    if (end + 1 < line.size() && (line[end] == 'e' || line[end] == 'E')) {
        size_t digits = end + 1;
        if (line[digits] == '+' || line[digits] == '-') ++digits;
        if (digits < line.size() && IsDigit(line[digits])) end = DigitsFrom(line, digits);
    }
    return end;
}

Number ReadNumber(const std::string& line, size_t begin) {
    Number number;
    number.begin = begin;
    number.end = NumberEnd(line, begin);
    // A minus sign belongs to the number unless it joins two words or numbers ("x-5", "3-5").
    number.negative =
        begin > 0 && line[begin - 1] == '-' && (begin == 1 || !IsAlphanumeric(line[begin - 2]));
    std::string digits;
    for (size_t i = begin; i < number.end; ++i) {
        if (line[i] != ',') digits += line[i];
    }
    // from_chars reads the point as the separator whatever the program's locale.
    std::from_chars_result read =
        std::from_chars(digits.data(), digits.data() + digits.size(), number.value);
    number.readable = read.ec == std::errc() && std::isfinite(number.value);
    return number;
}

std::vector<Number> Numbers(const std::string& line) {
    std::vector<Number> numbers;
    for (size_t at = 0; at < line.size();) {
        if (!IsDigit(line[at])) {
            ++at;
            continue;
        }
        numbers.push_back(ReadNumber(line, at));
        at = numbers.back().end;
    }
    return numbers;
}

std::optional<double> Percentage(double value, bool negative, bool readable) {
    if (!readable || negative || value > 100) return std::nullopt;
    return value;
}

std::optional<double> Percentage(const Number& number) {
    return Percentage(number.value, number.negative, number.readable);
}

// "N/M" or "N of M": the share N is of M.
bool IsFraction(const std::string& line, const Number& part, const Number& whole) {
    if (whole.begin == part.end + 1 && line[part.end] == '/') return true;
    return whole.begin == part.end + 4 && line.compare(part.end, 4, " of ") == 0;
}

std::optional<double> Share(const Number& part, const Number& whole) {
    if (!part.readable || !whole.readable || whole.negative || !(whole.value > 0))
        return std::nullopt;
    return Percentage(part.value / whole.value * 100, part.negative, true);
}

}  // namespace

std::optional<double> ReadProgress(const std::string& pattern, const std::string& line) {
    if (vorn_regex_match(pattern.c_str(), line.c_str()) != 0) return std::nullopt;
    const std::vector<Number> numbers = Numbers(line);
    if (numbers.empty()) return std::nullopt;
    for (size_t i = numbers.size(); i > 0; --i) {
        const Number& number = numbers[i - 1];
        if (number.end < line.size() && line[number.end] == '%') return Percentage(number);
    }
    for (size_t i = 0; i + 1 < numbers.size(); ++i) {
        if (IsFraction(line, numbers[i], numbers[i + 1])) return Share(numbers[i], numbers[i + 1]);
    }
    return Percentage(numbers.front());
}

}  // namespace nuvex
