/*
 * Checks the typed getters and the member-name comparison on documents parsed from literal JSON.
 * The getter cases separate an absent member, which yields the caller's default, from a present
 * one. The name cases use keys that a comparison of C strings would confuse, such as one with a
 * NUL inside.
 */
#include "base/json_member.h"

#include <gtest/gtest.h>

#include "base/json_file.h"

namespace nuvex {

namespace {

rapidjson::Document Parse(const char* text) {
    rapidjson::Document document;
    ParseJsonText(text, document);
    EXPECT_FALSE(document.HasParseError()) << "test text does not parse: " << text;
    return document;
}

TEST(GetterTest, ReturnMemberOrDefault) {
    rapidjson::Document object = Parse(
        R"({"s":"text","t":true,"f":false,"one":1,"st":"true","i":-5,"u":3000000000,"big":-5000000000,"d":2.5})");
    EXPECT_STREQ(GetStringOr(object, "s", "x"), "text");
    EXPECT_STREQ(GetStringOr(object, "absent", "x"), "x");
    // Both sides are `const char*`, so this compares addresses: the result points into `object`
    // and lives no longer than it does.
    EXPECT_EQ(GetStringOr(object, "s", "x"), object["s"].GetString());  // the document's own text

    EXPECT_TRUE(GetBoolOr(object, "t", false));
    EXPECT_FALSE(GetBoolOr(object, "f", true));
    // The default is true here, so false shows that a present member of another type does not fall
    // back to it.
    EXPECT_FALSE(GetBoolOr(object, "one", true));
    EXPECT_FALSE(GetBoolOr(object, "st", true));
    EXPECT_TRUE(GetBoolOr(object, "absent", true));
    EXPECT_FALSE(GetBoolOr(object, "absent", false));

    EXPECT_EQ(GetIntOr(object, "i", 7), -5);
    EXPECT_EQ(GetIntOr(object, "absent", 7), 7);

    EXPECT_EQ(GetDoubleOr(object, "d", 0), 2.5);
    EXPECT_EQ(GetDoubleOr(object, "i", 0), -5.0);
    EXPECT_EQ(GetDoubleOr(object, "u", 0), 3000000000.0);
    EXPECT_EQ(GetDoubleOr(object, "big", 0), -5000000000.0);
    EXPECT_EQ(GetDoubleOr(object, "absent", 1.25), 1.25);
}

TEST(MemberNameIsTest, ComparesEveryByteAndTheLength) {
    rapidjson::Document object = Parse(R"({"ab":1,"a\u0000b":2,"":3})");
    const auto at = [&](int i) -> const rapidjson::Value& {
        return (object.MemberBegin() + i)->name;
    };
    EXPECT_TRUE(MemberNameIs(at(0), "ab"));
    EXPECT_FALSE(MemberNameIs(at(0), "a"));
    EXPECT_FALSE(MemberNameIs(at(0), "ac"));
    // The length 3 is needed: built from the bare literal, the view would end at the NUL and hold
    // only "a".
    EXPECT_TRUE(MemberNameIs(at(1), std::string_view("a\0b", 3)));
    EXPECT_FALSE(MemberNameIs(at(1), "ab"));
    EXPECT_TRUE(MemberNameIs(at(2), ""));
    EXPECT_EQ(FindKey(object, std::string_view("a\0b", 3))->GetInt(), 2);
}

}  // namespace

}  // namespace nuvex
