/*
 * Builds the integer and decimal spinboxes on the same double-based kit control, with bounds and
 * step already normalised by the spin range functions. The command argument is taken from the text
 * shown, while saving and restoring use the numeric value, each class accepting only the JSON
 * number type it writes itself.
 */
#include "components/number_component.h"

#include <cstdint>

#include "base/json_member.h"

namespace nuvex {

namespace {

// In a row of its own the spinbox keeps its natural width instead of the panel's.
void AppendInRow(uiBox* box, uiControl* control) {
    uiBox* row = uiNewHorizontalBox();
    uiBoxAppend(row, control, 0);
    uiBoxAppend(box, uiControl(row), 0);
}

}  // namespace

IntComponent::IntComponent(uiBox* box, const rapidjson::Value& entry)
    : CaptionedComponent(box, entry) {
    const SpinRange<int32_t> range = IntSpinRange(entry);
    // Without a default the box starts at the lower bound after any swap: min 10 and max 2 start
    // it at 2.
    const int32_t initial = GetIntOr(entry, "default", range.lower);
    // Zero decimal places make this an integer box, and a double holds every 32-bit integer
    // exactly, so the bounds lose nothing.
    uiSpinbox* spin = uiNewSpinboxDoubleEx(range.lower, range.upper, 0, range.step,
                                           GetBoolOr(entry, "wrap", false) ? 1 : 0);
    widget_ = uiControl(spin);
    uiSpinboxSetValue(spin, initial);
    NameByCaption(widget_);
    AppendInRow(box, widget_);
    SetTooltipFrom(widget_, entry);
}

std::string IntComponent::ArgumentText() const {
    return TakeKitText(uiSpinboxValueText(spinbox()));
}

void IntComponent::RestoreSaved(const rapidjson::Value& saved) {
    const rapidjson::Value* value = FindSaved(saved, id_);
    // IsInt accepts only integers that fit in 32 bits; 3.0 or 5000000000 leaves the current value
    // alone.
    if (value && value->IsInt()) uiSpinboxSetValue(spinbox(), value->GetInt());
}

void IntComponent::StoreSaved(rapidjson::Value& saved,
                              rapidjson::Document::AllocatorType& allocator) const {
    // uiSpinboxValue returns an int, so the member is written as the integer that RestoreSaved
    // looks for.
    StoreMember(saved, id_, rapidjson::Value(uiSpinboxValue(spinbox())), allocator);
}

FloatComponent::FloatComponent(uiBox* box, const rapidjson::Value& entry)
    : CaptionedComponent(box, entry) {
    const SpinRange<double> range = FloatSpinRange(entry);
    // One decimal place is used when the definition gives no "digits".
    const int digits = GetIntOr(entry, "digits", 1);
    const double initial = GetDoubleOr(entry, "default", range.lower);
    uiSpinbox* spin = uiNewSpinboxDoubleEx(range.lower, range.upper, digits, range.step,
                                           GetBoolOr(entry, "wrap", false) ? 1 : 0);
    widget_ = uiControl(spin);
    uiSpinboxSetValueDouble(spin, initial);
    NameByCaption(widget_);
    AppendInRow(box, widget_);
    SetTooltipFrom(widget_, entry);
}

std::string FloatComponent::ArgumentText() const {
    return TakeKitText(uiSpinboxValueText(spinbox()));
}

void FloatComponent::RestoreSaved(const rapidjson::Value& saved) {
    const rapidjson::Value* value = FindSaved(saved, id_);
    // Only a number written with a fraction or an exponent: a hand-written integer is ignored.
    if (value && value->IsDouble()) uiSpinboxSetValueDouble(spinbox(), value->GetDouble());
}

void FloatComponent::StoreSaved(rapidjson::Value& saved,
                                rapidjson::Document::AllocatorType& allocator) const {
    // Stored as a double even when whole: RapidJSON writes 2 as 2.0, which parses back as a double
    // and so passes the IsDouble test in RestoreSaved.
    StoreMember(saved, id_, rapidjson::Value(uiSpinboxValueDouble(spinbox())), allocator);
}

}  // namespace nuvex
