#pragma once

#include <string>
#include <vector>

namespace nuvex {

// The console-mode command line: a command, then options, each matched after its leading
// dashes are skipped (merge, -merge and --merge are the same).

enum class Command { Merge, Split, Ver, Help };

struct CommandLine {
    Command command = Command::Help;
    std::string json_path;
    std::string new_exe_path;
    std::string icon_path;  // merge -i: the icon of the merged program
    bool force = false;
};

struct CommandLineResult {
    bool ok = true;
    CommandLine line;
    // The standard-error text of a refused command line, written after the usage text.
    std::string error;
};

// Reads `args` (element 0 is the program name; at least one argument follows it).
CommandLineResult ParseCommandLine(const std::vector<std::string>& args);

// Applies the default paths, makes both paths absolute and refuses either one when it names
// the running executable itself.
CommandLineResult ResolvePaths(CommandLine line, const std::string& exe_path);

}  // namespace nuvex
