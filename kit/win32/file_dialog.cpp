// The system's open dialogs for a file (with the caller's file types, in order) or a folder.
#include <windows.h>
// The Windows headers below need the types that windows.h declares.
#include <objbase.h>
#include <shobjidl.h>

#include <string>
#include <vector>

#include "kit/core/guard.h"
#include "kit/win32/control.h"
#include "kit/win32/text.h"
#include "kit/win32/window.h"

namespace kit {

namespace {

// COM for the length of one dialog; a thread that already has it keeps its own.
class ComScope {
  public:
    ComScope() : hr_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
    ~ComScope() {
        if (SUCCEEDED(hr_)) CoUninitialize();
    }

  private:
    HRESULT hr_;
};

// One reference to a COM object, released once: copies would release it twice.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    ~Ref() {
        if (p_) p_->Release();
    }
    T** Put() { return &p_; }
    T* operator->() const { return p_; }
    T* get() const { return p_; }

  private:
    T* p_ = nullptr;
};

struct FileTypes {
    std::vector<std::wstring> names, pattern_lists;
    std::vector<COMDLG_FILTERSPEC> table;
};

FileTypes TypesOf(const uiFileDialogParams* params) {
    FileTypes types;
    size_t n = params && params->filters ? params->filterCount : 0;
    for (size_t i = 0; i < n; ++i) {
        const uiFileDialogParamsFilter& f = params->filters[i];
        std::wstring pattern_list;
        for (size_t j = 0; f.patterns && j < f.patternCount; ++j) {
            if (j) pattern_list += L';';
            pattern_list += Widen(f.patterns[j]);
        }
        types.names.push_back(Widen(f.name));
        types.pattern_lists.push_back(pattern_list);
    }
    for (size_t i = 0; i < n; ++i)
        types.table.push_back(
            COMDLG_FILTERSPEC{types.names[i].c_str(), types.pattern_lists[i].c_str()});
    return types;
}

void SetStart(IFileOpenDialog* dialog, const uiFileDialogParams* params) {
    if (!params) return;
    if (params->defaultName && *params->defaultName)
        dialog->SetFileName(Widen(params->defaultName).c_str());
    if (!params->defaultPath || !*params->defaultPath) return;
    Ref<IShellItem> folder;
    if (SUCCEEDED(SHCreateItemFromParsingName(Widen(params->defaultPath).c_str(), nullptr,
                                              IID_IShellItem,
                                              reinterpret_cast<void**>(folder.Put()))))
        dialog->SetFolder(folder.get());
}

// An open dialog picks what is there: a folder dialog an existing folder, a file dialog an
// existing file, whatever the dialog let through.
bool Exists(const wchar_t* path, bool folder) {
    DWORD attributes = GetFileAttributesW(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    return ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) == folder;
}

char* Chosen(IFileOpenDialog* dialog, bool folders) {
    Ref<IShellItem> item;
    if (FAILED(dialog->GetResult(item.Put()))) return nullptr;
    wchar_t* path = nullptr;
    if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &path)) || !path) return nullptr;
    char* out = Exists(path, folders) ? CopyOut(Narrow(path)) : nullptr;
    CoTaskMemFree(path);
    return out;
}

char* Open(uiWindow* parent, const uiFileDialogParams* params, bool folders) {
    ComScope com;
    Ref<IFileOpenDialog> dialog;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IFileOpenDialog, reinterpret_cast<void**>(dialog.Put()))))
        return nullptr;
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    options |= FOS_FORCEFILESYSTEM | FOS_NOCHANGEDIR | FOS_PATHMUSTEXIST;
    options |= FOS_FILEMUSTEXIST;
    if (folders) options |= FOS_PICKFOLDERS;
    dialog->SetOptions(options);
    FileTypes types = TypesOf(folders ? nullptr : params);
    if (!types.table.empty()) {
        dialog->SetFileTypes(static_cast<UINT>(types.table.size()), types.table.data());
        dialog->SetFileTypeIndex(1);
    }
    SetStart(dialog.get(), params);
    Window* owner = From<Window>(parent);
    if (FAILED(dialog->Show(owner ? owner->hwnd() : nullptr))) return nullptr;  // cancelled too
    return Chosen(dialog.get(), folders);
}

}  // namespace

}  // namespace kit

extern "C" {

UI_API char* uiOpenFileWithParams(uiWindow* parent, uiFileDialogParams* params) noexcept {
    return kit::Guard<char*>(nullptr, [&]() -> char* { return kit::Open(parent, params, false); });
}

UI_API char* uiOpenFolderWithParams(uiWindow* parent, uiFileDialogParams* params) noexcept {
    return kit::Guard<char*>(nullptr, [&]() -> char* { return kit::Open(parent, params, true); });
}

}  // extern "C"
