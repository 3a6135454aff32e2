/*
 * Builds validators from JSON text, evaluates strings with them and compares both the verdict and
 * error_text. The rule tests are tables of Case rows run by ExpectAll, which makes a new validator
 * for each row through FromJson. Tests that evaluate one validator repeatedly, or look at its
 * fields, work on it directly. Existing paths for the exist rule come from the ValidatorExist
 * fixture, which creates them in a temporary folder of its own.
 */
#include "validation/validator.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/scoped_temp_dir.h"

namespace nuvex {

namespace {

// These repeat the built-in messages byte for byte, so rewording one in the validator means
// changing it here too.
const char kEmpty[] = "Empty string is NOT allowed.";
const char kParentheses[] = "Regex compile error: () operators are not supported.";
const char kMissing[] = "Path does NOT exist.";

// The document dies on return, so the Validator must not keep pointers into it. Malformed JSON is
// reported as a failure but does not stop the test, since gtest's ASSERT macros cannot be used in
// a function that returns a value.
Validator FromJson(const char* json) {
    rapidjson::Document document;
    document.Parse(json);
    EXPECT_FALSE(document.HasParseError()) << json;
    return Validator(document);
}

// The rows write their JSON as R"j(...)j" because patterns such as "(a|b)" contain a parenthesis
// followed by a quote, which would end a plain raw string early.
struct Case {
    const char* validator;  // the "validator" object, as JSON
    std::string text;
    std::string expected_error;  // empty: the text passes
};

// The expected verdict is derived from expected_error, so a row cannot ask for a failure without a
// message. A passing row also requires error_text to be empty.
void ExpectAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        Validator validator = FromJson(c.validator);
        const bool passed = validator.Evaluate(c.text);
        EXPECT_EQ(passed, c.expected_error.empty()) << c.validator << " on \"" << c.text << "\"";
        EXPECT_EQ(validator.error_text, c.expected_error)
            << c.validator << " on \"" << c.text << "\"";
    }
}

// Empty text is not exempt from a wildcard: "*.png" rejects it. A pattern that cannot be compiled,
// such as "a{2,1}" with its bounds reversed, fails the text with a message different from that of
// a mismatch.
TEST(Validator, RulesAndBuiltInMessages) {
    ExpectAll({
        {"{}", "", ""},
        {"{}", "anything", ""},
        {R"j({"not_empty": true})j", "", kEmpty},
        {R"j({"not_empty": true})j", "x", ""},
        {R"j({"not_empty": false})j", "", ""},
        {R"j({"wildcard": "*.png"})j", "photo.jpg", "Wildcard match failed for pattern: *.png"},
        {R"j({"wildcard": "*.png"})j", "photo.png", ""},
        {R"j({"wildcard": "*.png"})j", "", "Wildcard match failed for pattern: *.png"},
        {R"j({"regex": "^[0-9]+$"})j", "123", ""},
        {R"j({"regex": "^[0-9]+$"})j", "12a", "Regex match failed for pattern: ^[0-9]+$"},
        {R"j({"regex": "["})j", "x", "Failed to parse regex pattern: ["},
        {R"j({"regex": "a{2,1}"})j", "aa", "Failed to parse regex pattern: a{2,1}"},
        // An empty pattern is a rule that is off, not a pattern that matches.
        {R"j({"regex": "", "wildcard": ""})j", "", ""},
    });
}

// A regex_error replaces the message both for a mismatch and for a pattern that does not compile,
// as the "[" row shows.
TEST(Validator, CustomMessagesReplaceBuiltInOnes) {
    ExpectAll({
        {R"j({"not_empty": true, "not_empty_error": "Pick a file."})j", "", "Pick a file."},
        {R"j({"wildcard": "*.png", "wildcard_error": "PNG only"})j", "a.jpg", "PNG only"},
        {R"j({"regex": "^\\d+$", "regex_error": "Digits only"})j", "1x", "Digits only"},
        {R"j({"regex": "[", "regex_error": "Digits only"})j", "1", "Digits only"},
        {R"j({"exist": true, "exist_error": "No such file"})j", "no/such/file", "No such file"},
        // A message for one rule does not change another's.
        {R"j({"not_empty": true, "regex_error": "Digits only"})j", "", kEmpty},
        {R"j({"regex": "^a$", "wildcard_error": "W"})j", "b",
         "Regex match failed for pattern: ^a$"},
        // Messages are taken byte for byte, multi-byte characters and all.
        {R"j({"not_empty": true, "not_empty_error": "Entrée vide — %s"})j", "", "Entrée vide — %s"},
    });
}

// The order is not_empty, wildcard, regex, exist. The rows make two or more rules fail together,
// so the message tells which one ran first. With "b.png" the wildcard fails before the pattern
// "(a|b)" is even scanned, so its parentheses go unreported.
TEST(Validator, RulesApplyInOrderAndStopAtTheFirstFailure) {
    ExpectAll({
        {R"j({"not_empty": true, "exist": true})j", "", kEmpty},
        {R"j({"not_empty": true, "wildcard": "?*", "regex": "x"})j", "", kEmpty},
        {R"j({"wildcard": "*.txt", "regex": "^a"})j", "b.txt",
         "Regex match failed for pattern: ^a"},
        {R"j({"wildcard": "*.txt", "regex": "^a"})j", "b.png",
         "Wildcard match failed for pattern: *.txt"},
        {R"j({"wildcard": "*.txt", "regex": "(a|b)"})j", "b.png",
         "Wildcard match failed for pattern: *.txt"},
        {R"j({"regex": "[", "exist": true})j", "no/such/file", "Failed to parse regex pattern: ["},
        {R"j({"regex": "^no", "exist": true})j", "no/such/file", kMissing},
    });
}

// The scan knows nothing of bracket expressions, so "[(]" is refused while "[\(]" passes. Its
// message stays the built-in one even when regex_error is set. JSON halves the backslashes written
// in these rows: four before a parenthesis reach the scan as two, which pair up and leave the
// parenthesis bare.
TEST(Validator, ParenthesesAreRefusedBeforeMatching) {
    ExpectAll({
        {R"j({"regex": "(a|b)"})j", "a", kParentheses},
        {R"j({"regex": "(a|b)", "regex_error": "Custom"})j", "a", kParentheses},
        {R"j({"regex": "a)"})j", "a)", kParentheses},
        {R"j({"regex": "[(]"})j", "(", kParentheses},
        {R"j({"regex": "[\\(]"})j", "(", ""},
        // Each parenthesis escaped: the scan passes and the matcher takes them literally.
        {R"j({"regex": "^\\(a\\)$"})j", "(a)", ""},
        {R"j({"regex": "^\\(a\\)$"})j", "a", "Regex match failed for pattern: ^\\(a\\)$"},
        // The scan skips one byte after each backslash: an escaped backslash escapes nothing.
        {R"j({"regex": "\\\\("})j", "\\(", kParentheses},
        {R"j({"regex": "\\\\\\("})j", "\\(", ""},
        // A backslash as the last byte ends the scan; the matcher then refuses the pattern.
        {R"j({"regex": "a\\"})j", "a", "Failed to parse regex pattern: a\\"},
        // Parentheses in the text are no concern of the scan.
        {R"j({"regex": "^.a.$"})j", "(a)", ""},
    });
}

// A scoped folder holding one file and one sub-folder with non-ASCII names.
class ValidatorExist : public ::testing::Test {
  protected:
    // u8path is needed because a narrow string would be read in the system code page on Windows.
    // The temporary stream is closed at the end of its statement, so the file is complete before
    // the test body starts.
    void SetUp() override {
        std::filesystem::create_directories(root_.path() / std::filesystem::u8path("dossier é"));
        std::ofstream(root_.path() / std::filesystem::u8path("données.txt")) << "x";
    }

    std::string Path(const char* name) const { return root_.File(name); }

    // gtest makes a new fixture object for each test, so the folder is created and removed once
    // per test.
    ScopedTempDir root_;
};

// The exist rule accepts folders as well as files. Empty text counts as a missing path and is not
// skipped.
TEST_F(ValidatorExist, FilesAndFoldersPassMissingPathsFail) {
    ExpectAll({
        {R"j({"exist": true})j", Path("données.txt"), ""},
        {R"j({"exist": true})j", Path("dossier é"), ""},
        {R"j({"exist": true})j", Path("absent.txt"), kMissing},
        {R"j({"exist": true})j", "", kMissing},
        {R"j({"exist": false})j", Path("absent.txt"), ""},
    });
}

// One validator is used three times: "" stops at not_empty, "x" gets past it and fails the regex,
// and "42" passes. The last step shows that success clears the message left by an earlier failure.
TEST(Validator, ErrorTextFollowsTheLastEvaluation) {
    Validator validator = FromJson(R"j({"not_empty": true, "regex": "^\\d+$"})j");
    EXPECT_FALSE(validator.Evaluate(""));
    EXPECT_EQ(validator.error_text, kEmpty);
    EXPECT_FALSE(validator.Evaluate("x"));
    EXPECT_EQ(validator.error_text, "Regex match failed for pattern: ^\\d+$");
    EXPECT_TRUE(validator.Evaluate("42"));
    EXPECT_EQ(validator.error_text, "");
}

// A default-constructed validator has its rules off, so even a path that does not exist passes.
TEST(Validator, WithoutAValidatorObjectEverythingPasses) {
    Validator validator;
    EXPECT_TRUE(validator.Evaluate(""));
    EXPECT_TRUE(validator.Evaluate("no/such/file"));
    EXPECT_EQ(validator.error_text, "");
}

// Each string key gets a value of its own, so a key read into the wrong string field would show.
// error_text is empty because nothing has been evaluated yet.
TEST(Validator, ReadsEveryKey) {
    const Validator v = FromJson(R"j({"regex": "r", "regex_error": "re", "wildcard": "w",
        "wildcard_error": "we", "not_empty": true, "not_empty_error": "ne", "exist": true,
        "exist_error": "ee"})j");
    EXPECT_EQ(v.regex, "r");
    EXPECT_EQ(v.regex_error, "re");
    EXPECT_EQ(v.wildcard, "w");
    EXPECT_EQ(v.wildcard_error, "we");
    EXPECT_TRUE(v.not_empty);
    EXPECT_EQ(v.not_empty_error, "ne");
    EXPECT_TRUE(v.exist);
    EXPECT_EQ(v.exist_error, "ee");
    EXPECT_EQ(v.error_text, "");
}

}  // namespace

}  // namespace nuvex
