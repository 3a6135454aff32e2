// The spinboxes' bounds and step as the definition gives them: defaults, swapped bounds, and
// steps made positive and non-zero, at the ends of int's range too.
#include "components/spin_range.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "base/json_file.h"

namespace nuvex {

namespace {

rapidjson::Document Entry(const char* text) {
    rapidjson::Document entry;
    EXPECT_TRUE(ParseJsonText(text, entry).ok) << text;
    return entry;
}

struct IntCase {
    const char* entry;
    int32_t lower, upper, step;
};

TEST(IntSpinRange, ReadsBoundsAndStep) {
    const IntCase cases[] = {
        {R"({})", 0, 100, 1},
        {R"({"min":-5,"max":5,"inc":2})", -5, 5, 2},
        {R"({"min":10,"max":-10})", -10, 10, 1},
        {R"({"min":3,"max":3})", 3, 3, 1},
        {R"({"inc":-7})", 0, 100, 7},
        {R"({"inc":0})", 0, 100, 1},
        // The smallest int has no positive counterpart: it becomes the largest.
        {R"({"inc":-2147483648})", 0, 100, INT32_MAX},
        {R"({"inc":2147483647})", 0, 100, INT32_MAX},
        {R"({"min":-2147483648,"max":2147483647})", INT32_MIN, INT32_MAX, 1},
        // What is not an int keeps the default: fractions, texts and numbers past int's range.
        {R"({"min":1.5,"max":"9","inc":2147483648})", 0, 100, 1},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.entry);
        const SpinRange<int32_t> range = IntSpinRange(Entry(c.entry));
        EXPECT_EQ(range.lower, c.lower);
        EXPECT_EQ(range.upper, c.upper);
        EXPECT_EQ(range.step, c.step);
    }
}

struct FloatCase {
    const char* entry;
    double lower, upper, step;
};

TEST(FloatSpinRange, ReadsBoundsAndStep) {
    const FloatCase cases[] = {
        {R"({})", 0.0, 100.0, 1.0},
        {R"({"min":-0.5,"max":0.25,"inc":0.05})", -0.5, 0.25, 0.05},
        {R"({"min":2.5,"max":-2.5})", -2.5, 2.5, 1.0},
        {R"({"inc":-0.1})", 0.0, 100.0, 0.1},
        {R"({"inc":0})", 0.0, 100.0, 1.0},
        {R"({"inc":-0.0})", 0.0, 100.0, 1.0},
        // Integers are numbers too; a text is not.
        {R"({"min":1,"max":3000000000,"inc":"2"})", 1.0, 3e9, 1.0},
        {R"({"min":-1e300,"max":1e300,"inc":1e-300})", -1e300, 1e300, 1e-300},
    };
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(c.entry);
        const SpinRange<double> range = FloatSpinRange(Entry(c.entry));
        EXPECT_EQ(range.lower, c.lower);
        EXPECT_EQ(range.upper, c.upper);
        EXPECT_EQ(range.step, c.step);
    }
}

}  // namespace

}  // namespace nuvex
