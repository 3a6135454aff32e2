#include "window/command_assembly.h"

#include "base/json_member.h"
#include "definition/command_template.h"
#include "exec/argument_quoting.h"

namespace nuvex {

CommandParts CommandPartsOf(const rapidjson::Value& entry) {
    CommandParts parts;
    const rapidjson::Value* pieces = FindKey(entry, "command_splitted");
    if (pieces && pieces->IsArray()) {
        for (const rapidjson::Value& piece : pieces->GetArray()) {
            if (piece.IsString()) parts.pieces.emplace_back(StringView(piece));
        }
    }
    const rapidjson::Value* codes = FindKey(entry, "command_ids");
    if (codes && codes->IsArray()) {
        for (const rapidjson::Value& code : codes->GetArray()) {
            if (code.IsInt()) parts.codes.push_back(code.GetInt());
        }
    }
    return parts;
}

std::string QuotedArgument(const std::string& text, bool add_quotes) {
    if (!add_quotes) return text;
    std::string quoted;
    return QuoteForInterpreter(text, &quoted).ok ? quoted : std::string();
}

namespace {

std::string CodeText(int code, const std::vector<std::string>& texts, const std::string& cwd,
                     const std::string& home) {
    switch (code) {
        case kCommandPercent:
            return "%";
        case kCommandCwd:
            return cwd;
        case kCommandHome:
            return home;
        default:
            // With two texts, code 1 gives the second one and code 2 gives an empty string.
            if (code >= 0 && static_cast<size_t>(code) < texts.size()) return texts[code];
            return std::string();
    }
}

}  // namespace

std::string AssembleCommand(const CommandParts& parts, const std::vector<std::string>& texts,
                            const std::string& cwd, const std::string& home) {
    std::string command = parts.pieces.empty() ? std::string() : parts.pieces[0];
    for (size_t i = 0; i < parts.codes.size(); ++i) {
        command += CodeText(parts.codes[i], texts, cwd, home);
        // Pieces "a " and " b" with the single code 0 and the text "x" give "a x b".
        if (i + 1 < parts.pieces.size()) command += parts.pieces[i + 1];
    }
    return command;
}

}  // namespace nuvex
