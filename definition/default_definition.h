#pragma once

namespace nuvex {

// The definition the window falls back to when the user's one cannot be loaded or fails its
// check: one entry running "dir", already in checked form (it is parsed, not checked).
extern const char kDefaultDefinition[];

}  // namespace nuvex
