/*
 * Drives LoadJson, SaveJson and the in-memory helpers beside them, using real files in a temporary
 * folder. The loading tests write raw bytes through the fixture's Load and check the message, the
 * offset and what the document holds afterwards. The saving tests write a document out and compare
 * the bytes or load them again. A failed load is expected to leave the old document as it was, and
 * a failed write the old file.
 */
#include "definition/json_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/failing_writes.h"
#include "tests/support/scoped_temp_dir.h"

namespace {

class JsonFileTest : public ::testing::Test {
protected:
    OpResult Load(const std::string& bytes, rapidjson::Document& document) {
        std::string path = dir.File("doc.json");
        WriteBytes(path, bytes);
        return LoadJson(path, document);
    }
    ScopedTempDir dir;
};

TEST_F(JsonFileTest, MissingFileNamesThePath) {
    rapidjson::Document document;
    OpResult result = LoadJson(dir.File("gui_config.json"), document);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.msg, "Failed to open " + dir.File("gui_config.json"));
}

// Offsets count bytes from 0. In {"a":1,} the closing brace is byte 7, where a name was expected;
// three bytes of white space put the end of the text at 3. A byte order mark is not skipped, so it
// fails at 0.
TEST_F(JsonFileTest, ParseErrorsGiveTextAndOffset) {
    struct Case {
        std::string bytes, message;
    } cases[] = {
        {"", "The document is empty. (offset: 0)"},
        {" \t\n", "The document is empty. (offset: 3)"},
        {"\xEF\xBB\xBF{}", "Invalid value. (offset: 0)"},
        {"{\"a\":1,}", "Missing a name for object member. (offset: 7)"},
        {"[1,2,]", "Invalid value. (offset: 5)"},
        {"// comment\n{}", "Invalid value. (offset: 0)"},
        {"{} x", "The document root must not be followed by other values. (offset: 3)"},
        {"{\"a\" 1}", "Missing a colon after a name of object member. (offset: 5)"},
        {"{\"a\":\"x}", "Missing a closing quotation mark in string. (offset: 8)"},
        {" ,1", "Invalid value. (offset: 1)"},
        {"}", "Invalid value. (offset: 0)"},
    };
    for (const Case& c : cases) {
        rapidjson::Document document;
        OpResult result = Load(c.bytes, document);
        EXPECT_FALSE(result.ok) << c.bytes;
        EXPECT_EQ(result.msg, "Failed to parse JSON: " + c.message) << c.bytes;
    }
}

// LoadJson turns these roots into {}, so its callers can look up members without testing the kind.
// ParseJsonText does not do this: SaveReplacesTheWholeFile parses "[]" with it and saves an array.
TEST_F(JsonFileTest, RootsOtherThanObjectsLoadAsEmptyObject) {
    for (const char* text : {"[1,2]", "\"text\"", "42", "null", "true"}) {
        rapidjson::Document document;
        OpResult result = Load(text, document);
        EXPECT_TRUE(result.ok) << text;
        EXPECT_TRUE(document.IsObject() && document.MemberCount() == 0) << text;
    }
}

// A parser that calls itself for each level could exhaust the stack at a million levels. The
// balanced text is valid, and its array root becomes {}. The unclosed one ends where a value is
// due: {"a": takes 5 bytes, so the error is at depth + 5, and without that prefix at depth.
TEST_F(JsonFileTest, DeepNestingIsNoCrash) {
    const size_t depth = 1000000;
    rapidjson::Document document;
    EXPECT_TRUE(Load(std::string(depth, '[') + std::string(depth, ']'), document).ok);
    EXPECT_TRUE(document.IsObject());
    OpResult result = Load("{\"a\":" + std::string(depth, '['), document);
    EXPECT_EQ(result.msg, "Failed to parse JSON: Invalid value. (offset: " +
                              std::to_string(depth + 5) + ")");
    ParseJsonText(std::string(depth, '[').c_str(), document);
    EXPECT_EQ(ParseErrorMessage(document),
              "Failed to parse JSON: Invalid value. (offset: " + std::to_string(depth) + ")");
}

// The second text breaks off after the colon. The caller's document may change only once the parse
// has succeeded, so "keep" is still 1.
TEST_F(JsonFileTest, FailedLoadKeepsTheOldDocument) {
    rapidjson::Document document;
    ASSERT_TRUE(Load(R"({"keep":1})", document).ok);
    EXPECT_FALSE(Load(R"({"keep":)", document).ok);
    ASSERT_TRUE(document.IsObject() && document.HasMember("keep"));
    EXPECT_EQ(document["keep"].GetInt(), 1);
}

// The escaped e-acute is written as the UTF-8 bytes C3 A9, not as an escape, and 1.0 keeps its
// fraction so that it reads back as a double. The pretty form ends without a newline.
TEST_F(JsonFileTest, SavesPrettyTextAndCompactString) {
    rapidjson::Document document;
    ParseJsonText(R"({"a":[1,2],"b":{},"c":1.0,"d":"\u00e9"})", document);
    std::string path = dir.File("out.json");
    ASSERT_TRUE(SaveJson(document, path).ok);
    EXPECT_EQ(ReadBytes(path),
              "{\n    \"a\": [\n        1,\n        2\n    ],\n    \"b\": {},\n    \"c\": 1.0,\n"
              "    \"d\": \"\xC3\xA9\"\n}");
    EXPECT_EQ(JsonToString(document), "{\"a\":[1,2],\"b\":{},\"c\":1.0,\"d\":\"\xC3\xA9\"}");

    rapidjson::Document again;
    ASSERT_TRUE(LoadJson(path, again).ok);
    EXPECT_TRUE(again == document);
}

TEST_F(JsonFileTest, NumbersReadBackExactlyAfterSaving) {
    // Each text is read as the nearest double; saving and loading again must not move it.
    const char* numbers[] = {"555555555555555555555555", "5.5555555555555557e23", "0.1",
                             "9007199254740993", "1.7976931348623157e308", "2.2250738585072014e-308",
                             "4.9406564584124654e-324", "123456789012345678901234567890.5"};
    for (const char* number : numbers) {
        SCOPED_TRACE(number);
        rapidjson::Document document;
        ASSERT_TRUE(Load(std::string("{\"n\":") + number + "}", document).ok);
        // Exact equality is meant, with no tolerance. 9007199254740993 is 2^53 + 1, which a double
        // cannot hold, so both sides round to 9007199254740992.
        EXPECT_EQ(document["n"].GetDouble(), std::strtod(number, nullptr));

        std::string path = dir.File("saved.json");
        ASSERT_TRUE(SaveJson(document, path).ok);
        rapidjson::Document again;
        ASSERT_TRUE(LoadJson(path, again).ok);
        EXPECT_EQ(again["n"].GetDouble(), document["n"].GetDouble());
    }
}

TEST_F(JsonFileTest, SaveReplacesTheWholeFile) {
    std::string path = dir.File("out.json");
    // The old file is longer than the new text, so bytes left behind by an overwrite would show
    // after the "[]".
    WriteBytes(path, std::string(5000, 'x'));
    rapidjson::Document document;
    ParseJsonText("[]", document);
    ASSERT_TRUE(SaveJson(document, path).ok);
    EXPECT_EQ(ReadBytes(path), "[]");
}

TEST_F(JsonFileTest, SaveIntoMissingFolderFails) {
    rapidjson::Document document;
    ParseJsonText("{}", document);
    std::string path = dir.File("no-such-folder/out.json");
    OpResult result = SaveJson(document, path);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.msg, "Failed to open " + path + ".");
}

TEST_F(JsonFileTest, FailedWriteIsReportedAndKeepsTheOldFile) {
    std::string path = dir.File("gui_config.json");
    WriteBytes(path, R"({"old":true})");
    rapidjson::Document document;
    std::string big = "{\"a\":\"" + std::string(200000, 'x') + "\"}";
    ParseJsonText(big.c_str(), document);
    OpResult result;
    {
        // The inner block ends the life of full_disk before the checks below look at the file.
        FailingWrites full_disk(1000);
        if (!full_disk.active()) GTEST_SKIP() << "no way to make writes fail here";
        result = SaveJson(document, path);
    }
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.msg, "Failed to write " + path + ".");
    EXPECT_EQ(ReadBytes(path), R"({"old":true})");
    // No temporary file under this name may stay behind after the failure. The path string is read
    // as UTF-8, hence u8path.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(path + ".nuvex-tmp")));
}

}  // namespace
