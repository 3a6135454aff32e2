#include "app/merge_split.h"

#include <cstdio>

#include "app/console.h"
#include "app/program_icon.h"
#include "base/json_file.h"
#include "container/exe_container.h"
#include "libs/env/ruvo_env.h"

namespace nuvex {

namespace {

OpResult Cancelled() {
    ConsolePrint("The operation has been cancelled.\n");
    return OpResult{};
}

// Drops the rest of the answer's line, so the next question reads a fresh answer even when
// the answers come through a pipe.
void DiscardRestOfLine(int first) {
    for (int c = first; c != '\n' && c != EOF;) c = std::getchar();
}

}  // namespace

bool AskOverwrite(const std::string& path) {
    if (!ruvoFileExists(path.c_str())) return true;
    ConsolePrint("Overwrite %s? (y/n)\n", path.c_str());
    char answer = 0;
    if (std::scanf("%c", &answer) != 1) return false;
    DiscardRestOfLine(static_cast<unsigned char>(answer));
    return answer == 'y' || answer == 'Y';
}

OpResult MergeCommand(const std::string& exe_path, const std::string& json_path,
                      const std::string& new_exe_path, const std::string& icon_path, bool force) {
    // The copy of the executable, most of a merge's time, needs nothing of the definition: it
    // begins before the definition is loaded whenever no question comes between. What is wrong
    // is reported as before, the definition first, and a copy not used is never seen.
    ExeContainer container;
    const OpResult read = container.Read(exe_path);
    if (read.ok && force) container.StartCopy(new_exe_path);

    rapidjson::Document definition;
    OpResult result = LoadJson(json_path, definition);
    if (!result.ok) return result;
    if (definition.MemberCount() == 0) {
        ConsolePrint("JSON file loaded but it has no data.\n");
        return OpResult{};
    }
    if (!read.ok) return read;
    ProgramIcon icon;
    if (!icon_path.empty()) {
        result = icon.Load(icon_path);
        if (!result.ok) return result;
    }
    ConsolePrint("Importing a json file... (%s)\n", json_path.c_str());
    // The loaded document is not needed afterwards, so it moves instead of being copied.
    container.json.Swap(definition);

    if (!force && !AskOverwrite(new_exe_path)) return Cancelled();
    if (!icon_path.empty()) {
        result = icon.Prepare(container, new_exe_path);
        if (!result.ok) return result;
    }
    result = container.Write(new_exe_path);
    if (!result.ok) return result;
    ConsolePrint("Generated an executable. (%s)\n", new_exe_path.c_str());
    return icon_path.empty() ? OpResult{} : icon.Finish(new_exe_path);
}

OpResult SplitCommand(const std::string& exe_path, const std::string& json_path,
                      const std::string& new_exe_path, bool force) {
    ExeContainer container;
    OpResult result = container.Read(exe_path);
    if (!result.ok) return result;
    if (!container.json.IsObject() || container.json.MemberCount() == 0) {
        ConsolePrint("The executable has no json data.\n");
        return OpResult{};
    }
    ConsolePrint("Extracting JSON data from the executable...\n");

    rapidjson::Document definition;
    definition.CopyFrom(container.json, definition.GetAllocator());
    container.json.SetObject();

    if (!force && !(AskOverwrite(new_exe_path) && AskOverwrite(json_path))) return Cancelled();
    result = container.Write(new_exe_path);
    if (!result.ok) return result;
    result = SaveJson(definition, json_path);
    if (!result.ok) return result;
    ConsolePrint("Generated an executable. (%s)\n", new_exe_path.c_str());
    ConsolePrint("Exported a json file. (%s)\n", json_path.c_str());
    return OpResult{};
}

}  // namespace nuvex
