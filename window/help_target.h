#pragma once

#include <rapidjson/document.h>

#include <string>

namespace nuvex {

// What a "help" entry asks to open, screened before anything is handed to the system.
struct HelpTarget {
    std::string type;    // "url" or "file"
    std::string prefix;  // the log prefix: "[OpenURL] " or "[OpenFile] "
    std::string target;  // the address (https:// added when it has no scheme) or full path
    std::string error;   // why it cannot be opened; empty when it can
};

// Reads a checked help entry: a "url" must be http or https (a bare address becomes https),
// a "file" must name an existing file, which is resolved to its full path.
HelpTarget ResolveHelpTarget(const rapidjson::Value& entry);

// The target handed to the opener: a file as "file:" and its full path, an address unchanged.
std::string OpenerTarget(const HelpTarget& help);

// The refusal of a target holding a blank, ';', '|', '&', CR or LF, or empty when it has none.
std::string ForbiddenCharacterError(const std::string& target);

}  // namespace nuvex
