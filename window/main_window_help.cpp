#include "base/json_member.h"
#include "base/log_sink.h"
#include "exec/execute.h"
#include "window/help_target.h"
#include "window/main_window.h"

namespace nuvex {

namespace {

constexpr char kSafeModeUrlText[] =
    "The URL was not opened because the safe mode is enabled.\n"
    "You can disable it from the menu bar (Debug > Safe Mode.)\n\nURL: ";

// A system without the program that opens files and addresses is told so, by its name.
std::string OpenFailure(const std::string& type) {
    const std::string missing = MissingOpener();
    if (missing.empty()) return "Failed to open a " + type + " by an unexpected error.";
    return "Failed to open a " + type + ": " + missing +
           ", the program that opens files and web addresses, is not installed.";
}

}  // namespace

void MainWindow::OpenHelp(size_t index) {
    const rapidjson::Value& entry = definition_["help"][static_cast<rapidjson::SizeType>(index)];
    HelpTarget help = ResolveHelpTarget(entry);
    std::string error = help.error;
    std::string target;
    if (error.empty()) {
        WriteLog(help.prefix + help.target + "\n");
        target = OpenerTarget(help);
        error = ForbiddenCharacterError(target);
    }
    if (error.empty()) {
        if (uiMenuItemChecked(safe_mode_item_)) {
            ShowMessage("Safe Mode", kSafeModeUrlText + target);
            return;
        }
        if (OpenWhileDisabled(target).exit_code != 0) error = OpenFailure(help.type);
    }
    if (error.empty()) return;
    WriteLog(help.prefix + "Error: " + error + "\n");
    ShowError("Error", error);
}

}  // namespace nuvex
