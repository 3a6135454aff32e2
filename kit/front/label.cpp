// Labels, and the controls they name or explain for assistive technology.
#include "kit/core/guard.h"
#include "kit/front/backend.h"
#include "kit/front/handle.h"

using kit::LabelPart;
using kit::PartOf;

namespace kit {

namespace {

// The label and the control it speaks of, when they are a label and another control.
LabelPart* LabelOf(uiLabel* l, uiControl* c) {
    LabelPart* label = PartOf<LabelPart>(l);
    return label && c && NodeOf(c) != NodeOf(l) ? label : nullptr;
}

}  // namespace

}  // namespace kit

extern "C" {

UI_API uiLabel* uiNewLabel(const char* text) noexcept {
    return kit::Guard<uiLabel*>(nullptr, [&]() -> uiLabel* {
        return kit::HandleOf<uiLabel>(kit::backend::NewLabel(kit::TextOf(text)));
    });
}

UI_API void uiLabelSetText(uiLabel* l, const char* text) noexcept {
    kit::Guard([&] {
        if (LabelPart* label = PartOf<LabelPart>(l)) label->SetText(kit::TextOf(text));
    });
}

UI_API void uiLabelSetTextColor(uiLabel* l, double r, double g, double b) noexcept {
    kit::Guard([&] {
        if (LabelPart* label = PartOf<LabelPart>(l)) label->SetTextColor(r, g, b);
    });
}

UI_API void uiLabelSetFor(uiLabel* l, uiControl* c) noexcept {
    kit::Guard([&] {
        if (LabelPart* label = kit::LabelOf(l, c)) label->Names(kit::NodeOf(c));
    });
}

UI_API void uiLabelSetDescribes(uiLabel* l, uiControl* c) noexcept {
    kit::Guard([&] {
        if (LabelPart* label = kit::LabelOf(l, c)) label->Describes(kit::NodeOf(c));
    });
}

}  // extern "C"
