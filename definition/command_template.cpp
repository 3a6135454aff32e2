#include "definition/command_template.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "definition/component_schema.h"
#include "definition/id_index.h"
#include "definition/key_access.h"

namespace nuvex {

namespace {

using Allocator = rapidjson::Document::AllocatorType;

// Resolves placeholder names to codes: the special names, then the first component with that
// id, then the next positional component. The cursor only moves forward.
class PlaceholderResolver {
  public:
    PlaceholderResolver(const IdIndex& index, const std::vector<ComponentType>& types)
        : ids_(index.ids()), types_(types), index_(index) {}

    int Resolve(std::string_view name) {
        if (name.empty()) return kCommandPercent;
        if (name == "__CWD__") return kCommandCwd;
        if (name == "__HOME__") return kCommandHome;
        const int found = FindId(name);
        if (found >= 0) return found;
        while (cursor_ < Count() && !IsPositional(cursor_)) ++cursor_;
        return cursor_++;
    }

    int Count() const { return static_cast<int>(ids_.size()); }
    int cursor() const { return cursor_; }

  private:
    // Templates usually name the ids in component order, so try the one after the last id
    // found before hashing; without repeated ids, any position holding the name is its first.
    int FindId(std::string_view name) {
        const size_t next = static_cast<size_t>(last_id_ + 1);
        if (index_.FirstRepeated() < 0 && next < ids_.size() && ids_[next] == name) {
            last_id_ = static_cast<int>(next);
            return last_id_;
        }
        const int found = index_.First(name);
        if (found >= 0) last_id_ = found;
        return found;
    }

    bool IsPositional(int index) const {
        const ComponentType type =
            static_cast<size_t>(index) < types_.size() ? types_[index] : ComponentType::Unknown;
        return type != ComponentType::StaticText && type != ComponentType::Empty &&
               ids_[index].empty();
    }

    const std::vector<std::string>& ids_;
    const std::vector<ComponentType>& types_;
    const IdIndex& index_;
    int cursor_ = 0;
    int last_id_ = -1;
};

// One type per entry of `ids`; a component missing from the array counts as Unknown.
std::vector<ComponentType> ComponentTypes(const rapidjson::Value& entry, size_t count) {
    std::vector<ComponentType> types(count, ComponentType::Unknown);
    const rapidjson::Value* components = FindKey(entry, "components");
    if (!components || !components->IsArray()) return types;
    for (rapidjson::SizeType i = 0; i < components->Size() && i < count; ++i) {
        const rapidjson::Value& component = (*components)[i];
        if (!component.IsObject()) continue;
        // "type_int" is the last member of a checked component: look from the back.
        for (auto member = component.MemberEnd(); member != component.MemberBegin();) {
            --member;
            if (StringView(member->name) == "type_int") {
                types[i] =
                    static_cast<ComponentType>(member->value.IsInt() ? member->value.GetInt() : 0);
                break;
            }
        }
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
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof(digits), code).ptr;
        display += "__comp";
        display.append(digits, end);
        display += "__";
    }
}

// The pieces of SplitString(command, "%") one by one: even ones are fixed text for
// "command_splitted", odd ones placeholder names resolved into "command_ids"; the display form
// and the components used are gathered on the way.
struct TemplateWalk {
    TemplateWalk(std::string_view command_text, size_t components, Allocator& allocator)
        : command(command_text),
          used(components, 0),
          splitted(rapidjson::kArrayType),
          codes(rapidjson::kArrayType) {
        // Reserved up front: the pool never frees, so every growth step would leave a copy behind.
        const size_t percents =
            static_cast<size_t>(std::count(command.begin(), command.end(), '%'));
        splitted.Reserve(static_cast<rapidjson::SizeType>(percents / 2 + 1), allocator);
        codes.Reserve(static_cast<rapidjson::SizeType>((percents + 1) / 2), allocator);
        display.reserve(command.size() + percents * 6);
    }

    void Run(PlaceholderResolver& resolver, Allocator& allocator) {
        std::string_view fixed;  // the last fixed piece, not yet in the display
        bool fixed_pending = false;
        size_t piece = 0;
        for (size_t position = 0; position < command.size(); ++piece) {
            const size_t found = command.find('%', position);
            const std::string_view text = command.substr(
                position, found == std::string_view::npos ? found : found - position);
            if (piece % 2 == 0) {
                splitted.PushBack(CopyString(text, allocator), allocator);
                fixed = text;
                fixed_pending = true;
            } else {
                display += fixed;
                fixed_pending = false;
                AddPlaceholder(resolver.Resolve(text), resolver.Count(), allocator);
            }
            if (found == std::string_view::npos) break;
            position = found + 1;
        }
        if (fixed_pending) display += fixed;
    }

    void AddPlaceholder(int code, int count, Allocator& allocator) {
        if (code >= count) {
            display += "__comp???__";
            return;
        }
        codes.PushBack(code, allocator);
        AppendDisplay(display, code);
        if (code >= 0) used[code] = 1;
    }

    std::string_view command;
    std::vector<uint8_t> used;
    rapidjson::Value splitted;
    rapidjson::Value codes;
    std::string display;
};

// The first component that takes part in the command but has no placeholder, or -1.
int FirstUnused(const std::vector<ComponentType>& types, const std::vector<uint8_t>& used) {
    for (size_t i = 0; i < types.size() && i < used.size(); ++i) {
        if (types[i] == ComponentType::Empty || types[i] == ComponentType::StaticText) continue;
        if (!used[i]) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

void ParseCommand(OpResult& result, rapidjson::Value& entry, const std::vector<std::string>& ids,
                  Allocator& allocator) {
    ParseCommand(result, entry, IdIndex(ids), ComponentTypes(entry, ids.size()), allocator);
}

void ParseCommand(OpResult& result, rapidjson::Value& entry, const IdIndex& index,
                  const std::vector<ComponentType>& types, Allocator& allocator) {
    const std::vector<std::string>& ids = index.ids();
    PlaceholderResolver resolver(index, types);
    // The entry is left alone until the walk is over, so the command's text stays in place.
    TemplateWalk walk(StringView(*FindKey(entry, "command")), ids.size(), allocator);
    walk.Run(resolver, allocator);
    SetKey(entry, "command_splitted", std::move(walk.splitted), allocator);

    const int unused = FirstUnused(types, walk.used);
    if (unused >= 0) {
        result.ok = false;
        result.msg = std::string(ids[unused].empty() ? "" : "The ID of ") + "[\"components\"][" +
                     std::to_string(unused) + "] is unused in the command; " + walk.display;
        return;
    }
    if (resolver.cursor() > resolver.Count()) {
        result.ok = false;
        result.msg = "The command requires more components for arguments; " + walk.display;
        return;
    }
    SetKey(entry, "command_str", CopyString(walk.display, allocator), allocator);
    SetKey(entry, "command_ids", std::move(walk.codes), allocator);
}

}  // namespace nuvex
