#pragma once

#include <rapidjson/document.h>

#include <string>

#include "base/op_result.h"

namespace nuvex {

// Every JSON document enters and leaves the program through these four operations.

// Streams the file at `path` into `document`. A root that is not an object becomes an empty
// object; on failure the document keeps what it held.
OpResult LoadJson(const std::string& path, rapidjson::Document& document);

// Writes `document` pretty-printed (four-space indentation) to `path`, through a temporary file
// beside it that replaces the target only once everything was written.
OpResult SaveJson(const rapidjson::Value& document, const std::string& path);

// The compact serialisation of `document`.
std::string JsonToString(const rapidjson::Value& document);

// In-memory parse with the default flags, numbers read as LoadJson reads them. The failure's
// message is LoadJson's; a number too large for a double fails with the document parsed.
OpResult ParseJsonText(const char* text, rapidjson::Document& document);

// "Failed to parse JSON: <English text> (offset: N)" for the document's parse error, or for the
// given error (RapidJSON's own verdict on a number too large for a double).
std::string ParseErrorMessage(const rapidjson::Document& document);
std::string ParseErrorMessage(rapidjson::ParseErrorCode code, size_t offset);

}  // namespace nuvex
