#include <windows.h>
// The Windows headers below need the types that windows.h declares.
#include <objbase.h>
#include <shellapi.h>

#include <memory>
#include <vector>

#include "exec/child_process_win.h"
#include "exec/execute.h"
#include "exec/output_capture.h"
#include "libs/env/ruvo_text.h"

namespace nuvex {

const char* const kCommandInterpreter = "cmd.exe";

namespace {

struct LocalFreeDeleter {
    void operator()(LPWSTR* words) const { LocalFree(words); }
};
using WordList = std::unique_ptr<LPWSTR, LocalFreeDeleter>;

// Splits by the platform's rules. An empty line would be split into the path of the running
// program; here it has no words, so running it never starts a second copy of Nuvex.
bool SplitCommandLine(const wchar_t* line, WordList* words, int* count) {
    *count = 0;
    if (*line == L'\0') return true;
    words->reset(CommandLineToArgvW(line, count));
    return static_cast<bool>(*words);
}

}  // namespace

ExecuteResult ExecuteCommandWith(const std::string& interpreter, const std::string& command,
                                 const ExecuteOptions& options) {
    nuvex::RuvoText<wchar_t> program = nuvex::RuvoWide(interpreter);
    nuvex::RuvoText<wchar_t> line = nuvex::RuvoWide(command);
    if (!program || !line) return StartFailureResult();
    WordList words;
    int count = 0;
    if (!SplitCommandLine(line.get(), &words, &count)) return StartFailureResult();
    std::vector<const wchar_t*> argv = {program.get(), L"/c"};
    for (int i = 0; i < count; ++i) argv.push_back(words.get()[i]);
    argv.push_back(nullptr);

    ChildProcess child;
    int started = SpawnChild(argv.data(), CommandSpawnOptions(options), child);
    words.reset();
    if (started != 0) return StartFailureResult();
    return CaptureChildOutput(child, options);
}

// The shell returns once it has handed the target over and waits for no program it starts, so
// there is nothing to wait for here.
ExecuteResult OpenWithDefaultApp(const std::string& target, const std::function<void()>&) {
    nuvex::RuvoText<wchar_t> file = nuvex::RuvoWide(DefaultAppTarget(target));
    if (!file) return StartFailureResult();
    // The shell's handlers may use COM; this thread may already have it, in either model.
    HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    info.lpFile = file.get();
    info.nShow = SW_SHOWNORMAL;
    BOOL opened = ShellExecuteExW(&info);
    if (SUCCEEDED(com)) CoUninitialize();
    return opened ? ExecuteResult{0, "", ""} : StartFailureResult();
}

}  // namespace nuvex
