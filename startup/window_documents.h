#pragma once

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "base/op_result.h"

namespace nuvex {

// What the window starts from: the definition (checked, or the built-in one when it could not
// be loaded or failed its check), the saved values (always an object), the warnings to show
// before the panel, and why the user's definition was not used.
struct WindowDocuments {
    rapidjson::Document definition;
    rapidjson::Document config;
    std::vector<std::string> notices;
    OpResult error;
};

// Where the documents come from: the executable that may carry a definition after its last
// byte, and the folder of gui_definition.json and gui_config.json (empty: the working folder).
struct DocumentSources {
    std::string executable;
    std::string folder;
};

// The definition embedded in the executable, else gui_definition.json; an embedded one that
// shadows an existing file is a notice. The saved values come from gui_config.json; one that
// cannot be read is an empty object. Each step is written to the log as it happens.
WindowDocuments LoadWindowDocuments(const DocumentSources& sources);

// Documents already in hand, copied and checked the way loaded ones are.
WindowDocuments CheckWindowDocuments(const rapidjson::Value& definition,
                                     const rapidjson::Value& config);

// The running program's own executable: the source of an embedded definition.
std::string RunningExecutable();

}  // namespace nuvex
