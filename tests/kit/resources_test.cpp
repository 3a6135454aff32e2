// What the manifest and the version resource give the program that links them.
#include <windows.h>
// The Windows headers below need the types that windows.h declares.
#include <commctrl.h>

#include <string>
#include <vector>

#include "definition/program_info.h"
#include "tests/kit/kit_test_support.h"
#include "tests/support/wide_text.h"

namespace kittest {
namespace {

// Taken before any test starts the kit, which would ask for per-monitor awareness itself.
const DPI_AWARENESS kAwarenessAtStart =
    GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext());

std::wstring VersionString(const wchar_t* name) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    DWORD handle = 0, size = GetFileVersionInfoSizeW(self, &handle);
    std::vector<BYTE> block(size);
    if (!size || !GetFileVersionInfoW(self, 0, size, block.data())) return L"";
    wchar_t* value = nullptr;
    UINT length = 0;
    std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    if (!VerQueryValueW(block.data(), key.c_str(), reinterpret_cast<void**>(&value), &length))
        return L"";
    return value;
}

TEST(ResourcesTest, VersionResourceDescribesNuvexAtTheProgramVersion) {
    const std::wstring wide = nuvex::Widen(nuvex::ProgramVersion);
    EXPECT_EQ(VersionString(L"ProductName"), L"Nuvex");
    EXPECT_EQ(VersionString(L"OriginalFilename"), L"nuvex.exe");
    EXPECT_EQ(VersionString(L"ProductVersion"), wide);
    EXPECT_EQ(VersionString(L"FileVersion"), wide);
}

TEST(ResourcesTest, ManifestGivesPerMonitorDpiAwarenessAndCommonControls6) {
    EXPECT_EQ(kAwarenessAtStart, DPI_AWARENESS_PER_MONITOR_AWARE);
    // Version 6 of the common controls is the one with visual styles: the manifest's dependency
    // makes the loader take comctl32.dll from that assembly.
    ACTCTX_SECTION_KEYED_DATA data = {};
    data.cbSize = sizeof data;
    EXPECT_TRUE(FindActCtxSectionStringW(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION,
                                         L"comctl32.dll", &data));
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameW(GetModuleHandleW(L"comctl32.dll"), path, MAX_PATH);
    EXPECT_NE(std::wstring(path).find(L"common-controls_6595b64144ccf1df_6."), std::wstring::npos)
        << "comctl32.dll was loaded from " << nuvex::Narrow(path);
}

}  // namespace
}  // namespace kittest
