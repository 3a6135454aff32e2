// What every control answers: destroying, its place in the tree, shown, enabled, tooltip,
// focus.
#include "kit/core/guard.h"
#include "kit/front/backend.h"
#include "kit/front/handle.h"

namespace kit {

void ValuePart::OnChanged(void (*f)(uiControl*, void*), void* data) {
    on_changed_ = f;
    on_changed_data_ = data;
}

void ValuePart::Changed() {
    if (on_changed_ && quiet_ == 0) on_changed_(HandleOfPart<uiControl>(this), on_changed_data_);
}

}  // namespace kit

using kit::Node;
using kit::NodeOf;

extern "C" {

UI_API void uiControlOnChanged(uiControl* c, void (*f)(uiControl*, void*), void* data) noexcept {
    kit::Guard([&] {
        if (kit::ValuePart* value = kit::PartOf<kit::ValuePart>(c)) value->OnChanged(f, data);
    });
}

// Works on the Node alone and asks for no part, so these calls serve every kind of control. Each
// call resolves the handle first; without a node, setters do nothing and queries return 0 or null.
// Destroying detaches the node from its parent before deleting it, so the parent is not left
// holding a dead child. Afterwards the handle must not be used again, not even for a query.
UI_API void uiControlDestroy(uiControl* c) noexcept {
    kit::Guard([&] {
        Node* node = NodeOf(c);
        if (!node) return;
        node->DetachFromParent();
        delete node;
    });
}

UI_API uintptr_t uiControlHandle(uiControl* c) noexcept {
    return kit::Guard<uintptr_t>(0, [&]() -> uintptr_t {
        Node* node = NodeOf(c);
        // 0 stands for no node.
        return node ? node->NativeHandle() : 0;
    });
}

UI_API uiControl* uiControlParent(uiControl* c) noexcept {
    return kit::Guard<uiControl*>(nullptr, [&]() -> uiControl* {
        Node* node = NodeOf(c);
        // A node without a parent gives a null handle too, so null does not tell a control outside
        // any container from a null handle.
        return node ? kit::HandleOf<uiControl>(node->parent()) : nullptr;
    });
}

UI_API int uiControlToplevel(uiControl* c) noexcept {
    return kit::Guard<int>(0, [&]() -> int {
        Node* node = NodeOf(c);
        return node && node->IsWindow() ? 1 : 0;
    });
}

UI_API int uiControlVisible(uiControl* c) noexcept {
    return kit::Guard<int>(0, [&]() -> int {
        Node* node = NodeOf(c);
        // A null handle reads as hidden, just as it reads as disabled in uiControlEnabled.
        return node && node->shown() ? 1 : 0;
    });
}

UI_API void uiControlShow(uiControl* c) noexcept {
    kit::Guard([&] {
        if (Node* node = NodeOf(c)) node->SetShown(true);
    });
}

UI_API void uiControlHide(uiControl* c) noexcept {
    kit::Guard([&] {
        if (Node* node = NodeOf(c)) node->SetShown(false);
    });
}

UI_API void uiControlSetTooltip(uiControl* c, const char* tooltip) noexcept {
    kit::Guard([&] {
        // A null tooltip is passed on as an empty text, as is a null description below.
        if (Node* node = NodeOf(c)) node->SetTooltip(kit::TextOf(tooltip));
    });
}

UI_API void uiControlSetAccessibleDescription(uiControl* c, const char* text) noexcept {
    kit::Guard([&] {
        if (Node* node = NodeOf(c)) node->SetDescription(kit::TextOf(text));
    });
}

UI_API void uiControlEnable(uiControl* c) noexcept {
    kit::Guard([&] {
        if (Node* node = NodeOf(c)) node->SetEnabled(true);
    });
}

UI_API void uiControlDisable(uiControl* c) noexcept {
    kit::Guard([&] {
        if (Node* node = NodeOf(c)) node->SetEnabled(false);
    });
}

UI_API int uiControlEnabled(uiControl* c) noexcept {
    return kit::Guard<int>(0, [&]() -> int {
        Node* node = NodeOf(c);
        return node && node->enabled() ? 1 : 0;
    });
}

UI_API void uiControlFocus(uiControl* c) noexcept {
    kit::Guard([&] {
        if (Node* node = NodeOf(c)) node->TakeFocus();
    });
}

UI_API void uiControlRedraw(uiControl* c) noexcept {
    kit::Guard([&] {
        if (Node* node = NodeOf(c)) node->Redraw();
    });
}

}  // extern "C"
