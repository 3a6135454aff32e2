/*
 * Runs command templates through CheckDefinition and compares the members it writes beside
 * "command": the fixed pieces, a code for each placeholder and a display string. The text is cut
 * at every '%', so fixed pieces and placeholder names alternate. A code from 0 up is a component
 * index, -1 a literal percent sign, -2 is __CWD__ and -3 is __HOME__. A name equal to a
 * component's id selects that component; any other name takes the next component that has no id
 * and is neither static text nor excluded.
 */
#include "definition/command_template.h"

#include <gtest/gtest.h>

#include "base/json_file.h"
#include "definition/definition_check.h"
#include "definition/key_access.h"
#include "tests/definition/definition_test_util.h"

namespace nuvex {

namespace {

struct CommandCase {
    const char* command;
    const char* splitted;  // expected "command_splitted"
    const char* ids;       // expected "command_ids"; on failure the message instead
    const char* display;   // expected "command_str"; nullptr when the check fails
};

// Components F (a file without id), S (a static text) and T (a text box with id "name").
const char* const kFileStaticText =
    R"([{"label":"F","type":"file"},{"label":"S","type":"static_text"},{"label":"T","type":"text","id":"name"}])";

// For "echo %name% %%%x%%%" the names between the signs are name, empty, x and empty, hence
// [2,-1,0,-1]; the empty fixed piece at the end is dropped. A known id may repeat, as in [2,2,0],
// without using up a position. In the last row F is a label and not an id, so it is resolved by
// position.
const CommandCase kWithComponents[] = {
    {"copy %in% %name%", R"(["copy "," "])", "[0,2]", "copy __comp0__ __comp2__"},
    {"copy %name% %in%", R"(["copy "," "])", "[2,0]", "copy __comp2__ __comp0__"},
    {"copy %name% %name% %in%", R"(["copy "," "," "])", "[2,2,0]",
     "copy __comp2__ __comp2__ __comp0__"},
    {"copy %in%", R"(["copy "])",
     R"(The ID of ["components"][2] is unused in the command; copy __comp0__)", nullptr},
    {"copy %name%", R"(["copy "])", R"(["components"][0] is unused in the command; copy __comp2__)",
     nullptr},
    {"copy %a% %b% %name%", R"(["copy "," "," "])",
     "The command requires more components for arguments; copy __comp0__ __comp???__ __comp2__",
     nullptr},
    // The unused component is reported before the missing one.
    {"copy %a% %b%", R"(["copy "," "])",
     R"(The ID of ["components"][2] is unused in the command; copy __comp0__ __comp???__)",
     nullptr},
    {"echo 100%% done %x% %name%", R"(["echo 100"," done "," "])", "[-1,0,2]",
     "echo 100% done __comp0__ __comp2__"},
    {"echo %name% %%%x%%%", R"(["echo "," ","",""])", "[2,-1,0,-1]", "echo __comp2__ %__comp0__%"},
    {"%Name% %name%", R"(["", " "])", "[0,2]", "__comp0__ __comp2__"},  // ids are case-sensitive
    {"%__CWD__%%name%%F%", R"(["","",""])", "[-2,2,0]", "__CWD____comp2____comp0__"},
};

// A single '%' still opens a placeholder: in "echo 50% done" the rest, " done", becomes a name
// with no component to take. In "x%" nothing follows, so the sign vanishes without a code. The
// empty command yields no pieces because its one empty piece is dropped like a trailing one.
const CommandCase kWithoutComponents[] = {
    {"dir", R"(["dir"])", "[]", "dir"},
    {"echo 50% done", R"(["echo 50"])",
     "The command requires more components for arguments; echo 50__comp???__", nullptr},
    {"cd %__CWD__% && dir %__HOME__%", R"(["cd "," && dir "])", "[-2,-3]",
     "cd __CWD__ && dir __HOME__"},
    {"a%%b", R"(["a","b"])", "[-1]", "a%b"},
    {"a%%", R"(["a"])", "[-1]", "a%"},
    {"%%", R"([""])", "[-1]", "%"},
    {"x%", R"(["x"])", "[]", "x"},
    {"", "[]", "[]", ""},
    {"%__cwd__%", R"([""])", "The command requires more components for arguments; __comp???__",
     nullptr},
};

void RunCases(const char* components, const CommandCase* cases, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const CommandCase& c = cases[i];
        rapidjson::Document root = ParseDefinition(
            std::string(R"({"gui":[{"label":"G","components":)") + components + "}]}");
        rapidjson::Value& entry = root["gui"][0];
        entry.AddMember("command", rapidjson::Value(c.command, root.GetAllocator()),
                        root.GetAllocator());
        // Values left from an earlier check are replaced.
        entry.AddMember("command_str", "old", root.GetAllocator());
        entry.AddMember("command_ids", 1, root.GetAllocator());
        const OpResult result = CheckDefinition(root);
        // The pieces are compared before the outcome, since they are written for failing commands
        // too. Reparsing the expected text evens out its spacing; the codes are compared as raw
        // text, so the tables must give them without spaces.
        EXPECT_EQ(MemberText(entry, "command_splitted"), JsonToString(ParseDefinition(c.splitted)))
            << c.command;
        if (c.display) {
            EXPECT_TRUE(result.ok) << c.command << ": " << result.msg;
            EXPECT_EQ(MemberText(entry, "command_ids"), c.ids) << c.command;
            EXPECT_EQ(GetStringOr(entry, "command_str", "<absent>"), std::string(c.display))
                << c.command;
        } else {
            EXPECT_FALSE(result.ok) << c.command;
            EXPECT_EQ(result.msg, c.ids) << c.command;
            // A failed check leaves the earlier command_str in place. The quotes belong to the
            // JSON text that MemberText returns, while GetStringOr gives the bare string.
            EXPECT_EQ(MemberText(entry, "command_str"), "\"old\"") << c.command;
        }
    }
}

TEST(ParseCommandTest, ResolvesPlaceholdersAgainstComponents) {
    RunCases(kFileStaticText, kWithComponents, std::size(kWithComponents));
}

TEST(ParseCommandTest, ParsesTemplatesWithoutComponents) {
    RunCases("[]", kWithoutComponents, std::size(kWithoutComponents));
}

TEST(ParseCommandTest, ExcludedAndStaticComponentsAreNeverPositional) {
    // An Int that does not exist here needs no placeholder; its id is not found and the
    // placeholder naming it takes the next positional component.
    const char* components = R"([{"label":"S","type":"static_text"},
        {"label":"N","type":"int","id":"n","platforms":["@OTHER@"]},
        {"label":"A","type":"text"},{"label":"B","type":"text","id":"b"},{"label":"C","type":"text"}])";
    // Indices count every component, including the static text at 0 and the excluded one at 1, so
    // the positional ones are 2 and 4. In the first row n takes 2, x takes 4 and b finds 3 by its
    // id. In the second row x and y use up both, which leaves nothing for z.
    const CommandCase cases[] = {
        {"run %n% %x%%b%", R"(["run "," ",""])", "[2,4,3]", "run __comp2__ __comp4____comp3__"},
        {"run %x% %y% %z% %b%", R"(["run "," "," "," "])",
         "The command requires more components for arguments; run __comp2__ __comp4__ __comp???__ "
         "__comp3__",
         nullptr},
        {"run %x% %b%", R"(["run "," "])",
         R"(["components"][4] is unused in the command; run __comp2__ __comp3__)", nullptr},
    };
    RunCases(components, cases, std::size(cases));
}

TEST(ParseCommandTest, ManyComponentsByIdAndByPosition) {
    // Long templates resolve ids and positions the same way as short ones.
    std::string components = "[";
    std::string command = "x";
    std::string display = "x";
    std::string codes = "[";
    const int count = 3000;
    // Every third component has an id, so 1000 are found by name and 2000 by position.
    for (int i = 0; i < count; ++i) {
        const bool with_id = i % 3 == 0;
        components += std::string(i ? "," : "") + R"({"label":"L)" + std::to_string(i) +
                      R"(","type":"text")" +
                      (with_id ? R"(,"id":"c)" + std::to_string(i) + "\"" : "") + "}";
    }
    components += "]";
    // Ids in reverse order first, then every positional component in order.
    for (int i = count - 1; i >= 0; --i) {
        if (i % 3 != 0) continue;
        command += " %c" + std::to_string(i) + "%";
        display += " __comp" + std::to_string(i) + "__";
        codes += std::to_string(i) + ",";
    }
    for (int i = 0; i < count; ++i) {
        if (i % 3 == 0) continue;
        // One unknown name serves for all of them: each use takes the next free component, whereas
        // a repeated id keeps selecting the same one.
        command += " %p%";
        display += " __comp" + std::to_string(i) + "__";
        codes += std::to_string(i) + ",";
    }
    // Turns the last comma into the closing bracket, which gives [2997,2994,...,0,1,2,4,...,2999].
    codes.back() = ']';
    rapidjson::Document root =
        ParseDefinition(R"({"gui":[{"label":"G","components":)" + components + "}]}");
    root["gui"][0].AddMember("command", rapidjson::Value(command.c_str(), root.GetAllocator()),
                             root.GetAllocator());
    const OpResult result = CheckDefinition(root);
    // A failure message can end with the whole expanded command, so only its start is printed.
    ASSERT_TRUE(result.ok) << result.msg.substr(0, 200);
    EXPECT_EQ(MemberText(root["gui"][0], "command_ids"), codes);
    EXPECT_EQ(GetStringOr(root["gui"][0], "command_str", ""), display);
}

}  // namespace

}  // namespace nuvex
