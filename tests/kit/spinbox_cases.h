// The spinbox over doubles: one table of cases for every backend, each a value set or an
// arrow, key or typed text applied, and what the kit reports afterwards.
#pragma once

#include <cmath>

namespace kitcases {

enum class Op { Set, SetInt, Up, Down, KeyUp, Type, TypeThenUp };

struct Case {
    const char* name;
    // May be given in reverse: 10 and 0 stand for the range 0 to 10.
    double min, max;
    // Decimal places, held to 0 to 20: 25 counts as 20 and -3 as 0.
    int precision;
    double step;
    // Nonzero lets a step past one bound land on the other: 9 plus 3 in 0 to 10 gives 0, not 2.
    // Without it the result is 10.
    int wrap;
    double start;  // set before the operation
    Op op;
    // The value for Set and SetInt, the number of steps for Up, Down and KeyUp. Rows that only
    // type leave it 0.
    double arg;
    const char* typed;  // UTF-8
    // Keeps more than the text shows: 7.26 typed at one place stays 7.26 while the text is "7.3".
    double value;       // uiSpinboxValueDouble afterwards
    int int_value;      // uiSpinboxValue afterwards
    const char* text;   // uiSpinboxValueText afterwards
};

// Rows fill the fields by position, so a new field belongs at the end or in each row. In the row
// with decimal steps, adding 0.1 three times in doubles gives slightly more than 0.3. Wrapping is
// on there, so a plain comparison with the maximum would land on 0 instead of the bound.
const Case kCases[] = {
    {"set in range", 0, 100, 0, 1, 0, 0, Op::Set, 42, nullptr, 42, 42, "42"},
    {"set above max clamps", 0, 100, 0, 1, 0, 0, Op::Set, 500, nullptr, 100, 100, "100"},
    {"set below min clamps", 0, 100, 0, 1, 0, 50, Op::Set, -5, nullptr, 0, 0, "0"},
    {"integer set", -10, 10, 0, 1, 0, 0, Op::SetInt, -7, nullptr, -7, -7, "-7"},
    {"reversed bounds are swapped", 10, 0, 0, 1, 0, 0, Op::Set, 20, nullptr, 10, 10, "10"},
    {"NaN becomes the minimum", 2, 5, 1, 1, 0, 4, Op::Set, NAN, nullptr, 2, 2, "2.0"},
    {"places as %.*f writes them", 0, 1, 2, 0.25, 0, 0, Op::Set, 0.5, nullptr, 0.5, 0, "0.50"},
    {"value truncates toward zero", -10, 10, 2, 1, 0, 0, Op::Set, -2.75, nullptr, -2.75, -2,
     "-2.75"},
    {"places above 20 are 20", 0, 1, 25, 0.1, 0, 0, Op::Set, 0.5, nullptr, 0.5, 0,
     "0.50000000000000000000"},
    {"negative places are 0", 0, 10, -3, 1, 0, 0, Op::Set, 2.6, nullptr, 2.6, 2, "3"},
    {"arrow up adds a step", 0, 1, 2, 0.25, 0, 0.5, Op::Up, 1, nullptr, 0.75, 0, "0.75"},
    {"arrow down subtracts a step", 0, 10, 1, 0.5, 0, 3, Op::Down, 1, nullptr, 2.5, 2, "2.5"},
    {"up stops at the maximum", 0, 10, 0, 3, 0, 9, Op::Up, 1, nullptr, 10, 10, "10"},
    {"down stops at the minimum", 0, 10, 0, 3, 0, 1, Op::Down, 1, nullptr, 0, 0, "0"},
    {"wrap past the maximum lands on the minimum", 0, 10, 0, 3, 1, 9, Op::Up, 1, nullptr, 0, 0,
     "0"},
    {"wrap past the minimum lands on the maximum", 0, 10, 0, 3, 1, 0, Op::Down, 1, nullptr, 10, 10,
     "10"},
    {"decimal steps reach the bound", 0, 0.3, 1, 0.1, 1, 0, Op::Up, 3, nullptr, 0.3, 0, "0.3"},
    {"step below 1e-20 is 1e-20", 0, 1, 20, 0, 0, 0, Op::Up, 1, nullptr, 1e-20, 0,
     "0.00000000000000000001"},
    {"Up key steps like the arrow", 0, 10, 0, 2, 0, 4, Op::KeyUp, 1, nullptr, 6, 6, "6"},
    {"typed text is parsed and shown again", 0, 10, 1, 1, 0, 0, Op::Type, 0, "7.26", 7.26, 7,
     "7.3"},
    {"typed text is clamped", 0, 10, 1, 1, 0, 5, Op::Type, 0, "-50", 0, 0, "0.0"},
    {"typed spaces and comma", 0, 10, 2, 1, 0, 5, Op::Type, 0, " 3,5 ", 3.5, 3, "3.50"},
    {"typed non-number brings the value back", 0, 10, 1, 1, 0, 4, Op::Type, 0, "abc", 4, 4, "4.0"},
    {"arrow starts from typed text", 0, 10, 0, 1, 0, 0, Op::TypeThenUp, 1, "5", 6, 6, "6"},
};

}  // namespace kitcases
