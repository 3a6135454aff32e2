#include "components/number_component.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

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

SpinRange<int32_t> IntSpinRange(const rapidjson::Value& entry) {
    SpinRange<int32_t> range{GetIntOr(entry, "min", 0), GetIntOr(entry, "max", 100),
                             GetIntOr(entry, "inc", 1)};
    if (range.lower > range.upper) std::swap(range.lower, range.upper);
    // Computed in 64 bits: the absolute value of the smallest int does not fit in an int.
    const int64_t step = std::llabs(static_cast<int64_t>(range.step));
    range.step = step == 0 ? 1 : static_cast<int32_t>(std::min<int64_t>(step, INT32_MAX));
    return range;
}

SpinRange<double> FloatSpinRange(const rapidjson::Value& entry) {
    SpinRange<double> range{GetDoubleOr(entry, "min", 0.0), GetDoubleOr(entry, "max", 100.0),
                            GetDoubleOr(entry, "inc", 1.0)};
    if (range.lower > range.upper) std::swap(range.lower, range.upper);
    if (range.step < 0) range.step = -range.step;
    if (range.step == 0) range.step = 1.0;
    return range;
}

IntComponent::IntComponent(uiBox* box, const rapidjson::Value& entry)
    : CaptionedComponent(box, entry) {
    const SpinRange<int32_t> range = IntSpinRange(entry);
    const int32_t initial = GetIntOr(entry, "default", range.lower);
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
    if (value && value->IsInt()) uiSpinboxSetValue(spinbox(), value->GetInt());
}

void IntComponent::StoreSaved(rapidjson::Value& saved,
                              rapidjson::Document::AllocatorType& allocator) const {
    StoreMember(saved, id_, rapidjson::Value(uiSpinboxValue(spinbox())), allocator);
}

FloatComponent::FloatComponent(uiBox* box, const rapidjson::Value& entry)
    : CaptionedComponent(box, entry) {
    const SpinRange<double> range = FloatSpinRange(entry);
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
    StoreMember(saved, id_, rapidjson::Value(uiSpinboxValueDouble(spinbox())), allocator);
}

}  // namespace nuvex
