#include "tests/window/menu_reader.h"

#include <psapi.h>

#include <cstddef>
#include <vector>

#include "tests/window/driver_util.h"
#include "tests/window/menu_probe.h"

namespace nuvex {

namespace {

// Runs start(arg) as a thread of process and waits for its end.
bool RunRemote(HANDLE process, LPTHREAD_START_ROUTINE start, void* arg) {
    HANDLE thread = CreateRemoteThread(process, nullptr, 0, start, arg, 0, nullptr);
    if (!thread) return false;
    bool ended = WaitForSingleObject(thread, 5000) == WAIT_OBJECT_0;
    CloseHandle(thread);
    return ended;
}

// Where the probe library sits inside process, found by its file name among the modules.
HMODULE RemoteModule(HANDLE process, const std::wstring& dll) {
    HMODULE modules[1024];
    DWORD bytes = 0;
    if (!EnumProcessModules(process, modules, sizeof modules, &bytes)) return nullptr;
    for (DWORD i = 0; i < bytes / sizeof(HMODULE); ++i) {
        wchar_t name[1024] = L"";
        if (GetModuleFileNameExW(process, modules[i], name, 1024) &&
            lstrcmpiW(name, dll.c_str()) == 0)
            return modules[i];
    }
    return nullptr;
}

// Makes sure the probe is loaded in process and returns the address of its ProbeMenus there:
// the same offset from the library's start as in this program's own copy.
LPTHREAD_START_ROUTINE RemoteProbe(HANDLE process, const std::wstring& dll) {
    HMODULE local = LoadLibraryW(dll.c_str());
    if (!local) return nullptr;
    auto* probe =
        reinterpret_cast<char*>(reinterpret_cast<void*>(GetProcAddress(local, "ProbeMenus")));
    if (!probe) return nullptr;
    HMODULE remote = RemoteModule(process, dll);
    if (!remote) {
        size_t size = (dll.size() + 1) * sizeof(wchar_t);
        void* name = VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
        if (!name) return nullptr;
        WriteProcessMemory(process, name, dll.c_str(), size, nullptr);
        // kernel32 sits at the same address in every process of the session.
        auto* load = reinterpret_cast<LPTHREAD_START_ROUTINE>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "LoadLibraryW")));
        RunRemote(process, load, name);
        VirtualFreeEx(process, name, 0, MEM_RELEASE);
        remote = RemoteModule(process, dll);
        if (!remote) return nullptr;
    }
    std::ptrdiff_t offset = probe - reinterpret_cast<char*>(local);
    return reinterpret_cast<LPTHREAD_START_ROUTINE>(reinterpret_cast<char*>(remote) + offset);
}

}  // namespace

std::string ReadMenus(HWND window, const std::wstring& probe_dll) {
    HANDLE process = OpenProcess(PROCESS_ALL_ACCESS, FALSE, ProcessOf(window));
    if (!process) return std::string();
    std::string menus;
    if (LPTHREAD_START_ROUTINE probe = RemoteProbe(process, probe_dll)) {
        std::vector<char> block(sizeof(MenuProbeBlock), '\0');
        auto* local = reinterpret_cast<MenuProbeBlock*>(block.data());
        local->hwnd = IdOf(window);
        void* remote = VirtualAllocEx(process, nullptr, block.size(), MEM_COMMIT, PAGE_READWRITE);
        if (remote && WriteProcessMemory(process, remote, local, block.size(), nullptr) &&
            RunRemote(process, probe, remote) &&
            ReadProcessMemory(process, remote, local, block.size(), nullptr) && local->done == 1)
            menus.assign(local->text);
        if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    return menus;
}

}  // namespace nuvex
