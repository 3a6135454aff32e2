// The number behind a spinbox: bounds, step, places and wrap, with no window attached.
#pragma once

#include <string>

namespace kit {

class SpinValue {
  public:
    SpinValue(double min, double max, int precision, double step, bool wrap);

    double value() const { return value_; }
    // The value cut towards zero and held within int's range.
    int IntValue() const;
    // Clamped into [min, max]; NaN becomes the minimum.
    void Set(double v);
    // One step up (direction > 0) or down, stopping at or wrapping past the bounds.
    void Step(int direction);
    // The value as "%.*f" writes it with the configured places.
    std::string Text() const;
    // Takes typed text; false (value unchanged) when it is not a number.
    bool Parse(const std::string& text);

  private:
    double min_, max_, step_;
    int precision_;
    bool wrap_;
    double value_;
};

}  // namespace kit
