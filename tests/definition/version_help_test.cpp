/*
 * Pins the version arithmetic, the version checks and the help checks of a definition with tables
 * of input texts and expected outcomes. A version text becomes one number, which the version check
 * compares with the running version; the expected results place that at 700, the value of 0.7.0.
 * Both checks take a parsed document and report failure through ok and msg of an OpResult, and the
 * version check also edits the document. Every case starts with a new OpResult, because a failure
 * left over from an earlier case would change the next outcome.
 */
#include <gtest/gtest.h>

#include "definition/help_entries.h"
#include "definition/version.h"
#include "tests/definition/definition_test_util.h"

namespace nuvex {

namespace {

TEST(VersionToIntTest, WeighsUpToThreeParts) {
    const std::pair<const char*, int> cases[] = {
        {"0.7.0", 700}, {"1.2.3", 10203}, {"0.10.2", 1002},     {"1", 10000},
        {"1.2", 10200}, {"0.7", 700},     {"0.7.0.5", 700},     {"0.7.0.123", 700},
        {"", 0},        {"0.7.a", 749},   {"99.99.99", 999999}, {"1.", 10000},
        {"0.7.", 700},  {"0.7.0.", 700},  {"0.7.0..", 700},
    };
    for (const auto& [text, value] : cases) {
        OpResult result;
        EXPECT_EQ(VersionToInt(result, text), value) << text;
        EXPECT_TRUE(result.ok) << text << ": " << result.msg;
    }
}

// Among the first three parts, one that is followed by more text needs one or two characters; two
// digits stay below 100, the step to the next weight. A failed conversion yields 0, the same value
// as the empty text, so only ok tells the two apart.
TEST(VersionToIntTest, RejectsPartsOfOtherLengths) {
    for (const char* text : {"1.100.0", "100", "1..2", ".7", "1.2.345"}) {
        OpResult result;
        EXPECT_EQ(VersionToInt(result, text), 0) << text;
        EXPECT_FALSE(result.ok) << text;
        EXPECT_EQ(result.msg, std::string("Can NOT convert '") + text + "' to int.");
    }
}

struct VersionCase {
    const char* root;
    const char* message;          // empty: passes
    const char* not_recommended;  // expected "not_recommended" text, or "<absent>"
};

// The recommended version is compared for equality, not order: 0.6.9 and 0.8 both turn the flag
// true. The minimum is compared by size, so 0.6.99 (699) and 0.7 (700) pass against 700 while
// 0.7.1 (701) fails. When recommended and recommended_version are both present, the former wins.
// Without either of them an existing not_recommended member stays as it was, hence the 5.
TEST(CheckVersionTest, RecommendedAndMinimumVersions) {
    // The flag is true for 0.700 because the failed conversion yields 0, which differs from 700.
    const VersionCase cases[] = {
        {R"({"recommended":"0.7.0"})", "", "false"},
        {R"({"recommended_version":"0.8"})", "", "true"},
        {R"({"recommended_version":"0.8","recommended":"0.7.0"})", "", "false"},
        {R"({"recommended":"0.6.9","not_recommended":"x"})", "", "true"},
        {R"({})", "", "<absent>"},
        {R"({"not_recommended":5})", "", "5"},
        {R"({"recommended":7})", "['recommended'] should be a string.", "<absent>"},
        {R"({"minimum_required":"0.7.1"})", "Version 0.7.1 is required.", "<absent>"},
        {R"({"minimum_required":"0.7"})", "", "<absent>"},
        {R"({"minimum_required":"0.7.0"})", "", "<absent>"},
        {R"({"minimum_required":"0.6.99"})", "", "<absent>"},
        {R"({"minimum_required":"1"})", "Version 1 is required.", "<absent>"},
        {R"({"minimum_required_version":"0.8"})", "Version 0.8 is required.", "<absent>"},
        {R"({"minimum_required":0.8})", "['minimum_required'] should be a string.", "<absent>"},
        {R"({"minimum_required":"0.100"})", "Can NOT convert '0.100' to int.", "<absent>"},
        // A bad recommended version is recorded but still writes its flag; the minimum check then
        // stops.
        {R"({"recommended":"0.700"})", "Can NOT convert '0.700' to int.", "true"},
        {R"({"recommended":"0.700","minimum_required":"9"})", "Can NOT convert '0.700' to int.",
         "true"},
        {R"({"recommended":"0.6","minimum_required":"9"})", "Version 9 is required.", "true"},
    };
    for (const VersionCase& c : cases) {
        rapidjson::Document root = ParseDefinition(c.root);
        OpResult result;
        CheckVersion(result, root);
        EXPECT_EQ(result.ok, c.message[0] == '\0') << c.root;
        EXPECT_EQ(result.msg, c.message) << c.root;
        // Looked up after the call, since CheckVersion writes the flag into the document it was
        // given.
        EXPECT_EQ(MemberText(root, "not_recommended"), c.not_recommended) << c.root;
    }
}

TEST(CheckVersionTest, AliasesBecomeCanonicalKeys) {
    rapidjson::Document root =
        ParseDefinition(R"({"recommended_version":"0.7.0","minimum_required_version":"0.1"})");
    OpResult result;
    CheckVersion(result, root);
    EXPECT_TRUE(result.ok);
    // Comparing the whole text also fixes the member order, with the flag behind both renamed
    // keys, and shows that the flag is a JSON boolean, not a string.
    EXPECT_EQ(JsonToString(root),
              R"({"recommended":"0.7.0","minimum_required":"0.1","not_recommended":false})");
}

// Type names are case-sensitive, and the type decides which further member is needed: "url" for
// url, "path" for file. The label is reported ahead of a type that is no string. After a failed
// entry, a later entry with an unsupported type does not replace the message, whereas one with a
// missing label does.
TEST(CheckHelpTest, ChecksEveryEntryByType) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({})", ""},
        {R"({"help":[]})", ""},
        {R"({"help":{}})", "['help'] should be an array of json objects."},
        {R"({"help":[{"type":"url","label":"A","url":"https://example.org"},{"type":"file","label":"B","path":"p"}]})",
         ""},
        {R"({"help":[{"type":"web","label":"x"}]})", "Unsupported help type: web"},
        {R"({"help":[{"type":"URL","label":"x","url":"u"}]})", "Unsupported help type: URL"},
        {R"({"help":[{"label":"x"}]})", "['type'] not found."},
        {R"({"help":[{"type":1}]})", "['label'] not found."},
        {R"({"help":[{"type":"url","label":"A"}]})", "['url'] not found."},
        {R"({"help":[{"type":"file","label":"A","url":"u"}]})", "['path'] not found."},
        {R"({"help":[{"type":"file","label":"A","path":1}]})", "['path'] should be a string."},
        // A missing "url" does not stop the loop; the next entry's own failure replaces it.
        {R"({"help":[{"type":"url","label":"A"},{"type":"file","label":"B","path":"p"}]})",
         "['url'] not found."},
        {R"({"help":[{"type":"url","label":"A"},{"type":"file"}]})", "['label'] not found."},
        {R"({"help":[{"type":"url","label":"A"},{"type":"web","label":"B"}]})",
         "['url'] not found."},
    };
    for (const auto& [root_text, message] : cases) {
        rapidjson::Document root = ParseDefinition(root_text);
        OpResult result;
        CheckHelp(result, root);
        EXPECT_EQ(result.ok, message[0] == '\0') << root_text;
        EXPECT_EQ(result.msg, message) << root_text;
    }
}

}  // namespace

}  // namespace nuvex
