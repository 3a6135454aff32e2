// Spinboxes: the number is kit/core/spin_value.h's, the field the backend's.
#include "kit/core/guard.h"
#include "kit/front/backend.h"
#include "kit/front/handle.h"

using kit::PartOf;
using kit::SpinboxPart;

extern "C" {

// Creates spinboxes for C callers and gives access to the one number as an int, a double or text.
// Both setters end in the same SetValue, so an int follows the same path as a double. When PartOf
// finds no spinbox, setters do nothing and the numeric getters give 0.
UI_API uiSpinbox* uiNewSpinboxDoubleEx(double min, double max, int precision, double step,
                                       int wrap) noexcept {
    return kit::Guard<uiSpinbox*>(nullptr, [&]() -> uiSpinbox* {
        return kit::HandleOf<uiSpinbox>(
            kit::backend::NewSpinbox(min, max, precision, step, wrap != 0));
    });
}

UI_API int uiSpinboxValue(uiSpinbox* s) noexcept {
    return kit::Guard<int>(0, [&]() -> int {
        SpinboxPart* spin = PartOf<SpinboxPart>(s);
        return spin ? spin->number().IntValue() : 0;
    });
}

UI_API void uiSpinboxSetValue(uiSpinbox* s, int value) noexcept {
    kit::Guard([&] {
        SpinboxPart* spin = PartOf<SpinboxPart>(s);
        const kit::ValuePart::Quiet quiet(spin);
        if (spin) spin->SetValue(static_cast<double>(value));
    });
}

UI_API double uiSpinboxValueDouble(uiSpinbox* s) noexcept {
    return kit::Guard<double>(0.0, [&]() -> double {
        SpinboxPart* spin = PartOf<SpinboxPart>(s);
        return spin ? spin->number().value() : 0.0;
    });
}

UI_API void uiSpinboxSetValueDouble(uiSpinbox* s, double value) noexcept {
    kit::Guard([&] {
        SpinboxPart* spin = PartOf<SpinboxPart>(s);
        const kit::ValuePart::Quiet quiet(spin);
        if (spin) spin->SetValue(value);
    });
}

UI_API char* uiSpinboxValueText(uiSpinbox* s) noexcept {
    return kit::Guard<char*>(nullptr, [&]() -> char* {
        SpinboxPart* spin = PartOf<SpinboxPart>(s);
        // Without a spinbox the caller still gets a copied text, an empty one, rather than null.
        return kit::CopyOut(spin ? spin->Text() : "");
    });
}

}  // extern "C"
