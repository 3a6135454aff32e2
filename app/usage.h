#pragma once

namespace nuvex {

// The usage text of `help`, printed with ConsolePrint as the format itself (it holds no '%').
extern const char kUsageText[];

}  // namespace nuvex
