#pragma once

#include <rapidjson/document.h>

#include <string>
#include <vector>

namespace nuvex {

// A checked GuiEntry's parsed command template: the fixed pieces ("command_splitted") and what
// fills each gap between them ("command_ids": a component's position, or a special code).
struct CommandParts {
    std::vector<std::string> pieces;
    std::vector<int> codes;
};
CommandParts CommandPartsOf(const rapidjson::Value& entry);

// A component's text as the command gets it. With add_quotes it is quoted by the build's
// interpreter rule (QuoteForInterpreter), so it reaches the command as exactly one argument, byte
// for byte, an empty text as one empty argument; without, it is the text as it is, the author's
// to quote. A text that the rule refuses is refused by the component's validation before any
// command is built; here it would give no text at all.
std::string QuotedArgument(const std::string& text, bool add_quotes);

// The command line: the first piece, then for each code its text (the component text at that
// position, "%", the working folder or the home folder) followed by the next piece, if any.
// Nothing is quoted or escaped here; a position without a component inserts nothing.
std::string AssembleCommand(const CommandParts& parts, const std::vector<std::string>& texts,
                            const std::string& cwd, const std::string& home);

}  // namespace nuvex
