/*
 * Works out what a help entry opens and whether it may be opened. ResolveHelpTarget fills in the
 * target and any error, OpenerTarget gives the form meant for the opener, and
 * ForbiddenCharacterError screens a target. Failures travel as text, with an empty string meaning
 * none, so the caller must check each result before going on.
 */
#include "window/help_target.h"

#include "base/json_member.h"
#include "libs/env/ruvo_env.h"
#include "libs/env/ruvo_text.h"

namespace nuvex {

namespace {

void ResolveUrl(const rapidjson::Value& entry, HelpTarget& help) {
    help.prefix = "[OpenURL] ";
    help.target = GetStringOr(entry, "url", "");
    const size_t separator = help.target.find("://");
    if (separator == std::string::npos) {
        help.target = "https://" + help.target;
        return;
    }
    const std::string scheme = help.target.substr(0, separator);
    if (scheme == "file") {
        help.error = "Use 'file' type for a path, not 'url' type. (" + help.target + ")";
    } else if (scheme != "https" && scheme != "http") {
        help.error = "Unsupported scheme detected. It should be http or https. (" + scheme + ")";
    }
}

void ResolveFile(const rapidjson::Value& entry, HelpTarget& help) {
    help.prefix = "[OpenFile] ";
    // When no real path comes back, the target becomes empty instead of keeping the path as
    // written.
    help.target = TakeRuvo(ruvoGetRealPath(GetStringOr(entry, "path", ""))).value_or("");
    if (!ruvoFileExists(help.target.c_str())) {
        help.error = "File does not exist. (" + help.target + ")";
    }
}

}  // namespace

HelpTarget ResolveHelpTarget(const rapidjson::Value& entry) {
    HelpTarget help;
    help.type = GetStringOr(entry, "type", "");
    if (help.type == "file") {
        ResolveFile(entry, help);
    } else {
        // Every type other than "file" is treated as an address.
        ResolveUrl(entry, help);
    }
    return help;
}

std::string OpenerTarget(const HelpTarget& help) {
    return help.type == "file" ? "file:" + help.target : help.target;
}

std::string ForbiddenCharacterError(const std::string& target) {
    if (target.find_first_of(" ;|&\r\n") == std::string::npos) return std::string();
    return "URL should NOT contains ' ', ';', '|', '&', '\\r', nor '\\n'.\nURL: " + target;
}

}  // namespace nuvex
