#include "app/console_arguments.h"

#include <optional>

#include "libs/env/ruvo_text.h"

namespace nuvex {

namespace {

std::string WithoutLeadingDashes(const std::string& arg) {
    size_t start = arg.find_first_not_of('-');
    // An argument made of dashes alone becomes empty, matches no name and is refused as unknown.
    return start == std::string::npos ? "" : arg.substr(start);
}

std::optional<Command> CommandFromName(const std::string& name) {
    if (name == "merge" || name == "m") return Command::Merge;
    if (name == "split" || name == "s") return Command::Split;
    if (name == "ver" || name == "v") return Command::Ver;
    if (name == "help" || name == "h") return Command::Help;
    return std::nullopt;
}

CommandLineResult Refused(std::string error) {
    CommandLineResult result;
    result.ok = false;
    result.error = std::move(error);
    return result;
}

std::string FullPath(const std::string& path) {
    return nuvex::TakeRuvo(ruvoGetFullPath(path.c_str())).value_or("");
}

}  // namespace

CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    std::optional<Command> command = CommandFromName(WithoutLeadingDashes(args.at(1)));
    if (!command) return Refused("Error: Unknown command detected. (" + args[1] + ")");

    CommandLineResult result;
    result.line.command = *command;
    for (size_t i = 2; i < args.size(); ++i) {
        std::string option = WithoutLeadingDashes(args[i]);
        if (option == "json" || option == "j" || option == "exe" || option == "e") {
            if (i + 1 >= args.size()) {
                return Refused("Error: This option requires a file path. (" + args[i] + ")\n");
            }
            std::string& target =
                option[0] == 'j' ? result.line.json_path : result.line.new_exe_path;
            target = args[++i];
        } else if (option == "icon" || option == "i") {
            if (i + 1 >= args.size()) {
                return Refused("Error: This option requires a file path. (" + args[i] + ")\n");
            }
            result.line.icon_path = args[++i];
        } else if (option == "force" || option == "f" || option == "y") {
            result.line.force = true;
        } else {
            return Refused("Error: Unknown option detected. (" + args[i] + ")\n");
        }
    }
    return result;
}

CommandLineResult ResolvePaths(CommandLine line, const std::string& exe_path) {
    if (line.json_path.empty()) {
        line.json_path = line.command == Command::Merge ? "gui_definition.json" : "new.json";
    }
    if (line.new_exe_path.empty()) line.new_exe_path = exe_path + ".new";
    line.json_path = FullPath(line.json_path);
    line.new_exe_path = FullPath(line.new_exe_path);
    if (!line.icon_path.empty()) line.icon_path = FullPath(line.icon_path);
    if (line.json_path == exe_path || line.new_exe_path == exe_path) {
        return Refused("Error: Can NOT overwrite the executable itself.\n");
    }
    CommandLineResult result;
    result.line = std::move(line);
    return result;
}

}  // namespace nuvex
