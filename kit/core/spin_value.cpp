/*
 * Holds a number between two bounds and converts it to and from the field's text. Set and Step
 * keep the value in range, and the constructor and Parse go through Set, so Text and IntValue need
 * not check the bounds.
 */
#include "kit/core/spin_value.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

namespace kit {

namespace {

const int kMaxPrecision = 20;
const double kMinStep = 1e-20;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

SpinValue::SpinValue(double min, double max, int precision, double step, bool wrap)
    : min_(std::isnan(min) ? 0.0 : min),
      max_(std::isnan(max) ? 0.0 : max),
      step_(step >= kMinStep ? step : kMinStep),  // NaN too
      precision_(std::clamp(precision, 0, kMaxPrecision)),
      wrap_(wrap),
      value_(0.0) {
    // std::clamp in Set needs the bounds in order. The starting value is 0 brought into range, so
    // bounds of 5 and 10 start at 5.
    if (min_ > max_) std::swap(min_, max_);
    value_ = min_;
    Set(0.0);
}

void SpinValue::Set(double v) {
    // NaN compares false with both bounds and would pass through the clamp unchanged.
    if (std::isnan(v)) v = min_;
    value_ = std::clamp(v, min_, max_);
}

void SpinValue::Step(int direction) {
    double next = direction > 0 ? value_ + step_ : value_ - step_;
    // Sums of decimal steps are rarely exact (0.1 + 0.2 > 0.3): a bound missed by a rounding
    // error is reached, not passed.
    double slack = step_ * 1e-9;
    // From 0 to 0.3 by 0.1, the third step gives slightly more than 0.3; the excess is far below
    // the slack of 1e-10, so the value lands on 0.3 and a wrapping field goes round only on the
    // next step.
    if (next > max_ && next - max_ < slack) next = max_;
    if (next < min_ && min_ - next < slack) next = min_;
    if (next > max_)
        next = wrap_ ? min_ : max_;
    else if (next < min_)
        next = wrap_ ? max_ : min_;
    value_ = next;
}

std::string SpinValue::Text() const {
    int n = std::snprintf(nullptr, 0, "%.*f", precision_, value_);
    if (n <= 0) return std::string();
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::snprintf(buf.data(), buf.size(), "%.*f", precision_, value_);
    return std::string(buf.data(), static_cast<size_t>(n));
}

bool SpinValue::Parse(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    std::string number = text.substr(begin, end - begin);
    if (number.empty()) return false;
    // The field always shows "." as the separator; accept the comma many keyboards type too.
    std::replace(number.begin(), number.end(), ',', '.');
    char* stop = nullptr;
    errno = 0;
    double v = std::strtod(number.c_str(), &stop);
    // The whole text must be a number: "12x" is refused, and so is "1,234.5", which has become
    // "1.234.5". A number too large for a double comes back as infinity, which Set clamps.
    if (stop != number.c_str() + number.size() || std::isnan(v)) return false;
    Set(v);
    return true;
}

int SpinValue::IntValue() const {
    const double v = std::trunc(value_);
    // The limits are tested before the cast, because converting a double outside the range of int
    // is undefined.
    if (v >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace kit
