#pragma once

#include <rapidjson/document.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/op_result.h"

namespace nuvex {

class IdIndex;

// A rule over other components' argument texts that decides whether a component is enabled
// ("enable_when") or shown ("show_when"). Components are named by their position in the
// GuiEntry, resolved once when the rule is read.
struct Condition {
    enum class Kind { Always, Is, IsNot, Empty, All, Any, Not };
    Kind kind = Kind::Always;
    int target = -1;                 // Is, IsNot, Empty: the named component's position
    std::vector<std::string> texts;  // Is, IsNot
    bool empty = true;               // Empty: true when the text must be empty
    std::vector<Condition> parts;    // All, Any: each; Not: the one it negates
};

// The two keys a component may carry, in the order they are checked.
inline constexpr const char* kConditionKeys[] = {"enable_when", "show_when"};

// Reads one condition; `ids` gives positions for the "id" members. A failure's message starts
// with `path`, the key path of the member being read, e.g. "['Quality']['enable_when']".
OpResult ParseCondition(const rapidjson::Value& value, const IdIndex& ids, const std::string& path,
                        Condition& condition);

// The text a condition sees of the component at a position.
class ConditionTexts {
  public:
    virtual ~ConditionTexts() = default;
    virtual std::string_view TextAt(int position) = 0;
};

bool EvaluateCondition(const Condition& condition, ConditionTexts& texts);

// Appends the position of every component the condition names.
void CollectTargets(const Condition& condition, std::vector<int>& targets);

// The positions of components so that each comes after every component its conditions name:
// `targets[i]` holds what the conditions of the component at position i name. On a cycle it
// returns false, `looped` is the first position, in panel order, left in one, and `looped_on`
// the first position it names that is left too.
bool OrderByConditions(const std::vector<std::vector<int>>& targets, std::vector<int>& order,
                       int& looped, int& looped_on);

// The check of "enable_when" and "show_when" of every component of one GuiEntry: the key's
// kind, its form, the ids it names (ids as written, whether the component shows on this
// platform or not) and cycles. Messages start with the component's label.
void CheckConditions(OpResult& result, const rapidjson::Value& components);

// The ids the components were given in the definition, or the empty text; the positions a
// condition names are looked up in these.
std::vector<std::string> WrittenIds(const rapidjson::Value& components);

}  // namespace nuvex
