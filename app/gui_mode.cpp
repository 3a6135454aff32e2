#include <cstdio>
#include <memory>

#include "app/console.h"
#include "app/entry.h"
#include "base/log_sink.h"
#include "kit/ui.h"
#include "startup/window_documents.h"
#include "window/banner.h"
#include "window/box_sink.h"
#include "window/main_window.h"

namespace nuvex {

namespace {

// The banner comes first in the log, before the lines that loading the definition writes.
std::unique_ptr<MainWindow> OpenMainWindow() {
    WriteLog(VersionLine());
    WriteLog(kBanner);
    return std::make_unique<MainWindow>(LoadWindowDocuments({RunningExecutable(), ""}), KitBoxes());
}

}  // namespace

int RunGuiMode() {
    EnableVirtualTerminalOutput();
    uiInitOptions options = {};
    if (const char* error = uiInit(&options)) {
        std::fprintf(stderr, "error initializing libui: %s", error);
        uiFreeInitError(error);
        return 1;
    }
    std::unique_ptr<MainWindow> window = OpenMainWindow();
    while (uiMainStep(1)) {
    }
    // Nothing is saved here: values are saved by a run that passed validation.
    window.reset();
    return 0;
}

}  // namespace nuvex
