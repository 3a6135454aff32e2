// The system's open dialogs for a file (with the caller's file types, in order) or a folder.
#include <windows.h>
// The Windows headers below need the types that windows.h declares.
#include <objbase.h>
#include <shobjidl.h>

#include <string>
#include <vector>

#include "kit/front/backend.h"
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

FileTypes TypesOf(const FileRequest& request) {
    FileTypes types;
    for (const FileFilter& f : request.filters) {
        std::wstring pattern_list;
        for (const std::string& pattern : f.patterns) {
            if (!pattern_list.empty()) pattern_list += L';';
            pattern_list += Widen(pattern.c_str());
        }
        types.names.push_back(Widen(f.name.c_str()));
        types.pattern_lists.push_back(pattern_list);
    }
    for (size_t i = 0; i < types.names.size(); ++i)
        types.table.push_back(
            COMDLG_FILTERSPEC{types.names[i].c_str(), types.pattern_lists[i].c_str()});
    return types;
}

void SetStart(IFileOpenDialog* dialog, const FileRequest& request) {
    if (!request.name.empty()) dialog->SetFileName(Widen(request.name.c_str()).c_str());
    if (request.folder.empty()) return;
    Ref<IShellItem> folder;
    if (SUCCEEDED(SHCreateItemFromParsingName(Widen(request.folder.c_str()).c_str(), nullptr,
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

std::string Chosen(IFileOpenDialog* dialog, bool folders) {
    Ref<IShellItem> item;
    if (FAILED(dialog->GetResult(item.Put()))) return std::string();
    wchar_t* path = nullptr;
    if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &path)) || !path) return std::string();
    std::string out = Exists(path, folders) ? Narrow(path) : std::string();
    CoTaskMemFree(path);
    return out;
}

}  // namespace

std::string backend::OpenDialog(Node* owner, const FileRequest& request) {
    ComScope com;
    Ref<IFileOpenDialog> dialog;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IFileOpenDialog, reinterpret_cast<void**>(dialog.Put()))))
        return std::string();
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    options |= FOS_FORCEFILESYSTEM | FOS_NOCHANGEDIR | FOS_PATHMUSTEXIST;
    options |= FOS_FILEMUSTEXIST;
    if (request.folders) options |= FOS_PICKFOLDERS;
    dialog->SetOptions(options);
    FileTypes types = TypesOf(request);
    if (!types.table.empty()) {
        dialog->SetFileTypes(static_cast<UINT>(types.table.size()), types.table.data());
        dialog->SetFileTypeIndex(1);
    }
    SetStart(dialog.get(), request);
    HWND parent = owner ? static_cast<Window*>(owner)->hwnd() : nullptr;
    if (FAILED(dialog->Show(parent))) return std::string();  // cancelled too
    return Chosen(dialog.get(), request.folders);
}

}  // namespace kit
