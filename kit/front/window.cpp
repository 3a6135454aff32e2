// Top-level windows: one child, margins, the content size, the default button, closing.
#include <algorithm>

#include "kit/core/guard.h"
#include "kit/front/backend.h"
#include "kit/front/handle.h"

namespace kit {

namespace {

// Keeps the list of living windows and the window behaviour shared by backends, then exposes it to
// C. Constructor and destructor enter and remove each window, so All lists just those that exist.
// Setting a child or the margin ends in ContentChanged, while closing asks the program's handler
// whether the window goes.
std::vector<WindowPart*>& Registry() {
    static std::vector<WindowPart*> windows;
    return windows;
}

}  // namespace

WindowPart::WindowPart() { Registry().push_back(this); }

WindowPart::~WindowPart() {
    auto& all = Registry();
    // remove shifts the others forward in their order, and erase cuts off the leftover end.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<WindowPart*>& WindowPart::All() { return Registry(); }

void WindowPart::SetMargined(bool margined) {
    margined_ = margined;
    ContentChanged();
}

void WindowPart::SetDefaultButton(ButtonPart* button) {
    // The old button loses its look before the new one gains it; in the other order, setting the
    // same button again would leave it without the look.
    if (default_button_) default_button_->SetDefaultLook(false);
    default_button_ = button;
    if (button) button->SetDefaultLook(true);
}

void WindowPart::ForgetButton(const ButtonPart* button) {
    // Only the pointer is dropped, with no call to the button. Otherwise the next SetDefaultButton
    // would still reach the old one through it.
    if (default_button_ == button) default_button_ = nullptr;
}

void WindowPart::OnClosing(int (*f)(uiWindow*, void*), void* data) {
    on_closing_ = f;
    on_closing_data_ = data;
}

void WindowPart::Closing() {
    // WindowPart is not itself a Node; the cast crosses to the Node side of the object that has
    // both as bases.
    Node* node = dynamic_cast<Node*>(this);
    // A nonzero answer deletes the window, and this object with it, so nothing may touch a member
    // afterwards. With no handler, or an answer of 0, the window stays.
    if (on_closing_ && on_closing_(HandleOf<uiWindow>(node), on_closing_data_)) delete node;
}

}  // namespace kit

using kit::Node;
using kit::PartOf;
using kit::WindowPart;

extern "C" {

UI_API uiWindow* uiNewWindow(const char* title, int width, int height, int hasMenubar) noexcept {
    return kit::Guard<uiWindow*>(nullptr, [&]() -> uiWindow* {
        return kit::HandleOf<uiWindow>(
            kit::backend::NewWindow(kit::TextOf(title), width, height, hasMenubar != 0));
    });
}

UI_API void uiWindowSetTitle(uiWindow* w, const char* title) noexcept {
    kit::Guard([&] {
        if (WindowPart* win = PartOf<WindowPart>(w)) win->SetTitle(kit::TextOf(title));
    });
}

UI_API void uiWindowSetChild(uiWindow* w, uiControl* child) noexcept {
    kit::Guard([&] {
        WindowPart* win = PartOf<WindowPart>(w);
        if (!win) return;
        Node* node = kit::NodeOf(w);
        Node* next = kit::NodeOf(child);
        // What no container may take leaves the window empty.
        if (next && !node->CanTake(next)) next = nullptr;
        // The old child leaves before the new one enters, which keeps the window to one child. A
        // null child stops after this step and just empties it.
        if (!node->children().empty()) node->children().front()->DetachFromParent();
        if (next) node->Take(next);
        win->ContentChanged();
    });
}

UI_API void uiWindowSetMargined(uiWindow* w, int margined) noexcept {
    kit::Guard([&] {
        if (WindowPart* win = PartOf<WindowPart>(w)) win->SetMargined(margined != 0);
    });
}

UI_API void uiWindowContentSize(uiWindow* w, int* width, int* height) noexcept {
    kit::Guard([&] {
        // Zeros stand in when there is no window, so the caller's variables are set anyway.
        int wide = 0, high = 0;
        if (WindowPart* win = PartOf<WindowPart>(w)) win->ContentSize(&wide, &high);
        // Either pointer may be null when the caller wants one dimension only.
        if (width) *width = wide;
        if (height) *height = high;
    });
}

UI_API void uiWindowSetContentSize(uiWindow* w, int width, int height) noexcept {
    kit::Guard([&] {
        if (WindowPart* win = PartOf<WindowPart>(w)) win->SetContentSize(width, height);
    });
}

UI_API void uiWindowPosition(uiWindow* w, int* x, int* y) noexcept {
    kit::Guard([&] {
        int left = 0, top = 0;
        if (WindowPart* win = PartOf<WindowPart>(w)) win->Position(&left, &top);
        if (x) *x = left;
        if (y) *y = top;
    });
}

UI_API void uiWindowSetPosition(uiWindow* w, int x, int y) noexcept {
    kit::Guard([&] {
        if (WindowPart* win = PartOf<WindowPart>(w)) win->SetPosition(x, y);
    });
}

UI_API void uiWindowWorkArea(uiWindow* w, int* x, int* y, int* width, int* height) noexcept {
    kit::Guard([&] {
        int area[4] = {0, 0, 0, 0};
        if (WindowPart* win = PartOf<WindowPart>(w))
            win->WorkArea(&area[0], &area[1], &area[2], &area[3]);
        int* out[4] = {x, y, width, height};
        for (int i = 0; i < 4; ++i) {
            if (out[i]) *out[i] = area[i];
        }
    });
}

UI_API int uiWindowUserPlacements(uiWindow* w) noexcept {
    return kit::Guard<int>(0, [&] {
        WindowPart* win = PartOf<WindowPart>(w);
        return win ? win->user_placements() : 0;
    });
}

UI_API void uiWindowOnClosing(uiWindow* w, int (*f)(uiWindow*, void*), void* data) noexcept {
    kit::Guard([&] {
        if (WindowPart* win = PartOf<WindowPart>(w)) win->OnClosing(f, data);
    });
}

UI_API void uiWindowSetDefaultButton(uiWindow* w, uiButton* b) noexcept {
    kit::Guard([&] {
        WindowPart* win = PartOf<WindowPart>(w);
        if (!win) return;
        // Only a button can be the default one; anything else clears it.
        win->SetDefaultButton(PartOf<kit::ButtonPart>(b));
    });
}

}  // extern "C"
