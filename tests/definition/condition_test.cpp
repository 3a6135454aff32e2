/*
 * Checks conditions written as JSON in three stages: reading them, evaluating them, and ordering
 * the components that name each other in them. A condition is parsed against an index of component
 * ids and then evaluated against texts looked up by position, so the index and the texts have to
 * follow the same order of ids. Malformed conditions must fail with a message that starts with the
 * path to the faulty part. The ordering test needs no JSON: it works on bare lists of positions
 * and expects either an order that respects them or one link of a cycle.
 */
#include "definition/condition.h"

#include <gtest/gtest.h>

#include <map>

#include "definition/id_index.h"
#include "tests/definition/definition_test_util.h"

namespace nuvex {

namespace {

// Components "a", "b" and "c" at positions 0 to 2, with the texts a test gives them.
class Texts : public ConditionTexts {
  public:
    explicit Texts(std::vector<std::string> texts) : texts_(std::move(texts)) {}
    // The position is not range-checked, so each case has to supply a text for every id. The view
    // points into texts_ and holds only as long as this object does.
    std::string_view TextAt(int position) override { return texts_[static_cast<size_t>(position)]; }

  private:
    std::vector<std::string> texts_;
};

// The order here fixes the positions: "b" is 1, so its text is the second one in a case.
const std::vector<std::string> kIds = {"a", "b", "c"};

struct EvaluateCase {
    const char* condition;
    std::vector<std::string> texts;  // of a, b and c
    bool expected;
};

// Matching is exact, so "PNG" is not "png". Empty lists have fixed answers: "is" and "any" give
// false, "all" gives true. In the last case a is "x", which makes the "not" false, but c is "z",
// so the "all" and with it the "any" are true.
const EvaluateCase kEvaluateCases[] = {
    {R"({"id":"a","is":"png"})", {"png", "", ""}, true},
    {R"({"id":"a","is":"png"})", {"jpg", "", ""}, false},
    {R"({"id":"a","is":"png"})", {"PNG", "", ""}, false},
    {R"({"id":"b","is":["png","jpg"]})", {"", "jpg", ""}, true},
    {R"({"id":"b","is":["png","jpg"]})", {"", "gif", ""}, false},
    {R"({"id":"b","is":[]})", {"", "", ""}, false},
    {R"({"id":"a","is_not":"png"})", {"jpg", "", ""}, true},
    {R"({"id":"a","is_not":["png","jpg"]})", {"jpg", "", ""}, false},
    {R"({"id":"a","is_not":["png","jpg"]})", {"", "", ""}, true},
    {R"({"id":"c","empty":false})", {"", "", "x"}, true},
    {R"({"id":"c","empty":false})", {"x", "x", ""}, false},
    {R"({"id":"c","empty":true})", {"", "", ""}, true},
    {R"({"all":[{"id":"a","is":"1"},{"id":"b","is":"2"}]})", {"1", "2", ""}, true},
    {R"({"all":[{"id":"a","is":"1"},{"id":"b","is":"2"}]})", {"1", "3", ""}, false},
    {R"({"all":[]})", {"", "", ""}, true},
    {R"({"any":[{"id":"a","is":"1"},{"id":"b","is":"2"}]})", {"0", "2", ""}, true},
    {R"({"any":[{"id":"a","is":"1"},{"id":"b","is":"2"}]})", {"0", "0", ""}, false},
    {R"({"any":[]})", {"", "", ""}, false},
    {R"({"not":{"id":"a","empty":true}})", {"x", "", ""}, true},
    {R"({"not":{"not":{"id":"a","empty":true}}})", {"x", "", ""}, false},
    {R"({"any":[{"not":{"id":"a","is":"x"}},{"all":[{"id":"c","is":"z"}]}]})",
     {"x", "", "z"},
     true},
};

TEST(ConditionTest, EvaluatesEachForm) {
    const IdIndex index(kIds);
    for (const EvaluateCase& c : kEvaluateCases) {
        const rapidjson::Document value = ParseDefinition(c.condition);
        Condition condition;
        const OpResult read = ParseCondition(value, index, "['X']['show_when']", condition);
        // Stops the test here, since a condition that failed to parse has nothing meaningful to
        // evaluate.
        ASSERT_TRUE(read.ok) << c.condition << ": " << read.msg;
        Texts texts(c.texts);
        EXPECT_EQ(EvaluateCondition(condition, texts), c.expected) << c.condition;
    }
}

struct ParseFailure {
    const char* condition;
    std::string message;
};

// Begins with a space because it is appended directly to the path.
constexpr char kForms[] =
    " should be a condition: {\"id\", \"is\"}, {\"id\", \"is_not\"}, {\"id\", \"empty\"}, "
    "{\"all\"}, {\"any\"} or {\"not\"}.";

TEST(ConditionTest, NamesWhatIsWrongByItsPath) {
    const std::string forms = kForms;
    // The set of members has to match one form exactly: a second test beside "is" is an error, not
    // ignored. The path grows with each level, so an unknown id in the first entry of an "all"
    // inside a "not" is reported at ['not']['all'][0]['id'].
    const ParseFailure cases[] = {
        {R"(5)", "['X']['show_when'] should be a json object."},
        {R"("a")", "['X']['show_when'] should be a json object."},
        {R"({})", "['X']['show_when']" + forms},
        {R"({"id":"a"})", "['X']['show_when']" + forms},
        {R"({"id":"a","is":"1","empty":true})", "['X']['show_when']" + forms},
        {R"({"id":"a","equals":"1"})", "['X']['show_when']" + forms},
        {R"({"all":[],"any":[]})", "['X']['show_when']" + forms},
        {R"({"some":[]})", "['X']['show_when']" + forms},
        {R"({"id":1,"is":"1"})", "['X']['show_when']['id'] should be a string."},
        {R"({"id":"zz","is":"1"})",
         "['X']['show_when']['id'] should name a component of the same gui. (zz)"},
        {R"({"id":"a","is":1})",
         "['X']['show_when']['is'] should be a string or an array of strings."},
        {R"({"id":"a","is_not":["1",2]})",
         "['X']['show_when']['is_not'] should be a string or an array of strings."},
        {R"({"id":"a","empty":"no"})", "['X']['show_when']['empty'] should be a boolean."},
        {R"({"all":{}})", "['X']['show_when']['all'] should be an array of json objects."},
        {R"({"any":[{"id":"a","is":"1"},3]})",
         "['X']['show_when']['any'][1] should be a json object."},
        {R"({"not":[]})", "['X']['show_when']['not'] should be a json object."},
        {R"({"not":{"all":[{"id":"q","empty":true}]}})",
         "['X']['show_when']['not']['all'][0]['id'] should name a component of the same gui. (q)"},
    };
    const IdIndex index(kIds);
    for (const ParseFailure& c : cases) {
        const rapidjson::Document value = ParseDefinition(c.condition);
        Condition condition;
        const OpResult read = ParseCondition(value, index, "['X']['show_when']", condition);
        EXPECT_FALSE(read.ok) << c.condition;
        EXPECT_EQ(read.msg, c.message) << c.condition;
    }
}

struct OrderCase {
    // Entry i lists the positions that must come before i: {{1}, {2}, {}} can only be ordered 2,
    // 1, 0.
    std::vector<std::vector<int>> targets;
    // On a cycle, looped is a position on it and looped_on the one it names there. With {{1}, {2},
    // {3}, {4}, {3}} the path 0, 1, 2 leads into the cycle of 3 and 4, so the answer is 3 and 4.
    int looped;  // -1: ordered
    int looped_on;
};

TEST(ConditionTest, OrdersWhatIsNamedFirstAndFindsCycles) {
    const OrderCase cases[] = {
        {{{}, {}, {}}, -1, -1},
        {{{1}, {2}, {}}, -1, -1},
        {{{2, 1}, {2}, {}, {0, 1}}, -1, -1},
        {{{0}}, 0, 0},
        {{{}, {2}, {1}}, 1, 2},
        {{{1}, {2}, {0}}, 0, 1},
        // The first position follows a cycle without being on it.
        {{{2}, {}, {3}, {2}}, 2, 3},
        {{{1}, {2}, {3}, {4}, {3}}, 3, 4},
    };
    for (const OrderCase& c : cases) {
        std::vector<int> order;
        // -2 is neither a position nor the -1 of an ordered result, so an output that is left
        // unwritten fails the comparison.
        int looped = -2, looped_on = -2;
        const bool ordered = OrderByConditions(c.targets, order, looped, looped_on);
        EXPECT_EQ(ordered, c.looped < 0);
        EXPECT_EQ(looped, c.looped);
        EXPECT_EQ(looped_on, c.looped_on);
        if (!ordered) continue;
        // The lookups below index place by position, so a shorter order would make them read past
        // its end.
        ASSERT_EQ(order.size(), c.targets.size());
        // The inverse of order: for 2, 1, 0 it holds place[2] = 0, place[1] = 1 and place[0] = 2.
        std::vector<int> place(order.size());
        for (size_t i = 0; i < order.size(); ++i) place[static_cast<size_t>(order[i])] = int(i);
        // Compares places instead of one expected list, because several orders can be right: with
        // no targets at all, any order passes.
        for (size_t i = 0; i < c.targets.size(); ++i)
            for (int t : c.targets[i]) EXPECT_LT(place[static_cast<size_t>(t)], place[i]);
    }
}

}  // namespace

}  // namespace nuvex
