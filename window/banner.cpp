/*
 * Supplies the log's opening text: a version line assembled on each call and a constant banner.
 */
#include "window/banner.h"

#include "definition/program_info.h"

namespace nuvex {

std::string VersionLine() { return std::string("Nuvex v") + ProgramVersion + " by tamberlow\n"; }

// Each doubled backslash prints as one, so the art looks skewed here.
const char kBanner[] =
    " _   _\n"
    "| \\ | |_   ___   _______  __\n"
    "|  \\| | | | \\ \\ / / _ \\ \\/ /\n"
    "| |\\  | |_| |\\ V /  __/>  <\n"
    "|_| \\_|\\__,_| \\_/ \\___/_/\\_\\\n"
    "  A small window in front of your command-line tools:\n"
    "  fill in the form, press the button, and the command runs.\n";

}  // namespace nuvex
