// Push buttons and check boxes.
#include <algorithm>

#include "kit/core/guard.h"
#include "kit/front/backend.h"
#include "kit/front/handle.h"

namespace kit {

// Connects button and check box handles to their parts, and carries clicks back to the caller's
// handler. The backend calls Click, which turns the part back into the handle the caller knows.
// Windows keep a plain pointer to their default button, so a dying button has to be removed from
// each of them. Calls on a handle of another kind do nothing or return an empty text or 0.
ButtonPart::~ButtonPart() {
    // A panel is often taken out of its window before it is destroyed, so ask every window.
    for (WindowPart* w : WindowPart::All()) w->ForgetButton(this);
}

// Holds one handler at a time: a second call replaces the first and a null f turns clicks off.
// data is only passed back, never freed here.
void ButtonPart::OnClicked(void (*f)(uiButton*, void*), void* data) {
    on_clicked_ = f;
    on_clicked_data_ = data;
}

void ButtonPart::Click() {
    // The handler may destroy the button, so nothing of this object is used after the call.
    if (on_clicked_) on_clicked_(HandleOfPart<uiButton>(this), on_clicked_data_);
}

}  // namespace kit

using kit::ButtonPart;
using kit::CheckboxPart;
using kit::PartOf;

extern "C" {

UI_API uiButton* uiNewButton(const char* text) noexcept {
    return kit::Guard<uiButton*>(nullptr, [&]() -> uiButton* {
        return kit::HandleOf<uiButton>(kit::backend::NewButton(kit::TextOf(text)));
    });
}

UI_API char* uiButtonText(uiButton* b) noexcept {
    return kit::Guard<char*>(nullptr, [&]() -> char* {
        ButtonPart* button = PartOf<ButtonPart>(b);
        // A wrong handle yields an empty text that must still be released.
        return kit::CopyOut(button ? button->Text() : "");
    });
}

UI_API void uiButtonSetText(uiButton* b, const char* text) noexcept {
    kit::Guard([&] {
        if (ButtonPart* button = PartOf<ButtonPart>(b)) button->SetText(kit::TextOf(text));
    });
}

UI_API void uiButtonOnClicked(uiButton* b, void (*f)(uiButton*, void*), void* data) noexcept {
    kit::Guard([&] {
        if (ButtonPart* button = PartOf<ButtonPart>(b)) button->OnClicked(f, data);
    });
}

UI_API void uiButtonSetMinSize(uiButton* b, int width, int height) noexcept {
    kit::Guard([&] {
        if (ButtonPart* button = PartOf<ButtonPart>(b))
            button->SetMinSize(std::max(0, width), std::max(0, height));
    });
}

UI_API uiCheckbox* uiNewCheckbox(const char* text) noexcept {
    return kit::Guard<uiCheckbox*>(nullptr, [&]() -> uiCheckbox* {
        return kit::HandleOf<uiCheckbox>(kit::backend::NewCheckbox(kit::TextOf(text)));
    });
}

UI_API int uiCheckboxChecked(uiCheckbox* c) noexcept {
    return kit::Guard<int>(0, [&]() -> int {
        CheckboxPart* check = PartOf<CheckboxPart>(c);
        return check && check->Checked() ? 1 : 0;
    });
}

UI_API void uiCheckboxSetChecked(uiCheckbox* c, int checked) noexcept {
    kit::Guard([&] {
        CheckboxPart* check = PartOf<CheckboxPart>(c);
        const kit::ValuePart::Quiet quiet(check);
        if (check) check->SetChecked(checked != 0);
    });
}

}  // extern "C"
