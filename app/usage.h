#pragma once

#include <string>

namespace nuvex {

// The usage text of `help`. It is the same on both builds but for its example, which names a
// program of the build's own system (kUsageExample, defined per platform).
std::string UsageText();

extern const char kUsageExample[];

}  // namespace nuvex
