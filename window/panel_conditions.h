#pragma once

#include <rapidjson/document.h>

#include <memory>
#include <vector>

#include "components/component.h"
#include "definition/condition.h"

namespace nuvex {

// The "enable_when" and "show_when" of one panel's components, kept in an order where every
// component comes after those its conditions name, so one pass settles a chain.
class PanelConditions {
  public:
    using Components = std::vector<std::unique_ptr<Component>>;

    // Reads the conditions of a checked GuiEntry whose components are `components`, in order.
    void Build(const rapidjson::Value& entry, const Components& components);
    // Whether some condition names the component at `position`.
    bool Named(size_t position) const { return position < named_.size() && named_[position]; }
    // Settles every component's state, or, with `changed`, of those that follow from it.
    // Returns true when a component was shown or hidden.
    bool Apply(const Components& components) { return Settle(components, -1); }
    bool Changed(const Components& components, size_t changed) {
        return Settle(components, static_cast<int>(changed));
    }

  private:
    struct Follower {
        size_t position = 0;
        bool has_enable = false;
        bool has_show = false;
        Condition enable;
        Condition show;
        std::vector<int> targets;
    };

    bool Settle(const Components& components, int changed);

    std::vector<Follower> followers_;  // in settling order
    std::vector<bool> named_;
};

}  // namespace nuvex
