#include "definition/command_template.h"

#include <string_view>

#include "definition/component_schema.h"
#include "definition/id_index.h"
#include "definition/key_access.h"

namespace {

using Allocator = rapidjson::Document::AllocatorType;

// Resolves placeholder names to codes: the special names, then the first component with that
// id, then the next positional component. The cursor only moves forward.
class PlaceholderResolver {
public:
    PlaceholderResolver(const std::vector<std::string>& ids, const std::vector<ComponentType>& types)
        : ids_(ids), types_(types), index_(ids) {}

    int Resolve(std::string_view name) {
        if (name.empty()) return kCommandPercent;
        if (name == "__CWD__") return kCommandCwd;
        if (name == "__HOME__") return kCommandHome;
        const int found = index_.First(name);
        if (found >= 0) return found;
        while (cursor_ < Count() && !IsPositional(cursor_)) ++cursor_;
        return cursor_++;
    }

    int Count() const { return static_cast<int>(ids_.size()); }
    int cursor() const { return cursor_; }

private:
    bool IsPositional(int index) const {
        ComponentType type = types_[index];
        return type != ComponentType::StaticText && type != ComponentType::Empty && ids_[index].empty();
    }

    const std::vector<std::string>& ids_;
    const std::vector<ComponentType>& types_;
    IdIndex index_;
    int cursor_ = 0;
};

// One type per entry of `ids`; a component missing from the array counts as Unknown.
std::vector<ComponentType> ComponentTypes(const rapidjson::Value& entry, size_t count) {
    std::vector<ComponentType> types(count, ComponentType::Unknown);
    const rapidjson::Value* components = FindKey(entry, "components");
    if (!components || !components->IsArray()) return types;
    for (rapidjson::SizeType i = 0; i < components->Size() && i < count; ++i) {
        types[i] = static_cast<ComponentType>(GetIntOr((*components)[i], "type_int", 0));
    }
    return types;
}

rapidjson::Value CopyString(std::string_view text, Allocator& allocator) {
    return rapidjson::Value(text.data(), static_cast<rapidjson::SizeType>(text.size()), allocator);
}

void AppendDisplay(std::string& display, int code) {
    if (code == kCommandPercent) {
        display += '%';
    } else if (code == kCommandCwd) {
        display += "__CWD__";
    } else if (code == kCommandHome) {
        display += "__HOME__";
    } else {
        display += "__comp";
        display += std::to_string(code);
        display += "__";
    }
}

// The first component that takes part in the command but has no placeholder, or -1.
int FirstUnused(const std::vector<ComponentType>& types, const std::vector<bool>& used) {
    for (size_t i = 0; i < types.size(); ++i) {
        if (types[i] == ComponentType::Empty || types[i] == ComponentType::StaticText) continue;
        if (!used[i]) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

void ParseCommand(OpResult& result, rapidjson::Value& entry, const std::vector<std::string>& ids,
                  Allocator& allocator) {
    // A copy: a short command is stored inside its member, which moves when members are added.
    const std::string command(StringView(*FindKey(entry, "command")));
    const std::vector<std::string_view> pieces = SplitStringView(command, "%");
    rapidjson::Value splitted(rapidjson::kArrayType);
    for (size_t i = 0; i < pieces.size(); i += 2) splitted.PushBack(CopyString(pieces[i], allocator), allocator);
    SetKey(entry, "command_splitted", std::move(splitted), allocator);

    const std::vector<ComponentType> types = ComponentTypes(entry, ids.size());
    PlaceholderResolver resolver(ids, types);
    const int count = resolver.Count();
    std::vector<bool> used(ids.size(), false);
    std::string display;
    rapidjson::Value codes(rapidjson::kArrayType);
    for (size_t k = 1; k < pieces.size(); k += 2) {
        display += pieces[k - 1];
        const int code = resolver.Resolve(pieces[k]);
        if (code >= count) {
            display += "__comp???__";
            continue;
        }
        codes.PushBack(code, allocator);
        AppendDisplay(display, code);
        if (code >= 0) used[code] = true;
    }
    if (pieces.size() % 2 == 1) display += pieces.back();

    const int unused = FirstUnused(types, used);
    if (unused >= 0) {
        result.ok = false;
        result.msg = std::string(ids[unused].empty() ? "" : "The ID of ") + "[\"components\"][" +
                     std::to_string(unused) + "] is unused in the command; " + display;
        return;
    }
    if (resolver.cursor() > count) {
        result.ok = false;
        result.msg = "The command requires more components for arguments; " + display;
        return;
    }
    SetKey(entry, "command_str", CopyString(display, allocator), allocator);
    SetKey(entry, "command_ids", std::move(codes), allocator);
}
