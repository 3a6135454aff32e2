// Message boxes and open dialogs, found, read and answered by kit_dialog_driver from outside.
#include <algorithm>

#include "tests/kit/kit_test_support.h"
#include "tests/support/scoped_temp_dir.h"
#include "tests/support/wide_text.h"

namespace kittest {
namespace {

// Compares whole lines, so a title with extra text around it does not pass.
bool Has(const std::vector<std::string>& report, const std::string& line) {
    return std::find(report.begin(), report.end(), line) != report.end();
}

// Joins the report for the failure message, so a failed check shows what the driver did see.
std::string Dump(const std::vector<std::string>& report) {
    std::string all;
    for (const std::string& line : report) all += line + "\n";
    return all;
}

class DialogTest : public WindowTest {};

// DriveDialog hands its callback a single pointer, so the arguments of the box travel in one
// struct.
struct BoxCall {
    uiWindow* window;
    bool error;
    const char* title;
    const char* text;
};

void OpenBox(void* data) {
    auto* call = static_cast<BoxCall*>(data);
    (call->error ? uiMsgBoxError : uiMsgBox)(call->window, call->title, call->text);
}

TEST_F(DialogTest, MessageBoxesAreOwnedByTheWindowAndShowTitleAndText) {
    for (bool error : {false, true}) {
        BoxCall call{window_, error, error ? "Error" : "Success",
                     error ? "Invalid exit code (3)" : "Größe: 10 × 20"};
        std::vector<std::string> report = DriveDialog(L"ok", L"", OpenBox, &call);
        // The report is text, so the window handle is written as a decimal number before it is
        // compared.
        std::string owner = "owner: " + std::to_string(reinterpret_cast<uintptr_t>(hwnd()));
        EXPECT_TRUE(Has(report, std::string("title: ") + call.title)) << Dump(report);
        EXPECT_TRUE(Has(report, std::string("static: ") + call.text)) << Dump(report);
        EXPECT_TRUE(Has(report, owner)) << Dump(report);
        EXPECT_TRUE(Has(report, "icon: yes")) << Dump(report);
        // The owner is usable again once the box has gone.
        EXPECT_TRUE(IsWindowEnabled(hwnd()));
    }
}

// Carries the arguments in and the outcome back. Each test sets cancelled to the opposite of what
// it expects, so a callback that never ran fails the check.
struct OpenCall {
    uiWindow* window;
    bool folder;
    uiFileDialogParams params;
    std::string result;
    bool cancelled;
};

void OpenPath(void* data) {
    auto* call = static_cast<OpenCall*>(data);
    char* path =
        (call->folder ? uiOpenFolderWithParams : uiOpenFileWithParams)(call->window, &call->params);
    // Noted before Take turns the path into a string, where a null could no longer be told from an
    // empty path.
    call->cancelled = path == nullptr;
    call->result = Take(path);
}

// A scoped folder under the temporary folder, with a file in it; both names need UTF-8.
class TempFolder {
  public:
    TempFolder() : dir_("nuvex kit Größe ") { nuvex::WriteBytes(dir_.File("bild ✓.png"), ""); }
    std::wstring folder() const { return dir_.path().wstring(); }
    // u8path reads the name as UTF-8. A path built from a plain narrow string would be read in the
    // system's code page on Windows and could name another file.
    std::wstring file() const {
        return (dir_.path() / std::filesystem::u8path("bild ✓.png")).wstring();
    }

  private:
    // Keeps the folder for as long as the TempFolder exists, so that object has to outlive the
    // dialog.
    nuvex::ScopedTempDir dir_;
};

TEST_F(DialogTest, OpenFileOffersTheFiltersInOrderAndReturnsTheChosenPath) {
    TempFolder temp;
    const char* images[] = {"*.png", "*.jpg"};
    const char* all[] = {"*.*"};
    // The numbers must match the lengths of the pattern arrays. The request only points at these
    // arrays, so they have to stay alive until DriveDialog returns.
    uiFileDialogParamsFilter filters[] = {{"Images", 2, images}, {"All files", 1, all}};
    OpenCall call{window_, false, {nullptr, nullptr, 2, filters}, "", true};
    std::vector<std::string> report = DriveDialog(L"ok", temp.file(), OpenPath, &call);
    EXPECT_TRUE(Has(report, "owner: " + std::to_string(reinterpret_cast<uintptr_t>(hwnd()))))
        << Dump(report);
    // The file-type list holds the filters in order, the first one picked.
    std::vector<std::string> types;
    // rfind with position 0 can match only at the start, so this picks the lines that begin with
    // "combo ". The text after the first ": " is the entry.
    for (const std::string& line : report)
        if (line.rfind("combo ", 0) == 0) types.push_back(line.substr(line.find(": ") + 2));
    EXPECT_EQ(types, (std::vector<std::string>{"Images", "All files"})) << Dump(report);
    EXPECT_TRUE(Has(report, "picked: Images")) << Dump(report);
    EXPECT_FALSE(call.cancelled);
    // The dialog was given a wide path and the kit returns a narrow one, so the expected path is
    // converted before comparing.
    EXPECT_EQ(call.result, nuvex::Narrow(temp.file()));
}

TEST_F(DialogTest, CancelledDialogsReturnNothing) {
    for (bool folder : {false, true}) {
        OpenCall call{window_, folder, {nullptr, nullptr, 0, nullptr}, "", false};
        std::vector<std::string> report = DriveDialog(L"cancel", L"", OpenPath, &call);
        EXPECT_TRUE(Has(report, "title: " + std::string(folder ? "Select Folder" : "Open")))
            << Dump(report);
        EXPECT_TRUE(call.cancelled);
    }
}

TEST_F(DialogTest, OpenFolderReturnsTheChosenFolder) {
    TempFolder temp;
    OpenCall call{window_, true, {nullptr, nullptr, 0, nullptr}, "", true};
    std::vector<std::string> report = DriveDialog(L"ok", temp.folder(), OpenPath, &call);
    EXPECT_TRUE(Has(report, "owner: " + std::to_string(reinterpret_cast<uintptr_t>(hwnd()))))
        << Dump(report);
    EXPECT_FALSE(call.cancelled);
    EXPECT_EQ(call.result, nuvex::Narrow(temp.folder()));
}

}  // namespace
}  // namespace kittest
