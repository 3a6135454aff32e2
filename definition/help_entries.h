#pragma once

#include <rapidjson/document.h>

#include "base/op_result.h"

namespace nuvex {

// The optional "help" array of the root: entries of type "url" (with "url") or "file" (with
// "path"), each with a "label".
void CheckHelp(OpResult& result, const rapidjson::Value& root);

}  // namespace nuvex
