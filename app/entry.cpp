#include "app/entry.h"

#include <cstdio>

#include "app/console.h"
#include "app/console_arguments.h"
#include "app/merge_split.h"
#include "app/usage.h"
#include "base/log_sink.h"
#include "definition/program_info.h"
#include "libs/env/ruvo_text.h"

namespace nuvex {

namespace {

// Every relative path of the program (gui_definition.json, gui_config.json, -j and -e) is
// relative to the executable's folder, wherever the program was started from.
void EnterExecutableFolder(const std::string& exe_path) {
    std::string folder = nuvex::TakeRuvo(ruvoGetDirectory(exe_path.c_str())).value_or("");
    if (!folder.empty()) ruvoSetCwd(folder.c_str());
}

int RefuseCommandLine(const std::string& error) {
    ConsolePrint("%s", UsageText().c_str());
    std::fputs(error.c_str(), stderr);
    return 1;
}

OpResult RunCommand(const CommandLine& line, const std::string& exe_path) {
    switch (line.command) {
        case Command::Merge:
            return MergeCommand(exe_path, line.json_path, line.new_exe_path, line.icon_path,
                                line.force);
        case Command::Split:
            return SplitCommand(exe_path, line.json_path, line.new_exe_path, line.force);
        case Command::Ver:
            ConsolePrint("%s\n", ProgramVersion);
            break;
        case Command::Help:
            ConsolePrint("%s", UsageText().c_str());
            break;
    }
    return OpResult{};
}

// The definition checker's warnings belong in the log, which is the console.
void LogToConsole(const std::string& text) { ConsolePrint("%s", text.c_str()); }

}  // namespace

int RunConsoleMode(const std::vector<std::string>& args, const std::string& exe_path) {
    CommandLineResult parsed = ParseCommandLine(args);
    if (!parsed.ok) return RefuseCommandLine(parsed.error);
    // This runs for every command, so even ver or help is refused when given -e with the
    // executable's own path.
    CommandLineResult resolved = ResolvePaths(parsed.line, exe_path);
    if (!resolved.ok) return RefuseCommandLine(resolved.error);

    OpResult result = RunCommand(resolved.line, exe_path);
    if (!result.ok) {
        std::fprintf(stderr, "Error: %s\n", result.msg.c_str());
        return 1;
    }
    return 0;
}

int NuvexMain(const std::vector<std::string>& args) {
    SetLogSink(LogToConsole);
    std::string exe_path = nuvex::TakeRuvo(ruvoGetExecutablePath()).value_or("");
    EnterExecutableFolder(exe_path);
    // An argument list holding just the program name, or nothing, opens the window. Past this
    // point args[1] exists, as ParseCommandLine requires.
    if (args.size() <= 1) return RunGuiMode();
    return RunConsoleMode(args, exe_path);
}

}  // namespace nuvex
