// Text views: the front splits appended text into lines and keeps removals inside the view.
#include <algorithm>

#include "kit/core/guard.h"
#include "kit/front/backend.h"
#include "kit/front/handle.h"

using kit::PartOf;
using kit::TextViewPart;

namespace kit {

namespace {

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos) break;
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

}  // namespace kit

extern "C" {

UI_API uiTextView* uiNewTextView(void) noexcept {
    return kit::Guard<uiTextView*>(nullptr, [&]() -> uiTextView* {
        return kit::HandleOf<uiTextView>(kit::backend::NewTextView());
    });
}

UI_API void uiTextViewAppendLines(uiTextView* t, const char* text, int marked) noexcept {
    kit::Guard([&] {
        if (TextViewPart* view = PartOf<TextViewPart>(t))
            view->AppendLines(kit::LinesOf(kit::TextOf(text)), marked != 0);
    });
}

UI_API void uiTextViewRemoveLines(uiTextView* t, int first, int count) noexcept {
    kit::Guard([&] {
        TextViewPart* view = PartOf<TextViewPart>(t);
        if (!view || first < 0 || count <= 0) return;
        const int lines = view->LineCount();
        if (first >= lines) return;
        view->RemoveLines(first, std::min(count, lines - first));
    });
}

UI_API void uiTextViewClear(uiTextView* t) noexcept {
    kit::Guard([&] {
        TextViewPart* view = PartOf<TextViewPart>(t);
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
