#include "components/component.h"

#include "base/json_member.h"
#include "components/component_id.h"

namespace nuvex {

Component::Component(const rapidjson::Value& entry)
    : label_(GetStringOr(entry, "label", "")), id_(GetStringOr(entry, "id", "")) {
    if (id_.empty()) id_ = GeneratedId(label_);
    add_quotes_ = GetBoolOr(entry, "add_quotes", false);
    const rapidjson::Value* rules = FindKey(entry, "validator");
    if (rules && rules->IsObject()) validator_ = Validator(*rules);
}

Component::~Component() = default;

std::string Component::ArgumentText() const { return std::string(); }

void Component::RestoreSaved(const rapidjson::Value&) {}

void Component::StoreSaved(rapidjson::Value&, rapidjson::Document::AllocatorType&) const {}

void Component::AppendErrorLabel(uiBox* box) {
    error_label_ = uiNewLabel("");
    uiLabelSetTextColor(error_label_, 1.0, 0.0, 0.0);
    uiControlHide(uiControl(error_label_));
    uiBoxAppend(box, uiControl(error_label_), 0);
}

bool Component::RunValidation(bool& layout_changed) {
    const bool ok = validator_.Evaluate(ArgumentText());
    const bool visible = uiControlVisible(uiControl(error_label_)) != 0;
    if (ok) {
        if (visible) {
            uiControlHide(uiControl(error_label_));
            layout_changed = true;
        }
        return true;
    }
    if (visible) {
        // Already shown: only the text changes, and the layout with it through the kit.
        uiControlHide(uiControl(error_label_));
    } else {
        layout_changed = true;
    }
    uiControlShow(uiControl(error_label_));
    uiLabelSetText(error_label_, validator_.error_text.c_str());
    return false;
}

CaptionedComponent::CaptionedComponent(uiBox* box, const rapidjson::Value& entry)
    : Component(entry) {
    uiBoxAppend(box, uiControl(uiNewLabel(label_.c_str())), 0);
}

void CaptionedComponent::StoreSaved(rapidjson::Value& saved,
                                    rapidjson::Document::AllocatorType& allocator) const {
    const std::string text = ArgumentText();
    StoreMember(
        saved, id_,
        rapidjson::Value(text.data(), static_cast<rapidjson::SizeType>(text.size()), allocator),
        allocator);
}

const rapidjson::Value* FindSaved(const rapidjson::Value& saved, const std::string& id) {
    return FindKey(saved, id);
}

void StoreMember(rapidjson::Value& saved, const std::string& id, rapidjson::Value&& value,
                 rapidjson::Document::AllocatorType& allocator) {
    if (!saved.IsObject()) return;
    const rapidjson::Value name(rapidjson::StringRef(id.data(), id.size()));
    // RemoveMember moves the last member into the freed place, which is the order the saved
    // file has always had.
    while (saved.RemoveMember(name)) {
    }
    saved.AddMember(
        rapidjson::Value(id.data(), static_cast<rapidjson::SizeType>(id.size()), allocator), value,
        allocator);
}

void SetTooltipFrom(uiControl* control, const rapidjson::Value& entry) {
    const rapidjson::Value* tooltip = FindKey(entry, "tooltip");
    if (tooltip && tooltip->IsString()) uiControlSetTooltip(control, tooltip->GetString());
}

std::string TakeKitText(char* text) {
    std::string copy = text ? text : "";
    uiFreeText(text);
    return copy;
}

}  // namespace nuvex
