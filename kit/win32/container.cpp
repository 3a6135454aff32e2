#include "kit/win32/container.h"

namespace kit {

Container::Container() = default;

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
    // The child's native windows enter the window, in tab order, at the layout that follows.
    children_.push_back(child);
    child->AttachTo(this);
    return true;
}

int Container::IndexOf(const Control* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i] == child) return static_cast<int>(i);
    return -1;
}

}  // namespace kit
