#pragma once

#include <rapidjson/document.h>

#include <string>

#include "definition/op_result.h"

// Every JSON document enters and leaves the program through these four operations.

// Streams the file at `path` into `document`. A root that is not an object becomes an empty
// object; on failure the document keeps what it held.
OpResult LoadJson(const std::string& path, rapidjson::Document& document);

// Writes `document` pretty-printed (four-space indentation) to `path`, through a temporary file
// beside it that replaces the target only once everything was written.
OpResult SaveJson(const rapidjson::Value& document, const std::string& path);

// The compact serialisation of `document`.
std::string JsonToString(const rapidjson::Value& document);

// In-memory parse with the default flags; the caller inspects the parse error state itself.
void ParseJsonText(const char* text, rapidjson::Document& document);

// "Failed to parse JSON: <English text> (offset: N)" for the document's parse error.
std::string ParseErrorMessage(const rapidjson::Document& document);
