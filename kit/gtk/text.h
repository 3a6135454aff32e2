// File names from the system's encoding to UTF-8.
#pragma once

#include <string>

namespace kit {

// A file name in GLib's file-name encoding as UTF-8; empty when it cannot be converted.
std::string FilenameToUtf8(const char* filename);

}  // namespace kit
