/*
 * Keeps the two sides of each tree link, a child's parent_ and its parent's children_, in step,
 * and tells the derived class of changes through hooks.
 */
#include "kit/core/node.h"

#include <algorithm>

namespace kit {

Node::~Node() { DestroyChildren(); }

bool Node::CanTake(const Node* child) const {
    if (!child || child->IsWindow()) return false;
    // The walk starts at this node itself, so neither it nor a container above it can be taken in
    // and close a cycle.
    for (const Node* up = this; up; up = up->parent_)
        if (up == child) return false;
    return true;
}

bool Node::Take(Node* child) {
    if (!CanTake(child)) return false;
    // Detaching comes first, so taking a child that is already here moves it to the end instead of
    // listing it twice.
    child->DetachFromParent();
    children_.push_back(child);
    child->parent_ = this;
    child->Attached();
    return true;
}

void Node::DetachFromParent() {
    if (!parent_) return;
    Node* old = parent_;
    auto at = std::find(old->children_.begin(), old->children_.end(), this);
    if (at != old->children_.end()) {
        size_t index = static_cast<size_t>(at - old->children_.begin());
        old->children_.erase(at);
        // Here the child's parent_ still points to the old container; Detached runs once it is
        // cleared.
        old->Removed(this, index);
    }
    parent_ = nullptr;
    Detached(old);
}

void Node::SetShown(bool shown) {
    bool changed = shown_ != shown;
    shown_ = shown;
    if (changed || IsWindow()) ShownChanged();
}

void Node::SetEnabled(bool enabled) {
    bool was = enabled_;
    enabled_ = enabled;
    EnabledChanged(was);
}

void Node::SetTooltip(const std::string& text) {
    tooltip_ = text;
    TooltipChanged();
}

void Node::SetDescription(const std::string& text) {
    if (text == description_) return;
    description_ = text;
    DescriptionChanged();
}

void Node::DestroyChildren() {
    std::vector<Node*> doomed;
    // With the list emptied and each parent_ cleared before the delete, a dying child has no link
    // back to this container.
    doomed.swap(children_);
    for (Node* child : doomed) {
        child->parent_ = nullptr;
        delete child;
    }
}

}  // namespace kit
