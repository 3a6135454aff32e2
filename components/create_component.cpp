/*
 * Turns a definition entry into a component: a switch on the entry's integer type code picks the
 * constructor, which appends its controls to the box, and ShowIn is then called with that same
 * box. Codes outside the switch skip both steps and end as a plain Component.
 */
#include "components/create_component.h"

#include "base/json_member.h"
#include "components/check_component.h"
#include "components/choice_component.h"
#include "components/entry_component.h"
#include "components/number_component.h"
#include "definition/component_schema.h"

namespace nuvex {

namespace {

// The component is made first because the label's text comes from it. No pointer to the label is
// kept in the component here: once appended, it is reached only through the box.
std::unique_ptr<Component> StaticText(uiBox* box, const rapidjson::Value& entry) {
    auto component = std::make_unique<Component>(entry);
    uiLabel* text = uiNewLabel(component->label().c_str());
    uiBoxAppend(box, uiControl(text), 0);
    SetTooltipFrom(uiControl(text), entry);
    return component;
}

std::unique_ptr<Component> ComponentOfKind(uiBox* box, const rapidjson::Value& entry) {
    using Picker = EntryComponent::Picker;
    // An entry without "type_int" is looked up as code 0.
    switch (static_cast<ComponentType>(GetIntOr(entry, "type_int", 0))) {
        case ComponentType::StaticText:
            return StaticText(box, entry);
        case ComponentType::File:
            return std::make_unique<FileComponent>(box, entry);
        case ComponentType::Folder:
            return std::make_unique<EntryComponent>(box, entry, Picker::Folder);
        case ComponentType::Combo:
            return std::make_unique<ComboComponent>(box, entry);
        case ComponentType::Radio:
            return std::make_unique<RadioComponent>(box, entry);
        case ComponentType::Check:
            return std::make_unique<CheckBoxComponent>(box, entry);
        case ComponentType::CheckArray:
            return std::make_unique<CheckArrayComponent>(box, entry);
        case ComponentType::Text:
            return std::make_unique<EntryComponent>(box, entry, Picker::None);
        case ComponentType::Int:
            return std::make_unique<IntComponent>(box, entry);
        case ComponentType::Float:
            return std::make_unique<FloatComponent>(box, entry);
        default:
            return nullptr;
    }
}

}  // namespace

std::unique_ptr<Component> CreateComponent(uiBox* box, const rapidjson::Value& entry) {
    std::unique_ptr<Component> component = ComponentOfKind(box, entry);
    // Null means the switch had no case for the code. The fallback returns before ShowIn, so
    // nothing is added to the box on this path.
    if (!component) return std::make_unique<Component>(entry);
    // Called once the constructor has finished, when the kind's own controls are already in the
    // box.
    component->ShowIn(box);
    return component;
}

}  // namespace nuvex
