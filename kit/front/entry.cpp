// Single-line entries, and the files dropped on them.
#include "kit/core/guard.h"
#include "kit/front/backend.h"
#include "kit/front/handle.h"

namespace kit {

// Passes texts and settings to an entry and reports dropped files to the caller. The backend hands
// Dropped a list of paths, which becomes a C array for the one stored handler. A later handler
// replaces the earlier one, and null stops the reports.
void EntryPart::OnFilesDropped(void (*f)(uiEntry*, int, const char* const*, void*), void* data) {
    on_dropped_ = f;
    on_dropped_data_ = data;
}

void EntryPart::Dropped(const std::vector<std::string>& paths) {
    if (!on_dropped_) return;
    std::vector<const char*> names;
    // The pointers borrow from paths and the array is local, so both last only for the call: a
    // handler that wants to keep a path must copy it.
    for (const std::string& p : paths) names.push_back(p.c_str());
    // The closing null is not counted: two paths give a count of 2 and an array of three pointers.
    names.push_back(nullptr);
    on_dropped_(HandleOfPart<uiEntry>(this), static_cast<int>(paths.size()), names.data(),
                on_dropped_data_);
}

}  // namespace kit

using kit::EntryPart;
using kit::PartOf;

extern "C" {

UI_API uiEntry* uiNewEntry(void) noexcept {
    return kit::Guard<uiEntry*>(
        nullptr, [&]() -> uiEntry* { return kit::HandleOf<uiEntry>(kit::backend::NewEntry()); });
}

UI_API char* uiEntryText(uiEntry* e) noexcept {
    return kit::Guard<char*>(nullptr, [&]() -> char* {
        EntryPart* entry = PartOf<EntryPart>(e);
        // The caller gets its own copy, which later edits in the field do not change.
        return kit::CopyOut(entry ? entry->Text() : "");
    });
}

UI_API void uiEntrySetText(uiEntry* e, const char* text) noexcept {
    kit::Guard([&] {
        EntryPart* entry = PartOf<EntryPart>(e);
        const kit::ValuePart::Quiet quiet(entry);
        if (entry) entry->SetText(kit::TextOf(text));
    });
}

UI_API void uiEntrySetPlaceholder(uiEntry* e, const char* text) noexcept {
    kit::Guard([&] {
        if (EntryPart* entry = PartOf<EntryPart>(e)) entry->SetPlaceholder(kit::TextOf(text));
    });
}

UI_API void uiEntrySetAcceptDrops(uiEntry* e, int accept) noexcept {
    kit::Guard([&] {
        if (EntryPart* entry = PartOf<EntryPart>(e)) entry->SetAcceptDrops(accept != 0);
    });
}

UI_API void uiEntryOnFilesDropped(uiEntry* e, void (*f)(uiEntry*, int, const char* const*, void*),
                                  void* data) noexcept {
    kit::Guard([&] {
        if (EntryPart* entry = PartOf<EntryPart>(e)) entry->OnFilesDropped(f, data);
    });
}

}  // extern "C"
