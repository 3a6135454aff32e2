#include <windows.h>
// The Windows headers below need the types that windows.h declares.
#include <objbase.h>
#include <shellapi.h>

#include <string>

#include "exec/child_process_win.h"
#include "exec/execute.h"
#include "exec/output_capture.h"
#include "exec/windows_argv.h"
#include "libs/env/ruvo_text.h"

namespace nuvex {

const char* const kCommandInterpreter = "cmd.exe";

namespace {

// cmd gets the line as it is: it would not read it back from words joined by the C runtime's
// rules (a quote around a word without blanks would vanish, backslashes before a quote would
// change). With /s it takes away exactly the first and the last quote of what follows /c, so the
// line between them is run whatever it holds, quotes at its ends too; /v:off keeps ! literal.
// An empty line runs nothing, so it never starts a second copy of Nuvex.
std::wstring InterpreterLine(const wchar_t* program, const wchar_t* line) {
    const wchar_t* words[] = {program, nullptr};
    return JoinCommandLine(words) + L" /v:off /s /c \"" + line + L"\"";
}

}  // namespace

ExecuteResult ExecuteCommandWith(const std::string& interpreter, const std::string& command,
                                 const ExecuteOptions& options) {
    nuvex::RuvoText<wchar_t> program = nuvex::RuvoWide(interpreter);
    nuvex::RuvoText<wchar_t> line = nuvex::RuvoWide(command);
    if (!program || !line) return StartFailureResult();
    ChildProcess child;
    const std::wstring command_line = InterpreterLine(program.get(), line.get());
    if (SpawnChildLine(command_line.c_str(), CommandSpawnOptions(options), child) != 0) {
        return StartFailureResult();
    }
    return CaptureChildOutput(child, options);
}

std::string MissingOpener() { return std::string(); }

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
