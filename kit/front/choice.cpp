// Combo boxes and radio-button groups: lists of texts with at most one picked.
#include <string>
#include <vector>

#include "kit/core/guard.h"
#include "kit/front/backend.h"
#include "kit/front/handle.h"

namespace kit {

namespace {

void Append(void* handle, const char* text) {
    ChoicePart* choice = PartOf<ChoicePart>(handle);
    const ValuePart::Quiet quiet(choice);
    if (choice) choice->Append(TextOf(text));
}

// A handle without a choice part reads like a list with nothing picked.
int Selected(void* handle) {
    ChoicePart* choice = PartOf<ChoicePart>(handle);
    return choice ? choice->Selected() : -1;
}

// -1 clears the pick; an index outside the list changes nothing.
void SetSelected(void* handle, int index) {
    ChoicePart* choice = PartOf<ChoicePart>(handle);
    const ValuePart::Quiet quiet(choice);
    if (choice && index >= -1 && index < choice->Count()) choice->SetSelected(index);
}

}  // namespace

}  // namespace kit

extern "C" {

UI_API uiCombobox* uiNewCombobox(void) noexcept {
    return kit::Guard<uiCombobox*>(nullptr, [&]() -> uiCombobox* {
        return kit::HandleOf<uiCombobox>(kit::backend::NewCombobox());
    });
}

UI_API void uiComboboxAppend(uiCombobox* c, const char* text) noexcept {
    kit::Guard([&] { kit::Append(c, text); });
}

UI_API void uiComboboxAppendItems(uiCombobox* c, const char* const* texts, int count) noexcept {
    kit::Guard([&] {
        kit::ChoicePart* choice = kit::PartOf<kit::ChoicePart>(c);
        if (!choice || !texts || count <= 0) return;
        const kit::ValuePart::Quiet quiet(choice);
        std::vector<std::string> items;
        items.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) items.push_back(kit::TextOf(texts[i]));
        choice->AppendAll(items);
    });
}

UI_API int uiComboboxSelected(uiCombobox* c) noexcept {
    // The fallback is -1 because 0 would name the first item.
    return kit::Guard<int>(-1, [&]() -> int { return kit::Selected(c); });
}

UI_API void uiComboboxSetSelected(uiCombobox* c, int index) noexcept {
    kit::Guard([&] { kit::SetSelected(c, index); });
}

UI_API uiRadioButtons* uiNewRadioButtons(void) noexcept {
    return kit::Guard<uiRadioButtons*>(nullptr, [&]() -> uiRadioButtons* {
        return kit::HandleOf<uiRadioButtons>(kit::backend::NewRadioButtons());
    });
}

UI_API void uiRadioButtonsAppend(uiRadioButtons* r, const char* text) noexcept {
    kit::Guard([&] { kit::Append(r, text); });
}

UI_API int uiRadioButtonsSelected(uiRadioButtons* r) noexcept {
    return kit::Guard<int>(-1, [&]() -> int { return kit::Selected(r); });
}

UI_API void uiRadioButtonsSetSelected(uiRadioButtons* r, int index) noexcept {
    kit::Guard([&] { kit::SetSelected(r, index); });
}

}  // extern "C"
