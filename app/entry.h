#pragma once

#include <string>
#include <vector>

namespace nuvex {

// The program after the platform's entry point has turned its arguments into UTF-8 (element 0
// is the program name). Returns the process exit status.
int NuvexMain(const std::vector<std::string>& args);

// Console mode: one command with its options, run from the executable's folder.
int RunConsoleMode(const std::vector<std::string>& args, const std::string& exe_path);

// GUI mode: the window of the GUI definition.
int RunGuiMode();

}  // namespace nuvex
