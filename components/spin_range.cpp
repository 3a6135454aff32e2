/*
 * Reads min, max and inc, defaulting to 0, 100 and 1, and normalises them so that callers can rely
 * on ordered bounds and a positive step: 10, 2 and -5 become 2, 10 and 5.
 */
#include "components/spin_range.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "base/json_member.h"

namespace nuvex {

SpinRange<int32_t> IntSpinRange(const rapidjson::Value& entry) {
    SpinRange<int32_t> range{GetIntOr(entry, "min", 0), GetIntOr(entry, "max", 100),
                             GetIntOr(entry, "inc", 1)};
    if (range.lower > range.upper) std::swap(range.lower, range.upper);
    // Computed in 64 bits: the absolute value of the smallest int does not fit in an int.
    const int64_t step = std::llabs(static_cast<int64_t>(range.step));
    // A step of -2147483648 becomes 2147483648 in 64 bits and is capped at 2147483647 before it is
    // narrowed.
    range.step = step == 0 ? 1 : static_cast<int32_t>(std::min<int64_t>(step, INT32_MAX));
    return range;
}

SpinRange<double> FloatSpinRange(const rapidjson::Value& entry) {
    SpinRange<double> range{GetDoubleOr(entry, "min", 0.0), GetDoubleOr(entry, "max", 100.0),
                            GetDoubleOr(entry, "inc", 1.0)};
    if (range.lower > range.upper) std::swap(range.lower, range.upper);
    if (range.step < 0) range.step = -range.step;
    // Negative zero also compares equal to 0 and becomes 1.
    if (range.step == 0) range.step = 1.0;
    return range;
}

}  // namespace nuvex
