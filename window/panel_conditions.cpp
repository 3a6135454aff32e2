#include "window/panel_conditions.h"

#include <string>

#include "base/json_member.h"
#include "definition/id_index.h"

namespace nuvex {

namespace {

// The texts a pass reads, each read from its control once: an off component's is empty.
class PassTexts : public ConditionTexts {
  public:
    explicit PassTexts(const PanelConditions::Components& components)
        : components_(components), texts_(components.size()), read_(components.size(), false) {}

    std::string_view TextAt(int position) override {
        const size_t at = static_cast<size_t>(position);
        if (!read_[at]) {
            const Component& component = *components_[at];
            if (!component.off()) texts_[at] = component.ArgumentText();
            read_[at] = true;
        }
        return texts_[at];
    }

    // A component whose state changed is read again.
    void Forget(size_t position) {
        read_[position] = false;
        texts_[position].clear();
    }

  private:
    const PanelConditions::Components& components_;
    std::vector<std::string> texts_;
    std::vector<bool> read_;
};

}  // namespace

void PanelConditions::Build(const rapidjson::Value& entry, const Components& components) {
    followers_.clear();
    named_.assign(components.size(), false);
    const rapidjson::Value* elements = FindKey(entry, "components");
    if (!elements || !elements->IsArray() || elements->Size() != components.size()) return;
    const std::vector<std::string> ids = WrittenIds(*elements);
    const IdIndex index(ids);
    std::vector<Follower> found;
    std::vector<std::vector<int>> targets(components.size());
    std::vector<int> slot(components.size(), -1);
    for (rapidjson::SizeType i = 0; i < elements->Size(); ++i) {
        Follower follower;
        follower.position = i;
        for (const char* key : kConditionKeys) {
            const rapidjson::Value* value = FindKey((*elements)[i], key);
            const bool enable = key == kConditionKeys[0];
            Condition& condition = enable ? follower.enable : follower.show;
            // The check has read them already; one it would refuse is no condition.
            if (!value || !ParseCondition(*value, index, "", condition).ok) continue;
            (enable ? follower.has_enable : follower.has_show) = true;
            CollectTargets(condition, follower.targets);
        }
        if (!follower.has_enable && !follower.has_show) continue;
        targets[i] = follower.targets;
        for (int t : follower.targets) named_[static_cast<size_t>(t)] = true;
        slot[i] = static_cast<int>(found.size());
        found.push_back(std::move(follower));
    }
    std::vector<int> order;
    int looped = -1, looped_on = -1;
    if (!OrderByConditions(targets, order, looped, looped_on)) return;
    followers_.reserve(found.size());
    for (int position : order) {
        if (slot[static_cast<size_t>(position)] >= 0)
            followers_.push_back(std::move(found[static_cast<size_t>(slot[position])]));
    }
}

bool PanelConditions::Settle(const Components& components, int changed) {
    if (followers_.empty()) return false;
    PassTexts texts(components);
    // Which components changed in this pass: a follower is judged again only after one it names.
    std::vector<bool> moved(components.size(), changed < 0);
    if (changed >= 0) moved[static_cast<size_t>(changed)] = true;
    bool layout_changed = false;
    for (const Follower& follower : followers_) {
        bool affected = changed < 0;
        for (int t : follower.targets) affected = affected || moved[static_cast<size_t>(t)];
        if (!affected) continue;
        const bool enabled = !follower.has_enable || EvaluateCondition(follower.enable, texts);
        const bool shown = !follower.has_show || EvaluateCondition(follower.show, texts);
        Component& component = *components[follower.position];
        const bool was_off = component.off();
        layout_changed = component.SetState(enabled, shown) || layout_changed;
        if (component.off() != was_off) {
            moved[follower.position] = true;
            texts.Forget(follower.position);
        }
    }
    return layout_changed;
}

}  // namespace nuvex
