// Labels.
#include "kit/core/guard.h"
#include "kit/front/backend.h"
#include "kit/front/handle.h"

using kit::LabelPart;
using kit::PartOf;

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

}  // extern "C"
