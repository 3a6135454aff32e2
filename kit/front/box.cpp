// Boxes, scroll views and grids: which child they take, and spacings and cells the layout can use.
#include <algorithm>

#include "kit/core/guard.h"
#include "kit/front/backend.h"
#include "kit/front/handle.h"

using kit::BoxPart;
using kit::GridPart;
using kit::PartOf;

extern "C" {

// Builds the containers and hands children over to them. An append first looks up the part behind
// the handle, then lets the parent node take the child, and only then tells the part, which
// expects the child to be in children() already. A refused child therefore never reaches the
// backend. Numbers are clamped here, so the parts receive no negative spacing, column or row.
UI_API uiBox* uiNewVerticalBox(void) noexcept {
    return kit::Guard<uiBox*>(
        nullptr, [&]() -> uiBox* { return kit::HandleOf<uiBox>(kit::backend::NewBox(true)); });
}

UI_API uiBox* uiNewHorizontalBox(void) noexcept {
    return kit::Guard<uiBox*>(
        nullptr, [&]() -> uiBox* { return kit::HandleOf<uiBox>(kit::backend::NewBox(false)); });
}

UI_API void uiBoxAppend(uiBox* b, uiControl* child, int stretchy) noexcept {
    kit::Guard([&] {
        BoxPart* box = PartOf<BoxPart>(b);
        kit::Node* node = kit::NodeOf(child);
        // The part is tested first, so a handle that is no box never takes the child.
        if (box && kit::NodeOf(b)->Take(node)) box->Appended(node, stretchy != 0);
    });
}

UI_API void uiBoxSetSpacing(uiBox* b, int spacing) noexcept {
    kit::Guard([&] {
        if (BoxPart* box = PartOf<BoxPart>(b)) box->SetSpacing(std::max(0, spacing));
    });
}

UI_API uiScrollView* uiNewScrollView(void) noexcept {
    return kit::Guard<uiScrollView*>(nullptr, [&]() -> uiScrollView* {
        return kit::HandleOf<uiScrollView>(kit::backend::NewScrollView());
    });
}

// Replaces the child, or with a null child just empties the view.
UI_API void uiScrollViewSetChild(uiScrollView* s, uiControl* child) noexcept {
    kit::Guard([&] {
        kit::ScrollPart* view = PartOf<kit::ScrollPart>(s);
        if (!view) return;
        kit::Node* node = kit::NodeOf(s);
        kit::Node* next = kit::NodeOf(child);
        kit::Node* old = node->children().empty() ? nullptr : node->children().front();
        // Everything that can refuse is checked before the old child is touched: passing the
        // current child again must not destroy it, and a child that cannot be taken leaves the
        // view as it was.
        if (next && (next == old || !node->CanTake(next))) return;
        // The child it held is destroyed.
        if (old) {
            old->DetachFromParent();
            delete old;
        }
        if (next) node->Take(next);
        // Comes last, because the backend reads the new state from children().
        view->ChildChanged();
    });
}

UI_API uiGrid* uiNewGrid(void) noexcept {
    return kit::Guard<uiGrid*>(
        nullptr, [&]() -> uiGrid* { return kit::HandleOf<uiGrid>(kit::backend::NewGrid()); });
}

UI_API void uiGridAppend(uiGrid* g, uiControl* child, int left, int top, int xspan, int yspan,
                         int hexpand, uiAlign halign, int vexpand, uiAlign valign) noexcept {
    kit::Guard([&] {
        GridPart* grid = PartOf<GridPart>(g);
        kit::Node* node = kit::NodeOf(child);
        if (!grid || !kit::NodeOf(g)->Take(node)) return;
        // Cells before the first row or column, or spans below one, cannot be laid out.
        kit::GridCell cell;
        // Each number is clamped alone and a span is not shortened: left -2 with xspan 3 becomes
        // columns 0 to 2, and xspan 0 becomes 1.
        cell.left = std::max(0, left);
        cell.top = std::max(0, top);
        cell.xspan = std::max(1, xspan);
        cell.yspan = std::max(1, yspan);
        cell.hexpand = hexpand != 0;
        cell.vexpand = vexpand != 0;
        cell.halign = halign;
        cell.valign = valign;
        grid->Appended(node, cell);
    });
}

UI_API void uiGridSetSpacing(uiGrid* g, int horizontal, int vertical) noexcept {
    kit::Guard([&] {
        if (GridPart* grid = PartOf<GridPart>(g))
            grid->SetSpacing(std::max(0, horizontal), std::max(0, vertical));
    });
}

}  // extern "C"
