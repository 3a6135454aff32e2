/*
 * Implements a single pick from a list once, for both the combo box and the radio group. Each
 * subclass constructor makes its control and then calls Fill, which reads the items, hands their
 * labels to the control and makes the first pick. From then on the control holds the picked index,
 * and values_ translates it into command text. The index, not the text, is saved and restored.
 */
#include "components/choice_component.h"

#include "base/json_member.h"

namespace nuvex {

// With 4 items, -1 becomes 4294967295 and picks index 3; with 3 items it picks index 0. The cast
// to 32 bits must come first: widened straight to a 64-bit size_t, -1 with 7 items would give 1
// instead of 3.
int InitialPick(int32_t default_index, size_t item_count) {
    if (item_count == 0) return -1;
    return static_cast<int>(static_cast<uint32_t>(default_index) % item_count);
}

// Fill cannot run here: it calls pure virtual hooks, which need the subclass part and its control
// to exist.
ChoiceComponent::ChoiceComponent(uiBox* box, const rapidjson::Value& entry)
    : CaptionedComponent(box, entry) {}

// Needs widget_ set beforehand. The labels are passed on as plain pointers, so the entry must stay
// alive during the call, while values_ keeps its own copies.
void ChoiceComponent::Fill(uiBox* box, const rapidjson::Value& entry) {
    const rapidjson::Value* items = FindKey(entry, "items");
    std::vector<const char*> labels;
    if (items && items->IsArray()) {
        for (const rapidjson::Value& item : items->GetArray()) {
            const char* label = GetStringOr(item, "label", "");
            labels.push_back(label);
            values_.emplace_back(GetStringOr(item, "value", label));
        }
    }
    if (!labels.empty()) AppendItems(labels);
    NameByCaption(widget_);
    // In a row of its own the control keeps its natural width instead of the panel's.
    uiBox* row = uiNewHorizontalBox();
    uiBoxAppend(row, widget_, 0);
    uiBoxAppend(box, uiControl(row), 0);
    // The pick follows AppendItems, since an index means nothing to a control without items.
    const int pick = InitialPick(GetIntOr(entry, "default", 0), values_.size());
    if (pick >= 0) Select(pick);
    SetTooltipFrom(widget_, entry);
}

std::string ChoiceComponent::ArgumentText() const {
    const int index = Selected();
    // Covers -1 from an empty list, which would otherwise become a huge index when cast.
    if (index < 0 || static_cast<size_t>(index) >= values_.size()) return std::string();
    return values_[static_cast<size_t>(index)];
}

void ChoiceComponent::RestoreSaved(const rapidjson::Value& saved) {
    const rapidjson::Value* value = FindSaved(saved, id_);
    if (!value || !value->IsInt()) return;
    const int index = value->GetInt();
    // Unlike "default", a saved index is not wrapped: 5 for a list of 3 leaves the initial pick in
    // place.
    if (index >= 0 && static_cast<size_t>(index) < values_.size()) Select(index);
}

// Only the position is stored, so reordering the items in the definition makes an old save pick a
// different one. The -1 of an empty list is ignored on restoring.
void ChoiceComponent::StoreSaved(rapidjson::Value& saved,
                                 rapidjson::Document::AllocatorType& allocator) const {
    StoreMember(saved, id_, rapidjson::Value(Selected()), allocator);
}

ComboComponent::ComboComponent(uiBox* box, const rapidjson::Value& entry)
    : ChoiceComponent(box, entry) {
    widget_ = uiControl(uiNewCombobox());
    Fill(box, entry);
}

int ComboComponent::Selected() const { return uiComboboxSelected(uiCombobox(widget_)); }
void ComboComponent::AppendItems(const std::vector<const char*>& labels) {
    uiComboboxAppendItems(uiCombobox(widget_), labels.data(), static_cast<int>(labels.size()));
}
void ComboComponent::Select(int index) { uiComboboxSetSelected(uiCombobox(widget_), index); }

RadioComponent::RadioComponent(uiBox* box, const rapidjson::Value& entry)
    : ChoiceComponent(box, entry) {
    widget_ = uiControl(uiNewRadioButtons());
    Fill(box, entry);
}

int RadioComponent::Selected() const { return uiRadioButtonsSelected(uiRadioButtons(widget_)); }
// Appends in list order, which keeps each button's index equal to its index in values_.
void RadioComponent::AppendItems(const std::vector<const char*>& labels) {
    for (const char* label : labels) uiRadioButtonsAppend(uiRadioButtons(widget_), label);
}
void RadioComponent::Select(int index) {
    uiRadioButtonsSetSelected(uiRadioButtons(widget_), index);
}

}  // namespace nuvex
