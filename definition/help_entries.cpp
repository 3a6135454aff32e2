#include "definition/help_entries.h"

#include <string>

#include "definition/key_access.h"

namespace nuvex {

void CheckHelp(OpResult& result, const rapidjson::Value& root) {
    if (!HasKey(root, "help")) return;
    CheckJsonType(result, root, "help", JsonType::ObjectArray, "", kRequired);
    if (!result.ok) return;
    for (const rapidjson::Value& entry : root["help"].GetArray()) {
        CheckJsonType(result, entry, "type", JsonType::String, "", kRequired);
        CheckJsonType(result, entry, "label", JsonType::String, "", kRequired);
        if (!result.ok) return;
        // A missing "url" or "path" does not stop the loop: the next entry's own checks decide
        // whether it is the message that comes out.
        const std::string_view type = StringView(entry["type"]);
        if (type == "url") {
            CheckJsonType(result, entry, "url", JsonType::String, "", kRequired);
        } else if (type == "file") {
            CheckJsonType(result, entry, "path", JsonType::String, "", kRequired);
        } else {
            result.ok = false;
            result.msg = "Unsupported help type: " + std::string(type);
            return;
        }
    }
}

}  // namespace nuvex
