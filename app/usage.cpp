/*
 * Builds the help text from a fixed body and an example line that each platform's own source
 * defines.
 */
#include "app/usage.h"

namespace nuvex {

namespace {

// Ends right after the "Example:" heading, so whatever is appended becomes the line under it.
constexpr char kUsageBody[] =
    "Usage: Nuvex [<command> [<options>]]\n"
    "\n"
    "    command:\n"
    "        merge : merge this executable and a JSON file into a new exe.\n"
    "        split : split this executable into a JSON file and the original exe.\n"
    "        ver   : show the tool version.\n"
    "        help  : show this message.\n"
    "\n"
    "    options:\n"
    "       -j str : path to a JSON file.\n"
    "                default to 'gui_definition.json'\n"
    "       -e str : path to a new executable file.\n"
    "                default to exe name + '.new'\n"
    "       -i str : merge: path to an icon file for the new executable.\n"
    "       -f     : Force to overwrite files.\n"
    "\n"
    "Example:\n";

}  // namespace

// The std::string comes first because two character arrays cannot be joined with +.
std::string UsageText() { return std::string(kUsageBody) + "    " + kUsageExample + "\n\n"; }

}  // namespace nuvex
