#include <rapidjson/document.h>

#include <cstdio>
#include <memory>

#include "app/console.h"
#include "app/entry.h"
#include "kit/ui.h"
#include "window/main_window.h"

namespace nuvex {

namespace {

// The window is made from two empty documents, so it finds and loads both files itself; it
// copies them, and they go right after.
std::unique_ptr<MainWindow> OpenMainWindow() {
    rapidjson::Document definition(rapidjson::kObjectType);
    rapidjson::Document config(rapidjson::kObjectType);
    return std::make_unique<MainWindow>(definition, config);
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
