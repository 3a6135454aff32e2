#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <cstdio>
#include <optional>

namespace nuvex {

// RapidJSON's default number reading can land a step or two off the nearest double for a number
// with more than 15 significant digits or a large exponent, so a value saved (as the shortest text
// that reads back exactly) would move a little each time its file is loaded. Its full-precision
// mode is no remedy: it reads a zero with a large exponent ("0e55") as garbage and reads past its
// own tables for some texts. So documents are parsed with the default mode, and then every double
// is read once more from its own text by the standard library.
//
// `root` must be the document just parsed from the same text; `file` is read from its start.
// Returns the offset of the first number too large for any double, which RapidJSON reads as an
// infinity (no JSON writer could write it back); the doubles after it are left as they were.
std::optional<size_t> ReadDoublesExactly(const char* text, rapidjson::Value& root);
std::optional<size_t> ReadDoublesExactly(std::FILE* file, rapidjson::Value& root);

}  // namespace nuvex
