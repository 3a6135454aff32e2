/*
 * Feeds small JSON texts to CheckDefinition and compares four results with fixed expectations: the
 * verdict, the message, the document as rewritten in place, and the log text. ParseDefinition
 * swaps the platform marks in each input before parsing, so expected texts that hold such marks go
 * through WithPlatforms to name the same platform. The fixture collects log output in one string
 * shared by its tests, which is why it is cleared before use. The last test works without the
 * fixture and compares the built-in default definition with its own checked form.
 */
#include "definition/definition_check.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/json_file.h"
#include "base/log_sink.h"
#include "definition/default_definition.h"
#include "tests/definition/definition_test_util.h"

namespace nuvex {

namespace {

// Captures the log while a test runs.
std::string captured_log;
// Appends rather than assigns, so a warning logged twice shows up as doubled text and fails an
// exact comparison.
void CaptureLog(const std::string& text) { captured_log += text; }

class DefinitionCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        captured_log.clear();
        SetLogSink(CaptureLog);
    }
    // GoogleTest runs this even after a failed ASSERT has left the test body early, so the capture
    // never outlasts its test.
    void TearDown() override { SetLogSink(nullptr); }
};

// One row is a whole root object and the outcome expected of it. The message doubles as the
// verdict, so a row cannot express a failure that has no text.
struct DefinitionCase {
    const char* definition;
    const char* message;  // empty: accepted
};

// Many rows hold more than one fault on purpose, to pin which one is reported; reordering steps in
// the check changes these results. A lone "title":5 is reported as 'window_name' because the key
// is renamed before its type is checked, yet with "window_title" present the same "title" is left
// alone and the row passes. A component limited to the other platform does not count as a
// duplicate id, though conditions may still name it. "command_@HERE@" alone satisfies the need for
// a command, while "command_@OTHER@" alone does not.
const DefinitionCase kDefinitionCases[] = {
    {"{}", "['gui'] not found."},
    {R"({"gui":{}})", "['gui'] should be an array of json objects."},
    {R"({"gui":[1]})", "['gui'] should be an array of json objects."},
    {R"({"gui":[]})", "The size of [\"gui\"] should NOT be zero."},
    {R"({"gui":[{}]})", "['components'] not found."},
    {R"({"gui":[{"components":[],"command":"x"}]})", "['label'] not found."},
    {R"({"gui":[{"label":"A","components":[],"command":"x","button":1}]})",
     "['button'] should be a string."},
    // Steps up to "components" all run: the last failure among them speaks.
    {R"({"gui":[{"label":1,"button":2,"exit_success":1.5,"components":[]}]})",
     "['exit_success'] should be an int."},
    {R"({"gui":[{"label":"A","button":2,"show_last_line":1,"show_success_dialog":"no","components":[]}]})",
     "['show_success_dialog'] should be a boolean."},
    {R"({"gui":[{"label":"A","check_exit_code":"yes","components":[],"command":"x"}]})",
     "['check_exit_code'] should be a boolean."},
    {R"({"gui":[{"label":"A","title":5,"components":[],"command":"x"}]})",
     "['window_name'] should be a string."},
    {R"({"gui":[{"label":"A","check_stderr":0,"components":[],"command":"x"}]})",
     "['check_stderr'] should be a boolean."},
    {R"({"gui":[{"label":"A","show_output":"yes","components":[],"command":"x"}]})",
     "['show_output'] should be a boolean."},
    {R"({"gui":[{"label":"A","progress_regex":42,"components":[],"command":"x"}]})",
     "['progress_regex'] should be a string."},
    {R"({"gui":[{"label":"A","progress_regex":"(\\d+)%","components":[],"command":"x"}]})",
     "['progress_regex'] should be a valid regex pattern. ((\\d+)%)"},
    {R"({"gui":[{"label":"A","progress_regex":"*%","components":[],"command":"x"}]})",
     "['progress_regex'] should be a valid regex pattern. (*%)"},
    // One token more than the matcher holds.
    {R"({"gui":[{"label":"A","progress_regex":"abcdefghijklmnopqrstuvwxyz0123","components":[],"command":"x"}]})",
     "['progress_regex'] should be a valid regex pattern. (abcdefghijklmnopqrstuvwxyz0123)"},
    {R"({"gui":[{"label":"A","check_stderr":false,"show_output":true,"progress_regex":"\\d+\\(\\.\\d\\)?%$","components":[],"command":"x"}]})",
     ""},
    {R"({"gui":[{"label":"A","window_title":"T","title":5,"components":[],"command":"x"}]})", ""},
    {R"({"gui":[{"label":"A","components":{},"command":"x"}]})",
     "['components'] should be an array of json objects."},
    {R"({"gui":[{"label":"A","component":[1],"command":"x"}]})",
     "['components'] should be an array of json objects."},
    {R"({"gui":[{"label":"A","component_array":[],"command":"x"}]})", ""},
    {R"({"gui":[{"label":"A","components":[]}]})", "['command'] not found."},
    {R"({"gui":[{"label":"A","components":[],"command":5}]})", "['command'] should be a string."},
    {R"({"gui":[{"label":"A","components":[],"command":"x","command_@HERE@":5}]})",
     "['command_@HERE@'] should be a string."},
    {R"({"gui":[{"label":"A","components":[],"command_@HERE@":"x"}]})", ""},
    {R"({"gui":[{"label":"A","components":[],"command_@OTHER@":"x"}]})", "['command'] not found."},
    {R"({"gui":[{"label":"A","components":[],"command":"x","command_@OTHER@":5}]})", ""},
    // Components are checked before the command, and the first failing component ends the check.
    {R"({"gui":[{"label":"A","components":[{"label":"C","type":"nope"},{"type":"text"}]}]})",
     "Unknown component type: nope"},
    {R"({"gui":[{"label":"A","components":[{"label":"C","type":"text"},{"type":"text"}]}]})",
     "['components']['label'] not found."},
    {R"({"gui":[{"label":"A","components":[{"label":"C","type":"text","id":"x"},{"label":"D","type":"int","id":"x"}]}]})",
     "['components']['id'] should not be duplicated in a gui definition. (x)"},
    {R"({"gui":[{"label":"A","components":[{"label":"C","type":"text","id":"x"},
        {"label":"D","type":"int","id":"x","platforms":["@OTHER@"]}],"command":"%x%"}]})",
     ""},
    // Different entries may reuse ids; the first failing entry ends the check.
    {R"({"gui":[{"label":"A","components":[{"label":"C","type":"text","id":"x"}],"command":"%x%"},
        {"label":"B","components":[{"label":"C","type":"text","id":"x"}],"command":"%x%"}]})",
     ""},
    {R"({"gui":[{"label":"A","components":[]},{"label":"B"}]})", "['command'] not found."},
    {R"({"gui":[{"label":"A","components":[],"command":"%a%"},{"label":"B"}]})",
     "The command requires more components for arguments; __comp???__"},
    {R"({"gui":[{"label":"A","components":[],"command":"x"}],"help":[{"type":"web","label":"x"}]})",
     "Unsupported help type: web"},
    // Help is checked last: a failing entry speaks first.
    {R"({"gui":[{"label":"A","components":[]}],"help":[{"type":"web","label":"x"}]})",
     "['command'] not found."},
    // Versions are checked first.
    {R"({"gui":[],"minimum_required":"0.7.1"})", "Version 0.7.1 is required."},
    {R"({"gui":[{"label":"A","components":[],"command":"x"}],"recommended":"0.6.0","not_recommended":"stale"})",
     ""},
    {R"({"gui":[{"label":"A","components":[],"command":"x"}],"extra":[1,{}]})", ""},
    // Conditions between components: the kind, the form, the ids they name and cycles.
    {R"({"gui":[{"label":"A","command":"%f% %q%","components":[{"label":"F","type":"text","id":"f"},
        {"label":"Q","type":"int","enable_when":{"id":"f","is":["png","jpg"]},
         "show_when":{"not":{"id":"f","empty":true}}}]}]})",
     ""},
    {R"({"gui":[{"label":"A","command":"x","components":[{"label":"Q","type":"int","enable_when":"f"}]}]})",
     "['Q']['enable_when'] should be a json object."},
    {R"({"gui":[{"label":"A","command":"x","components":[{"label":"Q","type":"int","show_when":{"id":"f","is":"1","is_not":"2"}}]}]})",
     "['Q']['show_when'] should be a condition: {\"id\", \"is\"}, {\"id\", \"is_not\"}, "
     "{\"id\", \"empty\"}, {\"all\"}, {\"any\"} or {\"not\"}."},
    // Ids are those of the same GuiEntry; one excluded on this platform is still named.
    {R"({"gui":[{"label":"A","command":"%f%","components":[{"label":"F","type":"text","id":"f"}]},
        {"label":"B","command":"x","components":[{"label":"Q","type":"int","show_when":{"id":"f","empty":true}}]}]})",
     "['Q']['show_when']['id'] should name a component of the same gui. (f)"},
    {R"({"gui":[{"label":"A","command":"%q%","components":[{"label":"F","type":"text","id":"f","platforms":["@OTHER@"]},
        {"label":"Q","type":"int","show_when":{"id":"f","empty":true}}]}]})",
     ""},
    {R"({"gui":[{"label":"A","command":"x","components":[{"label":"F","type":"text","id":"f","enable_when":{"id":"f","empty":false}}]}]})",
     "['F']['enable_when'] should NOT depend on the component itself."},
    {R"({"gui":[{"label":"A","command":"x","components":[
        {"label":"P","type":"check","id":"p","enable_when":{"id":"r","empty":true}},
        {"label":"R","type":"check","id":"r","show_when":{"id":"s","empty":true}},
        {"label":"S","type":"check","id":"s","enable_when":{"id":"p","empty":true},
         "show_when":{"any":[{"id":"q","empty":true},{"id":"r","is":"R"}]}},
        {"label":"Q","type":"check","id":"q"}]}]})",
     "['P']['enable_when'] should NOT depend on the component itself."},
    // The key named is the one that closes the cycle.
    {R"({"gui":[{"label":"A","command":"x","components":[
        {"label":"P","type":"check","id":"p","enable_when":{"id":"q","empty":true},
         "show_when":{"id":"r","empty":true}},
        {"label":"Q","type":"check","id":"q"},
        {"label":"R","type":"check","id":"r","show_when":{"id":"p","empty":true}}]}]})",
     "['P']['show_when'] should NOT depend on the component itself."},
};

TEST_F(DefinitionCheckTest, ReportsTheFirstFailureWithItsMessage) {
    for (const DefinitionCase& c : kDefinitionCases) {
        // The check rewrites the document it is given, so each row parses its own.
        rapidjson::Document root = ParseDefinition(c.definition);
        const OpResult result = CheckDefinition(root);
        // Some messages name a platform key: on a "win" build "['command_@HERE@'] should be a
        // string." must become "['command_win'] should be a string." before it is compared.
        const std::string expected = WithPlatforms(c.message);
        // Verdict and message are compared separately, so a failure without text and a success
        // that carries text are both caught.
        EXPECT_EQ(result.ok, expected.empty()) << c.definition;
        EXPECT_EQ(result.msg, expected) << c.definition;
    }
}

struct NormaliseCase {
    // Holds only the element of the "gui" array; the test wraps it into a root object.
    const char* entry;       // one GuiEntry
    // Compact JSON compared as text, so the order of members counts as well as their values.
    const char* normalised;  // the entry after the check
};

TEST_F(DefinitionCheckTest, NormalisesEntriesInPlace) {
    // The member order follows from how keys are rewritten. A renamed key keeps its place, as
    // "title" to "window_name" does. In the fourth row the old "command" is removed, RapidJSON
    // moves the last member, "components", into the gap, and the new "command" goes to the end. In
    // the last row "ls %d%" is split into the one piece "ls ", nothing being listed for the empty
    // end, and the component without an id takes the placeholder, giving index 0 and "ls
    // __comp0__".
    const NormaliseCase cases[] = {
        {R"({"label":"A","title":"T","components":[],"command":"x"})",
         R"({"label":"A","window_name":"T","components":[],"command":"x","command_splitted":["x"],"command_str":"x","command_ids":[]})"},
        {R"({"label":"A","window_title":"W","title":"T","components":[],"command":"x"})",
         R"({"label":"A","window_name":"W","title":"T","components":[],"command":"x","command_splitted":["x"],"command_str":"x","command_ids":[]})"},
        {R"({"component_array":[],"label":"A","component":[],"command":"x"})",
         R"({"component_array":[],"label":"A","components":[],"command":"x","command_splitted":["x"],"command_str":"x","command_ids":[]})"},
        {R"({"command":"a","label":"A","command_@HERE@":"b","components":[]})",
         R"({"components":[],"label":"A","command_@HERE@":"b","command":"b","command_splitted":["b"],"command_str":"b","command_ids":[]})"},
        {R"({"label":"A","command_@OTHER@":"b","components":[{"label":"C","type":"dir","add_quote":true}],"command":"ls %d%"})",
         R"({"label":"A","command_@OTHER@":"b","components":[{"label":"C","type":"dir","add_quotes":true,"type_int":4}],"command":"ls %d%","command_splitted":["ls "],"command_str":"ls __comp0__","command_ids":[0]})"},
    };
    for (const NormaliseCase& c : cases) {
        rapidjson::Document root = ParseDefinition(std::string(R"({"gui":[)") + c.entry + "]}");
        const OpResult result = CheckDefinition(root);
        EXPECT_TRUE(result.ok) << c.entry << ": " << result.msg;
        EXPECT_EQ(JsonToString(root["gui"][0]), WithPlatforms(c.normalised)) << c.entry;
    }
}

// RapidJSON keeps repeated names in an object and a lookup returns the first of them, so a
// leftover member would hide the newly written value.
TEST_F(DefinitionCheckTest, AWrittenKeyReplacesEveryMemberOfItsName) {
    // The platform command replaces both "command" members, so no stale one is read later.
    rapidjson::Document root = ParseDefinition(
        R"({"gui":[{"label":"A","components":[],"command":"a","command":"b","command_@HERE@":"c","command_str":"x","command_str":"y"}]})");
    // A fatal assertion, since the lines below index into the entry the check has produced.
    ASSERT_TRUE(CheckDefinition(root).ok);
    const rapidjson::Value& entry = root["gui"][0];
    int commands = 0;
    int displays = 0;
    // Walks the members because a lookup by name stops at the first match and could not reveal a
    // second one.
    for (auto member = entry.MemberBegin(); member != entry.MemberEnd(); ++member) {
        commands += std::string(member->name.GetString()) == "command";
        displays += std::string(member->name.GetString()) == "command_str";
    }
    EXPECT_EQ(commands, 1);
    EXPECT_EQ(displays, 1);
    // MemberText returns JSON text, so the quotes around the string are part of the expected
    // value.
    EXPECT_EQ(MemberText(entry, "command"), "\"c\"");
    EXPECT_EQ(MemberText(entry, "command_str"), "\"c\"");
}

// Entries are handled one after another and nothing is rolled back: the first is complete, the
// second stops partway and the third is untouched.
TEST_F(DefinitionCheckTest, EarlierEntriesAreNormalisedWhenALaterOneFails) {
    rapidjson::Document root = ParseDefinition(
        R"({"gui":[{"label":"A","title":"T","components":[{"label":"C","type":"check"}],"command":"%c%"},
                   {"label":"B","components":[],"command":"%x%"},{"label":"C","title":"U"}]})");
    const OpResult result = CheckDefinition(root);
    EXPECT_EQ(result.msg, "The command requires more components for arguments; __comp???__");
    EXPECT_EQ(MemberText(root["gui"][0], "window_name"), "\"T\"");
    EXPECT_EQ(MemberText(root["gui"][0]["components"][0], "type_int"), "7");
    EXPECT_EQ(MemberText(root["gui"][0], "command_ids"), "[0]");
    // The split is stored before the missing component is noticed. The text before %x% is empty,
    // which still counts as one piece.
    EXPECT_EQ(MemberText(root["gui"][1], "command_splitted"), "[\"\"]");
    // The third entry's "title" would have been renamed to "window_name" had the check reached it.
    EXPECT_EQ(MemberText(root["gui"][2], "window_name"), "<absent>");
}

TEST_F(DefinitionCheckTest, WarnsOnceWhenAnotherVersionIsRecommended) {
    // Both an older and a newer version than the running one cause the warning, while "0.7.0" and
    // the shorter "0.7" are both silent. The "%s" row shows that the version text is printed as it
    // stands and not taken as a format string.
    const std::pair<const char*, const char*> cases[] = {
        {R"("recommended":"0.6.0")", "[LoadDefinition] Warning: Version 0.6.0 is recommended.\n"},
        {R"("recommended_version":"0.8")",
         "[LoadDefinition] Warning: Version 0.8 is recommended.\n"},
        {R"("recommended":"1.0.%s")", "[LoadDefinition] Warning: Version 1.0.%s is recommended.\n"},
        {R"("recommended":"0.7.0")", ""},
        {R"("recommended":"0.7")", ""},
        {R"("not_recommended":true)", ""},
    };
    for (const auto& [keys, log] : cases) {
        // SetUp clears the log once per test, but this test checks several definitions; without
        // this, a row would also see the warnings of the rows before it.
        captured_log.clear();
        rapidjson::Document root = ParseDefinition(
            std::string(R"({"gui":[{"label":"A","components":[],"command":"x"}],)") + keys + "}");
        const OpResult result = CheckDefinition(root);
        // A recommendation only logs; it must not turn the result into a failure.
        EXPECT_TRUE(result.ok) << keys << ": " << result.msg;
        EXPECT_EQ(captured_log, log) << keys;
    }
}

// An array, string, null or number must give the same message as an object without the key.
// RapidJSON allows member lookup on objects only, so the kind of the root has to be tested before
// "gui" is looked for.
TEST_F(DefinitionCheckTest, ARootOfAnotherKindHasNoGui) {
    for (const char* text : {"[1]", "\"gui\"", "null", "7"}) {
        rapidjson::Document root = ParseDefinition(text);
        EXPECT_EQ(CheckDefinition(root).msg, "['gui'] not found.") << text;
    }
}

TEST_F(DefinitionCheckTest, NoWarningWhenTheDefinitionFails) {
    // "recommended":"0.6.0" does log a warning in a definition that passes, so an empty log here
    // shows that the failure held it back. The missing "gui" is not reported either, because the
    // required version comes first.
    rapidjson::Document root = ParseDefinition(R"({"recommended":"0.6.0","minimum_required":"9"})");
    EXPECT_EQ(CheckDefinition(root).msg, "Version 9 is required.");
    EXPECT_EQ(captured_log, "");
}

TEST(DefaultDefinitionTest, IsTheCheckedFormOfOneDirEntry) {
    // Pins the length of the text in bytes; an edit to the default definition has to update this
    // number too.
    EXPECT_EQ(std::strlen(kDefaultDefinition), 150u);
    rapidjson::Document root;
    ParseJsonText(kDefaultDefinition, root);
    ASSERT_FALSE(root.HasParseError());
    // Parsing and writing back gives the identical text, so the constant must stay in compact
    // form, without spaces or line breaks between its tokens.
    EXPECT_EQ(JsonToString(root), kDefaultDefinition);
    const rapidjson::Value& entry = root["gui"][0];
    EXPECT_STREQ(entry["label"].GetString(), "Default GUI");
    EXPECT_STREQ(entry["button"].GetString(), "run 'dir'");

    // Checking it again changes nothing the window reads.
    rapidjson::Document checked;
    // Parsed a second time because the check changes its document in place, while `entry` still
    // refers into the unchecked `root` for the comparison.
    ParseJsonText(kDefaultDefinition, checked);
    ASSERT_TRUE(CheckDefinition(checked).ok);
    // Only these keys are compared, so the check may add or alter other members without failing
    // the test.
    for (const char* key :
         {"command", "command_str", "command_splitted", "command_ids", "components", "button"}) {
        EXPECT_EQ(MemberText(checked["gui"][0], key), MemberText(entry, key)) << key;
    }
}

}  // namespace

}  // namespace nuvex
