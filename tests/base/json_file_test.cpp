/*
 * Checks how JSON documents are loaded, parsed, copied and saved, using real files in a temporary
 * folder. LoadJson and LoadJsonFile read a path and ParseJsonText reads a string; the tests hold
 * them to the same error texts and offsets. A failed file load must leave the caller's document as
 * it was, while ParseJsonText replaces it with an empty object when the text nests too deep. Saves
 * are judged by the bytes written and by loading them again, and a failed save must leave the old
 * file in place with no temporary file beside it.
 */
#include "base/json_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "base/json_placeholder.h"
#include "base/json_walk.h"
#include "tests/support/failing_writes.h"
#include "tests/support/scoped_temp_dir.h"

namespace nuvex {

namespace {

// GoogleTest builds a new fixture for each test, so files written by one test are not seen by the
// next.
class JsonFileTest : public ::testing::Test {
  protected:
    // Overwrites the same doc.json on each call, so a test can load several texts in turn. The
    // document is the caller's, which lets a test check what a failed load does to earlier
    // content.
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

// Offsets count bytes from 0 after a complete byte-order mark: in the marked {"a":} the closing
// brace is at 5, not 8. An incomplete mark or a second one is ordinary content and fails at 0. For
// a number out of range the offset is that of its first character, sign included, so -1.8e308 is
// reported at 11.
TEST_F(JsonFileTest, ParseErrorsGiveTextAndOffset) {
    struct Case {
        std::string bytes, message;
    } cases[] = {
        {"", "The document is empty. (offset: 0)"},
        {" \t\n", "The document is empty. (offset: 3)"},
        {"\xEF\xBB{}", "Invalid value. (offset: 0)"},
        {"\xEF", "Invalid value. (offset: 0)"},
        {"\xEF\xBB\xBF", "The document is empty. (offset: 0)"},
        {"\xEF\xBB\xBF\xEF\xBB\xBF{}", "Invalid value. (offset: 0)"},
        {"\xEF\xBB\xBF{\"a\":}", "Invalid value. (offset: 5)"},
        {"{\"a\":1,}", "Missing a name for object member. (offset: 7)"},
        {"[1,2,]", "Invalid value. (offset: 5)"},
        {"// comment\n{}", "Invalid value. (offset: 0)"},
        {"{} x", "The document root must not be followed by other values. (offset: 3)"},
        {"{\"a\" 1}", "Missing a colon after a name of object member. (offset: 5)"},
        {"{\"a\":\"x}", "Missing a closing quotation mark in string. (offset: 8)"},
        {" ,1", "Invalid value. (offset: 1)"},
        {"}", "Invalid value. (offset: 0)"},
        // RapidJSON refuses the first itself and reads the others as infinities.
        {"{\"a\":[1e400]}", "Number too big to be stored in double. (offset: 6)"},
        {"{\"a\":[0.5, -1.8e308]}", "Number too big to be stored in double. (offset: 11)"},
        {"{\"a\":1,\"b\":17976931348623159e292}",
         "Number too big to be stored in double. (offset: 11)"},
    };
    for (const Case& c : cases) {
        rapidjson::Document document;
        // Gives the document a member to lose, so that the check below can tell an untouched
        // document from one cleared by the failed load.
        ParseJsonText(R"({"old":1})", document);
        OpResult result = Load(c.bytes, document);
        EXPECT_FALSE(result.ok) << c.bytes;
        EXPECT_EQ(result.msg, "Failed to parse JSON: " + c.message) << c.bytes;
        EXPECT_TRUE(document.HasMember("old")) << c.bytes;

        rapidjson::Document parsed;
        OpResult text_result = ParseJsonText(c.bytes.c_str(), parsed);
        EXPECT_FALSE(text_result.ok) << c.bytes;
        EXPECT_EQ(text_result.msg, result.msg) << c.bytes;
    }
}

// Windows editors start a UTF-8 file with a byte-order mark.
TEST_F(JsonFileTest, LeadingByteOrderMarkIsSkipped) {
    const std::string text = R"({"a":[1,"\u00e9"]})";
    const std::string path = dir.File("gui_config.json");
    WriteBytes(path, "\xEF\xBB\xBF" + text);
    rapidjson::Document loaded, from_file, parsed;
    // Comparing the message with "" instead of testing ok makes a failure print its reason.
    ASSERT_EQ(LoadJson(path, loaded).msg, "");
    ASSERT_EQ(LoadJsonFile(path, from_file).msg, "");
    ASSERT_EQ(ParseJsonText(("\xEF\xBB\xBF" + text).c_str(), parsed).msg, "");
    for (const rapidjson::Document* document : {&loaded, &from_file, &parsed}) {
        EXPECT_EQ(JsonToString(*document), "{\"a\":[1,\"\xC3\xA9\"]}");
    }
}

// Such a root is no error for LoadJson: the load succeeds and the value is dropped for an empty
// object, so callers can look up members without checking the type first.
TEST_F(JsonFileTest, RootsOtherThanObjectsLoadAsEmptyObject) {
    for (const char* text : {"[1,2]", "\"text\"", "42", "null", "true"}) {
        rapidjson::Document document;
        OpResult result = Load(text, document);
        EXPECT_TRUE(result.ok) << text;
        EXPECT_TRUE(document.IsObject() && document.MemberCount() == 0) << text;
    }
}

// Nested(2, "1") gives [[1]].
std::string Nested(size_t depth, const std::string& inner = "") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

// The offset is that of the first bracket past the limit. In bare arrays the brackets at offsets 0
// to 99 open levels 1 to 100, so the one at offset 100 is refused.
std::string TooDeep(size_t offset) {
    return "Failed to parse JSON: The document nests deeper than 100 levels. (offset: " +
           std::to_string(offset) + ")";
}

TEST_F(JsonFileTest, DeepNestingIsNoCrash) {
    // Enough levels to exhaust the stack of a parser that calls itself once per level.
    const size_t depth = 1000000;
    rapidjson::Document document;
    ASSERT_TRUE(Load(R"({"keep":1})", document).ok);
    EXPECT_EQ(Load(Nested(depth), document).msg, TooDeep(kMaxJsonDepth));
    EXPECT_TRUE(document.HasMember("keep"));
    // The object is level 1 and its five characters come first, so the hundredth array, which
    // opens level 101, stands at 5 + 99 = 104.
    EXPECT_EQ(Load("{\"a\":" + Nested(depth) + "}", document).msg, TooDeep(kMaxJsonDepth + 4));
    EXPECT_EQ(ParseJsonText(Nested(depth).c_str(), document).msg, TooDeep(kMaxJsonDepth));
    EXPECT_TRUE(document.IsObject() && document.MemberCount() == 0);
    // These brackets are never closed, so the text is both too deep and malformed. The syntax
    // error is the one reported, at the end of the text: 5 + 1000000.
    OpResult result = Load("{\"a\":" + std::string(depth, '['), document);
    EXPECT_EQ(result.msg,
              "Failed to parse JSON: Invalid value. (offset: " + std::to_string(depth + 5) + ")");
    // The returned result is ignored here: ParseErrorMessage must build the same kind of message
    // from the parse error kept in the document.
    ParseJsonText(std::string(depth, '[').c_str(), document);
    EXPECT_EQ(ParseErrorMessage(document),
              "Failed to parse JSON: Invalid value. (offset: " + std::to_string(depth) + ")");
}

// Brackets in strings are text; every walk of a document at the deepest accepted level works.
TEST_F(JsonFileTest, DeepestAcceptedDocumentIsWrittenAndCopied) {
    // The outer object, 98 arrays and the inner object make exactly 100 levels. The inner value
    // starts with an escaped quote, so a depth count that took it for the end of the string would
    // add the brackets after it and refuse the document.
    const std::string deepest = "{\"a\":" + Nested(kMaxJsonDepth - 2, R"({"[{":"\"[[{"})") + "}";
    rapidjson::Document document;
    ASSERT_TRUE(ParseJsonText(deepest.c_str(), document).ok);
    EXPECT_EQ(JsonToString(document), deepest);
    rapidjson::Document copy;
    copy.CopyFrom(document, copy.GetAllocator());
    EXPECT_EQ(JsonToString(copy), deepest);
    std::string path = dir.File("deep.json");
    ASSERT_TRUE(SaveJson(copy, path).ok);
    rapidjson::Document again;
    ASSERT_TRUE(LoadJson(path, again).ok);
    EXPECT_EQ(JsonToString(again), deepest);
    // One more array around it pushes the inner object to level 101, at offset 1 + 5 + 98 = 104.
    EXPECT_EQ(ParseJsonText(("[" + deepest + "]").c_str(), again).msg, TooDeep(kMaxJsonDepth + 4));
}

// A saved configuration may hold members of any depth that no component reads: loaded whole,
// copied, and written back as they came, however deep.
TEST_F(JsonFileTest, DocumentOfAnyDepthIsLoadedCopiedAndSaved) {
    // The first depth is just past the limit, the second far past it.
    for (size_t depth : {kMaxJsonDepth + 1, size_t{100000}}) {
        const std::string text = "{\"t\":\"kept\",\"deep\":" + Nested(depth, "1") + "}";
        const std::string path = dir.File("gui_config.json");
        WriteBytes(path, text);
        rapidjson::Document limited, loaded;
        // Loading is limited by default. The text before the arrays is 19 characters long and the
        // object is level 1, so the refused bracket is at 19 + 99 = 118.
        EXPECT_EQ(LoadJsonFile(path, limited).msg, TooDeep(kMaxJsonDepth + 18)) << depth;
        ASSERT_EQ(LoadJsonFile(path, loaded, JsonDepth::kAny).msg, "") << depth;
        EXPECT_STREQ(loaded["t"].GetString(), "kept");
        EXPECT_EQ(JsonToString(loaded), text) << depth;

        rapidjson::Document copy;
        // RapidJSON's own CopyFrom goes one call deeper for each level, so a document this deep is
        // copied with CopyJson.
        CopyJson(loaded, copy);
        EXPECT_EQ(JsonToString(copy), text) << depth;
        ASSERT_TRUE(SaveJson(copy, path).ok) << depth;
        // The indentation stops growing at the deepest level a definition may have.
        const std::string saved = ReadBytes(path);
        // At four spaces a level, the widest indentation is 400 spaces. Without that cap the size
        // would grow with the square of the depth: for 100000 levels, about 20 GB of spaces before
        // the opening brackets alone.
        EXPECT_NE(saved.find("\n" + std::string(4 * kMaxJsonDepth, ' ') + "["), std::string::npos);
        EXPECT_EQ(saved.find(std::string(4 * kMaxJsonDepth + 1, ' ')), std::string::npos);
        rapidjson::Document again;
        ASSERT_EQ(LoadJsonFile(path, again, JsonDepth::kAny).msg, "") << depth;
        EXPECT_EQ(JsonToString(again), text) << depth;
    }
}

// A placeholder goes into the objects its path of arrays leads to, last, unless the object
// already has a member of its name; a load and a copy hold it alike, and a parse error is the
// one a plain load reports.
TEST_F(JsonFileTest, PlaceholderGoesOnlyWhereItsPathLeads) {
    // Leads from the root's array "a" through its objects to their arrays "b"; the objects
    // directly in those gain "k" with the value null.
    const JsonPlaceholder place{{"a", "b"}, "k"};
    struct Case {
        const char* text;
        const char* held;
    };
    // In the first case {"x":1} and {} gain the member, {"k":2} keeps its own, and 3 and [{}] are
    // passed over because they are not objects. The second shows that a "b" below the end of the
    // path is not entered. The next two stay unchanged: their paths start elsewhere, or meet an
    // object or a nested array where an array of objects is needed. The last root is an array,
    // which loads as an empty object.
    const Case cases[] = {
        {R"({"a":[{"b":[{"x":1},{"k":2},3,[{}],{}]}],"z":0})",
         R"({"a":[{"b":[{"x":1,"k":null},{"k":2},3,[{}],{"k":null}]}],"z":0})"},
        {R"({"a":[{"b":[{"b":[{}],"y":{"b":[{}]}}]}]})",
         R"({"a":[{"b":[{"b":[{}],"y":{"b":[{}]},"k":null}]}]})"},
        {R"({"b":[{}],"a":{"b":[{}]},"c":[{"a":[{"b":[{}]}]}]})",
         R"({"b":[{}],"a":{"b":[{}]},"c":[{"a":[{"b":[{}]}]}]})"},
        {R"({"a":[[{"b":[{}]}],{"b":{"x":{}}},{"c":[{}],"b":[{"k":1,"k":2}]}]})",
         R"({"a":[[{"b":[{}]}],{"b":{"x":{}}},{"c":[{}],"b":[{"k":1,"k":2}]}]})"},
        {R"([{"a":[{"b":[{}]}]}])", "{}"},
    };
    const std::string path = dir.File("doc.json");
    for (const Case& c : cases) {
        WriteBytes(path, c.text);
        rapidjson::Document loaded, plain, copied;
        ASSERT_TRUE(LoadJsonFile(path, loaded, JsonDepth::kLimited, &place).ok) << c.text;
        EXPECT_EQ(JsonToString(loaded), c.held) << c.text;
        ASSERT_TRUE(LoadJsonFile(path, plain).ok) << c.text;
        CopyJson(plain, copied, &place);
        EXPECT_EQ(JsonToString(copied), c.held) << c.text;
    }
    // The placeholder must not shift an offset or change an error, nor may a half-read document
    // replace the old one.
    for (const char* broken : {R"({"a":[{"b":[{"x":]}]})", "", ",", R"({"a":[{"b":[{}]}]} x)"}) {
        WriteBytes(path, broken);
        rapidjson::Document held, plain;
        ParseJsonText(R"({"keep":1})", held);
        const OpResult held_result = LoadJsonFile(path, held, JsonDepth::kLimited, &place);
        EXPECT_FALSE(held_result.ok) << broken;
        EXPECT_EQ(held_result.msg, LoadJsonFile(path, plain).msg) << broken;
        EXPECT_TRUE(held.HasMember("keep")) << broken;
    }
}

// Only a regular file is read at start; anything else cannot be opened.
TEST_F(JsonFileTest, FileReadAtStartMustBeARegularFile) {
    // On Linux fopen can open a folder for reading and only the read fails, so a folder needs a
    // check of its own to give this message.
    std::filesystem::create_directory(dir.path() / "folder.json");
    rapidjson::Document document;
    ParseJsonText(R"({"keep":1})", document);
    for (const std::string& path : {dir.File("folder.json"), dir.File("missing.json")}) {
        EXPECT_EQ(LoadJsonFile(path, document).msg, "Failed to open " + path);
    }
    EXPECT_TRUE(document.HasMember("keep"));
}

TEST_F(JsonFileTest, FailedLoadKeepsTheOldDocument) {
    rapidjson::Document document;
    ASSERT_TRUE(Load(R"({"keep":1})", document).ok);
    EXPECT_FALSE(Load(R"({"keep":)", document).ok);
    ASSERT_TRUE(document.IsObject() && document.HasMember("keep"));
    EXPECT_EQ(document["keep"].GetInt(), 1);
}

TEST_F(JsonFileTest, SavesPrettyTextAndCompactString) {
    rapidjson::Document document;
    ParseJsonText(R"({"a":[1,2],"b":{},"c":1.0,"d":"\u00e9"})", document);
    std::string path = dir.File("out.json");
    ASSERT_TRUE(SaveJson(document, path).ok);
    // Four spaces a level, empty objects kept on one line, the fraction of 1.0 kept, the escape
    // written as plain UTF-8, and no line feed at the end.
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
    const char* numbers[] = {"555555555555555555555555",
                             "5.5555555555555557e23",
                             "0.1",
                             "9007199254740993",
                             "1.7976931348623157e308",
                             "2.2250738585072014e-308",
                             "4.9406564584124654e-324",
                             "123456789012345678901234567890.5",
                             "0E55",
                             "-0e50",
                             "0.000e-30",
                             "-1.0000000000000002e-300",
                             "1e-400",
                             "-2.4703282292062327e-324",
                             "1.7976931348623157e308"};
    for (const char* number : numbers) {
        SCOPED_TRACE(number);
        rapidjson::Document document;
        ASSERT_TRUE(Load(std::string("{\"n\":") + number + "}", document).ok);
        // The C library's strtod is the reference for the nearest double. For example,
        // 9007199254740993 is 2^53 + 1, which a double cannot hold, so both sides give
        // 9007199254740992.
        EXPECT_EQ(document["n"].GetDouble(), std::strtod(number, nullptr));
        // 0.0 and -0.0 compare equal, so the sign needs its own check. -2.4703282292062327e-324 is
        // just under half the smallest denormal and becomes -0.0.
        EXPECT_EQ(std::signbit(document["n"].GetDouble()), number[0] == '-');

        std::string path = dir.File("saved.json");
        ASSERT_TRUE(SaveJson(document, path).ok);
        rapidjson::Document again;
        ASSERT_TRUE(LoadJson(path, again).ok);
        EXPECT_EQ(again["n"].GetDouble(), document["n"].GetDouble());
    }
}

// RapidJSON's default number parsing may miss the nearest double in the last bits, so numbers are
// checked at several levels, among other types and under repeated names.
TEST_F(JsonFileTest, EveryDoubleInANestedDocumentIsReadExactly) {
    rapidjson::Document document;
    ParseJsonText(R"({"a":[1e23,{"b":5.5555555555555557e23,"a":"x","c":[0e55,7,8.41e21]}],)"
                  R"("b":{},"a":2.2250738585072011e-308,"d":[[],[9.999999999999999e22]]})",
                  document);
    ASSERT_FALSE(document.HasParseError());
    const rapidjson::Value& inner = document["a"][1];
    EXPECT_EQ(document["a"][0].GetDouble(), 1e23);
    EXPECT_EQ(inner.MemberBegin()[0].value.GetDouble(),
              std::strtod("5.5555555555555557e23", nullptr));
    EXPECT_EQ(inner["c"][0].GetDouble(), 0.0);
    EXPECT_EQ(inner["c"][1].GetInt(), 7);
    EXPECT_EQ(inner["c"][2].GetDouble(), 8.41e21);
    // The root has two members named "a" and a lookup by name finds the first, so the second is
    // reached by its position.
    EXPECT_EQ(document.MemberBegin()[2].value.GetDouble(),
              std::strtod("2.2250738585072011e-308", nullptr));
    EXPECT_EQ(document["d"][1][0].GetDouble(), 9.999999999999999e22);
}

TEST_F(JsonFileTest, SaveReplacesTheWholeFile) {
    std::string path = dir.File("out.json");
    // Longer than the new text, so bytes left over from the old file would show.
    WriteBytes(path, std::string(5000, 'x'));
    rapidjson::Document document;
    // ParseJsonText keeps an array as the root, unlike LoadJson, so the saved text is just the two
    // brackets.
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

TEST_F(JsonFileTest, ValueJsonCannotHoldIsAFailedWrite) {
    std::string path = dir.File("gui_config.json");
    WriteBytes(path, R"({"old":true})");
    rapidjson::Document document;
    ParseJsonText(R"({"a":[1,{"b":0}]})", document);
    // Set after parsing, because the parser refuses numbers this large. JSON has no form for
    // infinity, so writing fails partway through the document.
    document["a"][1]["b"].SetDouble(HUGE_VAL);
    OpResult result = SaveJson(document, path);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.msg, "Failed to write " + path + ".");
    EXPECT_EQ(ReadBytes(path), R"({"old":true})");
    // The path is a UTF-8 string; u8path keeps it from being read in the local code page on
    // Windows.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(path + ".nuvex-tmp")));
}

TEST_F(JsonFileTest, FailedWriteIsReportedAndKeepsTheOldFile) {
    std::string path = dir.File("gui_config.json");
    WriteBytes(path, R"({"old":true})");
    rapidjson::Document document;
    std::string big = "{\"a\":\"" + std::string(200000, 'x') + "\"}";
    ParseJsonText(big.c_str(), document);
    OpResult result;
    {
        // The braces end this object's life right after the save. Where it cannot take effect the
        // test is skipped, since the save would then succeed and the checks below would fail.
        FailingWrites full_disk(1000);
        if (!full_disk.active()) GTEST_SKIP() << "no way to make writes fail here";
        result = SaveJson(document, path);
    }
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.msg, "Failed to write " + path + ".");
    EXPECT_EQ(ReadBytes(path), R"({"old":true})");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(path + ".nuvex-tmp")));
}

}  // namespace

}  // namespace nuvex
