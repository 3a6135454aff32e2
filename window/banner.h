#pragma once

#include <string>

namespace nuvex {

// The first line of the window's log: "Nuvex v0.7.0 by tamberlow" and a line feed.
std::string VersionLine();

// The start-up banner that follows it: the name drawn in five lines of ASCII art and a
// two-line tagline, every line ending with a line feed.
extern const char kBanner[];

}  // namespace nuvex
