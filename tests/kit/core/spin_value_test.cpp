// The number behind a spinbox: clamping, stepping, wrapping, places and typed text.
#include "kit/core/spin_value.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kit {
namespace {

// One row is one run: construct, Set(start), an optional second Set, the steps, an optional Parse,
// then compare. NaN, 0 and null switch the three optional parts off.
struct Case {
    const char* name;
    double min, max;
    int precision;
    double step;
    bool wrap;
    double start;       // set before the operation
    double set;         // set when not NaN
    int steps;          // then stepped this many times (negative: down)
    const char* typed;  // then parsed when not null
    bool parsed;        // what Parse returned
    // The value is kept unrounded and only the text is cut to the places: typing 7.26 with one
    // place gives 7.26 and "7.3".
    double value;
    const char* text;
};

// Wrapping lands on the opposite bound, not on the remainder: 9 plus 3 with a maximum of 10 gives
// 0. Three steps of 0.1 must give 0.3 even with wrapping on, although the plain binary sum is
// slightly above 0.3 and would count as past the bound.
const Case kCases[] = {
    {"in range", 0, 100, 0, 1, false, 0, 42, 0, nullptr, true, 42, "42"},
    {"above max clamps", 0, 100, 0, 1, false, 0, 500, 0, nullptr, true, 100, "100"},
    {"below min clamps", 0, 100, 0, 1, false, 50, -5, 0, nullptr, true, 0, "0"},
    {"reversed bounds swap", 10, 0, 0, 1, false, 0, 20, 0, nullptr, true, 10, "10"},
    {"NaN bounds are 0", NAN, NAN, 0, 1, false, 0, 7, 0, nullptr, true, 0, "0"},
    {"places above 20 are 20", 0, 1, 25, 0.1, false, 0.5, NAN, 0, nullptr, true, 0.5,
     "0.50000000000000000000"},
    {"negative places are 0", 0, 10, -3, 1, false, 2.6, NAN, 0, nullptr, true, 2.6, "3"},
    {"up adds a step", 0, 1, 2, 0.25, false, 0.5, NAN, 1, nullptr, true, 0.75, "0.75"},
    {"down takes a step", 0, 10, 1, 0.5, false, 3, NAN, -1, nullptr, true, 2.5, "2.5"},
    {"up stops at max", 0, 10, 0, 3, false, 9, NAN, 1, nullptr, true, 10, "10"},
    {"down stops at min", 0, 10, 0, 3, false, 1, NAN, -1, nullptr, true, 0, "0"},
    {"wrap past max", 0, 10, 0, 3, true, 9, NAN, 1, nullptr, true, 0, "0"},
    {"wrap past min", 0, 10, 0, 3, true, 0, NAN, -1, nullptr, true, 10, "10"},
    {"decimal steps reach the bound", 0, 0.3, 1, 0.1, true, 0, NAN, 3, nullptr, true, 0.3, "0.3"},
    {"tiny steps are 1e-20", 0, 1, 20, 0, false, 0, NAN, 1, nullptr, true, 1e-20,
     "0.00000000000000000001"},
    {"NaN step is 1e-20", 0, 1, 20, NAN, false, 0, NAN, 1, nullptr, true, 1e-20,
     "0.00000000000000000001"},
    {"typed number", 0, 10, 1, 1, false, 0, NAN, 0, "7.26", true, 7.26, "7.3"},
    {"typed number clamps", 0, 10, 1, 1, false, 5, NAN, 0, "-50", true, 0, "0.0"},
    {"typed spaces and comma", 0, 10, 2, 1, false, 5, NAN, 0, " 3,5 ", true, 3.5, "3.50"},
    {"typed word keeps the value", 0, 10, 1, 1, false, 4, NAN, 0, "abc", false, 4, "4.0"},
    {"typed empty keeps the value", 0, 10, 0, 1, false, 4, NAN, 0, "  ", false, 4, "4"},
    {"typed trailing junk keeps the value", 0, 10, 0, 1, false, 4, NAN, 0, "5x", false, 4, "4"},
    {"typed nan keeps the value", 0, 10, 0, 1, false, 4, NAN, 0, "nan", false, 4, "4"},
};

TEST(SpinValueTest, BehavesAsDescribed) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SpinValue v(c.min, c.max, c.precision, c.step, c.wrap);
        v.Set(c.start);
        // NaN never equals itself, so isnan is needed to spot the skip mark. For the same reason a
        // row cannot test setting NaN, which has its own test below.
        if (!std::isnan(c.set)) v.Set(c.set);
        // Steps are taken one at a time, so each one clamps or wraps on its own.
        for (int i = 0; i < std::abs(c.steps); ++i) v.Step(c.steps > 0 ? 1 : -1);
        // With nothing typed, true stands in for the result, so such rows hold true for parsed.
        bool parsed = c.typed ? v.Parse(c.typed) : true;
        EXPECT_EQ(parsed, c.parsed);
        EXPECT_DOUBLE_EQ(v.value(), c.value);
        EXPECT_EQ(v.Text(), c.text);
    }
}

// Zero is the start when the bounds allow it, otherwise the bound nearest to it: 3 for 3 to 9, and
// -3 for -9 to -3.
TEST(SpinValueTest, StartsAtZeroClampedIntoTheBounds) {
    EXPECT_DOUBLE_EQ(SpinValue(-5, 5, 0, 1, false).value(), 0);
    EXPECT_DOUBLE_EQ(SpinValue(3, 9, 0, 1, false).value(), 3);
    EXPECT_DOUBLE_EQ(SpinValue(-9, -3, 0, 1, false).value(), -3);
}

TEST(SpinValueTest, SettingNaNGivesTheMinimum) {
    SpinValue v(2, 5, 1, 1, false);
    // Moves off the minimum first, so the 2 below shows that NaN moved the value and was not just
    // ignored.
    v.Set(4);
    v.Set(NAN);
    EXPECT_DOUBLE_EQ(v.value(), 2);
}

}  // namespace
}  // namespace kit
