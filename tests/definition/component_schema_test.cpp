/*
 * Checks the validation of single components and the search for repeated ids that follows it.
 * CheckComponentKeys goes through the keys in groups: inside a group a later failure replaces the
 * message of an earlier one, and a failed group ends the check. On the way it renames aliases to
 * their main key and writes the numeric type to type_int. On success it appends one entry to the
 * id list, empty for a component that has no id or is excluded by its platforms.
 * CheckDuplicatedIds needs that list complete, so it runs after all components.
 */
#include "definition/component_schema.h"

#include <gtest/gtest.h>

#include "base/json_file.h"
#include "tests/definition/definition_test_util.h"

namespace nuvex {

namespace {

// Several names can share a type. "empty" gives Unknown although an Empty type exists: a
// definition cannot ask for it, since it marks components excluded by their platforms.
TEST(ComponentTypeFromNameTest, MatchesWholeNamesCaseSensitively) {
    const std::pair<const char*, ComponentType> cases[] = {
        {"static_text", ComponentType::StaticText},
        {"file", ComponentType::File},
        {"folder", ComponentType::Folder},
        {"dir", ComponentType::Folder},
        {"choice", ComponentType::Combo},
        {"combo", ComponentType::Combo},
        {"radio", ComponentType::Radio},
        {"check", ComponentType::Check},
        {"check_array", ComponentType::CheckArray},
        {"checks", ComponentType::CheckArray},
        {"text", ComponentType::Text},
        {"text_box", ComponentType::Text},
        {"int", ComponentType::Int},
        {"integer", ComponentType::Int},
        {"float", ComponentType::Float},
        {"Text", ComponentType::Unknown},
        {"", ComponentType::Unknown},
        {"files", ComponentType::Unknown},
        {"fil", ComponentType::Unknown},
        {"empty", ComponentType::Unknown},
    };
    for (const auto& [name, type] : cases) EXPECT_EQ(ComponentTypeFromName(name), type) << name;
    // These numbers are stored in the definition as type_int, so moving an enumerator changes the
    // data. Fixing Empty at 1 and Float at 11 reveals an insertion or removal between them.
    EXPECT_EQ(static_cast<int>(ComponentType::Float), 11);
    EXPECT_EQ(static_cast<int>(ComponentType::Empty), 1);
}

// type_int shows how far a failing check got: -1 if the label or the type was missing or no
// string, 0 if the type was a string but no known name, otherwise the number written before the
// remaining keys were looked at.
struct ComponentCase {
    const char* component;
    const char* message;  // empty: the check passes
    int type_int;         // expected "type_int" afterwards; -1: none written
    const char* id;       // expected id list entry on success
};

// Rows with two faults fix the order of the checks. For an int, default "1" and inc 2.5 share a
// group, so inc is reported, while digits 1.5 ends the check ahead of a bad min. An alias is
// reported under its main name: add_quote fails as add_quotes. Keys that a type does not use are
// ignored whatever they hold, such as extension on a folder or tooltip in combo items. One
// matching platform is enough, names match only as a whole, and an empty list excludes the
// component everywhere.
const ComponentCase kCases[] = {
    {R"({"label":"A","type":"Text"})", "Unknown component type: Text", 0, ""},
    {R"({"label":"A","type":"dir"})", "", 4, ""},
    {R"({"type":"text"})", "['components']['label'] not found.", -1, ""},
    {R"({"label":5,"type":"text"})", "['components']['label'] should be a string.", -1, ""},
    {R"({"label":"A","type":5})", "['A']['type'] should be a string.", -1, ""},
    {R"({"label":"In put"})", "['In put']['type'] not found.", -1, ""},
    {R"({"label":"A","type":"text","type_int":9999})", "", 9, ""},
    {R"({"label":"C","type":"combo"})", "['C']['items'] not found.", 5, ""},
    {R"({"label":"C","type":"radio","items":[]})", "", 6, ""},
    {R"({"label":"C","type":"choice","items":[{"value":"v"}]})", "['items']['label'] not found.", 5,
     ""},
    {R"({"label":"C","type":"checks","items":[{"value":"v"}]})", "['items']['label'] not found.", 8,
     ""},
    // Items are checked one after another without a stop: the last failing one speaks.
    {R"({"label":"C","type":"combo","items":[{"label":1},{"label":"b","value":2}]})",
     "['items']['value'] should be a string.", 5, ""},
    {R"({"label":"C","type":"combo","items":[{"label":"a"}],"default":"0"})",
     "['C']['default'] should be an int.", 5, ""},
    // The items stop point comes before "default".
    {R"({"label":"C","type":"combo","items":[{"label":1}],"default":"0"})",
     "['items']['label'] should be a string.", 5, ""},
    {R"({"label":"K","type":"check_array","items":[{"label":"a","default":1}]})",
     "['items']['default'] should be a boolean.", 8, ""},
    {R"({"label":"K","type":"check_array","items":[{"label":"a","tooltip":1}]})",
     "['items']['tooltip'] should be a string.", 8, ""},
    {R"({"label":"K","type":"combo","items":[{"label":"a","tooltip":1,"default":1}]})", "", 5, ""},
    {R"({"label":"F","type":"float","digits":-1})",
     "['F']['digits'] should be a non-negative integer.", 11, ""},
    {R"({"label":"F","type":"float","digits":1.5})", "['F']['digits'] should be an int.", 11, ""},
    {R"({"label":"F","type":"float","digits":1.5,"min":"x"})", "['F']['digits'] should be an int.",
     11, ""},
    // No stop after the sign test of "digits": a later failure replaces its message.
    {R"({"label":"F","type":"float","digits":-1,"max":"x"})", "['F']['max'] should be a float.", 11,
     ""},
    {R"({"label":"F","type":"float","digits":0,"min":0,"max":1e2,"inc":0.5,"default":-3,"wrap":true})",
     "", 11, ""},
    {R"({"label":"F","type":"float","wrap":1})", "['F']['wrap'] should be a boolean.", 11, ""},
    {R"({"label":"I","type":"int","min":0.5})", "['I']['min'] should be an int.", 10, ""},
    {R"({"label":"I","type":"integer","default":"1","inc":2.5})", "['I']['inc'] should be an int.",
     10, ""},
    {R"({"label":"I","type":"int","min":-5,"max":5,"inc":1,"default":0,"wrap":false})", "", 10, ""},
    {R"({"label":"P","type":"file","extension":1})", "['P']['extension'] should be a string.", 3,
     ""},
    {R"({"label":"P","type":"file","button":true})", "['P']['button'] should be a string.", 3, ""},
    {R"({"label":"P","type":"folder","default":0})", "['P']['default'] should be a string.", 4, ""},
    {R"({"label":"P","type":"folder","extension":0})", "", 4, ""},  // not a folder key
    {R"({"label":"T","type":"text_box","default":false})", "['T']['default'] should be a string.",
     9, ""},
    {R"({"label":"K","type":"check","value":1})", "['K']['value'] should be a string.", 7, ""},
    {R"({"label":"K","type":"check","default":"yes"})", "['K']['default'] should be a boolean.", 7,
     ""},
    {R"({"label":"S","type":"static_text","validator":{}})",
     "Static text does not support validator.", 2, ""},
    {R"({"label":"S","type":"static_text","default":1,"min":"x"})", "", 2, ""},
    {R"({"label":"P","type":"text","validator":{"exist":"yes"}})",
     "['P']['exist'] should be a boolean.", 9, ""},
    {R"({"label":"P","type":"text","validator":[]})", "['P']['validator'] should be a json object.",
     9, ""},
    {R"({"label":"P","type":"text","validator":{"regex":1,"not_empty_error":2}})",
     "['P']['not_empty_error'] should be a string.", 9, ""},
    {R"({"label":"P","type":"text","validator":{"regex":"a","regex_error":"b","wildcard":"c","wildcard_error":"d",
        "exist":true,"exist_error":"e","not_empty":false,"not_empty_error":"f"}})",
     "", 9, ""},
    // The validator stop point comes before the common keys.
    {R"({"label":"P","type":"text","validator":{"not_empty":1},"id":""})",
     "['P']['not_empty'] should be a boolean.", 9, ""},
    {R"({"label":"A","type":"text","id":""})", "['A']['id'] should NOT be an empty string.", 9, ""},
    {R"({"label":"A","type":"text","id":"_x"})", "['A']['id'] should NOT start with '_'.", 9, ""},
    {R"({"label":"A","type":"text","id":7})", "['A']['id'] should be a string.", 9, ""},
    {R"({"label":"A","type":"text","id":"x_"})", "", 9, "x_"},
    {R"({"label":"A","type":"text","add_quote":1})", "['A']['add_quotes'] should be a boolean.", 9,
     ""},
    {R"({"label":"A","type":"text","empty_message":1})", "['A']['placeholder'] should be a string.",
     9, ""},
    {R"({"label":"A","type":"text","tooltip":1,"platforms":["@HERE@"]})",
     "['A']['tooltip'] should be a string.", 9, ""},
    // The five common keys share one stop point: the last failing one speaks.
    {R"({"label":"A","type":"text","add_quotes":1,"platforms":"x"})",
     "['A']['platforms'] should be an array of strings.", 9, ""},
    {R"({"label":"A","type":"text","platform":"@HERE@"})",
     "['A']['platforms'] should be an array of strings.", 9, ""},
    {R"({"label":"A","type":"text","platform_array":[1]})",
     "['A']['platforms'] should be an array of strings.", 9, ""},
    {R"({"label":"A","type":"text","id":"x","platforms":["@HERE@"]})", "", 9, "x"},
    {R"({"label":"A","type":"text","id":"x","platforms":["@OTHER@","@HERE@"]})", "", 9, "x"},
    {R"({"label":"A","type":"int","id":"x","platforms":["@OTHER@"]})", "", 1, ""},
    {R"({"label":"A","type":"int","id":"x","platforms":[]})", "", 1, ""},
    {R"({"label":"A","type":"int","id":"x","platform":["@HERE@x"]})", "", 1, ""},
    // An excluded component is checked as fully as any other.
    {R"({"label":"A","type":"int","id":"_x","platforms":[]})",
     "['A']['id'] should NOT start with '_'.", 10, ""},
    {R"({"label":"A","type":"int","min":"0","platforms":[]})", "['A']['min'] should be an int.", 10,
     ""},
};

// An excluded component gets type_int 1 only if all its keys pass. With a bad min it still shows
// 10, so the switch to the empty type comes after the other checks.
TEST(CheckComponentKeysTest, ChecksEveryKeyWithItsMessage) {
    for (const ComponentCase& c : kCases) {
        rapidjson::Document component = ParseDefinition(c.component);
        std::vector<std::string> ids;
        OpResult result;
        CheckComponentKeys(result, component, component.GetAllocator(), ids);
        // An empty expected message stands for success, so a passing check must also leave msg
        // empty.
        const bool passes = c.message[0] == '\0';
        EXPECT_EQ(result.ok, passes) << c.component;
        EXPECT_EQ(result.msg, c.message) << c.component;
        if (c.type_int < 0) {
            EXPECT_FALSE(component.HasMember("type_int")) << c.component;
        } else {
            EXPECT_EQ(MemberText(component, "type_int"), std::to_string(c.type_int)) << c.component;
        }
        if (passes) {
            // A component without an id still adds an empty entry, which keeps the list in step
            // with the component positions. After a failure the list is not compared.
            EXPECT_EQ(ids, std::vector<std::string>{c.id}) << c.component;
        }
    }
}

// Both members are JSON text. The comparison is made on serialised text, so the order of members
// counts as well as their values.
struct NormaliseCase {
    const char* component;
    const char* normalised;
};

TEST(CheckComponentKeysTest, ReplacesAliasesInPlace) {
    // A renamed key keeps its place, and type_int goes to the end. When several spellings occur,
    // one is used and the others stay untouched without effect: item wins over item_array,
    // platform over platform_array, and an existing add_quotes over add_quote. In the last row the
    // platform list therefore decides and gives type 1, although platform_array names @HERE@.
    const NormaliseCase cases[] = {
        {R"({"label":"C","type":"combo","item":[{"label":"x"}]})",
         R"({"label":"C","type":"combo","items":[{"label":"x"}],"type_int":5})"},
        {R"({"label":"C","type":"checks","item_array":[],"item":[{"label":"x"}]})",
         R"({"label":"C","type":"checks","item_array":[],"items":[{"label":"x"}],"type_int":8})"},
        {R"({"label":"A","type":"text","add_quote":true,"add_quotes":false})",
         R"({"label":"A","type":"text","add_quote":true,"add_quotes":false,"type_int":9})"},
        {R"({"label":"A","type":"text","empty_message":"e","platform_array":["@HERE@"],"platform":["@OTHER@"]})",
         R"({"label":"A","type":"text","placeholder":"e","platform_array":["@HERE@"],"platforms":["@OTHER@"],"type_int":1})"},
    };
    for (const NormaliseCase& c : cases) {
        rapidjson::Document component = ParseDefinition(c.component);
        std::vector<std::string> ids;
        OpResult result;
        CheckComponentKeys(result, component, component.GetAllocator(), ids);
        EXPECT_TRUE(result.ok) << result.msg;
        // The expected text passes through WithPlatforms so that its platform markers compare
        // equal to those in the parsed component.
        EXPECT_EQ(JsonToString(component), WithPlatforms(c.normalised)) << c.component;
    }
}

// JSON allows a name twice in one object; every check reads the first member of a name, as
// the window's readers do, and a key the checker writes leaves exactly one member of its name.
TEST(CheckComponentKeysTest, RepeatedMemberNames) {
    // The third row passes, because min is read from its first member, 1, and the string behind it
    // is not looked at. With the two swapped, the fourth row fails. In the second row the first
    // add_quote, the number 1, is the one taken as add_quotes.
    const std::pair<const char*, const char*> failing[] = {
        {R"({"label":"A","label":"B","type":5})", "['A']['type'] should be a string."},
        {R"({"label":"A","type":"text","add_quote":1,"add_quote":true})",
         "['A']['add_quotes'] should be a boolean."},
        {R"({"label":"A","type":"int","min":1,"min":"x"})", ""},
        {R"({"label":"A","type":"int","min":"x","min":1})", "['A']['min'] should be an int."},
    };
    for (const auto& [text, message] : failing) {
        rapidjson::Document component = ParseDefinition(text);
        std::vector<std::string> ids;
        OpResult result;
        CheckComponentKeys(result, component, component.GetAllocator(), ids);
        EXPECT_EQ(result.msg, message) << text;
    }
    // RapidJSON's RemoveMember moves the last member into the gap. In the second row, removing the
    // first type_int brings type to the front, removing the other leaves type and label, and the
    // new value 4 is appended. Renaming touches only the first member of a name, so in the third
    // row the second platform stays behind and does not undo the exclusion.
    const NormaliseCase normalised[] = {
        {R"({"label":"A","type":"text","type_int":5,"type_int":6})",
         R"({"label":"A","type":"text","type_int":9})"},
        {R"({"type_int":5,"label":"A","type_int":6,"type":"dir"})",
         R"({"type":"dir","label":"A","type_int":4})"},
        {R"({"label":"A","type":"text","platform":["@OTHER@"],"platform":["@HERE@"]})",
         R"({"label":"A","type":"text","platforms":["@OTHER@"],"platform":["@HERE@"],"type_int":1})"},
    };
    for (const NormaliseCase& c : normalised) {
        rapidjson::Document component = ParseDefinition(c.component);
        std::vector<std::string> ids;
        OpResult result;
        CheckComponentKeys(result, component, component.GetAllocator(), ids);
        EXPECT_TRUE(result.ok) << result.msg;
        EXPECT_EQ(JsonToString(component), WithPlatforms(c.normalised)) << c.component;
    }
}

// The message gives the repeated id but not the positions of the components that share it.
std::string DuplicateMessage(const std::string& id) {
    return "['components']['id'] should not be duplicated in a gui definition. (" + id + ")";
}

// The id reported is the earliest in the list that occurs again later, not the one whose repeat is
// met first: for a, b, b, a it is a, although the pair of b closes sooner. Empty entries never
// count as equal, and A differs from a.
TEST(CheckDuplicatedIdsTest, NamesTheFirstPositionThatRepeats) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{}, ""},
        {{"a", "b", "c"}, ""},
        {{"", "", ""}, ""},
        {{"x", "x"}, "x"},
        {{"a", "b", "b", "a"}, "a"},
        {{"b", "a", "c", "a", "b"}, "b"},
        {{"", "a", "", "b", "b", "a"}, "a"},
        {{"a", "b", "c", "c"}, "c"},
        {{"A", "a"}, ""},
    };
    for (const auto& [ids, duplicate] : cases) {
        OpResult result;
        CheckDuplicatedIds(result, ids);
        EXPECT_EQ(result.ok, duplicate[0] == '\0');
        EXPECT_EQ(result.msg, duplicate[0] ? DuplicateMessage(duplicate) : "");
    }
}

TEST(CheckDuplicatedIdsTest, LongListsKeepTheFirstPositionRule) {
    // Pairs near the end of the list, and one whose first member comes earlier than either.
    std::vector<std::string> ids;
    // Each id is named after its index, so the position of its first occurrence can be read from
    // the name.
    for (int i = 0; i < 20000; ++i) ids.push_back("id" + std::to_string(i));
    ids.push_back("id19999");
    ids.push_back("id19998");
    ids.push_back("id7000");
    OpResult result;
    CheckDuplicatedIds(result, ids);
    // id7000 was repeated last, yet its first occurrence, at index 7000, lies ahead of the other
    // two.
    EXPECT_EQ(result.msg, DuplicateMessage("id7000"));
    ids.pop_back();
    // With that repeat gone, id19998 at index 19998 comes before id19999, although the repeat of
    // id19999 was appended first. A new OpResult keeps the earlier failure out of this check.
    OpResult later;
    CheckDuplicatedIds(later, ids);
    EXPECT_EQ(later.msg, DuplicateMessage("id19998"));
}

TEST(CheckDuplicatedIdsTest, ExcludedComponentsNeverCollide) {
    rapidjson::Document entry = ParseDefinition(R"([
        {"label":"A","type":"text","id":"x"},
        {"label":"B","type":"text","id":"x","platforms":["@OTHER@"]},
        {"label":"C","type":"text"},
        {"label":"D","type":"text"}])");
    std::vector<std::string> ids;
    OpResult result;
    // One result and one list pass through all components, so the entries line up with the array.
    // The components belong to the document in entry, so new members must be allocated there;
    // memory from another document would not be tied to their lifetime.
    for (rapidjson::Value& component : entry.GetArray())
        CheckComponentKeys(result, component, entry.GetAllocator(), ids);
    // The second component has the id x too, but its platforms exclude it and its entry is empty.
    // Only one x is left, so components meant for different platforms can share an id.
    EXPECT_EQ(ids, (std::vector<std::string>{"x", "", "", ""}));
    CheckDuplicatedIds(result, ids);
    EXPECT_TRUE(result.ok) << result.msg;
}

}  // namespace

}  // namespace nuvex
