#include "window/command_assembly.h"

#include <gtest/gtest.h>

#include "base/json_file.h"
#include "definition/definition_check.h"
#include "exec/argument_quoting.h"

namespace nuvex {

namespace {

// Quoted by the interpreter's rule when asked (the rules' own tables are in tests/exec/); as
// they are, nothing escaped, when not.
TEST(QuotedArgument, QuotesByTheInterpretersRuleOnlyWhenAsked) {
    for (const std::string text : {"a b", "", "say \"hi\"\\ $x %y% 'z'"}) {
        std::string quoted;
        ASSERT_TRUE(QuoteForInterpreter(text, &quoted).ok);
        EXPECT_EQ(QuotedArgument(text, true), quoted) << text;
        EXPECT_EQ(QuotedArgument(text, false), text);
    }
}

struct BuildCase {
    const char* command;             // the entry's template
    std::vector<std::string> texts;  // the components' texts, quoted as the window quotes them
    const char* line;  // the command line, with CWD and HOME standing for the two folders
};

// From the template through the real checker to the command line: components A, S (a static
// text), B (id "b") and E (excluded on every platform).
TEST(AssembleCommand, FillsTheCheckedTemplateWithTheComponentsTexts) {
    const char* components =
        R"([{"type":"text","label":"A"},{"type":"static_text","label":"S"},
            {"type":"text","label":"B","id":"b"},
            {"type":"text","label":"E","platforms":["nowhere"]}])";
    const std::vector<std::string> texts = {"\"C:\\a b\"", "", "x", ""};
    const BuildCase cases[] = {
        {"copy %in% %b%", texts, "copy \"C:\\a b\" x"},
        {"copy %b% %in%", texts, "copy x \"C:\\a b\""},
        {"echo 100%% %b%%in%!", texts, "echo 100% x\"C:\\a b\"!"},
        {"echo %b% %%%in%%%", texts, "echo x %\"C:\\a b\"%"},
        {"cd %__CWD__% && dir %__HOME__% %in% %b%", texts, "cd CWD && dir HOME \"C:\\a b\" x"},
        {"%in%%b%", {"", "", "", ""}, ""},
        {"%in%%b%", {"\"\"", "", "\"\"", ""}, "\"\"\"\""},
        // Texts go in as they are: nothing in them is a placeholder any more.
        {"run %in% %b%", {"%b%", "", "%%", ""}, "run %b% %%"},
    };
    for (const BuildCase& c : cases) {
        rapidjson::Document definition;
        const std::string text = std::string(R"({"gui":[{"label":"G","command":")") + c.command +
                                 R"(","components":)" + components + "}]}";
        ASSERT_TRUE(ParseJsonText(text.c_str(), definition).ok) << text;
        const OpResult checked = CheckDefinition(definition);
        ASSERT_TRUE(checked.ok) << c.command << ": " << checked.msg;
        EXPECT_EQ(AssembleCommand(CommandPartsOf(definition["gui"][0]), c.texts, "CWD", "HOME"),
                  c.line)
            << c.command;
    }
}

TEST(AssembleCommand, CommandsWithoutComponents) {
    const struct {
        const char* command;
        const char* line;
    } cases[] = {
        {"dir", "dir"}, {"a%%b", "a%b"}, {"a%%", "a%"},          {"%%", "%"},
        {"x%", "x"},    {"", ""},        {"%__HOME__%", "HOME"},
    };
    for (const auto& c : cases) {
        rapidjson::Document definition;
        const std::string text = std::string(R"({"gui":[{"label":"G","command":")") + c.command +
                                 R"(","components":[]}]})";
        ASSERT_TRUE(ParseJsonText(text.c_str(), definition).ok) << text;
        const OpResult checked = CheckDefinition(definition);
        ASSERT_TRUE(checked.ok) << c.command << ": " << checked.msg;
        EXPECT_EQ(AssembleCommand(CommandPartsOf(definition["gui"][0]), {}, "CWD", "HOME"), c.line)
            << c.command;
    }
}

// Parts that a checked entry never has: a position without a component inserts nothing, and
// codes without a piece after them add only their text.
TEST(AssembleCommand, ToleratesPartsBeyondTheComponents) {
    CommandParts parts{{"a ", " b"}, {0, 5, -1}};
    EXPECT_EQ(AssembleCommand(parts, {"X"}, "", ""), "a X b%");
    EXPECT_EQ(AssembleCommand(CommandParts{{}, {-1}}, {}, "", ""), "%");
}

}  // namespace

}  // namespace nuvex
