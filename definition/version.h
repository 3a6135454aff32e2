#pragma once

#include <rapidjson/document.h>

#include <string_view>

#include "base/op_result.h"

namespace nuvex {

// "a.b.c" as 10000 a + 100 b + c; each part one or two characters, missing parts 0, parts after
// the third ignored. The characters are not required to be digits. A part of another length
// fails with "Can NOT convert '<text>' to int." and gives 0.
int VersionToInt(OpResult& result, std::string_view text);

// The root's "recommended" and "minimum_required" (with their aliases): writes
// "not_recommended" when "recommended" exists, and fails when this program is older than
// "minimum_required".
void CheckVersion(OpResult& result, rapidjson::Document& root);

}  // namespace nuvex
