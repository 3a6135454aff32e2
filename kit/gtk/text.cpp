/*
 * Copies GLib's converted file name into a string; a null name gives an empty one.
 */
#include "kit/gtk/text.h"

#include <glib.h>

namespace kit {

std::string FilenameToUtf8(const char* filename) {
    if (!filename) return std::string();
    gchar* utf8 = g_filename_to_utf8(filename, -1, nullptr, nullptr, nullptr);
    std::string out = utf8 ? utf8 : "";
    g_free(utf8);
    return out;
}

}  // namespace kit
