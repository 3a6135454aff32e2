#pragma once

#include <rapidjson/document.h>

#include <cstdint>

namespace nuvex {

// The bounds and step of a spinbox, read from the definition: reversed bounds are swapped and
// the step is made positive (0 becomes 1).
template <typename Number>
struct SpinRange {
    Number lower;
    Number upper;
    Number step;
};
SpinRange<int32_t> IntSpinRange(const rapidjson::Value& entry);
SpinRange<double> FloatSpinRange(const rapidjson::Value& entry);

}  // namespace nuvex
