#pragma once

#include <rapidjson/document.h>

#include <string>

#include "base/op_result.h"

namespace nuvex {

struct JsonPlaceholder;

// Every JSON document enters and leaves the program through these four operations.

// No document that enters through LoadJson or ParseJsonText nests deeper than this: a GUI
// definition or a saved configuration needs a handful of levels. The parser itself works at
// any depth, but the writers, the deep copy and the checker walk a document recursively, so
// this limit is what keeps them within the stack on both builds; it also keeps a pretty-printed
// file within a few hundred times the size of its compact text (indentation grows with depth).
// A deeper text is refused with a parse-error message at the offset of the bracket that opens
// the level past the limit.
constexpr size_t kMaxJsonDepth = 100;

// A leading UTF-8 byte-order mark, as Windows editors write one, is no part of a document's
// text: every load and parse skips it, and offsets count from the byte after it.

// Streams the file at `path` once (a pipe cannot be read twice) into `document`, with the
// answers ParseJsonText gives for the same text. A root that is not an object becomes an empty
// object; on failure the document keeps what it held. A folder is a file that cannot be opened.
OpResult LoadJson(const std::string& path, rapidjson::Document& document);

// LoadJson for the files read at start: only a regular file is read. Anything else (a FIFO, a
// device, a socket, a folder) is refused at once as a file that cannot be opened, as reading it
// could wait forever. A document loaded with JsonDepth::kAny may nest at any depth: the writers
// and CopyJson take every depth, but a document that goes on to the definition checker must not.
// With `place`, the document is built holding that placeholder (base/json_placeholder.h).
enum class JsonDepth { kLimited, kAny };
OpResult LoadJsonFile(const std::string& path, rapidjson::Document& document,
                      JsonDepth depth = JsonDepth::kLimited,
                      const JsonPlaceholder* place = nullptr);

// Writes `document` pretty-printed (four-space indentation) to `path`, through a temporary file
// beside it that replaces the target only once everything was written. The writers walk a
// document without recursion, so they take any depth; the indentation stops growing past
// kMaxJsonDepth levels, which keeps a deep document's file within a few hundred times its
// compact size rather than growing with the square of its depth.
OpResult SaveJson(const rapidjson::Value& document, const std::string& path);

// The compact serialisation of `document`.
std::string JsonToString(const rapidjson::Value& document);

// In-memory parse with the default flags, numbers read as LoadJson reads them. The failure's
// message is LoadJson's; a number too large for a double fails with the document parsed, and a
// text nested deeper than kMaxJsonDepth leaves an empty object.
OpResult ParseJsonText(const char* text, rapidjson::Document& document);

// "Failed to parse JSON: <English text> (offset: N)" for the document's parse error, or for the
// given error (RapidJSON's own verdict on a number too large for a double).
std::string ParseErrorMessage(const rapidjson::Document& document);
std::string ParseErrorMessage(rapidjson::ParseErrorCode code, size_t offset);

}  // namespace nuvex
