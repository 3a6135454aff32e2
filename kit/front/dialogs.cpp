// Message boxes and the open dialogs; the request reaches the backend without null texts.
#include "kit/core/guard.h"
#include "kit/front/backend.h"
#include "kit/front/handle.h"

namespace kit {

namespace {

// Turns the C arguments of message boxes and open dialogs into an owner node and a request of
// owned strings, then calls the backend. A parent that is null or no window gives a null owner,
// and the dialog is still asked for. File and folder dialogs share one path and differ only in the
// folders flag.
Node* OwnerOf(uiWindow* parent) { return PartOf<WindowPart>(parent) ? NodeOf(parent) : nullptr; }

// Copies each text, so the request keeps no pointer into params.
FileRequest RequestOf(const uiFileDialogParams* params, bool folders) {
    FileRequest request;
    request.folders = folders;
    // Without params the request keeps its defaults: no folder, name or filters.
    if (!params) return request;
    request.folder = TextOf(params->defaultPath);
    request.name = TextOf(params->defaultName);
    // Folder dialogs get no filters, and a null filter array counts as empty whatever filterCount
    // says.
    size_t n = params->filters && !folders ? params->filterCount : 0;
    for (size_t i = 0; i < n; ++i) {
        const uiFileDialogParamsFilter& f = params->filters[i];
        FileFilter filter;
        filter.name = TextOf(f.name);
        // Null patterns are skipped instead of becoming empty ones. A filter without patterns is
        // still added, with its name and an empty list.
        for (size_t j = 0; f.patterns && j < f.patternCount; ++j)
            if (f.patterns[j]) filter.patterns.push_back(f.patterns[j]);
        request.filters.push_back(filter);
    }
    return request;
}

char* Open(uiWindow* parent, const uiFileDialogParams* params, bool folders) {
    std::string path = backend::OpenDialog(OwnerOf(parent), RequestOf(params, folders));
    // Null tells the caller that nothing was chosen; CopyOut alone would return an empty text that
    // has to be freed.
    return path.empty() ? nullptr : CopyOut(path);
}

}  // namespace

}  // namespace kit

extern "C" {

UI_API void uiMsgBox(uiWindow* parent, const char* title, const char* description) noexcept {
    kit::Guard([&] {
        kit::backend::ShowMessage(kit::OwnerOf(parent), kit::TextOf(title),
                                  kit::TextOf(description), false);
    });
}

UI_API void uiMsgBoxError(uiWindow* parent, const char* title, const char* description) noexcept {
    kit::Guard([&] {
        kit::backend::ShowMessage(kit::OwnerOf(parent), kit::TextOf(title),
                                  kit::TextOf(description), true);
    });
}

UI_API int uiMsgBoxQuestion(uiWindow* parent, const char* title, const char* question) noexcept {
    return kit::Guard<int>(0, [&]() -> int {
        // Only Yes gives 1; a dialog that fails counts as not agreed.
        return kit::backend::AskQuestion(kit::OwnerOf(parent), kit::TextOf(title),
                                         kit::TextOf(question))
                   ? 1
                   : 0;
    });
}

UI_API char* uiOpenFileWithParams(uiWindow* parent, uiFileDialogParams* params) noexcept {
    return kit::Guard<char*>(nullptr, [&]() -> char* { return kit::Open(parent, params, false); });
}

UI_API char* uiOpenFolderWithParams(uiWindow* parent, uiFileDialogParams* params) noexcept {
    return kit::Guard<char*>(nullptr, [&]() -> char* { return kit::Open(parent, params, true); });
}

}  // extern "C"
