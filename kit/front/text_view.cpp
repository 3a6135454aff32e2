// Text views: the front counts the lines of appended text and keeps removals inside the view.
#include <algorithm>

#include "kit/core/guard.h"
#include "kit/core/line_cut.h"
#include "kit/front/backend.h"
#include "kit/front/handle.h"

using kit::PartOf;
using kit::TextViewPart;

extern "C" {

// Gives C callers a text view they can append to, trim by line, read and scroll. Line numbers
// start at 0, and ranges are checked here against the view's current LineCount before RemoveLines
// sees them.
UI_API uiTextView* uiNewTextView(void) noexcept {
    return kit::Guard<uiTextView*>(nullptr, [&]() -> uiTextView* {
        return kit::HandleOf<uiTextView>(kit::backend::NewTextView());
    });
}

UI_API void uiTextViewAppendLines(uiTextView* t, const char* text, int marked) noexcept {
    kit::Guard([&] {
        TextViewPart* view = PartOf<TextViewPart>(t);
        if (!view) return;
        const std::string lines = kit::CutLongLines(kit::TextOf(text));
        const int count = 1 + static_cast<int>(std::count(lines.begin(), lines.end(), '\n'));
        view->AppendLines(lines, count, marked != 0);
    });
}

UI_API void uiTextViewRemoveLines(uiTextView* t, int first, int count) noexcept {
    kit::Guard([&] {
        TextViewPart* view = PartOf<TextViewPart>(t);
        if (!view || first < 0 || count <= 0) return;
        const int lines = view->LineCount();
        // Also covers an empty view, where even first 0 is past the end.
        if (first >= lines) return;
        // With 10 lines, first 8 and count 5, only 2 are removed. Subtracting, rather than adding
        // first and count, cannot overflow for a huge count.
        view->RemoveLines(first, std::min(count, lines - first));
    });
}

UI_API void uiTextViewReplaceLine(uiTextView* t, int line, const char* text) noexcept {
    kit::Guard([&] {
        TextViewPart* view = PartOf<TextViewPart>(t);
        if (!view || line < 0 || line >= view->LineCount()) return;
        const std::string lines = kit::TextOf(text);
        view->ReplaceLine(line, lines.substr(0, lines.find('\n')));
    });
}

UI_API void uiTextViewClear(uiTextView* t) noexcept {
    kit::Guard([&] {
        TextViewPart* view = PartOf<TextViewPart>(t);
        // An empty view is left alone, so RemoveLines is never asked for zero lines.
        if (view && view->LineCount() > 0) view->RemoveLines(0, view->LineCount());
    });
}

UI_API int uiTextViewLineCount(uiTextView* t) noexcept {
    return kit::Guard<int>(0, [&]() -> int {
        TextViewPart* view = PartOf<TextViewPart>(t);
        return view ? view->LineCount() : 0;
    });
}

UI_API char* uiTextViewText(uiTextView* t) noexcept {
    return kit::Guard<char*>(nullptr, [&]() -> char* {
        TextViewPart* view = PartOf<TextViewPart>(t);
        return view ? kit::CopyOut(view->Text()) : nullptr;
    });
}

UI_API void uiTextViewScrollToEnd(uiTextView* t) noexcept {
    kit::Guard([&] {
        if (TextViewPart* view = PartOf<TextViewPart>(t)) view->ScrollToEnd();
    });
}

}  // extern "C"
