#include "kit/win32/container.h"

namespace kit {

// Put off like a leaf control's: a panel is built bottom-up away from any window, and windows
// made where they belong never have to move there.
Container::Container() {
    CreateNativeLater(kContainerClass, L"", WS_CLIPCHILDREN, WS_EX_CONTROLPARENT);
}

Container::~Container() {
    std::vector<Control*> doomed;
    doomed.swap(children_);
    for (Control* child : doomed) delete child;
}

void Container::Children(std::vector<Control*>& out) const {
    out.insert(out.end(), children_.begin(), children_.end());
}

void Container::Detach(Control* child) {
    int index = IndexOf(child);
    if (index < 0) return;
    children_.erase(children_.begin() + index);
    Forget(index);
}

bool Container::Take(Control* child) {
    if (!child || child == this || child->IsWindow()) return false;
    for (Control* up = this; up; up = up->parent())
        if (up == child) return false;
    if (child->parent()) child->DetachFromParent();
    if (!made()) {
        children_.push_back(child);
        child->AttachLater(this);
        return true;
    }
    // Tab order follows the order of the native windows. The ones before already are in append
    // order, so only the new one moves: behind the last of them.
    HWND last = children_.empty() ? nullptr : children_.back()->hwnd();
    children_.push_back(child);
    child->AttachTo(this, hwnd(), last);
    return true;
}

void Container::Made() {
    HWND last = nullptr;
    for (Control* child : children_) {
        child->AttachTo(this, hwnd(), last);
        last = child->hwnd();
    }
}

int Container::IndexOf(const Control* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i] == child) return static_cast<int>(i);
    return -1;
}

}  // namespace kit
