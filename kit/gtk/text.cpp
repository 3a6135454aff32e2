#include "kit/gtk/text.h"

#include <glib.h>

#include <cstdlib>
#include <cstring>

#include "kit/core/guard.h"
#include "kit/ui.h"

namespace kit {

char* CopyOut(const std::string& utf8) {
    char* out = static_cast<char*>(std::malloc(utf8.size() + 1));
    if (out) std::memcpy(out, utf8.c_str(), utf8.size() + 1);
    return out;
}

std::string FilenameToUtf8(const char* filename) {
    if (!filename) return std::string();
    gchar* utf8 = g_filename_to_utf8(filename, -1, nullptr, nullptr, nullptr);
    std::string out = utf8 ? utf8 : "";
    g_free(utf8);
    return out;
}

}  // namespace kit

extern "C" UI_API void uiFreeText(char* text) noexcept {
    kit::Guard([&] { std::free(text); });
}
