/*
 * Exercises three helpers for reading definition members: KeyPath renders a member's place for
 * messages, CheckJsonType tests presence and kind, and ApplyKeyAlias renames an alternative key to
 * the canonical one. CheckJsonType reports through an OpResult passed in by the caller, so a run
 * of calls can share one result, and the tests cover both single calls and such a run.
 */
#include "definition/key_access.h"

#include <gtest/gtest.h>

#include "base/json_file.h"
#include "tests/definition/definition_test_util.h"

namespace nuvex {

namespace {

TEST(KeyPathTest, RendersPrefixAndKeyByteForByte) {
    EXPECT_EQ(KeyPath("", "gui"), "['gui']");
    EXPECT_EQ(KeyPath("components", "label"), "['components']['label']");
    // Quotes and brackets in a name are not escaped, so the path is for reading and cannot be
    // parsed back reliably.
    EXPECT_EQ(KeyPath("It's", "a']b"), "['It's']['a']b']");
}

struct TypeCase {
    const char* value;  // JSON text of the member "k"
    JsonType type;
    const char* message;  // empty when the check passes
};

// Int means the signed 32-bit range: 2147483648 is one past it, and 1.0 fails because it is held
// as a double. Float takes a 32-bit int or a double. So 3000000000 fails, being stored as an
// integer too big for int, while 18446744073709551616 passes as a double. An empty array has no
// element of the wrong kind and passes for both array types.
const TypeCase kTypeCases[] = {
    {"true", JsonType::Boolean, ""},
    {"1", JsonType::Boolean, "['P']['k'] should be a boolean."},
    {"-2147483648", JsonType::Int, ""},
    {"2147483647", JsonType::Int, ""},
    {"2147483648", JsonType::Int, "['P']['k'] should be an int."},
    {"1.5", JsonType::Int, "['P']['k'] should be an int."},
    {"1.0", JsonType::Int, "['P']['k'] should be an int."},
    {"3", JsonType::Float, ""},
    {"-7", JsonType::Float, ""},
    {"2.5", JsonType::Float, ""},
    {"1e3", JsonType::Float, ""},
    {"18446744073709551616", JsonType::Float, ""},  // too large for 64 bits: held as a double
    {"\"3\"", JsonType::Float, "['P']['k'] should be a float."},
    {"3000000000", JsonType::Float, "['P']['k'] should be a float."},
    {"-3000000000", JsonType::Float, "['P']['k'] should be a float."},
    {"\"\"", JsonType::String, ""},
    {"null", JsonType::String, "['P']['k'] should be a string."},
    {"[]", JsonType::StringArray, ""},
    {"[\"a\",\"b\"]", JsonType::StringArray, ""},
    {"[\"a\",1]", JsonType::StringArray, "['P']['k'] should be an array of strings."},
    {"\"a\"", JsonType::StringArray, "['P']['k'] should be an array of strings."},
    {"{}", JsonType::Object, ""},
    {"[]", JsonType::Object, "['P']['k'] should be a json object."},
    {"[]", JsonType::ObjectArray, ""},
    {"[{},{\"a\":1}]", JsonType::ObjectArray, ""},
    {"[{},1]", JsonType::ObjectArray, "['P']['k'] should be an array of json objects."},
    {"{}", JsonType::ObjectArray, "['P']['k'] should be an array of json objects."},
};

TEST(CheckJsonTypeTest, AcceptsAndRejectsByKind) {
    for (const TypeCase& c : kTypeCases) {
        rapidjson::Document object = ParseDefinition(std::string("{\"k\":") + c.value + "}");
        // The flag matters for a missing key alone; a key that is present with the wrong kind
        // fails either way.
        for (bool optional : {kRequired, kOptional}) {
            OpResult result;
            CheckJsonType(result, object, "k", c.type, "P", optional);
            EXPECT_EQ(result.ok, c.message[0] == '\0') << c.value;
            EXPECT_EQ(result.msg, c.message) << c.value;
        }
    }
}

TEST(CheckJsonTypeTest, MissingKeyFailsOnlyWhenRequired) {
    rapidjson::Document object = ParseDefinition("{\"other\":1}");
    OpResult result;
    CheckJsonType(result, object, "label", JsonType::String, "", kRequired);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.msg, "['label'] not found.");
    OpResult in_component;
    CheckJsonType(in_component, object, "label", JsonType::String, "components", kRequired);
    EXPECT_EQ(in_component.msg, "['components']['label'] not found.");
    OpResult optional;
    CheckJsonType(optional, object, "label", JsonType::String, "", kOptional);
    EXPECT_TRUE(optional.ok);
    EXPECT_EQ(optional.msg, "");
}

// A failure writes ok and msg, a pass writes neither. Here "a" fails, "b" passes and leaves that
// message alone, then exit_success fails and replaces it. Callers can therefore run several checks
// and look at the result once at the end.
TEST(CheckJsonTypeTest, PassingChecksNeverRestoreSuccessAndTheLastFailureWins) {
    rapidjson::Document object = ParseDefinition("{\"a\":1,\"b\":\"x\",\"exit_success\":1.5}");
    OpResult result;
    CheckJsonType(result, object, "a", JsonType::String, "", kOptional);
    CheckJsonType(result, object, "b", JsonType::String, "", kRequired);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.msg, "['a'] should be a string.");
    CheckJsonType(result, object, "exit_success", JsonType::Int, "", kRequired);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.msg, "['exit_success'] should be an int.");
}

struct AliasCase {
    const char* before;
    const char* after;
};

// Renaming in place keeps the member order, and the value moves along whole, nested or not. If
// window_name exists already, nothing changes and title stays beside it, so the canonical key wins
// over the alias.
TEST(ApplyKeyAliasTest, CanonicalKeyTakesTheAliasPlace) {
    const AliasCase cases[] = {
        {R"({"title":"A","x":1})", R"({"window_name":"A","x":1})"},
        {R"({"x":1,"title":"A","y":[2]})", R"({"x":1,"window_name":"A","y":[2]})"},
        {R"({"x":1,"title":{"deep":[1,2]}})", R"({"x":1,"window_name":{"deep":[1,2]}})"},
        {R"({"title":"A","window_name":"B"})", R"({"title":"A","window_name":"B"})"},
        {R"({"x":1})", R"({"x":1})"},
    };
    for (const AliasCase& c : cases) {
        rapidjson::Document object = ParseDefinition(c.before);
        ApplyKeyAlias(object, "title", "window_name", object.GetAllocator());
        EXPECT_EQ(JsonToString(object), c.after) << c.before;
    }
}

}  // namespace

}  // namespace nuvex
