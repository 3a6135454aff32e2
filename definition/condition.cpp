#include "definition/condition.h"

#include "base/json_member.h"
#include "definition/id_index.h"
#include "definition/key_access.h"

namespace nuvex {

namespace {

constexpr char kForms[] =
    " should be a condition: {\"id\", \"is\"}, {\"id\", \"is_not\"}, {\"id\", \"empty\"}, "
    "{\"all\"}, {\"any\"} or {\"not\"}.";

OpResult Failure(std::string message) { return OpResult{false, std::move(message)}; }

std::string Member(const std::string& path, std::string_view key) {
    return path + "['" + std::string(key) + "']";
}

OpResult ReadTexts(const rapidjson::Value& value, const std::string& path,
                   std::vector<std::string>& texts) {
    if (value.IsString()) {
        texts.emplace_back(value.GetString(), value.GetStringLength());
        return OpResult{};
    }
    if (IsJsonType(value, JsonType::StringArray)) {
        for (const rapidjson::Value& text : value.GetArray())
            texts.emplace_back(text.GetString(), text.GetStringLength());
        return OpResult{};
    }
    return Failure(path + " should be a string or an array of strings.");
}

// {"id": X, "is" | "is_not" | "empty": ...}: the object has exactly these two members.
OpResult ParseTest(const rapidjson::Value& value, const IdIndex& ids, const std::string& path,
                   Condition& condition) {
    if (value.MemberCount() != 2) return Failure(path + kForms);
    const rapidjson::Value& id = value["id"];
    if (!id.IsString()) return Failure(Member(path, "id") + " should be a string.");
    condition.target = ids.First(StringView(id));
    if (condition.target < 0) {
        return Failure(Member(path, "id") + " should name a component of the same gui. (" +
                       std::string(StringView(id)) + ")");
    }
    if (const rapidjson::Value* empty = FindKey(value, "empty")) {
        if (!empty->IsBool()) return Failure(Member(path, "empty") + " should be a boolean.");
        condition.kind = Condition::Kind::Empty;
        condition.empty = empty->GetBool();
        return OpResult{};
    }
    for (const char* key : {"is", "is_not"}) {
        const rapidjson::Value* texts = FindKey(value, key);
        if (!texts) continue;
        condition.kind =
            std::string_view(key) == "is" ? Condition::Kind::Is : Condition::Kind::IsNot;
        return ReadTexts(*texts, Member(path, key), condition.texts);
    }
    return Failure(path + kForms);
}

OpResult ParseParts(const rapidjson::Value& parts, const IdIndex& ids, const std::string& path,
                    Condition& condition) {
    if (!parts.IsArray()) return Failure(path + " should be an array of json objects.");
    condition.parts.resize(parts.Size());
    for (rapidjson::SizeType i = 0; i < parts.Size(); ++i) {
        OpResult result =
            ParseCondition(parts[i], ids, path + "[" + std::to_string(i) + "]", condition.parts[i]);
        if (!result.ok) return result;
    }
    return OpResult{};
}

}  // namespace

OpResult ParseCondition(const rapidjson::Value& value, const IdIndex& ids, const std::string& path,
                        Condition& condition) {
    condition = Condition{};
    if (!value.IsObject()) return Failure(path + " should be a json object.");
    if (HasKey(value, "id")) return ParseTest(value, ids, path, condition);
    if (value.MemberCount() != 1) return Failure(path + kForms);
    const rapidjson::Value* all = FindKey(value, "all");
    const rapidjson::Value* any = FindKey(value, "any");
    if (all || any) {
        condition.kind = all ? Condition::Kind::All : Condition::Kind::Any;
        return ParseParts(all ? *all : *any, ids, Member(path, all ? "all" : "any"), condition);
    }
    const rapidjson::Value* negated = FindKey(value, "not");
    if (!negated) return Failure(path + kForms);
    condition.kind = Condition::Kind::Not;
    condition.parts.resize(1);
    return ParseCondition(*negated, ids, Member(path, "not"), condition.parts[0]);
}

bool EvaluateCondition(const Condition& condition, ConditionTexts& texts) {
    switch (condition.kind) {
        case Condition::Kind::Always:
            return true;
        case Condition::Kind::Is:
        case Condition::Kind::IsNot: {
            const std::string_view text = texts.TextAt(condition.target);
            bool found = false;
            for (const std::string& wanted : condition.texts) found = found || wanted == text;
            return found == (condition.kind == Condition::Kind::Is);
        }
        case Condition::Kind::Empty:
            return texts.TextAt(condition.target).empty() == condition.empty;
        case Condition::Kind::All:
            for (const Condition& part : condition.parts)
                if (!EvaluateCondition(part, texts)) return false;
            return true;
        case Condition::Kind::Any:
            for (const Condition& part : condition.parts)
                if (EvaluateCondition(part, texts)) return true;
            return false;
        case Condition::Kind::Not:
            return !EvaluateCondition(condition.parts[0], texts);
    }
    return true;
}

void CollectTargets(const Condition& condition, std::vector<int>& targets) {
    if (condition.target >= 0) targets.push_back(condition.target);
    for (const Condition& part : condition.parts) CollectTargets(part, targets);
}

// Kahn's order over the edges "i names t": a component is placed once all it names are. What
// is left lies on a cycle or follows one; of that, what nothing left names only follows, and is
// peeled off the same way, so the first position still left is on a cycle or between two.
bool OrderByConditions(const std::vector<std::vector<int>>& targets, std::vector<int>& order,
                       int& looped, int& looped_on) {
    const size_t count = targets.size();
    std::vector<std::vector<int>> followers(count);
    std::vector<size_t> waiting(count, 0);
    for (size_t i = 0; i < count; ++i) {
        for (int t : targets[i]) {
            followers[static_cast<size_t>(t)].push_back(static_cast<int>(i));
            ++waiting[i];
        }
    }
    order.clear();
    order.reserve(count);
    for (size_t i = 0; i < count; ++i)
        if (waiting[i] == 0) order.push_back(static_cast<int>(i));
    for (size_t next = 0; next < order.size(); ++next) {
        for (int f : followers[static_cast<size_t>(order[next])]) {
            if (--waiting[static_cast<size_t>(f)] == 0) order.push_back(f);
        }
    }
    looped = -1;
    looped_on = -1;
    if (order.size() == count) return true;
    std::vector<size_t> named(count, 0);
    for (size_t i = 0; i < count; ++i) {
        if (waiting[i] == 0) continue;
        for (int t : targets[i])
            if (waiting[static_cast<size_t>(t)] > 0) ++named[static_cast<size_t>(t)];
    }
    std::vector<int> peel;
    for (size_t i = 0; i < count; ++i)
        if (waiting[i] > 0 && named[i] == 0) peel.push_back(static_cast<int>(i));
    while (!peel.empty()) {
        const size_t i = static_cast<size_t>(peel.back());
        peel.pop_back();
        waiting[i] = 0;
        for (int t : targets[i]) {
            const size_t at = static_cast<size_t>(t);
            if (waiting[at] > 0 && --named[at] == 0) peel.push_back(t);
        }
    }
    for (size_t i = 0; i < count && looped < 0; ++i)
        if (waiting[i] > 0) looped = static_cast<int>(i);
    for (int t : targets[static_cast<size_t>(looped)])
        if (looped_on < 0 && waiting[static_cast<size_t>(t)] > 0) looped_on = t;
    return false;
}

std::vector<std::string> WrittenIds(const rapidjson::Value& components) {
    std::vector<std::string> ids;
    ids.reserve(components.Size());
    for (const rapidjson::Value& component : components.GetArray()) {
        const rapidjson::Value* id = FindKey(component, "id");
        ids.emplace_back(id && id->IsString() ? StringView(*id) : std::string_view());
    }
    return ids;
}

namespace {

bool HasConditions(const rapidjson::Value& components) {
    for (const rapidjson::Value& component : components.GetArray()) {
        for (const char* key : kConditionKeys)
            if (HasKey(component, key)) return true;
    }
    return false;
}

}  // namespace

void CheckConditions(OpResult& result, const rapidjson::Value& components) {
    if (!HasConditions(components)) return;
    const std::vector<std::string> ids = WrittenIds(components);
    const IdIndex index(ids);
    std::vector<std::vector<int>> targets(components.Size());
    // How many of each component's targets its "enable_when" names: they come first.
    std::vector<size_t> enabling(components.Size(), 0);
    for (rapidjson::SizeType i = 0; i < components.Size(); ++i) {
        const std::string label(StringView(components[i]["label"]));
        for (const char* key : kConditionKeys) {
            const rapidjson::Value* value = FindKey(components[i], key);
            if (!value) continue;
            Condition condition;
            OpResult read = ParseCondition(*value, index, KeyPath(label, key), condition);
            if (!read.ok) {
                result = read;
                return;
            }
            CollectTargets(condition, targets[i]);
            if (key == kConditionKeys[0]) enabling[i] = targets[i].size();
        }
    }
    std::vector<int> order;
    int looped = -1, looped_on = -1;
    if (OrderByConditions(targets, order, looped, looped_on)) return;
    const std::vector<int>& named = targets[static_cast<size_t>(looped)];
    size_t key = 1;
    for (size_t i = 0; i < enabling[static_cast<size_t>(looped)]; ++i)
        if (named[i] == looped_on) key = 0;
    const rapidjson::Value& component = components[static_cast<rapidjson::SizeType>(looped)];
    result.ok = false;
    result.msg = KeyPath(StringView(component["label"]), kConditionKeys[key]) +
                 " should NOT depend on the component itself.";
}

}  // namespace nuvex
