#include "components/component.h"

#include "base/json_member.h"
#include "components/component_id.h"
#include "exec/argument_quoting.h"

namespace nuvex {

Component::Component(const rapidjson::Value& entry)
    : label_(GetStringOr(entry, "label", "")), id_(GetStringOr(entry, "id", "")) {
    // The generated id depends on the label alone here, so changing the label of an entry without
    // an id can detach it from its saved value.
    if (id_.empty()) id_ = GeneratedId(label_);
    add_quotes_ = GetBoolOr(entry, "add_quotes", false);
    const rapidjson::Value* rules = FindKey(entry, "validator");
    if (rules && rules->IsObject()) validator_ = Validator(*rules);
}

Component::~Component() = default;

std::string Component::ArgumentText() const { return std::string(); }

void Component::RestoreSaved(const rapidjson::Value&) {}

void Component::StoreSaved(rapidjson::Value&, rapidjson::Document::AllocatorType&) const {}

// Made when it first shows and destroyed when it goes away, rather than hidden: assistive
// technology lists hidden controls too, and would read an empty label under every field.
void Component::ShowErrorLabel() {
    // Needs a non-null box_, which RunValidation checks first. The label starts empty and gets its
    // text from the caller.
    error_label_ = uiNewLabel("");
    uiLabelSetTextColor(error_label_, 1.0, 0.0, 0.0);
    uiBoxAppend(box_, uiControl(error_label_), 0);
    uiLabelSetDescribes(error_label_, described_control());
}

void Component::RemoveErrorLabel() {
    uiControlDestroy(uiControl(error_label_));
    // Must be cleared, or the next RunValidation would take the destroyed label for a visible one
    // and use it.
    error_label_ = nullptr;
}

// A quoted value that the interpreter cannot carry whole is refused as a failed rule is, rather
// than run changed.
bool Component::Check(const std::string& text) {
    if (!validator_.Evaluate(text)) return false;
    if (!add_quotes_) return true;
    std::string quoted;
    const OpResult carried = QuoteForInterpreter(text, &quoted);
    if (!carried.ok) validator_.error_text = carried.msg;
    return carried.ok;
}

bool Component::RunValidation(bool& layout_changed) {
    const bool ok = off() || Check(ArgumentText());
    if (!box_) return ok;
    const bool visible = error_label_ != nullptr;
    if (ok) {
        if (visible) {
            RemoveErrorLabel();
            layout_changed = true;
        }
        return true;
    }
    if (visible) {
        // Already shown: only the text changes, and the layout with it through the kit.
        uiControlHide(uiControl(error_label_));
        uiControlShow(uiControl(error_label_));
    } else {
        ShowErrorLabel();
        layout_changed = true;
    }
    uiLabelSetText(error_label_, validator_.error_text.c_str());
    return false;
}

void Component::OnChanged(void (*f)(void*), void* data) {
    on_changed_ = f;
    on_changed_data_ = data;
    WatchControls();
}

void Component::WatchControls() {
    if (widget_) uiControlOnChanged(widget_, on_changed_ ? OnControlChanged : nullptr, this);
}

void Component::OnControlChanged(uiControl*, void* data) {
    static_cast<Component*>(data)->NotifyChanged();
}

void Component::NotifyChanged() {
    if (on_changed_) on_changed_(on_changed_data_);
}

bool Component::SetState(bool enabled, bool shown) {
    const bool shown_changed = shown != shown_;
    const bool enabled_changed = enabled != enabled_;
    enabled_ = enabled;
    shown_ = shown;
    if (!box_) return false;
    if (enabled_changed) {
        if (enabled)
            uiControlEnable(uiControl(box_));
        else
            uiControlDisable(uiControl(box_));
    }
    if (shown_changed) {
        if (shown)
            uiControlShow(uiControl(box_));
        else
            uiControlHide(uiControl(box_));
    }
    // What no one can act on needs no error; it is judged again at the next run.
    if (!off() || !error_label_) return shown_changed;
    RemoveErrorLabel();
    return true;
}

CaptionedComponent::CaptionedComponent(uiBox* box, const rapidjson::Value& entry)
    : Component(entry), caption_(uiNewLabel(label_.c_str())) {
    uiBoxAppend(box, uiControl(caption_), 0);
}

void CaptionedComponent::NameByCaption(uiControl* control) {
    named_ = control;
    uiLabelSetFor(caption_, control);
}

void CaptionedComponent::StoreSaved(rapidjson::Value& saved,
                                    rapidjson::Document::AllocatorType& allocator) const {
    const std::string text = ArgumentText();
    // The allocator makes the JSON value copy the bytes, as the local string dies on return; the
    // explicit size keeps any embedded null characters.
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
    // RapidJSON's member calls require an object, so for anything else the value is dropped.
    if (!saved.IsObject()) return;
    // Borrows the id's characters, which is enough for the lookup; the member added below gets its
    // own copy, so it can outlive the component.
    const rapidjson::Value name(rapidjson::StringRef(id.data(), id.size()));
    // RemoveMember moves the last member into the freed place, which is the order the saved
    // file has always had.
    while (saved.RemoveMember(name)) {
    }
    // Storing "a" into members a, b, c leaves c, b, a.
    saved.AddMember(
        rapidjson::Value(id.data(), static_cast<rapidjson::SizeType>(id.size()), allocator), value,
        allocator);
}

void SetTooltipFrom(uiControl* control, const rapidjson::Value& entry) {
    const rapidjson::Value* tooltip = FindKey(entry, "tooltip");
    if (tooltip && tooltip->IsString()) uiControlSetTooltip(control, tooltip->GetString());
}

std::string TakeKitText(char* text) {
    // The copy has to be made before the kit's buffer is freed; a null text becomes an empty
    // string.
    std::string copy = text ? text : "";
    uiFreeText(text);
    return copy;
}

}  // namespace nuvex
