/*
 * Builds check boxes from a JSON entry and turns their state into argument text and saved values.
 * Constructors create the kit controls and apply the entry's defaults; a later RestoreSaved
 * overrides those defaults where the saved JSON has usable booleans. ArgumentText and StoreSaved
 * read the live controls, so no checked state is cached here.
 */
#include "components/check_component.h"

#include "base/json_member.h"

namespace nuvex {

CheckBoxComponent::CheckBoxComponent(uiBox* box, const rapidjson::Value& entry) : Component(entry) {
    uiCheckbox* check = uiNewCheckbox(label_.c_str());
    widget_ = uiControl(check);
    if (GetBoolOr(entry, "default", false)) uiCheckboxSetChecked(check, 1);
    uiBoxAppend(box, widget_, 0);
    // Without a "value" the label is contributed: a box labelled "Verbose" yields "Verbose" when
    // checked.
    value_ = GetStringOr(entry, "value", label_.c_str());
    SetTooltipFrom(widget_, entry);
}

std::string CheckBoxComponent::ArgumentText() const {
    // The base class validates this same text, so an unchecked box is judged as empty input.
    return uiCheckboxChecked(checkbox()) ? value_ : std::string();
}

void CheckBoxComponent::RestoreSaved(const rapidjson::Value& saved) {
    const rapidjson::Value* value = FindSaved(saved, id_);
    if (value && value->IsBool()) uiCheckboxSetChecked(checkbox(), value->GetBool() ? 1 : 0);
}

void CheckBoxComponent::StoreSaved(rapidjson::Value& saved,
                                   rapidjson::Document::AllocatorType& allocator) const {
    StoreMember(saved, id_, rapidjson::Value(uiCheckboxChecked(checkbox()) != 0), allocator);
}

CheckArrayComponent::CheckArrayComponent(uiBox* box, const rapidjson::Value& entry)
    : CaptionedComponent(box, entry) {
    uiBox* column = uiNewVerticalBox();
    NameByCaption(uiControl(column));
    const rapidjson::Value* items = FindKey(entry, "items");
    if (items && items->IsArray()) {
        for (const rapidjson::Value& item : items->GetArray()) {
            const char* label = GetStringOr(item, "label", "");
            uiCheckbox* check = uiNewCheckbox(label);
            if (GetBoolOr(item, "default", false)) uiCheckboxSetChecked(check, 1);
            uiBoxAppend(column, uiControl(check), 0);
            SetTooltipFrom(uiControl(check), item);
            // Both vectors grow together, one entry per item, because ArgumentText pairs box i
            // with value i.
            checkboxes_.push_back(check);
            values_.emplace_back(GetStringOr(item, "value", label));
        }
    }
    uiBoxAppend(box, uiControl(column), 0);
}

std::string CheckArrayComponent::ArgumentText() const {
    std::string text;
    for (size_t i = 0; i < checkboxes_.size(); ++i) {
        if (uiCheckboxChecked(checkboxes_[i])) text += values_[i];
    }
    return text;
}

void CheckArrayComponent::WatchControls() {
    // The base version watches only widget_, which this class leaves unset, so each box is hooked
    // here; with no listener, nullptr is passed instead.
    for (uiCheckbox* check : checkboxes_)
        uiControlOnChanged(uiControl(check), on_changed() ? OnControlChanged : nullptr, this);
}

void CheckArrayComponent::RestoreSaved(const rapidjson::Value& saved) {
    const rapidjson::Value* value = FindSaved(saved, id_);
    if (!value || !value->IsArray()) return;
    // Element by element: a wrong element keeps its item's default, surplus ones are ignored.
    const rapidjson::SizeType count = value->Size();
    // A shorter saved array leaves the remaining boxes alone: [true] with three boxes sets only
    // the first.
    for (rapidjson::SizeType i = 0; i < count && i < checkboxes_.size(); ++i) {
        const rapidjson::Value& state = (*value)[i];
        if (state.IsBool()) uiCheckboxSetChecked(checkboxes_[i], state.GetBool() ? 1 : 0);
    }
}

void CheckArrayComponent::StoreSaved(rapidjson::Value& saved,
                                     rapidjson::Document::AllocatorType& allocator) const {
    rapidjson::Value states(rapidjson::kArrayType);
    // States are stored by position, so reordering the items in the definition hands a saved state
    // to a different box.
    for (uiCheckbox* check : checkboxes_) {
        states.PushBack(rapidjson::Value(uiCheckboxChecked(check) != 0), allocator);
    }
    StoreMember(saved, id_, std::move(states), allocator);
}

}  // namespace nuvex
